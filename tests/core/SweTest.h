// Reference values straight from the `swetest` program of the Swiss Ephemeris, run with the same
// data folder as the code under test: the oracle is the library's own command-line tool, never
// our code.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace swetest {

inline std::string DossierEphe()
{
    const char* env = std::getenv("VESPRA_EPHE");
    return env && *env ? env : VESPRA_DEFAULT_EPHE;
}

// Runs swetest with the given arguments (plus -head, -g, and the data folder) and returns one
// row of numbers per output line; the first field (the body name) is dropped when `avecNom`.
inline std::vector<std::vector<double>> Executer(const std::string& arguments, bool avecNom = true)
{
    const std::string commande =
        "swetest " + arguments + " -head -g, '-edir" + DossierEphe() + "' 2>/dev/null";
    std::vector<std::vector<double>> lignes;
    FILE* f = popen(commande.c_str(), "r");
    if (!f) return lignes;
    char tampon[1024];
    while (fgets(tampon, sizeof tampon, f)) {
        std::stringstream ss(tampon);
        std::string champ;
        std::vector<double> valeurs;
        bool premier = true;
        bool valide = true;
        while (std::getline(ss, champ, ',')) {
            if (premier && avecNom) {
                premier = false;
                continue;
            }
            premier = false;
            // A format asking speeds ("ss") leaves empty fields after the values.
            if (champ.find_first_not_of(" \t\r\n") == std::string::npos) continue;
            char* fin = nullptr;
            double v = std::strtod(champ.c_str(), &fin);
            if (fin == champ.c_str()) {
                valide = false;
                break;
            }
            valeurs.push_back(v);
        }
        if (valide && !valeurs.empty()) lignes.push_back(valeurs);
    }
    pclose(f);
    return lignes;
}

}  // namespace swetest
