// The bi-wheel of the natal chart and a chart of another moment, on the recording canvas: its
// geometry (hand-worked from the factors), which pairs make an aspect, the house lines of each
// house system, and the exchange of the two charts.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/OutilsThemeCalcul.h"
#include "drawing/OutilsThemeDessin.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "support/BiRoueEssai.h"
#include "techniques/commun/BiRoue.h"
#include "core/Angles.h"

namespace {
class BiRoueNatale : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        ForcerHauteurEcran(900);
        NomPoliceSymboles = "Vespra S";
        SystemeMaisons = 1;
        PointsAffiches.reset();
        for (int p = 1; p <= 16; ++p) PointsAffiches.set(p);
        NbPointsAffiches = 16;
        for (int n = 1; n <= NbAspects; ++n) {
            AspectsActifsJuxt[n] = n <= 9 ? 'o' : 'n';
            OrbesAspectsJuxt[n] = static_cast<float>(1 * DegVersRad);
            AspectsActifs[n] = 'n';
            CouleurAspectEcran[n] = 0x100 + n;
        }
        // Inner and outer points spread 7° apart from different starts, so that only the pairs a
        // test sets up come near an aspect of 1° orb... unless they are placed on purpose.
        for (int p = 1; p <= 27; ++p) {
            Positions[p][6] = NormaliserAngle((3 + 7 * p) * DegVersRad);
            Positions[p][1] = NormaliserAngle((5.5 + 7 * p) * DegVersRad);
            Positions[p][5] = Positions[p][3] = 0.01;
        }
        PoserCuspides(100 * DegVersRad, 10 * DegVersRad);
    }
    void TearDown() override { ForcerHauteurEcran(0); }

    static void PoserCuspides(double asc, double mc)
    {
        for (int k = 1; k <= 12; ++k) {
            CuspidesRadix[k] = static_cast<float>(NormaliserAngle(asc + (k - 1) * 30 * DegVersRad));
            Cuspides[k] = static_cast<float>(NormaliserAngle(asc + 5 * DegVersRad + (k - 1) * 30 * DegVersRad));
        }
        Positions[11][6] = CuspidesRadix[1];
        Positions[12][6] = mc;
        Positions[11][1] = Cuspides[1];
        Positions[12][1] = mc + 5 * DegVersRad;
    }

    // The bi-wheel of a solar return drawn on a 1200 x 700 recording.
    void Dessiner(TBiRoue& roue, TCanvasEnregistreur& c)
    {
        EtalerAstresTheme1(static_cast<float>(7 * DegVersRad));
        roue.EtalerInterieurInitial(static_cast<float>(8 * DegVersRad));
        roue.PositionsInterieur(c);
        roue.PositionsExterieur(c);
        roue.AspectsIntExt(c);
    }

    // The texts written inside the grid cell of inner point i, outer point j.
    static QStringList Case(const TCanvasEnregistreur& c, const TBiRoue& r, int i, int j)
    {
        return TextesDansCase(c, r, i, j);
    }
};

TEST_F(BiRoueNatale, GeometryFollowsTheFactorsOfEachVariant)
{
    struct Cas {
        const char* nom;
        TVarianteBiRoue v;
        int R0, R1, cx, cy, A, Rm, Rg, Rp, Rd, Ce, De, Ee, Rn, Ai, Ae;
    };
    // H = 700, W = 1200, worked by hand; 804.5 and 87.5 round to the even neighbour.
    const Cas cas[] = {
        {"RS", VarianteRevolutionSolaire(), 91, 116, 794, 360, 267, 191, 137, 139, 162, 220, 205, 249, 275, 191, 300},
        {"RL", VarianteRevolutionLunaire(), 88, 113, 804, 360, 266, 189, 145, 136, 171, 227, 239, 252, 274, 0, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        TBiRoue r(k.v);
        TCanvasEnregistreur c(1200, 700);
        Dessiner(r, c);
        EXPECT_EQ(r.R0, k.R0);
        EXPECT_EQ(r.R1, k.R1);
        EXPECT_EQ(r.cx, k.cx);
        EXPECT_EQ(r.cy, k.cy);
        EXPECT_EQ(r.A, k.A);
        EXPECT_EQ(r.Rm, k.Rm);
        EXPECT_EQ(r.Rg, k.Rg);
        EXPECT_EQ(r.Rp, k.Rp);
        EXPECT_EQ(r.Rd, k.Rd);
        EXPECT_EQ(r.Ce, k.Ce);
        EXPECT_EQ(r.De, k.De);
        EXPECT_EQ(r.Ee, k.Ee);
        EXPECT_EQ(r.Rn, k.Rn);
        if (k.Ai) {
            EXPECT_EQ(r.Ai, k.Ai);
            EXPECT_EQ(r.Ae, k.Ae);
        }
    }
    TBiRoue rs(VarianteRevolutionSolaire());
    TCanvasEnregistreur c(1200, 700);
    Dessiner(rs, c);
    EXPECT_EQ(rs.Rc, 296);  // Round(2.55 x 116)
    EXPECT_FLOAT_EQ(rs.AngleDepart, static_cast<float>(M_PI - Positions[11][6]));
    // The inner Sun's pointer leaves its true longitude on R1 (the first solid black line).
    const QPoint soleil = PointRoue(rs.cx, rs.cy, rs.R1, Positions[1][6] + rs.AngleDepart);
    bool trouve = false;
    for (const TTrace& t : c.Traces)
        if (t.Type == TTypeTrace::Ligne && t.Pen.Color == clBlack && t.Pen.Style == psSolid && t.Points[0] == soleil)
            trouve = true;
    EXPECT_TRUE(trouve);
}

TEST_F(BiRoueNatale, PairsOfAxesNeverAspectAndOnlyTheFirstAspectInTableOrderShows)
{
    // Inner Ascendant conjunct the outer MC: two points above 10, no aspect.
    Positions[12][1] = Positions[11][6];
    // Inner Sun 40° from the outer Moon: 30° (orb 12°) comes before 45° (orb 6°) in the table.
    Positions[2][1] = NormaliserAngle(Positions[1][6] + 40 * DegVersRad);
    OrbesAspectsJuxt[2] = static_cast<float>(12 * DegVersRad);
    OrbesAspectsJuxt[3] = static_cast<float>(6 * DegVersRad);
    // Inner Ascendant conjunct the outer Sun: one point above 10 only, an aspect.
    Positions[1][1] = Positions[11][6];
    TBiRoue r(VarianteRevolutionSolaire());
    TCanvasEnregistreur c(1200, 700);
    Dessiner(r, c);

    EXPECT_EQ(r.AspectDuCouple(11, 12), 1);  // the separation is an aspect...
    EXPECT_TRUE(Case(c, r, 11, 12).isEmpty()) << "...but a pair of axes shows none";
    EXPECT_EQ(Case(c, r, 11, 1), QStringList{CarAnsi(186)});
    EXPECT_EQ(Case(c, r, 1, 2), QStringList{CarAnsi(187)});
    // The 30° aspect draws no line; a 45° one would have, from the inner Sun to the outer Moon.
    const QPoint soleil = PointRoue(r.cx, r.cy, r.R0, Positions[1][6] + r.AngleDepart);
    const QPoint lune = PointRoue(r.cx, r.cy, r.R0, Positions[2][1] + r.AngleDepart);
    for (const TTrace& t : c.Traces) {
        if (t.Type != TTypeTrace::Ligne || t.Pen.Color != CouleurAspectEcran[3]) continue;
        EXPECT_FALSE((t.Points[0] - soleil).manhattanLength() <= 1 && (t.Points[1] - lune).manhattanLength() <= 40);
    }
}

TEST_F(BiRoueNatale, MajorAspectsDrawALineOnTheAspectCircleInTheirStyle)
{
    struct Cas {
        int n;
        double ecart;
        bool ligne;
    };
    // Conjunction, semi-sextile: no line; square dashed; trine solid; opposition dashed.
    const Cas cas[] = {{1, 0, false}, {2, 30, false}, {5, 90, true}, {6, 120, true}, {9, 180, true}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.n);
        SetUp();
        Positions[3][1] = NormaliserAngle(Positions[4][6] + k.ecart * DegVersRad);
        TBiRoue r(VarianteRevolutionSolaire());
        TCanvasEnregistreur c(1200, 700);
        Dessiner(r, c);
        EXPECT_EQ(Case(c, r, 4, 3), QStringList{CarAnsi(185 + k.n)});
        const int lignes = LignesDeCouleur(c, CouleurAspectEcran[k.n]);
        if (!k.ligne) {
            EXPECT_EQ(lignes, 0);
            continue;
        }
        ASSERT_GT(lignes, 0);
        // Every piece lies on the chord between the two true positions on R0.
        const QPoint a = PointRoue(r.cx, r.cy, r.R0, Positions[4][6] + r.AngleDepart);
        const QPoint b = PointRoue(r.cx, r.cy, r.R0, Positions[3][1] + r.AngleDepart);
        bool depuisA = false;
        for (const TTrace& t : c.Traces)
            if (t.Type == TTypeTrace::Ligne && t.Pen.Color == CouleurAspectEcran[k.n]) {
                depuisA = depuisA || (t.Points[0] - a).manhattanLength() <= 1;
                const double dx = b.x() - a.x(), dy = b.y() - a.y();
                const double croix = (t.Points[0].x() - a.x()) * dy - (t.Points[0].y() - a.y()) * dx;
                EXPECT_LE(std::fabs(croix) / std::hypot(dx, dy), 2.0);
            }
        EXPECT_TRUE(depuisA);
        if (k.n == 6) {
            EXPECT_EQ(lignes, 1);  // solid: one line
        } else if (k.n == 5) {
            EXPECT_GT(lignes, 3);  // dashed: many pieces
        }
    }
}

// The aspect lines of the wheels, by index of the aspect table: 3, 5 and 7 short-dashed, 4 and 6
// solid, 8 dotted-dashed, 9 long-dashed; the others stay in the grid. Paper is drawn at printer
// resolution, hence the longer dashes there.
TEST(TraitAspectBiRoue, LineOfEachAspectOnScreenAndPaper)
{
    struct Cas {
        int n;
        bool trace;
        uint8_t style;
        int tiretEcran, tiretPapier;
    };
    const Cas cas[] = {
        {1, false, 0, 0, 0}, {2, false, 0, 0, 0}, {3, true, 1, 3, 12},   {4, true, 0, 10, 10},
        {5, true, 1, 3, 12}, {6, true, 0, 10, 10}, {7, true, 1, 3, 12}, {8, true, 2, 14, 60},
        {9, true, 1, 14, 60}, {10, false, 0, 0, 0}, {27, false, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        for (bool papier : {false, true}) {
            SCOPED_TRACE(testing::Message() << "aspect " << c.n << (papier ? " paper" : " screen"));
            uint8_t style = 99;
            int tiret = -1;
            ASSERT_EQ(TraitAspectBiRoue(c.n, papier, style, tiret), c.trace);
            if (!c.trace) continue;
            EXPECT_EQ(style, c.style);
            EXPECT_EQ(tiret, papier ? c.tiretPapier : c.tiretEcran);
        }
    }
}

TEST_F(BiRoueNatale, HouseLinesAndNumbersFollowTheHouseSystem)
{
    struct Cas {
        uint8_t systeme;
        int lignesNatales;
        const char* premierNumero;
    };
    const Cas cas[] = {{1, 10, "I"}, {6, 10, "I"}, {4, 12, "II"}, {9, 12, "I"}, {11, 12, "I"}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(int(k.systeme));
        SystemeMaisons = k.systeme;
        TBiRoue r(VarianteRevolutionSolaire());
        TCanvasEnregistreur c(1200, 700);
        Dessiner(r, c);
        EXPECT_EQ(LignesDeCouleur(c, clGreen), k.lignesNatales);
        QStringList verts, rouges;
        for (const TTrace& t : c.Traces)
            if (t.Type == TTypeTrace::Texte && t.Font.Name == "Arial" && (t.Font.Style & fsBold)) {
                if (t.Font.Color == clGreen) verts << t.Texte;
                if (t.Font.Color == clRed) rouges << t.Texte;
            }
        ASSERT_EQ(verts.size(), 12);
        ASSERT_EQ(rouges.size(), 12);
        EXPECT_EQ(verts[0], k.premierNumero);
        EXPECT_EQ(rouges[0], k.premierNumero);
    }
    SystemeMaisons = 0;
    TBiRoue r(VarianteRevolutionSolaire());
    TCanvasEnregistreur c(1200, 700);
    Dessiner(r, c);
    EXPECT_EQ(LignesDeCouleur(c, clGreen), 0);
}

TEST_F(BiRoueNatale, ExchangingTheChartsTwiceRestoresThePicture)
{
    // Three inner glyphs crowded within 4°: the exchange re-spreads them at another separation.
    Positions[1][6] = 200 * DegVersRad;
    Positions[3][6] = 201.5 * DegVersRad;
    Positions[4][6] = 203 * DegVersRad;
    Positions[1][5] = -0.01;  // a retrograde mark that must follow its chart
    TBiRoue r(VarianteRevolutionSolaire());
    TCanvasEnregistreur avant(1200, 700);
    Dessiner(r, avant);

    auto redessiner = [&](TCanvasEnregistreur& c) {
        r.PositionsInterieur(c);
        r.PositionsExterieur(c);
        r.AspectsIntExt(c);
    };
    r.Permuter();
    ASSERT_TRUE(r.Permute);
    TCanvasEnregistreur permute(1200, 700);
    redessiner(permute);
    EXPECT_FLOAT_EQ(static_cast<float>(Positions[1][2]), static_cast<float>(200 * DegVersRad));
    EXPECT_TRUE(permute.Textes("Natal  (Ext.)").size() == 1);
    EXPECT_TRUE(permute.Textes("RS  (Int.)").size() == 1);

    r.Permuter();
    ASSERT_FALSE(r.Permute);
    TCanvasEnregistreur apres(1200, 700);
    redessiner(apres);
    for (size_t i = 0; i < std::min(avant.Traces.size(), apres.Traces.size()); ++i) {
        SCOPED_TRACE(i);
        const TTrace &a = avant.Traces[i], &b = apres.Traces[i];
        EXPECT_EQ(int(a.Type), int(b.Type));
        EXPECT_EQ(a.Points, b.Points);
        EXPECT_EQ(a.Texte, b.Texte);
        EXPECT_EQ(a.Pen.Color, b.Pen.Color);
        EXPECT_EQ(a.Font.Color, b.Font.Color);
        if (a.Points != b.Points || a.Texte != b.Texte) break;
    }
    ASSERT_EQ(apres.Traces.size(), avant.Traces.size());
}

TEST_F(BiRoueNatale, TheDirectVariantReadsTheCurrentChartAndNeverCopies)
{
    TBiRoue r(VarianteRevolutionLunaire());
    TCanvasEnregistreur c(1200, 700);
    Positions[5][2] = 123;  // column 2 is not the lunar return's
    Dessiner(r, c);
    EXPECT_DOUBLE_EQ(Positions[5][2], 123);
    EXPECT_DOUBLE_EQ(r.LongitudeExterieure(5), Positions[5][1]);
    EXPECT_EQ(c.Textes("RL  (Ext.)").size(), 1u);
    // Outer house lines in the lunar return's blue.
    EXPECT_GT(LignesDeCouleur(c, 0xFF8B02), 0);
}

}  // namespace
