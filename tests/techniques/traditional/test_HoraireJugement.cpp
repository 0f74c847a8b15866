// The horary judgement's fixed stars against swetest (its own star catalogue, the true obliquity
// of the date from "swetest -ps"), and its mutual receptions on dignity tables filled by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "techniques/traditional/HoraireJugement.h"

namespace {

constexpr double Deg = M_PI / 180.0;

TEST(HoraireJugement, StarPlacesFollowPrecession)
{
    struct Cas {
        int etoile;
        int annee;
        double obliquite;  // degrees, true obliquity on 1 January at noon
        double longitude;  // swetest, degrees
    };
    const Cas cas[] = {
        {1, 1900, 23 + 27 / 60.0 + 5.9582 / 3600, 148.4477875},  // Regulus
        {1, 2000, 23 + 26 / 60.0 + 15.6362 / 3600, 149.8290408},
        {1, 2100, 23 + 25 / 60.0 + 43.1556 / 3600, 151.2245339},
        {2, 1900, 23 + 27 / 60.0 + 5.9582 / 3600, 202.4496877},  // Spica
        {2, 2000, 23 + 26 / 60.0 + 15.6362 / 3600, 203.8361481},
        {2, 2100, 23 + 25 / 60.0 + 43.1556 / 3600, 205.2368672},
    };
    for (const Cas& c : cas)
        EXPECT_NEAR(LongitudeEtoileHoraire(c.etoile, c.annee, c.obliquite * Deg) / Deg, c.longitude, 0.05)
            << EtoilesHoraires[c.etoile].nom << " " << c.annee;
}

TEST(HoraireJugement, APlanetWithinADegreeOfAStarGetsItsPoints)
{
    const double obliquite = (23 + 26 / 60.0 + 15.6362 / 3600) * Deg;
    struct Cas {
        double longitude;  // degrees, year 2000
        int etoile;
    };
    const Cas cas[] = {
        {149.0, 1},   // 29°00' Leo, 0.83° before Regulus
        {150.8, 1},
        {148.8, 0},   // 1.03° before it
        {203.0, 2},   // Spica at 203°50'
        {205.0, 0},
        {0.0, 0},
    };
    for (const Cas& c : cas) EXPECT_EQ(EtoileConjointe(c.longitude * Deg, 2000, obliquite), c.etoile) << c.longitude;
    EXPECT_EQ(EtoilesHoraires[1].points, 6);
    EXPECT_EQ(EtoilesHoraires[2].points, 5);
    EXPECT_EQ(EtoilesHoraires[3].points, -5);
}

TEST(HoraireJugement, MutualReceptionsAreWrittenOnceEach)
{
    struct Cas {
        const char* nom;
        std::vector<std::array<int, 3>> dignites;  // planet, kind, ruler
        std::vector<std::string> lignes;
    };
    const Cas cas[] = {
        {"Sun in Aries, Mars in Leo", {{1, 1, 5}, {5, 1, 1}}, {"1 5 Dom Dom"}},
        {"Moon in Aries, Mars in Taurus", {{2, 1, 5}, {5, 2, 2}}, {"2 5 Dom Exa"}},
        {"the same, its face too", {{2, 1, 5}, {5, 2, 2}, {5, 5, 2}}, {"2 5 Dom Exa", "2 5 Dom Déc"}},
        {"Sun in Leo: no reception by itself", {{1, 1, 1}}, {}},
        {"one-sided", {{1, 1, 5}, {5, 1, 4}}, {}},
        {"Venus in Saturn's term, Saturn in Venus's triplicity",
         {{4, 4, 7}, {7, 3, 4}, {3, 1, 4}},
         {"4 7 Trm Tri"}},
    };
    for (const Cas& c : cas) {
        uint8_t maitres[8][8] = {};
        for (const auto& [p, k, r] : c.dignites) maitres[p][k] = static_cast<uint8_t>(r);
        EXPECT_EQ(LignesReceptions(maitres), c.lignes) << c.nom;
    }
}

}  // namespace
