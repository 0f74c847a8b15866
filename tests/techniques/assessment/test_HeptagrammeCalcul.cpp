// The heptagram computation on numbers: the reading of a longitude order, the identification of
// every permutation among the 54 heptagrams, the plans, and the repolarisations of both methods.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/Angles.h"
#include "techniques/assessment/HeptagrammeCalcul.h"
#include "tests/support/LongitudesEssai.h"

namespace {

// The values of degres go to planets 1 to 7 in turn. The array has eight slots so that a planet's
// number is also its index, as in the rest of the computation.
std::array<double, 8> LongitudesDegres(const std::vector<double>& degres)
{
    return LongitudesRadiansEssai<std::array<double, 8>>(degres, 1);
}

// Reduces each repolarisation to its pair and its target, such as "1-2" with 16. A vector keeps
// the order of the list, so a comparison fails on a reordered, missing or repeated entry as well
// as on a wrong target.
std::vector<std::pair<std::string, int>> PairesCibles(const std::vector<TRepolarisation>& liste)
{
    std::vector<std::pair<std::string, int>> v;
    for (const TRepolarisation& r : liste) v.push_back({std::to_string(r.X) + "-" + std::to_string(r.Y), r.Cible});
    return v;
}

}  // namespace

TEST(HeptagrammeCalcul, StringOperationsOnCodes)
{
    EXPECT_EQ(TournerVersUn("3451276"), "1276345");
    EXPECT_EQ(TournerVersUn("1234567"), "1234567");
    // The reversed code still opens on 1: only the six digits after it are read backwards.
    EXPECT_EQ(InverserCode("1234567"), "1765432");
    EXPECT_EQ(DecalerChiffres("1234567", 3), "4567123");
    // Shifts work modulo 7, so a shift of 7 gives the code back unchanged.
    EXPECT_EQ(DecalerChiffres("1234567", 7), "1234567");
    EXPECT_EQ(PermuterChiffres("1357246", '3', '6'), "1657243");
    // Positions count from 1. Position 2 holds the 3 and position 7 the 6, so this exchange gives
    // the same string as the exchange of digits above.
    EXPECT_EQ(PermuterPositions("1357246", 2, 7), "1657243");
}

TEST(HeptagrammeCalcul, LongitudeOrderGivesThePlacesLowerNumberFirstOnATie)
{
    // Saturn smallest, then Moon; the Sun and Mercury share a longitude: the Sun first.
    const auto rangs = RangsPlanetesHepta(LongitudesDegres({200, 100, 200, 350, 300, 250, 10}));
    // Digit p of the text is the place of planet p. Here 10° is planet 7, so the last digit is 1;
    // planets 1 and 3 tie at 200° and take places 3 and 4.
    EXPECT_EQ(TextePlaces(rangs), "3247651");
    // Wrapping: the smallest longitude starts the sequence even just after 0°.
    EXPECT_EQ(TextePlaces(RangsPlanetesHepta(LongitudesDegres({0.5, 359.5, 90, 180, 270, 45, 135}))), "1735624");
    EXPECT_EQ(ChargerPlaces("6157324")[1], 6);
}

TEST(HeptagrammeCalcul, NaturalOrderAndTheWorkedExample)
{
    const auto naturel = ChargerPlaces("1234567");
    struct Cas {
        TCycleHepta cycle;
        int numero, rotation;
        const char* canonique;
        TPlanHepta plan;
    } cas[] = {
        {TCycleHepta::Classique, 18, 3, "1627345", TPlanHepta::Psychique},
        {TCycleHepta::Cinetique, 17, 3, "1235674", TPlanHepta::Physiologique},
        {TCycleHepta::Musical, 10, 1, "1254367", TPlanHepta::Physique},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.cycle));
        // The rotation is what must be added to each digit, modulo 7, to reach the canonical code,
        // whatever the starting point or direction of reading. The musical code, read backwards
        // from 1, is 1432567; adding 1 gives 2543671, which read from 1 is 1254367, hence rotation
        // 1.
        const TIdentiteHepta id = IdentifierHeptagramme(CodeCycle(naturel, c.cycle));
        EXPECT_EQ(id.NumeroHepta, c.numero);
        EXPECT_EQ(id.RotationHepta, c.rotation);
        EXPECT_EQ(id.CodeCanonique, c.canonique);
        EXPECT_EQ(DeterminerPlan(id.NumeroHepta), c.plan);
    }
    // Sun third, Moon first, Mercury fourth, Venus seventh, Mars fifth, Jupiter second, Saturn sixth.
    const std::string musical = CodeCycle(ChargerPlaces("3147526"), TCycleHepta::Musical);
    // Each digit is the previous one plus 3, modulo 7. Adding a constant to every digit gives the
    // same closed sequence again, which is why the rotation of such a regular figure is 0.
    EXPECT_EQ(musical, "1473625");
    const TIdentiteHepta id = IdentifierHeptagramme(musical);
    EXPECT_EQ(id.NumeroHepta, 3);
    EXPECT_EQ(id.RotationHepta, 0);
}

TEST(HeptagrammeCalcul, EveryPermutationIdentifiesWithTheClassSizes)
{
    // The starting string must be in ascending order: std::next_permutation then goes through all
    // 7! = 5040 codes before it returns false.
    std::string code = "1234567";
    std::map<int, int> compte;
    int total = 0;
    do {
        const TIdentiteHepta id = IdentifierHeptagramme(code);
        ASSERT_GE(id.NumeroHepta, 1) << code;
        ++compte[id.NumeroHepta];
        ++total;
        if (id.NumeroHepta <= 3) { EXPECT_EQ(id.RotationHepta, 0) << code; }
    } while (std::next_permutation(code.begin(), code.end()));
    EXPECT_EQ(total, 5040);
    ASSERT_EQ(compte.size(), 54u);
    // Seven starting points and two directions give 14 codes for one closed figure. The seven
    // digit shifts multiply that by 7, except for heptagrams 1 to 3, which a shift leaves
    // unchanged. The sum agrees: 3 × 14 + 51 × 98 = 5040.
    for (const auto& [n, c] : compte) EXPECT_EQ(c, n <= 3 ? 14 : 98) << "heptagram " << n;
    // The canonical code of heptagram n identifies as n, rotation 0.
    for (int n = 1; n <= 54; ++n) {
        const TIdentiteHepta id = IdentifierHeptagramme(CodesHeptagrammes[n]);
        EXPECT_EQ(id.NumeroHepta, n);
        EXPECT_EQ(id.RotationHepta, 0);
    }
}

TEST(HeptagrammeCalcul, PlansByNumber)
{
    // The plans don't follow one another in three simple blocks: Physique and Psychique both come
    // back at higher numbers, so the cases sit mostly on either side of a change, such as 11 and
    // 12 or 26 and 27.
    const std::pair<int, TPlanHepta> cas[] = {
        {1, TPlanHepta::Physique},       {11, TPlanHepta::Physiologique}, {12, TPlanHepta::Psychique},
        {24, TPlanHepta::Psychique},     {25, TPlanHepta::Physique},      {26, TPlanHepta::Physique},
        {27, TPlanHepta::Physiologique}, {34, TPlanHepta::Physiologique}, {35, TPlanHepta::Psychique},
        {36, TPlanHepta::Psychique},     {54, TPlanHepta::Psychique},
    };
    for (const auto& [n, plan] : cas) EXPECT_EQ(DeterminerPlan(n), plan) << n;
    EXPECT_STREQ(NomPlan(TPlanHepta::Physiologique), "Physiologique");
}

TEST(HeptagrammeCalcul, ValueExchangesOfHeptagrams25And37)
{
    const auto places = ChargerPlaces("1234567");
    auto berthon = [&](int n) {
        const TIdentiteHepta id = IdentifierHeptagramme(CodesHeptagrammes[n]);
        return PairesCibles(Repolarisations(TMethodeRepolarisation::Berthon, TCycleHepta::Classique, id,
                                            CodesHeptagrammes[n], places));
    };
    // Only 12 of the 21 possible pairs appear: none with 4, and neither 1-3, 2-5 nor 6-7.
    const std::vector<std::pair<std::string, int>> attendu25 = {
        {"1-2", 16}, {"1-5", 4},  {"1-6", 7},  {"1-7", 17}, {"2-3", 8},  {"2-6", 24},
        {"2-7", 5},  {"3-5", 19}, {"3-6", 23}, {"3-7", 11}, {"5-6", 10}, {"5-7", 21}};
    EXPECT_EQ(berthon(25), attendu25);
    // Different exchanges may lead to the same target: 4 and 17 each come twice.
    const std::vector<std::pair<std::string, int>> attendu37 = {
        {"1-2", 17}, {"1-3", 18}, {"1-5", 13}, {"2-3", 4}, {"2-4", 4}, {"2-5", 17}, {"3-4", 10}, {"4-5", 21}};
    EXPECT_EQ(berthon(37), attendu37);
}

TEST(HeptagrammeCalcul, RepolarisationCountsDependOnlyOnTheHeptagram)
{
    // Any code of the class will do as the chart's code: take each canonical code turned by 2.
    for (int n = 1; n <= 54; ++n) {
        const std::string K = DecalerChiffres(CodesHeptagrammes[n], 2);
        const TIdentiteHepta id = IdentifierHeptagramme(K);
        ASSERT_EQ(id.NumeroHepta, n);
        // The targets checked below lie between 4 and 24, numbers whose own count is 0, so a
        // repolarised figure can't be repolarised again.
        const size_t attendu = n <= 24 ? 0 : n <= 30 ? 12 : n <= 36 ? 9 : 8;
        for (auto m : {TMethodeRepolarisation::Berthon, TMethodeRepolarisation::Neroman}) {
            // The cycle and the places are fixed and unrelated to K, since the count must come
            // from the heptagram alone.
            const auto liste = Repolarisations(m, TCycleHepta::Musical, id, K, ChargerPlaces("6157324"));
            EXPECT_EQ(liste.size(), attendu) << "heptagram " << n << (m == TMethodeRepolarisation::Berthon ? " B" : " N");
            for (const TRepolarisation& r : liste) {
                EXPECT_GE(r.Cible, 4);
                EXPECT_LE(r.Cible, 24);
            }
        }
    }
}

TEST(HeptagrammeCalcul, RepolarisedFiguresReadAsTheirTargets)
{
    // Each figure, read along its own connection order with its own places, is its target
    // heptagram; over a spread of charts, for every cycle and both methods.
    std::string places = "1234567";
    int essais = 0, figures = 0;
    do {
        // The post-increment keeps the first permutation, then one in 37, which makes 137 charts.
        // In a do-while loop, continue jumps to the condition, so std::next_permutation still
        // advances.
        if (essais++ % 37 != 0) continue;
        const auto rangs = ChargerPlaces(places);
        for (TCycleHepta cycle : {TCycleHepta::Classique, TCycleHepta::Cinetique, TCycleHepta::Musical}) {
            const std::string K = CodeCycle(rangs, cycle);
            const TIdentiteHepta id = IdentifierHeptagramme(K);
            for (auto m : {TMethodeRepolarisation::Berthon, TMethodeRepolarisation::Neroman})
                for (const TRepolarisation& r : Repolarisations(m, cycle, id, K, rangs)) {
                    std::string code;
                    // Ordre gives the planet met at step p and Places the place of that planet;
                    // both are read from index 1.
                    for (int p = 1; p <= 7; ++p) code += char('0' + r.Places[r.Ordre[p]]);
                    EXPECT_EQ(IdentifierHeptagramme(code).NumeroHepta, r.Cible) << places << " " << r.X << "-" << r.Y;
                    ++figures;
                }
            // The chart's own places are left as they were.
            EXPECT_EQ(TextePlaces(rangs), places);
        }
    } while (std::next_permutation(places.begin(), places.end()));
    // Heptagrams up to 24 yield empty lists, so without this floor the checks above could pass
    // having read almost no figure.
    EXPECT_GT(figures, 500);
}

TEST(HeptagrammeCalcul, ExchangedSidesAreStarred)
{
    EXPECT_TRUE(AdjacentsDansCycle(TCycleHepta::Classique, 2, 5));
    EXPECT_TRUE(AdjacentsDansCycle(TCycleHepta::Classique, 1, 2));  // the closing side
    EXPECT_FALSE(AdjacentsDansCycle(TCycleHepta::Classique, 2, 3));
    EXPECT_TRUE(AdjacentsDansCycle(TCycleHepta::Musical, 7, 1));
    EXPECT_FALSE(AdjacentsDansCycle(TCycleHepta::Cinetique, 1, 7));
    // Néroman labels carry no star; some Berthon labels do, always after the target's number.
    const TIdentiteHepta id = IdentifierHeptagramme(CodesHeptagrammes[25]);
    int etoiles = 0;
    for (const TRepolarisation& r :
         Repolarisations(TMethodeRepolarisation::Berthon, TCycleHepta::Classique, id, CodesHeptagrammes[25],
                         ChargerPlaces("1234567"))) {
        EXPECT_EQ(r.Etiquette.substr(0, std::to_string(r.Cible).size()), std::to_string(r.Cible));
        // The comparison counts as 1 when the label ends in a star, and as 0 otherwise.
        etoiles += r.Etiquette.back() == '*';
    }
    EXPECT_GT(etoiles, 0);
    for (const TRepolarisation& r :
         Repolarisations(TMethodeRepolarisation::Neroman, TCycleHepta::Classique, id, CodesHeptagrammes[25],
                         ChargerPlaces("1234567")))
        EXPECT_EQ(r.Etiquette, std::to_string(r.Cible));
}
