// The medieval computation on the chart "Test" (1 January 2000, 12h00 UT, 48°52'N 2°20'E,
// Placidus; swetest: Sun 280°22' Capricorn, Moon 223°19' Scorpio, Ascendant 26°45' Aries, MC
// 281°46', a day birth) and on charts set by hand for each rule: the firdaria dates, the night
// orders of both authors, the scores and almutens, the aspects' marks and the death grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/Datatp.h"
#include "core/Dignites.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Varglob.h"
#include "support/HorizonEssai.h"
#include "support/ThemeEssai.h"
#include "techniques/traditional/MedievalCalcul.h"

namespace {

std::string Date(double jd) { return JdVersDate(jd); }

// A chart set by hand: reference longitudes in degrees, direct motion, cusps every 30° from the
// Ascendant.
TThemeMedieval ThemeMain(double soleil, double ascendant)
{
    TThemeMedieval t;
    for (int p = 1; p <= NbPoints; ++p) t.Positions[p][5] = 0.01;
    t.Positions[1][6] = soleil * DegVersRad;
    t.Positions[11][6] = ascendant * DegVersRad;
    for (int h = 1; h <= 12; ++h) t.Cuspides[h] = NormaliserAngle((ascendant + 30 * (h - 1)) * DegVersRad);
    t.Positions[12][6] = t.Cuspides[10];
    t.JourJulien = 2451545.0;
    t.Obliquite = 23.44 * DegVersRad;
    t.Ramc = RamcEquateurPourAscendant(ascendant * DegVersRad, t.Obliquite);
    return t;
}

TEST(MedievalFirdaria, DayBirthOfTheTestChart)
{
    const std::vector<TPeriodeFirdaria> f = CalculerFirdaria(2451545.0, false, false);
    ASSERT_EQ(f.size(), 12u);
    const struct {
        const char* debut;
        int annees;
        uint8_t maitre;
    } attendu[11] = {{"01.01.2000", 10, 1}, {"31.12.2009", 8, 4},  {"31.12.2017", 13, 3}, {"01.01.2031", 9, 2},
                     {"01.01.2040", 11, 7}, {"31.12.2050", 12, 6}, {"31.12.2062", 7, 5},  {"31.12.2069", 3, 13},
                     {"31.12.2072", 2, 23}, {"31.12.2074", 10, 1}, {"31.12.2084", 8, 4}};
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(Date(f[i].Debut), attendu[i].debut);
        EXPECT_EQ(f[i].Annees, attendu[i].annees);
        EXPECT_EQ(f[i].Maitre, attendu[i].maitre);
        EXPECT_EQ(f[i].NbSousPeriodes, f[i].Maitre <= 7 ? 7 : 0);
    }
    EXPECT_NEAR(f[10].Debut - 2451545.0, 31045.6125, 1e-6);  // 85 years
    EXPECT_EQ(f[11].Maitre, 3);                              // then Mercury, 13 years
    // The Sun's sub-periods, 521.775 days apart.
    const char* sous[7] = {"01.01.2000", "06.06.2001", "10.11.2002", "14.04.2004",
                           "18.09.2005", "22.02.2007", "28.07.2008"};
    const uint8_t maitres[7] = {1, 4, 3, 2, 7, 6, 5};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(Date(f[0].SousDebuts[k]), sous[k]) << k;
        EXPECT_EQ(f[0].SousMaitres[k], maitres[k]) << k;
        EXPECT_NEAR(f[0].SousDebuts[k] - f[0].Debut, k * 521.775, 1e-6);
    }
    // Venus's period counts its sub-periods from Venus, cyclically.
    EXPECT_EQ(f[1].SousMaitres, (std::array<uint8_t, 7>{4, 3, 2, 7, 6, 5, 1}));
    // The day order does not depend on the author.
    const std::vector<TPeriodeFirdaria> b = CalculerFirdaria(2451545.0, false, true);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(b[i].Maitre, f[i].Maitre) << i;
}

TEST(MedievalFirdaria, NightOrdersOfBothAuthors)
{
    const struct {
        bool bonatti;
        uint8_t maitres[12];
        int annees[12];
    } cas[] = {
        {false, {2, 7, 6, 5, 1, 4, 3, 13, 23, 2, 7, 6}, {9, 11, 12, 7, 10, 8, 13, 3, 2, 9, 11, 12}},
        {true, {2, 7, 6, 5, 13, 23, 1, 4, 3, 2, 7, 6}, {9, 11, 12, 7, 3, 2, 10, 8, 13, 9, 11, 12}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.bonatti);
        const std::vector<TPeriodeFirdaria> f = CalculerFirdaria(2451545.0, true, c.bonatti);
        double debut = 2451545.0;
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(f[i].Maitre, c.maitres[i]) << i;
            EXPECT_EQ(f[i].Annees, c.annees[i]) << i;
            EXPECT_NEAR(f[i].Debut, debut, 1e-6) << i;
            debut += c.annees[i] * 365.2425;
        }
        // Night sub-periods: Moon, Saturn, Jupiter, Mars, Sun, Venus, Mercury from the ruler.
        EXPECT_EQ(f[0].SousMaitres, (std::array<uint8_t, 7>{2, 7, 6, 5, 1, 4, 3}));
        EXPECT_EQ(f[3].SousMaitres, (std::array<uint8_t, 7>{5, 1, 4, 3, 2, 7, 6}));
    }
}

TEST(MedievalSecte, SunBelowTheHorizonIsANightBirth)
{
    const struct {
        double soleil, ascendant;
        bool nuit;
    } cas[] = {{100.01, 100, true}, {279.99, 100, true}, {280.01, 100, false}, {99.99, 100, false}, {190, 100, true}};
    for (const auto& c : cas)
        EXPECT_EQ(NaissanceNocturneTheme(ThemeMain(c.soleil, c.ascendant)), c.nuit) << c.soleil;
}

class MedievalTermes : public ::testing::Test {
protected:
    void SetUp() override
    {
        avant_ = TermesEgyptiens;
        TermesEgyptiens = true;
        RemplirTermesCourants();
    }
    void TearDown() override { TermesEgyptiens = avant_; }
    bool avant_ = true;
};

TEST_F(MedievalTermes, RulersOfAPlaceAfterEachTriplicityRule)
{
    const bool jour = false, nuit = true;
    const auto signe = TTripliciteMedievale::Signe, element = TTripliciteMedievale::Element;
    const struct {
        double degres;
        bool nocturne, multiples;
        TTripliciteMedievale bloc;
        bool mars;
        std::vector<uint8_t> triplicite;
        uint8_t domicile, exaltation, terme, face;
    } cas[] = {
        // 6°00' Aries: the whole degree 6 is not below Jupiter's end degree 6: Venus's term.
        {6.0, jour, true, signe, true, {1, 6, 7}, 5, 1, 4, 5},
        {5.99, jour, true, signe, true, {1, 6, 7}, 5, 1, 6, 5},
        // 13°19' Scorpio, water: three rulers, or one after the block and the option.
        {223.32, jour, true, element, true, {4, 5, 2}, 5, 0, 3, 1},
        {223.32, jour, false, signe, true, {4}, 5, 0, 3, 1},
        {223.32, nuit, false, signe, false, {5}, 5, 0, 3, 1},
        {223.32, jour, false, element, true, {5}, 5, 0, 3, 1},
        {223.32, jour, false, element, false, {4}, 5, 0, 3, 1},
        {223.32, nuit, false, element, false, {5}, 5, 0, 3, 1},
        // 10°22' Capricorn, earth: Venus by day, the Moon by night in either block.
        {280.37, jour, false, element, true, {4}, 7, 5, 6, 5},
        {280.37, nuit, false, signe, true, {2}, 7, 5, 6, 5},
        // 29°59' Pisces: the last term and face of the circle.
        {359.99, jour, true, signe, true, {4, 5, 2}, 6, 4, 7, 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.degres);
        SCOPED_TRACE(c.nocturne);
        const TRegentsMedievaux r = RegentsMedievaux(c.degres * DegVersRad, c.nocturne, c.multiples, c.bloc, c.mars);
        EXPECT_EQ(r.Triplicite, c.triplicite);
        EXPECT_EQ(r.Domicile, c.domicile);
        EXPECT_EQ(r.Exaltation, c.exaltation);
        EXPECT_EQ(r.Terme, c.terme);
        EXPECT_EQ(r.Face, c.face);
    }
}

TEST_F(MedievalTermes, AlmutensOfAPlaceKeepEveryTie)
{
    // 10°22' Capricorn by day, one triplicity ruler (Venus): Saturn 5 and Mars 4 + 1: a tie.
    EXPECT_EQ(AlmutensDesRegents(RegentsMedievaux(280.37 * DegVersRad, false, false, TTripliciteMedievale::Element, true)),
              (std::vector<uint8_t>{5, 7}));
    // With the three rulers Mars adds 3 and stands alone.
    EXPECT_EQ(AlmutensDesRegents(RegentsMedievaux(280.37 * DegVersRad, false, true, TTripliciteMedievale::Element, true)),
              (std::vector<uint8_t>{5}));
    // A planet scores a triplicity once even when it holds two of the sign's places.
    TRegentsMedievaux r;
    r.Domicile = 5;
    r.Triplicite = {5, 5, 2};
    EXPECT_EQ(PointsDesRegents(r)[5], (std::array<uint8_t, 5>{5, 0, 3, 0, 0}));
}

TEST_F(MedievalTermes, TermEndDegreeBelongsToTheTermThatEndsThereInTheDeathGrid)
{
    const struct {
        double degres;
        uint8_t maitre;
    } cas[] = {{0.0, 6}, {5.5, 6}, {6.0, 6}, {6.0001, 4}, {12.0, 4}, {12.5, 3}, {359.99, 7}, {360.0, 7}};
    for (const auto& c : cas) EXPECT_EQ(MaitreTermeFinIncluse(c.degres), c.maitre) << c.degres;
}

TEST_F(MedievalTermes, HouseShiftPutsAPlanetFourDegreesBeforeTheMidheavenInHouseTen)
{
    TThemeMedieval t = ThemeMain(200, 100);  // cusp 10 at 10°
    for (int p = 2; p <= 7; ++p) t.Positions[p][6] = 150 * DegVersRad;  // house 2, out of the way
    t.Positions[1][6] = 6 * DegVersRad;
    TOptionsMedieval o;
    EXPECT_EQ(CalculerMedieval(t, o).PointsMaison[1], 11);
    o.DecalageMaisons = false;
    EXPECT_EQ(CalculerMedieval(t, o).PointsMaison[1], 5);  // house 9
    // The shared reference cusps are left alone.
    for (int h = 1; h <= 12; ++h) CuspidesRadix[h] = 0.5f;
    o.DecalageMaisons = true;
    CalculerMedieval(t, o);
    for (int h = 1; h <= 12; ++h) EXPECT_EQ(CuspidesRadix[h], 0.5f) << h;
}

TEST(MedievalAspects, MarksOfApplyingAndSeparating)
{
    // Sun at 100°; a second point placed from it; speeds set per case.
    const struct {
        int i, j;
        double ecart;  // longitude of j minus longitude of i, degrees
        double vitesseI, vitesseJ;
        int aspect;
        char marque;
    } cas[] = {
        {1, 2, 88, 0.01, 0.2, 5, 'A'},    // Moon behind the square: d ≤ angle with δ below π
        {1, 2, 92, 0.01, 0.2, 5, 'S'},
        {1, 2, -88, 0.01, 0.2, 5, 'S'},  // δ beyond π: the reverse
        {1, 3, 58, 0.01, 0.02, 4, 'A'},  // Mercury direct, d below 60
        {1, 3, 58, 0.01, -0.02, 4, 'S'}, // Mercury retrograde
        {1, 3, 62, 0.01, -0.02, 4, 'A'},
        {1, 3, -58, 0.01, 0.02, 4, 'S'},
        {5, 6, 125, 0.01, 0.01, 6, 'A'},  // Mars direct, d beyond 120 with δ below π
        {5, 6, 125, 0.0, 0.01, 6, 'S'},   // a speed of 0 counts as retrograde
        {5, 6, -115, 0.01, 0.01, 6, 'A'},
        {1, 11, 3, 0.01, 0.01, 1, ' '},   // the Ascendant carries no mark
        {2, 15, 178, 0.01, 0.01, 9, ' '},
    };
    float orbes[NbAspects + 1];
    std::copy(OrbesAspects, OrbesAspects + NbAspects + 1, orbes);
    for (int n = 1; n <= NbAspects; ++n) OrbesAspects[n] = 0;
    for (int n : {1, 4, 5, 6, 9}) OrbesAspects[n] = static_cast<float>(6 * DegVersRad);
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.i) + "-" + std::to_string(c.j) + " " + std::to_string(c.ecart));
        TThemeMedieval t;
        const int tous[10] = {1, 2, 3, 4, 5, 6, 7, 11, 12, 13};
        for (int k = 0; k < 10; ++k) t.Positions[tous[k]][6] = (5 + 31 * k) * DegVersRad;  // no aspect among them
        t.Positions[15][6] = 333 * DegVersRad;
        for (int p = 1; p <= NbPoints; ++p) t.Positions[p][5] = 0.01;
        t.Positions[c.i][6] = 100 * DegVersRad;
        t.Positions[c.j][6] = NormaliserAngle((100 + c.ecart) * DegVersRad);
        t.Positions[c.i][5] = c.vitesseI;
        t.Positions[c.j][5] = c.vitesseJ;
        bool trouve = false;
        for (const TAspectMedieval& a : AspectsMedievaux(t))
            if (a.Point1 == c.i && a.Point2 == c.j && a.Aspect == c.aspect) {
                trouve = true;
                EXPECT_EQ(a.Marque, c.marque);
                EXPECT_NEAR(a.Orbe, std::fabs(std::fabs(c.ecart) - AnglesAspects[c.aspect] * RadVersDeg), 1e-9);
            }
        EXPECT_TRUE(trouve);
    }
    std::copy(orbes, orbes + NbAspects + 1, OrbesAspects);
}

// The chart "Test" computed as the medieval command computes it.
class MedievalTheme : public MedievalTermes {
protected:
    void SetUp() override
    {
        MedievalTermes::SetUp();
        PreparerCalculTheme(FicheTestParis2000());
        LunesDuTheme();
        CalculerThemeCourant(0.12217305f);
        CopierRadix();
        theme = CapturerThemeMedieval();
    }
    TThemeMedieval theme;
};

TEST_F(MedievalTheme, FigureTotalsOfTheTestChart)
{
    const TCalculMedieval c = CalculerMedieval(theme, TOptionsMedieval{});
    EXPECT_FALSE(c.Nocturne);
    // Worked out by hand from swetest's positions (see the dignity scoring's own test):
    // significators 1-5, house points after the shift, Saturn's day, the Moon's hour.
    const int figure[8] = {0, 19, 31, 10, 15, 34, 24, 39};
    for (int p = 1; p <= 7; ++p) EXPECT_EQ(c.TotalFigure[p], figure[p]) << p;
    const int maisons[8] = {0, 11, 10, 5, 4, 8, 12, 12};
    for (int p = 1; p <= 7; ++p) EXPECT_EQ(c.PointsMaison[p], maisons[p]) << p;
    // The seven-significator total adds the MC (11°46' Capricorn as the Sun's sign) and the
    // earlier syzygy to the five, without house, day and hour points.
    for (int p = 1; p <= 7; ++p) {
        int cinq = 0, sept = 0;
        for (int s = 1; s <= 7; ++s)
            for (uint8_t v : c.Dignites[s][p]) (s <= 5 ? cinq : sept) += v;
        EXPECT_EQ(c.TotalSept[p], cinq + sept) << p;
        EXPECT_EQ(c.TotalFigure[p], cinq + maisons[p] + (p == 7 ? 7 : 0) + (p == 2 ? 6 : 0)) << p;
    }
    EXPECT_EQ(c.Dignites[7][7], (std::array<uint8_t, 5>{5, 0, 0, 0, 0}));  // MC in Capricorn
    EXPECT_EQ(c.Dignites[7][5], (std::array<uint8_t, 5>{0, 4, 3, 0, 1}));  // Mars: exalted, earth, face
    // Places and cusps with the three triplicity rulers: Mars (8) over Saturn (5) on the Sun's
    // place and on the 10th cusp, both in Capricorn.
    EXPECT_EQ(c.AlmutensLieux[1], (std::vector<uint8_t>{5}));
    EXPECT_EQ(c.AlmutensMaisons[1], (std::vector<uint8_t>{1}));
    EXPECT_EQ(c.AlmutensMaisons[4], (std::vector<uint8_t>{2}));
    EXPECT_EQ(c.AlmutensMaisons[10], (std::vector<uint8_t>{5}));
}

TEST_F(MedievalTheme, ComputationReadsTheKeptChartNotTheSharedOne)
{
    const TCalculMedieval avant = CalculerMedieval(theme, TOptionsMedieval{});
    // Another command computes another chart into the shared state.
    TFicheClient autre = FicheTestParis2000();
    autre.Date = "15/07/1985";
    PreparerCalculTheme(autre);
    CalculerThemeCourant(0.12217305f);
    CopierRadix();
    const TCalculMedieval apres = CalculerMedieval(theme, TOptionsMedieval{});
    for (int p = 1; p <= 7; ++p) {
        EXPECT_EQ(apres.TotalFigure[p], avant.TotalFigure[p]) << p;
        EXPECT_EQ(apres.TotalSept[p], avant.TotalSept[p]) << p;
    }
    EXPECT_EQ(apres.Firdaria[1].Debut, avant.Firdaria[1].Debut);
    EXPECT_EQ(apres.Aspects.size(), avant.Aspects.size());
}

TEST_F(MedievalTheme, DeathGridOfTheTestChart)
{
    const TGrilleMort g = CalculerGrilleMort(theme);
    const char* libelles[10] = {"Ascendant", "Maître Asc.", "Part de mort", "Maître Part de mort", "Mais IV",
                                "Maître Mais IV", "Maître Tripl. Mais IV", "8ème signe du Soleil",
                                "Maître 8ème signe", "Total"};
    for (int r = 0; r < 10; ++r) EXPECT_EQ(g.Cellules[r][0], libelles[r]);
    // Ascendant 26°45' Aries: Mars; cusp 4 at 11°46' Cancer: the Moon, water: Mars by day;
    // Sun + 210° = 130°22', 10°22' Leo: the Sun.
    EXPECT_EQ(g.Maitres[1], 5);
    EXPECT_EQ(g.Maitres[5], 2);
    EXPECT_EQ(g.Maitres[6], 5);
    EXPECT_EQ(g.Maitres[8], 1);
    EXPECT_NEAR(g.Longitudes[7] * RadVersDeg, 280.3689 - 150, 1e-3);
    // Part of death: Saturn 40°24' + cusp 8 241°49' − Moon 223°19' = 58°53', 28°53' Taurus:
    // Venus's domicile, the Moon's exaltation, Venus, Moon and Mars by triplicity, Mars's term
    // (27° to 30°), Saturn's face (20° to 30°).
    EXPECT_NEAR(g.Longitudes[2] * RadVersDeg, 40.3957 + 241.8119 - 223.3238, 1e-3);
    EXPECT_EQ(g.Maitres[3], 4);
    EXPECT_EQ(g.Cellules[2][4 + 2], "5,3");   // Venus: domicile and triplicity
    EXPECT_EQ(g.Cellules[2][2 + 2], "4,3");   // Moon
    EXPECT_EQ(g.Cellules[2][5 + 2], "3,2");   // Mars
    EXPECT_EQ(g.Cellules[2][7 + 2], "1");     // Saturn
    EXPECT_EQ(g.Cellules[2][1 + 2], "");
    // The row of the Sun's own place (10°22' Capricorn) gives the Sun nothing; the totals add up.
    EXPECT_EQ(g.Cellules[8][1 + 2], "");
    for (int p = 1; p <= 7; ++p) {
        int somme = 0;
        for (int r = 0; r <= 8; ++r) {
            std::string cellule = g.Cellules[r][p + 2];
            size_t k = 0;
            while (k < cellule.size()) {
                const size_t v = cellule.find(',', k);
                somme += std::stoi(cellule.substr(k, v - k));
                k = v == std::string::npos ? cellule.size() : v + 1;
            }
        }
        EXPECT_EQ(g.Totaux[p], somme) << p;
        EXPECT_EQ(g.Cellules[9][p + 2], std::to_string(somme)) << p;
    }
}

TEST_F(MedievalTermes, DeathGridEdgeCases)
{
    // An Ascendant in Leo makes the Sun ruler of row 1, at its own longitude.
    TThemeMedieval t = ThemeMain(280, 130);
    for (int p = 2; p <= 7; ++p) t.Positions[p][6] = (100 + 10 * p) * DegVersRad;
    TGrilleMort g = CalculerGrilleMort(t);
    EXPECT_EQ(g.Maitres[1], 1);
    EXPECT_EQ(g.Longitudes[1], t.Positions[1][6]);
    EXPECT_EQ(g.Cellules[0][3].substr(0, 1), "5");
    // A night birth with cusp 4 in Cancer: Mars rules the fourth's triplicity.
    t = ThemeMain(100, 10);  // cusp 4 at 100°, the Sun below the horizon
    ASSERT_TRUE(NaissanceNocturneTheme(t));
    EXPECT_EQ(CalculerGrilleMort(t).Maitres[6], 5);
    // A point exactly on 6°00' Aries scores Jupiter's term.
    t = ThemeMain(280, 6);
    g = CalculerGrilleMort(t);
    EXPECT_EQ(g.Cellules[0][6 + 2], "3,2");  // Jupiter: fire triplicity, term
    EXPECT_EQ(g.Cellules[0][4 + 2], "");     // Venus, whose term the page's table gives there
}

}  // namespace
