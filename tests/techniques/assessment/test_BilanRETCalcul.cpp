// The R.E.T. assessment on numbers: zones, angle bonuses, clusters, the aspect sums, the HP
// ranking with its shell sort, the aspect points, the formula and the distributions, each on a
// small chart built for the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/Angles.h"
#include "techniques/assessment/BilanRETCalcul.h"

namespace {

TParPlanete Par(std::initializer_list<float> valeurs)
{
    TParPlanete t{};
    int p = 1;
    for (float v : valeurs) t[p++] = v;
    return t;
}

// Ten planets spread in longitude (no cluster) and none angular.
TBilanRET Epars()
{
    TBilanRET b;
    b.Longitude = Par({0, 33, 71, 107, 143, 179, 217, 251, 287, 323});
    b.Domitude.fill(50);  // zone 13
    return b;
}

}  // namespace

TEST(BilanRETCalcul, ZonesOfDomitudeWithTheirSharedBounds)
{
    const std::pair<float, int> cas[] = {
        {0, 1},      {14.9f, 1}, {15, 7},     {20, 12},  {25, 12},    {30, 13},  {75, 4},    {100, 4},
        {105, 11},   {180, 3},   {200, 10},   {240, 6},  {250, 2},    {270, 2},  {290, 8},   {300, 9},
        {330, 5},    {339.9f, 5}, {340, 5},  {340.1f, 1}, {359.9f, 1}, {360, 1},
    };
    // Ten planets at a time, each on one domitude of the table.
    for (size_t debut = 0; debut < std::size(cas); debut += 10) {
        TParPlanete domitudes{};
        domitudes.fill(50);
        for (size_t k = debut; k < std::min(std::size(cas), debut + 10); ++k)
            domitudes[k - debut + 1] = cas[k].first;
        const TBilanRET b = CalculerBilanRET(Epars().Longitude, domitudes);
        for (size_t k = debut; k < std::min(std::size(cas), debut + 10); ++k)
            EXPECT_EQ(b.Zone[k - debut + 1], cas[k].second) << cas[k].first;
    }
}

TEST(BilanRETCalcul, AngleBonusesGoByNearnessWithinTwentyDegrees)
{
    struct Cas {
        float domitude;
        float score;
    } cas[] = {
        {250, 14000},    // 20° from the MC: no bonus
        {250.1f, 14090}, // just inside
        {270, 14090},    {10, 15090},  {345, 15090}, {181, 13090}, {100, 12090},
        {330, 11000},    // zone 5 scores but is not angular
    };
    for (const Cas& c : cas) {
        TBilanRET b = Epars();
        b.Domitude[4] = c.domitude;
        ScoresDeZone(b);
        BonifierAngles(b);
        EXPECT_FLOAT_EQ(b.Score[4], c.score) << c.domitude;
    }
    // Two planets on the Ascendant: the nearer gets 90, the other 80; the Descendant's own 90.
    TBilanRET b = Epars();
    b.Domitude[3] = 350, b.Domitude[8] = 4, b.Domitude[6] = 190;
    ScoresDeZone(b);
    BonifierAngles(b);
    EXPECT_FLOAT_EQ(b.Score[8], 15090);
    EXPECT_FLOAT_EQ(b.Score[3], 15080);
    EXPECT_FLOAT_EQ(b.Score[6], 13090);
    EXPECT_EQ(b.NbAngulaires, 3);
}

TEST(BilanRETCalcul, ClustersByLongitude)
{
    struct Cas {
        const char* nom;
        std::array<int, 3> planetes;
        float ecart;
        bool amas;
    } cas[] = {
        {"Uranus Neptune Pluto over 16", {8, 9, 10}, 8, false},
        {"Uranus Neptune Pluto over 14", {8, 9, 10}, 7, true},
        {"Saturn Neptune Pluto over 16", {7, 9, 10}, 8, true},
        {"Sun Moon Mercury over 18", {1, 2, 3}, 9, true},
        {"Sun Moon Mercury over 18.2", {1, 2, 3}, 9.1f, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TBilanRET b = Epars();
        // The three across 0° Aries, which the search must not cut.
        b.Longitude[c.planetes[0]] = 360 - c.ecart;
        b.Longitude[c.planetes[1]] = 0.5f;
        b.Longitude[c.planetes[2]] = c.ecart;
        for (int p = 1, k = 0; p <= 10; ++p)
            if (p != c.planetes[0] && p != c.planetes[1] && p != c.planetes[2]) b.Longitude[p] = 40 + 45 * k++;
        ScoresDeZone(b);
        ChercherAmas(b);
        ASSERT_EQ(b.Amas.size(), c.amas ? 1u : 0u);
        if (!c.amas) continue;
        EXPECT_EQ(b.Amas[0].Planetes, (std::vector<int>{c.planetes[0], c.planetes[1], c.planetes[2]}));
        EXPECT_NEAR(b.Amas[0].Etendue, 2 * c.ecart, 1e-3);
        // Clustered planets outside the angles get 4 + 50.
        for (int p : c.planetes) EXPECT_FLOAT_EQ(b.Score[p], 54);
    }
}

TEST(BilanRETCalcul, ClusterExtensionSharingAndTheLargeCluster)
{
    // Ten planets within 18°: one cluster of ten and the search ends.
    TBilanRET b = Epars();
    for (int p = 1; p <= 10; ++p) b.Longitude[p] = 100 + 1.9f * p;
    ScoresDeZone(b);
    ChercherAmas(b);
    ASSERT_EQ(b.Amas.size(), 1u);
    EXPECT_EQ(b.Amas[0].Planetes.size(), 10u);
    EXPECT_EQ(b.Amas[0].Poids, 55);
    ASSERT_TRUE(b.GrandAmasTrouve);
    EXPECT_EQ(b.GrandAmas.Planetes.size(), 7u);

    // Sun, Moon, Mercury (0, 8, 16) take Venus (17) and stop at Mars (24); the search goes on
    // from Mercury, so the next cluster shares two planets.
    b = Epars();
    const float lon[] = {0, 10, 30, 31, 32, 200, 230, 260, 290, 320};
    for (int p = 1; p <= 10; ++p) b.Longitude[p] = lon[p - 1];
    b.Longitude[1] = 0, b.Longitude[2] = 8, b.Longitude[3] = 16, b.Longitude[4] = 17, b.Longitude[5] = 24;
    ScoresDeZone(b);
    ChercherAmas(b);
    ASSERT_EQ(b.Amas.size(), 2u);
    EXPECT_EQ(b.Amas[0].Planetes, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(b.Amas[0].Etendue, 17);
    EXPECT_EQ(b.Amas[1].Planetes, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(b.Amas[0].Poids, 9 + 10 + 8 + 7);
    // The large cluster's windows end at the eighth place: these five are the last ones.
    EXPECT_FALSE(b.GrandAmasTrouve);
}

// The listed aspects: the orbs by class of pair, wider when both planets are angular, a sextile
// beyond Jupiter listed though it scores nothing.
TEST(BilanRETCalcul, AspectsByClassOfPair)
{
    struct Cas {
        int a, b;
        float ecart;
        bool deuxAngulaires;
        int code;
    } cas[] = {
        {1, 5, 18, false, 0},   {1, 5, 18.1f, false, -1}, {1, 6, 16, false, 0},
        {1, 6, 16.1f, false, -1}, {6, 7, 14, false, 0},   {6, 7, 15, false, -1},
        {6, 7, 17, true, 0},    // both angular: the fast orbs whatever the class
        {1, 2, 65, false, 1},   {1, 2, 65.1f, false, -1}, {5, 6, 56, false, 1},
        {5, 8, 60, false, 1},   // a sextile with Uranus is listed
        {1, 2, 99, false, 2},   {8, 9, 127, false, 3},    {3, 4, 162, false, 4},
        {8, 9, 165, false, -1}, {2, 9, 196, false, 4},    // folded to 164
    };
    for (const Cas& c : cas) {
        TBilanRET depart = Epars();
        depart.Longitude[c.a] = 100;
        depart.Longitude[c.b] = 100 + c.ecart;
        if (c.deuxAngulaires) depart.Domitude[c.a] = depart.Domitude[c.b] = 0;
        const TBilanRET b = CalculerBilanRET(depart.Longitude, depart.Domitude);
        int code = -1;
        for (const TAspectRET& a : b.Aspects)
            if (a.A == c.a && a.B == c.b) code = a.Code;
        EXPECT_EQ(code, c.code) << c.a << "-" << c.b << " " << c.ecart;
    }
}

TEST(BilanRETCalcul, AspectSumsLeaveAMarsUranusSextileOut)
{
    // Mars's score with a partner 60° away against 70° away (no aspect): a sextile adds 0.02 / 10
    // when both planets are Sun to Jupiter, nothing with Uranus.
    for (const auto& [partenaire, ecart] : {std::pair{6, 0.002f}, std::pair{8, 0.0f}}) {
        float score[2];
        for (int k = 0; k < 2; ++k) {
            TBilanRET b = Epars();
            b.Longitude[partenaire] = b.Longitude[5] + (k == 0 ? 60 : 70);
            ScoresDeZone(b);
            EvaluerAspects(b);
            score[k] = b.Score[5];
        }
        EXPECT_NEAR(score[0] - score[1], ecart, 1e-5) << partenaire;
    }

    // An angular Sun squares Mars: Mars collects 0.42 x 20 + 30 and its own share, then 100; the
    // aspects Mars makes with other planets no longer count for it.
    TBilanRET b = Epars();
    b.Domitude[1] = 0;
    b.Longitude[5] = b.Longitude[1] + 92;
    ScoresDeZone(b);
    EvaluerAspects(b);
    EXPECT_NEAR(b.Score[5], (0.42f * 20 + 30 + 0.25f) / 10 + 100, 1e-4);
    EXPECT_NEAR(b.Score[1], 15000 + 0.4f / 10, 1e-2);
}

TEST(BilanRETCalcul, HPShellSortNeverExchangesEqualScoresDirectly)
{
    struct Cas {
        TParPlanete scores;
        std::vector<int> ordre;
    } cas[] = {
        {Par({1, 3, 3, 0, 0, 0, 0, 0, 0, 0}), {3, 2, 1, 4, 5, 6, 7, 8, 9, 10}},
        {Par({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {Par({5, 5, 5, 5, 5, 5, 5, 5, 5, 5}), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Cas& c : cas) {
        TBilanRET b;
        b.Score = c.scores;
        ClasserHP(b);
        std::vector<int> ordre(b.OrdreHP.begin() + 1, b.OrdreHP.end());
        EXPECT_EQ(ordre, c.ordre);
        for (int i = 1; i <= 10; ++i) EXPECT_EQ(b.RangHP[b.OrdreHP[i]], i);
    }
}

TEST(BilanRETCalcul, AspectPointsByZoneFamilies)
{
    auto trouver = [](const TBilanRET& b, int x, int y) -> const TAspectRET* {
        for (const TAspectRET& a : b.Aspects)
            if (a.A == x && a.B == y) return &a;
        return nullptr;
    };
    TBilanRET b = Epars();
    for (int i = 1; i <= 10; ++i) b.RangHP[i] = uint8_t(i), b.OrdreHP[i] = uint8_t(i);
    b.Domitude[1] = 0;     // A
    b.Domitude[2] = 330;   // B (zone 5)
    b.Longitude[2] = b.Longitude[1] + 3;    // Sun–Moon conjunction: A-B, (1 + 2) x 2
    b.Longitude[9] = b.Longitude[1] + 120;  // Sun–Neptune trine: A-C, (1 + 9) x 3
    ScoresDeZone(b);
    ListerAspects(b);
    const TAspectRET* a = trouver(b, 1, 2);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Code, 0);
    EXPECT_EQ(a->Points, 6);
    EXPECT_EQ(a->Marque, '*');
    a = trouver(b, 1, 9);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Code, 3);
    EXPECT_EQ(a->Points, 30);
    for (size_t k = 1; k < b.Aspects.size(); ++k) EXPECT_LE(b.Aspects[k - 1].Points, b.Aspects[k].Points);

    // No angular planet: q = 1 when the planet holding the rank numbered like the first planet
    // is Sun to Mars, else 2.
    b = Epars();
    const int ordre[11] = {0, 7, 1, 2, 3, 4, 5, 6, 8, 9, 10};
    for (int i = 1; i <= 10; ++i) b.OrdreHP[i] = uint8_t(ordre[i]), b.RangHP[ordre[i]] = uint8_t(i);
    b.Longitude[2] = b.Longitude[1] + 90;  // Sun–Moon: place 1 holds Saturn: q = 2
    b.Longitude[4] = b.Longitude[3] + 2;   // Mercury–Venus: place 3 holds the Moon: q = 1
    ScoresDeZone(b);
    ListerAspects(b);
    a = trouver(b, 3, 4);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Points, 4 + 5);
    EXPECT_EQ(a->Marque, ' ');
    a = trouver(b, 1, 2);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Points, (2 + 3) * 2);
}

TEST(BilanRETCalcul, FormulaOrdersTheGroupsAndPlacesTheMoon)
{
    struct Cas {
        const char* nom;
        std::array<int, 11> rangs;  // HP rank by planet
        std::array<int, 11> zones;
        std::vector<std::pair<int, int>> aspects;
        const char* formule;
    } cas[] = {
        {"plain", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13}, {},
         "R r p P e E t T "},
        {"an aspect inside e", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13},
         {{4, 5}}, "R r p P E e t T "},
        {"the Moon angular", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 13, 1, 13, 13, 13, 13, 13, 13, 13, 13}, {},
         "R p r P e E t T "},
        {"the Moon last, R negative", {0, 1, 10, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 13, 1, 2, 13, 13, 13, 13, 13, 13},
         {}, "R r P e t E T p "},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TBilanRET b;
        for (int p = 1; p <= 10; ++p) {
            b.RangHP[p] = uint8_t(c.rangs[p]);
            b.OrdreHP[c.rangs[p]] = uint8_t(p);
            b.Zone[p] = uint8_t(c.zones[p]);
            b.Angulaire[p] = c.zones[p] <= 4;
        }
        for (auto [x, y] : c.aspects) b.Aspects.push_back({x, y, 0, 5, ' '});
        CalculerFormule(b);
        EXPECT_EQ(b.Formule, c.formule);
    }
}

TEST(BilanRETCalcul, DistributionsBySignSeasonHouseAndHemisphere)
{
    TBilanRET b;
    for (int i = 1; i <= 10; ++i) b.RangHP[i] = uint8_t(i), b.OrdreHP[i] = uint8_t(i);
    // Weights 22 - Chaldean rank - HP rank: Sun 17, Moon 19, Mercury 17, Venus 15, Mars 12,
    // Jupiter 10, Saturn 8, Uranus 6, Neptune 4, Pluto 2.
    b.Longitude = Par({5, 29.9f, 30, 95, 95, 200, 200, 350, 350, 350});
    b.Domitude = Par({0, 30, 30.1f, 90, 90.5f, 180, 270, 330, 330.5f, 359});
    CalculerRepartitions(b);
    // Signs 1: 36, 4: 27, 7: 18, 2: 17, 12: 12; the others hold nothing and are left out.
    std::vector<std::pair<int, int>> signes;
    for (const TSommeNommee& s : b.HierarchieSignes) signes.push_back({s.Numero, s.Somme});
    EXPECT_EQ(signes, (std::vector<std::pair<int, int>>{{1, 36}, {4, 27}, {7, 18}, {2, 17}, {12, 12}}));
    ASSERT_EQ(b.Saisons.size(), 4u);
    EXPECT_EQ(b.Saisons[0].Numero, 1);  // spring: 53
    EXPECT_EQ(b.Saisons[0].Somme, 53);
    EXPECT_EQ(b.Familles[0], 36 + 18);  // F+: signs 1 and 7
    // Houses: 0 and 30 are house 1, 30.1 house 2, 90 house 3, 330 house 11, 330.5 and 359 house 12.
    int maison1 = 0, maison12 = 0;
    for (const TSommeNommee& m : b.HierarchieMaisons) {
        if (m.Numero == 1) maison1 = m.Somme;
        if (m.Numero == 12) maison12 = m.Somme;
    }
    EXPECT_EQ(maison1, 17 + 19);
    EXPECT_EQ(maison12, 4 + 2);
    EXPECT_EQ(b.Hemispheres[0], 10 + 8 + 6 + 4 + 2);  // 180 and above
    EXPECT_EQ(b.Hemispheres[2], 17 + 19 + 17 + 15 + 8 + 6 + 4 + 2);
}
