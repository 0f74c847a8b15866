// The aspect listings (every body once a day, then the refinement of each aspect found) against
// the bare cost of the library calls they make: from the Sun (all 36 pairs over a year) and from
// Saturn (ten years).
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

void AspectsDixAns(benchmark::State& etat)
{
    InitialiserCheminEphemerides();
    for (auto _ : etat) Calcul(5);
}
BENCHMARK(AspectsDixAns)->Unit(benchmark::kMillisecond);

void AspectsDixAnsAppelsSeuls(benchmark::State& etat)
{
    InitialiserCheminEphemerides();
    banc::appels.clear();
    banc::enregistrer = true;
    Calcul(5);
    banc::enregistrer = false;
    etat.counters["appels"] = static_cast<double>(banc::appels.size());
    for (auto _ : etat)
        for (const auto& appel : banc::appels) appel();
}
BENCHMARK(AspectsDixAnsAppelsSeuls)->Unit(benchmark::kMillisecond);

void AspectsDuSoleil(benchmark::State& etat)
{
    InitialiserCheminEphemerides();
    for (auto _ : etat) Calcul(0);
}
BENCHMARK(AspectsDuSoleil)->Unit(benchmark::kMillisecond);

void AspectsDuSoleilAppelsSeuls(benchmark::State& etat)
{
    InitialiserCheminEphemerides();
    banc::appels.clear();
    banc::enregistrer = true;
    Calcul(0);
    banc::enregistrer = false;
    etat.counters["appels"] = static_cast<double>(banc::appels.size());
    for (auto _ : etat)
        for (const auto& appel : banc::appels) appel();
}
BENCHMARK(AspectsDuSoleilAppelsSeuls)->Unit(benchmark::kMillisecond);

}  // namespace
