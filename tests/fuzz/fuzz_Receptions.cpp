// The receptions' lines as they come, read back as the horary pages read them: each line gives
// two planet numbers and two dignity fields of at most four characters, drawn as the page draws
// them.
#include "FuzzCommun.h"

#include "techniques/traditional/HoraireJugement.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> lignes;
    std::istringstream flux{std::string(Octets(data, size))};
    for (std::string l; std::getline(flux, l);) lignes.push_back(l);
    for (const TReceptionLue& r : LireReceptions(lignes)) {
        FUZZ_VERIFIER(r.p >= 0 && r.r >= 0);
        FUZZ_VERIFIER(r.champ1.size() <= 4 && r.champ2.size() <= 4);
    }
    return 0;
}
