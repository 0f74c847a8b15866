// The Almuten page of the chart "Test" (01/01/2000 12h00 UT, 48N52 2E20, Placidus), scored by
// hand from the dignity tables and the Egyptian terms with swetest's longitudes and cusps; the
// edge cases on charts built for them.
#include <gtest/gtest.h>

#include <cmath>

#include "support/HorizonEssai.h"
#include "core/Angles.h"
#include "core/Datatp.h"
#include "core/FonctionFormats.h"
#include "techniques/traditional/AlmutenCalcul.h"
#include "techniques/traditional/FixtureAlmuten.h"

namespace {

using Almuten = FixtureAlmuten;
using Totaux = TotauxAlmuten;

TOptionsMedieval Choix(bool triplicitesMultiples, bool decalageMaisons, bool eauMarsToujours)
{
    TOptionsMedieval o;
    o.TriplicitesMultiples = triplicitesMultiples;
    o.DecalageMaisons = decalageMaisons;
    o.EauMarsToujours = eauMarsToujours;
    return o;
}

// swetest -b1.1.2000 -ut12:00 -house2.3333,48.8667,P: Sun 280.37 (Capricorn), Moon 223.32
// (Scorpio), Mercury 271.89, Venus 241.57, Mars 327.96, Jupiter 25.25, Saturn 40.40; Ascendant
// 26.75 (Aries), MC 281.77; Part of Fortune Asc + Moon - Sun = 329.70; the Full Moon of
// 22.12.1999 17:31 UT at 90.41 and the New Moon of 7.12.1999 22:32 UT at 255.37. Saturday: the
// day's ruler is Saturn, and noon falls in the seventh planetary hour, the Moon's.
TEST_F(Almuten, ChartTestScoresAsTheTablesGive)
{
    const TThemeMedieval t = CapturerThemeMedieval();
    EXPECT_EQ(t.TypeLunaisonPrenatale, "NLA");
    EXPECT_EQ(t.MaitreDuJour, 7);
    EXPECT_EQ(t.MaitreDeLHeure, 2);

    const TPageAlmuten page = CalculerAlmuten(t, Choix(true, true, true));
    const TCalculMedieval& s = page.Scores;
    EXPECT_NEAR(s.Significateurs[3] / DegVersRad, 90.41, 0.02);
    EXPECT_NEAR(s.Significateurs[6] / DegVersRad, 255.37, 0.02);
    EXPECT_NEAR(s.Significateurs[5] / DegVersRad, 329.70, 0.01);
    EXPECT_FALSE(s.Nocturne);
    EXPECT_EQ(VersTotaux(s.TotalSept), (Totaux{0, 11, 19, 5, 16, 34, 22, 28}));
    // Five significators, then the houses with the cusps moved back (the Sun 1.4° before the MC
    // counts in house 10: 11), Saturn 7 for the day and the Moon 6 for the hour.
    EXPECT_EQ(VersTotaux(s.PointsMaison), (Totaux{0, 11, 10, 5, 4, 8, 12, 12}));
    EXPECT_EQ(VersTotaux(s.TotalFigure), (Totaux{0, 8 + 11, 15 + 10 + 6, 5 + 5, 11 + 4, 26 + 8, 12 + 12, 20 + 12 + 7}));
    EXPECT_EQ(page.TotauxAlmudebit, (Totaux{0, 35, 88, 44, 86, 109, 73, 101}));

    // The Ascendant at 26° Aries: Mars by domicile, the Sun by exaltation and triplicity, Jupiter
    // by triplicity, Saturn by triplicity and term, Venus by face.
    const TPointsDignites asc = PointsDesRegents(page.Almudebit[0].Regents);
    const char* detail[8] = {"", "4+3", "", "", "1", "5", "3", "3+2"};
    for (int p = 1; p <= 7; ++p) EXPECT_EQ(DetailDignites(asc[p]), detail[p]) << p;

    // The places: Jupiter's (Aries 25°) has the Sun alone; Saturn's (Taurus 10°) ties Venus
    // (domicile, triplicity) and the Moon (exaltation, triplicity, face).
    EXPECT_EQ(s.AlmutensLieux[6], (std::vector<uint8_t>{1}));
    EXPECT_EQ(s.AlmutensLieux[7], (std::vector<uint8_t>{2, 4}));
}

TEST_F(Almuten, SimpleTriplicitiesScoreOneRulerAndLeaveTheAlmudebitAlone)
{
    const TThemeMedieval t = CapturerThemeMedieval();
    const TPageAlmuten multiple = CalculerAlmuten(t, Choix(true, true, true));
    for (bool eau : {true, false}) {
        const TPageAlmuten simple = CalculerAlmuten(t, Choix(false, true, eau));
        // By day the significators take each sign's first ruler.
        EXPECT_EQ(VersTotaux(simple.Scores.TotalSept), (Totaux{0, 11, 7, 2, 16, 22, 13, 22}));
        EXPECT_EQ(simple.TotauxAlmudebit, multiple.TotauxAlmudebit);
        EXPECT_EQ(simple.TotauxAlmudebit, (Totaux{0, 35, 88, 44, 86, 109, 73, 101}));
        // The Sun's place (Capricorn, earth by day): Venus for the triplicity, so Saturn
        // (domicile) ties Mars (exaltation, face).
        EXPECT_EQ(simple.Scores.AlmutensLieux[1], (std::vector<uint8_t>{5, 7}));
    }
}

// A chart built for the edge cases: equal houses of 30° from the Ascendant, the Sun in house 3
// (night) or 9 (day), the other planets spread from 100° past the Ascendant, the syzygies and the
// Part of Fortune on the Ascendant; Saturn rules the day and the Moon the hour.
TThemeMedieval ThemeConstruit(double ascendant, bool nuit)
{
    TThemeMedieval t;
    auto& P = t.Positions;
    P[11][6] = P[11][1] = ascendant * DegVersRad;
    for (int h = 1; h <= 12; ++h) t.Cuspides[h] = NormaliserAngle((ascendant + 30 * (h - 1)) * DegVersRad);
    P[12][6] = t.Cuspides[10];
    for (int p = 2; p <= 7; ++p) P[p][6] = NormaliserAngle((ascendant + 100 + 7 * p) * DegVersRad);
    P[1][6] = P[1][1] = NormaliserAngle((ascendant + (nuit ? 75 : 255)) * DegVersRad);
    t.Obliquite = 23.44 * DegVersRad;
    t.Ramc = RamcEquateurPourAscendant(ascendant * DegVersRad, t.Obliquite);
    P[2][7] = P[2][2] = P[15][6] = P[11][6];
    t.MaitreDuJour = 7;
    t.MaitreDeLHeure = 2;
    return t;
}

TEST_F(Almuten, TwoDignitiesAtOneSignificatorShowBothAndAddUp)
{
    // The Sun at 22° Aries by day (Ascendant 100°), its own place as the first significator:
    // exaltation and triplicity.
    TThemeMedieval t = ThemeConstruit(100, false);
    t.Positions[1][6] = t.Positions[1][1] = 22 * DegVersRad;
    const TPageAlmuten page = CalculerAlmuten(t, Choix(true, true, true));
    ASSERT_FALSE(page.Scores.Nocturne);
    const std::array<uint8_t, 5> soleil = page.Scores.Dignites[1][1];
    EXPECT_EQ(soleil, (std::array<uint8_t, 5>{0, 4, 3, 0, 0}));
    EXPECT_EQ(DetailDignites(soleil), "4+3");
}

// In simple mode the significators take the sign's first ruler by day and its second by night
// (Venus, Mars for water, whatever the water option); the places take the element's ruler, Mars
// by day for water unless the option gives it to Venus.
TEST_F(Almuten, WaterTriplicityFollowsTheSectAndTheOption)
{
    struct Cas {
        bool nuit, eauMarsToujours;
        uint8_t significateur, lieu;
    } cas[] = {{false, true, 4, 5}, {false, false, 4, 4}, {true, true, 5, 5}, {true, false, 5, 5}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "nuit " << c.nuit << " Mars " << c.eauMarsToujours);
        TThemeMedieval t = ThemeConstruit(10, c.nuit);
        t.Positions[2][7] = 225 * DegVersRad;  // the syzygy in Scorpio
        t.Positions[2][6] = 345 * DegVersRad;  // the Moon in Pisces
        t.Cuspides[4] = 100 * DegVersRad;      // Cancer
        const TPageAlmuten page = CalculerAlmuten(t, Choix(false, true, c.eauMarsToujours));
        ASSERT_EQ(page.Scores.Nocturne, c.nuit);
        for (int p = 1; p <= 7; ++p) EXPECT_EQ(page.Scores.Dignites[3][p][2], p == c.significateur ? 3 : 0) << p;
        EXPECT_EQ(page.Scores.Lieux[2].Triplicite, std::vector<uint8_t>{c.lieu});
        EXPECT_EQ(page.Scores.Maisons[4].Triplicite, std::vector<uint8_t>{c.lieu});
    }
    // "Vénus jour, Mars nuit" then "Mars toujours" again: Mars by day.
    TThemeMedieval t = ThemeConstruit(10, false);
    t.Positions[2][6] = 345 * DegVersRad;
    EXPECT_EQ(CalculerAlmuten(t, Choix(false, true, false)).Scores.Lieux[2].Triplicite, std::vector<uint8_t>{4});
    EXPECT_EQ(CalculerAlmuten(t, Choix(false, true, true)).Scores.Lieux[2].Triplicite, std::vector<uint8_t>{5});
}

// With the shift the cusps move back 8° for the angles, 5° and 3° for the others: a planet 2°
// before the MC counts in house 10 (11 points), without it in house 9 (5 points).
TEST_F(Almuten, TheShiftMovesAPlanetBeforeTheMCIntoHouseTen)
{
    struct Cas {
        double avantMC;
        bool decalage;
        int points;  // 11 in house 10, 5 in house 9
    } cas[] = {{2, true, 11}, {2, false, 5}, {7.9, true, 11}, {8.1, true, 5}, {0, false, 11}, {-0.5, false, 11}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.avantMC << "° before the MC, shift " << c.decalage);
        TThemeMedieval t = ThemeConstruit(10, true);
        t.Positions[3][6] = NormaliserAngle(t.Cuspides[10] - c.avantMC * DegVersRad);
        const TPageAlmuten page = CalculerAlmuten(t, Choix(true, c.decalage, true));
        int significateurs = 0;
        for (int s = 1; s <= 5; ++s)
            for (uint8_t v : page.Scores.Dignites[s][3]) significateurs += v;
        EXPECT_EQ(page.Scores.PointsMaison[3], c.points);
        EXPECT_EQ(page.Scores.TotalFigure[3], significateurs + c.points);
    }
}

// Every planet reaching the highest points at a degree is its almuten, the lower number first.
TEST_F(Almuten, TiesAtADegreeKeepEveryAlmuten)
{
    struct Cas {
        double longitude;
        bool multiples;
        std::vector<uint8_t> almutens;
    } cas[] = {
        {40.4, true, {2, 4}},    // Taurus 10°: Venus 5+3, Moon 4+3+1
        {280.4, false, {5, 7}},  // Capricorn 10° by day: Saturn 5, Mars 4+1
        {0.5, true, {1}},        // Aries 0°: the Sun 4+3, Mars 5+1, Jupiter 3+2
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.longitude);
        const TRegentsMedievaux r =
            RegentsMedievaux(c.longitude * DegVersRad, false, c.multiples, TTripliciteMedievale::Element, true);
        EXPECT_EQ(AlmutensDesRegents(r), c.almutens);
    }
}

// The twenty-eight points: each angle with its ruler and triplicity rulers at their own places,
// then the lights, the Part of Fortune and the syzygy with their rulers.
TEST_F(Almuten, AlmudebitPointsFollowTheAnglesAndTheirRulers)
{
    const auto points = PointsAlmudebit(CapturerThemeMedieval());
    struct Ligne {
        int rang;
        const char* libelle;
        char lettre;
        double longitude;
    } lignes[] = {
        {0, "Asc", ' ', 26.75},      {1, "M Asc", 'E', 327.96},  {2, "MTri Asc", 'A', 280.37},
        {3, "MTri Asc", 'F', 25.25}, {4, "MTri Asc", 'G', 40.40}, {5, "Dsc", ' ', 206.75},
        {6, "M Dsc", 'D', 241.57},   {9, "MTri Dsc", 'F', 25.25}, {10, "MC", ' ', 281.77},
        {11, "M MC", 'G', 40.40},    {12, "MTri MC", 'D', 241.57}, {15, "FC", ' ', 101.77},
        {16, "M FC", 'B', 223.32},   {17, "MTri FC", 'D', 241.57}, {19, "MTri FC", 'B', 223.32},
        {20, "Sol", 'A', 280.37},    {21, "M Sol", 'G', 40.40},  {22, "Lune ", 'B', 223.32},
        {23, "M Lune", 'E', 327.96}, {24, "PF", 'O', 329.70},    {25, "M PF", 'G', 40.40},
        {26, "SAN", ' ', 90.41},     {27, "M SAN", 'B', 223.32},
    };
    for (const Ligne& l : lignes) {
        SCOPED_TRACE(l.rang);
        EXPECT_EQ(points[l.rang].Libelle, l.libelle);
        EXPECT_EQ(points[l.rang].Lettre, l.lettre);
        EXPECT_NEAR(points[l.rang].Longitude / DegVersRad, l.longitude, 0.02);
        ASSERT_EQ(points[l.rang].Regents.Triplicite.size(), 3u);
    }
}

}  // namespace
