// A full table of Gouchon primary directions, and one of mundane directions (every point and
// aspect ticked, ages 0 to 90), against one chart computation of the same chart (a table must
// stay well under ten charts), and each against the bare library calls it makes and needs (see
// bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/directions/NewDirect.h"
#include "tests/support/ThemeEssai.h"

namespace {

void PreparerTheme()
{
    banc::DossierProgramme("gouchon");
    PreparerCalculTheme({"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""});
    CalculerThemeCourant(0.14835298f);
    CopierRadix();
}

// Every point and aspect ticked, ages 0 to 90.
TChoixDirections ToutCoche()
{
    TChoixDirections c;
    for (int p = 1; p <= 15; ++p) c.Dirigees[p] = c.Natales[p] = true;
    for (bool& a : c.Aspects) a = true;
    c.AgeDebut = 0;
    c.AgeFin = 91;
    return c;
}

void TableGouchon(benchmark::State& etat)
{
    PreparerTheme();
    const TThemeDirections t = LireThemeDirections();
    TChoixDirections c = ToutCoche();
    c.Placidus = etat.range(0) == 1;
    banc::Comparer(etat, [&] { benchmark::DoNotOptimize(DirectionsGouchon(t, c).size()); });
}
BENCHMARK(TableGouchon)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The mundane table of the same choices, in the Placidus frame.
void TableMondiale(benchmark::State& etat)
{
    PreparerTheme();
    const TThemeDirections t = LireThemeDirections();
    const TChoixDirections c = ToutCoche();
    banc::Comparer(etat, [&] { benchmark::DoNotOptimize(DirectionsMondiales(t, c).size()); });
}
BENCHMARK(TableMondiale)->UseManualTime()->Unit(benchmark::kMicrosecond);

void ThemeDeReference(benchmark::State& etat)
{
    PreparerTheme();
    banc::Comparer(etat, [] { CalculerThemeCourant(0.14835298f); }, banc::Plafonds(1.3 * 112));
}
BENCHMARK(ThemeDeReference)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
