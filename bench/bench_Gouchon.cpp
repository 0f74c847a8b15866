// A full table of Gouchon primary directions (every point and aspect ticked, ages 0 to 90)
// against one chart computation of the same chart: the table must stay well under ten charts.
#include <benchmark/benchmark.h>

#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/directions/NewDirect.h"
#include "tests/support/ThemeEssai.h"

namespace {

void PreparerTheme()
{
    PreparerCalculTheme({"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""});
    CalculerThemeCourant(0.14835298f);
    CopierRadix();
}

void TableGouchon(benchmark::State& etat)
{
    PreparerTheme();
    const TThemeDirections t = LireThemeDirections();
    TChoixDirections c;
    for (int p = 1; p <= 15; ++p) c.Dirigees[p] = c.Natales[p] = true;
    for (bool& a : c.Aspects) a = true;
    c.AgeDebut = 0;
    c.AgeFin = 91;
    c.Placidus = etat.range(0) == 1;
    for (auto _ : etat) benchmark::DoNotOptimize(DirectionsGouchon(t, c).size());
}
BENCHMARK(TableGouchon)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ThemeDeReference(benchmark::State& etat)
{
    PreparerTheme();
    for (auto _ : etat) CalculerThemeCourant(0.14835298f);
}
BENCHMARK(ThemeDeReference)->Unit(benchmark::kMicrosecond);

}  // namespace
