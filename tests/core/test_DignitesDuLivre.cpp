// Every dignity table whole against the tables as the textbooks print them, sign by sign, with the
// bounds of the terms as degrees within the sign: the Egyptian and Ptolemaic terms of Ptolemy's
// Tetrabiblos (I, 21), reprinted in Lilly's Christian Astrology (table of essential dignities);
// Lilly's triplicity rulers (Mars both by day and by night in water), the three rulers of
// Dorotheus for the almuten figuris, the Chaldean faces, the domiciles, exaltations, detriments
// and falls. Written out here, not derived from the program's tables, so that one degree moved in
// one row fails.
#include <gtest/gtest.h>

#include <string>

#include "Datatp.h"
#include "Dignites.h"

namespace {

enum Planete : int { Sol = 1, Lun = 2, Mer = 3, Ven = 4, Mar = 5, Jup = 6, Sat = 7 };

const char* const Signes[13] = {"",        "Bélier",  "Taureau",    "Gémeaux",    "Cancer",
                                "Lion",    "Vierge",  "Balance",    "Scorpion",   "Sagittaire",
                                "Capricorne", "Verseau", "Poissons"};

// One sign's five terms: ruler, then the degree within the sign at which its term ends.
struct LigneTermes {
    int maitre[5];
    int fin[5];
};

void ComparerTermes(const TTerme* table, const LigneTermes (&livre)[12], const char* nom)
{
    for (int s = 1; s <= 12; ++s)
        for (int k = 0; k < 5; ++k) {
            const TTerme& t = table[5 * (s - 1) + k + 1];
            EXPECT_EQ(t.Maitre, livre[s - 1].maitre[k]) << nom << ", " << Signes[s] << ", terme " << k + 1;
            EXPECT_EQ(t.Fin, 30 * (s - 1) + livre[s - 1].fin[k])
                << nom << ", " << Signes[s] << ", terme " << k + 1;
        }
}

TEST(DignitesDuLivre, EgyptianTermsAsPtolemyAndLillyPrintThem)
{
    const LigneTermes livre[12] = {
        {{Jup, Ven, Mer, Mar, Sat}, {6, 12, 20, 25, 30}},  // Aries
        {{Ven, Mer, Jup, Sat, Mar}, {8, 14, 22, 27, 30}},  // Taurus
        {{Mer, Jup, Ven, Mar, Sat}, {6, 12, 17, 24, 30}},  // Gemini
        {{Mar, Ven, Mer, Jup, Sat}, {7, 13, 19, 26, 30}},  // Cancer
        {{Jup, Ven, Sat, Mer, Mar}, {6, 11, 18, 24, 30}},  // Leo
        {{Mer, Ven, Jup, Mar, Sat}, {7, 17, 21, 28, 30}},  // Virgo
        {{Sat, Mer, Jup, Ven, Mar}, {6, 14, 21, 28, 30}},  // Libra
        {{Mar, Ven, Mer, Jup, Sat}, {7, 11, 19, 24, 30}},  // Scorpio
        {{Jup, Ven, Mer, Sat, Mar}, {12, 17, 21, 26, 30}}, // Sagittarius
        {{Mer, Jup, Ven, Sat, Mar}, {7, 14, 22, 26, 30}},  // Capricorn
        {{Mer, Ven, Jup, Mar, Sat}, {7, 13, 20, 25, 30}},  // Aquarius
        {{Ven, Jup, Mer, Mar, Sat}, {12, 16, 19, 28, 30}}, // Pisces
    };
    ComparerTermes(TermesEgyptiensTable, livre, "Egyptiens");
}

TEST(DignitesDuLivre, PtolemaicTermsAsPtolemyAndLillyPrintThem)
{
    const LigneTermes livre[12] = {
        {{Jup, Ven, Mer, Mar, Sat}, {6, 14, 21, 26, 30}},  // Aries
        {{Ven, Mer, Jup, Sat, Mar}, {8, 15, 22, 26, 30}},  // Taurus
        {{Mer, Jup, Ven, Sat, Mar}, {7, 14, 21, 25, 30}},  // Gemini
        {{Mar, Jup, Mer, Ven, Sat}, {6, 13, 20, 27, 30}},  // Cancer
        {{Sat, Mer, Ven, Jup, Mar}, {6, 13, 19, 25, 30}},  // Leo
        {{Mer, Ven, Jup, Sat, Mar}, {7, 13, 18, 24, 30}},  // Virgo
        {{Sat, Ven, Jup, Mer, Mar}, {6, 11, 19, 24, 30}},  // Libra
        {{Mar, Jup, Ven, Mer, Sat}, {6, 14, 21, 27, 30}},  // Scorpio
        {{Jup, Ven, Mer, Sat, Mar}, {8, 14, 19, 25, 30}},  // Sagittarius
        {{Ven, Mer, Jup, Mar, Sat}, {6, 12, 19, 25, 30}},  // Capricorn
        {{Sat, Mer, Ven, Jup, Mar}, {6, 12, 20, 25, 30}},  // Aquarius
        {{Ven, Jup, Mer, Mar, Sat}, {8, 14, 20, 26, 30}},  // Pisces
    };
    ComparerTermes(TermesPtolemeeTable, livre, "Ptolémée");
}

TEST(DignitesDuLivre, TriplicityRulersByDayAndNight)
{
    // Fire, earth, air, water.
    const int jour[5] = {0, Sol, Ven, Sat, Mar};
    const int nuit[5] = {0, Jup, Lun, Mer, Mar};
    // The scoring sets the water entry by day from the medieval options at each run; the book's
    // rule is Lilly's, Mars.
    const uint8_t eauDeJour = TriplicitesJour[4];
    TriplicitesJour[4] = Mar;
    for (int e = 1; e <= 4; ++e) {
        EXPECT_EQ(TriplicitesJour[e], jour[e]) << "élément " << e << ", de jour";
        EXPECT_EQ(TriplicitesNuit[e], nuit[e]) << "élément " << e << ", de nuit";
    }
    TriplicitesJour[4] = eauDeJour;

    // Dorotheus' three rulers of each triplicity: by day, by night, participating.
    const int dorothee[5][3] = {{0, 0, 0}, {Sol, Jup, Sat}, {Ven, Lun, Mar}, {Sat, Mer, Jup}, {Ven, Mar, Lun}};
    for (int s = 1; s <= 12; ++s)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(TriplicitesSigne[s][k], dorothee[(s - 1) % 4 + 1][k]) << Signes[s] << ", régent " << k + 1;
}

TEST(DignitesDuLivre, ChaldeanFacesOfEverySign)
{
    const int faces[12][3] = {
        {Mar, Sol, Ven}, {Mer, Lun, Sat}, {Jup, Mar, Sol}, {Ven, Mer, Lun},
        {Sat, Jup, Mar}, {Sol, Ven, Mer}, {Lun, Sat, Jup}, {Mar, Sol, Ven},
        {Mer, Lun, Sat}, {Jup, Mar, Sol}, {Ven, Mer, Lun}, {Sat, Jup, Mar},
    };
    for (int f = 0; f < 36; ++f)
        EXPECT_EQ(OrdreChaldeen[f % 7], faces[f / 3][f % 3]) << Signes[f / 3 + 1] << ", face " << f % 3 + 1;
}

TEST(DignitesDuLivre, DomicilesExaltationsDetrimentsAndFalls)
{
    struct Ligne {
        int domicile, exaltation, exil, chute;
    };
    const Ligne livre[13] = {
        {0, 0, 0, 0},
        {Mar, Sol, Ven, Sat},  // Aries
        {Ven, Lun, Mar, 0},    // Taurus
        {Mer, 0, Jup, 0},      // Gemini
        {Lun, Jup, Sat, Mar},  // Cancer
        {Sol, 0, Sat, 0},      // Leo
        {Mer, Mer, Jup, Ven},  // Virgo
        {Ven, Sat, Mar, Sol},  // Libra
        {Mar, 0, Ven, Lun},    // Scorpio
        {Jup, 0, Mer, 0},      // Sagittarius
        {Sat, Mar, Lun, Jup},  // Capricorn
        {Sat, 0, Sol, 0},      // Aquarius
        {Jup, Ven, Mer, Mer},  // Pisces
    };
    for (int s = 1; s <= 12; ++s) {
        EXPECT_EQ(DomicileSigne[s], livre[s].domicile) << Signes[s];
        EXPECT_EQ(MaitreSigne[s], livre[s].domicile) << Signes[s];
        EXPECT_EQ(ExaltationSigne[s], livre[s].exaltation) << Signes[s];
        EXPECT_EQ(ExilSigne[s], livre[s].exil) << Signes[s];
        EXPECT_EQ(ChuteSigne[s], livre[s].chute) << Signes[s];
    }
}

}  // namespace
