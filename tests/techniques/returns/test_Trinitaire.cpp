// The trinitarian chart: its wheel and header on a recording surface with hand-set positions, the
// window on a computed chart (house system put back on closing, copies), and the printed page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <set>

#include "tests/support/FenetrePretee.h"
#include "app/Fenetres.h"
#include "core/GardeTheme.h"
#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "drawing/FixtureTheme.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "support/ThemeEssai.h"
#include "techniques/returns/Trinitaire.h"
#include "core/Angles.h"

namespace {
bool TexteEcrit(const TCanvasEnregistreur& c, const QString& texte) { return !c.Textes(texte).empty(); }

// The angles (degrees, 0..360, counter-clockwise, start angle removed) of the lines drawn from
// radius r1 to r2 around (X, Y).
std::multiset<int> AnglesRadiaux(const TCanvasEnregistreur& c, int X, int Y, int r1, int r2, float depart)
{
    std::multiset<int> angles;
    for (const TTrace* t : c.DuType(TTypeTrace::Ligne)) {
        const QPoint a = t->Points[0], b = t->Points[1];
        const double ra = std::hypot(a.x() - X, a.y() - Y), rb = std::hypot(b.x() - X, b.y() - Y);
        if (std::abs(ra - r1) > 1.5 || std::abs(rb - r2) > 1.5) continue;
        double ang = std::atan2(-(b.y() - Y), b.x() - X) - depart;
        ang = std::fmod(ang / DegVersRad + 720.0, 360.0);
        angles.insert(static_cast<int>(std::lround(ang)) % 360);
    }
    return angles;
}

// Aspect glyphs (chr 186 .. 212) written with the symbol font.
int GlyphesAspects(const TCanvasEnregistreur& c)
{
    int n = 0;
    for (const TTrace& t : c.Traces)
        if (t.Type == TTypeTrace::Texte && t.Texte.size() == 1 && t.Texte.at(0).unicode() >= 0xBA &&
            t.Texte.at(0).unicode() <= 0xD4 && t.Font.Name == QStringLiteral("Vespra S"))
            ++n;
    return n;
}

class RoueTrinitaire : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::PreparerTheme();
        SystemeMaisons = 4;
        Positions[2][1] = 50 * DegVersRad;  // the Moon at 20° Taurus
        Positions[11][1] = 100 * DegVersRad;
        Cuspides[1] = static_cast<float>(85.5 * DegVersRad);
        ForcerHauteurEcran(1000);
    }
    void TearDown() override { ForcerHauteurEcran(0); }
};

TEST_F(RoueTrinitaire, LunarHousesStartHalfAHouseBeforeTheMoon)
{
    TCanvasEnregistreur c(1200, 800);
    const TRoueTrinitaire r = DessinerRoueTrinitaire(c, 1200, 800);
    EXPECT_TRUE(TexteEcrit(c, QString::fromUtf8("Mais. Lun. : 05°00")));
    // The Sun at 15°15' Aries: its first house opens at 0°15' Aries.
    EXPECT_TRUE(TexteEcrit(c, QString::fromUtf8("Mais. Sol. : 00°15")));
    EXPECT_TRUE(TexteEcrit(c, QString::fromUtf8("Mais. Asc. : 25°30")));

    // The Moon ring's twelve lines sit at Moon + 15° + k * 30°: the Moon is mid-house 1.
    const int Q = static_cast<int>(std::lround(0.18 * 800)), R = static_cast<int>(std::lround(1.2 * Q));
    const int S = static_cast<int>(std::lround(1.15 * R)), S2 = static_cast<int>(std::lround(1.15 * S));
    const std::multiset<int> lune = AnglesRadiaux(c, r.cx, r.cy, S, S2, r.depart);
    ASSERT_EQ(lune.size(), 12u);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(lune.count((65 + 30 * k) % 360), 1u) << k;
    // House 1 of the Moon ring (its numbers in the line colour) is written on the Moon itself.
    bool unSurLaLune = false;
    for (const TTrace* t : c.Textes(QStringLiteral("1"))) {
        if (t->Font.Color != CouleurTrait) continue;
        TCanvasEnregistreur mesure;
        mesure.Font = t->Font;
        const QPoint centre = t->Points[0] + QPoint(mesure.TextWidth("12") / 2, mesure.TextHeight("12") / 2);
        const double a = std::fmod(std::atan2(-(centre.y() - r.cy), centre.x() - r.cx) / DegVersRad - r.depart / DegVersRad + 720, 360);
        if (std::abs(a - 50) < 1 && std::abs(std::hypot(centre.x() - r.cx, centre.y() - r.cy) - (S + S2) / 2.0) < 2)
            unSurLaLune = true;
    }
    EXPECT_TRUE(unSurLaLune);
}

// The East point in blue and the rising point in red: dots 8 pixels across centred on the first
// ring outside the signs, at their longitudes.
TEST_F(RoueTrinitaire, EastAndRisingPointsAreDotsOnTheFirstRing)
{
    PointEst = static_cast<float>(200 * DegVersRad);
    PointLever = static_cast<float>(120 * DegVersRad);
    TCanvasEnregistreur c(1200, 800);
    const TRoueTrinitaire r = DessinerRoueTrinitaire(c, 1200, 800);
    const int Q = static_cast<int>(std::lround(0.18 * 800)), R = static_cast<int>(std::lround(1.2 * Q));
    const int S = static_cast<int>(std::lround(1.15 * R));
    struct Cas {
        const char* nom;
        double longitude;
        TColor couleur;
    };
    for (const Cas& p : {Cas{"East point", 200, clBlue}, Cas{"rising point", 120, clRed}}) {
        SCOPED_TRACE(p.nom);
        int trouves = 0;
        for (const TTrace* e : c.DuType(TTypeTrace::Ellipse)) {
            if (e->Brush.Color != p.couleur || e->Brush.Style != bsSolid) continue;
            const double x = (e->Boite.Left + e->Boite.Right) / 2.0, y = (e->Boite.Top + e->Boite.Bottom) / 2.0;
            const double a = std::fmod(std::atan2(-(y - r.cy), x - r.cx) / DegVersRad - r.depart / DegVersRad + 720, 360);
            if (std::abs(a - p.longitude) > 1 || std::abs(std::hypot(x - r.cx, y - r.cy) - S) > 1.5) continue;
            EXPECT_EQ(e->Boite.Width(), 8);
            EXPECT_EQ(e->Boite.Height(), 8);
            EXPECT_EQ(e->Pen.Color, p.couleur);
            ++trouves;
        }
        EXPECT_EQ(trouves, 1);
    }
}

TEST_F(RoueTrinitaire, APairInTwoOrbsShowsOnlyTheFirstAspectOfTheTable)
{
    // Sun and Mercury 44° apart: within the 45° aspect (orb 2°) and nothing else...
    Positions[3][1] = Positions[1][1] + 44 * DegVersRad;
    // ... and with a wide 30° orb as well, the semi-sextile (earlier in the table) wins.
    OrbesAspects[2] = static_cast<float>(15 * DegVersRad);
    TCanvasEnregistreur c(1200, 800);
    DessinerRoueTrinitaire(c, 1200, 800);
    int demiCarre = 0, semiSextile = 0;
    for (const TTrace& t : c.Traces) {
        if (t.Type != TTypeTrace::Texte) continue;
        if (t.Texte == CarAnsi(185 + 3)) ++demiCarre;
        if (t.Texte == CarAnsi(185 + 2)) ++semiSextile;
    }
    EXPECT_GE(semiSextile, 1);
    // The Sun-Mercury pair gives no 45° glyph at all.
    OrbesAspects[2] = static_cast<float>(2 * DegVersRad);
    TCanvasEnregistreur d(1200, 800);
    DessinerRoueTrinitaire(d, 1200, 800);
    int demiCarreSeul = 0;
    for (const TTrace& t : d.Traces)
        if (t.Type == TTypeTrace::Texte && t.Texte == CarAnsi(185 + 3)) ++demiCarreSeul;
    EXPECT_EQ(demiCarreSeul, demiCarre + 1);
}

TEST_F(RoueTrinitaire, SolarChartCentresHouseOneOnTheSunAndDrawsNodeAspectsButNotPlutos)
{
    // The Moon opposite the North Node, Pluto opposite it too (3° off).
    Positions[13][1] = Positions[2][1] + M_PI;
    Positions[10][1] = Positions[13][1] + M_PI + 3 * DegVersRad;
    for (int n = 1; n <= NbAspects; ++n) CouleurAspectEcran[n] = 0x111111 * (n % 10);
    CouleurAspectEcran[9] = 0x0000AA;
    TCanvasEnregistreur c(1200, 700);
    const int r1 = 140, r2 = 168;
    const float debut = static_cast<float>(M_PI - Positions[1][1]);
    DessinerThemeIsoleTrinitaire(c, 300, 364, r1, r2, debut, 1);
    // House lines at Sun - 15° + k * 30°: 14° after the Sun is house I, 16° after is house II.
    const int hr = static_cast<int>(std::lround(1.15 * r2));
    const std::multiset<int> maisons = AnglesRadiaux(c, 300, 364, r2, hr, debut);
    ASSERT_EQ(maisons.size(), 12u);
    const int soleil = static_cast<int>(std::lround(Positions[1][1] / DegVersRad));
    EXPECT_EQ(maisons.count((soleil + 345) % 360), 1u);
    EXPECT_EQ(maisons.count((soleil + 15) % 360), 1u);

    // Opposition lines (colour 0x0000AA) at radius r1: Moon - Node yes, Pluto - Node no.
    // The lines are dashed: an opposition is drawn when dashes of its colour reach both ends.
    auto oppositionEntre = [&](int p, int q) {
        const QPoint a = PointRoue(300, 364, r1, debut + Positions[p][1]);
        const QPoint b = PointRoue(300, 364, r1, debut + Positions[q][1]);
        bool versA = false, versB = false;
        for (const TTrace& t : c.Traces) {
            if (t.Pen.Color != 0x0000AA) continue;
            for (const QPoint& pt : t.Points) {
                versA = versA || (pt - a).manhattanLength() <= 2;
                versB = versB || (pt - b).manhattanLength() <= 2;
            }
        }
        return versA && versB;
    };
    EXPECT_TRUE(oppositionEntre(2, 13));
    EXPECT_FALSE(oppositionEntre(10, 13));
}

class PageTrinitaire : public RoueTrinitaire {
protected:
    TCanvasEnregistreur papier{3508, 4961};
    void SetUp() override
    {
        RoueTrinitaire::SetUp();
        papier.Imprimante = true;
        papier.Resolution = 600;
        Printer().RemplacerCanvas(&papier);
    }
    void TearDown() override
    {
        Printer().RemplacerCanvas(nullptr);
        OrbeFixeTP = 0;
        RoueTrinitaire::TearDown();
    }
};

TEST_F(PageTrinitaire, ProgressedChartUsesTheFixedOrbOnPaperOnly)
{
    // Sun-Mars 58.5°: a sextile within the natal 5° orb, outside a fixed orb of 2°.
    Positions[5][1] = Positions[1][1] + 58.5 * DegVersRad;
    TypeTheme = "Natal";
    ImprimerPageTrinitaire(papier);
    const int natal = GlyphesAspects(papier);
    papier.Effacer();
    TypeTheme = "T.P.";
    OrbeFixeTP = static_cast<float>(2 * DegVersRad);
    ImprimerPageTrinitaire(papier);
    const int progresse = GlyphesAspects(papier);
    EXPECT_LT(progresse, natal);
    // The screen keeps the natal orbs whatever the chart kind.
    TCanvasEnregistreur ecran(1200, 800), ecranNatal(1200, 800);
    DessinerRoueTrinitaire(ecran, 1200, 800);
    TypeTheme = "Natal";
    DessinerRoueTrinitaire(ecranNatal, 1200, 800);
    EXPECT_EQ(GlyphesAspects(ecran), GlyphesAspects(ecranNatal));
}

TEST_F(PageTrinitaire, LandscapeFrameAndWheelCentre)
{
    TCanvasEnregistreur paysage(4961, 3508);
    paysage.Imprimante = true;
    paysage.Resolution = 600;
    Printer().RemplacerCanvas(&paysage);
    ImprimerPageTrinitaire(paysage);
    const int Wp = 4961, Hp = 3508;
    const std::vector<const TTrace*> cadres = paysage.DuType(TTypeTrace::Rectangle);
    ASSERT_FALSE(cadres.empty());
    EXPECT_EQ(cadres.front()->Boite.Left, 2);
    EXPECT_EQ(cadres.front()->Boite.Right, Wp - 2);
    // The centre dot of radius 3.
    bool centre = false;
    const int X = Wp - (Hp - Hp / 20) / 2, Y = Hp / 20 + (Hp - Hp / 20) / 2;
    for (const TTrace* e : paysage.DuType(TTypeTrace::Ellipse))
        if (e->Boite.Width() == 6 && (e->Boite.Left + 3 == X) && (e->Boite.Top + 3 == Y)) centre = true;
    EXPECT_TRUE(centre);
}

// --- The window on a computed chart ---------------------------------------------------------------

class FenetreTrinitaire : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreparerCalculTheme({"Dupont-Delamarre-Longuenom,Jean-Baptiste-Alexandre", "", "15/06/1985", "14h30m00",
                             "Paris", "48.52", "002.20", "2.00.00", ""});
        SystemeMaisons = 1;
        Orientation = 'o';
        NomPoliceSymboles = "Vespra S";
        for (int n = 1; n <= NbAspects; ++n) {
            AspectsActifs[n] = n <= 9 ? 'o' : 'n';
            OrbesAspects[n] = static_cast<float>(6 * DegVersRad);
        }
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        CopierRadix();
    }
    static void Touche(QWidget* w, int touche, Qt::KeyboardModifiers m = Qt::ControlModifier)
    {
        QKeyEvent e(QEvent::KeyPress, touche, m);
        QApplication::sendEvent(w, &e);
    }
};

// The window's chart has equal houses from the Ascendant - 15°, as its printed page says; the
// program's chart and settings keep Placidus while the window is open and after it closes.
TEST_F(FenetreTrinitaire, EqualHousesInItsOwnChartTheProgramKeepsItsSystem)
{
    const float cuspide2Placidus = Cuspides[2];
    const std::string maisonAsc = "Mais Asc. : " + FormaterDegreDansSigne(static_cast<float>(Positions[11][1] - 15 * DegVersRad));
    auto* fenetre = qobject_cast<TFormTrinitaire*>(CreerFenetreEnregistree("TFormTrinitaire", nullptr));
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(SystemeMaisons, 1);
    EXPECT_NEAR(Cuspides[2], cuspide2Placidus, 1e-6);
    const QString attendu = (QString::fromStdString(TitreTheme) + QStringLiteral(" \\ Thème Trinitaire")).left(55);
    EXPECT_EQ(fenetre->windowTitle(), attendu);
    EXPECT_EQ(fenetre->windowTitle().size(), 55);
    // Its page, printed: equal houses, the first from the Ascendant - 15°.
    TCanvasEnregistreur papier(3508, 4961);
    papier.Imprimante = true;
    papier.Resolution = 600;
    const QTemporaryDir dossier;
    qputenv("VESPRA_PRINT_PDF", dossier.filePath("trinitaire.pdf").toUtf8());
    Printer().RemplacerCanvas(&papier);
    QTest::mouseClick(fenetre->BtnImprimer, Qt::LeftButton);
    Printer().RemplacerCanvas(nullptr);
    qunsetenv("VESPRA_PRINT_PDF");
    EXPECT_TRUE(TexteEcrit(papier, QString::fromStdString(std::string("Domif.    : ") + NomSystemeMaisonsUtilise(4))));
    EXPECT_TRUE(TexteEcrit(papier, QString::fromStdString(maisonAsc))) << maisonAsc;
    EXPECT_EQ(SystemeMaisons, 1);
    QTest::mouseClick(fenetre->BtnFermer, Qt::LeftButton);
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(SystemeMaisons, 1);
    EXPECT_NEAR(Cuspides[2], cuspide2Placidus, 1e-6);
}

// Whether `copie` is the square of the picture about the wheel, which stands at the picture's
// mid-height: the picture's pixels there (white beyond its edges), the blue rings of the wheel
// whole inside it and centred in it.
::testing::AssertionResult CopieDeLaRoueTrinitaire(const QImage& picture, const QImage& copie)
{
    if (copie.isNull() || copie.width() != copie.height()) return ::testing::AssertionFailure() << "not a square";
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int cote = copie.width(), haut = image.height() / 2 - cote / 2;
    const auto carre = [&](int gauche) {
        QImage c(cote, cote, QImage::Format_RGB32);
        c.fill(Qt::white);
        QPainter p(&c);
        p.drawImage(QPoint(-gauche, -haut), image);
        return c;
    };
    // The picture's pixel (white beyond its edges).
    const auto pixel = [&](int x, int y) {
        return x < 0 || y < 0 || x >= image.width() || y >= image.height() ? 0xFFFFFFu : image.pixel(x, y) & 0xFFFFFFu;
    };
    const auto milieuPareil = [&](int x0) {
        for (int x = 0; x < cote; ++x)
            if (pixel(x0 + x, haut + cote / 2) != (copie.pixel(x, cote / 2) & 0xFFFFFFu)) return false;
        return true;
    };
    int gauche = -cote;
    for (int x = -cote / 2; x + cote / 2 <= image.width() && gauche == -cote; ++x)
        if (milieuPareil(x) && carre(x) == copie) gauche = x;
    if (gauche == -cote) return ::testing::AssertionFailure() << "no square of the picture at mid-height";
    QRect anneaux;
    for (int y = 0; y < cote; ++y)
        for (int x = 0; x < cote; ++x)
            if ((copie.pixel(x, y) & 0xFFFFFF) == 0x028CFF) anneaux |= QRect(x, y, 1, 1);
    if (anneaux.isEmpty() || anneaux.left() <= 0 || anneaux.top() <= 0 || anneaux.right() >= cote - 1 ||
        anneaux.bottom() >= cote - 1)
        return ::testing::AssertionFailure() << "the rings cut or missing";
    if (std::abs(anneaux.left() - (cote - 1 - anneaux.right())) > 2 ||
        std::abs(anneaux.top() - (cote - 1 - anneaux.bottom())) > 2 || anneaux.left() > cote / 4)
        return ::testing::AssertionFailure() << "the rings off the copy's centre or lost in it";
    return ::testing::AssertionSuccess();
}

TEST_F(FenetreTrinitaire, CopiesOfTheSolarAndLunarPictureOnlyWhileItShows)
{
    auto* f = qobject_cast<TFormTrinitaire*>(CreerFenetrePretee("TFormTrinitaire", nullptr));
    ASSERT_NE(f, nullptr);
    QClipboard* presse = QApplication::clipboard();
    presse->clear();
    for (int t : {Qt::Key_T, Qt::Key_S, Qt::Key_L}) Touche(f, t);
    EXPECT_TRUE(presse->image().isNull());

    Touche(f, Qt::Key_C);
    const QImage roue = presse->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(CopieDeLaRoueTrinitaire(f->Image1->Picture(), roue));

    QTest::mouseClick(f->BitBtnSolLune, Qt::LeftButton);
    const int w = f->ImageSolLune->width() / 2, h = f->ImageSolLune->height();
    Touche(f, Qt::Key_T);
    EXPECT_EQ(presse->image().size(), QSize(2 * w, 2 * (h / 2)));
    Touche(f, Qt::Key_L);
    // Each half, resized by averaging its pixels.
    const QImage lune = presse->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(lune.size(), QSize(2 * (w / 2), 2 * (h / 2)));
    const QImage droite = f->ImageSolLune->Picture().copy(w, 0, w, h).scaled(lune.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(lune, droite);
    Touche(f, Qt::Key_S);
    const QImage gauche = f->ImageSolLune->Picture().copy(0, 0, w, h).scaled(lune.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(presse->image().convertToFormat(QImage::Format_RGB32), gauche);
    // Ctrl+C still copies the wheel.
    Touche(f, Qt::Key_C);
    EXPECT_EQ(presse->image().convertToFormat(QImage::Format_RGB32), roue);
    f->close();
}

}  // namespace
