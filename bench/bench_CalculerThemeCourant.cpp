// The chart computation against the bare cost of the ephemeris calls it makes and of those it
// needs (see bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "tests/support/ThemeEssai.h"

namespace {

void CalculerThemeCourantComplet(benchmark::State& etat)
{
    banc::DossierProgramme("theme");
    PreparerCalculTheme({"Durand, Claire", "DURANDCLAIRE", "14/07/1975", "06h45m00", "Lyon", "45.45",
                         "4.51", "1.00.00", ""});
    banc::Comparer(etat, [] {
        CalculerThemeCourant(SeparationGlyphes(7));
        benchmark::DoNotOptimize(Positions[1][1]);
    }, banc::Plafonds(1.3 * 112));
}
BENCHMARK(CalculerThemeCourantComplet)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
