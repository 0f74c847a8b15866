// The steps of the windows that keep a natal ring under the program's settings (the solar and
// lunar returns, the profections, the profected chart, Ibn Ezra's profected chart, the cosmogram
// and the soli-lunar window), each opened by its menu command over ten chart windows, as a user has
// them: seventeen windows open. A run clicks each window's step forward, then back, as a user
// presses them, and lets the windows paint. Against the bare library calls the steps need (see
// bench/Rejeu.h), under ceilings on the calls, the primitives drawn and the instructions: a ring
// computed again at every step, or a window drawn twice, fails.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPushButton>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "bench/FenetresBanc.h"
#include "bench/Rejeu.h"
#include "core/ChargerOptions.h"
#include "core/Fichiers.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "techniques/periods/Profections.h"
#include "techniques/periods/ThProfEzra.h"
#include "techniques/periods/ThProfecte.h"
#include "techniques/points/Cosmogram.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/Revlun.h"
#include "techniques/returns/RevSol.h"
#include "techniques/returns/SolLune.h"
#include "tests/support/ThemeEssai.h"

namespace {

// The return dialog answered as a user answers it, from inside its own event loop once it shows:
// the year 2026 typed where it asks one, "OK" clicked.
class TReponseRetourPas : public QObject {
public:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        auto* d = qobject_cast<TFormDataRS*>(objet);
        if (d && e->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                d, [d] {
                    if (d->MaskEdit1->isVisible()) d->MaskEdit1->setText(QStringLiteral("2026"));
                    d->BitBtnOK->click();
                },
                Qt::QueuedConnection);
        return false;
    }
};

// A window a command opens, and its step forward and back.
struct TFenetreAPas {
    const char* commande;
    std::function<std::pair<QAbstractButton*, QAbstractButton*>(QWidget*)> pas;
    QWidget* fenetre = nullptr;
};

// The window of class T the last command opened, shown.
template <class T>
T* FenetreOuvertePas()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

void PasFenetresQuinzeOuvertes(benchmark::State& etat)
{
    // Ten chart windows: a command that opens a chart window of its own finds room for it.
    auto principale = banc::OuvrirFenetresTheme("pas-fenetres", 10);
    const auto paire = [](QAbstractButton* plus, QAbstractButton* moins) { return std::pair{plus, moins}; };
    std::vector<TFenetreAPas> fenetres = {
        {"RevolutionSolaireClick",
         [&](QWidget* w) { auto* f = static_cast<TFormRS*>(w); return paire(f->SpinButton2Haut, f->SpinButton2Bas); }},
        {"RevolutionlunaireClick",
         [&](QWidget* w) { auto* f = static_cast<TFormRL*>(w); return paire(f->SpinButton1Haut, f->SpinButton1Bas); }},
        {"Profections1Click",
         [&](QWidget* w) { auto* f = static_cast<TFormProfections*>(w); return paire(f->BoutonsAge[1], f->BoutonsAge[4]); }},
        {"ThemeProfecteClick",
         [&](QWidget* w) { auto* f = static_cast<TFormThProfecte*>(w); return paire(f->BoutonsPas[1], f->BoutonsPas[2]); }},
        {"ThemeprofectIbnEzraClick",
         [&](QWidget* w) { auto* f = static_cast<TFormThProf_Ezra*>(w); return paire(f->BoutonsPas[1], f->BoutonsPas[2]); }},
        {"Cosmogramme1Click",
         [&](QWidget* w) { auto* f = static_cast<TFormCosmo*>(w); return paire(f->BtnPlus1An, f->BtnMois1An); }},
        {"AstrologieSolilunaire1Click",
         [&](QWidget* w) { auto* f = static_cast<TFormSoliLune*>(w); return paire(f->BtnPlus1an, f->BtnMoins1an); }},
    };
    const std::vector<std::function<QWidget*()>> trouver = {
        FenetreOuvertePas<TFormRS>, FenetreOuvertePas<TFormRL>, FenetreOuvertePas<TFormProfections>,
        FenetreOuvertePas<TFormThProfecte>, FenetreOuvertePas<TFormThProf_Ezra>, FenetreOuvertePas<TFormCosmo>,
        FenetreOuvertePas<TFormSoliLune>};
    TReponseRetourPas reponse;
    QCoreApplication::instance()->installEventFilter(&reponse);
    std::string absentes;
    std::vector<std::pair<QAbstractButton*, QAbstractButton*>> pas;
    for (size_t i = 0; i < fenetres.size(); ++i) {
        // Each command from the first chart window, as a user starts it from the chart they look at.
        principale->ZoneMdi()->setActiveSubWindow(principale->ZoneMdi()->subWindowList().front());
        QCoreApplication::sendPostedEvents();
        if (QAction* a = principale->Action(fenetres[i].commande); a && a->isEnabled()) a->trigger();
        QCoreApplication::sendPostedEvents();
        fenetres[i].fenetre = trouver[i]();
        if (fenetres[i].fenetre)
            pas.push_back(fenetres[i].pas(fenetres[i].fenetre));
        else
            absentes += std::string(" ") + fenetres[i].commande;
    }
    QCoreApplication::instance()->removeEventFilter(&reponse);
    if (absentes.empty()) {
        // Calls into the library: 553 a run (the new instants' charts and tables; the natal rings
        // kept, the settings unchanged); primitives: 9,652, every window's step drawn once each
        // way, the profections' whole wheel included; instructions under callgrind (brief run):
        // 559.6 M, 40.2 times the calls it needs. The ceilings on primitives, instructions and
        // ratio stay at the figures from before the profections' step drew its whole wheel again
        // (8,294 primitives, 513.8 M, 36.9 times): the run stands at 0.90, 0.99 and 0.99 of
        // those ceilings.
        banc::Comparer(etat, [&] {
            for (const auto& [plus, moins] : pas)
                for (QAbstractButton* b : {plus, moins}) {
                    banc::Cliquer(b);
                    QCoreApplication::sendPostedEvents();
                }
        }, banc::Plafonds(1.3 * 553, 1.3 * 8294, 1.1 * 513.8e6, 1.1 * 36.9));
    }
    for (const TFenetreAPas& f : fenetres)
        if (f.fenetre) f.fenetre->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    principale.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ForcerZoneBureau(QRect());
    ForcerEcranBureau(QRect());
    if (!absentes.empty()) {
        etat.SkipWithError(("fenêtres non ouvertes par leur commande :" + absentes).c_str());
        ++banc::echecsRapports;
    }
}
BENCHMARK(PasFenetresQuinzeOuvertes)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
