// One spin of the solar return (the return of the next age, its chart and the tables computed
// from it: future aspects, aspect repetitions, hebdomades and annual periods, without the
// drawing and the scratch file) against the bare cost of the ephemeris calls it makes and of
// those it needs (see bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/RevSolCalculs.h"
#include "tests/support/ThemeEssai.h"

namespace {

TEtatRS RetourBanc;

void PreparerRevolution()
{
    PreparerCalculTheme({"Equinoxe, Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""});
    CalculerThemeCourant(SeparationGlyphes(7));
    CopierRadix();
    RetourBanc.natal = NatalRSDuTheme();
    RetourBanc.age = 24;
}

void Tour()
{
    CalculerChartRS(RetourBanc);
    benchmark::DoNotOptimize(ChercherAspectsFuturs(JourJulien));
    benchmark::DoNotOptimize(RepetitionsAspects());
    benchmark::DoNotOptimize(Hebdomades(RetourBanc.signeAscendant, RetourBanc.jourJulien));
    benchmark::DoNotOptimize(PeriodesAnnuelles(RetourBanc.ordrePlanetes, RetourBanc.jourJulien));
}

void TourRevolutionSolaire(benchmark::State& etat)
{
    banc::DossierProgramme("revsol");
    PreparerRevolution();
    banc::Comparer(etat, [] {
        Tour();
        benchmark::DoNotOptimize(Positions[1][1]);
    }, banc::Plafonds(1.3 * 75));
}
BENCHMARK(TourRevolutionSolaire)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
