#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "core/FonctionGlyphes.h"
#include "core/Varglob.h"
#include "core/Angles.h"

namespace {
constexpr double Tolerance = 1e-5;  // radians; the sets hold single-precision angles

class EtalementGlyphes : public ::testing::Test {
protected:
    void SetUp() override { ReinitialiserEtat(); }

    // Shows the given points at the given longitudes (degrees) in the given column.
    void Placer(const std::map<int, double>& longitudes, int colonne = 1)
    {
        for (const auto& [point, degres] : longitudes) {
            PointsAffiches.set(point);
            Positions[point][colonne] = degres * DegVersRad;
        }
    }

    // Display angle (degrees) of each point of the first set.
    std::map<int, double> Angles1() const
    {
        std::map<int, double> angles;
        for (int i = 1; i <= NbPointsAffiches; ++i) angles[PointsGlyphes[i]] = AnglesGlyphes[i] / DegVersRad;
        return angles;
    }
};

TEST_F(EtalementGlyphes, TwoCloseBodiesMoveApartAroundTheirMiddle)
{
    // 1° apart with 8° wanted: the pair ends 3/4 of 8° plus 1/4 of 1° apart, not fully 8°.
    Placer({{1, 100}, {2, 101}});
    EtalerAstresTheme1(static_cast<float>(8 * DegVersRad));
    ASSERT_EQ(NbPointsAffiches, 2);
    const auto a = Angles1();
    EXPECT_NEAR(a.at(1), 96.5, Tolerance / DegVersRad);
    EXPECT_NEAR(a.at(2), 102.75, Tolerance / DegVersRad);
}

TEST_F(EtalementGlyphes, ClusterAcrossAriesSpreadsAsOneGroup)
{
    // Worked by hand: the widest gap's middle (180°) is turned to 0, so 358°, 359°, 1° and 2°
    // spread as one cluster instead of being torn apart at 0° Aries.
    Placer({{3, 358}, {4, 359}, {5, 1}, {6, 2}});
    EtalerAstresTheme1(static_cast<float>(6 * DegVersRad));
    const auto a = Angles1();
    EXPECT_NEAR(a.at(3), 349.91015625, 1e-3);
    EXPECT_NEAR(a.at(4), 355.880859375, 1e-3);
    EXPECT_NEAR(a.at(5), 1.65234375, 1e-3);
    EXPECT_NEAR(a.at(6), 6.90625, 1e-3);
}

TEST_F(EtalementGlyphes, WellSeparatedBodiesStayOnTheirLongitudes)
{
    std::map<int, double> longitudes;
    for (int p = 1; p <= 10; ++p) longitudes[p] = 5 + 36 * (p - 1);
    Placer(longitudes);
    EtalerAstresTheme1(static_cast<float>(9.5 * DegVersRad));
    const auto a = Angles1();
    for (const auto& [point, degres] : longitudes) EXPECT_NEAR(a.at(point), degres, Tolerance / DegVersRad);
    // The set is left in the order of the rotated sort, each angle beside its own point.
    ASSERT_EQ(NbPointsAffiches, 10);
}

TEST_F(EtalementGlyphes, CollectsDisplayedPointsWithoutAnglesOrUnavailableBodies)
{
    Placer({{1, 10}, {11, 200}, {12, 110}, {16, 250}, {23, 300}, {29, 60}});
    PointsIndisponibles.set(23);  // no ephemeris file for this minor planet
    EtalerAstresTheme1(static_cast<float>(7 * DegVersRad));
    const auto a = Angles1();
    EXPECT_EQ(NbPointsAffiches, 3);
    EXPECT_EQ(a.count(11) + a.count(12) + a.count(23), 0u);
    EXPECT_NEAR(a.at(1), 10, Tolerance / DegVersRad);
    EXPECT_NEAR(a.at(16), 250, Tolerance / DegVersRad);
    EXPECT_NEAR(a.at(29), 60, Tolerance / DegVersRad);
}

TEST_F(EtalementGlyphes, NoneOrOneDisplayedPoint)
{
    EtalerAstresTheme1(static_cast<float>(7 * DegVersRad));
    EXPECT_EQ(NbPointsAffiches, 0);

    Placer({{7, 123.4}});
    EtalerAstresTheme1(static_cast<float>(7 * DegVersRad));
    ASSERT_EQ(NbPointsAffiches, 1);
    EXPECT_EQ(PointsGlyphes[1], 7);
    EXPECT_NEAR(AnglesGlyphes[1] / DegVersRad, 123.4, Tolerance / DegVersRad);
}

TEST_F(EtalementGlyphes, EqualLongitudesKeepThePointOrder)
{
    // The sort never swaps equal angles: the lower point number gets the lower display angle.
    Placer({{13, 50}, {22, 50}});
    EtalerAstresTheme1(static_cast<float>(8 * DegVersRad));
    const auto a = Angles1();
    EXPECT_NEAR(a.at(13), 46, 1e-3);
    EXPECT_NEAR(a.at(22), 52, 1e-3);
}

TEST_F(EtalementGlyphes, SecondSetReadsItsOwnColumnAndLeavesTheFirstAlone)
{
    Placer({{1, 100}, {2, 101}}, 6);
    Placer({{1, 10}, {2, 200}}, 1);
    EtalerAstresTheme1(static_cast<float>(8 * DegVersRad));
    const uint8_t n = EtalerAstresTheme2(6, static_cast<float>(8 * DegVersRad));
    ASSERT_EQ(n, 2);
    std::map<int, double> ext;
    for (int i = 1; i <= n; ++i) ext[PointsGlyphesExt[i]] = AnglesGlyphesExt[i] / DegVersRad;
    EXPECT_NEAR(ext.at(1), 96.5, 1e-3);
    EXPECT_NEAR(ext.at(2), 102.75, 1e-3);
    const auto a = Angles1();
    EXPECT_NEAR(a.at(1), 10, 1e-3);
    EXPECT_NEAR(a.at(2), 200, 1e-3);
}

TEST_F(EtalementGlyphes, ShellSortMovesPointNumbersAlong)
{
    const std::vector<std::pair<float, uint8_t>> entree = {
        {3.0f, 1}, {1.0f, 2}, {2.0f, 3}, {0.5f, 4}, {2.0f, 5}, {6.0f, 6}, {0.1f, 7}};
    for (size_t i = 0; i < entree.size(); ++i) {
        AnglesGlyphesExt[i + 1] = entree[i].first;
        PointsGlyphesExt[i + 1] = entree[i].second;
    }
    TrierAnglesTheme2(static_cast<uint8_t>(entree.size()));
    const std::vector<std::pair<float, uint8_t>> attendu = {
        {0.1f, 7}, {0.5f, 4}, {1.0f, 2}, {2.0f, 3}, {2.0f, 5}, {3.0f, 1}, {6.0f, 6}};
    for (size_t i = 0; i < attendu.size(); ++i) {
        EXPECT_EQ(AnglesGlyphesExt[i + 1], attendu[i].first) << i;
        EXPECT_EQ(PointsGlyphesExt[i + 1], attendu[i].second) << i;
    }
}

}  // namespace
