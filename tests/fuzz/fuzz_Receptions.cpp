// "Receptions.txt" as it comes, read back as the horary pages read it: each line gives two
// planet numbers and two dignity fields of at most four characters, drawn as the page draws them.
#include "FuzzCommun.h"

#include "techniques/traditional/HoraireJugement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path dossier = DossierFuzz("receptions");
    EcrireBrut(dossier / "Receptions.txt", Octets(data, size));
    std::vector<TReceptionLue> receptions;
    std::string erreur;
    FUZZ_VERIFIER(LireReceptions(receptions, &erreur));
    for (const TReceptionLue& r : receptions) {
        FUZZ_VERIFIER(r.p >= 0 && r.r >= 0);
        FUZZ_VERIFIER(r.champ1.size() <= 4 && r.champ2.size() <= 4);
        // The page writes the two planets' glyphs, codes 64 + p and 64 + r.
        const int codes[2] = {64 + r.p, 64 + r.r};
        (void)codes;
    }
    return 0;
}
