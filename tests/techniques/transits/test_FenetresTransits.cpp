// What the transit windows share: the dash of the aspect lines inside their wheels, and where the
// windows stand on the screen (below a 30-pixel margin, panel and grid side by side).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "FixtureTransits.h"
#include "app/kstrgrid.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/transits/FenetresTransits.h"
#include "techniques/transits/Route.h"
#include "techniques/transits/Translst.h"

namespace {

// The wheels draw aspects 2, 4 and 6 short-dashed, 3 and 5 solid, 7 dotted-dashed and 8
// long-dashed; the others stay in the grid. Paper is drawn at printer resolution, hence the
// longer dashes there.
TEST(StyleAspect, LineOfEachAspectOnScreenAndPaper)
{
    struct Cas {
        int aspect;
        bool trace;
        uint8_t style;
        int tiretEcran, tiretPapier;
    };
    const Cas cas[] = {
        {0, false, 0, 0, 0}, {1, false, 0, 0, 0}, {2, true, 1, 3, 12},   {3, true, 0, 10, 10},
        {4, true, 1, 3, 12}, {5, true, 0, 10, 10}, {6, true, 1, 3, 12}, {7, true, 2, 14, 60},
        {8, true, 1, 14, 60}, {9, false, 0, 0, 0}, {26, false, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        for (bool papier : {false, true}) {
            SCOPED_TRACE(testing::Message() << "aspect " << c.aspect << (papier ? " paper" : " screen"));
            uint8_t style = 99;
            int tiret = -1;
            ASSERT_EQ(StyleAspect(c.aspect, style, tiret, papier), c.trace);
            if (!c.trace) continue;
            EXPECT_EQ(style, c.style);
            EXPECT_EQ(tiret, papier ? c.tiretPapier : c.tiretEcran);
        }
    }
}

const TFicheClient T2{"Essai,Fenetres", "", "20/03/2000", "07h35m15", "Greenwich", "51.29", "000.00", "0", ""};

class PlacementTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        FicheCourante = T2;
        TypeTheme = "Natal";
        CalculerThemeCourant(0.10471976f);
        CopierRadix();
    }
    // The window sits on the work area less 30 pixels at the top; the panel runs down its left
    // side, the grid starts where the panel ends, and the window is as wide as both with the
    // grid's scroll bar allowance (20) and 5 letters more, unless the screen is narrower.
    static void VerifierPanneauEtGrille(const QWidget& fenetre, const QWidget& panneau, const TKStringGrid& grille,
                                        int largeurGrille, int lettre)
    {
        const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(fenetre.geometry().x(), ecran.left());
        EXPECT_EQ(fenetre.geometry().y(), ecran.top() + 30);
        EXPECT_EQ(fenetre.height(), ecran.height() - 30);
        EXPECT_EQ(panneau.geometry(), QRect(0, 0, panneau.sizeHint().width(), ecran.height() - 30));
        EXPECT_EQ(grille.geometry(), QRect(panneau.width(), 0, largeurGrille + 20, ecran.height() - 30));
        EXPECT_EQ(fenetre.width(), std::min(ecran.width(), panneau.width() + largeurGrille + 20 + 5 * lettre));
    }
};

TEST_F(PlacementTest, RoadSheetPanelAndGridSideBySideBelowTheMargin)
{
    auto* f = new TFormRoute;
    const int w = f->GridEvents->fontMetrics().horizontalAdvance(QLatin1Char('a'));
    // Four letters of row header and nine columns of 12, 7, 12, 10, 10, 7, 7, 7, 7 letters, one
    // pixel of line after each.
    VerifierPanneauEtGrille(*f, *f->Panel1, *f->GridEvents, 83 * w + 9, w);
    delete f;
}

TEST_F(PlacementTest, TransitListPanelAndGridSideBySideBelowTheMargin)
{
    auto* f = new TFormTransitList;
    const int w = f->Newgrid->fontMetrics().horizontalAdvance(QLatin1Char('A'));
    // Ten letters of row header and seven columns of 9, 8, 8, 5, 5, 3, 20 letters, one pixel of
    // line after each.
    VerifierPanneauEtGrille(*f, *f->PanelChoix, *f->Newgrid, 68 * w + 7, w);
    delete f;
}

}  // namespace
