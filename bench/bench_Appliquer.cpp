// "Appliquer" in the options, as a user presses it, with 1, 5 and 15 chart windows open in the main
// window's frame (maximised, as they open): the house system changed (Placidus and Regiomontanus
// in turn, so that each run changes it), every window's chart computed again, and only the window
// seen (the active one) drawn; those it covers are drawn when they are made active. Against the
// bare library calls the charts need (see bench/Rejeu.h), under ceilings on the calls and on the
// primitives drawn: a covered window drawn at once would draw some 1,400 more each.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "app/Options.h"
#include "bench/FenetresBanc.h"
#include "bench/Rejeu.h"
#include "core/ChargerOptions.h"
#include "core/Fichiers.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "tests/support/ThemeEssai.h"

namespace {

// The ceilings of one "Appliquer" by the number of chart windows open: library calls, primitives
// drawn, 1.3 times what one makes (the calls: each window's chart; the primitives: the active
// window's drawing); instructions, 1.1 times what callgrind counted in one run (93.5, 111.7 and
// 122.1 million; 104, 430 and 1,223 million while every window, covered or not, was drawn).
struct TPlafondsAppliquer {
    int fenetres;
    double appels, traces, instructions;
};

void FermerFenetresBancAppliquer(std::unique_ptr<TMainForm>& principale)
{
    principale.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ForcerZoneBureau(QRect());
    ForcerEcranBureau(QRect());
}

void AppliquerBanc(benchmark::State& etat, const TPlafondsAppliquer& plafonds)
{
    auto principale = banc::OuvrirFenetresTheme("appliquer-" + std::to_string(plafonds.fenetres), plafonds.fenetres);
    // The options opened once, from the main menu; each run clicks a house system and "Appliquer".
    int systeme = 1;
    bool applique = true;
    banc::Comparer(etat, [&] {
        principale->Action("AspectsDomificationOrientationClick")->trigger();
        TFormOptions* options = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* o = qobject_cast<TFormOptions*>(w); o && o->isVisible()) options = o;
        if (!options) {
            applique = false;
            return;
        }
        systeme = systeme == 1 ? 2 : 1;
        options->RadiogroupDomif->button(systeme)->click();
        banc::Cliquer(options->BitBtn3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        applique = applique && SystemeMaisons == systeme;
    }, banc::Plafonds(plafonds.appels, plafonds.traces, plafonds.instructions));
    FermerFenetresBancAppliquer(principale);
    if (!applique) {
        banc::Echouer(etat, "« Appliquer » n'a pas changé la domification");
    }
}

// Calls into the library: 157, 437 and 719 (the three charts' positions come back from the core's
// memo in the windows after the third); primitives: about 1,440 whatever the count of windows, the
// active one's drawing alone.
void AppliquerUneFenetre(benchmark::State& etat) { AppliquerBanc(etat, {1, 1.3 * 157, 1.3 * 1440, 1.1 * 93.5e6}); }
void AppliquerCinqFenetres(benchmark::State& etat) { AppliquerBanc(etat, {5, 1.3 * 437, 1.3 * 1440, 1.1 * 111.7e6}); }
void AppliquerQuinzeFenetres(benchmark::State& etat) { AppliquerBanc(etat, {15, 1.3 * 719, 1.3 * 1440, 1.1 * 122.1e6}); }
BENCHMARK(AppliquerUneFenetre)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(AppliquerCinqFenetres)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(AppliquerQuinzeFenetres)->UseManualTime()->Unit(benchmark::kMillisecond);

// The toggles of the "Préférences" menu, as the program lists them: its items that open no window
// (a setting turned over, every chart window's chart computed again, the one seen drawn).
std::vector<std::string> BasculesPreferences()
{
    std::vector<std::string> bascules;
    for (const TElementMenu& e : ArbreMenu())
        if (e.chemin.size() == 2 && e.chemin.front() == "Préférences" && !e.gestionnaire.empty() &&
            !TrouverCommande(e.gestionnaire) && FenetresGestionnaire(e.gestionnaire).empty())
            bascules.push_back(e.gestionnaire);
    return bascules;
}

double SecondesProcessus()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// No toggle may take a user more than this much of the processor with fifteen chart windows open.
constexpr double BasculeMaxMs = 100;

// Each toggle of "Préférences" pressed with 15 chart windows open: a run presses each twice, on and
// back. Counters: each toggle's processor time (ms, the whole process), the least
// and the median of five presses each way; outside the test suite's brief run, a median above
// BasculeMaxMs fails. Under callgrind, the instructions of a run are held under a ceiling.
void BasculesPreferencesQuinzeFenetres(benchmark::State& etat)
{
    auto principale = banc::OuvrirFenetresTheme("bascules-15", 15);
    const std::vector<std::string> bascules = BasculesPreferences();
    // The menu opened as a user opens it: its items brought up to date.
    if (auto* menu = principale->findChild<QMenu*>("Préférences")) {
        menu->popup(QPoint(0, 0));
        menu->hide();
    }
    std::vector<QAction*> actions;
    std::string absentes;
    for (const std::string& b : bascules)
        if (QAction* a = principale->Action(b); a && a->isEnabled()) actions.push_back(a);
        else absentes += " " + b;
    // Each toggle pressed and pressed back: every run starts from the settings as they were.
    const auto presser = [&] {
        for (QAction* a : actions)
            for (int fois = 0; fois < 2; ++fois) {
                a->trigger();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
    };
    // Calls into the library: 4,622, the 15 charts computed again at each of the ten presses (the
    // places the core's memo keeps, but for the settings that move them, topocentric places and
    // the chosen Black Moon); primitives: the active window's drawing at each press; instructions
    // under callgrind: 903.5 million (some 90 million a press).
    banc::TPlancher plancher = banc::Plafonds(1.3 * 4622, 1.3 * 10 * 1440, 1.1 * 903.5e6);
    // A toggle pressed and pressed back computes every chart again twice, the second time at the
    // places the first run's settings gave (those of the drawing toggles, both times).
    plancher.plafondAppels = 3;
    banc::Comparer(etat, presser, plancher);
    // Each toggle's time, alone, as a user presses it: five presses each way. Under callgrind the
    // times are the simulator's and the brief run checks none of them: the ceiling check, which
    // measures the run above, skips them.
    const int tours = banc::Bref() ? 1 : 5;
    for (size_t i = 0; i < (banc::SousValgrind() ? 0 : actions.size()); ++i) {
        std::vector<double> ms[2];
        for (int t = 0; t < tours; ++t)
            for (std::vector<double>& sens : ms) {
                const double avant = SecondesProcessus();
                actions[i]->trigger();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                sens.push_back(1000 * (SecondesProcessus() - avant));
            }
        double pire = 0;
        for (std::vector<double>& sens : ms) {
            std::sort(sens.begin(), sens.end());
            pire = std::max(pire, sens[sens.size() / 2]);
            etat.counters[bascules[i] + " min"] = std::max(etat.counters[bascules[i] + " min"].value, sens.front());
        }
        etat.counters[bascules[i] + " médiane"] = pire;
        if (!banc::Bref() && pire > BasculeMaxMs) {
            banc::Echouer(etat, bascules[i] + " : " + std::to_string(pire) + " ms de processeur avec 15 fenêtres");
        }
    }
    FermerFenetresBancAppliquer(principale);
    if (!absentes.empty() || actions.empty()) {
        banc::Echouer(etat, "bascules des préférences absentes du menu ou désactivées :" + absentes);
    }
}
BENCHMARK(BasculesPreferencesQuinzeFenetres)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
