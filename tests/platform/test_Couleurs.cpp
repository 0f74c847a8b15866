/*
 * Checks the conversion between TColor values and QColor in both directions on fixed colours, then
 * that desktop colour constants take their value from the application's palette. A TColor keeps
 * red in its low byte and blue in its third, so 0xE8FFD0 pairs with QColor(0xD0, 0xFF, 0xE8). Both
 * tests work on values alone and open no window.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "platform/Couleurs.h"

TEST(CouleursQt, PlainColoursKeepTheirComponentsBothWays)
{
    struct Cas {
        TColor couleur;
        QColor qt;
    } cas[] = {
        {clRed, QColor(255, 0, 0)},
        {clBlue, QColor(0, 0, 255)},
        {clMoneyGreen, QColor(0xC0, 0xDC, 0xC0)},
        {clSkyBlue, QColor(0xA6, 0xCA, 0xF0)},
        {0xE8FFD0, QColor(0xD0, 0xFF, 0xE8)},
        {0x010101, QColor(1, 1, 1)},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(CouleurVersQColor(c.couleur), c.qt) << std::hex << c.couleur;
        EXPECT_EQ(QColorVersCouleur(c.qt), c.couleur) << std::hex << c.couleur;
    }
    // A TColor has no room for the alpha of 40: the result equals that of the three components
    // alone.
    EXPECT_EQ(QColorVersCouleur(QColor(10, 20, 30, 40)), CouleurRVB(10, 20, 30));
}

TEST(CouleursQt, DesktopColoursComeFromThePalette)
{
    const QPalette p = QGuiApplication::palette();
    EXPECT_EQ(CouleurVersQColor(clBtnFace), p.color(QPalette::Button));
    EXPECT_EQ(CouleurVersQColor(clHighlight), p.color(QPalette::Highlight));
    EXPECT_EQ(CouleurVersQColor(clHighlightText), p.color(QPalette::HighlightedText));
    EXPECT_EQ(CouleurVersQColor(clInfoBk), p.color(QPalette::ToolTipBase));
    EXPECT_EQ(CouleurVersQColor(clWindowText), p.color(QPalette::Text));
    EXPECT_EQ(CouleurVersQColor(clNone).alpha(), 0);
}
