// The ruler chains: the dispositor structure of the chart "Test" and of signs chosen for each
// kind of disc, worked out from the ruler tables; the layouts as the drawing's geometry; the
// window's restore, drag, clipboard copy and printed colours on the recording surface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>


#include <cmath>
#include <filesystem>

#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "platform/Canvas.h"
#include "techniques/traditional/ChainesPlanet.h"
#include "techniques/traditional/FixtureStructures.h"
#include "tests/support/TextePdf.h"
#include "tests/support/FenetrePretee.h"

namespace {


// Signs of planets 1..10 (0 for the planets a case leaves out).
std::array<int, 11> Signes(std::initializer_list<int> s)
{
    std::array<int, 11> a{};
    int i = 1;
    for (int v : s) a[i++] = v;
    return a;
}

// The chart "Test" (swetest): Sun and Mercury in Capricorn, Moon in Scorpio, Venus and Pluto in
// Sagittarius, Mars, Uranus and Neptune in Aquarius, Jupiter in Aries, Saturn in Taurus.
const std::array<int, 11> SignesEssai = Signes({10, 8, 10, 9, 11, 1, 2, 11, 11, 9});

TEST(Chaines, ChartTestWithSevenPlanetsHasOneLoopOfFour)
{
    const TStructureChaines s = CalculerChaines(SignesEssai, 7, MaitresTraditionnels);
    // Saturn rules Sun, Mercury and Mars; Mars rules Moon and Jupiter; Jupiter Venus; Venus Saturn.
    const int maitre[8] = {0, 7, 5, 7, 6, 7, 5, 4};
    for (int p = 1; p <= 7; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(s.Liens[maitre[p]][p], LienMaitre);
        EXPECT_EQ(s.Liens[p][maitre[p]], LienMaitrise);
    }
    // The loop of the last planet found on it (Saturn), in ruling order.
    EXPECT_EQ(s.Boucle, (std::vector<int>{7, 5, 6, 4}));
    const TColor couleurs[8] = {0, CouleurSansDignite, CouleurSansDignite, CouleurSansDignite,
                                CouleurBoucle, CouleurBoucle, CouleurBoucle, CouleurBoucle};
    for (int p = 1; p <= 7; ++p) EXPECT_EQ(s.Couleurs[p], couleurs[p]) << p;
    EXPECT_EQ(s.ElementsPlanetes[1], 2);  // Capricorn: earth
    EXPECT_EQ(s.ElementsPlanetes[2], 0);  // Scorpio: water
}

TEST(Chaines, ModernRulersGiveScorpioAquariusAndPiscesToPlutoUranusAndNeptune)
{
    const TStructureChaines s = CalculerChaines(SignesEssai, 10, MaitresModernes);
    EXPECT_EQ(s.Liens[10][2], LienMaitre);  // Pluto rules the Moon in Scorpio
    EXPECT_EQ(s.Liens[8][5], LienMaitre);   // Uranus rules Mars in Aquarius
    EXPECT_EQ(s.Liens[8][9], LienMaitre);   // and Neptune
    EXPECT_EQ(s.Couleurs[8], CouleurDomicile);
    EXPECT_TRUE(s.Boucle.empty());
    // With a Piscean Moon, Neptune rules it.
    std::array<int, 11> signes = SignesEssai;
    signes[2] = 12;
    EXPECT_EQ(CalculerChaines(signes, 10, MaitresModernes).Liens[9][2], LienMaitre);
    EXPECT_EQ(CalculerChaines(signes, 7, MaitresTraditionnels).Liens[6][2], LienMaitre);
}

// The arrangement: every kind of disc where the layout puts it (R = 20).
TEST(Chaines, ArrangementPlacesEachKindOfDisc)
{
    constexpr int R = 20;
    struct Cas {
        const char* quoi;
        std::array<int, 11> signes;
        std::vector<std::pair<int, TColor>> couleurs;
        std::vector<std::pair<int, QPoint>> centres;
    } cas[] = {
        {"Mars in Taurus, Venus in Aries: reception, top row from the right",
         Signes({5, 4, 3, 1, 2, 9, 10}),
         {{4, CouleurReception}, {5, CouleurReception}},
         {{4, QPoint(700 - 2 * R, 4)}, {5, QPoint(700 - 4 * R, 4)}}},
        {"planets in their own signs: top row from the left, in planet order",
         Signes({11, 4, 6, 7, 1, 9, 10}),
         {{1, CouleurBoutChaine}, {2, CouleurDomicile}, {3, CouleurDomicile}, {7, CouleurDomicile}},
         {{2, QPoint(40, 4)}, {3, QPoint(80, 4)}, {4, QPoint(120, 4)}, {5, QPoint(160, 4)},
          {6, QPoint(200, 4)}, {7, QPoint(240, 4)}}},
        {"Sun in Gemini, Mercury in Taurus, Venus in Leo: a loop on the inner circle",
         Signes({3, 4, 2, 5, 1, 9, 10}),
         {{1, CouleurBoucle}, {3, CouleurBoucle}, {4, CouleurBoucle}},
         // Venus, Mercury, Sun at pi, pi + 2pi/3, pi + 4pi/3 on a radius of 224 - 10, raised by 10.
         {{4, QPoint(350 - 214, 340)},
          {3, QPoint(350 + int(Round(std::cos(5 * M_PI / 3) * 214)), 340 - int(Round(std::sin(5 * M_PI / 3) * 214)))},
          {1, QPoint(350 + int(Round(std::cos(7 * M_PI / 3) * 214)), 340 - int(Round(std::sin(7 * M_PI / 3) * 214)))}}},
        {"a planet ruled by one and ruling none is a chain end",
         Signes({1, 1, 1, 1, 1, 1, 1}),
         {{1, CouleurBoutChaine}, {5, CouleurDomicile}, {7, CouleurBoutChaine}},
         {}},
        {"a planet in reception that also rules another stays yellow",
         Signes({8, 4, 3, 1, 2, 9, 10}),
         {{4, CouleurReception}, {5, CouleurReception}, {1, CouleurBoutChaine}},
         {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        TStructureChaines s = CalculerChaines(c.signes, 7, MaitresTraditionnels);
        std::array<QPoint, 11> centres = DispositionCercle(7);
        ArrangerPastilles(s, centres, R);
        for (const auto& [p, couleur] : c.couleurs) EXPECT_EQ(s.Couleurs[p], couleur) << p;
        for (const auto& [p, centre] : c.centres) EXPECT_EQ(centres[p], centre) << p;
    }
}

TEST(Chaines, ReceptionIsOneDoubleHeadedArrowAndNoLoop)
{
    const TStructureChaines s = CalculerChaines(Signes({5, 4, 3, 1, 2, 9, 10}), 7, MaitresTraditionnels);
    EXPECT_EQ(s.Liens[4][5], LienReception);
    EXPECT_EQ(s.Liens[5][4], LienReception);
    EXPECT_TRUE(s.Boucle.empty());
    TCanvasEnregistreur c;
    std::array<QPoint, 11> centres{};
    for (int p = 1; p <= 7; ++p) centres[p] = QPoint(100 * p, 100);
    DessinerLiens(c, s, centres, 20, 0x0000FF, 2);
    // Heads: one for each single link, two for the reception.
    int liens = 0;
    for (int i = 1; i <= 7; ++i)
        for (int j = i; j <= 7; ++j) liens += s.Liens[i][j] != 0;
    EXPECT_EQ(c.DuType(TTypeTrace::Polygone).size(), size_t(liens + 1));
    EXPECT_EQ(c.DuType(TTypeTrace::Ligne).size(), size_t(liens));
}

// Two discs side by side: the arrow runs between the facing rims, head at the ruled planet,
// 7.5 w long and 4 w half wide.
TEST(Chaines, ArrowRunsRimToRimWithItsHeadAtTheRuledPlanet)
{
    QPoint a, b;
    PointsDeContact(QPoint(100, 300), QPoint(300, 300), 20, a, b);
    EXPECT_EQ(a, QPoint(120, 300));
    EXPECT_EQ(b, QPoint(280, 300));
    PointsDeContact(QPoint(300, 300), QPoint(300, 100), 20, a, b);
    EXPECT_EQ(a, QPoint(300, 280));
    EXPECT_EQ(b, QPoint(300, 120));
    TCanvasEnregistreur c;
    TracerFleche(c, QPoint(120, 300), QPoint(280, 300), false, 0x0000FF, 2);
    const auto tetes = c.DuType(TTypeTrace::Polygone);
    ASSERT_EQ(tetes.size(), 1u);
    EXPECT_EQ(tetes[0]->Points, (std::vector<QPoint>{QPoint(280, 300), QPoint(265, 308), QPoint(265, 292)}));
    EXPECT_EQ(c.DuType(TTypeTrace::Ligne)[0]->Pen.Width, 2);
    c.Effacer();
    TracerFleche(c, QPoint(5, 5), QPoint(5, 5), true, 0, 2);
    EXPECT_TRUE(c.Traces.empty());
}

// Centring the bounding box, then snapping to a grid of Round(1.5 R) (R = 20: 30).
TEST(Chaines, AligningCentresTheBoxAndSnapsToTheGrid)
{
    std::array<QPoint, 11> centres{};
    centres[1] = QPoint(100, 100);
    centres[2] = QPoint(400, 200);
    centres[3] = QPoint(250, 115);
    AlignerCentrer(centres, 3, 20);
    // Box 100..400 x 100..200 moved by (+100, +200), then 200 -> 210, 500 -> 510, 350 -> 360,
    // 300, 400 -> 390, and 315, exactly half a step past 300, back to 300.
    EXPECT_EQ(centres[1], QPoint(210, 300));
    EXPECT_EQ(centres[2], QPoint(510, 390));
    EXPECT_EQ(centres[3], QPoint(360, 300));
    // A disc dragged off the drawing still counts in the box.
    centres[1] = QPoint(-100, 350);
    centres[2] = QPoint(500, 350);
    AlignerCentrer(centres, 2, 20);
    EXPECT_EQ(centres[1], QPoint(60, 360));
    EXPECT_EQ(centres[2], QPoint(660, 360));
}

// A reception's two discs touch in their row: on the grid they stay apart.
TEST(Chaines, AligningKeepsTouchingDiscsApart)
{
    constexpr int R = 20;
    // Wherever the box puts the pair against the grid's step (30 pixels).
    for (int decalage = 0; decalage < 30; ++decalage) {
        std::array<QPoint, 11> centres{};
        centres[1] = QPoint(700 - 2 * R, 4);
        centres[2] = QPoint(700 - 4 * R, 4);
        centres[3] = QPoint(350, 340);
        centres[1].rx() -= decalage;
        centres[2].rx() -= decalage;
        AlignerCentrer(centres, 3, R);
        for (int p = 1; p <= 3; ++p)
            for (int q = p + 1; q <= 3; ++q) {
                const QPoint e = centres[p] - centres[q];
                EXPECT_GE(e.x() * e.x() + e.y() * e.y(), 4 * R * R) << p << " and " << q << ", " << decalage;
            }
    }
}

using FenetreChaines = FixtureStructures;

TEST_F(FenetreChaines, OpensOnSevenDiscsAndSwitchesToTen)
{
    auto* f = CreerFenetrePretee<TFormChPlanet>();
    EXPECT_EQ(f->Structure.NbPlanetes, 7);
    EXPECT_EQ(f->Structure.Liens[5][2], LienMaitre);  // Mars rules the Scorpio Moon
    f->RadioGroupNombre->button(1)->click();
    EXPECT_EQ(f->Structure.NbPlanetes, 10);
    EXPECT_EQ(f->Structure.Liens[10][2], LienMaitre);
    // Every centre on the grid, inside the drawing.
    const int g = int(Round(1.5 * f->RayonPastille));
    for (int p = 1; p <= 10; ++p) {
        EXPECT_EQ(f->Centres[p].x() % g, 0) << p;
        EXPECT_EQ(f->Centres[p].y() % g, 0) << p;
    }
    f->close();
}

TEST_F(FenetreChaines, RestoreAfterADragGivesBackTheLayout)
{
    auto* f = CreerFenetrePretee<TFormChPlanet>();
    const auto avant = f->Centres;
    const QPoint depart = f->Centres[3];
    f->PresserSouris(depart);
    EXPECT_EQ(f->PastilleChoisie, 3);
    f->DeplacerSouris(QPoint(650, 650));
    f->RelacherSouris(QPoint(660, 640));
    EXPECT_EQ(f->PastilleChoisie, 0);
    EXPECT_EQ(f->Centres[3], QPoint(660, 640));
    // The dragged disc is drawn last, on top of the others.
    EXPECT_EQ(f->DessinChaines.pixelColor(660, 640 - f->RayonPastille + 3).rgb() & 0xFFFFFF,
              RgbDeTColor(f->Structure.Couleurs[3]) & 0xFFFFFF);
    f->BtnRestaurer->click();
    EXPECT_EQ(f->Centres, avant);
    f->close();
}

TEST_F(FenetreChaines, CtrlCCopiesTheSevenHundredPixelSquare)
{
    QApplication::clipboard()->clear();
    auto* f = CreerFenetrePretee<TFormChPlanet>();
    QKeyEvent touche(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c");
    QApplication::sendEvent(f, &touche);
    const QImage image = QApplication::clipboard()->image();
    EXPECT_EQ(image.size(), QSize(700, 700));
    // What the window shows, arrows included.
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), f->ImageAffichee().convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(f->ImageAffichee(), f->DessinChaines);
    f->close();
}

TEST_F(FenetreChaines, BlackPrintingGivesWhiteDiscsAndBlackArrows)
{
    setenv("VESPRA_PRINT_PDF", (dossier / "chaines.pdf").c_str(), 1);
    auto* f = CreerFenetrePretee<TFormChPlanet>();
    for (bool couleurs : {false, true}) {
        SCOPED_TRACE(couleurs);
        TCanvasEnregistreur c(5000, 7000);
        c.Imprimante = true;
        Printer().RemplacerCanvas(&c);
        f->CheckCouleurs->setChecked(couleurs);
        f->ButtonImprimer->click();
        const auto disques = c.DuType(TTypeTrace::Ellipse);
        ASSERT_EQ(disques.size(), 7u);
        for (int p = 1; p <= 7; ++p)
            EXPECT_EQ(disques[p - 1]->Brush.Color, couleurs ? f->Structure.Couleurs[p] : TColor(0xFFFFFF));
        const auto traits = c.DuType(TTypeTrace::Ligne);
        ASSERT_FALSE(traits.empty());
        for (const TTrace* t : traits)
            if (t->Pen.Width == 6) {
                EXPECT_EQ(t->Pen.Color, couleurs ? TColor(0x0000FF) : TColor(0));
            }
        const auto titre = c.Textes(QString::fromUtf8("Chaînes planétaires   "));
        ASSERT_EQ(titre.size(), 1u);
        EXPECT_EQ(titre[0]->Font.Color, TColor(0));
        EXPECT_TRUE(f->PaintBox1->isEnabled());
    }
    f->close();
}

// A black page printed after a coloured one carries no colour: the page as a picture has no red
// pixel, heading included.
TEST_F(FenetreChaines, ABlackPageAfterAColouredOneHasNoColour)
{
    auto* f = CreerFenetrePretee<TFormChPlanet>();
    const std::filesystem::path couleur = dossier / "couleur.pdf", noir = dossier / "noir.pdf";
    setenv("VESPRA_PRINT_PDF", couleur.c_str(), 1);
    f->ButtonImprimer->click();
    setenv("VESPRA_PRINT_PDF", noir.c_str(), 1);
    f->CheckCouleurs->setChecked(false);
    f->ButtonImprimer->click();
    const QImage page = ImagePagePdf(noir, 40);
    ASSERT_FALSE(page.isNull());
    int rouges = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            rouges += c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    EXPECT_EQ(rouges, 0);
    f->close();
}

}  // namespace
