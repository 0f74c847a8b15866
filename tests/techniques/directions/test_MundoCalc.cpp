// The semi-arc frame of the primary directions: domitudes and semi-arcs against the textbook
// definitions written out here from the hour angle, arcs against a rotation of the sky found by
// bisection, the Sun searches against swetest, and the terms choice put back as found.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/Datatp.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "techniques/directions/MundoCalc.h"
#include "techniques/transits/FixtureTransits.h"
#include "core/Angles.h"
#include "support/BissectionBibliotheque.h"

namespace {
// time): 3pi/2 on the upper meridian, pi at setting, pi/2 on the lower meridian, 0 (2pi) at
// rising, each quadrant a quarter of its semi-arc.
double DomitudeDefinition(double t, double dsa)
{
    const double nsa = M_PI - dsa;
    if (std::fabs(t) <= dsa) return 3 * M_PI / 2 - t / dsa * M_PI / 2;
    if (t > 0) return M_PI - (t - dsa) / nsa * M_PI / 2;
    return (-dsa - t) / nsa * M_PI / 2;
}

double HeureAngle(double ramc, double alpha) { return std::remainder(ramc - alpha, 2 * M_PI); }

TEST(MundoCalc, SemiArcsOfTextbookLatitudesAndDeclinations)
{
    struct Cas { double phi, delta, dsaDeg; } cas[] = {
        {45, 23.44, 115.69}, {0, 23.44, 90}, {45, -23.44, 64.31}, {0, -10, 90}, {48.85, 0, 90},
    };
    for (const auto& c : cas) {
        TCadreMundo cadre{1.0, c.phi * DegVersRad, 0, 1};
        const TPositionMondaine p = PositionMondaine(cadre, 1.0, c.delta * DegVersRad);
        EXPECT_NEAR(p.DSA / DegVersRad, c.dsaDeg, 0.005) << c.phi << " " << c.delta;
        EXPECT_NEAR(p.HTd + p.HTn, M_PI / 6, 1e-12);
    }
}

TEST(MundoCalc, PointsOnTheMeridianAndTheHorizon)
{
    // On the upper meridian.
    TCadreMundo cadre{2.0, 45 * DegVersRad, 0, 1};
    TPositionMondaine p = PositionMondaine(cadre, 2.0, 0.3);
    EXPECT_NEAR(p.Domitude, 3 * M_PI / 2, 1e-12);
    EXPECT_NEAR(p.DH, 5e-5, 1e-12);
    EXPECT_EQ(PositionEnQuadrant(p.Domitude), 2);
    // Rising on the equator: the eastern horizon is 2pi, in the first quadrant, 6 hours out.
    TCadreMundo equateur{2.0, 0, 0, 1};
    p = PositionMondaine(equateur, 2.0 + M_PI / 2, 0.3);
    EXPECT_NEAR(p.Domitude, 2 * M_PI, 1e-12);
    EXPECT_EQ(PositionEnQuadrant(p.Domitude), 1);
    EXPECT_NEAR(p.DH, 6 + 5e-5, 1e-9);
    // Circumpolar points stay in their half of the sky at every hour angle, with a temporal
    // hour of 0 in the other half.
    TCadreMundo nord{0, 60 * DegVersRad, 0, 1};
    for (int k = 0; k < 36; ++k) {
        const TPositionMondaine jamaisCouche = PositionMondaine(nord, k * 10 * DegVersRad + 0.01, 40 * DegVersRad);
        EXPECT_LE(PositionEnQuadrant(jamaisCouche.Domitude), 2);
        EXPECT_NEAR(jamaisCouche.HTn, 0, 1e-12);
        const TPositionMondaine jamaisLeve = PositionMondaine(nord, k * 10 * DegVersRad + 0.01, -40 * DegVersRad);
        EXPECT_GE(PositionEnQuadrant(jamaisLeve.Domitude), 3);
        EXPECT_NEAR(jamaisLeve.HTd, 0, 1e-12);
        EXPECT_TRUE(jamaisCouche.Valide && jamaisLeve.Valide);
    }
}

TEST(MundoCalc, DomitudesFollowTheHourAngleThroughTheFourQuadrants)
{
    const double latitudes[] = {-40, 0, 20, 48.85, 60};
    const double declinaisons[] = {-23, -5, 0, 12, 23.4};
    for (double phi : latitudes)
        for (double delta : declinaisons)
            for (int k = -17; k <= 17; ++k) {
                const double t = k * 10 * DegVersRad + 0.013;
                TCadreMundo cadre{3.0, phi * DegVersRad, 0, 1};
                const TPositionMondaine p = PositionMondaine(cadre, 3.0 - t, delta * DegVersRad);
                const double dsa = std::acos(-std::tan(phi * DegVersRad) * std::tan(delta * DegVersRad));
                EXPECT_NEAR(std::remainder(p.Domitude - DomitudeDefinition(t, dsa), 2 * M_PI), 0, 1e-9)
                    << phi << " " << delta << " " << k;
                const double dsaQ = PositionEnQuadrant(p.Domitude) <= 2 ? dsa : M_PI - dsa;
                const double meridien = std::fabs(t) <= dsa ? std::fabs(t) : M_PI - std::fabs(t);
                EXPECT_NEAR(p.DH, meridien / (dsaQ / 6) + 5e-5, 1e-9);
            }
}

TEST(MundoCalc, QuadrantBounds)
{
    struct Cas { double d; int q; } cas[] = {
        {0, 1}, {1e-9, 4}, {M_PI / 2, 4}, {M_PI / 2 + 1e-9, 3}, {M_PI, 3}, {M_PI + 1e-9, 2},
        {3 * M_PI / 2, 2}, {3 * M_PI / 2 + 1e-9, 1}, {2 * M_PI, 1},
    };
    for (const auto& c : cas) EXPECT_EQ(PositionEnQuadrant(c.d), c.q) << c.d;
}

// The rotation (RAMC growth) after which the point at right ascension alpha reaches domitude
// `cible`, by bisection on the definition; the domitude falls with time.
double ArcParRotation(double ramc, double alpha, double dsa, double cible)
{
    auto ecart = [&](double arc) {
        return std::remainder(DomitudeDefinition(HeureAngle(ramc + arc, alpha), dsa) - cible, 2 * M_PI);
    };
    // A fold of the domitude at ±180° goes up: it reaches the target going down.
    for (const TZeroBibliotheque& z : ZerosBibliotheque(ecart, 0, 2 * M_PI, 0.001, INFINITY))
        if (z.descendant) return z.instant;
    return -1;
}

TEST(MundoCalc, ArcsCarryAPointOntoTheMundanePlaceOfAnother)
{
    const double ramc = 1.3;
    int verifies = 0;
    for (double phi : {-35.0, 0.0, 48.85})
        for (double t1 : {-170.0, -100.0, -40.0, 20.0, 80.0, 150.0})
            for (double t2 : {-150.0, -95.0, -30.0, 10.0, 70.0, 160.0}) {
                TCadreMundo cadre{ramc, phi * DegVersRad, 0, 1};
                const double d1 = 15 * DegVersRad, d2 = -8 * DegVersRad;
                const TPositionMondaine p1 = PositionMondaine(cadre, ramc - t1 * DegVersRad, d1);
                const TPositionMondaine p2 = PositionMondaine(cadre, ramc - t2 * DegVersRad, d2);
                const double arc = GetArcDirection(PositionEnQuadrant(p1.Domitude), PositionEnQuadrant(p2.Domitude),
                                                   p1.DH, p2.DH, p1.HTd, p1.HTn);
                if (arc <= 0) continue;
                ++verifies;
                const double dsa = std::acos(-std::tan(phi * DegVersRad) * std::tan(d1));
                // The 5e-5 on each hour distance cancels in the differences but not in the sums:
                // a few hundred-thousandths of a radian.
                EXPECT_NEAR(arc, ArcParRotation(ramc, ramc - t1 * DegVersRad, dsa, p2.Domitude), 6e-5)
                    << phi << " " << t1 << " " << t2;
            }
    EXPECT_GT(verifies, 40);
    // More than half a turn away: no formula, no direction.
    EXPECT_EQ(GetArcDirection(1, 4, 2, 3, 0.3, 0.2), 0);
    EXPECT_EQ(GetArcDirection(2, 1, 2, 3, 0.3, 0.2), 0);
}

class MundoCalcSoleil : public FixtureTransits {};

TEST_F(MundoCalcSoleil, SunSearchAndDatingAgainstSwetest)
{
    // Dating an arc: the Sun's right ascension, age days after birth, is the natal one plus the arc.
    const double naissance = 2451623.5;  // 20.3.2000 0h UT
    const double alphaSoleil = 359.7119151 * DegVersRad;
    TCadreMundo cadre{0, 0, std::sin(23.4393 * DegVersRad), std::cos(23.4393 * DegVersRad)};
    for (double arcDeg : {1.0, 30.0, 75.0}) {
        const double age = AgeDeLArc(cadre, alphaSoleil, naissance, arcDeg * DegVersRad);
        char args[128];
        std::snprintf(args, sizeof args, "-bj%.6f -p0 -fPa", naissance + age);
        const auto l = swetest::Executer(args);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_NEAR(std::remainder(l[0][0] - (359.7119151 + arcDeg), 360), 0, 10.0 / 3600) << arcDeg;
    }
}

TEST(MundoCalc, AgeText)
{
    struct Cas { double age; const char* texte; } cas[] = {
        {30.5, "30 ans 06 mois"}, {3.999, "3 ans 11 mois"}, {0.08, "0 ans 00 mois"}, {12.0, "12 ans 00 mois"},
        {std::nan(""), ""}, {HUGE_VAL, ""}, {-HUGE_VAL, ""}, {-1e300, ""},
    };
    for (const auto& c : cas) EXPECT_EQ(TexteAge(c.age), c.texte);
}

TEST(MundoCalc, PtolemaicTermsWhileOpenAndTheSettingPutBackAfter)
{
    for (bool avant : {false, true})
        for (bool egyptiensDemandes : {false, true}) {
            TermesEgyptiens = avant;
            std::memset(TermesCourants, 0, sizeof TermesCourants);
            RemplirTermesCourants();
            TChoixTermes choix;
            EXPECT_FALSE(TermesEgyptiens);
            EXPECT_EQ(choix.Libelle(), "Termes : Ptolémée");
            // Ptolemy's terms: the bounds of Leo and the last degree of Pisces.
            EXPECT_EQ(GetTermePtolemeen(144.9), 6);
            EXPECT_EQ(GetTermePtolemeen(145.0), 5);
            EXPECT_EQ(GetTermePtolemeen(359.9), 7);
            if (egyptiensDemandes) {
                choix.Choisir(true);
                EXPECT_EQ(choix.Libelle(), "Termes : Egyptiens");
                EXPECT_TRUE(TermesEgyptiens);
                EXPECT_EQ(TermesCourants[1].Maitre, TermesEgyptiensTable[1].Maitre);
            }
            choix.Restaurer();
            EXPECT_EQ(TermesEgyptiens, avant);
            const TTerme* attendu = avant ? TermesEgyptiensTable : TermesPtolemeeTable;
            EXPECT_EQ(std::memcmp(TermesCourants, attendu, sizeof TermesCourants), 0);
        }
    TermesEgyptiens = false;
}

}  // namespace
