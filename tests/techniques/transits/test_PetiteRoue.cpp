// The small natal wheel of the slow-planet graphs in its screen and paper variants, on a recording
// surface: where the glyphs stand, how the cusps and retrograde points are marked, how the houses
// are numbered.
#include <gtest/gtest.h>

#include <cmath>

#include "FixtureCurie.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Varglob.h"
#include "techniques/transits/PetiteRoue.h"

namespace {

class PetiteRoueTest : public FixtureCurie {
protected:
    void TearDown() override
    {
        Printer().RemplacerCanvas(nullptr);
        FixtureCurie::TearDown();
    }
};

double Distance(QPoint p, int cx, int cy) { return std::hypot(p.x() - cx, p.y() - cy); }

// The twelve-year screen wheel, centred at (500, 400).
TPetiteRoue RoueDouzeAns()
{
    TPetiteRoue r;
    r.cx = 500;
    r.cy = 400;
    r.Rin = 97;
    r.Rring = 126;
    r.Rout = 380;
    r.AngleDepart = float(M_PI);
    return r;
}

TEST_F(PetiteRoueTest, VariantsPlaceGlyphsAndMarkCuspsHousesAndRetrogradesTheirOwnWay)
{
    for (int p = 1; p <= 29; ++p) Positions[p][5] = 0.01;
    Positions[8][5] = -0.001;  // Uranus alone retrograde
    const TPetiteRoue douzeAns = RoueDouzeAns();
    TPetiteRoue quatreVingtDix = douzeAns;  // the ninety-year screen wheel
    quatreVingtDix.EpaisseurCercle = 2;
    quatreVingtDix.AnglesEnCouleur = true;
    quatreVingtDix.TailleGlyphes = 12;
    quatreVingtDix.Coude = 1.13;
    quatreVingtDix.FinLeader = 1.25;
    quatreVingtDix.RayonGlyphe = 1.35;
    TPetiteRoue papier = douzeAns;  // the twelve-year page
    papier.Imprimante = true;
    papier.EpaisseurCercle = 0;
    papier.EpaisseurCuspides = 2;
    papier.TailleGlyphes = 12;
    papier.TailleMaisons = 7;
    papier.NumerosRomains = false;
    TPetiteRoue page90 = papier;  // the ninety-year page: roman numbers one letter inside the circle
    page90.RetraitMaisons = 1;
    page90.NumerosRomains = true;

    struct Cas {
        const char* nom;
        TPetiteRoue roue;
        double rayonGlyphe;  // distance of a glyph's centre, in Rring
        int cerclesRout;
        TColor cuspide1, cuspide2;
        int largeur1, largeur2;
        const char* maison10;
        bool point;  // retrograde dot rather than "@"
    };
    const Cas cas[] = {
        {"twelve years", douzeAns, 1.5, 1, CouleurTrait, CouleurTrait, 1, 1, "X", true},
        {"ninety years", quatreVingtDix, 1.35, 1, clRed, clGreen, 2, 1, "X", true},
        {"twelve-year page", papier, 1.5, 0, clBlack, clBlack, 2, 2, "10", false},
        {"ninety-year page", page90, 1.5, 0, clBlack, clBlack, 2, 2, "X", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TCanvasEnregistreur trace(1000, 800);
        if (c.roue.Imprimante) {
            trace.Imprimante = true;
            Printer().RemplacerCanvas(&trace);
        }
        DessinerPetiteRoueNatale(trace, c.roue);
        // The Sun's glyph: its centre at the variant's radius (within the half-pixel roundings).
        const auto soleil = trace.Textes("A");
        ASSERT_FALSE(soleil.empty());
        const TTrace* s = soleil.back();
        TCanvasEnregistreur mesure;
        mesure.Font = s->Font;
        const QPoint centre = s->Points[0] + QPoint(mesure.TextWidth("a") / 2, mesure.TextHeight("a") / 2);
        EXPECT_NEAR(Distance(centre, 500, 400) / 126, c.rayonGlyphe, 0.02);
        // The outer circle.
        int cercles = 0;
        for (const TTrace* e : trace.DuType(TTypeTrace::Ellipse))
            if (e->Boite == Rect(500 - 380, 400 - 380, 500 + 380, 400 + 380)) ++cercles;
        EXPECT_EQ(cercles, c.cerclesRout);
        // Cusp lines from Rring to Rout: the Ascendant's and the second house's.
        std::vector<const TTrace*> cuspides;
        for (const TTrace* l : trace.DuType(TTypeTrace::Ligne))
            if (std::fabs(Distance(l->Points[0], 500, 400) - 126) < 1.5 &&
                std::fabs(Distance(l->Points[1], 500, 400) - 380) < 1.5)
                cuspides.push_back(l);
        ASSERT_EQ(cuspides.size(), 12u);
        EXPECT_EQ(cuspides[0]->Pen.Color, c.cuspide1);
        EXPECT_EQ(cuspides[1]->Pen.Color, c.cuspide2);
        EXPECT_EQ(cuspides[0]->Pen.Width, c.largeur1);
        EXPECT_EQ(cuspides[1]->Pen.Width, c.largeur2);
        EXPECT_EQ(trace.Textes(c.maison10).size(), 1u);
        // Every house number inside the circle of radius Rout, the wide ones at the sides too.
        for (int k = 1; k <= 12; ++k) {
            const QString numero = c.roue.NumerosRomains ? QString(NumerosMaisons[k]) : QString::number(k);
            for (const TTrace* t : trace.Textes(numero)) {
                mesure.Font = t->Font;
                const QRect b(t->Points[0], QSize(mesure.TextWidth(numero), mesure.TextHeight(numero)));
                for (const QPoint coin : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()})
                    EXPECT_LT(Distance(coin, 500, 400), 380) << numero.toStdString() << " at " << b.x() << "," << b.y();
            }
        }
        // Uranus's retrograde mark, and none for the direct bodies.
        int points = 0;
        for (const TTrace* e : trace.DuType(TTypeTrace::Ellipse))
            if (e->Boite.Width() == 4 && e->Brush.Color == CouleurPointEcran[8]) ++points;
        EXPECT_EQ(points, c.point ? 1 : 0);
        EXPECT_EQ(trace.Textes("@").size(), c.point ? 0u : 1u);
        Printer().RemplacerCanvas(nullptr);
    }
}

// A wheel of another chart drawn last (a profected chart, a harmonic, a horary question) leaves
// its own spread in the shared glyph set: the small wheel still sets each glyph by its own body,
// its leader running from the body's longitude to a glyph a spread's width away, not across the
// wheel.
TEST_F(PetiteRoueTest, GlyphsStandByTheirOwnBodiesWhateverSpreadTheLastWheelLeft)
{
    for (int k = 1; k <= 29; ++k) AnglesGlyphes[k] = float(std::fmod(AnglesGlyphes[k] + 2.0, 2 * M_PI));
    for (const bool papier : {false, true}) {
        SCOPED_TRACE(papier ? "page" : "screen");
        TPetiteRoue r = RoueDouzeAns();
        r.Imprimante = papier;
        TCanvasEnregistreur trace(1000, 800);
        trace.Imprimante = papier;
        if (papier) Printer().RemplacerCanvas(&trace);
        DessinerPetiteRoueNatale(trace, r);
        int leaders = 0;
        for (const TTrace* l : trace.DuType(TTypeTrace::Polyligne)) {
            if (l->Points.size() != 3) continue;
            ++leaders;
            const QPoint a = l->Points.front(), b = l->Points.back();
            const double ecart = std::remainder(std::atan2(-(b.y() - 400.0), b.x() - 500.0) - std::atan2(-(a.y() - 400.0), a.x() - 500.0),
                                                2 * M_PI);
            EXPECT_LT(std::fabs(ecart) * RadVersDeg, 30) << "leader from " << a.x() << "," << a.y();
        }
        EXPECT_GE(leaders, 10);
        Printer().RemplacerCanvas(nullptr);
    }
}

}  // namespace
