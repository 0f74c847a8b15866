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

void PreparerListe()
{
    PreparerCalculTheme({"Durand, Claire", "DURANDCLAIRE", "14/07/1975", "06h45m00", "Lyon", "45.45", "4.51",
                         "1.00.00", ""});
    CalculerThemeCourant(0.13962634f);
    for (int p = 1; p <= 23; ++p) Positions[p][6] = Positions[p][1];
    AgeDebut = 0;
    AgeFin = 90;
    for (int p = 1; p <= 13; ++p) {
        ChoisirPointProgresse(p, p != 2);
        PointsNatals[p] = true;
    }
    for (int k = 1; k <= 14; ++k) AspectsChoisis[k] = true;
}

void ListeSecondaire()
{
    std::vector<TLigneProgression> lignes;
    ColonneCalcul = 1;
    ProgressionsVersNatal(lignes);
    StationsProgressees(lignes);
    ProgressionsVersProgressions(lignes);
    ChoisirPointProgresse(2, false);
    benchmark::DoNotOptimize(lignes.data());
}

void ListeSecondaireQuatreVingtDixAns(benchmark::State& etat)
{
    banc::DossierProgramme("newprogress");
    PreparerListe();
    banc::Comparer(etat, ListeSecondaire);
}
BENCHMARK(ListeSecondaireQuatreVingtDixAns)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
