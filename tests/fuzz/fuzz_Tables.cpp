// The shipped tables as they come: the conjunction and opposition tables (one Julian day per
// line, latest first) searched for the last one before a date, and the lines of the prenatal
// table ("DPDS.dta": Julian day and longitudes, TAB-separated, "-" for no value) read field by
// field as the chart window reads them, a damaged field refused with a conversion error.
#include "FuzzCommun.h"

#include <vector>

#include "app/AffSmpl.h"
#include "app/CommandesDerivees.h"
#include "core/Cp1252.h"
#include "core/Pascal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path fichier = DossierFuzz("tables") / "Conj0405.dta";
    EcrireBrut(fichier, Octets(data, size));
    std::vector<std::string> lignes;
    FUZZ_VERIFIER(LireFichierTexte(fichier.string(), lignes));

    // A line that is not a number stops the search with a conversion error naming the file and the line, which the menu
    // command shows.
    for (const double jd : {0.0, 2415020.5, 2451545.0, 2469807.5}) {
        try {
            ConjonctionAvant(lignes, jd, "Conj0405.dta");
        } catch (const EConvertError&) {
        }
    }

    for (const std::string& ligne : lignes) {
        size_t debut = 0;
        for (size_t k = 0;; ++k) {
            const size_t tab = ligne.find('\t', debut);
            const std::string champ =
                ligne.substr(debut, tab == std::string::npos ? tab : tab - debut);
            try {
                if (k == 0)
                    ReelStrict(champ);
                else
                    TexteDegre(champ);
            } catch (const EConvertError&) {
            }
            if (tab == std::string::npos) break;
            debut = tab + 1;
        }
    }
    return 0;
}
