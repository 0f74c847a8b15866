// Terms lookups against the published Egyptian and Ptolemaic terms (Bouché-Leclercq's tables,
// as every traditional textbook reprints them), read directly off the tables by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "Datatp.h"
#include "Varglob.h"

namespace {

struct CasTerme {
    bool egyptiens;
    double longitude;
    int numero;
    int maitre;
};

TEST(Datatp, LookupsFindTheTermHoldingTheWholeDegree)
{
    const CasTerme cas[] = {
        {true, 0.0, 1, 6},      // 0° Aries: Jupiter
        {true, 5.99, 1, 6},
        {true, 6.0, 2, 4},      // a boundary belongs to the next term: Venus
        {true, 29.99, 5, 7},    // last term of Aries: Saturn
        {true, 30.0, 6, 4},     // 0° Taurus: Venus
        {true, 115.9, 19, 6},   // 25°54' Cancer: Jupiter until 26°
        {true, 116.0, 20, 7},   // 26° Cancer: Saturn
        {true, 143.99, 24, 3},  // 23°59' Leo: Mercury
        {true, 144.0, 25, 5},   // 24° Leo: Mars
        {true, 200.5, 33, 6},   // 20°30' Libra: Jupiter
        {true, 359.99, 60, 7},  // last degree of Pisces: Saturn
        {true, 360.0, 1, 1},    // past the table: no term, the Sun
        {true, 400.0, 1, 1},
        {true, -0.5, 1, 6},     // truncated toward zero
        {true, -5.0, 1, 6},
        {false, 13.99, 2, 4},   // Ptolemy: Venus until 14° Aries
        {false, 14.0, 3, 3},    // then Mercury
        {false, 116.5, 19, 4},  // 26°30' Cancer: Venus (Egyptian: Saturn)
        {false, 275.0, 46, 4},  // 5° Capricorn: Venus (Egyptian: Mercury)
        {false, 359.99, 60, 7},
        {false, 360.0, 1, 1},
        {false, -5.0, 1, 6},
    };
    for (const CasTerme& c : cas) {
        TermesEgyptiens = c.egyptiens;
        RemplirTermesCourants();
        EXPECT_EQ(NumeroDuTerme(c.longitude), c.numero) << c.egyptiens << " " << c.longitude;
        EXPECT_EQ(MaitreDuTerme(c.longitude), c.maitre) << c.egyptiens << " " << c.longitude;
    }
    TermesEgyptiens = true;
}

TEST(Datatp, TablesAreFiveTermsPerSignByTheFivePlanets)
{
    for (const TTerme* table : {TermesEgyptiensTable, TermesPtolemeeTable}) {
        for (int s = 1; s <= 12; ++s) {
            EXPECT_EQ(table[5 * s].Fin, 30 * s);
            int planetes = 0;
            for (int k = 5 * s - 4; k <= 5 * s; ++k) {
                EXPECT_GT(table[k].Fin, k == 1 ? 0 : table[k - 1].Fin) << k;
                ASSERT_GE(table[k].Maitre, 3);
                ASSERT_LE(table[k].Maitre, 7);
                planetes |= 1 << table[k].Maitre;
            }
            EXPECT_EQ(planetes, 0b11111000) << "sign " << s;
        }
    }
}

TEST(Datatp, EveryLookupOnTheEmptyTableGivesOne)
{
    std::memset(TermesCourants, 0, sizeof TermesCourants);
    for (double l : {0.0, 6.0, 116.0, 200.0, 359.99}) {
        EXPECT_EQ(MaitreDuTerme(l), 1) << l;
        EXPECT_EQ(NumeroDuTerme(l), 1) << l;
    }
}

TEST(Datatp, ChaldeanOrderFromAries)
{
    // Faces from 0° Aries: Mars, Sun, Venus, Mercury, Moon, Saturn, Jupiter.
    const uint8_t attendu[7] = {5, 1, 4, 3, 2, 7, 6};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(OrdreChaldeen[i], attendu[i]) << i;
}

}  // namespace
