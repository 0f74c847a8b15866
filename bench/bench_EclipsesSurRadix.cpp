// Ninety years of eclipses on the natal chart ("Éclipses / radix", the first period, orb 1°: some
// 450 eclipse searches from the birth on) against the bare cost of the library calls it makes and
// of those it needs (see bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/Angles.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/ciel/CielCalculs.h"
#include "tests/support/ThemeEssai.h"

namespace {

void EclipsesQuatreVingtDixAns(benchmark::State& etat)
{
    banc::DossierProgramme("eclipsesradix");
    banc::PreparerThemeBanc(SeparationGlyphes(7));
    const TRadix radix = RadixCourant();
    const double natal = JourJulien;
    size_t lignes = 0;
    banc::Comparer(etat, [&] {
        const TEclipsesRadix e = EclipsesSurRadix(natal, DegVersRad, radix);
        lignes = e.Solaires.size() + e.Lunaires.size();
        benchmark::DoNotOptimize(lignes);
    }, banc::Plafonds(1.3 * 1624));
    etat.counters["lignes"] = static_cast<double>(lignes);
}
BENCHMARK(EclipsesQuatreVingtDixAns)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
