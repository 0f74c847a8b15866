// Leaving what a command showed gives the activation back to the chart window the command was
// started from, and what a stay-on-top list opens stands above every such list. Three clients'
// chart windows A, B and C in the main window's frame, B the active one, every command of the main
// menu given on B: each panel of the frame it shows left as a user leaves it ("Annuler", Esc, a
// click on the frame's free area), each dialog it asks cancelled by Esc, each window it opens
// closed by Esc; B must be the active window after each, so that the same command again runs on B.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "app/PanneauxTheme.h"
#include "core/Messages.h"
#include "data/Dataload.h"
#include "data/EnterData.h"
#include "tests/support/BoucleEssai.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/FenetreModale.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ThemeEssai.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class ActivationRendue : public TFenetresEssai {
protected:
    ActivationRendue() : TFenetresEssai("activation-rendue", false, {FicheEssaiT1(), FicheTestParis2000()}) {}

    void SetUp() override
    {
        TFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        // Every modal window cancelled as a user cancels it: Esc (a window that ignores it closed).
        QObject::connect(&echap_, &QTimer::timeout, [this] {
            if (QWidget* p = QApplication::activePopupWidget()) {
                p->close();
                return;
            }
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->isVisible()) return;
            ++annulees;
            if (++essais_[m] > 3) {
                m->close();
                return;
            }
            QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Escape);
        });
        echap_.start(20);
        // The frame is the active window, as the user works in it.
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    void TearDown() override
    {
        echap_.stop();
        TFenetresEssai::TearDown();
    }

    // A, B and C open, opened anew when `neufs` or when a command closed one, laid out by the
    // frame's menu command `disposition` (none: as they open, maximised); B the active one, and
    // nothing else open.
    void Revenir(bool neufs, const std::string& disposition = {})
    {
        FermerFenetresAjoutees(depart);
        for (QWidget* p : PanneauxDuCadre(f.get())) p->hide();
        if (neufs || !a || !b || !c) {
            a = TFormAffSmpl::SousFenetre(ActiverThemeEssai(*f, FicheEssaiT1(), true, depart));
            b = TFormAffSmpl::SousFenetre(ActiverThemeEssai(*f, FicheLyon1985(), false, depart));
            c = TFormAffSmpl::SousFenetre(ActiverThemeEssai(*f, FicheTestParis2000(), false, depart));
        } else {
            for (QMdiSubWindow* s : f->ZoneMdi()->subWindowList())
                if (s != a && s != b && s != c) s->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_TRUE(a && b && c);
        if (!disposition.empty()) {
            ASSERT_TRUE(CliquerCommandeMenuEssai(f->menuBar(), disposition)) << disposition;
        }
        f->ZoneMdi()->setActiveSubWindow(b);
        BouclerEssai(2);
        EffacerMessagesEnregistres();
        ASSERT_EQ(NomActive(), "B");
    }

    // Which of the three is the active chart window.
    std::string NomActive() const
    {
        const QMdiSubWindow* s = f->ZoneMdi()->activeSubWindow();
        return s == a ? "A" : s == b ? "B" : s == c ? "C" : s ? "another" : "none";
    }

    QWidget* PanneauVisible() const
    {
        for (QWidget* p : PanneauxDuCadre(f.get()))
            if (p->isVisible()) return p;
        return nullptr;
    }

    // A click on the frame where it shows neither a chart window, nor the panel, nor a menu or a
    // button: its background between the chart windows, else the menu bar's free end.
    void CliquerAilleurs(const QWidget* panneau)
    {
        QWidget* fond = f->ZoneMdi()->viewport();
        for (int y = f->height() - 8; y > 0; y -= 16)
            for (int x = f->width() - 8; x > 0; x -= 16) {
                const QPoint p(x, y);
                QWidget* cible = f->childAt(p);
                const bool barre = cible == f->menuBar() && !f->menuBar()->actionAt(f->menuBar()->mapFrom(f.get(), p));
                if ((cible != fond && !barre) || panneau->geometry().contains(p)) continue;
                QTest::mouseClick(cible, Qt::LeftButton, {}, cible->mapFrom(f.get(), p));
                return;
            }
        FAIL() << "the frame shows no free area";
    }

    int annulees = 0;
    QPointer<QMdiSubWindow> a, b, c;

private:
    QTimer echap_;
    std::map<QWidget*, int> essais_;
};

enum class SortiePanneau { Annuler, Echap, ClicAilleurs };

TEST_F(ActivationRendue, EveryPanelLeftByItsCancelEscOrAClickElsewhereLeavesItsStartingWindowActive)
{
    // The commands that show a panel of the frame: every command of the menu given once on B.
    std::vector<std::string> commandes;
    std::set<std::string> panneaux;
    for (const TCommandeMenuEssai& cmd : CommandesMenuEssai()) {
        SCOPED_TRACE(cmd.gestionnaire);
        Revenir(false);
        if (HasFatalFailure()) return;
        if (!CliquerCommandeMenuEssai(f->menuBar(), cmd.gestionnaire)) continue;
        BouclerEssai(2);
        if (QWidget* p = PanneauVisible()) {
            commandes.push_back(cmd.gestionnaire);
            panneaux.insert(p->objectName().toStdString());
        }
    }
    // The sweep reached the panels a user reaches: both the issue's, among them.
    EXPECT_TRUE(panneaux.count("PanelRetourInMundo"));
    EXPECT_TRUE(panneaux.count("PanelSelectionPlanetes"));

    const struct {
        const char* nom;
        SortiePanneau sortie;
    } sorties[] = {{"\"Annuler\"", SortiePanneau::Annuler}, {"Esc", SortiePanneau::Echap}, {"a click elsewhere", SortiePanneau::ClicAilleurs}};
    // The windows as they open (maximised), tiled ("Mosaïque") and in cascade.
    for (const char* disposition : {"", "Cascade1Click", "Cascade2Click"})
        for (const std::string& commande : commandes)
            for (const auto& s : sorties) {
                SCOPED_TRACE(commande + " left by " + s.nom + ", windows laid by \"" + disposition + "\"");
                // Opened anew for each case: which widget follows the panel in the frame's focus
                // chain is then the same whatever the cases before did.
                Revenir(true, disposition);
                if (HasFatalFailure()) return;
                ASSERT_TRUE(CliquerCommandeMenuEssai(f->menuBar(), commande));
                BouclerEssai(2);
                QWidget* panneau = PanneauVisible();
                ASSERT_NE(panneau, nullptr);
                ASSERT_EQ(NomActive(), "B");
                switch (s.sortie) {
                case SortiePanneau::Annuler: {
                    QAbstractButton* annuler = nullptr;
                    for (QAbstractButton* bouton : panneau->findChildren<QAbstractButton*>())
                        if (bouton->isVisible() && bouton->text() == "Annuler") annuler = bouton;
                    if (!annuler) continue;  // a panel without one
                    QTest::mouseClick(annuler, Qt::LeftButton);
                    break;
                }
                case SortiePanneau::Echap:
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : panneau, Qt::Key_Escape);
                    break;
                case SortiePanneau::ClicAilleurs:
                    CliquerAilleurs(panneau);
                    break;
                }
                BouclerEssai(2);
                EXPECT_EQ(NomActive(), "B");
                if (s.sortie != SortiePanneau::ClicAilleurs) {
                    EXPECT_FALSE(panneau->isVisible());
                }
            }
}

// A dialog cancelled, or a window its command opened closed by Esc, gives the activation back to
// the chart window the command was started from (a command that opens a chart window makes it the
// active one, rightly).
TEST_F(ActivationRendue, EveryDialogCancelledAndEveryWindowLeftByEscLeavesItsStartingWindowActive)
{
    int dialogues = 0, fenetres = 0;
    for (const TCommandeMenuEssai& cmd : CommandesMenuEssai()) {
        SCOPED_TRACE(cmd.gestionnaire + " \"" + cmd.chemin.toStdString() + "\"");
        Revenir(false);
        if (HasFatalFailure()) return;
        const std::set<QWidget*> avant = FenetresConnues(f->ZoneMdi());
        const int annuleesAvant = annulees;
        if (!CliquerCommandeMenuEssai(f->menuBar(), cmd.gestionnaire)) continue;
        BouclerEssai(2);
        if (PanneauVisible()) continue;
        const std::vector<QPointer<QWidget>> ouvertes = FenetresOuvertesDepuis(avant, f->ZoneMdi());
        bool theme = false;
        for (const QPointer<QWidget>& w : ouvertes) theme = theme || qobject_cast<TFormAffSmpl*>(w.data());
        if (theme) continue;
        if (ouvertes.empty()) {
            if (annulees == annuleesAvant) continue;
            ++dialogues;
            EXPECT_EQ(NomActive(), "B") << "its dialog cancelled";
            continue;
        }
        for (const QPointer<QWidget>& w : ouvertes) {
            if (!w || !w->isVisible()) continue;
            w->activateWindow();
            BouclerEssai(1);
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.data(), Qt::Key_Escape);
            BouclerEssai(2);
        }
        ++fenetres;
        EXPECT_EQ(NomActive(), "B") << "its window left by Esc";
    }
    EXPECT_GT(dialogues, 0);
    EXPECT_GT(fenetres, 0);
}

// Two chart lists of the synastry open, both staying on top: the entry window the first one's
// "Modifier/Recopier" opens stands above the second one too (a window that does not stay on top
// stands under every one that does).
TEST_F(ActivationRendue, TheEntryWindowAChartListOpensStandsAboveEveryStayOnTopList)
{
    Revenir(false);
    if (HasFatalFailure()) return;
    std::set<QWidget*> connues = FenetresConnues();
    std::vector<QPointer<TFormLoadData>> listes;
    for (int i = 0; i < 2; ++i) {
        // "A partir de données sauvegardées ?" answered "Oui", as by default.
        ASSERT_TRUE(CliquerCommandeMenuEssai(f->menuBar(), "SynastrieClick"));
        BouclerEssai(2);
        listes.emplace_back(NouvelleFenetre<TFormLoadData>(connues));
        ASSERT_NE(listes.back(), nullptr);
        ASSERT_TRUE(listes.back()->windowFlags() & Qt::WindowStaysOnTopHint);
        f->ZoneMdi()->setActiveSubWindow(b);
    }
    // In the first: the file clicked, its first record, then "Modifier/Recopier".
    TFormLoadData& premiere = *listes[0];
    premiere.activateWindow();
    QListWidget* fichiers = premiere.FileListBox1;
    ASSERT_GT(fichiers->count(), 0);
    QTest::mouseClick(fichiers->viewport(), Qt::LeftButton, {}, fichiers->visualItemRect(fichiers->item(0)).center());
    QTableWidget* grille = premiere.GridData;
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, grille->visualRect(grille->model()->index(0, 0)).center());
    ASSERT_TRUE(premiere.BitBtnModifie->isEnabled());
    bool vue = false, auDessus = false, secondeVisible = false;
    QuandFenetreModale<TFormEnterData>([&](TFormEnterData* saisie) {
        vue = true;
        auDessus = saisie->windowFlags() & Qt::WindowStaysOnTopHint;
        secondeVisible = listes[1] && listes[1]->isVisible();
    });
    QTest::mouseClick(premiere.BitBtnModifie, Qt::LeftButton);
    ASSERT_TRUE(vue);
    EXPECT_TRUE(secondeVisible);
    EXPECT_TRUE(auDessus) << "the entry window stands under the second chart list";
}

}  // namespace
