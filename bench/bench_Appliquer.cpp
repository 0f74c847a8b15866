// "Appliquer" in the options, as a user presses it, with 1, 5 and 15 chart windows open in the main
// window's frame (maximised, as they open): the house system changed (Placidus and Regiomontanus
// in turn, so that each run changes it), every window's chart computed again, and only the window
// seen (the active one) drawn; those it covers are drawn when they are made active. Against the
// bare library calls the charts need (see bench/Rejeu.h), under ceilings on the calls and on the
// primitives drawn: a covered window drawn at once would draw some 1,400 more each.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QMouseEvent>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/Options.h"
#include "bench/Rejeu.h"
#include "core/ChargerOptions.h"
#include "core/Fichiers.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "tests/support/ThemeEssai.h"

namespace {

const TFicheClient FichesBancAppliquer[3] = {
    {"Durand, Marie", "", "15/06/1984", "14h08m00", "Paris", "48.52", "002.20", "2.00.00", ""},
    {"Martin, Paul", "", "01/01/1980", "13h00m00", "Marseille", "43.18", "005.24", "1.00.00", ""},
    {"Petit, Anne", "", "23/09/1975", "06h30m00", "Lille", "50.38", "003.04", "1.00.00", ""},
};

// The ceilings of one "Appliquer" by the number of chart windows open: library calls, primitives
// drawn, 1.3 times what one makes (the calls: each window's chart; the primitives: the active
// window's drawing); instructions, 1.1 times what callgrind counted in one run (104.1, 117.9 and
// 127.3 million; 104, 430 and 1,223 million while every window, covered or not, was drawn).
struct TPlafondsAppliquer {
    int fenetres;
    double appels, traces, instructions;
};

void AppliquerBanc(benchmark::State& etat, const TPlafondsAppliquer& plafonds)
{
    ForcerZoneBureau(QRect(0, 0, 1366, 768));
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    const std::string dossier = banc::DossierProgramme("appliquer-" + std::to_string(plafonds.fenetres));
    // The settings files the program ships (the options, colours and sizes it loads).
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(DossierRessources()))
        if (e.is_regular_file() && e.file_size() < 100000)
            std::filesystem::copy_file(e.path(), dossier + e.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    ChargerOptions();
    auto principale = std::make_unique<TMainForm>();
    principale->FormCreate();
    principale->resize(1366, 768);
    principale->show();
    for (int i = 0; i < plafonds.fenetres; ++i) {
        PreparerCalculTheme(FichesBancAppliquer[i % 3]);
        TypeTheme = "Natal";
        CalculerThemeCourant(0.12217305f);
        principale->CreerFenetreTheme();
    }
    QCoreApplication::sendPostedEvents();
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
        // The button pressed and released under the mouse, as a user clicks it.
        const QPointF centre = QRectF(options->BitBtn3->rect()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent clic(type, centre, options->BitBtn3->mapToGlobal(centre), Qt::LeftButton,
                             type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(options->BitBtn3, &clic);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        applique = applique && SystemeMaisons == systeme;
    }, banc::Plafonds(plafonds.appels, plafonds.traces, plafonds.instructions));
    principale.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ForcerZoneBureau(QRect());
    ForcerEcranBureau(QRect());
    if (!applique) {
        etat.SkipWithError("« Appliquer » n'a pas changé la domification");
        ++banc::echecsRapports;
    }
}

// Calls into the library: 157, 437 and 719 (the three charts' positions come back from the core's
// memo in the windows after the third); primitives: about 1,440 whatever the count of windows, the
// active one's drawing alone.
void AppliquerUneFenetre(benchmark::State& etat) { AppliquerBanc(etat, {1, 1.3 * 157, 1.3 * 1440, 1.1 * 104.1e6}); }
void AppliquerCinqFenetres(benchmark::State& etat) { AppliquerBanc(etat, {5, 1.3 * 437, 1.3 * 1440, 1.1 * 117.9e6}); }
void AppliquerQuinzeFenetres(benchmark::State& etat) { AppliquerBanc(etat, {15, 1.3 * 719, 1.3 * 1440, 1.1 * 127.3e6}); }
BENCHMARK(AppliquerUneFenetre)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(AppliquerCinqFenetres)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(AppliquerQuinzeFenetres)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
