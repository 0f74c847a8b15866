// The shipped conjunction, eclipse-series and prenatal tables against published events.
#include "VespraChemins.h"
#include <gtest/gtest.h>

#include <cmath>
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
