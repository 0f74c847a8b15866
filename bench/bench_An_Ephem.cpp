// The aspect listings (every body once a day, then the refinement of each aspect found) against
// the bare cost of the library calls they make and of those they need (see bench/Rejeu.h), each
// round from an empty memo of positions, as a first "Calculer" is. Argument: the first body's
// item, 0 the Sun (all 36 pairs over a year), 5 Saturn (six pairs over ten years).
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/Ephemeride.h"
#include "techniques/ephemerides/EphemCalculs.h"

namespace {

void AspectsAnnuels(benchmark::State& etat)
{
    banc::DossierProgramme("aspectsannuels");
    InitialiserCheminEphemerides();
    const auto premier = static_cast<int32_t>(etat.range(0));
    banc::Comparer(etat, [premier] {
        const TListeEphem l = ChercherAspects(2024, premier, {0, 3, 4, 5, 8});
        benchmark::DoNotOptimize(l.lignes.size());
    }, banc::Plafonds(1.3 * (premier == 0 ? 14893 : 52410)));
}
BENCHMARK(AspectsAnnuels)->Arg(0)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
