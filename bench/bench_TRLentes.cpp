// The slow-transit calculation of a year ("Calcul": the daily samples, the rows against the
// thirteen natal points, the stations) against the bare cost of the library calls it makes and of
// those it needs (see bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/transits/TRLentes.h"
#include "tests/support/ThemeEssai.h"

namespace {

void Calcul()
{
    const double debut = DateVersJd(1, 1, 2024, 0);
    const TEchantillonsLents e = EchantillonnerLentes(debut, 368);
    double natal[14] = {};
    for (int t = 1; t <= 13; ++t) natal[t] = Positions[t][6];
    const auto lignes = LignesTransitsLentes(e, debut, 366, 0x139, false, 0.05235988f, natal);
    const auto stations = StationsLentes(e, debut);
    benchmark::DoNotOptimize(lignes.size() + stations.size());
}

void Preparer()
{
    banc::PreparerThemeBanc(0.14835298f);
}

void TransitsLentesCalcul(benchmark::State& etat)
{
    banc::DossierProgramme("trlentes");
    Preparer();
    banc::Comparer(etat, Calcul, banc::Plafonds(1.3 * 5055));
}
BENCHMARK(TransitsLentesCalcul)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
