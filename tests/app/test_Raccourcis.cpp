// The shortcuts window: a screen-sized window of fixed text that Esc closes, even from the text.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include "app/Fenetres.h"
#include "app/Raccourcis.h"
#include "platform/Bureau.h"

namespace {

TEST(Raccourcis, OpensScreenSizedWithItsTextAndEscClosesItFromTheText)
{
    QPointer<QWidget> w = CreerFenetreEnregistree("TFormRaccourcis", nullptr);
    ASSERT_FALSE(w.isNull());
    auto* f = qobject_cast<TFormRaccourcis*>(w.data());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Touches de raccourcis");
    // The desktop's whole work area, but with room for the window's frame: the list's last
    // lines and the scroll bar's bottom never fall under the screen's edge.
    const QRect bureau = ZoneBureau();
    EXPECT_EQ(f->width() + 2 * std::max(4, f->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth)), bureau.width());
    EXPECT_LE(f->height() + std::max(24, f->style()->pixelMetric(QStyle::PM_TitleBarHeight)), bureau.height());
    EXPECT_TRUE(bureau.contains(f->geometry()));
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
