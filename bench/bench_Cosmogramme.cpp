// The cosmogram's refresh as the age slider runs it (the three rings with the transit chart of
// the moment, the dial drawn at 1366 x 768, the pointer's lines and the midpoint tree) against the
// bare cost of the library calls it makes and of those it needs (see bench/Rejeu.h): at one moment,
// and as a user steps the slider with the arrow keys, the window opened through the registry.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QSlider>

#include <fstream>
#include <memory>

#include "app/Fenetres.h"
#include "bench/Rejeu.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "techniques/points/Cosmogram.h"
#include "tests/support/ThemeEssai.h"

namespace {

void PreparerCosmogramme(const std::string& nom)
{
    ForcerZoneBureau(QRect(0, 0, 1366, 768));
    const std::string dossier = banc::DossierProgramme(nom);
    std::ofstream(dossier + "ColoredCrownsFile.def") << "1\r\n";
    PreparerCalculTheme({"Essai, T1", "", "01/01/1980", "13h00m00", "Paris", "48.52", "002.21", "1.00.00", ""});
    CalculerThemeCourant(SeparationGlyphes(6));
    CopierRadix();
}

void ActualiserCosmogramme(benchmark::State& etat)
{
    PreparerCosmogramme("cosmogramme");
    // The window goes with the benchmark, before the application (see bench/Principal.cpp).
    const auto fenetre = std::make_unique<TFormCosmo>();
    fenetre->MaskEditDate->setText("01.01.2010");
    fenetre->MaskEditHeure->setText("12h00");
    fenetre->EditFuseau->setText("0");
    banc::Comparer(etat, [&] {
        fenetre->Actualiser();
        benchmark::DoNotOptimize(fenetre->Cadran.Longitudes[1][3]);
    // Instructions under callgrind (brief run): 4.91 M, 1.34 times the calls it needs; 4.74 M with
    // the code of 15 December (33ab2a05), which the code now takes 1.035 times.
    }, banc::Plafonds(1.3 * 116, 1.3 * 8, 1.1 * 4.91e6, 1.1 * 1.34));
    ForcerZoneBureau(QRect());
}
BENCHMARK(ActualiserCosmogramme)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Two steps of the slider, one year on and back: each moves the pointer on the dial, whose still
// part is not drawn again.
void PasCurseurCosmogramme(benchmark::State& etat)
{
    PreparerCosmogramme("pas-cosmogramme");
    const std::unique_ptr<QWidget> ouverte(CreerFenetreEnregistree("TFormCosmo", nullptr));
    auto* fenetre = dynamic_cast<TFormCosmo*>(ouverte.get());
    if (!fenetre) {
        banc::Echouer(etat, "le cosmogramme ne s'ouvre pas");
        return;
    }
    fenetre->MaskEditDate->setText("01.01.2010");
    fenetre->MaskEditHeure->setText("12h00");
    fenetre->EditFuseau->setText("0");
    banc::Touche(fenetre->MaskEditDate, Qt::Key_Return);
    const int age = fenetre->TrackBarAge->value();
    banc::Comparer(etat, [&] {
        banc::Touche(fenetre->TrackBarAge, Qt::Key_Right);
        banc::Touche(fenetre->TrackBarAge, Qt::Key_Left);
        benchmark::DoNotOptimize(fenetre->Cadran.Longitudes[1][3]);
    // Instructions under callgrind (brief run): 11.97 M, 1.383 times the calls it needs; 11.38 M with
    // the code of 15 December (33ab2a05), which the code now takes 1.05 times. Each step drawing the
    // dial's still part again (its scale's figures placed anew) takes 50.3 M.
    }, banc::Plafonds(1.3 * 263, 1.3 * 12, 1.1 * 11.97e6, 1.1 * 1.383));
    if (fenetre->TrackBarAge->value() != age || age == 0) {
        banc::Echouer(etat, "le curseur de l'âge ne suit pas les flèches");
    }
    ForcerZoneBureau(QRect());
}
BENCHMARK(PasCurseurCosmogramme)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
