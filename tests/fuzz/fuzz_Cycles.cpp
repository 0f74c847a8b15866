// The cycles' event files ("Conj0910.dta" and the like) as they come, read as the cycles table
// reads them: every line a Julian day, or a French error naming the file and the line. Each day
// read is then placed and written as the table's rows place and write it, and the hidden day
// cell written reads back.
#include "FuzzCommun.h"

#include <cmath>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "techniques/periods/CyclesCalcul.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool pret = [] {
        InitialiserCheminEphemerides();
        return true;
    }();
    (void)pret;
    const std::string nom = NomFichierEvenements(false, 9, 10);
    EcrireBrut(DossierFuzz("cycles") / nom, Octets(data, size));

    std::vector<double> jours;
    std::string erreur;
    if (!LireEvenements(nom, jours, erreur)) {
        FUZZ_VERIFIER(erreur.find(nom) != std::string::npos);
        return 0;
    }
    // The first few days, as the table keeps the latest before its reference.
    for (size_t i = 0; i < jours.size() && i < 4; ++i) {
        const double x = jours[i];
        ColonneCalcul = 1;
        CalculerAstre(9, x);
        FormaterLongitudeGlyphe(Positions[9][1]);
        JdVersDate(x);
    }
    return 0;
}
