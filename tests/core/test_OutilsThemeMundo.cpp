#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Fichiers.h"
#include "core/FichiersTravail.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeMundo.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "support/DossierEssai.h"
#include "support/ThemeEssai.h"

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>
#include "core/Angles.h"
#include "support/BissectionBibliotheque.h"
#include "support/EcartAngles.h"

namespace fs = std::filesystem;

namespace {
// Placidus house positions (1 at the Ascendant, 13 excluded) from the library, and the degree
// of the ecliptic at a given position, found by bisection where it is passed.
struct Placidus {
    double ramc, latitude, obliquite;  // degrees

    double Position(double longitude, double latitudeEcliptique) const
    {
        double x[2] = {longitude, latitudeEcliptique};
        char erreur[256];
        return swe_house_pos(ramc, latitude, obliquite, 'P', x, erreur);
    }
    double Degre(double position) const  // radians
    {
        auto f = [&](double l) { return std::remainder(Position(l, 0) - position, 12.0); };
        for (const TZeroBibliotheque& z : ZerosBibliotheque(f, 0, 360, 2, 6))
            if (!z.descendant) return z.instant * DegVersRad;
        return NAN;
    }
};

// Each test writes its tables into a program folder of its own: the suites run in parallel.
class EspacesMundo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        InitialiserCheminEphemerides();
        EffacerMessagesEnregistres();
        EffacerFichiersTravail();
        dossier_ = NouveauDossierEssai("mundo");
        ASSERT_TRUE(PreparerRepertoireProgramme(dossier_, {}));
    }
    void TearDown() override
    {
        std::error_code e;
        fs::remove_all(dossier_, e);
    }

    // The lines of a table, each split at its TAB.
    static std::vector<std::pair<std::string, std::string>> Table(const std::vector<std::string>& texte)
    {
        std::vector<std::pair<std::string, std::string>> lignes;
        for (const std::string& ligne : texte) {
            const size_t tab = ligne.find('\t');
            lignes.emplace_back(ligne.substr(0, tab), tab == std::string::npos ? "" : ligne.substr(tab + 1));
        }
        return lignes;
    }

    fs::path dossier_;
};

TEST_F(EspacesMundo, ProfectionStepsOnTheEquatorAreThirtyDegreesOfSiderealTime)
{
    const double eps = 23.44 * DegVersRad;
    const TTablesProfection tables = TablesEspacesProfections(eps, 1e-10, 15 * DegVersRad, 1.234, 0.0);

    const auto armc = Table(tables.armc);
    const auto mc = Table(tables.mc);
    const auto asc = Table(tables.asc);
    ASSERT_EQ(armc.size(), 13u);
    ASSERT_EQ(mc.size(), 13u);
    ASSERT_EQ(asc.size(), 13u);
    for (int k = 0; k <= 12; ++k) {
        EXPECT_EQ(armc[k].first, std::to_string(k));
        const double attendu = std::fmod(k * 30 * DegVersRad, 2 * M_PI) * (k == 12 ? 0 : 1);
        EXPECT_NEAR(std::stod(armc[k].second), attendu, 6e-6) << k;
    }
    // Line 0 holds the given Ascendant, not a recomputed one; line 12 repeats line 0.
    EXPECT_EQ(asc[0].second, "1.23400");
    EXPECT_EQ(asc[12].second, asc[0].second);
    EXPECT_EQ(mc[12].second, mc[0].second);
    EXPECT_EQ(armc[12].second, armc[0].second);
    // RAMC 90° on the equator: MC 90°, Ascendant 180°.
    EXPECT_EQ(armc[3].second, "1.57080");
    EXPECT_EQ(mc[3].second, "1.57080");
    EXPECT_EQ(asc[3].second, "3.14159");
}

TEST_F(EspacesMundo, ProfectionAnglesAtParisMatchTheLibrarysHouses)
{
    const double eps = 23.4376 * DegVersRad, phi = 48.87 * DegVersRad, ramc = 282.79 * DegVersRad;
    // The Ascendant degree's declination and its diurnal semi-arc, from the library's Ascendant.
    double cusps[13], ascmc[10];
    swe_houses_armc(ramc / DegVersRad, phi / DegVersRad, eps / DegVersRad, 'P', cusps, ascmc);
    const double ascendant = ascmc[0] * DegVersRad;
    const double declinaison = std::asin(std::sin(eps) * std::sin(ascendant));
    const TTablesProfection tables = TablesEspacesProfections(eps, phi, declinaison, ascendant, ramc);

    const auto armc = Table(tables.armc);
    const auto mc = Table(tables.mc);
    const auto asc = Table(tables.asc);
    ASSERT_EQ(armc.size(), 13u);
    const double dsa = std::acos(-std::tan(phi) * std::tan(declinaison));
    for (int k = 1; k <= 11; ++k) {
        const double a = std::stod(armc[k].second);
        const double pas = k <= 6 ? k * dsa / 3 : 2 * dsa + (k - 6) * (M_PI - dsa) / 3;
        EXPECT_LT(SeparationRadians(a, ramc + pas), 6e-6) << k;
        swe_houses_armc(a / DegVersRad, phi / DegVersRad, eps / DegVersRad, 'P', cusps, ascmc);
        EXPECT_LT(SeparationRadians(std::stod(mc[k].second), ascmc[1] * DegVersRad), 2e-5) << k;
        EXPECT_LT(SeparationRadians(std::stod(asc[k].second), ascmc[0] * DegVersRad), 2e-5) << k;
    }
    // Six steps over the diurnal arc bring the sidereal angle to the Ascendant degree's setting.
    EXPECT_LT(SeparationRadians(std::stod(armc[6].second), ramc + 2 * dsa), 6e-6);
}

TEST_F(EspacesMundo, DomitudesFollowTheLibrarysPlacidusHousePositions)
{
    // 1 January 2000, 12h UT, Paris: the bodies where swetest puts them at that UT.
    const double jd = 2451545.0, phi = 48.8666667 * DegVersRad;
    double cusps[13], ascmc[10];
    swe_houses(jd, phi / DegVersRad, 2.3333333, 'P', cusps, ascmc);
    const double ramc = ascmc[2] * DegVersRad;
    CalculerObliquite(jd);
    FicheCourante.Lat = "48.52";
    CalculerDomitudesEtPoles(jd, ramc, phi);

    const auto corps = swetest::Executer("-bj2451545 -ut -p0123456789 -flbd", false);
    ASSERT_EQ(corps.size(), 10u);
    const double eps = Obliquite / DegVersRad;
    char erreur[256];
    for (int p = 1; p <= 10; ++p) {
        double xx[6] = {corps[p - 1][0], corps[p - 1][1], corps[p - 1][2], 0, 0, 0};
        const double maison = swe_house_pos(ramc / DegVersRad, phi / DegVersRad, eps, 'P', xx, erreur);
        const double attendu = (maison - 1) * 30 * DegVersRad;
        // The Moon read at the UT as ephemeris time was 35" behind: 1.7e-4 radians of domitude.
        EXPECT_LT(SeparationRadians(DomitudesPoints[p], attendu), 2e-5) << "point " << p;
    }

    // Fixed lines: the Ascendant (0, the latitude), the MC (270°, 0), the Part of Fortune as the
    // Moon's domitude minus the Sun's, the South Node opposite the North Node.
    const auto lignes = Table(LignesDomitudesEtPoles());
    ASSERT_EQ(lignes.size(), 22u);
    EXPECT_EQ(lignes[10].first, "0.0000");
    EXPECT_EQ(lignes[10].second, "0.8529");
    EXPECT_EQ(lignes[11].first, "4.7124");
    EXPECT_EQ(lignes[11].second, "0.0000");
    EXPECT_NEAR(DomitudesPoints[15],
                std::fmod(DomitudesPoints[2] - DomitudesPoints[1] + 4 * M_PI, 2 * M_PI), 1e-12);
    EXPECT_NEAR(SeparationRadians(DomitudesPoints[22], DomitudesPoints[13]), M_PI, 1e-12);
    EXPECT_EQ(PolesPoints[22], PolesPoints[13]);
    for (int p = 1; p <= 22; ++p) EXPECT_LE(std::fabs(PolesPoints[p]), phi + 1e-12) << p;
}

// The commands call the routine on the chart just computed: its column 1 (here a mean node and
// the series' Moon speed, which the routine's own computation does not give) stays the chart's.
TEST_F(EspacesMundo, DomitudesLeaveTheChartsPositionsAsTheyWere)
{
    const double jd = 2451545.0, phi = 48.8666667 * DegVersRad;
    CalculerPlanetes(1, jd + DeltaT(jd));
    Positions[13][1] = 1.25;
    Positions[22][1] = 1.25 + M_PI;
    Positions[2][3] = 0.2;
    AscDroites[3] = 0.5f;
    Latitudes[5] = 0.01f;
    double positions[NbPoints + 1][8];
    std::memcpy(positions, Positions, sizeof Positions);
    const std::vector<float> ad(std::begin(AscDroites), std::begin(AscDroites) + 12);
    const std::vector<float> latitudes(std::begin(Latitudes), std::end(Latitudes));
    FicheCourante.Lat = "48.52";
    CalculerDomitudesEtPoles(1, jd, 0.3, phi);
    EXPECT_EQ(std::memcmp(positions, Positions, sizeof Positions), 0);
    EXPECT_EQ(std::vector<float>(std::begin(AscDroites), std::begin(AscDroites) + 12), ad);
    EXPECT_EQ(std::vector<float>(std::begin(Latitudes), std::end(Latitudes)), latitudes);
    EXPECT_FLOAT_EQ(AscDroites[12], 0.3f);  // the RAMC, as the routine documents
}

TEST_F(EspacesMundo, PointOnTheMeridianHasDomitude270AndPoleZero)
{
    const double jd = 2451545.0, phi = 48.8666667 * DegVersRad;
    CalculerPlanetes(1, jd + DeltaT(jd));
    FicheCourante.Lat = "48.52";
    // The Sun's own right ascension as the RAMC: the Sun culminates.
    CalculerDomitudesEtPoles(jd, AscDroites[1], phi);
    EXPECT_NEAR(DomitudesPoints[1], 3 * M_PI / 2, 1e-6);
    EXPECT_NEAR(PolesPoints[1], 0, 1e-6);
}

TEST_F(EspacesMundo, PartOfFortuneInMundoWithBothLuminariesTogetherIsTheAscendant)
{
    const double eps = 23.4392 * DegVersRad, phi = 48.87 * DegVersRad;
    for (double ramcDeg : {10.0, 100.0, 200.0, 300.0}) {
        double cusps[13], ascmc[10];
        swe_houses_armc(ramcDeg, phi / DegVersRad, eps / DegVersRad, 'P', cusps, ascmc);
        for (uint8_t mode : {0, 1}) {
            const double pf = PartDeFortuneMondaine(mode, eps, phi, ramcDeg * DegVersRad, 1.0, 0.2, 1.0, 0.2);
            EXPECT_LT(SeparationRadians(pf, ascmc[0] * DegVersRad), 1e-5) << ramcDeg << " mode " << int(mode);
        }
    }
}

// The Part of Fortune in mundo stands, in the Placidus houses of the library, as far from the
// Ascendant as the Moon from the Sun by day (the Sun from the Moon by night); the routine's
// closed form lands within two degrees of that point. The Sun and Moon of each case stand
// apart in the houses, so that the two formulas give points tens of degrees apart.
TEST_F(EspacesMundo, PartOfFortuneInMundoKeepsTheLuminariesDistanceInPlacidusHouses)
{
    struct Cas {
        double jd, latitude, ramc;  // UT, degrees
    };
    const Cas cas[] = {{2451545.0, 48.85, 282.8}, {2451560.3, 48.85, 40.0},  {2455000.7, -33.9, 150.0},
                       {2458100.2, 10.0, 230.0},  {2460300.9, 60.0, 330.0}, {2447000.5, 35.0, 95.0}};
    char erreur[256];
    for (const Cas& c : cas) {
        double nutation[6];
        swe_calc_ut(c.jd, SE_ECL_NUT, 0, nutation, erreur);
        const double eps = nutation[0];
        double soleil[6], lune[6], soleilEq[6], luneEq[6];
        swe_calc_ut(c.jd, SE_SUN, 0, soleil, erreur);
        swe_calc_ut(c.jd, SE_MOON, 0, lune, erreur);
        swe_calc_ut(c.jd, SE_SUN, SEFLG_EQUATORIAL, soleilEq, erreur);
        swe_calc_ut(c.jd, SE_MOON, SEFLG_EQUATORIAL, luneEq, erreur);
        const Placidus maisons{c.ramc, c.latitude, eps};
        const double hs = maisons.Position(soleil[0], soleil[1]), hl = maisons.Position(lune[0], lune[1]);
        const double jour = maisons.Degre(1 + hl - hs), nuit = maisons.Degre(1 + hs - hl);
        SCOPED_TRACE("jd " + std::to_string(c.jd));
        ASSERT_GT(SeparationRadians(jour, nuit), 20 * DegVersRad);
        const double pfJour = PartDeFortuneMondaine(1, eps * DegVersRad, c.latitude * DegVersRad, c.ramc * DegVersRad, soleilEq[0] * DegVersRad,
                                                    soleilEq[1] * DegVersRad, luneEq[0] * DegVersRad, luneEq[1] * DegVersRad);
        const double pfNuit = PartDeFortuneMondaine(0, eps * DegVersRad, c.latitude * DegVersRad, c.ramc * DegVersRad, soleilEq[0] * DegVersRad,
                                                    soleilEq[1] * DegVersRad, luneEq[0] * DegVersRad, luneEq[1] * DegVersRad);
        EXPECT_LT(SeparationRadians(pfJour, jour), 2 * DegVersRad);
        EXPECT_LT(SeparationRadians(pfNuit, nuit), 2 * DegVersRad);
    }
}

// In the chart, option "m" always takes the day formula and option "p" the night formula while
// the Sun is below the horizon; each against the same Placidus reading of the library.
TEST_F(EspacesMundo, ChartPartOfFortuneInMundoTakesTheFormulaOfDayOrNight)
{
    struct Cas {
        const char* heure;  // Paris, 12 March 2003, UT+1
        char mode;
        bool formuleDeJour;
    };
    const Cas cas[] = {{"13h00m00", 'p', true}, {"01h00m00", 'p', false}, {"22h30m00", 'p', false},
                       {"01h00m00", 'm', true}, {"13h00m00", 'm', true}};
    const double lat = 48 + 52 / 60.0, lon = 2 + 20 / 60.0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.heure) + " option " + c.mode);
        PreparerCalculTheme({"Test", "TEST", "12/03/2003", c.heure, "Paris", "48.52", "2.20", "1.00.00", ""});
        ModePartFortune = c.mode;
        CalculerThemeCourant(0.12217305f);

        char erreur[256];
        double nutation[6], soleil[6], lune[6];
        swe_calc_ut(JourJulien, SE_ECL_NUT, 0, nutation, erreur);
        swe_calc_ut(JourJulien, SE_SUN, 0, soleil, erreur);
        swe_calc_ut(JourJulien, SE_MOON, 0, lune, erreur);
        const Placidus maisons{std::fmod(swe_sidtime(JourJulien) * 15 + lon, 360.0), lat, nutation[0]};
        const double hs = maisons.Position(soleil[0], soleil[1]), hl = maisons.Position(lune[0], lune[1]);
        const double attendu = c.formuleDeJour ? maisons.Degre(1 + hl - hs) : maisons.Degre(1 + hs - hl);
        ASSERT_GT(SeparationRadians(maisons.Degre(1 + hl - hs), maisons.Degre(1 + hs - hl)), 20 * DegVersRad);
        EXPECT_LT(SeparationRadians(Positions[15][1], attendu), 2 * DegVersRad);
    }
}

// The tables stay in the program's memory: nothing is written in the folder, which may be
// read-only, and readers find them whatever the letter case they spell.
TEST_F(EspacesMundo, TablesAreValuesThatTouchNoFileOfTheProgramFolder)
{
    const auto contenu = [&] {
        std::vector<std::string> noms;
        for (const auto& e : fs::directory_iterator(dossier_)) noms.push_back(e.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    };
    const auto avant = contenu();
    EXPECT_EQ(TablesEspacesProfections(0.409, 0.5, 0.2, 1.0, 0.3).asc.size(), 13u);
    CalculerPlanetes(1, 2451545.0);
    FicheCourante.Lat = "45.00";
    CalculerDomitudesEtPoles(1, 2451545.0, 0.3, 45 * DegVersRad);
    EXPECT_EQ(LignesDomitudesEtPoles().size(), 22u);
    EXPECT_EQ(contenu(), avant);
    EXPECT_TRUE(MessagesEnregistres().empty());
}

}  // namespace
