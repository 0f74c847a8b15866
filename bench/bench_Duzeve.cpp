// One Duzeve rectification of a two-hour window against the bare cost of the ephemeris calls it
// makes and of those it needs (see bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/directions/Kundig.h"
#include "tests/support/ThemeEssai.h"

namespace {

void PreparerDuzeve()
{
    PreparerCalculTheme({"Paris, Test", "", "15/06/1985", "14h30m00", "Paris", "48.52", "002.20",
                         "2.00.00", ""});
    CalculerThemeCourant(0.15707964f);
    CopierRadix();
}

void RectificationDuzeve(benchmark::State& etat)
{
    banc::DossierProgramme("duzeve");
    PreparerDuzeve();
    banc::Comparer(etat, [] {
        auto candidats = CalculerRectificationDuzeve(2.0 / 24);
        benchmark::DoNotOptimize(candidats.data());
    }, banc::Plafonds(1.3 * 936));
}
BENCHMARK(RectificationDuzeve)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
