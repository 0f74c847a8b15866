// Lunar houses and mansions: the New Moon that frames a birth (instants and Moons from swetest:
// conjunctions at 19.12.1979 08:23:22 UT, Moon 266°49.6', and 17.01.1980 21:19:23 UT, Moon
// 296°55.4'), the two divisions and their tables, and the window on the test birth.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Varglob.h"
#include "FixtureNaissanceT1.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/assessment/MoonHouses.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/TextePdf.h"

namespace {

// Checks the lunar calculations from single functions up to the finished screen and the printed
// page. Plain tests feed hand-made longitudes to the division and table functions, which work in
// radians while most expectations are read back in degrees. The window tests rest on a fixture
// that fills the shared chart tables first, because the form is given no chart when it is created;
// a test that changes a chart setting has to recompute and copy the chart before creating the
// form. Drawing is judged from a recording canvas, which keeps the order of the strokes, or from
// pixels and PDF text.
double JourUT(int jour, int mois, int annee, double heures) { return DateVersJd(jour, mois, annee, heures / 24); }

}  // namespace

class NouvelleLuneDuTheme : public FixtureNaissanceT1 {};

TEST_F(NouvelleLuneDuTheme, WaxingMoonTakesTheNewMoonBeforeWaningTheOneAfter)
{
    // Births with the Sun's and the Moon's longitudes (degrees) that swetest gives at them.
    const struct {
        const char* cas;
        double jd, soleil, lune;
        const char* legende;
        const char* longitude;
    } cas[] = {
        {"T1", JourUT(1, 1, 1980, 12), 280.2244310, 89.7362078, "NL prénatale le 19.12.1979 à 08h23 (TU) à ", "26i49"},
        {"waning", JourUT(10, 1, 1980, 12), 289.3953693, 199.4751879, "NL postnatale le 17.01.1980 à 21h19 (TU) à ",
         "26j55"},
        // Minutes from the conjunction, closer than the mean-lunation series can tell.
        {"8 min before", JourUT(19, 12, 1979, 8.25), 266.8204005, 266.7462542,
         "NL postnatale le 19.12.1979 à 08h23 (TU) à ", "26i49"},
        {"7 min after", JourUT(19, 12, 1979, 8.5), 266.8310094, 266.8897001, "NL prénatale le 19.12.1979 à 08h23 (TU) à ",
         "26i49"},
        // 17 s before it, 33 s after the mean-lunation series puts it.
        {"17 s before", JourUT(19, 12, 1979, 8 + 23 / 60.0 + 5 / 3600.0), 266.8261175, 266.8235520,
         "NL postnatale le 19.12.1979 à 08h23 (TU) à ", "26i49"},
        {"1 min before", JourUT(19, 12, 1979, 8 + 22 / 60.0 + 20 / 3600.0), 266.8255871, 266.8163797,
         "NL postnatale le 19.12.1979 à 08h23 (TU) à ", "26i49"},
        {"1 min after", JourUT(19, 12, 1979, 8 + 24 / 60.0 + 20 / 3600.0), 266.8270016, 266.8355061,
         "NL prénatale le 19.12.1979 à 08h23 (TU) à ", "26i49"},
        // The Moon exactly opposite the Sun counts as waning.
        {"opposition", JourUT(1, 1, 1980, 12), 280.2244310, 100.2244310, "NL postnatale le 17.01.1980 à 21h19 (TU) à ",
         "26j55"},
    };
    for (const auto& c : cas) {
        // Positions is global and this slot is a by-product a New Moon search could overwrite, so
        // its value is kept to compare after the call.
        const double luneAvant = Positions[2][7];
        const TNouvelleLuneCadre nl = NouvelleLuneCadre(c.jd, c.soleil * DegVersRad, c.lune * DegVersRad);
        EXPECT_EQ(nl.Legende, c.legende) << c.cas;
        EXPECT_EQ(FormaterLongitudeGlyphe(nl.LongitudeLune), c.longitude) << c.cas;
        EXPECT_EQ(Positions[2][7], luneAvant) << c.cas << ": the chart's table is left as it was";
    }
}

TEST(MaisonsLunaires, WidthsCloseTheCircleWithTwoHalfSignsOppositeTheStart)
{
    double somme = 0;
    // The widths are whole or half degrees, which a double holds exactly, so the sum can be held
    // to 360 without a loose tolerance.
    for (int n = 1; n <= 28; ++n) somme += LargeurMaisonLunaire(n);
    EXPECT_DOUBLE_EQ(somme, 360);
    const std::pair<int, double> largeurs[] = {{1, 8.5}, {2, 9}, {13, 14.5}, {14, 30.5}, {15, 30.5}, {16, 14.5}, {28, 8.5}};
    for (const auto& [n, l] : largeurs) EXPECT_DOUBLE_EQ(LargeurMaisonLunaire(n), l) << n;

    // From 350°: house 15 starts opposite, every start stays within the circle.
    const TDebutsLunaires d = DebutsMaisonsLunaires(350 * DegVersRad);
    // Index 0 is unused: house n is read at d[n].
    EXPECT_NEAR(d[1] * RadVersDeg, 350, 1e-9);
    EXPECT_NEAR(d[2] * RadVersDeg, 358.5, 1e-9);
    // 350 + 8.5 + 9 = 367.5°, which has to wrap to 7.5°.
    EXPECT_NEAR(d[3] * RadVersDeg, 7.5, 1e-9);
    // Houses 1 to 13 add up to 149.5°; the 30.5° of house 14 then completes 180°, which is what
    // sets house 15 exactly opposite the start.
    EXPECT_NEAR(d[14] * RadVersDeg, 350 + 149.5 - 360, 1e-9);
    EXPECT_NEAR(d[15] * RadVersDeg, 170, 1e-9);
    EXPECT_NEAR(d[16] * RadVersDeg, 200.5, 1e-9);
    // The last start is one width of house 28 short of the first: 350 - 8.5 = 341.5°.
    EXPECT_NEAR(d[28] * RadVersDeg, 341.5, 1e-9);
    for (int n = 1; n <= 28; ++n) {
        EXPECT_GE(d[n], 0) << n;
        EXPECT_LT(d[n], DeuxPi) << n;
    }
}

TEST(DemeuresLunaires, StartsEvery28thOfTheCircleWithTheirRulers)
{
    const TDebutsLunaires d = DebutsDemeuresLunaires();
    // The first start is a hair above zero, 0.00001 radian, and not 0 itself.
    EXPECT_DOUBLE_EQ(d[1], 0.00001);
    EXPECT_NEAR(d[2] * RadVersDeg, 360.0 / 28, 1e-9);
    // 21 × 360 / 28 is exactly 270°, a sign boundary. A start landing slightly under it would read
    // as the end of Sagittarius, since minutes are cut and not rounded (49.6' shows as 49).
    EXPECT_EQ(FormaterLongitudeGlyphe(d[22]), "00j00");
    EXPECT_NEAR(d[28] * RadVersDeg, 27 * 360.0 / 28, 1e-9);
    // The rulers repeat every seven mansions in the order of the weekdays, Sun, Moon, Mars,
    // Mercury, Jupiter, Venus, Saturn. Mansions 8 and 22 therefore return to A, and 28, the end of
    // the fourth round, to G.
    const std::pair<int, char> maitres[] = {{1, 'A'}, {2, 'B'}, {3, 'E'}, {4, 'C'}, {5, 'F'}, {6, 'D'},
                                            {7, 'G'}, {8, 'A'}, {22, 'A'}, {28, 'G'}};
    for (const auto& [k, lettre] : maitres) EXPECT_EQ(LettreMaitreDemeure(k), lettre) << k;
}

TEST(TableLunaire, EachPointFollowsTheStartOfItsDivision)
{
    std::array<double, 16> l{};
    std::array<bool, 16> absents{};
    for (int p = 1; p <= 15; ++p) l[p] = (20 * p + 5) * DegVersRad;  // 25°, 45°, ... 305°
    // Replaces the 65° set by the loop with 38.57°, to force a tie between a point and a start.
    l[3] = 360.0 / 28 * 3 * DegVersRad;                                  // Mercury on the start of mansion 4
    absents[15] = true;
    const std::vector<TLigneLunaire> t = TableLunaire(DebutsDemeuresLunaires(), l, absents);
    // The 28 starts plus the 15 points, less the one marked absent.
    ASSERT_EQ(t.size(), 28u + 14u);
    // Keys are compared as text. This matches the order of the longitudes because they are padded
    // with zeros to a fixed width, as in "025.00000"; without the padding "100" would sort before
    // "25".
    for (size_t i = 1; i < t.size(); ++i) EXPECT_LE(t[i - 1].Cle, t[i].Cle) << i;
    auto rang = [&](const QString& libelle) {
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i].Libelle == libelle) return static_cast<int>(i);
        return -1;
    };
    // The Sun at 25° in mansion 2 (12.86° to 25.71°), Mercury tied with start 4 after it.
    EXPECT_EQ(rang("A"), rang("2") + 1);
    EXPECT_EQ(rang("C"), rang("4") + 1);
    // Equal keys show that the order checked just above comes from the tie rule, a start before a
    // point, and not from a rounding difference.
    EXPECT_EQ(t[rang("C")].Cle, t[rang("4")].Cle);
    EXPECT_EQ(t[rang("A")].Cle, "025.00000");
    EXPECT_EQ(t[rang("A")].Longitude, "25a00");
    EXPECT_EQ(rang("O"), -1);
}

class FenetreMaisonsLunaires : public FixtureNaissanceT1 {
protected:
    // The base fixture has to run first, then the chart is computed and copied to the radix, so
    // that each window test opens on a complete chart.
    void SetUp() override
    {
        FixtureNaissanceT1::SetUp();
        CalculerThemeCourant(static_cast<float>(6 * DegVersRad));
        CopierRadix();
    }
    // Finds a row by the text of its first column and gives -1 when there is none. Cells without
    // an item are skipped, as QTableWidget returns null for them.
    static int Ligne(const QTableWidget& g, const QString& libelle)
    {
        for (int r = 0; r < g.rowCount(); ++r)
            if (g.item(r, 0) && g.item(r, 0)->text() == libelle) return r;
        return -1;
    }
};

TEST_F(FenetreMaisonsLunaires, TablesPlaceThePointsAndClosingFreesTheWindow)
{
    auto* f = CreerFenetrePretee<TFormMoonHouses>();
    ASSERT_NE(f, nullptr);
    // QPointer turns null when the window is destroyed, which lets the end of the test ask about
    // it without touching freed memory.
    const QPointer<TFormMoonHouses> ouverte(f);
    EXPECT_EQ(f->windowTitle(), QString::fromStdString(TitreTheme) + QStringLiteral(" : Maisons & Demeures lunaires"));
    EXPECT_EQ(f->NouvelleLune.Legende, "NL prénatale le 19.12.1979 à 08h23 (TU) à ");
    EXPECT_EQ(FormaterLongitudeGlyphe(Positions[2][7]), "26i49");
    for (QTableWidget* g : {f->GridMaisons, f->GridDemeures}) EXPECT_EQ(g->rowCount(), 43);
    // The Sun at 10°13' Capricorn in mansion 22 (270° to 282.86°), ruled by the Sun.
    const int soleil = Ligne(*f->GridDemeures, "A");
    // The row above is read next, so the test stops here if the Sun is missing or in the first
    // row.
    ASSERT_GT(soleil, 0);
    EXPECT_EQ(f->GridDemeures->item(soleil - 1, 0)->text(), "22");
    EXPECT_EQ(f->GridDemeures->item(soleil - 1, 1)->text(), "00j00");
    EXPECT_EQ(f->GridDemeures->item(soleil, 1)->text(), "10j13");
    EXPECT_EQ(LettreMaitreDemeure(22), 'A');
    // The lunar houses start at the New Moon's 26°49' Sagittarius: the Sun, 13.4° further, in
    // house 2 (8.5° to 17.5°).
    EXPECT_EQ(f->GridMaisons->item(Ligne(*f->GridMaisons, "1"), 1)->text(), "26i49");
    EXPECT_EQ(f->GridMaisons->item(Ligne(*f->GridMaisons, "A") - 1, 0)->text(), "2");

    f->close();
    // Deferred deletion waits for the event loop, which does not run here; without this call the
    // window would still exist at the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ouverte.isNull());
}

TEST_F(FenetreMaisonsLunaires, ChartWithoutHousesListsNoAngles)
{
    // The setting acts only through a new computation, so the chart prepared by SetUp is computed
    // and copied again before the window opens.
    SystemeMaisons = 0;
    CalculerThemeCourant(static_cast<float>(6 * DegVersRad));
    CopierRadix();
    auto* f = CreerFenetrePretee<TFormMoonHouses>();
    for (QTableWidget* g : {f->GridMaisons, f->GridDemeures}) {
        // Two rows fewer than the 43 of the full chart: the angles K and L.
        EXPECT_EQ(g->rowCount(), 41);
        EXPECT_EQ(Ligne(*g, "K"), -1);
        EXPECT_EQ(Ligne(*g, "L"), -1);
        EXPECT_GE(Ligne(*g, "A"), 0);
    }
    f->close();
}

TEST_F(FenetreMaisonsLunaires, SignSectorsArePaintedAsPathsWithoutFloodFill)
{
    auto* f = CreerFenetrePretee<TFormMoonHouses>();
    TCanvasEnregistreur c(800, 800);
    f->DessinerTheme(c, 400, 400, 3);
    EXPECT_TRUE(c.DuType(TTypeTrace::Remplissage).empty());
    // Twelve sector polygons between 86u and 93u, each in its element's colour.
    int secteurs = 0;
    for (const TTrace* t : c.DuType(TTypeTrace::Polygone)) {
        // Elements recur every four signs, so the sectors must also be drawn in zodiac order for
        // the colours to match.
        EXPECT_EQ(t->Brush.Color, CouleurFondSigneEcran[secteurs % 4]) << secteurs;
        for (const QPoint& p : t->Points) {
            // With 3 pixels per unit the band runs from 258 to 279 pixels; the one-pixel margin
            // allows for points rounded to whole pixels.
            const double r = std::hypot(p.x() - 400, p.y() - 400);
            EXPECT_GE(r, 86 * 3 - 1);
            EXPECT_LE(r, 93 * 3 + 1);
        }
        ++secteurs;
    }
    EXPECT_EQ(secteurs, 12);
    // On the screen's picture Taurus' sector, beside its glyph, shows the earth colour.
    const double depart = Pi - Positions[11][6];
    const int u = f->Unite;
    // 89.5u is the middle of the band from 86u to 93u, and 38° is 8° into Taurus. The sine is
    // subtracted because y grows downwards on the picture.
    const QPoint taureau(f->xc + static_cast<int>(std::lround(89.5 * u * std::cos(depart + 38 * DegVersRad))),
                         f->yc - static_cast<int>(std::lround(89.5 * u * std::sin(depart + 38 * DegVersRad))));
    // If the earth colour were white, an unpainted background would pass the pixel check.
    ASSERT_NE(CouleurFondSigneEcran[1], clWhite);
    EXPECT_EQ(f->Image1->Picture().pixel(taureau) & 0xFFFFFF, RgbDeTColor(CouleurFondSigneEcran[1]) & 0xFFFFFF);
    f->close();
}

TEST_F(FenetreMaisonsLunaires, WheelFitsThePictureOnCommonScreens)
{
    for (const int hauteur : {738, 1050, 1410}) {
        // The work area is forced before the window is created, so that its layout is made for
        // that height.
        ForcerZoneBureau(QRect(0, 0, 1366, hauteur));
        auto* f = CreerFenetrePretee<TFormMoonHouses>();
        EXPECT_GE(f->Unite, 2) << hauteur;
        // At a height of 738 the unit can be 3 at most: 116 × 3 = 348 fits in a half height of
        // 369, 116 × 4 = 464 does not.
        EXPECT_LE(116 * f->Unite, f->Image1->height() / 2) << hauteur;
        EXPECT_LE(f->Image1->height(), hauteur) << hauteur;
        // The mansions' ring, 116 units out, stands below the New Moon's caption and inside
        // the picture.
        TCanvas& c = f->Image1->Canvas();
        // TextHeight measures with the canvas's current font, so the font is set before the
        // caption's lower edge is worked out.
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 9;
        c.Font.Style = 0;
        EXPECT_GT(f->yc - 116 * f->Unite, 10 + c.TextHeight("A")) << hauteur;
        EXPECT_LE(f->yc + 116 * f->Unite, f->Image1->height()) << hauteur;
        f->close();
    }
    // Lifts the forced area so that it does not carry over to later tests.
    ForcerZoneBureau(QRect());
}

TEST_F(FenetreMaisonsLunaires, PrintedSignRingLeavesTheInnerWheelVisible)
{
    auto* f = CreerFenetrePretee<TFormMoonHouses>();
    TCanvasEnregistreur papier(4800, 6800);
    papier.Imprimante = true;
    papier.Resolution = 600;
    // The printer borrows the recorder, a local object, and has to let go of it before the test
    // ends.
    Printer().RemplacerCanvas(&papier);
    f->DessinerPage(papier, 4800);
    Printer().RemplacerCanvas(nullptr);
    f->close();
    // 0.85 × 4800 / 210 = 19.4, rounded to 19. It must equal the page's own unit, since the circle
    // is looked for below at exactly 52 × 19 = 988 pixels.
    const int u = static_cast<int>(std::lround(0.85 * 4800 / 210));
    // The ring paints white discs; the lunar houses' circle at 52u must come after them.
    int dernierDisque = -1, cercle52 = -1;
    for (int i = 0; i < static_cast<int>(papier.Traces.size()); ++i) {
        const TTrace& t = papier.Traces[i];
        if (t.Type != TTypeTrace::Ellipse) continue;
        const int r = t.Boite.Width() / 2;
        // Only a filled disc at least as large as the circle could hide it whole; the last one
        // counts, against the first outline of radius 52u.
        if (t.Brush.Style == bsSolid && r >= 52 * u) dernierDisque = i;
        if (t.Brush.Style == bsClear && r == 52 * u && cercle52 < 0) cercle52 = i;
    }
    ASSERT_GE(cercle52, 0);
    EXPECT_LT(dernierDisque, cercle52);
}

TEST_F(FenetreMaisonsLunaires, PrintedPageHoldsBothTablesAndTheNewMoon)
{
    QTemporaryDir sortie;
    const QString pdf = sortie.filePath("lunaires.pdf");
    // Sends the print to a file. The variable is set just before the click and removed after it,
    // so that other tests are not redirected.
    qputenv("VESPRA_PRINT_PDF", pdf.toUtf8());
    auto* f = CreerFenetrePretee<TFormMoonHouses>();
    f->ButtonPrint->click();
    qunsetenv("VESPRA_PRINT_PDF");
    f->close();
    ASSERT_TRUE(QFile::exists(pdf));
    const std::string texte = TextePdf(pdf.toStdString(), TLecturePdf::MiseEnPage);
    EXPECT_EQ(std::count(texte.begin(), texte.end(), '\f'), 1) << "one page";
    for (const char* attendu : {"Maisons lunaires", "Demeures lunaires", "Maisons & Demeures lunaires",
                                "NL prénatale le 19.12.1979 à 08h23 (TU) à", "Paris"})
        EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
    EXPECT_TRUE(MessagesEnregistres().empty());
}
