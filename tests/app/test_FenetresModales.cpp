// A modal window minimised, by the window system or by its title bar's button, would leave every
// other window of the program dead with nothing on screen to say why: it comes back at once, in
// front, and the user answers it as before.
#include <gtest/gtest.h>

#include "app/Main.h"
#include "core/Messages.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/CommandeDialogue.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/ThemeEssai.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace {

const TFicheClient ThemeModales = FicheDurandParis1984();

class FenetresModales : public TFenetresEssai {
protected:
    FenetresModales() : TFenetresEssai("fenetres-modales", false) {}
};

// Each of the three commands is paired with each of the two gestures, six rounds in all, every one
// starting from the chart activated again.
TEST_F(FenetresModales, AModalWindowMinimisedComesBackInFront)
{
    const struct {
        const char* nom;
        const char* commande;
    } cas[] = {
        {"tertiary progressions", "Progressionstertiaires1Click"},
        {"entry window", "FileNew"},
        {"solar return", "RevolutionSolaireClick"},
    };
    // The first gesture acts on the QWindow beneath the dialog, so the widget learns of it only
    // through the resulting state event; the second goes through the widget itself.
    const struct {
        const char* nom;
        std::function<void(QDialog*)> minimiser;
    } gestes[] = {
        {"the window system", [](QDialog* d) { d->windowHandle()->setWindowState(Qt::WindowMinimized); }},
        {"its title bar's button", [](QDialog* d) { d->showMinimized(); }},
    };
    for (const auto& c : cas)
        for (const auto& g : gestes) {
            SCOPED_TRACE(std::string(c.nom) + ", minimised by " + g.nom);
            ASSERT_TRUE(ActiverThemeEssai(*f, ThemeModales, true, depart));
            // Both stay false if no dialog is ever answered, so the expectations after the call
            // fail instead of passing unnoticed.
            bool vue = false, revenue = false;
            RepondreDialoguePendant<QDialog>(
                [&] {
                    QAction* a = f->Action(c.commande);
                    // A failed assertion here returns from this lambda only; the round still goes
                    // on to the checks below.
                    ASSERT_TRUE(a && a->isEnabled());
                    a->trigger();
                },
                [&](QDialog* d) {
                    vue = d->isModal();
                    g.minimiser(d);
                    // Runs the event loop for 50 ms, the time the dialog has to come back; checked
                    // at once, it could still be minimised.
                    QTest::qWait(50);
                    // The widget and its native window each keep a state and the two can disagree,
                    // so both must be free of the minimised flag, and the dialog must still be the
                    // active modal one.
                    revenue = d->isVisible() && !(d->windowState() & Qt::WindowMinimized) &&
                              !(d->windowHandle()->windowStates() & Qt::WindowMinimized) &&
                              QApplication::activeModalWidget() == d;
                    // Escape rejects the dialog, so that it does not stay open into the next
                    // round.
                    QTest::keyClick(d, Qt::Key_Escape);
                },
                false);
            EXPECT_TRUE(vue) << "no modal window shown";
            EXPECT_TRUE(revenue) << "left minimised";
            EffacerMessagesEnregistres();
        }
}

}  // namespace
