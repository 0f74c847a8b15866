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
#include "core/Angles.h"

namespace {

void PreparerRevolution()
{
    PreparerCalculTheme({"Equinoxe, Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""});
    CalculerThemeCourant(0.12217305f);
    SigneAscendantRadix = static_cast<uint8_t>(Trunc(Positions[11][1] * RadVersDeg) / 30 + 1);
    RAMCRadix = static_cast<float>(TempsSideral * DegVersRad);
    LatitudeRadix = static_cast<float>(51.4833 * DegVersRad);
    CopierRadix();
    JourJulienNatal = JourJulien;
    SoleilNatalRS = Positions[1][6];
    AgeRevolution = 24;
}

void Tour()
{
    CalculerChartRS();
    benchmark::DoNotOptimize(ChercherAspectsFuturs(JourJulien));
    benchmark::DoNotOptimize(RepetitionsAspects());
    SigneAscendantRS = static_cast<uint8_t>(Trunc(Positions[11][1] * RadVersDeg) / 30 + 1);
    benchmark::DoNotOptimize(Hebdomades(SigneAscendantRS, JourJulienRS));
    benchmark::DoNotOptimize(PeriodesAnnuelles(OrdrePlanetesAnnee, JourJulienRS));
}

void TourRevolutionSolaire(benchmark::State& etat)
{
    banc::DossierProgramme("revsol");
    PreparerRevolution();
    banc::Comparer(etat, [] {
        Tour();
        benchmark::DoNotOptimize(Positions[1][1]);
    });
}
BENCHMARK(TourRevolutionSolaire)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
