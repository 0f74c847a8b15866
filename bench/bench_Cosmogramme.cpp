// The cosmogram's refresh as the age slider runs it (the three rings with the transit chart of
// the moment, the dial drawn at 1366 x 768, the pointer's lines and the midpoint tree) against the
// bare cost of the library calls it makes and of those it needs (see bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include <QLineEdit>

#include <fstream>
#include <memory>

#include "bench/Rejeu.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "techniques/points/Cosmogram.h"
#include "tests/support/ThemeEssai.h"

namespace {

void ActualiserCosmogramme(benchmark::State& etat)
{
    ForcerZoneBureau(QRect(0, 0, 1366, 768));
    const std::string dossier = banc::DossierProgramme("cosmogramme");
    std::ofstream(dossier + "ColoredCrownsFile.def") << "1\r\n";
    PreparerCalculTheme({"Essai, T1", "", "01/01/1980", "13h00m00", "Paris", "48.52", "002.21", "1.00.00", ""});
    CalculerThemeCourant(0.10471976f);
    CopierRadix();
    // The window goes with the benchmark, before the application (see bench/Principal.cpp).
    const auto fenetre = std::make_unique<TFormCosmo>();
    fenetre->MaskEditDate->setText("01.01.2010");
    fenetre->MaskEditHeure->setText("12h00");
    fenetre->EditFuseau->setText("0");
    banc::Comparer(etat, [&] {
        fenetre->Actualiser();
        benchmark::DoNotOptimize(fenetre->Cadran.Longitudes[1][3]);
    });
}
BENCHMARK(ActualiserCosmogramme)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
