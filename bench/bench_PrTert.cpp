// The station scan of the tertiary progressions (1201 days x 8 bodies, each day sampled at its ends, then a
// refinement per station) against the bare cost of the ephemeris calls it makes and of those it
// needs (see bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/progressions/PrTert.h"
#include "tests/support/ThemeEssai.h"

namespace {

double natal[13];

void PreparerStations()
{
    PreparerCalculTheme({"Equinoxe, Test", "EQUINOXETEST", "20/03/2000", "08h35m00", "Paris", "48.52",
                         "2.20", "1.00.00", ""});
    CalculerThemeCourant(SeparationGlyphes(6));
    CopierRadix();
    for (int p = 1; p <= 10; ++p) natal[p] = Positions[p][6];
    natal[11] = CuspidesRadix[1];
    natal[12] = CuspidesRadix[10];
}

void Scan() { benchmark::DoNotOptimize(StationsTertiaires(JourJulien, natal).size()); }

void StationsTertiairesScan(benchmark::State& etat)
{
    banc::DossierProgramme("prtert");
    PreparerStations();
    // The scan's own work beside the library's: 2 % of the replay's instructions (callgrind); the
    // ceiling fails at delta T asked for each position rather than each instant.
    banc::TPlancher plafonds = banc::Plafonds(1.3 * 10411);
    plafonds.rapportMax = 1.035;
    banc::Comparer(etat, Scan, plafonds);
}
BENCHMARK(StationsTertiairesScan)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
