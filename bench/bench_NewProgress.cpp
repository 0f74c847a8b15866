// The secondary progression list over 0 to 90 years, every point and aspect chosen, stations and
// progressed-to-progressed aspects included, against the bare cost of the ephemeris calls it
// makes and of those it needs (see bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Rejeu.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/progressions/NewProgress.h"
#include "tests/support/ThemeEssai.h"

namespace {

TChoixNewProgress PreparerListe()
{
    PreparerCalculTheme({"Durand, Claire", "DURANDCLAIRE", "14/07/1975", "06h45m00", "Lyon", "45.45", "4.51",
                         "1.00.00", ""});
    CalculerThemeCourant(0.13962634f);
    for (int p = 1; p <= 23; ++p) Positions[p][6] = Positions[p][1];
    TChoixNewProgress c;
    c.AgeDebut = 0;
    c.AgeFin = 90;
    for (int p = 1; p <= 13; ++p) {
        c.PointsProgresses[p] = p != 2;
        c.PointsNatals[p] = true;
    }
    for (int k = 1; k <= 14; ++k) c.AspectsChoisis[k] = true;
    return c;
}

void ListeSecondaire(const TChoixNewProgress& choix)
{
    std::vector<TLigneProgression> lignes;
    ColonneCalcul = 1;
    TJoursProgresses jours;
    ProgressionsVersNatal(choix, jours, lignes);
    StationsProgressees(choix, jours, lignes);
    ProgressionsVersProgressions(choix, jours, lignes);
    benchmark::DoNotOptimize(lignes.data());
}

void ListeSecondaireQuatreVingtDixAns(benchmark::State& etat)
{
    banc::DossierProgramme("newprogress");
    const TChoixNewProgress choix = PreparerListe();
    // The program's own work beside the library's, its rows' texts, table of days and scans: 8 %
    // of the replay's instructions (callgrind). The ceiling fails at delta T asked for each
    // position rather than each instant, or a row's texts built twice.
    banc::TPlancher plafonds = banc::Plafonds(1.3 * 3265);
    plafonds.rapportMax = 1.09;
    banc::Comparer(etat, [&choix] { ListeSecondaire(choix); }, plafonds);
}
BENCHMARK(ListeSecondaireQuatreVingtDixAns)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
