// The mirror wheel: the mirror points and the aspect of a pair on constructed longitudes, then the
// window on the 1980 birth T1 (Moon at 89°44' from swetest, its antiscion 0°31' from it): header,
// grid cells, lines in the centre, the orb box, the contra-antiscia and the printed page.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include <cmath>

#include "core/Angles.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "techniques/points/Antisce.h"
#include "FixtureT1.h"
#include "tests/app/HoteCommandesEssai.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"
#include "support/ThemeEssai.h"

namespace {

TEST(Antisces, MirrorPointsAcrossBothAxes)
{
    struct Cas {
        double axe, longitude, miroir;  // degrees
    } cas[] = {
        {180, 0, 180},     // 0° Aries: its antiscion at 0° Libra
        {0, 0, 0},         // and its contra-antiscion at 0° Aries
        {180, 90, 90},     // 0° Cancer is its own antiscion
        {180, 270, 270},   // and 0° Capricorn
        {0, 90, 270},      // 0° Cancer's contra-antiscion at 0° Capricorn
        {180, 100, 80},
        {180, 200, 340},
        {0, 359.5, 0.5},
    };
    for (const Cas& c : cas)
        EXPECT_NEAR(MiroirAntisce(c.axe * DegVersRad, c.longitude * DegVersRad) / DegVersRad, c.miroir, 1e-9) << c.axe << " " << c.longitude;
}

TEST(Antisces, EveryPlanetAndTheNodeAreMirroredTheAnglesOnlyWhenDisplayed)
{
    TEnsembleOctets aucun;
    for (int p = 1; p <= 22; ++p)
        EXPECT_EQ(PointMiroite(p, aucun), p != 11 && p != 12 && p != 22) << p;
    TEnsembleOctets angles;
    angles.set(11).set(12).set(22);
    for (int p : {11, 12, 22}) EXPECT_TRUE(PointMiroite(p, angles)) << p;
    EXPECT_FALSE(PointMiroite(0, angles));
    EXPECT_FALSE(PointMiroite(23, angles));
}

TEST(Antisces, AspectOfAPairWithinTheOrb)
{
    // The window's orbs of half a degree and one degree, as its table holds them.
    const float orbesFenetre[2] = {0.0087266f, 0.0174533f};
    const float unDegre = orbesFenetre[1], trenteMinutes = orbesFenetre[0];
    struct Cas {
        double miroir, natale;  // degrees
        float orbe;
        int k;          // -1: nothing shown
        double ecart;   // degrees
    } cas[] = {
        {90.264, 89.736, unDegre, 0, 0.528},
        {90.264, 89.736, trenteMinutes, -1, 0},
        {10, 11, unDegre, 0, 1},              // at the orb's limit: shown
        {10, 11.02, unDegre, -1, 0},
        {350.5, 50.1, unDegre, 3, 0.4},        // sextile across 0° Aries
        {0, 90.9, unDegre, 4, 0.9},
        {0, 239.2, unDegre, 5, 0.8},
        {270.264, 89.736, unDegre, 8, 0.528},
        {0, 30.2, unDegre, -1, 0},             // semi-sextile: never shown
        {0, 45, unDegre, -1, 0},
        {0, 135.5, unDegre, -1, 0},
        {0, 150, 0.0349066f, -1, 0},
    };
    for (const Cas& c : cas) {
        const TAspectAntisce a = AspectAntisce(c.miroir * DegVersRad, c.natale * DegVersRad, c.orbe);
        EXPECT_EQ(a.k, c.k) << c.miroir << " " << c.natale;
        if (c.k >= 0) { EXPECT_NEAR(a.orbe / DegVersRad, c.ecart, 1e-9) << c.miroir << " " << c.natale; }
    }
}

TEST(CommandeAntisces, TheMenuWantsANatalChartTheChartWindowsKeyDoesNot)
{
    PreparerEtatCommandes();
    HoteEssai hote;
    hote.disponibles = {"TFormAntisce"};
    hote.Ouvrir(FicheEssaiT1(),
                "RS");
    EXPECT_FALSE(ExecuterCommande(*TrouverCommande("AntiscesetContreAntisces1Click"), hote));
    EXPECT_EQ(TextesMessages(),
              std::vector<std::string>{"Vous devez demander cette fonction  à partir d'un thème natal ou rectifié"});
    EXPECT_TRUE(hote.creees.empty());
    EXPECT_TRUE(ExecuterCommande(*TrouverCommande("ThemeAntiscesClick"), hote));
    EXPECT_EQ(hote.creees, std::vector<std::string>{"TFormAntisce"});
    EffacerMessagesEnregistres();
}

class FenetreAntisces : public FixtureT1 {
protected:
    void SetUp() override
    {
        FixtureT1::SetUp();
        ForcerZoneBureau(QRect(0, 0, 1366, 768));
        // swetest -b1.1.1980 -ut12:00 -p1 -fPl
        ASSERT_NEAR(Positions[2][6] / DegVersRad, 89.7362078, 1.0 / 3600);
    }
    void TearDown() override
    {
        delete fenetre;
        ForcerZoneBureau(QRect());
        FixtureT1::TearDown();
    }
    TFormAntisce* Ouvrir()
    {
        fenetre = CreerFenetrePretee<TFormAntisce>();
        return fenetre;
    }
    // The picture drawn again on a recording surface of the window's size.
    std::vector<TTrace> Traces()
    {
        TCanvasEnregistreur enr(W, H);
        fenetre->DessinerTout(enr, W, H);
        return enr.Traces;
    }
    static bool Contient(const std::vector<TTrace>& traces, const QString& texte)
    {
        for (const TTrace& t : traces)
            if (t.Type == TTypeTrace::Texte && t.Texte == texte) return true;
        return false;
    }
    // The texts drawn within the grid cell of a mirror point's column and a natal point's row.
    QStringList Cellule(const std::vector<TTrace>& traces, int colonne, int ligne)
    {
        TCanvasEnregistreur mesure(W, H);
        mesure.Font.Name = QString::fromStdString(NomPoliceSymboles);
        mesure.Font.Size = 9;
        const int C = static_cast<int>(std::lround(2.1 * mesure.TextHeight(CarAnsi(0xBA))));
        const int x = C + 4 + (colonne - 1) * C, y = H - 15 * C + (ligne - 1) * C;
        QStringList textes;
        for (const TTrace& t : traces)
            if (t.Type == TTypeTrace::Texte && t.Points[0].x() >= x && t.Points[0].x() < x + C &&
                t.Points[0].y() >= y && t.Points[0].y() < y + C)
                textes << t.Texte;
        return textes;
    }
    // Segments (lines and dashes) drawn along the chord from a to b.
    static int SegmentsSur(const std::vector<TTrace>& traces, QPoint a, QPoint b)
    {
        const double dx = b.x() - a.x(), dy = b.y() - a.y(), L = std::hypot(dx, dy);
        int n = 0;
        for (const TTrace& t : traces) {
            if (t.Type != TTypeTrace::Ligne) continue;
            bool dessus = L > 0;
            for (const QPoint& p : t.Points) {
                const double s = ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / (L * L);
                const double d = std::fabs((p.x() - a.x()) * dy - (p.y() - a.y()) * dx) / L;
                dessus = dessus && d < 2 && s > -0.02 && s < 1.02;
            }
            if (dessus) ++n;
        }
        return n;
    }
    const int W = 1366, H = 700;
    TFormAntisce* fenetre = nullptr;
};

TEST_F(FenetreAntisces, HeaderAndTheMoonConjunctItsAntiscionWithoutALine)
{
    Ouvrir();
    EXPECT_EQ(fenetre->windowTitle(), QString::fromStdString(TitreTheme) + QStringLiteral(" \\ Antisces et Contre-antisces"));
    const auto traces = Traces();
    EXPECT_TRUE(Contient(traces, QString::fromStdString(TitreTheme) + QString::fromUtf8(" : Thème des  Antisces")));
    EXPECT_TRUE(Contient(traces, QStringLiteral("Mardi  ") + QString::fromStdString(LigneDateHeure)));
    EXPECT_EQ(fenetre->Grille[2][2].k, 0);
    EXPECT_EQ(Cellule(traces, 2, 2), QStringList({CarAnsi(186), QString::fromUtf8(" 0°31'")}));
    // The last column is the North Node's.
    EXPECT_EQ(ColonnesAntisces[11], 13);
    const float depart = AngleDepartTheme(Positions[11][6]);
    const int R0 = static_cast<int>(std::lround(0.133 * H));
    const QPoint miroir = PointRoue(fenetre->xc, fenetre->yc, R0, depart + MiroirAntisce(Pi, Positions[2][6]));
    const QPoint natale = PointRoue(fenetre->xc, fenetre->yc, R0, depart + Positions[2][6]);
    int lignes = 0;
    for (const TTrace& t : traces)
        if (t.Type == TTypeTrace::Ligne && (t.Points[0] - miroir).manhattanLength() <= 2 &&
            (t.Points[1] - natale).manhattanLength() <= 2)
            ++lignes;
    EXPECT_EQ(lignes, 0);
}

TEST_F(FenetreAntisces, ContraAntisciaOppositionDashedAndTheNarrowOrbEmptiesTheCell)
{
    Ouvrir();
    fenetre->BtnContreAntisces->click();
    EXPECT_FLOAT_EQ(fenetre->AxeMiroir, 0);
    auto traces = Traces();
    EXPECT_TRUE(Contient(traces, QString::fromStdString(TitreTheme) + QString::fromUtf8(" : Thème des  Contre-antisces")));
    EXPECT_EQ(Cellule(traces, 2, 2), QStringList({CarAnsi(186 + 8), QString::fromUtf8(" 0°31'")}));
    const float depart = AngleDepartTheme(Positions[11][6]);
    const int R0 = static_cast<int>(std::lround(0.133 * H));
    const QPoint miroir = PointRoue(fenetre->xc, fenetre->yc, R0, depart + MiroirAntisce(0, Positions[2][6]));
    const QPoint natale = PointRoue(fenetre->xc, fenetre->yc, R0, depart + Positions[2][6]);
    // The opposition runs through the centre in dashes of 14 pixels: several segments.
    EXPECT_GE(SegmentsSur(traces, miroir, natale), 4);

    ASSERT_TRUE(ChoisirAuClavier(fenetre->ComboBox1, 0));  // 30'
    EXPECT_EQ(fenetre->Grille[2][2].k, -1);
    traces = Traces();
    EXPECT_TRUE(Cellule(traces, 2, 2).isEmpty());
    EXPECT_EQ(SegmentsSur(traces, miroir, natale), 0);

    ASSERT_TRUE(ChoisirAuClavier(fenetre->ComboBox1, 3));  // 2°
    QTest::mouseClick(fenetre->BtnAntisces, Qt::LeftButton);
    EXPECT_EQ(fenetre->Grille[2][2].k, 0);
}

TEST_F(FenetreAntisces, PlanetsLeftOffTheWheelStillHaveTheirMirrorInTheGrid)
{
    // Mars not displayed: its column compares its antiscion (15°56' Aries), never its natal
    // longitude, which would read as an exact conjunction with itself.
    PointsAffiches.reset(5);
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    CopierRadix();
    Ouvrir();
    EXPECT_NEAR(Positions[5][1] / DegVersRad, 180 - Positions[5][6] / DegVersRad, 1e-4);
    EXPECT_EQ(fenetre->Grille[5][5].k, -1);
    EXPECT_TRUE(Cellule(Traces(), 5, 5).isEmpty());
}

TEST_F(FenetreAntisces, PrintedPage)
{
    Ouvrir();
    const auto pdf = SortiePdf("antisces.pdf");
    fenetre->BtnImprimer->click();
    const std::string texte = Outil("pdftotext", pdf);
    EXPECT_NE(texte.find("T1 Essai - Thème des antisces"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Natal"), std::string::npos);
    EXPECT_NE(Outil("pdfinfo", pdf).find("Pages:           1"), std::string::npos);
}

}  // namespace
