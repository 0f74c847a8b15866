// "Aspects à la carte" over a century with the default ticks (Mars to Pluto against Jupiter to
// Pluto; conjunction, sextile, square, trine, opposition): each body once a day, then the
// refinement of each aspect found, against the bare cost of the library calls it makes and of
// those it needs (see bench/Rejeu.h). Also the search from year 0 to 2100.
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "techniques/ephemerides/AspectsAuChoixCalculs.h"

namespace {

void Recherche(int debut, int fin)
{
    const TListeEphem l = ChercherAspectsAuChoix(DateVersJd(1, 1, debut, 0), DateVersJd(31, 12, fin, 0),
                                                 {5, 6, 7, 8, 9, 10}, {6, 7, 8, 9, 10}, {0, 3, 4, 5, 8});
    benchmark::DoNotOptimize(l.lignes.size());
}

void AspectsAuChoixCentAns(benchmark::State& etat)
{
    banc::DossierProgramme("aspectsauchoix");
    InitialiserCheminEphemerides();
    banc::Comparer(etat, [] { Recherche(1950, 1950 + banc::Taille(100) - 1); });
}
BENCHMARK(AspectsAuChoixCentAns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(banc::Tours(3));

void AspectsAuChoixAn0A2100(benchmark::State& etat)
{
    banc::DossierProgramme("aspectsauchoix");
    InitialiserCheminEphemerides();
    banc::Comparer(etat, [] { Recherche(0, 2100); });
}
BENCHMARK(AspectsAuChoixAn0A2100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
