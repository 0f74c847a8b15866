// The figure detectors on hand-built longitudes: figures cut by the 0° Aries seam, the bowls'
// bounds, the quality of the squares, the planet set, and chart T1 against swetest's longitudes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "techniques/assessment/FiguresCalcul.h"
#include "tests/support/LongitudesEssai.h"

namespace {

TLongitudesFigures LongitudesFigure(const std::vector<double>& degres)
{
    return LongitudesRadiansEssai<TLongitudesFigures>(degres, 1);
}

std::set<int> ItemsTrouvesFigures(const std::vector<double>& degres, uint8_t N)
{
    std::set<int> trouves;
    for (int i = 0; i < NbItemsFigures; ++i)
        if (LanceRecherche(static_cast<uint8_t>(i), LongitudesFigure(degres), N)) trouves.insert(i);
    return trouves;
}

struct CasFigure {
    const char* nom;
    std::vector<double> degres;  // points 1..N
    uint8_t N;
    std::vector<int> oui, non;
};

}  // namespace

TEST(FiguresCalcul, DetectorTable)
{
    const CasFigure cas[] = {
        {"grand trine closing across the seam", {350, 110, 230, 10, 20, 30, 40}, 7, {3}, {}},
        {"trine off by ten degrees", {350, 110, 240, 10, 20, 30, 40}, 7, {}, {3}},
        // Sorted, the apex falls between the sextile pair: found only after a turn.
        {"Yod straddling the seam", {350, 50, 200, 270, 275, 280, 285}, 7, {0}, {}},
        {"Yod's apex off its quincunxes", {350, 50, 215, 270, 275, 280, 285}, 7, {}, {0}},
        {"all within 125 degrees", {0, 20, 40, 60, 80, 100, 125}, 7, {21}, {}},
        {"all within 135 degrees", {0, 20, 40, 60, 80, 100, 135}, 7, {}, {21}},
        {"largest gap exactly 180", {0, 30, 60, 90, 120, 150, 180}, 7, {22, 23}, {21, 24, 25, 26, 27}},
        {"largest gap 200", {0, 25, 50, 80, 110, 140, 160}, 7, {22}, {21, 23, 24, 25, 26, 27}},
        {"fixed grand square", {40, 130, 220, 310, 0, 5, 10}, 7, {6, 10}, {5, 7, 8, 9, 11, 12}},
        {"grand square on mutable ends and cardinal starts", {88, 182, 268, 2, 40, 45, 50}, 7, {8, 12},
         {5, 6, 7, 9, 10, 11}},
        {"harmonious kite", {0, 60, 120, 240, 300.5, 301, 302}, 7, {3, 13}, {}},
        {"mystic rectangle", {0, 120, 180, 300, 30, 31, 32}, 7, {4}, {}},
        {"splash", {0, 50, 100, 150, 200, 250, 300}, 7, {19}, {}},
        {"splash broken by a gap past 90", {0, 50, 100, 150, 200, 250, 260}, 7, {}, {19}},
        {"locomotive", {0, 40, 80, 120, 160, 200, 240}, 7, {28}, {}},
        // Three groups of which one straddles the seam: found measuring from a planet.
        {"tripod cut by the seam", {340, 350, 100, 110, 220, 230, 240}, 7, {29}, {}},
        {"anvil", {10, 40, 50, 60, 70, 100, 130}, 7, {30, 21}, {}},
        {"anvil across the seam", {320, 350, 0, 10, 20, 50, 80}, 7, {21}, {30}},
        {"wheelbarrow", {0, 30, 60, 90, 120, 220, 240}, 7, {31}, {}},
        // Every planet within 0-90 or 180-270 of the first, yet a wheelbarrow: no seesaw.
        {"wheelbarrow shaped as a seesaw", {0, 20, 40, 60, 90, 190, 220}, 7, {31}, {27}},
        {"seesaw", {0, 30, 60, 80, 180, 210, 240}, 7, {27}, {31}},
        // A wedge with its last planet far out: still a wedge, no fan.
        {"wedge with a far planet", {0, 5, 10, 15, 20, 25, 120}, 7, {21}, {24}},
        {"sailing boat", {0, 60, 120, 180, 270, 62, 64}, 7, {32}, {}},
        {"sailing boat's keel off square", {0, 60, 120, 180, 280, 62, 64}, 7, {}, {32}},
        // Sun, Moon and Uranus make the trine: with seven planets Uranus is not there.
        {"trine through Uranus, 10 planets", {350, 110, 10, 20, 30, 40, 50, 230, 60, 70}, 10, {3}, {}},
        {"trine through Uranus, 7 planets", {350, 110, 10, 20, 30, 40, 50, 230, 60, 70}, 7, {}, {3}},
    };
    for (const CasFigure& c : cas) {
        const std::set<int> trouves = ItemsTrouvesFigures(c.degres, c.N);
        for (int i : c.oui) EXPECT_TRUE(trouves.count(i)) << c.nom << ": " << ItemsFigures[i];
        for (int i : c.non) EXPECT_FALSE(trouves.count(i)) << c.nom << ": " << ItemsFigures[i];
        EXPECT_FALSE(trouves.count(ItemSeparateurFigures)) << c.nom;
    }
}

// 1 January 1980 12h00 UT, `swetest -b1.1.1980 -ut12:00 -p0123456789 -fPl`.
TEST(FiguresCalcul, ChartT1HoldsWorldFingerMutableTSquareAndFunnel)
{
    const std::vector<double> t1 = {280.2244310, 89.7362078,  268.7205028, 312.0137818, 164.0564325,
                                    160.1889884, 176.9922216, 234.0715469, 260.9408787, 201.6143411};
    EXPECT_EQ(ItemsTrouvesFigures(t1, 10), (std::set<int>{1, 11, 25}));
}

TEST(FiguresCalcul, SeparatorAndItemsPastTheListAnswerNo)
{
    const TLongitudesFigures l = LongitudesFigure({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_FALSE(LanceRecherche(20, l, 10));
    EXPECT_FALSE(LanceRecherche(33, l, 10));
    EXPECT_FALSE(LanceRecherche(255, l, 10));
}

TEST(FiguresCalcul, AspectSetsDrawnPerItem)
{
    EXPECT_EQ(CreerEnsembleaspects(0).to_ulong(), (1ul << 3) | (1ul << 7));
    EXPECT_EQ(CreerEnsembleaspects(14).to_ulong(), (1ul << 2) | (1ul << 4) | (1ul << 6) | (1ul << 8));
    EXPECT_EQ(CreerEnsembleaspects(32).to_ulong(), (1ul << 3) | (1ul << 4) | (1ul << 5) | (1ul << 8));
    EXPECT_TRUE(CreerEnsembleaspects(20).none());
    EXPECT_TRUE(CreerEnsembleaspects(40).none());
}
