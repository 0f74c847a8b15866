// The horary judgement's fixed stars against swetest (its own star catalogue, the true obliquity
// of the date from "swetest -ps"), and its mutual receptions on dignity tables filled by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "techniques/traditional/HoraireJugement.h"
#include "core/Angles.h"

namespace {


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

// A question chart where nothing scores: the planets far from one another, from the Sun, from
// the nodes and from any aspect, each at a middling speed, in house 3 (+1).
TPlanetesHoraires Calme()
{
    TPlanetesHoraires t;
    const double longitudes[8] = {0, 100, 160, 145, 330, 215, 275, 50};
    for (int p = 1; p <= 7; ++p) {
        t.longitude[p] = longitudes[p] * Deg;
        t.vitesse[p] = (SeuilVitesseLente[p] + SeuilVitesseRapide[p]) / 2;
        t.maison[p] = 3;
    }
    t.noeud = 10 * Deg;
    return t;
}

struct CasForce {
    const char* nom;
    std::function<void(TPlanetesHoraires&, TTableauForces)> preparer;
    int planete, colonne, valeur;
};

void Verifier(const std::vector<CasForce>& cas)
{
    for (const CasForce& c : cas) {
        TPlanetesHoraires t = Calme();
        TTableauForces f = {};
        if (c.preparer) c.preparer(t, f);
        ForcesPlanetaires(t, f, false);
        EXPECT_EQ(f[c.planete][c.colonne], c.valeur) << c.nom;
        int total = 0;
        for (int k = 1; k <= 17; ++k) total += f[c.planete][k];
        EXPECT_EQ(f[c.planete][18], total) << c.nom;
    }
}

auto Vitesse(int p, double v) { return [=](TPlanetesHoraires& t, TTableauForces) { t.vitesse[p] = v; }; }
auto Place(int p, double degres) { return [=](TPlanetesHoraires& t, TTableauForces) { t.longitude[p] = degres * Deg; }; }
auto Places(std::vector<std::pair<int, double>> l)
{
    return [=](TPlanetesHoraires& t, TTableauForces) {
        for (auto [p, d] : l) t.longitude[p] = d * Deg;
    };
}

TEST(HoraireForces, SpeedAtItsStrictBounds)
{
    const float lente = SeuilVitesseLente[3], rapide = SeuilVitesseRapide[3];
    Verifier({
        {"Mercury retrograde at exactly half its slow threshold", Vitesse(3, -(lente / 2)), 3, 11, -1},
        {"Mercury retrograde past half its slow threshold", Vitesse(3, -(lente / 2) - 1e-6), 3, 11, -3},
        {"Mercury retrograde past half its swift threshold", Vitesse(3, -(rapide / 2) - 1e-6), 3, 11, -5},
        {"Mercury barely retrograde", Vitesse(3, -(lente / 10) + 1e-7), 3, 11, 0},
        {"Mercury standing still", Vitesse(3, 0), 3, 11, 0},
        {"Mercury barely moving", Vitesse(3, lente / 20), 3, 11, 0},
        {"Mercury at a tenth of its slow threshold", Vitesse(3, lente / 10), 3, 11, 1},
        {"Mercury at its slow threshold", Vitesse(3, lente), 3, 11, 3},
        {"Mercury at its swift threshold", Vitesse(3, rapide), 3, 11, 5},
        {"the Sun slow", Vitesse(1, SeuilVitesseLente[1] - 1e-6), 1, 11, 1},
        {"the Sun at its swift threshold", Vitesse(1, SeuilVitesseRapide[1]), 1, 11, 5},
        {"the Moon between its thresholds", Vitesse(2, 13 * Deg), 2, 11, 3},
    });
}

TEST(HoraireForces, OrientalAndCombustion)
{
    Verifier({
        {"the Sun has no oriental cell", Place(2, 110), 1, 12, 0},
        {"the Sun has no combustion cell", Place(3, 100.1), 1, 13, 0},
        {"the Moon ahead of the Sun", Place(2, 110), 2, 12, 2},
        {"the Moon behind the Sun", Place(2, 90), 2, 12, -2},
        {"Mars ahead of the Sun", Place(5, 150), 5, 12, -2},
        {"Mars behind the Sun", Place(5, 50), 5, 12, 2},
        {"Mercury cazimi, 16'48\"", Place(3, 100.28), 3, 13, 5},
        {"Mercury 17'24\" from the Sun: combust", Place(3, 99.71), 3, 13, -5},
        {"Mercury 17'06\" from the Sun: combust", Place(3, 100.285), 3, 13, -5},
        {"Mercury 8°24'", Place(3, 108.4), 3, 13, -5},
        {"Mercury 8°36': under the beams", Place(3, 108.6), 3, 13, -4},
        {"Mercury 16°54'", Place(3, 83.1), 3, 13, -4},
        {"Mercury 17°06': free", Place(3, 117.1), 3, 13, 5},
    });
}

TEST(HoraireForces, AspectsNodesAndBesieging)
{
    Verifier({
        {"the Sun conjunct Venus", Place(4, 100.5), 1, 14, 5},
        {"the Sun sextile Jupiter", Place(6, 160.9), 1, 14, 3},
        {"the Sun trine Jupiter", Place(6, 220.9), 1, 14, 4},
        {"the Sun trine Jupiter 1°06' off", Place(6, 221.1), 1, 14, 0},
        {"the Moon square Mars", Places({{2, 200}, {5, 290.5}}), 2, 14, -3},
        {"the Moon opposite Saturn", Places({{2, 200}, {7, 20.2}}), 2, 14, -4},
        {"Venus conjunct Saturn", Places({{4, 50.3}}), 4, 14, -5},
        {"Venus takes nothing from Jupiter", Places({{4, 275.3}}), 4, 14, 0},
        {"Jupiter on the North Node", Place(6, 10.5), 6, 15, 4},
        {"Jupiter on the South Node", Place(6, 190.5), 6, 15, -4},
        {"the Sun between Mars and Saturn in Aries", Places({{5, 10}, {7, 20}, {1, 15}}), 1, 17, -5},
        {"the Sun and Mercury between them", Places({{5, 10}, {7, 20}, {1, 15}, {3, 16}}), 1, 17, 0},
        {"Jupiter between them counts twice", Places({{5, 10}, {7, 20}, {6, 15}}), 6, 17, 0},
        {"Mars and Saturn in two signs", Places({{5, 25}, {7, 35}, {1, 28}}), 1, 17, 0},
    });
}

TEST(HoraireForces, ReceptionPeregrineAndHouses)
{
    Verifier({
        {"Sun in Aries, Mars in Leo: the Sun", Places({{1, 10}, {5, 130}}), 1, 3, 5},
        {"Sun in Aries, Mars in Leo: Mars", Places({{1, 10}, {5, 130}}), 5, 3, 5},
        {"Moon in Aries, Mars in Taurus: the Moon", Places({{2, 10}, {5, 40}}), 2, 3, 5},
        {"Moon in Aries, Mars in Taurus: Mars", Places({{2, 10}, {5, 40}}), 5, 3, 5},
        {"in its own domicile, no reception",
         [](TPlanetesHoraires& t, TTableauForces f) {
             t.longitude[1] = 130 * Deg;
             f[1][1] = 5;
         },
         1, 3, 0},
        {"peregrine", nullptr, 3, 9, -5},
        {"in its own term: not peregrine", [](TPlanetesHoraires&, TTableauForces f) { f[3][5] = 2; }, 3, 9, 0},
        {"received: not peregrine", Places({{1, 10}, {5, 130}}), 1, 9, 0},
        {"house 1", [](TPlanetesHoraires& t, TTableauForces) { t.maison[4] = 1; }, 4, 10, 5},
        {"house 8", [](TPlanetesHoraires& t, TTableauForces) { t.maison[4] = 8; }, 4, 10, -2},
        {"house 12", [](TPlanetesHoraires& t, TTableauForces) { t.maison[4] = 12; }, 4, 10, -5},
        {"house 11", [](TPlanetesHoraires& t, TTableauForces) { t.maison[4] = 11; }, 4, 10, 4},
    });
}

}  // namespace
