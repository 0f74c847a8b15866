#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Angles.h"
#include "core/EtalerSecteurs.h"

namespace {

constexpr double D = DegVersRad;

// Angles in degrees, wanted and expected, for lines at the four quarters, 5° apart, 2° margin.
struct CasSecteurs {
    const char* nom;
    std::vector<double> voulus, attendus;
};

const CasSecteurs Cas[] = {
    {"points apart and clear of the lines stay", {20, 40, 200}, {20, 40, 200}},
    {"a point on a line's near side steps back into its sector", {89.5}, {88}},
    {"a point just past a line stays on its own side", {90.3}, {92}},
    {"two close points part around their middle", {44, 46}, {42.5, 47.5}},
    {"three on one place centre on it", {45, 45, 45}, {40, 45, 50}},
    {"a run against a line is pushed back from it", {87, 88, 89}, {78, 83, 88}},
    {"two crowded sectors each keep their points", {88, 89, 91, 92}, {83, 88, 92, 97}},
    {"points either side of the 0° line stay on their sides", {359, 1}, {358, 2}},
};

TEST(EtalementSecteurs, PointsSpreadInsideTheSectorsOfTheirLines)
{
    for (const CasSecteurs& c : Cas) {
        std::vector<double> a;
        for (double v : c.voulus) a.push_back(v * D);
        ASSERT_TRUE(EtalerEntreBarrieres(a, 5 * D, {0, 90 * D, 180 * D, 270 * D}, 2 * D)) << c.nom;
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a[i] / D, c.attendus[i], 1e-9) << c.nom << ", point " << i;
    }
}

TEST(EtalementSecteurs, ASectorTooSmallForItsPointsLeavesThemToTheUsualSpreading)
{
    // Twelve house lines 30° apart hold five points 7° apart within 2° of the lines: 28° + 4° > 30°.
    std::vector<double> lignes;
    for (int k = 0; k < 12; ++k) lignes.push_back(30 * k * D);
    std::vector<double> a = {31 * D, 35 * D, 40 * D, 45 * D, 50 * D};
    const std::vector<double> avant = a;
    EXPECT_FALSE(EtalerEntreBarrieres(a, 7 * D, lignes, 2 * D));
    EXPECT_EQ(a, avant);
    // Four of them fit (21° + 4° <= 30°).
    a.pop_back();
    EXPECT_TRUE(EtalerEntreBarrieres(a, 7 * D, lignes, 2 * D));
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_GE(a[i] / D, 32 - 1e-9);
        EXPECT_LE(a[i] / D, 58 + 1e-9);
        if (i) { EXPECT_NEAR((a[i] - a[i - 1]) / D, 7, 1e-9); }
    }
    std::vector<double> sansLigne = {10 * D};
    EXPECT_FALSE(EtalerEntreBarrieres(sansLigne, 7 * D, {}, 2 * D));
}

TEST(EtalementSecteurs, ACrowdedHouseSpillsItsPointsPastItsLineClearOfEveryLine)
{
    // Five points 7° apart in house 2 (30°-60°), 2° from the lines: they do not fit in it, so
    // they spread over the houses in their order, none within 2° of a line; a point far away keeps
    // its place. Two points either side of the 0° line stay in order across it.
    std::vector<double> a = {31 * D, 35 * D, 40 * D, 45 * D, 50 * D, 200 * D};
    ASSERT_TRUE(EtalerHorsDesLignes(a, 7 * D, 12, 2 * D));
    for (size_t i = 0; i < a.size(); ++i) {
        const double dansMaison = std::fmod(a[i] / D, 30);
        EXPECT_GE(dansMaison, 2 - 1e-9) << i;
        EXPECT_LE(dansMaison, 28 + 1e-9) << i;
        if (i && i < 5) {
            EXPECT_GE((a[i] - a[i - 1]) / D, 7 - 1e-9) << i;
        }
    }
    EXPECT_NEAR(a[5] / D, 200, 1e-9);
    // Three points on a line: spread about it, the middle one steps off it.
    std::vector<double> surLigne = {29 * D, 30 * D, 31 * D};
    ASSERT_TRUE(EtalerHorsDesLignes(surLigne, 5 * D, 12, 2 * D));
    for (size_t i = 0; i < surLigne.size(); ++i) {
        const double dansMaison = std::fmod(surLigne[i] / D, 30);
        EXPECT_GE(dansMaison, 2 - 1e-9) << i;
        EXPECT_LE(dansMaison, 28 + 1e-9) << i;
        if (i) { EXPECT_GE((surLigne[i] - surLigne[i - 1]) / D, 5 - 1e-9) << i; }
    }
    std::vector<double> autour = {359 * D, 1 * D};
    ASSERT_TRUE(EtalerHorsDesLignes(autour, 5 * D, 12, 2 * D));
    EXPECT_GE(autour[0] / D, 320 - 1e-9);
    EXPECT_LE(autour[0] / D, 358 + 1e-9);
    EXPECT_GE(autour[1] / D, 2 - 1e-9);
    // Too many points for the circle less its bands: nothing moved.
    std::vector<double> trop(60, 10 * D);
    EXPECT_FALSE(EtalerHorsDesLignes(trop, 7 * D, 12, 2 * D));
    EXPECT_EQ(trop, std::vector<double>(60, 10 * D));
}

}  // namespace
