// The shipped conjunction, eclipse-series and prenatal tables against published events.
#include "VespraChemins.h"
#include <gtest/gtest.h>

#include "core/Angles.h"
#include "core/FonctionCalendrier.h"
#include "core/SweTest.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::vector<std::vector<std::string>> Lignes(const std::string& nom)
{
    std::ifstream f(std::string(VESPRA_RESOURCES_DIR) + "/" + nom, std::ios::binary);
    std::vector<std::vector<std::string>> lignes;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        std::vector<std::string> champs;
        std::istringstream s(l);
        for (std::string c; std::getline(s, c, '\t');) champs.push_back(c);
        if (!champs.empty()) lignes.push_back(champs);
    }
    return lignes;
}

// swetest's body letter of a program body number (4 Venus .. 10 Pluto).
char LettreSwetest(int corps) { return char('0' + corps - 1); }

struct Paire {
    double ecart;    // degrees, of the pair's longitudes less the aspect, in (-180, 180]
    double vitesse;  // degrees a day of that gap
    double premiere; // degrees, the first body's longitude
};

// The pair as swetest sees it at the Universal Time `jd`.
Paire PaireSwetest(int a, int b, double aspect, double jd)
{
    char arguments[128];
    std::snprintf(arguments, sizeof arguments, "-bj%.8f -ut -p%c%c -fls", jd,
                  LettreSwetest(a), LettreSwetest(b));
    const auto lignes = swetest::Executer(arguments, false);
    if (lignes.size() != 2 || lignes[0].size() != 2 || lignes[1].size() != 2) return {NAN, NAN, NAN};
    const double e = std::remainder(lignes[0][0] - lignes[1][0] - aspect, 360.0);
    return {e, lignes[0][1] - lignes[1][1], lignes[0][0]};
}

// Four lines spread over the file (its first and last among them): the tables run from 5300 BC to
// AD 5300, so the sample falls before our era, around now and far after AD 3000.
std::vector<size_t> Echantillon(size_t n)
{
    return {0, n / 3, 2 * n / 3, n - 1};
}

bool Contient(const std::string& nom, double jd, double toleranceJours)
{
    for (const auto& l : Lignes(nom))
        if (std::fabs(std::stod(l[0]) - jd) < toleranceJours) return true;
    return false;
}
}  // namespace

TEST(TablesLivrees, ConjunctionsOfPublishedDatesAreListedLatestFirst)
{
    const double cinqMinutes = 5.0 / 1440;
    EXPECT_TRUE(Contient("Conj0607.dta", 2451693.170, cinqMinutes));  // Jupiter-Saturn 28/05/2000 16h04 UT
    EXPECT_TRUE(Contient("Conj0607.dta", 2459205.264, cinqMinutes));  // 21/12/2020 18h20 UT
    for (const char* nom : {"Conj0405.dta", "Conj0607.dta", "Opp0910.dta", "DPDS.dta"}) {
        const auto lignes = Lignes(nom);
        ASSERT_GT(lignes.size(), 10u) << nom;
        for (size_t i = 1; i < lignes.size(); ++i)
            ASSERT_LT(std::stod(lignes[i][0]), std::stod(lignes[i - 1][0])) << nom << " line " << i + 1;
    }
    // Every prenatal line has its four fields; the two degrees nobody defines are marked "-".
    for (const auto& l : Lignes("DPDS.dta")) {
        ASSERT_EQ(l.size(), 4u);
        EXPECT_EQ(l[2], "-");
        EXPECT_EQ(l[3], "-");
    }
}

// A chart opened at a table instant must show the pair exact: the gap may be no more than the
// pair's motion over the last written digit (10^-6 day) and swetest's own rounding.
TEST(TablesLivrees, PairsAreExactAtTheInstantTheProgramShows)
{
    for (int a = 4; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b)
            for (const auto& [genre, aspect] : {std::pair{"Conj", 0.0}, std::pair{"Opp", 180.0}}) {
                char nom[32];
                std::snprintf(nom, sizeof nom, "%s%02d%02d.dta", genre, a, b);
                const auto lignes = Lignes(nom);
                ASSERT_GT(lignes.size(), 3u) << nom;
                for (size_t i : Echantillon(lignes.size())) {
                    const double jd = std::stod(lignes[i][0]);
                    const Paire p = PaireSwetest(a, b, aspect, jd);
                    EXPECT_LE(std::fabs(p.ecart), std::fabs(p.vitesse) * 1e-6 + 3e-7)
                        << nom << " line " << i + 1 << " (" << lignes[i][0] << ")";
                }
            }
    // The prenatal table: the Venus-Mars conjunction and Venus's longitude there, in radians.
    const auto lignes = Lignes("DPDS.dta");
    ASSERT_GT(lignes.size(), 3u);
    for (size_t i : Echantillon(lignes.size())) {
        const double jd = std::stod(lignes[i][0]);
        const Paire p = PaireSwetest(4, 5, 0, jd);
        EXPECT_LE(std::fabs(p.ecart), std::fabs(p.vitesse) * 1e-6 + 3e-7) << "DPDS.dta line " << i + 1;
        EXPECT_NEAR(std::stod(lignes[i][1]), p.premiere * DegVersRad, 1e-7 + 2e-8) << "DPDS.dta line " << i + 1;
    }
}

// Near a station the gap can touch zero and leave it again within days: Jupiter and Pluto in 5100
// BC come to opposition twice, about three days apart. The table holds as many oppositions in
// that window as swetest's gap, sampled every six hours, changes sign.
TEST(TablesLivrees, GrazingOppositionsKeepBothCrossings)
{
    const double debut = -151195, fin = -151165;
    char arguments[128];
    std::snprintf(arguments, sizeof arguments, "-bj%.6f -ut -p5 -d9 -fl -n%d -s0.25",
                  debut, int((fin - debut) * 4) + 1);
    const auto ecarts = swetest::Executer(arguments, false);
    ASSERT_EQ(ecarts.size(), size_t((fin - debut) * 4) + 1);
    int changements = 0;
    for (size_t i = 1; i < ecarts.size(); ++i) {
        const double e0 = std::remainder(ecarts[i - 1][0] - 180, 360.0);
        const double e1 = std::remainder(ecarts[i][0] - 180, 360.0);
        changements += (e0 < 0) != (e1 < 0);
    }
    ASSERT_EQ(changements, 2);
    int dansLaTable = 0;
    for (const auto& l : Lignes("Opp0610.dta")) {
        const double jd = std::stod(l[0]);
        dansLaTable += jd > debut && jd < fin;
    }
    EXPECT_EQ(dansLaTable, changements);
}

TEST(TablesLivrees, SarosSeriesStartWhereTheirLaterEclipsesLeadBack)
{
    std::map<int, double> premieres;
    for (const auto& l : Lignes("SarosSer.txt")) premieres[std::stoi(l[0])] = std::stod(l[1]);
    for (int serie = 116; serie <= 157; ++serie) EXPECT_TRUE(premieres.count(serie)) << serie;
    const double saros = 6585.3211;
    // Total eclipses of 8 April 2024 (series 139) and 11 August 1999 (series 145).
    const double n139 = (2460409.262 - premieres[139]) / saros;
    const double n145 = (2451401.966 - premieres[145]) / saros;
    EXPECT_NEAR(n139, std::round(n139), 0.01);
    EXPECT_NEAR(n145, std::round(n145), 0.01);
    EXPECT_GT(n139, 20);
    EXPECT_GT(n145, 10);
}
