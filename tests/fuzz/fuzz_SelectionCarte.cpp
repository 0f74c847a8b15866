// "SetOfPlanetesCarto.def" as it comes, read as the local-space map reads it: the points kept are
// distinct map points from 1 to 17.
#include "FuzzCommun.h"

#include <bitset>

#include "techniques/localspace/Cartog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path dossier = DossierFuzz("carto");
    EcrireBrut(dossier / "SetOfPlanetesCarto.def", Octets(data, size));
    std::bitset<18> vus;
    for (const int p : LireSelectionCarte()) {
        FUZZ_VERIFIER(p >= 1 && p <= 17);
        FUZZ_VERIFIER(!vus.test(p));
        vus.set(p);
    }
    return 0;
}
