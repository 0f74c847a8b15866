// The local measures: azimuth and altitude against the library's horizontal coordinates at the
// library's sidereal time, the domitude against its house position, the window's fixed rows, the
// chart state it leaves, and its printed page on a recording surface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cmath>
#include <random>

#include "app/kstrgrid.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "support/DossierProgrammeEssai.h"
#include "support/FenetresOuvertes.h"
#include "support/ThemeEssai.h"
#include "techniques/directions/MundoCalc.h"
#include "techniques/localspace/Local.h"

#include "support/DomitudeBibliotheque.h"
#include "support/HorizonBibliotheque.h"
#include "core/Angles.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"

namespace {


const TFicheClient Naissance{"Alpha,Anne", "", "07/09/1971", "04h12m00", "Paris", "48.52", "2.20", "-1.00.00", ""};

TEST(MesuresLocales, AzimuthAndAltitudeAreTheLibrarys)
{
    const double eps = 23.44;
    int comparees = 0, n = 0;
    for (const TVueHorizonBibliotheque& v : VuesHorizonBibliotheque(46, 5000, 89)) {
        ++n;
        const TMesuresLocales m =
            CalculerMesuresLocales(v.armc * DegVersRad, v.latitude * DegVersRad, v.ascensionDroite * DegVersRad,
                                   v.declinaison * DegVersRad, std::cos(eps * DegVersRad), std::sin(eps * DegVersRad));
        ASSERT_NEAR(m.Hauteur / DegVersRad, v.hauteur, 1e-6) << n;
        if (std::fabs(v.hauteur) < 89.99) {  // the azimuth of the zenith is any
            ASSERT_NEAR(Ecart(m.Azimut / DegVersRad, v.azimut), 0, 1e-6) << n;
            ++comparees;
        }
    }
    EXPECT_GT(comparees, 4990);
}

// The semi-arc domitude is the library's Placidus house position: 0 the Ascendant, 90 the IC.
TEST(MesuresLocales, DomitudeIsTheLibrarysHousePosition)
{
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> armc(0, 360), lat(-60, 60), lambda(0, 360), beta(-5, 5);
    const double eps = 23.44;
    for (int n = 0; n < 2000; ++n) {
        const double a = armc(gen), phi = lat(gen), l = lambda(gen), b = beta(gen);
        double alpha, delta;
        Equatoriales(l, b, eps, alpha, delta);
        const TMesuresLocales m = CalculerMesuresLocales(a * DegVersRad, phi * DegVersRad, alpha * DegVersRad, delta * DegVersRad,
                                                         std::cos(eps * DegVersRad), std::sin(eps * DegVersRad));
        ASSERT_NEAR(Ecart(m.Domitude / DegVersRad, DomitudeSwe(a, phi, eps, 'P', l, b)), 0, 1e-6) << n;
        // Temporal hours from the nearer meridian: 6 on the horizon, 0 on the meridian.
        ASSERT_NEAR(m.DH - 0.00005, std::fabs(6 - std::fmod(m.Domitude / DegVersRad, 180) / 15), 1e-6) << n;
    }
}

TEST(MesuresLocales, QuadrantOfTheEchoPoint)
{
    const struct {
        double d;
        int q;
    } cas[] = {{0, 1}, {1e-12, 4}, {M_PI / 2, 4}, {M_PI / 2 + 1e-9, 3}, {M_PI, 3}, {1.5 * M_PI, 2},
               {1.5 * M_PI + 1e-9, 1}, {2 * M_PI - 1e-9, 1}};
    for (const auto& c : cas) EXPECT_EQ(PositionEnQuadrant(c.d), c.q) << c.d;
}

// A point rising exactly on the eastern horizon stands at domitude 0, hence in quadrant 1: its
// echo is the point at the same distance on the western side, six temporal hours from the MC.
TEST(MesuresLocales, PointOnTheEasternHorizonHasDomitudeZero)
{
    const double phi = 45 * DegVersRad, delta = 0, ramc = 100 * DegVersRad;
    const TMesuresLocales m =
        CalculerMesuresLocales(ramc, phi, ramc + M_PI / 2, delta, std::cos(23.44 * DegVersRad), std::sin(23.44 * DegVersRad));
    EXPECT_NEAR(m.Hauteur, 0, 1e-12);
    EXPECT_NEAR(Ecart(m.Domitude / DegVersRad, 0), 0, 1e-9);
    EXPECT_EQ(PositionEnQuadrant(m.Domitude), 1);
}

class FenetreLocal : public DossierProgrammeTest {
protected:
    FenetreLocal() : DossierProgrammeTest("local") {}
    void SetUp() override
    {
        DossierProgrammeTest::SetUp();
        PreparerCalculTheme(Naissance);
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        CopierRadix();
    }
    void TearDown() override
    {
        FermerFenetresOuvertes<TFormLocal>();
        DossierProgrammeTest::TearDown();
    }
};

TEST_F(FenetreLocal, FixedRowsAndTheMeridian)
{
    auto* w = CreerFenetrePretee<TFormLocal>();
    TKStringGrid* g = w->NewGrid;
    ASSERT_EQ(g->RowCount(), 27);
    const char* const dh[12] = {"6.00", "4.00", "2.00", "0.00", "2.00", "4.00",
                                "6.00", "4.00", "2.00", "0.00", "2.00", "4.00"};
    for (int q = 1; q <= 12; ++q) {
        EXPECT_EQ(g->Cells(0, 14 + q), QString::number(q));
        EXPECT_EQ(g->Cells(14, 14 + q), QString::fromLatin1(dh[q - 1])) << q;
    }
    // Row 11 is the MC: on the upper meridian.
    EXPECT_EQ(g->Cells(13, 11), QString::fromUtf8(" 00°00'00\" d"));
    EXPECT_EQ(g->Cells(14, 11).left(5), QStringLiteral("00h00"));
    EXPECT_EQ(g->Cells(15, 11), QString::fromUtf8("270°00'"));
    EXPECT_EQ(g->Cells(17, 11), QString::fromUtf8("00°00'"));
    w->close();
}

// The Ascendant stands on the horizon: its altitude, a few arc seconds either side of it, reads
// +0°00'; no cell of the table shows a zero with a minus. The sky turns with the library's own
// sidereal time, to which it computed the Ascendant: six temporal hours from the MC exactly, and
// a domitude of nothing.
TEST_F(FenetreLocal, AscendantsAltitudeIsAZeroWithoutMinus)
{
    auto* w = CreerFenetrePretee<TFormLocal>();
    TKStringGrid* g = w->NewGrid;
    EXPECT_EQ(g->Cells(8, 10), QString::fromUtf8("+0°00'"));
    EXPECT_EQ(g->Cells(14, 10), QStringLiteral("06h00m00"));
    EXPECT_EQ(g->Cells(15, 10), QString::fromUtf8("00°00'"));
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < g->Columns().Count(); ++c) {
            const QString t = g->Cells(c, r).trimmed();
            EXPECT_FALSE(t.startsWith(QLatin1Char('-')) && !t.contains(QRegularExpression("[1-9]"))) << r << " " << c << " " << t.toStdString();
        }
    w->close();
}

// The table opens at its first columns, not scrolled to the current one, and its glyph columns
// and point letters are drawn in the symbol fonts.
TEST_F(FenetreLocal, TheTableOpensAtItsStartInTheSymbolFonts)
{
    NomPoliceSymboles = "Vespra S";
    auto* w = CreerFenetrePretee<TFormLocal>();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    // The points' letters at the left edge, the longitudes just right of them.
    EXPECT_EQ(w->NewGrid->columnViewportPosition(0), 0);
    EXPECT_EQ(w->NewGrid->columnViewportPosition(2), w->NewGrid->columnWidth(0));
    EXPECT_EQ(w->NewGrid->Col(), 2);
    for (int col : {2, 3}) EXPECT_EQ(w->NewGrid->Columns()[col]->Font().Name, QStringLiteral("Vespra S")) << col;
    EXPECT_EQ(w->NewGrid->FixedFont().Name, QStringLiteral("Vespra"));
    w->close();
}

TEST_F(FenetreLocal, ThePartOfFortuneOfTheReferenceColumnIsTheChartsAgain)
{
    const double avant = Positions[15][6];
    auto* w = CreerFenetrePretee<TFormLocal>();
    // The table shows the part in mundo, which differs from the chart's.
    EXPECT_NE(w->NewGrid->Cells(2, 14), QString::fromStdString(FormaterLongitudeGlyphe(avant)));
    EXPECT_EQ(Positions[15][6], avant);
    w->close();
    EXPECT_EQ(Positions[15][6], avant);
}

TEST_F(FenetreLocal, PageHasTheHeaderAndEveryRow)
{
    auto* w = CreerFenetrePretee<TFormLocal>();
    TCanvasEnregistreur papier(4800, 6800);
    papier.Imprimante = true;
    QTemporaryDir sortie;
    qputenv("VESPRA_PRINT_PDF", sortie.filePath("page.pdf").toUtf8());
    Printer().RemplacerCanvas(&papier);
    ASSERT_TRUE(ChoisirCommandeFenetre(w, "Imprimer"));
    Printer().RemplacerCanvas(nullptr);
    qunsetenv("VESPRA_PRINT_PDF");
    EXPECT_EQ(Printer().Orientation(), poPortrait);
    EXPECT_EQ(papier.Textes(QString::fromUtf8("Données de la sphère locale")).size(), 1u);
    EXPECT_EQ(papier.Textes(QString::fromUtf8("Azimut")).size(), 1u);
    for (int r = 0; r < 27; ++r) {
        const auto t = papier.Textes(w->NewGrid->Cells(15, r));
        EXPECT_FALSE(t.empty()) << r;
    }
    const auto mc = papier.Textes(QString::fromUtf8("270°00'"));
    ASSERT_FALSE(mc.empty());
    w->close();
}

}  // namespace
