// The progressed declinations window offscreen: its series and conjunction marks against
// swetest, its phase table against swetest's elongations, captions and labels of both modes,
// and its page read back from a recording surface and with pdftotext.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "platform/Image.h"
#include "techniques/progressions/DecProg.h"
#include "techniques/progressions/SwetestUT.h"
#include "techniques/transits/FixtureTransits.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/TextePdf.h"
#include "support/ThemeEssai.h"
#include "support/EcartAngles.h"

namespace fs = std::filesystem;

namespace {

constexpr TColor VertMoyen = 0x00D200;  // the mean curve of the phase graph

class DecProgTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        FicheCourante = FicheEquinoxeParis2000();
        TypeTheme = "Natal";
    }
    void Ouvrir()
    {
        CalculerThemeCourant(SeparationGlyphes(9.5));
        CopierRadix();
        dp = CreerFenetrePretee<TFormDecProg>();
        dp->CanvasRemplace1 = &trace;
    }
    void TearDown() override
    {
        delete dp;
        Printer().RemplacerCanvas(nullptr);
        Printer().SetOrientation(poPortrait);
        unsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
    // The page printed on a recording surface at the printer's resolution.
    void ImprimerEnregistre(TCanvasEnregistreur& papier)
    {
        papier.Imprimante = true;
        papier.Resolution = 600;
        Printer().RemplacerCanvas(&papier);
        setenv("VESPRA_PRINT_PDF", (dossier / "x.pdf").c_str(), 1);
        EXPECT_TRUE(ChoisirCommandeFenetre(dp, "Imprimer"));
    }
    QString Pdf()
    {
        const fs::path pdf = dossier / "decl.pdf";
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        EXPECT_TRUE(ChoisirCommandeFenetre(dp, "Imprimer"));
        return TextePdfQt(pdf, TLecturePdf::MiseEnPage);
    }
    std::vector<QString> LigneGrille(int r) const
    {
        std::vector<QString> l;
        for (int c = 0; c < 6; ++c) l.push_back(dp->GridPhases->Cells(c, r));
        return l;
    }
    TFormDecProg* dp = nullptr;
    TCanvasEnregistreur trace{1300, 700};
};

std::vector<double> SwetestDecProg(const char* format, int corps, double jd, bool ut)
{
    char arguments[96];
    std::snprintf(arguments, sizeof arguments, "-bj%.6f %s -p%c -fP%s", jd, ut ? "-ut" : "", corps < 10 ? '0' + corps : 'm', format);
    const auto r = swetest::Executer(arguments);
    return r.empty() ? std::vector<double>{} : r[0];
}


TEST(AgeProgresse, YearsAndMonthsOfDaysAfterBirth)
{
    struct { double jours; const char* age; } cas[] = {
        {90.5, "90a06m"}, {0.25, "00a03m"}, {12.999, "12a11m"}, {1.0, "01a00m"}, {45.0833, "45a00m"}};
    for (const auto& c : cas) EXPECT_EQ(AgeProgresse(2451000 + c.jours, 2451000), c.age) << c.jours;
}

TEST_F(DecProgTest, SeriesFollowSwetestAndNoScratchFileIsLeft)
{
    Ouvrir();
    const TSeriesDeclinaisons& s = dp->Series;
    // Day i of the series is a UT instant: the declinations are swetest's then, within 1" and
    // the few tenths the difference of the two delta T moves the Moon.
    const double marge = (1 + 0.3 * swetest_ut::EcartDeltaT(s.JourDebut)) / 3600;
    for (int i : {1, 30, 90}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(s.Lune[i], SwetestDecProg("d", 1, s.JourDebut + i, true).at(0), marge);
    }
    // Sample i, point p (swetest body p - 1).
    struct { int i, p; } planetes[] = {{1, 1}, {10, 5}, {30, 10}, {15, 3}, {20, 2}};
    for (const auto& c : planetes)
        EXPECT_NEAR(s.Planetes[c.i][c.p], SwetestDecProg("d", c.p - 1, s.JourDebut + 3 * c.i, true).at(0), marge) << c.p;
    EXPECT_FALSE(fs::exists(dossier / "lun.dat"));
    EXPECT_FALSE(fs::exists(dossier / "pln.dat"));
}

TEST_F(DecProgTest, ConjunctionMarksStandWhereSwetestHasTheMoonOnTheBodyInParallel)
{
    Ouvrir();
    EXPECT_TRUE(ChoisirCommandeFenetre(dp, "Progr. directes"));
    const auto& marques = dp->Series.Conjonctions;
    ASSERT_GE(marques.size(), 1u);
    const char corps[11] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (const TConjonctionParallele& m : marques) {
        SCOPED_TRACE(m.Astre);
        const auto lune = SwetestDecProg("ld", 1, m.Jour, true), astre = SwetestDecProg("ld", corps[m.Astre], m.Jour, true);
        EXPECT_LT(SeparationDegres(lune.at(0), astre.at(0)), 0.01);
        EXPECT_LE(std::fabs(lune.at(1) - astre.at(1)), 1.21);
    }
    EXPECT_EQ(trace.Textes("$").size(), marques.size());
}

// A conjunction that a day's estimate placed just past the day's end was refined again from the
// next day and marked twice (2 of 641 over forty years): the Moon on Pluto on 24 January 2020 and
// on Mercury on 23 February 2028, in the ninety days from 25 November 2019 and 14 February 2028,
// each once.
TEST_F(DecProgTest, ConjunctionFoundFromTwoDaysIsMarkedOnce)
{
    const struct {
        double debut;
        int astre;
        double jour;
    } cas[] = {{2458812.5, 10, 2458872.51262}, {2461815.5, 3, 2461824.50147}};
    for (const auto& c : cas) {
        const std::vector<TConjonctionParallele> l = ChercherConjonctionsParalleles(c.debut);
        EXPECT_EQ(std::count_if(l.begin(), l.end(),
                                [&](const TConjonctionParallele& m) {
                                    return m.Astre == c.astre && std::fabs(m.Jour - c.jour) < 0.01;
                                }),
                  1)
            << c.astre;
    }
}

TEST_F(DecProgTest, PhaseTableRowsAreTheQuarterPhasesAfterBirth)
{
    Ouvrir();
    const double natal = dp->JourNatal;
    int lignes = 0;
    for (int r = 0; r < 16; ++r) {
        const auto l = LigneGrille(r);
        if (l[0].isEmpty()) break;
        ++lignes;
        SCOPED_TRACE(r);
        EXPECT_EQ(l[0], QString("%1").arg(r + 1, 2, 10, QChar('0')));
        int j, m, a, h, mi;
        ASSERT_EQ(std::sscanf(l[2].toLatin1().constData(), "%d.%d.%d %dh%d", &j, &m, &a, &h, &mi), 5) << l[2].toStdString();
        const double jd = DateVersJd(j, m, a, (h + mi / 60.0) / 24);
        EXPECT_GE(jd + 1 / 1440.0, natal);
        const double elong = std::fmod(SwetestDecProg("l", 1, jd, true).at(0) - SwetestDecProg("l", 0, jd, true).at(0) + 720, 360);
        const double attendu = l[1] == "NL" ? 0 : l[1] == "PQ" ? 90 : l[1] == "PL" ? 180 : 270;
        EXPECT_LT(SeparationDegres(elong, attendu), 0.02) << l[1].toStdString();
    }
    ASSERT_GE(lignes, 14);
    // The phases run past 90 days: the late ones are listed with their age but get no glyph.
    int tardives = 0;
    for (int r = 0; r < lignes; ++r) tardives += dp->GridPhases->Cells(4, r).section(QChar('a'), 0, 0).toInt() >= 90;
    ASSERT_GE(tardives, 1);
    EXPECT_TRUE(ChoisirCommandeFenetre(dp, "Progr. directes"));
    int glyphes = 0;
    for (const char* g : {"]", "^", "_", "`"}) glyphes += int(trace.Textes(g).size());
    EXPECT_EQ(glyphes, 16 - tardives);
}

TEST_F(DecProgTest, ConverseModeRelabelsTheYearsAndKeepsThePhaseTable)
{
    Ouvrir();
    EXPECT_TRUE(dp->windowTitle().endsWith(" - Déclinaisons et phases lunaires progressées du 20.03.2000 au 18.06.2000"))
        << dp->windowTitle().toStdString();
    std::vector<std::vector<QString>> table;
    for (int r = 0; r < 16; ++r) table.push_back(LigneGrille(r));
    EXPECT_TRUE(ChoisirCommandeFenetre(dp, "Progr. converses"));
    EXPECT_TRUE(dp->windowTitle().endsWith(" - Déclinaisons progressées converses du 21.12.1999 au 20.03.2000"))
        << dp->windowTitle().toStdString();
    for (const char* t : {"-90", "-80", "-10", "0 ans"}) EXPECT_EQ(trace.Textes(t).size(), 1u) << t;
    EXPECT_TRUE(trace.Textes("90 ans").empty());
    for (int r = 0; r < 16; ++r) EXPECT_EQ(LigneGrille(r), table[r]) << r;
    // The Moon's curve starts from swetest's Moon 90 days before birth.
    EXPECT_NEAR(dp->Series.LuneDepart, SwetestDecProg("d", 1, dp->JourNatal - 90, true).at(0),
                (1 + 0.3 * swetest_ut::EcartDeltaT(dp->JourNatal)) / 3600);
    // Ages read backward from the right edge.
    BougerSourisSur(dp->Image1, QPoint(dp->MargeGauche + dp->LargeurGraphe / 2, dp->MargeHaut + 10));
    EXPECT_TRUE(dp->Edit1->text().startsWith("-45.")) << dp->Edit1->text().toStdString();

    EXPECT_TRUE(ChoisirCommandeFenetre(dp, "Progr. directes"));
    for (const char* t : {"0", "10", "80", "90 ans"}) EXPECT_GE(trace.Textes(t).size(), 1u) << t;
}

TEST_F(DecProgTest, PortraitPageAddsPhasesWheelAndListLandscapeTheGraphOnly)
{
    Ouvrir();
    const QImage ecran = dp->Image1->Picture();
    BougerSourisSur(dp->Image1, QPoint(dp->MargeGauche + 100, dp->MargeHaut + 10));
    const QString lecture = dp->Edit1->text();
    Printer().SetOrientation(poPortrait);
    QString page = Pdf();
    EXPECT_NE(page.indexOf("Déclinaisons et phases lunaires progressées"), -1) << page.toStdString();
    EXPECT_NE(page.indexOf("01: "), -1);
    EXPECT_NE(page.indexOf("90 ans"), -1);
    EXPECT_EQ(dp->Image1->Picture(), ecran);
    BougerSourisSur(dp->Image1, QPoint(dp->MargeGauche + 100, dp->MargeHaut + 10));
    EXPECT_EQ(dp->Edit1->text(), lecture);

    Printer().SetOrientation(poLandscape);
    page = Pdf();
    EXPECT_NE(page.indexOf("Déclinaisons et phases lunaires progressées"), -1);
    EXPECT_EQ(page.indexOf("01: "), -1);
}

TEST_F(DecProgTest, SmallWheelDrawsAxesOnlyForAChartWithHousesAndBlackAndWhiteIsBlack)
{
    struct { uint8_t systeme; size_t fleches; } cas[] = {{1, 2}, {0, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(int(c.systeme));
        SystemeMaisons = c.systeme;
        ImpressionCouleur = false;
        Ouvrir();
        TCanvasEnregistreur papier(4960, 7016);
        ImprimerEnregistre(papier);
        EXPECT_EQ(papier.DuType(TTypeTrace::Polygone).size(), c.fleches);
        for (const TTrace& t : papier.Traces) {
            const TColor encre = t.Type == TTypeTrace::Texte ? t.Font.Color : t.Pen.Color;
            EXPECT_TRUE(encre == clBlack || encre == clSilver || encre == clWhite) << int(t.Type) << " " << std::hex << encre;
        }
        Printer().RemplacerCanvas(nullptr);
        delete dp;
        dp = nullptr;
    }
}

// The window samples the Sun, the Moon, the node and the planets through the chart's tables to
// build its series, its phase graph and its printed phase band: opening it, drawing it and
// printing it leave the chart as the window found it.
TEST_F(DecProgTest, OpeningDrawingAndPrintingLeaveTheChartAsFound)
{
    CalculerThemeCourant(SeparationGlyphes(9.5));
    CopierRadix();
    const TEtatTheme avant = TEtatTheme::Lire();
    dp = CreerFenetrePretee<TFormDecProg>();
    dp->CanvasRemplace1 = &trace;
    EXPECT_EQ(avant.Ecarts(TEtatTheme::Lire()), std::vector<std::string>{}) << "opened";
    dp->DessinPhasesSolairesEtNodales();
    EXPECT_EQ(avant.Ecarts(TEtatTheme::Lire()), std::vector<std::string>{}) << "phase graph";
    TCanvasEnregistreur papier(4960, 7016);
    ImprimerEnregistre(papier);
    EXPECT_EQ(avant.Ecarts(TEtatTheme::Lire()), std::vector<std::string>{}) << "printed";
}

TEST_F(DecProgTest, TheNatalSunAndMoonStayTheChartsThroughBothModes)
{
    Ouvrir();
    const double naissance = dp->JourNatal, ecart = swetest_ut::EcartDeltaT(naissance);
    // Degrees of arc allowed: 1" and the arc the difference of the two delta T moves the body.
    auto marge = [ecart](int point, double jd) {
        return (1 + std::fabs(swetest_ut::Vitesse(point, jd)) * ecart / 86400 * 3600) / 3600;
    };
    // The reference moment of column 6: 90 days before the birth in the converse mode.
    for (const bool converse : {true, false}) {
        SCOPED_TRACE(converse ? "converse" : "direct");
        if (converse)
            EXPECT_TRUE(ChoisirCommandeFenetre(dp, "Progr. converses"));
        else
            EXPECT_TRUE(ChoisirCommandeFenetre(dp, "Progr. directes"));
        const double jour = converse ? naissance - 90 : naissance;
        for (int p : {1, 2})
            EXPECT_NEAR(SeparationDegres(Positions[p][6] / DegVersRad, swetest_ut::Longitude(p, jour)), 0, marge(p, jour)) << p;
    }
}

// The graph of the lunation and nodal phases, drawn on a recording surface of the window's size.
class GraphePhases : public DecProgTest {
protected:
    TCanvasEnregistreur graphe{1300, 700};
    int hA = 0, gauche = 0, haut = 0, hauteur = 0, largeur = 0;
    void Dessiner()
    {
        Ouvrir();
        dp->CanvasRemplace2 = &graphe;
        dp->DessinPhasesSolairesEtNodales();
        graphe.Font.Name = "Arial";
        graphe.Font.Size = 8;
        hA = graphe.TextHeight("A");
        largeur = int(std::lround(1300 * 0.9));
        gauche = (1300 - largeur) / 2;
        haut = 8 * hA;
        hauteur = int(std::lround(700 * 0.6));
    }
    int Bas() const { return haut + hauteur; }
    // The column of a moment read on the picture's own rules, the dotted verticals through the
    // frame at 2 to 88 years (a day of ephemeris a year).
    double X(double jour) const
    {
        std::vector<int> regles;
        for (const TTrace* t : graphe.DuType(TTypeTrace::Ligne))
            if (t->Pen.Style == psDot && t->Pen.Color == clBlack && t->Points[0].x() == t->Points[1].x() &&
                t->Points[0].y() == Bas() && t->Points[1].y() == haut)
                regles.push_back(t->Points[0].x());
        EXPECT_EQ(regles.size(), 44u);
        if (regles.size() < 2) return 0;
        return regles.front() + (jour - dp->JourDebut - 2) * (regles.back() - regles.front()) / 86.0;
    }
    std::vector<const TTrace*> Lignes(TColor couleur) const
    {
        std::vector<const TTrace*> r;
        for (const TTrace* t : graphe.DuType(TTypeTrace::Ligne))
            if (t->Pen.Color == couleur) r.push_back(t);
        return r;
    }
};

// The UT moments in the 90 days after birth at which swetest's Moon stands `angle` degrees ahead
// of a body (1 the Sun, 13 the node).
std::vector<double> Passages(int corps, double angle, double debut)
{
    return swetest_ut::PassagesLune(
        [&](double jd) { return swetest_ut::Arc(swetest_ut::Longitude(2, jd) - swetest_ut::Longitude(corps, jd), angle); },
        debut, debut + 90, 2);
}

TEST_F(GraphePhases, TheLunationCurveTouchesBottomAndTopAtSwetestsNewAndFullMoons)
{
    Dessiner();
    std::vector<int> bas, haut_;
    for (const TTrace* t : Lignes(clBlue)) {
        EXPECT_EQ(t->Pen.Width, 2);
        if (t->Points[1].y() == Bas()) bas.push_back(t->Points[1].x());
        if (t->Points[1].y() == haut) haut_.push_back(t->Points[1].x());
    }
    const std::vector<double> nouvelles = Passages(1, 0, dp->JourDebut), pleines = Passages(1, 180, dp->JourDebut);
    ASSERT_EQ(bas.size(), nouvelles.size());
    ASSERT_EQ(haut_.size(), pleines.size());
    ASSERT_GE(nouvelles.size(), 3u);
    for (size_t i = 0; i < nouvelles.size(); ++i) EXPECT_NEAR(bas[i], X(nouvelles[i]), 1) << i;
    for (size_t i = 0; i < pleines.size(); ++i) EXPECT_NEAR(haut_[i], X(pleines[i]), 1) << i;
    // It starts from the natal elongation at the left edge.
    const TTrace* premier = Lignes(clBlue).front();
    double e = std::fmod(swetest_ut::Longitude(2, dp->JourNatal) - swetest_ut::Longitude(1, dp->JourNatal) + 720, 360);
    if (e > 180) e = 360 - e;
    EXPECT_EQ(premier->Points[0].x(), gauche);
    EXPECT_NEAR(premier->Points[0].y(), Bas() - hauteur * e / 180, 1);
}

// The node curve's letters at swetest's events read on the picture's rules, and the curve inside
// its frame: born on 21 March 2000 at 7h13, the Moon's opposition to its node comes 90 years and
// a quarter on, past the graph's right side, which the last day's motion had reached.
TEST_F(GraphePhases, TheNodeCurveLettersStandAtSwetestsConjunctionsAndOppositionsOfMoonAndNode)
{
    for (const auto& [date, heure] : {std::pair{"20/03/2000", "08h35m00"}, std::pair{"21/03/2000", "07h13m00"}}) {
        SCOPED_TRACE(date);
        graphe.Effacer();
        delete dp;
        FicheCourante.Date = date;
        FicheCourante.Heure = heure;
        Dessiner();
        for (auto [lettre, angle] : {std::pair{"M", 0.0}, std::pair{"W", 180.0}}) {
            SCOPED_TRACE(lettre);
            std::vector<const TTrace*> rouges;
            for (const TTrace* t : graphe.Textes(lettre))
                if (t->Font.Color == clRed) rouges.push_back(t);
            const std::vector<double> instants = Passages(13, angle, dp->JourNatal);
            ASSERT_GE(instants.size(), 3u);
            ASSERT_EQ(rouges.size(), instants.size());
            for (size_t i = 0; i < instants.size(); ++i) {
                graphe.Font = rouges[i]->Font;
                const int demi = graphe.TextHeight("A") / 2;
                EXPECT_NEAR(rouges[i]->Points[0].x() + demi, X(instants[i]), 1) << i;
            }
        }
        for (const TTrace* t : Lignes(clRed)) {
            if (t->Pen.Style != psDash) continue;
            for (const QPoint& p : t->Points) EXPECT_LE(p.x(), gauche + largeur);
        }
    }
}

TEST_F(GraphePhases, TheMeanCurveIsTheMeanOfBothPhasesDayByDay)
{
    Dessiner();
    const auto verts = Lignes(VertMoyen);
    ASSERT_EQ(verts.size(), 90u);
    for (int v : {1, 45, 90}) {
        SCOPED_TRACE(v);
        const double t = dp->JourDebut + v;
        auto plie = [](double a) {
            a = std::fmod(a + 720, 360);
            return a > 180 ? 360 - a : a;
        };
        const double lune = swetest_ut::Longitude(2, t);
        const double moyenne = (plie(lune - swetest_ut::Longitude(1, t)) + plie(lune + 90 - swetest_ut::Longitude(13, t))) / 2;
        EXPECT_NEAR(verts[v - 1]->Points[1].x(), X(t), 1);
        EXPECT_NEAR(verts[v - 1]->Points[1].y(), Bas() - hauteur * moyenne / 180, 1);
    }
}

TEST_F(GraphePhases, AClickInsideRingsThePointAndTheMenuSwapsTheTwoGraphs)
{
    Dessiner();
    struct Cas {
        int x, y;
        bool rond;
    };
    const Cas cas[] = {{dp->MargeGauche + 200, dp->MargeHaut + 50, true},
                       {dp->MargeGauche + dp->LargeurGraphe - 1, dp->MargeHaut + 1, true},
                       {dp->MargeGauche, dp->MargeHaut + 50, false},
                       {dp->MargeGauche + dp->LargeurGraphe, dp->MargeHaut + 50, false},
                       {dp->MargeGauche + 200, dp->MargeHaut, false}};
    // The phase graph is clicked once the menu has shown it.
    dp->show();
    EXPECT_TRUE(dp->Image1->isVisible());
    EXPECT_FALSE(dp->Image2->isVisible());
    EXPECT_TRUE(ChoisirCommandeFenetre(dp, "Graphe des phases"));
    EXPECT_FALSE(dp->Image1->isVisible());
    ASSERT_TRUE(dp->Image2->isVisible());
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        graphe.Effacer();
        QTest::mouseClick(dp->Image2, Qt::LeftButton, {}, QPoint(c.x, c.y));
        const auto ronds = graphe.DuType(TTypeTrace::Ellipse);
        ASSERT_EQ(ronds.size(), c.rond ? 1u : 0u);
        EXPECT_EQ(graphe.Traces.size(), ronds.size()) << "nothing else is drawn";
        if (!c.rond) continue;
        EXPECT_EQ(ronds[0]->Boite.Left, c.x - 16);
        EXPECT_EQ(ronds[0]->Boite.Top, c.y - 16);
        EXPECT_EQ(ronds[0]->Boite.Right, c.x + 16);
        EXPECT_EQ(ronds[0]->Boite.Bottom, c.y + 16);
        EXPECT_EQ(ronds[0]->Pen.Color, clBlack);
        EXPECT_EQ(ronds[0]->Pen.Width, 2);
        EXPECT_EQ(ronds[0]->Brush.Style, bsClear);
    }
    EXPECT_TRUE(ChoisirCommandeFenetre(dp, "Graphe des phases"));
    EXPECT_TRUE(dp->Image1->isVisible());
    EXPECT_FALSE(dp->Image2->isVisible());
}

}  // namespace
