// Runs a fuzz target's input function over every file of the folders and files named on the
// command line, so that the normal build replays the corpora as a quick test without libFuzzer.
// Every target is linked in this one program, its entry named after its family (the build renames
// them); the first argument names the family to run. A crash, a sanitizer report or a failed
// check inside the target fails the run; an unknown family or an empty corpus fails it too, so
// that a misplaced folder cannot pass unnoticed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#define VESPRA_FAMILLE_FUZZ(famille)                                                              \
    extern "C" int FuzzEntree_##famille(const uint8_t* data, size_t size);                        \
    extern "C" __attribute__((weak)) int FuzzInitialisation_##famille(int* argc, char*** argv);
#include "FamillesFuzz.inc"
#undef VESPRA_FAMILLE_FUZZ

namespace {
struct TFamilleFuzz {
    std::string_view nom;
    int (*entree)(const uint8_t*, size_t);
    int (*initialisation)(int*, char***);
};
#define VESPRA_FAMILLE_FUZZ(famille) {#famille, FuzzEntree_##famille, FuzzInitialisation_##famille},
const TFamilleFuzz Familles[] = {
#include "FamillesFuzz.inc"
};
#undef VESPRA_FAMILLE_FUZZ
}  // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const TFamilleFuzz* famille = nullptr;
    for (const TFamilleFuzz& f : Familles)
        if (argc > 1 && f.nom == argv[1]) famille = &f;
    if (!famille) {
        std::fprintf(stderr, "usage: %s FAMILY FILE-OR-FOLDER...; families:", argv[0]);
        for (const TFamilleFuzz& f : Familles) std::fprintf(stderr, " %.*s", static_cast<int>(f.nom.size()), f.nom.data());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The family's name is no input: the target sees the program's name and the inputs.
    argv[1] = argv[0];
    ++argv;
    --argc;
    if (famille->initialisation) famille->initialisation(&argc, &argv);
    std::vector<fs::path> fichiers;
    for (int i = 1; i < argc; ++i) {
        // Absolute: a target may change the current folder (the settings loader does).
        const fs::path p = fs::absolute(argv[i]);
        if (fs::is_directory(p)) {
            for (const fs::directory_entry& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file()) fichiers.push_back(e.path());
        } else if (fs::is_regular_file(p)) {
            fichiers.push_back(p);
        } else {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            return 2;
        }
    }
    if (fichiers.empty()) {
        std::fprintf(stderr, "no input to replay\n");
        return 2;
    }
    // libFuzzer runs its inputs one after another in one process: what an input leaves behind
    // (a failure noted, a cache) must not change the answer to the next. The corpus is replayed
    // in its order and again backwards, so that each input also comes after the others.
    std::sort(fichiers.begin(), fichiers.end());
    const size_t n = fichiers.size();
    fichiers.insert(fichiers.end(), fichiers.rbegin(), fichiers.rend());
    for (const fs::path& f : fichiers) {
        std::ifstream in(f, std::ios::binary);
        const std::string octets{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Nothing of the content is kept: a copy of exactly the file's size lets the sanitizers
        // see a read past its end.
        std::vector<uint8_t> copie(octets.begin(), octets.end());
        std::fprintf(stderr, "%s\n", f.c_str());
        famille->entree(copie.data(), copie.size());
    }
    std::fprintf(stderr, "%zu inputs replayed twice\n", n);
    return 0;
}
