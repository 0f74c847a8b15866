// "Anniversaire" of the chart profected 30° a year: the solar return of the year, the thirteen
// lunar returns after it and the term ingresses of the profected Ascendant, against the bare
// library calls it makes and needs (see bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include <array>

#include "bench/Rejeu.h"
#include "core/Datatp.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Varglob.h"
#include "techniques/periods/ProfectionsCalcul.h"
#include "tests/support/ThemeEssai.h"

namespace {

void Anniversaire(benchmark::State& etat)
{
    PreparerCalculTheme({"Profection,Essai", "", "15/06/1980", "08h30m00", "Greenwich", "51.29", "000.00", "0", ""});
    banc::DossierProgramme("profections");
    CalculerThemeCourant(SeparationGlyphes(8));
    CopierRadix();
    const double jdNatal = JourJulien, luneNatale = Positions[2][6];
    banc::Comparer(etat, [&] {
        int32_t age = 0;
        const double jd = EstimerRevolutionSolaire(2000, age, jdNatal);
        ProfeterTheme(CalculerArcProfection(jd, jdNatal, AnneeTropiqueProfection, true).arc);
        const auto retours = RetoursLunairesAnniversaire(jd, luneNatale);
        const auto signes = SignesMensuels(Positions[11][1]);
        RemplirTermesCourants();
        const auto ingres = IngresEnTermes(Positions[11][1], jd);
        benchmark::DoNotOptimize(retours);
        benchmark::DoNotOptimize(signes);
        benchmark::DoNotOptimize(ingres);
    }, banc::Plafonds(1.3 * 108));
}
BENCHMARK(Anniversaire)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
