// Builds the example files of the figures window: for each figure of its list, three fictitious
// births at Paris whose ten planets hold the figure, found by the program's own detectors on the
// program's own ephemeris, in "NNb <figure> sur 10.thd" ("00b Doigt de Dieu sur 10.thd" ...).
// The births are days at 13h00 (zone +1) from 1 January 1900 on, each at least 60 days after the
// previous example of its figure, so that the three differ.
//
// Usage: build_figures OUTPUT_DIR
#include <iostream>
#include <string>
#include <vector>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "techniques/assessment/FiguresCalcul.h"
#include "techniques/assessment/FiguresRecherche.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: build_figures OUTPUT_DIR\n";
        return 2;
    }
    const std::string sortie = argv[1];
    ReinitialiserEtat();
    InitialiserCheminEphemerides();

    constexpr int Exemples = 3, Ecart = 60;
    std::vector<std::vector<TFicheClient>> trouves(NbItemsFigures);
    std::vector<double> dernier(NbItemsFigures, -1e9);
    int restants = NbItemsFigures - 1;
    const double premier = DateVersJd(1, 1, 1900, 0.5), fin = DateVersJd(1, 1, 3000, 0.5);
    for (double jd = premier; jd < fin && restants > 0; jd += 1) {
        TFicheClient fiche{"", "", JdVersDateBarres(jd), "13h00m00", "Paris", "48.52", "002.20", "1.00.00", "Exemple fictif"};
        TLongitudesFigures l{};
        std::string erreur;
        if (!LongitudesFiche(fiche, l, &erreur)) {
            std::cerr << erreur << "\n";
            return 1;
        }
        for (int i = 0; i < NbItemsFigures; ++i) {
            if (i == ItemSeparateurFigures || trouves[i].size() == Exemples || jd - dernier[i] < Ecart) continue;
            if (!LanceRecherche(static_cast<uint8_t>(i), l, 10)) continue;
            fiche.Nom = "Exemple " + std::to_string(trouves[i].size() + 1) + ", " + ItemsFigures[i];
            fiche.Cle = CleDeNom(fiche.Nom);
            trouves[i].push_back(fiche);
            dernier[i] = jd;
            if (trouves[i].size() == Exemples) --restants;
        }
    }
    int manquants = 0;
    for (int i = 0; i < NbItemsFigures; ++i) {
        if (i == ItemSeparateurFigures) continue;
        if (trouves[i].size() < Exemples) {
            std::cerr << ItemsFigures[i] << ": " << trouves[i].size() << " exemple(s) seulement\n";
            ++manquants;
        }
        if (trouves[i].empty()) continue;
        std::string erreur;
        if (!EcrireFichesThemes(sortie + "/" + RacineFichiersFigure(static_cast<uint8_t>(i), 10) + ".thd", trouves[i],
                                &erreur)) {
            std::cerr << erreur << "\n";
            return 1;
        }
    }
    return manquants == 0 ? 0 : 1;
}
