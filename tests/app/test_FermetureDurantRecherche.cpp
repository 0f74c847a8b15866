// A window closed by its user while its long search runs: every registered window opened from its
// menu command on a natal chart, its computing buttons pressed in turn, as it opens and under each
// choice it offers, until one runs a search that shows its progress; the window's close (its title
// bar's ×) sent as soon as the search shows it. The search stops there, the window goes, no box
// and no window come after it, nothing is written, and the program goes on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <thread>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "platform/Avancement.h"
#include "tests/app/PrincipaleEssai.h"
#include "support/DossierEssai.h"
#include "tests/support/BoutonsSansCalcul.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/MessagesEssai.h"
#include "tests/support/ThemeEssai.h"

namespace fs = std::filesystem;

namespace {

const TFicheClient NatalFermetureRecherche = FicheDurandParis1984();

// The program folder's chart file: enough records that a search over the chart files which went on
// after its window's close would still be running when the watch looks.
std::vector<TFicheClient> FichesFermetureRecherche()
{
    std::vector<TFicheClient> fiches{NatalFermetureRecherche};
    for (int k = 1; k < 60; ++k) {
        char date[16], heure[16];
        std::snprintf(date, sizeof date, "%02d/%02d/%d", 1 + k % 28, 1 + k % 12, 1930 + k);
        std::snprintf(heure, sizeof heure, "%02dh%02dm00", k % 24, (7 * k) % 60);
        fiches.push_back({"Essai,Fiche " + std::to_string(k), "ESSAIFICHE" + std::to_string(k), date, heure, "Lyon",
                          "45.45", "4.50", "1", ""});
    }
    return fiches;
}

class FermetureDurantRecherche : public TFenetresEssai {
protected:
    FermetureDurantRecherche() : TFenetresEssai("fermeture-recherche", false, FichesFermetureRecherche()) {}

    std::set<QWidget*> Visibles() const
    {
        std::set<QWidget*> v;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) v.insert(w);
        for (QMdiSubWindow* s : f->ZoneMdi()->subWindowList()) v.insert(s);
        return v;
    }
};

TEST_F(FermetureDurantRecherche, AWindowClosedDuringItsSearchStopsItAndNothingFollows)
{
    // Dialogs a button runs (a file chooser, a question) answered as a user leaves them.
    modales.start(20);
    ASSERT_NE(ActiverThemeEssai(*f, NatalFermetureRecherche, true, depart), nullptr);
    const TEtatTheme natal = TEtatTheme::Lire();
    std::set<std::string> fermees;
    for (const std::string& classe : FenetresEnregistrees()) {
        if (classe == "TFormAffSmpl") continue;
        SCOPED_TRACE(classe);
        natal.Remettre();
        QPointer<QWidget> w = OuvrirParSaCommande(f->Hote(), classe);
        if (!w) continue;
        // A button pressed as the user presses it, the window closed by its × once its search shows
        // its progress, and all that must hold then checked.
        const auto presser = [&](QAbstractButton* bouton, const std::string& nom) {
            const std::set<QWidget*> avant = Visibles();
            // What the folder holds once the close is sent: nothing may be written from then on.
            std::map<std::string, std::string> fichiers;
            EffacerMessagesEnregistres();
            // As soon as the window's caption shows its search's progress, its × is clicked.
            QElapsedTimer depuisFermeture;
            bool fermee = false;
            // The library's calls of the search until the close, and after it.
            const uint64_t appelsDepart = NbAppelsEphemeride();
            uint64_t appelsFermeture = 0;
            QTimer guet;
            int toursApres = 0;
            QObject::connect(&guet, &QTimer::timeout, [&] {
                if (fermee && TRechercheLongue::EnCours()) ++toursApres;
                if (fermee || !w || !TRechercheLongue::EnCours() || !w->windowTitle().contains(QStringLiteral("calcul :")))
                    return;
                fermee = true;
                depuisFermeture.start();
                appelsFermeture = NbAppelsEphemeride();
                fichiers = OctetsDossierEssai(dossier);
                // From the close on, each position costs a millisecond: a search that went on
                // would reach its window's event loop again, where the watch counts its turns.
                EssaiPorteEphemeride = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
                QCloseEvent croix;
                QApplication::sendEvent(w->window(), &croix);
            });
            guet.start(0);
            QTest::mouseClick(bouton, Qt::LeftButton);
            guet.stop();
            EssaiPorteEphemeride = nullptr;
            if (!fermee) {
                // No search here: the windows this button opened closed, the next button pressed.
                for (QWidget* x : Visibles())
                    if (!avant.count(x) && x != w) x->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return;
            }
            fermees.insert(classe);
            const qint64 apres = depuisFermeture.elapsed();
            const uint64_t avantFermeture = appelsFermeture - appelsDepart, apresFermeture = NbAppelsEphemeride() - appelsFermeture;
            std::printf("[ fermeture ] %s: %llu calls before the close, %llu after\n", nom.c_str(),
                        static_cast<unsigned long long>(avantFermeture), static_cast<unsigned long long>(apresFermeture));
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_LT(apres, 1000) << nom << ": the search went on after the close";
            EXPECT_LE(toursApres, 1) << nom << ": the search went on after the close, " << apresFermeture
                                     << " positions";
            EXPECT_FALSE(TRechercheLongue::EnCours()) << nom;
            EXPECT_TRUE(w.isNull() || !w->isVisible()) << nom << ": the window stayed";
            EXPECT_EQ(TextesMessages(), std::vector<std::string>{}) << nom;
            for (QWidget* x : Visibles())
                EXPECT_TRUE(avant.count(x)) << nom << ": a window opened after the close: "
                                            << x->metaObject()->className() << " " << x->windowTitle().toStdString();
            EXPECT_TRUE(OctetsDossierEssai(dossier) == fichiers) << nom << ": a file written";
            EXPECT_EQ(PretsOuverts(), 0u) << nom;
        };
        // The window as it opens, then each exclusive choice it shows, taken in turn as a user takes
        // it; under each, every computing button pressed once, those a press enabled too (a list
        // of files validated enables the search over them).
        std::set<std::pair<QWidget*, int>> choisis;
        std::string choix;
        std::set<QListWidget*> listesAuChoix;
        for (QListWidget* l : w->findChildren<QListWidget*>())
            if (l->currentRow() >= 0) listesAuChoix.insert(l);
        while (w && !fermees.count(classe)) {
            std::set<QAbstractButton*> pressees;
            for (;;) {
                QAbstractButton* suivant = nullptr;
                for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                    if (qobject_cast<QPushButton*>(b) && b->isVisibleTo(w) && b->isEnabled() && BoutonDeCalcul(b) &&
                        !pressees.count(b)) {
                        suivant = b;
                        break;
                    }
                if (!suivant) break;
                pressees.insert(suivant);
                presser(suivant, classe + choix + " \"" + suivant->text().toStdString() + "\"");
                if (!w || fermees.count(classe)) break;
            }
            if (!w || fermees.count(classe)) break;
            // The next choice not taken yet: a round mark, or a row of a list that opened with one
            // of its rows chosen (a list of kinds, where a row is chosen as a round mark is).
            QWidget* cible = nullptr;
            QRadioButton* rond = nullptr;
            QPoint point;
            for (QRadioButton* b : w->findChildren<QRadioButton*>())
                if (b->isVisibleTo(w) && b->isEnabled() && !b->isChecked() && !choisis.count({b, 0})) {
                    cible = rond = b;
                    choisis.insert({b, 0});
                    choix = " [" + b->text().toStdString() + "]";
                    break;
                }
            for (QListWidget* l : w->findChildren<QListWidget*>()) {
                if (cible) break;
                if (!l->isVisibleTo(w) || !l->isEnabled() || !listesAuChoix.count(l) ||
                    l->selectionMode() != QAbstractItemView::SingleSelection)
                    continue;
                for (int r = 0; r < l->count() && !cible; ++r) {
                    QListWidgetItem* item = l->item(r);
                    if (r == l->currentRow() || choisis.count({l, r}) || !(item->flags() & Qt::ItemIsEnabled)) continue;
                    l->scrollToItem(item);
                    cible = l->viewport();
                    point = l->visualItemRect(item).center();
                    choisis.insert({l, r});
                    choix = " [" + item->text().toStdString() + "]";
                }
            }
            if (!cible) break;
            const std::set<QWidget*> avant = Visibles();
            if (rond)
                CliquerCase(rond);
            else
                QTest::mouseClick(cible, Qt::LeftButton, Qt::NoModifier, point);
            for (QWidget* x : Visibles())
                if (!avant.count(x) && x != w) x->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        FermerFenetresAjoutees(depart);
        while (f->ZoneMdi()->subWindowList().size() > 1) {
            f->ZoneMdi()->subWindowList().back()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The program goes on: the same window opens again.
        if (fermees.count(classe)) {
            natal.Remettre();
            QPointer<QWidget> encore = OuvrirParSaCommande(f->Hote(), classe);
            EXPECT_TRUE(encore) << classe << " no longer opens";
            FermerFenetresAjoutees(depart);
        }
    }
    std::string noms;
    for (const std::string& c : fermees) noms += " " + c;
    std::printf("[ fermeture ] %zu windows closed during their search:%s\n", fermees.size(), noms.c_str());
    // The windows whose searches show their progress: a search no longer seen would leave them untried.
    EXPECT_GE(fermees.size(), 7u);
}

}  // namespace
