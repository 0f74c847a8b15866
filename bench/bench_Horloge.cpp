// One step of the rectification clock (its reduced chart computation, without the drawing)
// against the bare cost of the ephemeris calls it makes and of those it needs (see
// bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/Horloge.h"
#include "tests/support/ThemeEssai.h"

namespace {

constexpr double Moment = 2442607.7395833;  // 14/07/1975 at 05h45 UT, 06h45 in zone 1

void PreparerHorloge()
{
    banc::PreparerThemeBanc(SeparationGlyphes(7.5), false);
}

void PasHorloge(benchmark::State& etat)
{
    banc::DossierProgramme("horloge");
    PreparerHorloge();
    banc::Comparer(etat, [&] {
        RecalculerHorloge(Moment);
        benchmark::DoNotOptimize(Positions[1][1]);
    }, banc::Plafonds(1.3 * 47));
}
BENCHMARK(PasHorloge)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
