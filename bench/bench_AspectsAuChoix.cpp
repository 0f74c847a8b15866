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
    banc::Comparer(etat, [] { Recherche(1950, 1950 + banc::Taille(100) - 1); }, banc::Plafonds(1.3 * 41611 * banc::Echelle(100)));
}
BENCHMARK(AspectsAuChoixCentAns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(banc::Tours(3));

void AspectsAuChoixAn0A2100(benchmark::State& etat)
{
    banc::DossierProgramme("aspectsauchoix");
    InitialiserCheminEphemerides();
    // The suite's run covers the first century of it.
    banc::Comparer(etat, [] { Recherche(0, banc::Taille(2100)); }, banc::Plafonds(1.3 * 900049 * banc::Echelle(2100)));
}
BENCHMARK(AspectsAuChoixAn0A2100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Every body and aspect ticked, over 10 and over 50 years from 2000: the rows found grow with the
// years, and so must the cost, no faster ("ms/an", the time per year, the same for both).
void AspectsAuChoixToutCoche(benchmark::State& etat)
{
    banc::DossierProgramme("aspectsauchoix");
    InitialiserCheminEphemerides();
    const int annees = banc::Taille(static_cast<int>(etat.range(0)));
    size_t lignes = 0;
    const double moyenne = banc::Comparer(etat, [&] {
        const TListeEphem l = ChercherAspectsAuChoix(DateVersJd(1, 1, 2000, 0), DateVersJd(31, 12, 2000 + annees - 1, 0),
                                                     {1, 3, 4, 5, 6, 7, 8, 9, 10}, {3, 4, 5, 6, 7, 8, 9, 10, 13},
                                                     {0, 1, 2, 3, 4, 5, 6, 7, 8});
        lignes = l.lignes.size();
    }, banc::Plafonds(1.3 * (etat.range(0) == 10 ? 28010 : 58173) * banc::Echelle(static_cast<int>(etat.range(0)))));
    etat.counters["lignes"] = static_cast<double>(lignes);
    etat.counters["ms/an"] = 1e3 * moyenne / annees;
}
BENCHMARK(AspectsAuChoixToutCoche)->Arg(10)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(banc::Tours(3));

}  // namespace
