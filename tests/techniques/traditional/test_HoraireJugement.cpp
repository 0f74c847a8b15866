// The horary judgement's fixed stars against swetest (its own star catalogue, run by the test),
// and its mutual receptions on dignity tables filled by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "techniques/traditional/HoraireJugement.h"
#include "core/Cp1252.h"
#include "core/Datatp.h"
#include "core/Varglob.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "support/InstantsSwetest.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include "core/Angles.h"
#include "core/Pascal.h"
#include "tests/support/InstantLisible.h"

namespace {

// An aspect's sort key at four decimals, the width the judgement's keys keep ("-05.0100").
QString CleEcrite(double cle) { return QString::fromStdString(FormatFloat("00.0000", cle)); }


// The three stars at their apparent places of the chart's moment, swetest's (-pf -xfNAME) to an
// arc second, from AD 1000 to 2100: a yearly rate from 2000 put Spica 5.7' off in 1550 and
// Algol 19' about AD 1000.
TEST(HoraireJugement, StarPlacesAreTheLibrarysAtTheChartsMoment)
{
    InitialiserCheminEphemerides();
    const double instants[] = {
        DateVersJd(1, 1, 1000, 0),
        DateVersJd(2, 10, 1550, (13 + 1 / 60.0 + 59 / 3600.0) / 24),
        DateVersJd(15, 12, 2026, (10 + 49 / 60.0) / 24),
        DateVersJd(1, 1, 2100, 0),
    };
    // Entries 1 to 3 of EtoilesHoraires are the stars and share their index with
    // LongitudeEtoileHoraire; 0 is left out because it means "no star" in EtoileConjointe's
    // answers.
    for (int s = 1; s <= 3; ++s)
        for (double jd : instants) {
            // The table's own name for the star goes to swetest, so a name its catalogue does not
            // resolve shows up in the row count below instead of as a wrong longitude.
            const auto sw = swetest::Executer(std::string("-pf -xf") + EtoilesHoraires[s].nom + " -fl " + swetest::JourUT(jd), false);
            ASSERT_EQ(sw.size(), 1u) << EtoilesHoraires[s].nom;
            const std::optional<double> lambda = LongitudeEtoileHoraire(s, jd);
            ASSERT_TRUE(lambda.has_value()) << EtoilesHoraires[s].nom << " at " << InstantLisible(jd);
            // LongitudeEtoileHoraire answers in radians and swetest in degrees, hence the division
            // before the two are compared in arc seconds.
            EXPECT_LT(swetest::EcartSecondesArc(*lambda / DegVersRad, sw[0][0]), 1.0) << EtoilesHoraires[s].nom << " at " << InstantLisible(jd);
        }
}

// A planet less than 1° from a star's place of the moment gets the star and its points. The Sun
// of two question charts at Florence in 1550 (swetest): 0°58' past Spica on 2 October at 13h01m59
// UT, 1°03' before it on 30 September at 12h12m52; and the Sun of 2026 by Regulus and Algol's
// places of the moment.
TEST(HoraireJugement, APlanetWithinADegreeOfAStarOfTheMomentGetsItsPoints)
{
    InitialiserCheminEphemerides();
    const double florence = DateVersJd(2, 10, 1550, (13 + 1 / 60.0 + 59 / 3600.0) / 24);
    const double veille = DateVersJd(30, 9, 1550, (12 + 12 / 60.0 + 52 / 3600.0) / 24);
    const double moderne = DateVersJd(15, 12, 2026, (10 + 49 / 60.0) / 24);
    // Anything but a single row gives NAN, and NAN plus an offset stays NAN, so a failed swetest
    // run is caught by the isnan assertion in the loop instead of passing for a planet with no
    // star.
    const auto etoile = [](const char* nom, double jd) {
        const auto sw = swetest::Executer(std::string("-pf -xf") + nom + " -fl " + swetest::JourUT(jd), false);
        return sw.size() == 1 ? sw[0][0] : NAN;
    };
    struct Cas {
        const char* nom;
        double jd;
        double longitude;  // degrees
        int etoile;
    };
    // The offsets bracket the 1° limit: 0.98° on either side of Regulus still counts and 1.02°
    // does not. The two Florence Suns do the same with real positions, 0°58' (0.97°) inside and
    // 1°03' (1.05°) outside.
    const Cas cas[] = {
        {"Sun, Florence 2/10/1550", florence, swetest::LongitudeUT('0', florence), 2},
        {"Sun, Florence 30/9/1550", veille, swetest::LongitudeUT('0', veille), 0},
        {"Regulus + 0.98", moderne, etoile("Regulus", moderne) + 0.98, 1},
        {"Regulus - 0.98", moderne, etoile("Regulus", moderne) - 0.98, 1},
        {"Regulus + 1.02", moderne, etoile("Regulus", moderne) + 1.02, 0},
        {"Algol - 0.5", moderne, etoile("Algol", moderne) - 0.5, 3},
        {"Algol + 1.05", moderne, etoile("Algol", moderne) + 1.05, 0},
        {"Spica + 0.99", moderne, etoile("Spica", moderne) + 0.99, 2},
        {"0° Aries", moderne, 0.0, 0},
    };
    for (const Cas& c : cas) {
        ASSERT_FALSE(std::isnan(c.longitude)) << c.nom;
        // The cases are in degrees and EtoileConjointe works in radians; the moment goes along
        // with the longitude because the star is taken at its place for that date.
        EXPECT_EQ(EtoileConjointe(NormaliserAngle(c.longitude * DegVersRad), c.jd), c.etoile) << c.nom;
    }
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
    // In the second case maitres[2][1] = 5 says Mars rules the Moon's sign, and maitres[5][2] = 2
    // says the Moon is exalted where Mars stands. Each names the other, which gives "2 5 Dom Exa":
    // lower planet first, and each label tells by which dignity that planet is received. In the
    // last case Mercury's entry names Venus, but Venus's row never names Mercury, so it adds no
    // line.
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
        // Starts at zero for each case, and zero names no ruler: the dignities a case leaves out
        // must not produce a line.
        uint8_t maitres[8][8] = {};
        for (const auto& [p, k, r] : c.dignites) maitres[p][k] = static_cast<uint8_t>(r);
        EXPECT_EQ(LignesReceptions(maitres), c.lignes) << c.nom;
    }
}

// The pages read each written line back into its two planets and dignity fields; a damaged line's
// endless number stays a number (no overflow) that names no planet.
TEST(HoraireJugement, ReceptionLinesReadBackAsWritten)
{
    const TReceptionLue r = LireLigneReception(QStringLiteral("2 5 Dom Exa"));
    EXPECT_EQ(r.p, 2);
    EXPECT_EQ(r.r, 5);
    // The dignity fields keep their leading space, so each is four characters wide; code that
    // compares or prints them has to allow for it.
    EXPECT_EQ(r.champ1, QStringLiteral(" Dom"));
    EXPECT_EQ(r.champ2, QStringLiteral(" Exa"));
    const TReceptionLue abimee = LireLigneReception(QStringLiteral("99999999999999999999 1 Dom Fac"));
    // Only a value above 7 is required, not a particular one: planets run from 1 to 7, so a range
    // check on p is enough to reject the damaged line. The second number must still be read
    // correctly after the endless one.
    EXPECT_GT(abimee.p, 7);
    EXPECT_EQ(abimee.r, 1);
}

// A question chart where nothing scores: the planets far from one another, from the Sun, from
// the nodes and from any aspect, each at a middling speed, in house 3 (+1).
TPlanetesHoraires Calme()
{
    TPlanetesHoraires t;
    const double longitudes[8] = {0, 100, 160, 145, 330, 215, 275, 50};
    for (int p = 1; p <= 7; ++p) {
        t.longitude[p] = longitudes[p] * DegVersRad;
        // Halfway between the planet's own slow and swift thresholds, so that no speed bound is
        // near unless a case sets the speed itself.
        t.vitesse[p] = (SeuilVitesseLente[p] + SeuilVitesseRapide[p]) / 2;
        t.maison[p] = 3;
    }
    t.noeud = 10 * DegVersRad;
    return t;
}

// One change to the calm chart and the single cell it should produce. The preparer may also write
// dignities into the table, and those writes must reach the caller's table, so this relies on
// TTableauForces being passed as an array and not copied.
struct CasForce {
    const char* nom;
    std::function<void(TPlanetesHoraires&, TTableauForces)> preparer;
    int planete, colonne, valeur;
};

// Each case gets a fresh calm chart and an empty table, so nothing leaks from one to the next. The
// order matters: the preparer fills in places and dignities first, then ForcesPlanetaires scores
// them.
void Verifier(const std::vector<CasForce>& cas)
{
    for (const CasForce& c : cas) {
        TPlanetesHoraires t = Calme();
        TTableauForces f = {};
        // A case may have no preparer, as the peregrine one does; calling an empty std::function
        // would throw.
        if (c.preparer) c.preparer(t, f);
        ForcesPlanetaires(t, f, false);
        EXPECT_EQ(f[c.planete][c.colonne], c.valeur) << c.nom;
        int total = 0;
        // Column 18 must be the sum of columns 1 to 17, including dignities the preparer wrote by
        // hand, so every case also checks the total of its planet.
        for (int k = 1; k <= 17; ++k) total += f[c.planete][k];
        EXPECT_EQ(f[c.planete][18], total) << c.nom;
    }
}

// These helpers capture by value because the returned function runs later, inside Verifier, when
// their arguments are gone. The speed is passed on as given, in radians a day, while Place and
// Places take degrees.
auto Vitesse(int p, double v) { return [=](TPlanetesHoraires& t, TTableauForces) { t.vitesse[p] = v; }; }
auto Place(int p, double degres) { return [=](TPlanetesHoraires& t, TTableauForces) { t.longitude[p] = degres * DegVersRad; }; }
auto Places(std::vector<std::pair<int, double>> l)
{
    return [=](TPlanetesHoraires& t, TTableauForces) {
        for (auto [p, d] : l) t.longitude[p] = d * DegVersRad;
    };
}

TEST(HoraireForces, SpeedAtItsStrictBounds)
{
    const float lente = SeuilVitesseLente[3], rapide = SeuilVitesseRapide[3];
    // Direct motion has inclusive bounds: a tenth of the slow threshold gives 1, the slow
    // threshold 3, the swift one 5. Retrograde motion is measured against half of each threshold,
    // and strictly: exactly half the slow one is still -1, and it takes 1e-6 more to reach -3.
    // Below a tenth of the slow threshold either way, the cell is 0.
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
        {"the Moon between its thresholds", Vitesse(2, 13 * DegVersRad), 2, 11, 3},
    });
}

TEST(HoraireForces, OrientalAndCombustion)
{
    // The Sun stays at 100°, so Mercury at 100.28 is 0.28° or 16'48" away and at 100.285 it is
    // 17'06", on either side of the 17' cazimi limit. The other pairs bracket 8.5° for combustion
    // and 17° for the beams. Some places are behind the Sun (99.71, 83.1) to show that the
    // distance has no sign. For the oriental cell, the Moon and Mars score opposite ways.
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
    // Unless a case moves them, the Sun is at 100°, Jupiter at 275° and the North Node at 10°.
    // Jupiter at 220.9° is 120.9° from the Sun and scores as a trine; at 221.1° it is 1°06' off
    // and gives nothing. Besieging, in column 17, needs Mars and Saturn in the same sign: with
    // Mars at 25° and Saturn at 35°, a Sun at 28° lies between them but is not besieged.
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
    // Column 3 is the reception, 9 the peregrine penalty and 10 the house. A mixed reception
    // counts as much as a plain one: the Moon at 10° is in Mars's domicile and Mars at 40° in the
    // Moon's exaltation, and both get 5. A reception also lifts the peregrine penalty, as for the
    // Sun at 10° with Mars at 130°.
    Verifier({
        {"Sun in Aries, Mars in Leo: the Sun", Places({{1, 10}, {5, 130}}), 1, 3, 5},
        {"Sun in Aries, Mars in Leo: Mars", Places({{1, 10}, {5, 130}}), 5, 3, 5},
        {"Moon in Aries, Mars in Taurus: the Moon", Places({{2, 10}, {5, 40}}), 2, 3, 5},
        {"Moon in Aries, Mars in Taurus: Mars", Places({{2, 10}, {5, 40}}), 5, 3, 5},
        {"in its own domicile, no reception",
         [](TPlanetesHoraires& t, TTableauForces f) {
             // Both the place in Leo and the domicile's 5 are set, so that the longitude and the
             // table agree as they would in a judged chart.
             t.longitude[1] = 130 * DegVersRad;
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

// The essential dignities of bodies 1 to 10 at `places` (degrees), in equal houses from an
// Ascendant at 0° Aries (the Sun below the horizon in houses 1 to 6), by the Egyptian terms or
// Ptolemy's.
TJugementHoraire JugementMaisonsEgales(const double places[11], bool egyptiens = true)
{
    double lon[11] = {}, cuspides[13] = {};
    // Cusps every 30° from 0° make the house number equal to the sign number, which lets the tests
    // work out houses by hand.
    for (int h = 1; h <= 12; ++h) cuspides[h] = (h - 1) * 30 * DegVersRad;
    for (int p = 1; p <= 10; ++p) lon[p] = places[p] * DegVersRad;
    TJugementHoraire j;
    CalculDignitesEssentielles(lon, cuspides, egyptiens, j);
    return j;
}

TEST(HoraireDignites, EachRulerOfAPlaceFromItsWholeDegree)
{
    struct Cas {
        const char* nom;
        double soleil, degre;  // the Sun (sets the sect), the planet under test (Mercury)
        int genre, regent;     // kind 1..7 of MaitresDignites
    };
    // The Sun at 200° is in house 7, above the horizon, so the chart is diurnal; at 10° it is in
    // house 1 and the chart is nocturnal. Terms go by the whole degree already completed: 6.98°
    // counts as degree 6 and is Venus's, 5.99° as degree 5 and is still Jupiter's. A ruler of 0
    // means the sign has none of that kind.
    const Cas cas[] = {
        {"6°00' Aries: second Egyptian term, Venus", 200, 6.0, 4, 4},
        {"6°59' Aries: still Venus", 200, 6.98, 4, 4},
        {"5°59' Aries: Jupiter", 200, 5.99, 4, 6},
        {"29°30' Pisces: the last term, Saturn", 200, 359.5, 4, 7},
        {"water by day: Venus", 200, 100, 3, 4},
        {"water by night: Mars", 10, 100, 3, 5},
        {"fire by day: the Sun", 200, 5, 3, 1},
        {"face of 10° Aries: the Sun", 200, 10, 5, 1},
        {"face of 0° Cancer: Venus", 200, 90, 5, 4},
        {"domicile of Gemini: Mercury", 200, 65, 1, 3},
        {"exaltation of Virgo: Mercury", 200, 165, 2, 3},
        {"detriment in Sagittarius: Mercury", 200, 245, 6, 3},
        {"fall in Pisces: Mercury", 200, 345, 7, 3},
        {"no exaltation in Gemini", 200, 65, 2, 0},
    };
    for (const Cas& c : cas) {
        double places[11] = {};
        for (int p = 1; p <= 10; ++p) places[p] = 300;
        places[1] = c.soleil;
        places[3] = c.degre;
        // Only Mercury's row is read. The other bodies sit together at 300°, and of those only the
        // Sun is moved, since it decides between day and night.
        EXPECT_EQ(JugementMaisonsEgales(places).maitres[3][c.genre], c.regent) << c.nom;
    }
}

TEST(HoraireDignites, PointsHousesAndTheTitleOfTheTerms)
{
    const double places[11] = {0, 130, 200, 65, 245, 345, 10, 15, 29.9, 330, 0};
    const TJugementHoraire j = JugementMaisonsEgales(places);
    struct Cas {
        const char* nom;
        int planete, colonne, valeur;
    };
    // The columns of forces are not the kinds of maitres: the term is column 5 here but kind 4
    // there, and detriment and fall are columns 7 and 8 but kinds 6 and 7.
    const Cas cas[] = {
        {"Sun in Leo: domicile", 1, 1, 5},       {"Mercury in Gemini: domicile", 3, 1, 5},
        {"Mercury at 5° Gemini: its own term", 3, 5, 2},
        {"Mars in Pisces: no debility", 5, 7, 0},  {"Venus in Sagittarius: nothing", 4, 8, 0},
        {"Moon in Libra (Venus' sign)", 2, 1, 0}, {"Venus in Sagittarius: no domicile", 4, 1, 0},
        {"Jupiter 10° Aries face: Sun, not Jupiter", 6, 6, 0}, {"Saturn 15° Aries: fall", 7, 8, -4},
    };
    for (const Cas& c : cas) EXPECT_EQ(j.forces[c.planete][c.colonne], c.valeur) << c.nom;
    // A body exactly on a cusp belongs to the house that opens there: 330° is in house 12 and 0°
    // in house 1, while 29.9° is still in house 1.
    const int maisons[11] = {0, 5, 7, 3, 9, 12, 1, 1, 1, 12, 1};
    for (int p = 1; p <= 10; ++p) EXPECT_EQ(j.maison[p], maisons[p]) << p;
    EXPECT_EQ(j.signe[1], 5);
    EXPECT_EQ(j.titreTermes, QStringLiteral("Termes : Egyptiens"));
    EXPECT_EQ(JugementMaisonsEgales(places, false).titreTermes, QString::fromUtf8("Termes : Ptolémée"));
    // Reads what the Ptolemaic call just above left in the shared TermesCourants, so it has to
    // stay after that call.
    EXPECT_EQ(TermesCourants[1].Maitre, TermesPtolemeeTable[1].Maitre);
}

TEST(HoraireDignites, TermPlusTriplicityAgainstDetrimentIsStillPeregrine)
{
    // Venus at 6°30' Aries: its own term (+2) and a triplicity (+3) against its detriment (-5):
    // the dignities cancel and, unreceived, it is peregrine as well.
    TPlanetesHoraires t = {};
    TTableauForces f = {};
    // Spreads the planets 45° apart, from 85° to 355°, before Venus is moved to the place under
    // test.
    for (int p = 1; p <= 7; ++p) {
        t.longitude[p] = (40 + 45 * p) * DegVersRad;
        t.maison[p] = 3;
    }
    t.longitude[4] = 6.5 * DegVersRad;
    f[4][5] = 2;
    f[4][4] = 3;
    f[4][7] = -5;
    // The three cells add up to 2 + 3 - 5 = 0. Looking for any positive dignity would spare Venus
    // here; the -5 expected below requires the balance to be weighed instead.
    ForcesPlanetaires(t, f, false);
    EXPECT_EQ(f[4][9], -5);
}

TEST(HoraireReceptions, OneLinePerReceptionReadBackAsThePageShowsIt)
{
    // The Sun in Aries and Mars in Leo, each in the other's domicile: the first line.
    {
        const double places[11] = {0, 10, 200, 320, 280, 130, 250, 290, 0, 0, 0};
        // Runs the whole path, from longitudes to the table of rulers to written lines, where
        // MutualReceptionsAreWrittenOnceEach starts from a table filled by hand.
        const std::vector<std::string> lignes = LignesReceptions(JugementMaisonsEgales(places).maitres);
        ASSERT_FALSE(lignes.empty());
        // Only the first line is fixed, because a full table of rulers may hold further receptions
        // between the same bodies.
        EXPECT_EQ(lignes[0], "1 5 Dom Dom");
        const std::vector<TReceptionLue> lues = LireReceptions(lignes);
        ASSERT_EQ(lues.size(), lignes.size());
        EXPECT_EQ(lues[0].p, 1);
        EXPECT_EQ(lues[0].r, 5);
        // The double space is expected: champ2 brings its own leading space in addition to the
        // separator.
        EXPECT_EQ(lues[0].champ1 + QStringLiteral(" ") + lues[0].champ2, QStringLiteral(" Dom  Dom"));
    }
    // No reception, no line.
    EXPECT_TRUE(LireReceptions({}).empty());
    // A face label keeps its accent and reads back as four characters.
    const std::vector<TReceptionLue> lues = LireReceptions({"2 5 Dom Déc"});
    ASSERT_EQ(lues.size(), 1u);
    // In UTF-8 the é takes two bytes, so the field is four characters but five bytes; cutting the
    // line by bytes would lose the final c.
    EXPECT_EQ(lues[0].champ2, QString::fromUtf8(" Déc"));
}

std::vector<QString> LibellesHoraire(const std::vector<TLigneAspectHoraire>& l)
{
    std::vector<QString> r;
    for (const TLigneAspectHoraire& a : l) r.push_back(a.libelle);
    return r;
}

// Returns the first line with this label, or null if there is none. The pointer leads into the
// caller's list, so the list must be kept in a variable for as long as the result is used.
const TLigneAspectHoraire* TrouverAspectHoraire(const std::vector<TLigneAspectHoraire>& l, const QString& libelle)
{
    for (const TLigneAspectHoraire& a : l)
        if (a.libelle == libelle) return &a;
    return nullptr;
}

TEST(HoraireLune, TheSignListSortsOnTheKeysValues)
{
    // The Moon at 28° Cancer: 2° left in its sign, 28° run. Venus 25° and the Sun 23° behind it
    // (keys -5 and -3), Mercury 10° behind (key 10), the way out to Leo applying (42); Mars,
    // Jupiter and Saturn 15° to 17° ahead make nothing.
    double lon[8] = {0, 94.98, 117.99, 107.98, 92.98, 133, 134, 135};
    for (double& l : lon) l *= DegVersRad;
    const auto lignes = AspectsDeLaLuneDansLeSigne(lon);
    // The first two lines would change places if the keys were sorted as text, since "-03" comes
    // before "-05"; by value, -5.01 comes before -3.01.
    EXPECT_EQ(LibellesHoraire(lignes), (std::vector<QString>{QStringLiteral("B m D"), QStringLiteral("B m A"),
                                                      QStringLiteral("B m C"), QStringLiteral("B m e")}));
    // A separating key is 20 minus the distance: the Moon at 117.99° is 25.01° past Venus at
    // 92.98°, giving -5.01. The wider the separation, the earlier the line.
    EXPECT_EQ(CleEcrite(lignes[0].cle), QStringLiteral("-05.0100"));
    // The letter between degrees and minutes tells applying (A) from separating (S). The Moon has
    // 2.01° left before 120°; the spare hundredth keeps rounding error from showing a minute less
    // than the whole degree.
    EXPECT_EQ(lignes[3].orbe, QStringLiteral("2A00"));
    EXPECT_EQ(lignes[0].orbe, QStringLiteral("25S00"));

    // Past the middle of its sign, the first line is the sign it is leaving.
    lon[2] = 100.01 * DegVersRad;
    const auto sortie = AspectsDeLaLuneDansLeSigne(lon);
    ASSERT_NE(TrouverAspectHoraire(sortie, QStringLiteral("B m d")), nullptr);
    // Lower-case letters are signs, d the fourth and e the fifth. The orb is the distance run
    // since 90°, where Cancer begins: 10.01°.
    EXPECT_EQ(TrouverAspectHoraire(sortie, QStringLiteral("B m d"))->orbe, QStringLiteral("10S00"));
}

TEST(HoraireLune, ModernListSeparatingFirstThenApplying)
{
    char actifs[NbAspects + 1];
    float orbes[NbAspects + 1];
    for (int k = 0; k <= NbAspects; ++k) {
        // 'o' switches an aspect on and 'n' off. With all of them on and a uniform 8° orb, only
        // the distances decide which lines appear.
        actifs[k] = 'o';
        orbes[k] = static_cast<float>(8 * DegVersRad);
    }
    double lon[14] = {};
    for (double& l : lon) l = 0;
    const double places[14] = {0, 10, 100, 94.99, 142.99, 250, 170, 225, 330, 305, 40, 0, 0, 200};
    for (int p = 0; p <= 13; ++p) lon[p] = places[p] * DegVersRad;
    const auto lignes = AspectsDeLaLune(lon, actifs, orbes);
    // Sun 90° behind (square), Mercury 5° behind (separating), Venus 43° ahead (the Moon moves
    // away from the semi-square: separating), Jupiter 70° away (sextile 10° off: nothing).
    ASSERT_NE(TrouverAspectHoraire(lignes, QStringLiteral("B ") + CarAnsi(190) + QStringLiteral(" A")), nullptr);
    // A label is the Moon's letter, the aspect's sign from the ANSI character set and the other
    // body's letter, C being the third body, Mercury.
    const auto* mercure = TrouverAspectHoraire(lignes, QStringLiteral("B ") + CarAnsi(186) + QStringLiteral(" C"));
    ASSERT_NE(mercure, nullptr);
    EXPECT_EQ(mercure->orbe, QStringLiteral("5S00"));
    // The distance is 100 - 94.99 = 5.01°, and the separating key 20 - 5.01 = 14.99.
    EXPECT_EQ(CleEcrite(mercure->cle), QStringLiteral("14.9900"));
    const auto* venus = TrouverAspectHoraire(lignes, QStringLiteral("B ") + CarAnsi(188) + QStringLiteral(" D"));
    ASSERT_NE(venus, nullptr);
    // Venus is 42.99° away, 2.01° short of the 45° semi-square.
    EXPECT_EQ(venus->orbe, QStringLiteral("2S00"));
    EXPECT_EQ(TrouverAspectHoraire(lignes, QStringLiteral("B ") + CarAnsi(189) + QStringLiteral(" F")), nullptr);
    bool applique = false;
    for (const auto& l : lignes) {
        // Keys of 20 and above are applying aspects. Once one has been seen, no smaller key may
        // follow.
        if (l.cle >= 20) applique = true;
        else EXPECT_FALSE(applique) << "a separating aspect after an applying one";
    }
    // No active aspect: an empty list.
    for (int k = 0; k <= NbAspects; ++k) actifs[k] = 'n';
    // Places and orbs are unchanged, so the list is empty because of the flags alone.
    EXPECT_TRUE(AspectsDeLaLune(lon, actifs, orbes).empty());
}

TEST(HoraireAspectsTries, ApplyingOrSeparatingByTheMovingBody)
{
    struct Cas {
        const char* nom;
        std::vector<std::pair<int, double>> places;  // degrees
        std::vector<std::pair<int, double>> vitesses;  // degrees a day
        QString libelle;
        QString cle;  // "" when the pair makes no aspect
        QString orbe;
    };
    const QString soleilTrigoneMars = QStringLiteral("A r E");
    // Here a separating key is the orb itself and an applying one is 20 plus the orb, unlike the
    // Moon's lists, where separating is 20 minus it. With the Sun at 10° and Mars at 136.01° the
    // distance is 126.01° and shrinking towards 120°, hence 26.01; at 123.99° it is 113.99° and
    // moving away from 120°, hence 6.01. Orb minutes are cut, not rounded: 13.46° is 13°27.6' and
    // reads 13°27'.
    const Cas cas[] = {
        {"the Sun closing on a trine of Mars", {{1, 10}, {5, 136.01}}, {{1, 1}}, soleilTrigoneMars, "26.0100", " 6°00'"},
        {"the Sun past a trine of Mars", {{1, 10}, {5, 123.99}}, {{1, 1}}, soleilTrigoneMars, "06.0100", " 6°00'"},
        {"the Moon ahead past a square", {{1, 10}, {2, 110.01}}, {}, QStringLiteral("A q B"), "10.0100", " 10°00'"},
        {"the Moon behind, short of a square", {{1, 10}, {2, 285.01}}, {}, QStringLiteral("A q B"), "05.0100", " 5°00'"},
        {"the Moon ahead exactly square", {{1, 10}, {2, 100}}, {}, QStringLiteral("A q B"), "20.0000", " 0°00'"},
        {"Venus 3° behind, slower", {{1, 10}, {4, 6.99}}, {{1, 1}, {4, 0.5}}, QStringLiteral("A m D"), "03.0100", " 3°00'"},
        {"Venus 3° behind, faster", {{1, 10}, {4, 6.99}}, {{1, 1}, {4, 1.2}}, QStringLiteral("A m D"), "23.0100", " 3°00'"},
        {"Venus 3° ahead, slower", {{1, 10}, {4, 13.01}}, {{1, 1}, {4, 0.5}}, QStringLiteral("A m D"), "03.0100", " 3°00'"},
        {"Venus 3° ahead, faster", {{1, 10}, {4, 13.01}}, {{1, 1}, {4, 1.2}}, QStringLiteral("A m D"), "03.0100", " 3°00'"},
        {"Venus 3° ahead, retrograde", {{1, 10}, {4, 13.01}}, {{1, 1}, {4, -0.5}}, QStringLiteral("A m D"), "23.0100", " 3°00'"},
        {"Mars exactly trine Jupiter, Mars direct", {{5, 40}, {6, 160}}, {{5, 0.5}}, QStringLiteral("E r F"), "00.0000", " 0°00'"},
        {"Mars exactly trine Jupiter, Mars still", {{5, 40}, {6, 160}}, {{5, 0}}, QStringLiteral("E r F"), "20.0000", " 0°00'"},
        {"Sun and Moon 13°27' off", {{1, 10}, {2, 23.46}}, {}, QStringLiteral("A m B"), "13.4600", " 13°27'"},
        {"Sun and Moon 13°36' off", {{1, 10}, {2, 23.6}}, {}, QStringLiteral("A m B"), "", ""},
        {"Mercury and Venus 6°54' off", {{3, 200}, {4, 206.91}}, {{3, 1}}, QStringLiteral("C m D"), "26.9100", " 6°54'"},
        {"Mercury and Venus 7°06' off", {{3, 200}, {4, 207.1}}, {{3, 1}}, QStringLiteral("C m D"), "", ""},
    };
    for (const Cas& c : cas) {
        // The others far from the pair and from each other's orbs.
        double lon[8] = {0, 300, 333, 250, 266, 282, 316, 349}, vit[8] = {0, 1, 13, 1, 1, 0.5, 0.1, 0.05};
        // A case overrides only the bodies it names, and in degrees; the conversion to radians
        // must come after both loops so that defaults and overrides are treated alike.
        for (auto [p, d] : c.places) lon[p] = d;
        for (auto [p, v] : c.vitesses) vit[p] = v;
        for (int p = 1; p <= 7; ++p) {
            lon[p] *= DegVersRad;
            vit[p] *= DegVersRad;
        }
        const auto lignes = AspectsSeparantsEtAppliquants(lon, vit);
        const TLigneAspectHoraire* l = TrouverAspectHoraire(lignes, c.libelle);
        // An empty key means the pair is outside its orb. The lookup must then find nothing, and
        // the checks that read the line are skipped.
        if (c.cle.isEmpty()) {
            EXPECT_EQ(l, nullptr) << c.nom;
            continue;
        }
        ASSERT_NE(l, nullptr) << c.nom;
        EXPECT_EQ(CleEcrite(l->cle), c.cle) << c.nom;
        EXPECT_EQ(l->orbe, c.orbe) << c.nom;
        // The whole list has to be in ascending order of key, not just the pair under test.
        for (size_t k = 1; k < lignes.size(); ++k) EXPECT_LE(lignes[k - 1].cle, lignes[k].cle) << c.nom;
    }
}

TEST(HoraireDodecatemorie, SignFromTwoAndAHalfDegrees)
{
    struct Cas {
        double ascendant;  // degrees
        int signe;
    };
    // Each sign is cut into twelve steps of 2.5°, counted from the sign itself. 165° is 15° into
    // the sixth sign, so six steps further on gives 12; 350° is 20° into the twelfth, and eight
    // steps on wraps round to 8. The bound belongs to the next step: 2.49° gives 1 and 2.5° gives
    // 2.
    const Cas cas[] = {{29 + 59 / 60.0, 12}, {165, 12}, {350, 8}, {26 + 44 / 60.0, 11}, {0, 1}, {2.49, 1}, {2.5, 2}};
    for (const Cas& c : cas) EXPECT_EQ(SigneDodecatemorie(c.ascendant), c.signe) << c.ascendant;
}

TEST(HoraireOrbes, PointsWithoutAMoietyAddNone)
{
    struct Cas {
        int i, j;
        double degres;
    };
    // A pair's orb is the sum of two halves. The Sun brings 7.5° and the Moon 6°, as their pairs
    // with points 11 and 15 show, and together they make 13.5°. Two points without a half give 0.
    const Cas cas[] = {{1, 2, 13.5}, {3, 4, 7}, {6, 7, 9}, {1, 11, 7.5}, {2, 15, 6}, {11, 12, 0}, {13, 15, 0}};
    for (const Cas& c : cas) EXPECT_NEAR(OrbePaireTraditionnelle(c.i, c.j) / DegVersRad, c.degres, 1e-5) << c.i << " " << c.j;
}

TEST(HoraireRegle, OffsetsWithinTheSignThenSpread)
{
    double lon[14] = {};
    const double places[14] = {0, 2 + 59 / 60.0, 45, 62.5, 63, 100, 150, 200, 210, 220, 230, 240, 250, 260};
    for (int p = 1; p <= 13; ++p) lon[p] = places[p] * DegVersRad;
    // Keeps only the offset within the sign, at ten units a degree: 45° is 15° into Taurus and
    // becomes 150. Points 1 and 4 both land on 30 and point 3 on 25, which gives the spreading
    // below real overlaps to resolve.
    TRegle30 r = ReduireA30degre(lon, 13, 10);
    EXPECT_EQ(r.positions[1], 30);  // round(2.9833 x 10)
    EXPECT_EQ(r.positions[2], 150);
    EXPECT_EQ(r.positions[3], 25);
    EXPECT_EQ(r.positions[4], 30);
    TrierPositions(r, 12, 10);
    // Neighbours in the spread list must end up at least the requested 12 units apart, even where
    // the offsets were equal.
    for (int i = 2; i <= 13; ++i) EXPECT_GE(r.etalees[i] - r.etalees[i - 1], 12) << i;
    // Every point keeps one place.
    std::vector<int> points(r.ordre + 1, r.ordre + 14);
    std::sort(points.begin(), points.end());
    // Sorted, the order must read 1 to 13, which shows that no point was lost or doubled while
    // being moved. Its slot 0 is unused, so the copy starts at 1.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(points[i], i + 1);
    // The traditional ruler: seven planets, gaps 3 and 1.
    TRegle30 t = ReduireA30degre(lon, 7, 10);
    TrierPositions(t, 12, 10);
    for (int i = 2; i <= 7; ++i) EXPECT_GE(t.etalees[i] - t.etalees[i - 1], 12) << i;
}

}  // namespace
