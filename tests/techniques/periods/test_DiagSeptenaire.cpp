// The septenary diagram: the life line's geometry and its crossings on the working geometry
// (u = 200, centre at the origin), worked out by hand on lines chosen for each rule, the list of
// the chart "Test", and the printed page.
#include <gtest/gtest.h>

#include <QScrollArea>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "app/kstrgrid.h"
#include "core/OutilsThemeCalcul.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/CanvasEspion.h"
#include "platform/Image.h"
#include "techniques/periods/DiagSeptenaire.h"
#include "techniques/traditional/FixtureStructures.h"
#include "core/Angles.h"
#include "tests/support/BureauGarde.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/LongitudesEssai.h"
#include "tests/support/TextePdf.h"

namespace fs = std::filesystem;

namespace {


// Longitudes in degrees by period: Moon, Mercury, Venus, Sun, Mars, Jupiter, Saturn.
std::array<double, 7> Longitudes(const std::vector<double>& degres)
{
    return LongitudesRadiansEssai<std::array<double, 7>>(degres, 0);
}

std::vector<std::string> Rangees(const std::vector<TEvenementSeptenaire>& liste, const std::string& texte)
{
    std::vector<std::string> ages;
    for (const auto& e : liste)
        if (e.Texte == texte) ages.push_back(e.Age);
    std::sort(ages.begin(), ages.end());
    return ages;
}

size_t Compter(const std::vector<TEvenementSeptenaire>& liste, const std::string& morceau)
{
    return std::count_if(liste.begin(), liste.end(),
                         [&](const TEvenementSeptenaire& e) { return e.Texte.find(morceau) != std::string::npos; });
}

TEST(Septenaire, VerticesStandOnTheirCirclesFromAriesOnTheLeft)
{
    const TGeometrieSeptenaire g = GeometrieSeptenaire(Longitudes({0, 90, 180, 270, 45, 0, 0}), 1000, 500, 10);
    EXPECT_EQ(g.Rayons, (std::array<int, 7>{20, 30, 40, 50, 60, 70, 80}));
    EXPECT_EQ(g.Sommets[0], QPoint(980, 500));   // 0° on the left
    EXPECT_EQ(g.Sommets[1], QPoint(1000, 530));  // 90° below: signs run counter-clockwise
    EXPECT_EQ(g.Sommets[2], QPoint(1040, 500));
    EXPECT_EQ(g.Sommets[3], QPoint(1000, 450));
    EXPECT_EQ(g.Sommets[4], QPoint(1000 - 42, 500 + 42));
}

TEST(Septenaire, AgeTextsHaveYearsAndMonthsWithoutBlank)
{
    const struct {
        double age;
        const char* texte;
    } cas[] = {{4, "04a00m"}, {17 + 5.5 / 12, "17a05m"}, {0, "00a00m"}, {64.999, "64a11m"}};
    for (const auto& c : cas) EXPECT_EQ(TexteAgeSeptenaire(c.age), c.texte);
}

// Mercury at 0° (-600, 0) and Venus at 180° (800, 0): the segment crosses the Moon's circle at
// x = -400 and 400, its own circle at 600 (its start is dropped), and Venus's circle only at its
// end (dropped). Ages 4 + 10 d / 1400.
TEST(Septenaire, MercuryVenusAcrossTheCentreCrossesTheMoonTwiceAndItsOwnCircleOnce)
{
    const auto liste = CalculerIntersections(Longitudes({90, 0, 180, 200, 220, 240, 260}), 2451545.0);
    EXPECT_EQ(Rangees(liste, "Mercure () Lune"), (std::vector<std::string>{"05a05m", "11a01m"}));
    EXPECT_EQ(Rangees(liste, "Mercure () Mercure"), (std::vector<std::string>{"12a06m"}));
    EXPECT_EQ(Compter(liste, "Mercure () Vénus"), 0u);
    for (const char* c : {"Mercure () Soleil", "Mercure () Mars", "Mercure () Jupiter", "Mercure () Saturne"})
        EXPECT_EQ(Compter(liste, c), 0u) << c;
}

// At 4° Mercury's vertex is rounded to (-599, -42), 0.47 outside its circle: the line toward
// Venus at 184° meets that circle a fraction of a unit inside the segment, and that crossing,
// within 5 units of the start, is dropped.
TEST(Septenaire, ACircleCrossingWithinFiveUnitsOfAnEndIsNotListed)
{
    const auto l = Longitudes({90, 4, 184, 200, 220, 240, 260});
    const TGeometrieSeptenaire g = GeometrieSeptenaire(l, 0, 0, 200);
    double x1, y1, x2, y2, det;
    const QPoint a = g.Sommets[1], b = g.Sommets[2];
    ASSERT_EQ(a, QPoint(-599, 42));
    ASSERT_TRUE(InterSectionSegment_Cercle(a.x(), a.y(), b.x(), b.y(), 0, 0, 600, x1, y1, x2, y2, det));
    const double pres = std::hypot(x2 - a.x(), y2 - a.y());
    EXPECT_GT(pres, 0.0);
    EXPECT_LT(pres, 5.0);
    EXPECT_TRUE(x2 > std::min(a.x(), b.x()) && x2 < std::max(a.x(), b.x()));
    EXPECT_TRUE(y2 >= std::min(a.y(), b.y()) && y2 <= std::max(a.y(), b.y()));
    const auto liste = CalculerIntersections(l, 2451545.0);
    EXPECT_EQ(Compter(liste, "Mercure () Mercure"), 1u);
    EXPECT_EQ(Compter(liste, "Mercure () Lune"), 2u);
    EXPECT_EQ(Compter(liste, "Mercure () Vénus"), 0u);
}

TEST(Septenaire, SignBoundaryRowsFollowTheDirectionAndSkipSegmentsInOneSign)
{
    const struct {
        double lune, mercure;
        std::vector<std::string> rangees;
    } cas[] = {
        {10, 20, {}},                     // both in Aries
        {10, 40, {"Lune E Taureau"}},     // forward over 30°
        {40, 10, {"Lune S Taureau"}},     // backward over 30°
        {350, 10, {"Lune E Bélier"}},     // forward over 0°
        {10, 70, {"Lune E Gémeaux", "Lune E Taureau"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.lune) + " " + std::to_string(c.mercure));
        std::vector<std::string> rangees;
        for (const auto& e : CalculerIntersections(Longitudes({c.lune, c.mercure, c.mercure, c.mercure, c.mercure,
                                                               c.mercure, c.mercure}),
                                                   2451545.0))
            if (e.Texte.rfind("Lune E ", 0) == 0 || e.Texte.rfind("Lune S ", 0) == 0) rangees.push_back(e.Texte);
        std::sort(rangees.begin(), rangees.end());
        EXPECT_EQ(rangees, c.rangees);
    }
}

// The Moon–Mercury segment (from (-400, 0) to (0, -600)) and the Venus–Sun one (from (0, -800)
// along x = 0 down to (0, 1000)): one self crossing at (0, -600) gives two rows, one for each
// segment, with the age of each on its own.
TEST(Septenaire, ASelfCrossingGivesTwoRowsWithTheAgeOnEachSegment)
{
    const auto liste = CalculerIntersections(Longitudes({0, 270, 270, 90, 95, 100, 105}), 2451545.0);
    EXPECT_EQ(Rangees(liste, "Lune - Vénus"), (std::vector<std::string>{"04a00m"}));
    // On Venus's segment (length 1800) at 200 from its start: 14 + 7 x 200 / 1800 = 14.78.
    EXPECT_EQ(Rangees(liste, "Vénus - Lune"), (std::vector<std::string>{"14a09m"}));
}

// The two points drawn beside the sign ring, all round it, on screen and on the page: a name
// stands clear of every dot. Aslant of the ring their names, wanted a few pixels out from their
// dots, sat on them.
TEST(Septenaire, ThePointsNamesBesideTheRingStandClearOfTheirDots)
{
    const struct {
        const char* nom;
        TCibleSeptenaire cible;
        int u, largeur, hauteur;
    } cibles[] = {{"screen", TCibleSeptenaire::Ecran, 40, 1000, 1000}, {"page", TCibleSeptenaire::Imprimante, 250, 5000, 7000}};
    for (const auto& k : cibles)
        for (int vx = 0; vx < 360; vx += 45) {
            SCOPED_TRACE(std::string(k.nom) + ", Vx at " + std::to_string(vx));
            TCanvasEnregistreur c(k.largeur, k.hauteur);
            c.Imprimante = k.cible == TCibleSeptenaire::Imprimante;
            if (c.Imprimante) Printer().RemplacerCanvas(&c);
            const auto g = GeometrieSeptenaire(Longitudes({0, 60, 120, 180, 240, 300, 30}), k.largeur / 2, k.hauteur / 2, k.u);
            DessinerDiagramme(c, k.cible, g, vx * DegVersRad, (vx + 100) * DegVersRad, k.largeur);
            Printer().RemplacerCanvas(nullptr);
            std::vector<QRect> points;
            for (const TTrace* e : c.DuType(TTypeTrace::Ellipse))
                if (e->Brush.Style == bsSolid && e->Boite.Width() <= 20)
                    points.emplace_back(e->Boite.Left, e->Boite.Top, e->Boite.Width() + 1, e->Boite.Height() + 1);
            ASSERT_GE(points.size(), 2u);
            int noms = 0;
            for (const char* nom : {"Vx", "Tr"})
                for (const TTrace* t : c.Textes(QString::fromLatin1(nom))) {
                    TCanvasEnregistreur mesure;
                    mesure.Resolution = c.Resolution;
                    mesure.Font = t->Font;
                    const QRect boite(t->Points[0], QSize(mesure.TextWidth(nom), mesure.TextHeight(nom)));
                    ++noms;
                    for (const QRect& p : points)
                        EXPECT_FALSE(boite.intersects(p)) << nom << " at " << boite.x() << "," << boite.y() << " on the dot at "
                                                          << p.x() << "," << p.y();
                }
            EXPECT_EQ(noms, 2);
        }
}

using FenetreSeptenaire = FixtureStructures;

TEST_F(FenetreSeptenaire, ListOfChartTestHoldsThePeriodStartsSortedByDate)
{
    auto* f = CreerFenetrePretee<TFormDiagSeptenaire>();
    const TKStringGrid& g = *f->GridTest;
    ASSERT_EQ(g.RowCount(), int(f->Evenements.size()));
    std::vector<std::string> debuts;
    for (int r = 0; r < g.RowCount(); ++r) {
        const std::string texte = g.Cells(0, r).toStdString(), age = g.Cells(1, r).toStdString();
        if (texte.find(' ') == std::string::npos) debuts.push_back(texte + " " + age);
        EXPECT_LE(std::stoi(age.substr(0, 2)), 65) << texte;
        if (r > 0) { EXPECT_LE(f->Evenements[r - 1].Jd, f->Evenements[r].Jd); }
    }
    EXPECT_EQ(debuts, (std::vector<std::string>{"Lune 00a00m", "Mercure 04a00m", "Vénus 14a00m", "Soleil 21a00m",
                                                "Mars 28a00m", "Jupiter 45a00m", "Saturne 65a00m"}));
    EXPECT_EQ(g.Cells(2, 0).toStdString(), "01.01.2000");
    EXPECT_EQ(f->Evenements[0].Jd, "2451545.000");
    f->close();
}

// On a laptop's screen (1366 x 768, a task bar of 40) the picture was half as tall again as the
// screen: the circles ran under the window's bottom edge, the user scrolled to see their lower
// half, and the left of the ring stayed under the event list. The picture now fits the window's
// view, and every circle drawn on it lies in it, right of the list.
TEST_F(FenetreSeptenaire, TheDiagramLiesWholeInViewRightOfTheListOnALaptopsScreen)
{
    const TBureauGarde bureauDeDepart;
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    ForcerZoneBureau(QRect(0, 0, 1366, 728));
    std::map<const TCanvas*, std::vector<QRect>> cercles;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
        if (t.Type == TTypeTrace::Ellipse)
            cercles[&c].push_back(QRect(QPoint(t.Boite.Left, t.Boite.Top), QPoint(t.Boite.Right - 1, t.Boite.Bottom - 1)));
    });
    auto* f = CreerFenetrePretee<TFormDiagSeptenaire>();
    InstallerEspionCanvas(nullptr);
    const QWidget* vue = f->Defilement->viewport();
    EXPECT_LE(f->Image2->height(), vue->height());
    EXPECT_LE(f->Image2->width(), vue->width());
    EXPECT_LE(f->frameGeometry().bottom(), 728);
    const auto& dessin = cercles[&f->Image2->Canvas()];
    ASSERT_GE(dessin.size(), 7u);
    QRect tout;
    for (const QRect& r : dessin) tout |= r;
    EXPECT_TRUE(QRect(QPoint(0, 0), vue->size()).contains(tout))
        << tout.x() << "," << tout.y() << " " << tout.width() << "x" << tout.height() << " in " << vue->width() << "x"
        << vue->height();
    EXPECT_GT(tout.left(), f->GridTest->geometry().right());
    f->close();
}

TEST_F(FenetreSeptenaire, PrintedListGoesInBlocksOfTwentyOneRows)
{
    setenv("VESPRA_PRINT_PDF", (dossier / "septenaire.pdf").c_str(), 1);
    auto* f = CreerFenetrePretee<TFormDiagSeptenaire>();
    // Planets spread so that the line winds across many circles and boundaries.
    f->Longitudes = Longitudes({0, 200, 20, 220, 40, 240, 60});
    f->Evenements = CalculerIntersections(f->Longitudes, f->JourNaissance);
    ASSERT_GT(f->Evenements.size(), 22u);
    TCanvasEnregistreur c(5000, 7000);
    c.Imprimante = true;
    Printer().RemplacerCanvas(&c);
    ASSERT_TRUE(ChoisirCommandeFenetre(f, "Imprimer"));
    EXPECT_EQ(c.Textes(QString::fromUtf8("Diagramme du septénaire")).size(), 1u);
    // The list is written last: text, age and date of each row in turn.
    const auto textes = c.DuType(TTypeTrace::Texte);
    const size_t n = f->Evenements.size();
    ASSERT_GE(textes.size(), 3 * n);
    auto position = [&](size_t i) {
        const TTrace* t = textes[textes.size() - 3 * n + 3 * i];
        EXPECT_EQ(t->Texte.toStdString(), f->Evenements[i].Texte);
        return t->Points[0];
    };
    const QPoint premier = position(0), vingtDeuxieme = position(21), second = position(1);
    EXPECT_EQ(vingtDeuxieme.y(), premier.y());
    EXPECT_GT(vingtDeuxieme.x(), premier.x());
    EXPECT_GT(second.y(), premier.y());
    EXPECT_EQ(second.x(), premier.x());
    f->close();
}

TEST_F(FenetreSeptenaire, PrintedPageHoldsTitleAndList)
{
    const fs::path pdf = dossier / "septenaire.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    auto* f = CreerFenetrePretee<TFormDiagSeptenaire>();
    ASSERT_TRUE(ChoisirCommandeFenetre(f, "Imprimer"));
    const QString texte = TextePdfQt(pdf);
    EXPECT_TRUE(texte.contains(QString::fromUtf8("Diagramme du septénaire"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains("Saturne"));
    EXPECT_TRUE(texte.contains("65a00m"));
    f->close();
}

}  // namespace
