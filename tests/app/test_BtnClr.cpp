/*
 * Checks a colour button through what it paints: sample pixels of a rendered copy give its face
 * and frame in each state, and a count of paint events tells whether setting a colour redraws it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>

#include "app/BtnClr.h"
#include "platform/Couleurs.h"

namespace {

struct CompteurPeintures : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++n;
        // False lets the event go on to the button, which still paints as usual while being
        // counted.
        return false;
    }
};

// Grabbing renders the widget off screen, so the button needs no show before its pixels are read.
TColor Pixel(TBtnClr& b, int x, int y) { return QColorVersCouleur(b.grab().toImage().pixelColor(x, y)); }

}  // namespace

TEST(BtnClr, FaceShowsItsColourPressedOrDisabled)
{
    TBtnClr b;
    EXPECT_EQ(b.Color(), clBtnFace);
    b.resize(60, 24);
    b.SetColor(clRed);
    const int w = b.width(), h = b.height();
    EXPECT_EQ(Pixel(b, w / 2, h / 2), clRed);  // no caption: a plain swatch
    EXPECT_EQ(Pixel(b, 2, 2), clRed);
    EXPECT_EQ(Pixel(b, w - 3, h - 3), clRed);
    EXPECT_NE(Pixel(b, w - 1, h - 1), clRed);  // the raised frame

    b.setDown(true);  // shifted one pixel right and down inside a shadow frame
    EXPECT_EQ(Pixel(b, w - 1, h - 1), clRed);
    EXPECT_NE(Pixel(b, 1, 1), clRed);
    EXPECT_EQ(Pixel(b, 2, 2), clRed);
    b.setDown(false);

    b.setEnabled(false);
    EXPECT_EQ(Pixel(b, w / 2, h / 2), clRed);
}

TEST(BtnClr, OnlyANewColourRepaints)
{
    TBtnClr b("Valider");
    b.SetColor(clLime);
    b.show();
    // The paints that showing brings must be spent before the filter goes in, or they would count
    // against the unchanged colour.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    CompteurPeintures compteur;
    b.installEventFilter(&compteur);
    b.SetColor(clLime);
    QApplication::processEvents();
    EXPECT_EQ(compteur.n, 0);
    b.SetColor(clYellow);
    QApplication::processEvents();
    EXPECT_GT(compteur.n, 0);
    EXPECT_EQ(b.Color(), clYellow);
}
