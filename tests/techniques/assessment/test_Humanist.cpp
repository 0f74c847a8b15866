// The humanist wheel: domitudes without latitude against the library's Placidus house positions
// (and swetest's for the T1 Sun), degrees that never set or never rise beyond the polar circle,
// the wheel and its aspect table on chart T1 (the Sun's pointer, the pairs the table tests,
// points 28 and 29, the house system the window was opened under), the printed page, and the
// refusal of an unreadable latitude.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/support/FenetrePretee.h"
#include "BilanRedimensionneEssai.h"
#include "tests/support/OptionsEssai.h"
#include "FixtureBilanT1.h"
#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/SweTest.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/assessment/Humanist.h"
#include "support/DomitudeBibliotheque.h"
#include "tests/support/CommandesFenetre.h"

namespace {

class HumanistT1 : public FixtureBilanT1 {
protected:
    double Separation() const override { return 9; }
    std::unique_ptr<TFormHumanist> Ouvrir()
    {
        return std::unique_ptr<TFormHumanist>(
            static_cast<TFormHumanist*>(CreerFenetrePretee("TFormHumanist", nullptr)));
    }
    // The wheel as the window draws it, on a recording surface of the picture's size.
    static void Dessiner(TFormHumanist& f, TCanvasEnregistreur& c)
    {
        f.DessinerTheme(c, f.Image1->width(), f.Image1->height());
    }
    // The aspect glyphs (codes 186 to 212 of the symbol font) written in the table.
    static int GlyphesAspects(const TCanvasEnregistreur& c)
    {
        int n = 0;
        for (const TTrace* t : c.DuType(TTypeTrace::Texte))
            for (int a = 1; a <= NbAspects; ++a)
                if (t->Texte == CarAnsi(static_cast<unsigned char>(185 + a))) ++n;
        return n;
    }
};

TEST(DomitudeSansLatitude, MatchesTheLibraryPlacidusHousePositionOfAZeroLatitudeDegree)
{
    const double eps = 23.44;
    struct Cas {
        double latitude, ramc;
    };
    // Middle latitudes both sides of the equator, the equator itself, and 65° where no ecliptic
    // degree is circumpolar yet.
    const Cas cas[] = {{48.8667, 282.65}, {-33.9, 17.3}, {0, 123.4}, {65, 201.0}, {-65, 300.5}, {10.5, 0}};
    for (const Cas& k : cas)
        for (double lambda = 0; lambda < 360; lambda += 7.5) {
            const double attendu = DomitudeSwe(k.ramc, k.latitude, eps, 'P', lambda, 0);
            const double d = DomitudeSansLatitude(lambda * DegVersRad, eps * DegVersRad, k.latitude * DegVersRad, k.ramc * DegVersRad) / DegVersRad;
            EXPECT_NEAR(Ecart(d, attendu), 0, 1e-4) << "phi " << k.latitude << " ramc " << k.ramc << " lambda " << lambda;
        }
}

TEST(DomitudeSansLatitude, MeridiansAndCircumpolarDegreesBeyondThePolarCircle)
{
    const double eps = 23.44 * DegVersRad;
    // 90° of longitude has the right ascension 90°: on the upper meridian when the RAMC is 90°,
    // on the lower one when it is 270°.
    EXPECT_NEAR(DomitudeSansLatitude(90 * DegVersRad, eps, 48 * DegVersRad, 90 * DegVersRad), 3 * Pi / 2, 1e-9);
    EXPECT_NEAR(DomitudeSansLatitude(90 * DegVersRad, eps, 48 * DegVersRad, 270 * DegVersRad), Pi / 2, 1e-9);
    EXPECT_NEAR(DomitudeSansLatitude(270 * DegVersRad, eps, -30 * DegVersRad, 270 * DegVersRad), 3 * Pi / 2, 1e-9);
    // At 70° N 90° never sets and 270° never rises; on the meridians they still take the
    // meridians' domitudes, not the horizon's.
    EXPECT_NEAR(DomitudeSansLatitude(90 * DegVersRad, eps, 70 * DegVersRad, 90 * DegVersRad), 3 * Pi / 2, 1e-9);
    EXPECT_NEAR(DomitudeSansLatitude(270 * DegVersRad, eps, 70 * DegVersRad, 90 * DegVersRad), Pi / 2, 1e-9);
    // At 70° N the degrees near 90° never set and those near 270° never rise: every degree keeps
    // a domitude in the half of the sky it never leaves, whatever the hour.
    for (double ramc = 0; ramc < 360; ramc += 15)
        for (double lambda = 0; lambda < 360; lambda += 5) {
            const double d = DomitudeSansLatitude(lambda * DegVersRad, eps, 70 * DegVersRad, ramc * DegVersRad);
            ASSERT_TRUE(std::isfinite(d)) << ramc << " " << lambda;
            EXPECT_GE(d, 0);
            EXPECT_LE(d, DeuxPi + 1e-12);
            if (std::fabs(lambda - 90) <= 20) {
                EXPECT_GE(d, Pi - 1e-9) << "never sets: " << ramc << " " << lambda;
            }
            if (std::fabs(lambda - 270) <= 20) {
                EXPECT_LE(d, Pi + 1e-9) << "never rises: " << ramc << " " << lambda;
            }
        }
}

TEST_F(HumanistT1, TheSunStandsAtSwetestsPlacidusHousePositionAndItsPointerStartsThere)
{
    // 1 January 1980 12h00 UT at 48°52'N 2°21'E: the Sun's house position 9.924.
    const auto sw = swetest::Executer("-b1.1.1980 -ut12:00 -p0 -house2.35,48.866666667,P -fPlj");
    ASSERT_GE(sw.size(), 1u);
    const double attendu = (sw[0][1] - 1) * 30;
    ASSERT_NEAR(attendu, 267.73, 0.01);
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle().toStdString(), TitreTheme);
    EXPECT_NEAR(Positions[1][7] / DegVersRad, attendu, 1.0 / 60);
    EXPECT_EQ(Positions[11][7], 0);
    EXPECT_DOUBLE_EQ(Positions[12][7], 3 * Pi / 2);

    TCanvasEnregistreur c(f->Image1->width(), f->Image1->height());
    Dessiner(*f, c);
    // The wheel's centre is the green circle's; the pointer of the Sun starts on the inner circle
    // at the Sun's domitude, the Ascendant on the left.
    QPoint centre;
    int rayonInterieur = 0;
    for (const TTrace* t : c.DuType(TTypeTrace::Ellipse)) {
        if (t->Pen.Color == 0x008000) centre = QPoint((t->Boite.Left + t->Boite.Right) / 2, (t->Boite.Top + t->Boite.Bottom) / 2);
        else if (t->Pen.Color == clBlack && rayonInterieur == 0) rayonInterieur = t->Boite.Width() / 2;
    }
    ASSERT_GT(rayonInterieur, 0);
    int pointeurs = 0;
    for (const TTrace* t : c.DuType(TTypeTrace::Ligne)) {
        if (t->Pen.Color != CouleurPointImpression[1]) continue;
        const QPoint p = t->Points[0] - centre;
        const QPoint q = t->Points[1] - centre;
        // Aspect lines start there too, but stay inside the inner circle.
        if (std::abs(std::hypot(p.x(), p.y()) - rayonInterieur) > 1.5 || std::hypot(q.x(), q.y()) < 1.2 * rayonInterieur)
            continue;
        const double angle = std::atan2(-p.y(), p.x()) / DegVersRad;
        if (std::fabs(Ecart(angle, 180 + attendu)) < 0.5) ++pointeurs;
    }
    EXPECT_EQ(pointeurs, 1);
}

TEST_F(HumanistT1, TheTableTestsEveryPairOfItsPointsButAscendantAndMC)
{
    // With one aspect whose orb takes every separation, each pair tested gets its glyph.
    for (int a = 1; a <= NbAspects; ++a) AspectsActifs[a] = 'n';
    AspectsActifs[1] = 'o';
    OrbesAspects[1] = float(Pi);
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    TCanvasEnregistreur c(f->Image1->width(), f->Image1->height());
    Dessiner(*f, c);
    EXPECT_EQ(GlyphesAspects(c), 15 * 14 / 2 - 1);
    // The house system is the one the window's chart was computed under: the program's set to
    // none since leaves its table whole, and a window opened without houses keeps to the ten
    // planets.
    SystemeMaisons = 0;
    c.Effacer();
    Dessiner(*f, c);
    EXPECT_EQ(GlyphesAspects(c), 15 * 14 / 2 - 1);
    auto sansMaisons = Ouvrir();
    ASSERT_TRUE(sansMaisons);
    c.Effacer();
    Dessiner(*sansMaisons, c);
    EXPECT_EQ(GlyphesAspects(c), 10 * 9 / 2);
}

TEST_F(HumanistT1, PointsWithoutDomitudeStayOffTheWheel)
{
    PointsAffiches.set(28);
    PointsAffiches.set(29);
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    TCanvasEnregistreur c(f->Image1->width(), f->Image1->height());
    Dessiner(*f, c);
    const auto ecrit = [&](int point) {
        for (const TTrace* t : c.DuType(TTypeTrace::Texte))
            if (t->Texte == CarAnsi(static_cast<unsigned char>(GlyphePoint[point]))) return true;
        return false;
    };
    for (int p = 1; p <= 10; ++p) EXPECT_TRUE(ecrit(p)) << p;
    EXPECT_FALSE(ecrit(28));
    EXPECT_FALSE(ecrit(29));
    // The display set is the session's: it stays as it was.
    EXPECT_TRUE(PointsAffiches.test(28) && PointsAffiches.test(29));
}

TEST_F(HumanistT1, AChartAt70NorthDrawsEveryBodyAtANumber)
{
    FicheCourante = TFicheClient{"Nord", "", "21/06/1990", "12h00m00", "Tromso", "70.00", "019.00", "1.00.00", ""};
    CalculerThemeCourant(static_cast<float>(9 * DegVersRad));
    CopierRadix();
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    for (int p = 1; p <= 15; ++p) EXPECT_TRUE(std::isfinite(Positions[p][7])) << p;
    TCanvasEnregistreur c(f->Image1->width(), f->Image1->height());
    Dessiner(*f, c);
    // Each body's glyph stands out in its ring: one the wheel could not place would stand at its
    // centre.
    const TTrace* roue = nullptr;
    for (const TTrace* e : c.DuType(TTypeTrace::Ellipse))
        if (!roue || e->Boite.Width() > roue->Boite.Width()) roue = e;
    ASSERT_NE(roue, nullptr);
    const double cx = (roue->Boite.Left + roue->Boite.Right) / 2.0, cy = (roue->Boite.Top + roue->Boite.Bottom) / 2.0;
    int glyphes = 0;
    for (const TTrace* t : c.DuType(TTypeTrace::Texte))
        for (int p = 1; p <= 10; ++p)
            if (t->Texte == CarAnsi(static_cast<unsigned char>(GlyphePoint[p]))) {
                ++glyphes;
                EXPECT_GT(std::hypot(t->Points[0].x() - cx, t->Points[0].y() - cy), 0.3 * roue->Boite.Width() / 2) << p;
            }
    EXPECT_GE(glyphes, 10);
    for (const TTrace* t : c.DuType(TTypeTrace::Ligne))
        for (const QPoint& p : t->Points) {
            EXPECT_TRUE(p.x() >= 0 && p.x() <= f->Image1->width()) << p.x();
            EXPECT_TRUE(p.y() >= 0 && p.y() <= f->Image1->height()) << p.y();
        }
}

TEST_F(HumanistT1, PageAndUnreadableLatitude)
{
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    const auto pdf = SortiePdf("humaniste.pdf");
    ASSERT_TRUE(ChoisirCommandeFenetre(f.get(), "Imprimer"));
    const std::string texte = Outil("pdftotext", pdf);
    EXPECT_NE(texte.find("Domification : Placidus"), std::string::npos) << texte;
    EXPECT_NE(texte.find("T1"), std::string::npos) << texte;
    EXPECT_FALSE(ImpressionEnCours);

    FicheCourante.Lat = "nord";
    EffacerMessagesEnregistres();
    EXPECT_EQ(CreerFenetrePretee("TFormHumanist", nullptr), nullptr);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("Latitude"), std::string::npos);
}

const TCasBilanRedimensionne CasHumanisteRedimensionne{
    "TFormHumanist", "ModeleHumaniste1Click", [](QWidget& w) { return static_cast<TFormHumanist&>(w).Image1; }};

TEST_F(BilansRedimensionnes, HumanistWheelAfterAnotherChartWindowAndAResizeIsAFreshWindowsOnItsChart)
{
    ComparerApresRedimension(CasHumanisteRedimensionne);
}

// "Aucune domification" applied in the options once the wheel is open: its aspect table keeps
// the houses its chart was computed with, and the wheel resized is the one a window opened before
// the change shows at that size.
TEST_F(BilansRedimensionnes, HumanistWheelResizedAfterTheHouseSystemChangedKeepsItsOwn)
{
    const QSize taille(900, 600);
    const QImage attendue = ImageFraiche(CasHumanisteRedimensionne, taille);
    ASSERT_TRUE(ImageEncree(attendue));
    QPointer<QWidget> w = OuvrirSurB(CasHumanisteRedimensionne);
    ASSERT_TRUE(w);
    AppliquerSystemeMaisonsOptions(*f, 0);
    EffacerMessagesEnregistres();
    w->resize(taille);
    TournerBoucleEssai();
    ASSERT_TRUE(w);
    const QImage vue = CasHumanisteRedimensionne.image(*w)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(vue.size(), attendue.size());
    EXPECT_TRUE(vue == attendue);
}

}  // namespace
