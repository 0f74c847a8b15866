// The road sheet of one year from Mars outwards (solar-arc directions, the progressed Moon, the
// transits and the stations, the rows sorted), without the grid, against the bare cost of the
// ephemeris calls it makes and of those it needs (see bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/Rejeu.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/transits/Route.h"
#include "tests/support/ThemeEssai.h"

namespace {

TDepartRoute PreparerRoute()
{
    banc::PreparerThemeBanc(SeparationGlyphes(7));
    return DepartRoute(DateVersJd(1, 1, 2025, 0), 5);
}

void FeuilleDeRoute(const TDepartRoute& depart)
{
    std::vector<TLigneRoute> lignes;
    DirectionsSolaires(depart, lignes);
    LuneProgressee(depart, lignes);
    Transits(depart, lignes);
    Stations(depart, lignes);
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const TLigneRoute& a, const TLigneRoute& b) { return a.Jour < b.Jour; });
    benchmark::DoNotOptimize(lignes.data());
}

void FeuilleDeRouteUnAn(benchmark::State& etat)
{
    banc::DossierProgramme("route");
    const TDepartRoute depart = PreparerRoute();
    banc::Comparer(etat, [&depart] { FeuilleDeRoute(depart); }, banc::Plafonds(1.3 * 9258));
}
BENCHMARK(FeuilleDeRouteUnAn)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
