// The secondary progression list over 0 to 90 years, every point and aspect chosen, stations and
// progressed-to-progressed aspects included, against the bare cost of the ephemeris calls it
// makes and of those it needs (see bench/Rejeu.h): built alone, and as a user gets it from the
// window's "Calculer", its rows in the grid.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <memory>
#include <vector>

#include "app/Fenetres.h"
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
    CalculerThemeCourant(SeparationGlyphes(8));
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
    // The program's own work beside the library's, its rows' texts, table of days and scans: 6.0 %
    // of the replay's instructions (callgrind). The ceiling fails at delta T asked for each
    // position rather than each instant (1.081), or a row's texts built twice.
    // Instructions under callgrind: 209.0 M.
    // Pressed again: 12.1 M, every position from the memo (0.057 of the first press).
    banc::TPlancher plafonds = banc::AvecSeconde(banc::Plafonds(1.3 * 3265, 0, 1.1 * 209.0e6, 1.07), 0, 1.1 * 12.1e6);
    banc::Comparer(etat, [&choix] { ListeSecondaire(choix); }, plafonds);
}
BENCHMARK(ListeSecondaireQuatreVingtDixAns)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same list from the window: every natal point and aspect, the stations and the progressed
// pairs ticked, each run a click on "Calculer" that fills and sorts the grid; `progresses` says
// which progressed points are ticked.
template <typename Coche>
void ListeParSaFenetre(benchmark::State& etat, const char* dossier, Coche progresses, double appels,
                       double instructions, double rapportMax, double appelsSeconde, double instructionsSeconde)
{
    banc::DossierProgramme(dossier);
    PreparerListe();
    const std::unique_ptr<QWidget> fenetre(CreerFenetreEnregistree("TFormNewProgress", nullptr));
    auto* f = qobject_cast<TFormNewProgress*>(fenetre.get());
    const auto cocher = [](QListWidget* liste, auto coche) {
        for (int i = 0; i < liste->count(); ++i) liste->item(i)->setCheckState(coche(i) ? Qt::Checked : Qt::Unchecked);
    };
    cocher(f->CheckListProgr, progresses);
    cocher(f->CheckListNatal, [](int) { return true; });
    cocher(f->CheckListAspect, [](int) { return true; });
    f->CheckStation->setChecked(true);
    f->CheckPtoP->setChecked(true);
    f->SpinEditDebut->setValue(0);
    f->SpinEditFin->setValue(90);
    banc::Comparer(etat, [f] { f->ButtonCalculer->click(); },
                   banc::AvecSeconde(banc::Plafonds(1.3 * appels, 0, 1.1 * instructions, rapportMax), 1.1 * appelsSeconde,
                                     1.1 * instructionsSeconde));
    etat.counters["lignes"] = f->NbLignes;
    if (f->NbLignes == 0) {
        etat.SkipWithError("la liste est vide");
        ++banc::echecsRapports;
    }
}

// Every progressed point but the angles: the list above. The grid's filling and sorting beside
// the list: 7.9 % of the replay's instructions (callgrind), 212.7 M in all. The ceilings fail at
// delta T asked for each position (1.100), a row's texts built twice, or the grid repainted after
// each cell.
void ListeSecondaireParSaFenetre(benchmark::State& etat)
{
    // Pressed again: 15.9 M (0.075), the window's chart asking its houses.
    ListeParSaFenetre(etat, "newprogress-fenetre", [](int i) { return i <= 11 && i != 9 && i != 10; }, 3265, 212.7e6,
                      1.09, 31, 15.9e6);
}
BENCHMARK(ListeSecondaireParSaFenetre)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with the Ascendant and the Midheaven ticked: their aspects to the natal points, read
// from the houses of the meridian each progressed day reaches. Beside the list above: 8.8 % of
// the replay's instructions (callgrind), 231.3 M in all. The ceiling fails at delta T asked for
// each position (1.107), at a day's sidereal time, obliquity or houses asked again for each angle
// (1.13), as at each angle's own day ends (1.196).
void ListeSecondaireAvecAnglesParSaFenetre(benchmark::State& etat)
{
    // Pressed again: 24.2 M (0.104), the progressed days' houses asked again.
    ListeParSaFenetre(etat, "newprogress-angles", [](int i) { return i <= 11; }, 4209, 231.3e6, 1.095, 564, 24.2e6);
}
BENCHMARK(ListeSecondaireAvecAnglesParSaFenetre)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
