// Ten years of exact transits (all 13 transiting bodies, 17 natal points, 14 aspects) against
// the bare cost of the ephemeris calls the search needs: one position per body and day (the
// speeds at the day's ends are those of the places of five days around them, as good as the
// library's for bracketing an instant, where the library's speed would cost three quarters of a
// position again), which say where each instant lies, and one position at each instant listed,
// which the library confirms (near a slow planet's conjunction with the Sun it moves it by
// minutes), replayed on the library with nothing of ours around them. A third benchmark replays
// every call the search actually makes. The search's own benchmark measures itself against the
// shared recorder's two floors in the same run and prints both ratios, and so does the window's
// "Calculer" over the same ten years (the search, then filling, sorting and sizing its grid).
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "bench/Rejeu.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/RegistresLarges.h"
#include "core/Varglob.h"
#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "techniques/transits/Translst.h"
#include "tests/support/ThemeEssai.h"

namespace {

const std::vector<int32_t> Aspects = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// Ten years, as the window's 2025-2034 gives them; half a year in the test suite's brief run.
const int32_t Jours = banc::Taille(3650);
// The library calls the list may make for each one its instants need: the refinement's steps
// where the cubic through the day's ends is not close enough.
constexpr double PlafondAppels = 1.3;

std::vector<int32_t> Corps() { return {CorpsTransitListe, CorpsTransitListe + 13}; }
std::vector<int32_t> Points()
{
    std::vector<int32_t> p;
    for (int32_t k = 1; k <= 17; ++k) p.push_back(k);
    return p;
}

double PreparerNatal()
{
    banc::DossierProgramme("translst");
    banc::PreparerThemeBanc(SeparationGlyphes(7));
    return DateVersJd(1, 1, 2025, 0);
}

int32_t NumeroSwe(int32_t corps)
{
    switch (corps) {
    case 1: return SE_SUN;
    case 13: return NoeudsVrais ? SE_TRUE_NODE : SE_MEAN_NODE;
    case 15: return SE_MEAN_APOG;
    case 16: return SE_CHIRON;
    case 18: return SE_CERES;
    default: return corps - 1;  // Mercury 3 .. Pluto 10
    }
}

struct Appel {
    double jd;
    int32_t corps;
    int32_t drapeaux;
};

// One position per body and day boundary (ephemeris time, as the library takes it): the span's
// days and two either side, whose places give the speeds at the first and last boundaries; then
// one at each instant listed.
std::vector<Appel> JoursDuBalayage(double jd0, int32_t jours)
{
    std::vector<Appel> appels;
    for (int32_t d = -1; d <= jours + 3; ++d)
        for (int32_t b : Corps())
            appels.push_back({JdUTVersJdTT(jd0 + d), NumeroSwe(b), DrapeauxSwe & ~SEFLG_SPEED});
    return appels;
}

std::vector<Appel> AppelsDuBalayage(double jd0)
{
    std::vector<Appel> appels = JoursDuBalayage(jd0, Jours);
    for (const TTransitExact& t : ChercherTransitsExacts(jd0, Jours, Corps(), Points(), Aspects))
        appels.push_back({JdUTVersJdTT(t.Jour), NumeroSwe(t.Corps), DrapeauxSwe & ~SEFLG_SPEED});
    return appels;
}

void Rejouer(const std::vector<Appel>& appels)
{
    for (const Appel& a : appels) {
        double r[6];
        char e[AS_MAXCH];
        banc::CalculerCompte(a.jd, a.corps, a.drapeaux, r, e);
        benchmark::DoNotOptimize(r[0]);
    }
}

// The floor of the comparisons: the calls above, each replayed as the program makes it.
banc::TPlancher Plancher(double jd0)
{
    return {[jd0] {
                std::vector<std::function<void()>> appels;
                for (const Appel& a : AppelsDuBalayage(jd0))
                    appels.push_back([a] {
                        double r[6];
                        char e[AS_MAXCH];
                        banc::CalculerCompte(a.jd, a.corps, a.drapeaux, r, e);
                        benchmark::DoNotOptimize(r[0]);
                    });
                return appels;
            },
            PlafondAppels};
}

// The library calls the search makes, recorded once.
std::vector<std::function<void()>> AppelsEnregistres(double jd0)
{
    banc::appels.clear();
    banc::enregistrer = true;
    ChercherTransitsExacts(jd0, Jours, Corps(), Points(), Aspects);
    banc::enregistrer = false;
    std::vector<std::function<void()>> appels;
    appels.swap(banc::appels);
    return appels;
}

void TransitsExactsDixAns(benchmark::State& etat)
{
    const double jd0 = PreparerNatal();
    size_t lignes = 0;
    banc::Comparer(
        etat,
        [&] {
            lignes = ChercherTransitsExacts(jd0, Jours, Corps(), Points(), Aspects).size();
            benchmark::DoNotOptimize(lignes);
        },
        [&] {
            banc::TPlancher p = Plancher(jd0);
            p.appelsMax = 1.3 * 3407 * Jours / 182;
            p.demandeesMax = 1.1 * 3407 * Jours / 182;
            // Pressed again, the memo gives back every position of the brief run's half year (none
            // asked of the library); ten years of thirteen bodies overfill it.
            p.seconde = true;
            p.appelsSecondeMax = banc::Bref() ? 0 : p.appelsMax;
            return p;
        }());
    etat.counters["lignes"] = static_cast<double>(lignes);
}
BENCHMARK(TransitsExactsDixAns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(banc::Tours(3));

// As a user runs it: the window made through the program's registry, in the program's own
// application object (bench/Principal.cpp), everything ticked, "Calculer" pressed with the mouse;
// the window lends its chart to the shared tables for the click, as for any event. Over ten and
// over fifty years: a year of the long list costs what a year of the short one does ("ms/an").
void TransitsExactsFenetre(benchmark::State& etat)
{
    const int32_t annees = static_cast<int32_t>(etat.range(0));
    const double jd0 = PreparerNatal();
    QWidget* w = CreerFenetreEnregistree("TFormTransitList", nullptr);
    auto* fenetre = dynamic_cast<TFormTransitList*>(w);
    if (!fenetre) {
        banc::Echouer(etat, "la liste des transits ne s'ouvre pas");
        delete w;
        return;
    }
    const std::unique_ptr<QWidget> garde(w);
    for (QListWidget* l : {fenetre->CheckListTransit, fenetre->CheckListRadix, fenetre->CheckListAspects})
        for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(Qt::Checked);
    fenetre->SpinEditAnneeDebut->setValue(2025);
    // Whole years: the brief run's half year is its first one.
    fenetre->SpinEditAnneeFin->setValue(2025 + std::max(0, banc::Taille(annees * 365) / 365 - 1));
    fenetre->show();
    QApplication::processEvents();
    const int32_t jours = (fenetre->SpinEditAnneeFin->value() - 2024) * 365;
    banc::TPlancher plancher{[jd0, jours] {
                                 std::vector<std::function<void()>> appels;
                                 for (const Appel& a : JoursDuBalayage(jd0, jours))
                                     appels.push_back([a] {
                                         double r[6];
                                         char e[AS_MAXCH];
                                         banc::CalculerCompte(a.jd, a.corps, a.drapeaux, r, e);
                                         benchmark::DoNotOptimize(r[0]);
                                     });
                                 for (const TTransitExact& t : ChercherTransitsExacts(jd0, jours, Corps(), Points(), Aspects))
                                     appels.push_back([jd = JdUTVersJdTT(t.Jour), b = t.Corps] {
                                         double r[6];
                                         char e[AS_MAXCH];
                                         banc::CalculerCompte(jd, NumeroSwe(b), DrapeauxSwe & ~SEFLG_SPEED, r, e);
                                         benchmark::DoNotOptimize(r[0]);
                                     });
                                 return appels;
                             },
                             PlafondAppels};
    // The figures of the brief run's year, for each year; the list found is painted once (645
    // primitives), at the turn of the event loop after the click, which the user waits for too.
    plancher.appelsMax = 1.3 * 6840 * (jours / 365);
    plancher.tracesMax = 1.3 * 645;
    plancher.demandeesMax = 1.1 * 6832 * (jours / 365);
    // Pressed again: in the brief run's year and two, the memo holds all but a few of the
    // positions (19 of 13,681 over two years), the window's charts and grid asking the rest.
    plancher.seconde = true;
    plancher.appelsSecondeMax = banc::Bref() ? 0.01 * plancher.appelsMax : plancher.appelsMax;
    const double secondes = banc::Comparer(
        etat,
        [&] {
            banc::Cliquer(fenetre->ButtonCalcul);
            QApplication::processEvents();
        },
        plancher);
    etat.counters["lignes"] = fenetre->Newgrid->RowCount();
    etat.counters["ms/an"] = secondes * 1000 / (fenetre->SpinEditAnneeFin->value() - 2024);
    if (fenetre->Newgrid->RowCount() == 0) {
        banc::Echouer(etat, "le bouton « Calculer » n'a rien listé");
    }
}
BENCHMARK(TransitsExactsFenetre)->Arg(10)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(banc::Tours(3));

// "Entrées Saturne en maisons" pressed with the mouse in the same window: Saturn every five days
// over ninety years from the birth, each ingress refined, the rows in the grid; then pressed again,
// when the core's memo gives back every position the first press computed. Its sample and each
// refinement's instants are asked of the library once each: a position asked twice passes no
// ceiling. The search is its size in every run (its span is the list's own).
void IngresSaturneFenetre(benchmark::State& etat)
{
    PreparerNatal();
    const std::unique_ptr<QWidget> w(CreerFenetreEnregistree("TFormTransitList", nullptr));
    auto* fenetre = dynamic_cast<TFormTransitList*>(w.get());
    if (!fenetre) {
        banc::Echouer(etat, "la liste des transits ne s'ouvre pas");
        return;
    }
    fenetre->show();
    QApplication::processEvents();
    // Library calls and positions asked: 6,879 (Saturn every five days, the refinements' steps, the
    // window's chart); pressed again, none (instructions under callgrind: 631.6 M at the first
    // press, 53.4 M at the second, outside the ceiling check: its ninety years are its size in
    // every run).
    banc::TPlancher plancher = banc::AvecSeconde(banc::Plafonds(1.1 * 6879), 0);
    plancher.demandeesMax = 1.1 * 6879;
    banc::Comparer(
        etat,
        [&] {
            banc::Cliquer(fenetre->BtnIngresSaturne);
            QApplication::processEvents();
        },
        plancher);
    etat.counters["lignes"] = fenetre->Newgrid->RowCount();
    if (fenetre->Newgrid->RowCount() == 0) banc::Echouer(etat, "« Entrées Saturne en maisons » n'a rien listé");
}
BENCHMARK(IngresSaturneFenetre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(banc::Tours(3));

void AppelsNecessaires(benchmark::State& etat)
{
    const std::vector<Appel> appels = AppelsDuBalayage(PreparerNatal());
    etat.counters["appels"] = static_cast<double>(appels.size());
    LibererRegistresLarges();
    for (auto _ : etat) Rejouer(appels);
}
BENCHMARK(AppelsNecessaires)->Unit(benchmark::kMillisecond)->Iterations(banc::Tours(3));

void AppelsFaits(benchmark::State& etat)
{
    const auto appels = AppelsEnregistres(PreparerNatal());
    etat.counters["appels"] = static_cast<double>(appels.size());
    LibererRegistresLarges();
    for (auto _ : etat)
        for (const auto& appel : appels) appel();
}
BENCHMARK(AppelsFaits)->Unit(benchmark::kMillisecond)->Iterations(banc::Tours(3));

}  // namespace
