// The comparison window's other pictures and pages: the composite of the midpoints, the two
// charts on separate wheels and the midpoint trees. The arithmetic is checked on hand-worked
// numbers; the pages are printed to PDF and read back with pdfinfo.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/CommandesDerivees.h"
#include "app/Fenetres.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "support/DossierEssai.h"
#include "techniques/synastry/Synastry.h"
#include "tests/techniques/synastry/EssaiSynastrie.h"
#include "core/Angles.h"

namespace fs = std::filesystem;

namespace {
// Difference that ignores where the circle starts: 10 against 350 gives 20 and 350 against 10
// gives -20. It lets the tests compare an expected angle of 430 with a result of 70 without
// reducing either.
double EcartSynastryVues(double a, double b)  // degrees, signed, in (-180, 180]
{
    // fmod keeps the sign of its first argument, so two turns are added first. That covers
    // differences down to -720; below that the result could leave the stated range.
    double d = std::fmod(a - b + 720.0, 360.0);
    return d > 180 ? d - 360 : d;
}

// Twelve cusps from an Ascendant and an MC (degrees): the quadrants split in three equal parts.
void CuspidesSynastryVues(float c[13], double asc, double mc)
{
    // q1 is the arc from the Ascendant to the IC and q2 the rest of the half circle. Ascendant 0
    // and MC 260 give an IC of 80, q1 = 80 and q2 = 100, so cusp 2 falls at 26.7 and cusp 5 at
    // 113.3.
    const double ic = mc + 180, q1 = std::fmod(ic - asc + 720, 360), q2 = 180 - q1;
    for (int k = 0; k < 3; ++k) {
        // Cusps are stored from index 1, in radians and as floats; c[0] is not written. A float
        // near a full turn is good to a few hundred-thousandths of a degree, which is why checks
        // on cusps allow 1e-4 and not 1e-9.
        c[1 + k] = static_cast<float>(std::fmod(asc + k * q1 / 3 + 720, 360) * DegVersRad);
        c[4 + k] = static_cast<float>(std::fmod(ic + k * q2 / 3 + 720, 360) * DegVersRad);
        c[7 + k] = static_cast<float>(std::fmod(asc + 180 + k * q1 / 3 + 720, 360) * DegVersRad);
        c[10 + k] = static_cast<float>(std::fmod(mc + k * q2 / 3 + 720, 360) * DegVersRad);
    }
}

// The MC is put 270° after each Ascendant, above the horizon, so nothing has to turn and both
// settings of the option must agree. The pairs are also given in reverse, since the midpoint must
// not depend on which chart comes first.
TEST(Composite, AscendantIsTheMidpointOnTheShorterArc)
{
    struct Cas { double asc1, asc2, attendu; };
    // 350 and 10 meet at 0, not at their plain mean of 180. 100 and 270 are 170 apart and keep the
    // mean of 185, while 100 and 290 are 190 apart, so their mean of 195 moves to 15.
    const Cas cas[] = {{10, 180, 95}, {180, 10, 95}, {350, 10, 0}, {10, 350, 0}, {100, 270, 185}, {100, 290, 15}};
    for (const Cas& x : cas) {
        float c1[13], c2[13];
        CuspidesSynastryVues(c1, x.asc1, x.asc1 + 270);
        CuspidesSynastryVues(c2, x.asc2, x.asc2 + 270);
        // The points stay at zero, yet point 11 of the result must equal the Ascendant: it is
        // taken from the cusps, not from these arrays.
        double p1[23] = {}, p2[23] = {};
        for (bool inversion : {true, false}) {
            const TComposite r = CompositeDeuxThemes(c1, c2, p1, p2, inversion);
            EXPECT_FALSE(r.mcSousHorizon) << x.asc1;
            EXPECT_NEAR(EcartSynastryVues(r.cuspides[1] / DegVersRad, x.attendu), 0, 1e-4) << x.asc1 << " " << x.asc2;
            EXPECT_NEAR(EcartSynastryVues(r.points[11] / DegVersRad, x.attendu), 0, 1e-4) << x.asc1 << " " << x.asc2;
        }
    }
}

TEST(Composite, MCBelowTheHorizonTurnsTheMCAndPointsOrOnlyTheAscendant)
{
    // Both charts with the MC 80° after the Ascendant: the direct composite MC is below.
    struct Cas { double asc1, asc2; bool dessous; };
    // The pair 300 and 40 crosses 0°, so the turned horizon is also tried with a midpoint that
    // needs the shorter arc. The last two rows are controls in which nothing may turn.
    const Cas cas[] = {{0, 20, true}, {300, 40, true}, {0, 20, false}, {123, 200, false}};
    for (const Cas& x : cas) {
        float c1[13], c2[13];
        CuspidesSynastryVues(c1, x.asc1, x.asc1 + (x.dessous ? 80 : 260));
        CuspidesSynastryVues(c2, x.asc2, x.asc2 + (x.dessous ? 80 : 260));
        double p1[23], p2[23];
        for (int p = 1; p <= 22; ++p) {
            p1[p] = 10.0 * p * DegVersRad;
            // The second chart's points are 20° ahead of the first's, so no pair is near
            // opposition and the midpoint is plain: point 5 at 50 and 70 gives 60.
            p2[p] = (10.0 * p + 20) * DegVersRad;  // midpoint 10 p + 10
        }
        // The expected Ascendant is worked out apart from the tested function: 300 and 40 have a
        // mean of 170 but lie 260 apart, so half a turn is added and A is 350.
        const double A = std::fmod((x.asc1 + x.asc2) / 2 + (std::fabs(x.asc1 - x.asc2) > 180 ? 180 : 0), 360);
        const double M = A + (x.dessous ? 80 : 260);
        const TComposite mc = CompositeDeuxThemes(c1, c2, p1, p2, true);
        const TComposite directs = CompositeDeuxThemes(c1, c2, p1, p2, false);
        // The flag tells where the direct MC midpoint fell, before any correction, so it must be
        // the same for both options.
        EXPECT_EQ(mc.mcSousHorizon, x.dessous);
        EXPECT_EQ(directs.mcSousHorizon, x.dessous);
        const double tour = x.dessous ? 180 : 0;
        // "Inversion du MC": the MC and every point midpoint turn, the Ascendant stays.
        EXPECT_NEAR(EcartSynastryVues(mc.cuspides[1] / DegVersRad, A), 0, 1e-4);
        EXPECT_NEAR(EcartSynastryVues(mc.cuspides[10] / DegVersRad, M + tour), 0, 1e-4);
        EXPECT_NEAR(EcartSynastryVues(mc.points[12] / DegVersRad, M + tour), 0, 1e-4);
        // "MP des planètes tjrs directs": only cusps 1 and 7 (the Ascendant axis) turn.
        EXPECT_NEAR(EcartSynastryVues(directs.cuspides[1] / DegVersRad, A + tour), 0, 1e-4);
        EXPECT_NEAR(EcartSynastryVues(directs.cuspides[7] / DegVersRad, A + tour + 180), 0, 1e-4);
        EXPECT_NEAR(EcartSynastryVues(directs.cuspides[10] / DegVersRad, M), 0, 1e-4);
        // Points 11 and 12 are left to the angle checks, because they follow the cusps and not p1
        // and p2. The others remain in double precision, hence the tight 1e-9.
        for (int p : {1, 2, 5, 10, 13, 22}) {
            if (p == 11 || p == 12) continue;
            EXPECT_NEAR(EcartSynastryVues(mc.points[p] / DegVersRad, 10.0 * p + 10 + tour), 0, 1e-9) << p;
            EXPECT_NEAR(EcartSynastryVues(directs.points[p] / DegVersRad, 10.0 * p + 10), 0, 1e-9) << p;
        }
        // Whichever angle has turned, the houses must stay coherent: opposite cusps half a turn
        // apart, and the cusps after the Ascendant on its following side.
        for (const TComposite* r : {&mc, &directs}) {
            for (int k = 1; k <= 6; ++k)
                EXPECT_NEAR(std::fabs(EcartSynastryVues(r->cuspides[k + 6] / DegVersRad, r->cuspides[k] / DegVersRad)), 180, 1e-4) << k;
            for (int k : {2, 3, 5, 6}) {
                // Arc from cusp 1 forward, in 0-360. With Ascendants 0 and 20 turned to 190, the
                // plain midpoint of cusp 2 is 96.7, which is 266.7 further on and would fail; its
                // opposite, 276.7, is 86.7 further on and passes.
                const double apres = std::fmod(r->cuspides[k] / DegVersRad - r->cuspides[1] / DegVersRad + 720, 360);
                EXPECT_LE(apres, 180 + 1e-4) << "cusp " << k;
            }
        }
    }
}

// The limit applies to the 45° dial alone, and 1° itself is still admitted. The same 1.5° orb must
// pass on the 90°, 180° and 360° dials.
TEST(MiPoints, FortyFiveDegreesTakeAtMostOneDegreeOfOrb)
{
    struct Cas { double echelle, orbe; bool admis; };
    const Cas cas[] = {{45, 1.5, false}, {45, 1, true}, {45, 0.75, true}, {90, 1.5, true}, {180, 1.5, true},
                       {360, 1.5, true}};
    for (const Cas& x : cas) EXPECT_EQ(ChoixMiPointsAdmis(x.echelle * DegVersRad, x.orbe * DegVersRad), x.admis) << x.echelle << " " << x.orbe;
}

// Looks for an identifier in a tree. The deviation is written in degrees for the first match only;
// when nothing matches, *ecart keeps the caller's value.
bool ContientSynastryVues(const std::vector<TBrancheArbre>& a, int id, double* ecart = nullptr)
{
    for (const TBrancheArbre& b : a)
        if (b.identifiant == id) {
            if (ecart) *ecart = b.ecart / DegVersRad;
            return true;
        }
    return false;
}

TEST(MiPoints, TreesWrapAroundTheDialAndNeverListTheSamePointAlone)
{
    // Each row places three bodies and says whether the other chart's Sun/Moon midpoint belongs in
    // the tree of this chart's Sun, with an orb of 1°. The sign matters: planet 0.2 and midpoint
    // 359.6 give -0.6, across 0°.
    struct Cas {
        double planete, a, b;  // the tree planet (Sun) and the other chart's Sun and Moon
        double echelle;
        bool dansArbre;
        double ecart;  // signed: midpoint minus planet
    };
    const Cas cas[] = {
        {0.2, 359.0, 0.2, 360, true, -0.6},   // midpoint 359.6
        {359.6, 359.8, 0.6, 360, true, 0.6},  // midpoint 0.2
        {10, 40, 0, 360, false, 0},          // midpoint 20: out of orb
        {10, 100, 120, 90, false, 0},         // midpoint 110 = 20 on the 90° dial: 10° away
        {20, 100, 120, 90, true, 0},          // 110 mod 90 = 20: exactly on
        {0.3, 179.0, 181.0, 45, true, -0.3},  // midpoint 180 = 0 on the 45° dial
    };
    for (const Cas& x : cas) {
        double arbre[14], autres[14];
        // Arrays are used from index 1 to 13. Every body first gets a filler place, then the ones
        // under test are overwritten.
        for (int k = 1; k <= 13; ++k) {
            arbre[k] = (200 + 7.7 * k) * DegVersRad;
            autres[k] = (230 + 11.3 * k) * DegVersRad;
        }
        arbre[1] = x.planete * DegVersRad;
        autres[1] = x.a * DegVersRad;
        autres[2] = x.b * DegVersRad;
        const double echelle = x.echelle * DegVersRad;
        const auto table = TableMiPoints(arbre, autres, echelle);
        // 13 tree planets, 13 bodies of the other chart taken alone and their 13 × 12 / 2 = 78
        // pairs make 104 entries.
        ASSERT_EQ(table.size(), 104u);
        EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                                   [](const TEntreeArbreMiPoints& u, const TEntreeArbreMiPoints& v) { return u.position < v.position; }));
        // The planet must be reduced to the dial like the table's positions: 20 stays 20 on the
        // 90° dial, where the midpoint 110 also falls at 20.
        const auto a = ArbreMiPoints(table, 1, std::fmod(x.planete, x.echelle) * DegVersRad, echelle, 1 * DegVersRad);
        const bool attendu = x.dansArbre;
        double ecart = 99;
        // Identifiers join the two bodies of a midpoint: 1002 is the other chart's Sun with its
        // Moon, and a body alone is paired with itself, as in 1001 or 2002. Numbers below 1000 are
        // the tree chart's own planets.
        EXPECT_EQ(ContientSynastryVues(a, 1002, &ecart), attendu) << x.planete;
        if (attendu) { EXPECT_NEAR(ecart, x.ecart, 1e-4) << x.planete; }
        EXPECT_TRUE(ContientSynastryVues(a, 1)) << "the planet marks its own place";
        EXPECT_FALSE(ContientSynastryVues(a, 1001)) << "the other chart's Sun is never listed alone in the Sun's tree";
    }
    // The other chart's Moon alone on the Sun is listed; half a dial away nothing is.
    double arbre[14], autres[14];
    for (int k = 1; k <= 13; ++k) {
        arbre[k] = (200 + 7.7 * k) * DegVersRad;
        autres[k] = (20 + 11.3 * k) * DegVersRad;
    }
    arbre[1] = 100 * DegVersRad;
    autres[2] = 100.5 * DegVersRad;
    const auto table = TableMiPoints(arbre, autres, 2 * M_PI);
    EXPECT_TRUE(ContientSynastryVues(ArbreMiPoints(table, 1, 100 * DegVersRad, 2 * M_PI, 1 * DegVersRad), 2002));
    // 280 is exactly opposite the Sun at 100. On the full 360° dial an opposition is not a
    // contact, even with the wider orb of 1.5°.
    autres[2] = 280 * DegVersRad;
    const auto loin = TableMiPoints(arbre, autres, 2 * M_PI);
    EXPECT_FALSE(ContientSynastryVues(ArbreMiPoints(loin, 1, 100 * DegVersRad, 2 * M_PI, 1.5 * DegVersRad), 2002));
}

// --- The window ---------------------------------------------------------------------------------

const TFicheClient PremierSynastryVues{"Alpha,Anne", "", "01/01/2000", "12h00m00", "Est", "48.50", "2.20", "0", ""};
const TFicheClient SecondSynastryVues{"Beta,Bruno", "", "15/06/1985", "06h30m00", "Ouest", "40.43", "-74.00", "0", ""};

class VuesSynastrie : public EssaiSynastrie {
protected:
    // Null when the charts could not be prepared; each test asserts on it before touching the
    // window.
    TFormSynastry* Ouvrir() { return PreparerThemes(PremierSynastryVues, SecondSynastryVues) ? OuvrirFenetre() : nullptr; }
};

TEST_F(VuesSynastrie, EachPictureHasItsMenuItemAndImprimerPrintsThePictureShown)
{
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    struct Cas { QAction* item; TImage* image; bool paysage; };
    const Cas cas[] = {{w->Composite1, w->ImageCompo, false}, {w->ThemesSepares, w->ImageSepare, true}};
    // Each menu item must show its own picture and hide the other three, and the print command
    // must follow the picture shown: portrait for the composite, landscape for the two wheels.
    for (const Cas& x : cas) {
        x.item->trigger();
        for (TImage* i : {w->Image1, w->ImageSpatioTemp, w->ImageSepare, w->ImageCompo})
            EXPECT_EQ(i->isVisible(), i == x.image);
        // Something was drawn: the picture is not blank.
        const QImage& p = x.image->Picture();
        // Samples one pixel in 49 and counts those that are not white. The threshold only tells a
        // drawing from a blank page; it does not check what is drawn.
        int encre = 0;
        for (int y = 0; y < p.height(); y += 7)
            for (int xx = 0; xx < p.width(); xx += 7) encre += p.pixel(xx, y) != qRgb(255, 255, 255);
        EXPECT_GT(encre, 500);
        const TPagesImpressionSynastrie page = ImprimerEnPdf(dossier / "page.pdf", [w] { w->Imprimer1->trigger(); });
        EXPECT_EQ(page.pages, 1) << x.item->text().toStdString();
        EXPECT_EQ(page.paysage, x.paysage) << x.item->text().toStdString();
    }
}

TEST_F(VuesSynastrie, SeparateWheelsStartAtAriesOrAtEachAscendant)
{
    for (char orientation : {'o', 'n', 'd'}) {
        // The orientation is a global and is set before the window opens, so that opening and
        // drawing both see the same value.
        Orientation = orientation;
        TFormSynastry* w = Ouvrir();
        ASSERT_NE(w, nullptr);
        const int W = w->ImageSepare->Picture().width(), H = w->ImageSepare->Picture().height();
        // The recorder has the size of the real picture, so the wheel centres computed from W and
        // H match the recorded coordinates.
        TCanvasEnregistreur c(W, H);
        w->DessinerThSepares(c);
        // The first filled triangle of each wheel points at its Ascendant.
        const int centres[2] = {static_cast<int>(std::lround(W / 4.0)), static_cast<int>(std::lround(3 * W / 4.0))};
        const double asc[2] = {CuspidesRadix[1] / DegVersRad, CuspidesSecondTheme[1] / DegVersRad};
        for (int roue = 0; roue < 2; ++roue) {
            const TTrace* triangle = nullptr;
            // Takes the first three-point polygon whose first corner lies less than a quarter of
            // the width from the wheel's centre, which keeps the two halves of the picture apart.
            for (const TTrace& t : c.Traces)
                if (t.Type == TTypeTrace::Polygone && t.Points.size() == 3 &&
                    std::abs(t.Points[0].x() - centres[roue]) < W / 4) {
                    triangle = &t;
                    break;
                }
            ASSERT_NE(triangle, nullptr) << roue;
            const QPoint a = triangle->Points[0];
            // Screen y grows downwards, so it is negated to get an angle that turns anticlockwise
            // from the right.
            const double angle = std::atan2(-(a.y() - H / 2), a.x() - centres[roue]) / DegVersRad;
            // With 'o' the Ascendant is on the left, at 180. With 'n' 0° Aries is on the left, so
            // an Ascendant of 30 appears at 210; with 'd' Aries is on the right and it appears at
            // 30. Whole-pixel corners explain the 1° tolerance.
            const double attendu = orientation == 'o' ? 180 : orientation == 'n' ? 180 + asc[roue] : asc[roue];
            EXPECT_NEAR(EcartSynastryVues(angle, attendu), 0, 1.0) << orientation << " wheel " << roue;
        }
        w->close();
        // Delivers the deferred deletion, so the next orientation does not start with the old
        // window still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VuesSynastrie, CompositeGridTestsPointsOneToFifteenWithHousesAndOneToTenWithout)
{
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    // Orbs are cut to half a degree so that only the pairs forced together below can form an
    // aspect of 0°.
    for (int n = 1; n <= NbAspects; ++n) OrbesAspects[n] = static_cast<float>(0.5 * DegVersRad);
    auto conjonctions = [w] {
        // Steps of 17.3° keep the 22 points apart: the closest pair, 1 and 22, is 363.3 - 360 =
        // 3.3° apart. Column 7 is refilled on each call, so the second count starts from the same
        // places.
        for (int p = 1; p <= 22; ++p) Positions[p][7] = std::fmod(3 + 17.3 * p, 360.0) * DegVersRad;
        Positions[11][7] = Positions[1][7];  // the Sun on the Ascendant
        Positions[3][7] = Positions[2][7];   // Mercury on the Moon
        TCanvasEnregistreur c(1366, 700);
        w->DessinerComposite(c);
        int n = 0;
        for (const TTrace& t : c.Traces) n += t.Type == TTypeTrace::Texte && t.Texte == CarAnsi(186);
        return n;
    };
    EXPECT_EQ(conjonctions(), 2);
    // Without houses the Ascendant, point 11, leaves the grid. The Sun's conjunction with it
    // disappears and the Moon-Mercury one remains.
    SystemeMaisons = 0;
    EXPECT_EQ(conjonctions(), 1);
}

TEST_F(VuesSynastrie, OptionPanelChoosesWhichAngleTurns)
{
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->PanelInversion->isVisible());
    w->Options1->trigger();
    EXPECT_TRUE(w->PanelInversion->isVisible());
    EXPECT_TRUE(w->InversionDuMC->isChecked());
    // Both charts with their MC 80° after the Ascendant (0° and 20°): the composite MC is below.
    float c1[13], c2[13];
    CuspidesSynastryVues(c1, 0, 80);
    CuspidesSynastryVues(c2, 20, 100);
    // Replaces the cusps of the two open charts by the worked example. Button1 has to recompute
    // the composite from these globals for the values below to appear.
    std::copy(c1, c1 + 13, CuspidesRadix);
    std::copy(c2, c2 + 13, CuspidesSecondTheme);
    for (int p = 1; p <= 22; ++p) {
        Positions[p][6] = 10.0 * p * DegVersRad;
        // The charts' points sit in columns 6 and 2, and the composite is read from column 7. The
        // Sun at 10 and 30 gives 20.
        Positions[p][2] = (10.0 * p + 20) * DegVersRad;
    }
    w->PlanetesDirectes->setChecked(true);
    w->Button1->click();
    EXPECT_FALSE(w->PanelInversion->isVisible());
    // The MC (90°) below the horizon of the Ascendant's midpoint (10°): the Ascendant turns.
    EXPECT_NEAR(EcartSynastryVues(Positions[11][7] / DegVersRad, 190), 0, 1e-4);
    EXPECT_NEAR(EcartSynastryVues(Positions[12][7] / DegVersRad, 90), 0, 1e-4);
    EXPECT_NEAR(EcartSynastryVues(Positions[1][7] / DegVersRad, 20), 0, 1e-9);
    w->Options1->trigger();
    // The inputs are unchanged, so only the option explains the new values: the Ascendant returns
    // to 10, while the MC goes from 90 to 270 and the Sun from 20 to 200.
    w->InversionDuMC->setChecked(true);
    w->Button1->click();
    EXPECT_NEAR(EcartSynastryVues(Positions[11][7] / DegVersRad, 10), 0, 1e-4);
    EXPECT_NEAR(EcartSynastryVues(Positions[12][7] / DegVersRad, 270), 0, 1e-4);
    EXPECT_NEAR(EcartSynastryVues(Positions[1][7] / DegVersRad, 200), 0, 1e-9);
}

TEST_F(VuesSynastrie, MidpointTreesRefuseFortyFiveDegreesWithOneAndAHalfAndPrintOnePortraitPage)
{
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    w->ArbresdesMiPoints1->trigger();
    EXPECT_TRUE(w->PanelChoix->isVisible());
    w->RadioGroupEchelle->button(0)->setChecked(true);
    w->RadioGroupOrbe->button(2)->setChecked(true);
    TPagesImpressionSynastrie page = ImprimerEnPdf(dossier / "arbres.pdf", [w] { w->ButtonImprimerMiPoints->click(); });
    // No page, one message and a panel still open: the refusal comes before printing and lets the
    // user correct the choice.
    EXPECT_EQ(page.pages, 0);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Ne prenez pas plus de 1° d'orbe  pour les Mi-Points à 45°");
    EXPECT_TRUE(w->PanelChoix->isVisible());

    // Only the scale changes; the orb refused at 45° stays selected and must now be accepted.
    w->RadioGroupEchelle->button(1)->setChecked(true);
    page = ImprimerEnPdf(dossier / "arbres.pdf", [w] { w->ButtonImprimerMiPoints->click(); });
    EXPECT_EQ(page.pages, 1);
    EXPECT_FALSE(page.paysage);
    EXPECT_FALSE(w->PanelChoix->isVisible());
    // The count is still the one from the refusal, so the accepted print added no message.
    EXPECT_EQ(MessagesEnregistres().size(), 1u);
    const std::string texte = TextePdf(dossier / "arbres.pdf");
    EXPECT_NE(texte.find("Synastrie entre Anne Alpha et Bruno Beta"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Planètes de Bruno Beta aspectant les Mi-Points de Anne Alpha"), std::string::npos);

    w->ArbresdesMiPoints1->trigger();
    w->ButtonAnnuler->click();
    EXPECT_FALSE(w->PanelChoix->isVisible());
}

}  // namespace
