// The state every transit window test starts from: a program folder of its own with the shipped
// settings, the options loaded, the ephemeris ready, Placidus houses and a 768-pixel screen;
// the natal chart a test computes, and the file its pages go to.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include <filesystem>
#include <string>

#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "support/DossierEssai.h"
#include "tests/support/DossierProgrammeEssai.h"

class FixtureTransits : public TOptionsChargeesEssai {
protected:
    FixtureTransits() : TOptionsChargeesEssai("transits") {}
    void TearDown() override
    {
        unsetenv("VESPRA_PRINT_PDF");
        TOptionsChargeesEssai::TearDown();
    }
    // `fiche` computed as a birth chart, its glyphs `separation` radians apart, and kept as the
    // reference: what a command does before it opens its window on a natal chart.
    static void CalculerNatalEssai(const TFicheClient& fiche, float separation)
    {
        FicheCourante = fiche;
        TypeTheme = "Natal";
        CalculerThemeCourant(separation);
        CopierRadix();
    }
    // T1: 1 January 2000 at 12h00 UT (zone "0") in London, 51°29' N 0°, under the name given.
    static TFicheClient FicheT1Londres(const char* nom)
    {
        return TFicheClient{nom, "", "01/01/2000", "12h00m00", "Londres", "51.29", "000.00", "0", ""};
    }
    // The pages printed from now on go to this file of the test's folder.
    std::filesystem::path SortiePdf(const char* nom)
    {
        const std::filesystem::path pdf = dossier / nom;
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        return pdf;
    }
};

// The window's client is the work area less its frame and title bar (so that nothing in it is cut
// by the frame or needs a scroll bar); the panel runs down its left side, the grid starts where the
// panel ends, and the window is as wide as both with the grid's scroll bar allowance (20) and 5
// letters more, unless the screen is narrower.
inline void VerifierPanneauEtGrille(const QWidget& fenetre, const QWidget& panneau, const QWidget& grille,
                                    int largeurGrille, int lettre)
{
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect client = ClientBureau(&fenetre);
    // A title bar above the client and a border on each other side, all on the work area.
    EXPECT_GE(client.top(), ecran.top() + 24);
    EXPECT_GT(client.left(), ecran.left());
    EXPECT_LT(client.right(), ecran.right());
    EXPECT_LT(client.bottom(), ecran.bottom());
    EXPECT_EQ(fenetre.geometry().topLeft(), client.topLeft());
    EXPECT_EQ(fenetre.height(), client.height());
    EXPECT_EQ(panneau.geometry(), QRect(0, 0, panneau.sizeHint().width(), client.height()));
    EXPECT_EQ(grille.geometry(), QRect(panneau.width(), 0, largeurGrille + 20, client.height()));
    EXPECT_EQ(fenetre.width(), std::min(client.width(), panneau.width() + largeurGrille + 20 + 5 * lettre));
}
