// The score and degree text files as they come: the temperament's tables ("maistemp.txt",
// "armctemp.txt") read and scored for a chart, the degree texts ("janduz.txt", "degsymb.txt")
// read into records and listed for the points of a chart. A damaged line is refused with a French
// cause naming the file; whatever is accepted gives a table.
#include "FuzzCommun.h"

#include <cmath>

#include "core/Angles.h"
#include "core/Cp1252.h"
#include "techniques/assessment/janduz.h"
#include "techniques/assessment/temperam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> lignes = DecouperLignes(DecoderTexte(Octets(data, size)));
    std::string erreur;

    std::vector<TLigneTemperament> maisons;
    if (!LireLignesTemperament(lignes, "maistemp.txt", maisons, &erreur))
        FUZZ_VERIFIER(erreur.find("maistemp.txt") != std::string::npos);
    erreur.clear();
    std::vector<TLigneArmc> armc;
    if (!LireLignesArmc(lignes, "armctemp.txt", armc, &erreur))
        FUZZ_VERIFIER(erreur.find("armctemp.txt") != std::string::npos);
    TDonneesTemperament d;
    for (int p = 1; p <= 7; ++p) d.Longitudes[p] = (37.0 * p) * DegVersRad;
    for (int k = 1; k <= 12; ++k) d.Cuspides[k] = (10.0 + 30 * (k - 1)) * DegVersRad;
    for (const double ramc : {0.0, 123.4, 359.9}) {
        d.Ramc = ramc;
        d.Feminin = ramc > 100;
        d.AvecDecalage = ramc > 200;
        CalculerTemperament(d, maisons, armc);
    }

    const std::vector<TPointDegre> points{{"Soleil", 0.0}, {"Lune", 1.5}, {"Ascendant", 6.28}};
    for (const auto& [nom, parFiche] : {std::pair{"janduz.txt", 3}, std::pair{"degsymb.txt", 4}}) {
        std::vector<TFicheDegre> fiches;
        erreur.clear();
        if (!LireFichesDegres(lignes, parFiche, nom, fiches, &erreur)) {
            FUZZ_VERIFIER(erreur.find(nom) != std::string::npos);
            continue;
        }
        for (const TFicheDegre& f : fiches) {
            FUZZ_VERIFIER(f.Degre >= 1 && f.Degre <= 360);
            FUZZ_VERIFIER(static_cast<int>(f.Textes.size()) <= parFiche);
        }
        LignesDegres(fiches, points);
    }
    return 0;
}
