// The shortcuts window: a screen-sized window of fixed text that Esc closes, even from the text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>

#include "app/Fenetres.h"
#include "app/Raccourcis.h"

namespace {

TEST(Raccourcis, OpensScreenSizedWithItsTextAndEscClosesItFromTheText)
{
    QPointer<QWidget> w = CreerFenetreEnregistree("TFormRaccourcis", nullptr);
    ASSERT_FALSE(w.isNull());
    auto* f = qobject_cast<TFormRaccourcis*>(w.data());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Touches de raccourcis");
    EXPECT_EQ(f->size(), QApplication::primaryScreen()->geometry().size());
    const QStringList lignes = f->MemoRaccourcis->toPlainText().split('\n');
    ASSERT_GE(lignes.size(), 45);
    EXPECT_EQ(lignes[0], "Une grande majorité des fonctions du programme sont accessibles par");
    EXPECT_EQ(lignes[3], "Touche\tFonction associée");
    EXPECT_TRUE(lignes.contains("p\tPréférences (Aspects, Domification, Couleurs etc.)"));
    EXPECT_TRUE(lignes.contains("n ou N  Fichier/Nouveau"));
    EXPECT_TRUE(lignes.contains("b       Astrologie horaire"));
    EXPECT_TRUE(f->MemoRaccourcis->isReadOnly());

    f->MemoRaccourcis->setFocus();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(f->MemoRaccourcis, &esc);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

}  // namespace
