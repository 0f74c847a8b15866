// The recorder of the library calls, shared by the benchmarks of this program: while
// `enregistrer` is set, every wrapped call of the core is kept in `appels`, ready to be replayed
// bare on the library.
#pragma once

#include <functional>
#include <vector>

namespace banc {
extern bool enregistrer;
extern std::vector<std::function<void()>> appels;
}  // namespace banc
