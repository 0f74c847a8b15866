// The long-search routine on a bare window: the caption while it runs, one search at a time,
// Esc and the close button stopping it, and a box opened during the search still answering.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/Avancement.h"

namespace {

// A search of `etapes` steps of a millisecond each; the number of steps done.
int Chercher(TRechercheLongue& recherche, int etapes)
{
    int fait = 0;
    for (; fait < etapes; ++fait) {
        // The fraction runs from 0 to just under 1: step 2500 of 5000 passes 0.5. A refusal leaves
        // before the step is counted.
        if (!recherche.Avancer(double(fait) / etapes)) break;
        QElapsedTimer t;
        t.start();
        // A busy wait handles no events, so in this loop timers and keys can only be served from
        // inside Avancer.
        while (t.elapsed() < 1) {
        }
    }
    return fait;
}

void Poster(QObject* cible, int touche)
{
    // The event must be on the heap, as the queue takes ownership and deletes it after delivery.
    QCoreApplication::postEvent(cible, new QKeyEvent(QEvent::KeyPress, touche, Qt::NoModifier));
}

}  // namespace

TEST(RechercheLongue, CaptionOneAtATimeAndEscKeepsTheWindow)
{
    QWidget fenetre;
    fenetre.setWindowTitle("Liste");
    QString pendant;
    bool secondeRefusee = false;
    int fait = 0;
    {
        TRechercheLongue recherche(fenetre);
        ASSERT_FALSE(recherche.Refusee());
        EXPECT_TRUE(TRechercheLongue::EnCours());
        // Fires while Chercher is running, since 5000 steps take at least five seconds. The
        // caption has to be copied here because it is put back once the search ends.
        QTimer::singleShot(100, &fenetre, [&] {
            pendant = fenetre.windowTitle();
            TRechercheLongue seconde(fenetre);
            secondeRefusee = seconde.Refusee();
            // Posted rather than sent, so the key is handled on a later pass through the events,
            // after this second search object is gone.
            Poster(&fenetre, Qt::Key_Escape);
        });
        fait = Chercher(recherche, 5000);
        EXPECT_TRUE(recherche.Interrompue());
    }
    EXPECT_GT(fait, 0);
    EXPECT_LT(fait, 5000);
    EXPECT_TRUE(secondeRefusee);
    EXPECT_TRUE(pendant.startsWith("Liste \u2013 calcul : ")) << pendant.toStdString();
    EXPECT_TRUE(pendant.endsWith(" % (Échap pour arrêter)")) << pendant.toStdString();
    EXPECT_EQ(fenetre.windowTitle(), "Liste");
    EXPECT_FALSE(TRechercheLongue::EnCours());
}

TEST(RechercheLongue, InputIsSetAsideAndTheCloseButtonStopsThenCloses)
{
    // Created with new because closing deletes it; a window on the stack would be destroyed twice.
    auto* fenetre = new QWidget;
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    auto* champ = new QLineEdit(fenetre);
    fenetre->show();
    QPointer<QWidget> garde(fenetre);
    int fait = 0;
    {
        TRechercheLongue recherche(*fenetre);
        // The key comes at 60 ms, ahead of the close at 120 ms, so it arrives while the search is
        // still going.
        QTimer::singleShot(60, fenetre, [&] { Poster(champ, Qt::Key_A); });
        QTimer::singleShot(120, fenetre, [&] { fenetre->close(); });
        fait = Chercher(recherche, 5000);
        // The window is still there for the search to fill.
        ASSERT_FALSE(garde.isNull());
        EXPECT_TRUE(garde->isVisible());
        EXPECT_EQ(champ->text(), "");
    }
    EXPECT_LT(fait, 5000);
    // Deletion on close is deferred, and no event loop runs here to carry it out, so the pending
    // deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(garde.isNull());
}

TEST(RechercheLongue, ABoxOpenedDuringTheSearchAnswersItsKeys)
{
    QWidget fenetre;
    TRechercheLongue recherche(fenetre);
    QDialog boite;
    auto* champ = new QLineEdit(&boite);
    bool lu = false;
    // A zero timer waits for the loop started by exec, so the keys are tried with the box already
    // open.
    QTimer::singleShot(0, &boite, [&] {
        champ->setFocus();
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        // sendEvent returns after delivery, so the field can be read on the next line.
        QCoreApplication::sendEvent(champ, &a);
        lu = champ->text() == "a";
        boite.accept();
    });
    boite.exec();
    EXPECT_TRUE(lu);
    EXPECT_FALSE(recherche.Interrompue());
}
