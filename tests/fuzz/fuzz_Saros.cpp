// "SarosSer.txt" as it comes (series numbers and first-member dates), the series of the input's
// first byte listed as the annual-ephemerides window lists it: rows of that series in time order
// within the ephemeris, or no row and a French warning naming the file.
#include "FuzzCommun.h"

#include <cmath>

#include "core/Ephemeride.h"
#include "techniques/ephemerides/EphemCalculs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool pret = [] {
        InitialiserCheminEphemerides();
        return true;
    }();
    (void)pret;
    if (size == 0) return 0;
    EffacerMessagesEnregistres();
    const std::filesystem::path fichier = DossierFuzz("saros") / "SarosSer.txt";
    EcrireBrut(fichier, Octets(data + 1, size - 1));
    const int32_t serie = 116 + data[0] % 42;

    const TListeEphem liste = ChercherSerieSaros(serie, fichier.string());
    FUZZ_VERIFIER(liste.lignes.size() <= 500);
    if (liste.lignes.empty()) FUZZ_VERIFIER(!liste.avertissements.empty());
    for (size_t i = 0; i < liste.lignes.size(); ++i) {
        FUZZ_VERIFIER(std::isfinite(liste.lignes[i].jd));
        if (i > 0) FUZZ_VERIFIER(liste.lignes[i].jd > liste.lignes[i - 1].jd);
    }
    for (const std::string& a : liste.avertissements) FUZZ_VERIFIER(a.find("SarosSer.txt") != std::string::npos);
    return 0;
}
