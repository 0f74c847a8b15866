// The aspect listings (every body once a day, then the refinement of each aspect found) against
// the bare cost of the library calls they make. Argument: the first body's item, 0 the Sun (all
// 36 pairs over a year), 5 Saturn (six pairs over ten years).
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/Ephemeride.h"
#include "techniques/ephemerides/EphemCalculs.h"

namespace {

void Calcul(int32_t premier)
{
    const TListeEphem l = ChercherAspects(2024, premier, {0, 3, 4, 5, 8});
    benchmark::DoNotOptimize(l.lignes.size());
}

void AspectsAnnuels(benchmark::State& etat)
{
    InitialiserCheminEphemerides();
    for (auto _ : etat) Calcul(static_cast<int32_t>(etat.range(0)));
}
BENCHMARK(AspectsAnnuels)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

void AspectsAnnuelsAppelsSeuls(benchmark::State& etat)
{
    InitialiserCheminEphemerides();
    banc::appels.clear();
    banc::enregistrer = true;
    Calcul(static_cast<int32_t>(etat.range(0)));
    banc::enregistrer = false;
    etat.counters["appels"] = static_cast<double>(banc::appels.size());
    for (auto _ : etat)
        for (const auto& appel : banc::appels) appel();
}
BENCHMARK(AspectsAnnuelsAppelsSeuls)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
