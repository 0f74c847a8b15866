// Mundane directions: mundane positions in the Placidus, Regiomontanus and Campanus frames
// against the house positions of swetest, the Placidus frame for the systems without one, the
// point on the meridian left out, and the arcs of the angles worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/SweTest.h"
#include "techniques/directions/DirMondiales.h"
#include "core/Angles.h"

namespace {
// The mundane position of a body as the directions give it: its only direction, by conjunction
// onto the natal Ascendant (position 0), is direct over 2 pi - mu or converse over mu. -1 when the
// body gets no direction (it has no mundane place).
double PositionParDirections(const TCadreMondial& c, double ascDroite, double declinaison)
{
    TPointMondial points[16];
    points[1] = {ascDroite, declinaison, 0};
    bool dir[16] = {}, nat[16] = {}, asp[9] = {true};
    dir[1] = nat[11] = true;
    const auto r = DirectionsMondiales(c, points, dir, nat, asp, 0, 360);
    if (r.size() != 1) return -1;
    return r[0].Converse ? r[0].Arc : 2 * M_PI - r[0].Arc;
}

TEST(DirMondiales, MundanePositionsAgainstSwetestHousePositions)
{
    struct Cas { const char* date; const char* heure; double lat; } cas[] = {
        {"20.3.2000", "07:35", 51.29}, {"14.7.1975", "05:45", 45.45}, {"1.1.1990", "22:10", -33.9},
    };
    const std::pair<char, uint8_t> systemes[] = {{'P', 1}, {'R', 2}, {'C', 3}};
    int compares = 0;
    for (const auto& c : cas)
        for (const auto& [lettre, systeme] : systemes) {
            const std::string base = std::string("-b") + c.date + " -ut" + c.heure + " -house0," + std::to_string(c.lat) + "," + lettre;
            const auto armc = swetest::Executer(base + " -p0 -fPl");
            ASSERT_FALSE(armc.empty());
            const double ramc = armc[armc.size() - 6][0];  // the "ARMC" line of the houses block
            const auto corps = swetest::Executer(base + " -p0123456789 -fPadj");
            ASSERT_GE(corps.size(), 10u);
            TCadreMondial cadre;
            cadre.Systeme = systeme;
            cadre.Latitude = c.lat * DegVersRad;
            cadre.RAMC = ramc * DegVersRad;
            for (size_t i = 0; i < 10; ++i) {
                const double mu = PositionParDirections(cadre, corps[i][0] * DegVersRad, corps[i][1] * DegVersRad);
                ASSERT_GE(mu, 0) << c.date << " " << lettre << " " << i;
                const double attendu = (corps[i][2] - 1) * 30;
                EXPECT_NEAR(std::remainder(mu / DegVersRad - attendu, 360), 0, 0.01) << c.date << " " << lettre << " " << i;
                ++compares;
            }
        }
    EXPECT_EQ(compares, 90);
}

TEST(DirMondiales, SystemsWithoutAFrameOfTheirOwnArePlacidus)
{
    for (uint8_t s : {0, 1, 4, 5, 6, 7, 8, 9, 10, 11}) {
        EXPECT_EQ(TextePolesMondiaux(s), "Placidus") << int(s);
        TCadreMondial c{s, 48.85 * DegVersRad, 0.3978, 0.9175, 1.0}, placidus{1, 48.85 * DegVersRad, 0.3978, 0.9175, 1.0};
        const double mu = PositionParDirections(c, 2.3, 0.2);
        ASSERT_GE(mu, 0);
        EXPECT_EQ(mu, PositionParDirections(placidus, 2.3, 0.2));
    }
    EXPECT_EQ(TextePolesMondiaux(2), "Regio");
    EXPECT_EQ(TextePolesMondiaux(3), "Campanus");
}

TEST(DirMondiales, PointOnTheMeridianHasNoRegiomontanusOrCampanusPlace)
{
    TPointMondial points[16];
    for (int p = 1; p <= 15; ++p) points[p] = {0.4 * p, 0.1, 0.4 * p};
    points[1].AscDroite = 1.0;  // on the meridian
    bool dir[16] = {}, nat[16] = {}, asp[9] = {true, false, false, false, true, false, false, false, true};
    dir[1] = true;
    for (int p = 1; p <= 15; ++p) nat[p] = true;
    for (uint8_t s : {2, 3}) {
        TCadreMondial c{s, 48.85 * DegVersRad, 0.3978, 0.9175, 1.0};
        EXPECT_TRUE(DirectionsMondiales(c, points, dir, nat, asp, 0, 360).empty());
    }
}

TEST(DirMondiales, AnglesDirectedOntoEachOtherByHand)
{
    // The MC stands 90° of mundane arc past the Ascendant in the order of the houses: the MC
    // directed reaches the natal Ascendant after 90° (direct), the Ascendant directed reaches the
    // natal MC only conversely, also after 90°.
    TPointMondial points[16];
    TCadreMondial c{1, 48.85 * DegVersRad, 0.3978, 0.9175, 1.0};
    bool asp[9] = {true};
    struct Cas { int dirigee, natale; bool converse; } cas[] = {{12, 11, false}, {11, 12, true}};
    for (const auto& k : cas) {
        bool dir[16] = {}, nat[16] = {};
        dir[k.dirigee] = nat[k.natale] = true;
        const auto r = DirectionsMondiales(c, points, dir, nat, asp, 0, 100);
        ASSERT_EQ(r.size(), 1u) << k.dirigee;
        EXPECT_EQ(r[0].Converse, k.converse);
        EXPECT_NEAR(r[0].Age, 90, 1e-9);
        // A period ending at 89 leaves it out; one from 30 to 90 keeps it (the end is included).
        EXPECT_TRUE(DirectionsMondiales(c, points, dir, nat, asp, 0, 89).empty());
        EXPECT_EQ(DirectionsMondiales(c, points, dir, nat, asp, 30, 90).size(), 1u);
    }
}

}  // namespace
