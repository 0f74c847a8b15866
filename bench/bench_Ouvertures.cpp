// Windows opened as a user's menu command opens them, made through the program's registry at
// 1366 x 768, against the bare cost of the library calls they make and of those they need (see
// bench/Rejeu.h): the world map (the lines of every body, their glyphs, the land and the parans
// panel placed clear of them) and the cosmogram (its dial, rings and midpoint tree).
#include <benchmark/benchmark.h>

#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Fenetres.h"
#include "bench/Rejeu.h"
#include "core/Fichiers.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "tests/support/ThemeEssai.h"

namespace {

void OuvrirCarteDuMonde(benchmark::State& etat)
{
    ForcerZoneBureau(QRect(0, 0, 1366, 768));
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    const std::string dossier = banc::DossierProgramme("carte-du-monde");
    // The maps and towns the window reads, from the program's resources.
    for (const char* nom : {"vmap4.map", "LocCities.dta", "map1.car", "Cities.dta"})
        std::filesystem::copy_file(DossierRessources() / nom, dossier + nom,
                                   std::filesystem::copy_options::overwrite_existing);
    PreparerCalculTheme({"Carte, Essai", "", "07/09/1971", "04h12m00", "Paris", "48.52", "002.20", "0", ""});
    CalculerThemeCourant(0.14835298f);
    CopierRadix();
    bool ouverte = false;
    banc::Comparer(etat, [&] {
        const std::unique_ptr<QWidget> fenetre(CreerFenetreEnregistree("TFormCartog", nullptr));
        ouverte = fenetre != nullptr;
        benchmark::DoNotOptimize(fenetre.get());
    });
    ForcerZoneBureau(QRect());
    ForcerEcranBureau(QRect());
    if (!ouverte) {
        etat.SkipWithError("la carte du monde ne s'ouvre pas");
        ++banc::echecsRapports;
    }
}
BENCHMARK(OuvrirCarteDuMonde)->UseManualTime()->Unit(benchmark::kMillisecond);

void OuvrirCosmogramme(benchmark::State& etat)
{
    ForcerZoneBureau(QRect(0, 0, 1366, 768));
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    const std::string dossier = banc::DossierProgramme("ouverture-cosmogramme");
    std::ofstream(dossier + "ColoredCrownsFile.def") << "1\r\n";
    PreparerCalculTheme({"Essai, T1", "", "01/01/1980", "13h00m00", "Paris", "48.52", "002.21", "1.00.00", ""});
    CalculerThemeCourant(0.10471976f);
    CopierRadix();
    bool ouverte = false;
    banc::Comparer(etat, [&] {
        const std::unique_ptr<QWidget> fenetre(CreerFenetreEnregistree("TFormCosmo", nullptr));
        ouverte = fenetre != nullptr;
        benchmark::DoNotOptimize(fenetre.get());
    });
    ForcerZoneBureau(QRect());
    ForcerEcranBureau(QRect());
    if (!ouverte) {
        etat.SkipWithError("le cosmogramme ne s'ouvre pas");
        ++banc::echecsRapports;
    }
}
BENCHMARK(OuvrirCosmogramme)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
