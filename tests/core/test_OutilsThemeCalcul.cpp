#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Messages.h"  // before the library header, whose macros take its names

#include <swephexp.h>

#include "core/Ephemeride.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Varglob.h"
#include "core/SweTest.h"
#include "support/DossierEssai.h"
#include "support/InstantsSwetest.h"
#include "support/ThemeEssai.h"
#include "core/Angles.h"
#include "tests/support/InstantLisible.h"
#include "support/EcartAngles.h"

namespace {
// Longitudes (radians) that swetest gives for the bodies at an ephemeris-time Julian day.
std::vector<double> LongitudesSwetest(double jdTT, const std::string& corps, const std::string& plus = "")
{
    std::vector<double> l;
    for (const auto& ligne : swetest::Executer("-bj" + swetest::JourSwetest(jdTT) + " -p" + corps + " -fPl" + plus))
        l.push_back(ligne.at(0) * DegVersRad);
    return l;
}

// Cusps 1-12, then Ascendant, MC, ARMC, Vertex, East Point (radians), from swetest.
std::vector<double> MaisonsSwetest(const std::string& date, const std::string& heureTU, double lon,
                                   double lat, char systeme = 'P')
{
    std::vector<double> m;
    char lieu[80];
    std::snprintf(lieu, sizeof lieu, "%.7f,%.7f,%c", lon, lat, systeme);
    for (const auto& ligne : swetest::Executer("-b" + date + " -ut" + heureTU + " -p -house" + lieu + " -fPl"))
        m.push_back(ligne.at(0) * DegVersRad);
    return m;
}

// A record's time text HHhMMmSS as minutes of the day.
double MinutesDuJour(const std::string& heure)
{
    return std::stoi(heure.substr(0, 2)) * 60 + std::stoi(heure.substr(3, 2)) +
           std::stoi(heure.substr(6, 2)) / 60.0;
}

class CalculTheme : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreparerCalculTheme({"Test", "TEST", "01/01/2000", "13h00m00", "Paris", "48.52", "2.20", "1.00.00", ""});
    }
    void TearDown() override
    {
        InstallerFabriqueFenetre(FenetreTheme::Theme, nullptr);
    }
};

TEST_F(CalculTheme, ParisChartHeadingsPositionsAndHousesAgreeWithSwetest)
{
    CalculerThemeCourant(0.12217305f);

    EXPECT_EQ(TitreTheme, "Test");  // a name without a comma brings no blank to the titles built on it
    EXPECT_EQ(LigneDateHeure, "01/01/2000 à 13h00m00 (01/01 12h00m00 TU)");
    EXPECT_EQ(CoordonneesTexte, "48N52 - 002E20");
    EXPECT_DOUBLE_EQ(JourJulien, 2451545.0);
    EXPECT_NEAR(LongitudeLieu, 2 + 20.0 / 60, 1e-12);
    EXPECT_DOUBLE_EQ(FuseauHoraire, 1.0);

    const auto planetes = LongitudesSwetest(JourJulienTT, "0123456789");
    ASSERT_EQ(planetes.size(), 10u);
    for (int p = 1; p <= 10; ++p) EXPECT_LT(SeparationRadians(Positions[p][1], planetes[p - 1]), 1e-6) << "point " << p;
    const auto asteroides = LongitudesSwetest(JourJulienTT, "DEFGHI");
    ASSERT_EQ(asteroides.size(), 6u);
    for (int p = 16; p <= 21; ++p) EXPECT_LT(SeparationRadians(Positions[p][1], asteroides[p - 16]), 1e-6) << "point " << p;
    const auto noeud = LongitudesSwetest(JourJulienTT, "t");
    EXPECT_LT(SeparationRadians(Positions[13][1], noeud.at(0)), 1e-6);
    EXPECT_LT(SeparationRadians(Positions[22][1], noeud.at(0) + M_PI), 1e-6);

    // The Moon's motion is the arc of the next 24 hours.
    const auto luneDemain = LongitudesSwetest(JourJulienTT + 1, "1");
    EXPECT_NEAR(Positions[2][3], SeparationRadians(luneDemain.at(0), planetes[1]), 1e-6);

    const auto maisons = MaisonsSwetest("1.1.2000", "12:00", 2 + 20.0 / 60, 48 + 52.0 / 60);
    ASSERT_GE(maisons.size(), 17u);
    for (int i = 1; i <= 12; ++i) EXPECT_LT(SeparationRadians(Cuspides[i], maisons[i - 1]), 1e-6) << "cusp " << i;
    EXPECT_LT(SeparationRadians(Positions[11][1], maisons[12]), 1e-6);
    EXPECT_LT(SeparationRadians(Positions[12][1], maisons[13]), 1e-6);
    // The chart's sidereal time is the library's apparent one, the ARMC of its cusps.
    EXPECT_LT(SeparationRadians(TempsSideral * DegVersRad, maisons[14]), 0.15 / 3600 * DegVersRad);
    EXPECT_LT(SeparationRadians(AnglesDerives[1], maisons[15]), 0.01 * DegVersRad);
    EXPECT_LT(SeparationRadians(PointEst, maisons[16]), 0.01 * DegVersRad);
    EXPECT_NEAR(Declinaisons[11], std::asin(std::sin(Obliquite) * std::sin(maisons[12])), 1e-5);

    // Part of Fortune by day and night alike ("n"): Ascendant + Moon - Sun.
    EXPECT_LT(SeparationRadians(Positions[15][1], Positions[11][1] + Positions[2][1] - Positions[1][1]), 1e-6);
}

// The angles derived from the sidereal time, against swetest's house output (Vertex, equatorial
// Ascendant, Munkasey's co-Ascendant, polar Ascendant), and the rising point: the ecliptic
// degree whose right ascension is the RAMC plus the Sun's diurnal semi-arc, checked through the
// library's own coordinate transformation. Four hours of one day in Paris turn the RAMC through
// every quadrant; Buenos Aires and Tromsø bring the southern and the polar sky.
TEST_F(CalculTheme, DerivedAnglesAndRisingPointAgreeWithTheEphemeris)
{
    struct Cas {
        const char *date, *heure, *lat, *lon, *fuseau;
        double latDeg, lonDeg;
        const char *dateTU, *heureTU;
    };
    const Cas cas[] = {
        {"01/01/2000", "01h00m00", "48.52", "2.20", "1.00.00", 48 + 52 / 60.0, 2 + 20 / 60.0, "1.1.2000", "0:00"},
        {"01/01/2000", "07h00m00", "48.52", "2.20", "1.00.00", 48 + 52 / 60.0, 2 + 20 / 60.0, "1.1.2000", "6:00"},
        {"01/01/2000", "13h00m00", "48.52", "2.20", "1.00.00", 48 + 52 / 60.0, 2 + 20 / 60.0, "1.1.2000", "12:00"},
        {"01/01/2000", "19h00m00", "48.52", "2.20", "1.00.00", 48 + 52 / 60.0, 2 + 20 / 60.0, "1.1.2000", "18:00"},
        {"20/09/1975", "22h15m00", "-34.36", "-58.27", "-3.00.00", -(34 + 36 / 60.0), -(58 + 27 / 60.0), "21.9.1975", "1:15"},
        {"05/02/2031", "10h40m00", "69.39", "18.57", "1.00.00", 69 + 39 / 60.0, 18 + 57 / 60.0, "5.2.2031", "9:40"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.date) + " " + c.heure + " " + c.lat);
        FicheCourante.Date = c.date;
        FicheCourante.Heure = c.heure;
        FicheCourante.Lat = c.lat;
        FicheCourante.Long = c.lon;
        FicheCourante.Fuseau = c.fuseau;
        CalculerThemeCourant(0.12217305f);
        const auto m = MaisonsSwetest(c.dateTU, c.heureTU, c.lonDeg, c.latDeg);
        ASSERT_GE(m.size(), 20u);
        // The record's clock time and zone give the instant whose ARMC the chart keeps.
        EXPECT_LT(SeparationRadians(TempsSideral * DegVersRad, m[14]), 0.15 / 3600 * DegVersRad) << "ARMC";
        // Mean against apparent sidereal time: within a second of time.
        EXPECT_LT(SeparationRadians(AnglesDerives[1], m[15]), 0.01 * DegVersRad) << "Vertex";
        EXPECT_LT(SeparationRadians(AnglesDerives[2], m[18]), 0.01 * DegVersRad) << "co-Ascendant";
        EXPECT_LT(SeparationRadians(AnglesDerives[3], m[19]), 0.01 * DegVersRad) << "polar Ascendant";
        EXPECT_LT(SeparationRadians(AnglesDerives[4], m[16]), 0.01 * DegVersRad) << "equatorial Ascendant";

        double xx[6];
        char erreur[256];
        swe_calc_ut(JourJulien, SE_SUN, SEFLG_EQUATORIAL, xx, erreur);
        const double semiArc = std::acos(-std::tan(c.latDeg * DegVersRad) * std::tan(xx[1] * DegVersRad));
        double nutation[6];
        swe_calc_ut(JourJulien, SE_ECL_NUT, 0, nutation, erreur);
        double ecliptique[3] = {PointLever / DegVersRad, 0, 1}, equateur[3];
        swe_cotrans(ecliptique, equateur, -nutation[0]);
        EXPECT_LT(SeparationRadians(equateur[0] * DegVersRad, m[14] + semiArc), 0.02 * DegVersRad) << "rising point";
    }
}

TEST_F(CalculTheme, BirthChartHasItsPrenatalLunationsAndTheMoonOfTheLastSyzygy)
{
    CalculerThemeCourant(0.12217305f);
    // New Moon of 7 December 1999 at 22h32 UT, Full Moon of 22 December 1999 at 17h31 UT
    // (published times, to the minute: the Moon moves 0.01° a minute).
    const double nl = swe_julday(1999, 12, 7, 22 + 32.0 / 60, SE_GREG_CAL);
    const double pl = swe_julday(1999, 12, 22, 17 + 31.0 / 60, SE_GREG_CAL);
    const auto luneNl = swetest::Executer("-b7.12.1999 -ut22:32 -p1 -fPl");
    const auto lunePl = swetest::Executer("-b22.12.1999 -ut17:31 -p1 -fPl");
    ASSERT_FALSE(luneNl.empty());
    ASSERT_FALSE(lunePl.empty());
    EXPECT_LT(SeparationRadians(Positions[28][1], luneNl[0][0] * DegVersRad), 0.02 * DegVersRad) << nl;
    EXPECT_LT(SeparationRadians(Positions[29][1], lunePl[0][0] * DegVersRad), 0.02 * DegVersRad) << pl;
    // Row 2 column 7: the Moon at the last syzygy, the Full Moon, from the mean-lunation series.
    EXPECT_LT(SeparationRadians(Positions[2][7], lunePl[0][0] * DegVersRad), 0.1 * DegVersRad);
}

// The Moon of the last syzygy is read at the later of the two prenatal lunations: the same
// instant as the last syzygy searched alone, minutes on either side of a conjunction (the new
// Moon of 19 December 1979 at 08h23 UT) as in mid-lunation.
TEST_F(CalculTheme, TheSyzygysMoonIsAtTheLastSyzygyOnEitherSideOfAConjunction)
{
    for (const char* heure : {"09h15m00", "09h22m20", "09h23m05", "09h24m20", "09h31m00", "21h00m00"}) {
        for (const char* date : {"19/12/1979", "01/01/1980"}) {
            PreparerCalculTheme({"Test", "TEST", date, heure, "Paris", "48.52", "2.20", "1.00.00", ""});
            CalculerThemeCourant(0.12217305f);
            const double lune = Positions[2][7];
            const double syzygie = InstantDerniereSyzygie(JourJulien).value_or(0);  // the search sets its own column
            ColonneCalcul = 7;
            CalculerAstre(2, syzygie);
            EXPECT_EQ(lune, Positions[2][7]) << date << " " << heure;
        }
    }
}

TEST_F(CalculTheme, ChartBefore1800KeepsChironToVestaAndSpreadsOnlyAvailablePoints)
{
    FicheCourante.Date = "15/06/1750";
    FicheCourante.Heure = "10h30m00";
    FicheCourante.Fuseau = "0.09.20";
    CalculerThemeCourant(0.12217305f);

    for (int p = 16; p <= 21; ++p) EXPECT_FALSE(PointsIndisponibles.test(p)) << "point " << p;
    const auto asteroides = LongitudesSwetest(JourJulienTT, "DEFGHI");
    ASSERT_EQ(asteroides.size(), 6u);
    for (int p = 16; p <= 21; ++p) EXPECT_LT(SeparationRadians(Positions[p][1], asteroides[p - 16]), 1e-6) << "point " << p;

    int attendus = 0;
    for (int p = 1; p <= NbPoints; ++p)
        if (p != 11 && p != 12 && !PointsIndisponibles.test(p)) ++attendus;
    EXPECT_EQ(NbPointsAffiches, attendus);
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        EXPECT_FALSE(PointsIndisponibles.test(PointsGlyphes[i])) << int(PointsGlyphes[i]);
        EXPECT_NE(PointsGlyphes[i], 11);
        EXPECT_NE(PointsGlyphes[i], 12);
    }
}

// A damaged record's zone: the zone's error box, and the chart is computed at zone 0 (the
// standard epoch J2000.0, 1 January 2000 at 12 h UT, is Julian day 2451545.0).
TEST_F(CalculTheme, RecordWithAZoneBeyondFourteenHoursGetsTheZoneErrorBox)
{
    EffacerMessagesEnregistres();
    FicheCourante.Heure = "12h00m00";
    FicheCourante.Fuseau = "1e300";
    CalculerThemeCourant(0.12217305f);
    ASSERT_FALSE(MessagesEnregistres().empty());
    for (const MessageAffiche& m : MessagesEnregistres())
        EXPECT_EQ(m.texte, "Erreur dans l'écriture du fuseau");
    EXPECT_DOUBLE_EQ(JourJulien, 2451545.0);
    EXPECT_DOUBLE_EQ(FuseauHoraire, 0.0);
    EXPECT_EQ(LigneDateHeure, "01/01/2000 à 12h00m00 TU");
    EffacerMessagesEnregistres();
}

TEST_F(CalculTheme, LatitudeZeroUsesATinyLatitudeForTheHouses)
{
    FicheCourante.Lat = "00.00";
    CalculerThemeCourant(0.12217305f);
    EXPECT_EQ(LatitudeLieu, 0.0);
    EXPECT_EQ(CoordonneesTexte, "00N00 - 002E20");
    const auto maisons = MaisonsSwetest("1.1.2000", "12:00", 2 + 20.0 / 60, 1e-10 / DegVersRad);
    ASSERT_GE(maisons.size(), 12u);
    for (int i = 1; i <= 12; ++i) EXPECT_LT(SeparationRadians(Cuspides[i], maisons[i - 1]), 1e-6) << "cusp " << i;
    EXPECT_TRUE(std::isfinite(AnglesDerives[1]));
    EXPECT_TRUE(std::isfinite(PointLever));
}

TEST_F(CalculTheme, WithoutHousesTheAnglesOfThePreviousChartStay)
{
    CalculerThemeCourant(0.12217305f);
    std::vector<float> cuspides(Cuspides + 1, Cuspides + 13);
    const double asc = Positions[11][1], mc = Positions[12][1];
    const float vertex = AnglesDerives[1];

    SystemeMaisons = 0;
    PartFortuneMundo = 1.5f;
    FicheCourante.Date = "12/08/1987";
    TypeTheme = "RS";
    Positions[28][1] = 0.123;
    CalculerThemeCourant(0.12217305f);

    EXPECT_EQ(std::vector<float>(Cuspides + 1, Cuspides + 13), cuspides);
    EXPECT_EQ(Positions[11][1], asc);
    EXPECT_EQ(Positions[12][1], mc);
    EXPECT_EQ(AnglesDerives[1], vertex);
    EXPECT_FLOAT_EQ(Positions[15][1], 1.5f);
    EXPECT_EQ(Positions[28][1], 0.123);  // not a birth chart: no prenatal lunations
    // Column 7 holds the Moon one day after the chart, no syzygy Moon.
    EXPECT_LT(SeparationRadians(Positions[2][7], LongitudesSwetest(JourJulienTT + 1, "1").at(0)), 1e-6);
    EXPECT_GT(NbPointsAffiches, 10);
}

TEST_F(CalculTheme, OldPartOfFortuneFormulaTurnsWithTheSunBelowTheHorizon)
{
    ModePartFortune = 'o';
    struct Cas { const char* heure; bool nuit; };
    for (const Cas c : {Cas{"13h00m00", false}, Cas{"01h00m00", true}}) {
        FicheCourante.Heure = c.heure;
        CalculerThemeCourant(0.12217305f);
        const double asc = Positions[11][1], soleil = Positions[1][1], lune = Positions[2][1];
        const double attendu = c.nuit ? asc + soleil - lune : asc + lune - soleil;
        EXPECT_LT(SeparationRadians(Positions[15][1], attendu), 1e-6) << c.heure;
    }
}

TEST_F(CalculTheme, TopocentricMoonAgreesWithSwetest)
{
    Topocentrique = true;
    CalculerThemeCourant(0.12217305f);
    const auto topo = LongitudesSwetest(JourJulienTT, "1", " -topo2.3333333,48.8666667,0");
    const auto geo = LongitudesSwetest(JourJulienTT, "1");
    // The parallax moves the Moon by most of a degree; the chart takes the library's topocentric
    // place, to a small fraction of a second of arc.
    ASSERT_GT(SeparationRadians(topo.at(0), geo.at(0)), 0.1 * DegVersRad);
    EXPECT_LT(SeparationRadians(Positions[2][1], topo.at(0)), 0.05 / 3600 * DegVersRad);
    EXPECT_GT(SeparationRadians(Positions[2][1], geo.at(0)), 0.1 * DegVersRad);
}

TEST_F(CalculTheme, CopierRadixKeepsRowsOneToTwentySeven)
{
    CalculerThemeCourant(0.12217305f);
    Positions[28][6] = -1;
    CopierRadix();
    CopierRadix();
    for (int p = 1; p <= 27; ++p) {
        EXPECT_EQ(Positions[p][6], Positions[p][1]) << p;
        EXPECT_EQ(Positions[p][5], Positions[p][3]) << p;
    }
    EXPECT_EQ(Positions[28][6], -1);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(CuspidesRadix[i], Cuspides[i]);
}

// --- Prenatal lunation chart and window hand-over ------------------------------------------------

TEST_F(CalculTheme, PrenatalNewMoonChartOpensAChartWindowOfItsOwnKind)
{
    CalculerThemeCourant(0.12217305f);
    CopierRadix();
    int fenetresTheme = 0;
    InstallerFabriqueFenetre(FenetreTheme::Theme, [&] { ++fenetresTheme; });

    ThemeLunaisonPrenatale(1);
    EXPECT_EQ(fenetresTheme, 1);
    EXPECT_EQ(FicheCourante.Comment, "NL prénatale");
    EXPECT_EQ(FicheCourante.Date, "07/12/1999");
    EXPECT_NEAR(MinutesDuJour(FicheCourante.Heure), 22 * 60 + 32, 1.0) << FicheCourante.Heure;
    EXPECT_EQ(FicheCourante.Fuseau, "0");
    EXPECT_EQ(FicheCourante.Nom, "Test");
    // The person's birth chart file must not be replaced by the lunation's.
    EXPECT_NE(TypeTheme, "Natal");
    EXPECT_LT(SeparationRadians(Positions[1][1], Positions[2][1]), 0.01 * DegVersRad);
}

// Computed for a comparison's second chart, the syzygy opens no window: its command opens the
// comparison with the first chart it holds.
TEST_F(CalculTheme, LastSyzygyComputedAloneOpensNoWindow)
{
    CalculerThemeCourant(0.12217305f);
    CopierRadix();
    int fenetresTheme = 0;
    InstallerFabriqueFenetre(FenetreTheme::Theme, [&] { ++fenetresTheme; });

    EXPECT_TRUE(CalculerLunaisonPrenatale(0));  // the Moon is waning: the last syzygy is the Full Moon
    EXPECT_EQ(fenetresTheme, 0);
    EXPECT_EQ(FicheCourante.Comment, "PL prénatale");
    EXPECT_EQ(FicheCourante.Date, "22/12/1999");
    EXPECT_NEAR(MinutesDuJour(FicheCourante.Heure), 17 * 60 + 31, 1.0) << FicheCourante.Heure;
    EXPECT_NEAR(SeparationRadians(Positions[1][1], Positions[2][1]), M_PI, 0.01 * DegVersRad);
}

TEST_F(CalculTheme, HandOverWithoutAnInstalledWindowDoesNothing)
{
    EXPECT_FALSE(CreerFenetre(FenetreTheme::Theme));
}

// --- Chart figures ----------------------------------------------------------------------------

// Sunday 24 December 2000, Paris, by day. The last syzygy before it is the Full Moon of the 11th,
// when the equation of time was some six minutes larger: with that value the planetary hours
// would start six minutes early. The birth is set three minutes before the start of the fifth
// hour of the day, from the library's own sunrise and sunset (disc centre, no refraction, as the
// semi-arc of the rule).
TEST_F(CalculTheme, PlanetaryHourUsesTheEquationOfTimeOfTheBirth)
{
    const double zone = 1.0, lon = 2 + 20.0 / 60, lat = 48 + 52.0 / 60;
    double geo[3] = {lon, lat, 0}, lever, coucher;
    char erreur[256];
    const int32_t drapeaux = SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION;
    const double minuit = swe_julday(2000, 12, 24, 0 - zone, SE_GREG_CAL);
    ASSERT_GE(swe_rise_trans(minuit, SE_SUN, nullptr, SEFLG_SWIEPH, SE_CALC_RISE | drapeaux, geo, 0, 15, &lever, erreur), 0);
    ASSERT_GE(swe_rise_trans(lever, SE_SUN, nullptr, SEFLG_SWIEPH, SE_CALC_SET | drapeaux, geo, 0, 15, &coucher, erreur), 0);
    const double debutCinquieme = lever + 4 * (coucher - lever) / 12;
    const double naissance = debutCinquieme - 3.0 / 1440;
    const double heureLocale = (naissance - minuit) * 24;
    char heure[16];
    const int secondes = static_cast<int>(std::lround(heureLocale * 3600));
    std::snprintf(heure, sizeof heure, "%02dh%02dm%02d", secondes / 3600, secondes / 60 % 60, secondes % 60);

    FicheCourante.Date = "24/12/2000";
    FicheCourante.Heure = heure;
    CalculerThemeCourant(0.12217305f);
    uint8_t maitreJour = 0, maitreHeure = 0, jour = 9;
    CalculerMaitresJourHeure(maitreJour, maitreHeure, jour);
    EXPECT_EQ(jour, 0);         // Sunday
    EXPECT_EQ(maitreJour, 1);   // the Sun
    // Hours of a Sunday: Sun, Venus, Mercury, Moon, then Saturn from the fifth.
    EXPECT_EQ(maitreHeure, 2) << heure;
    // The Sun of the chart is back in column 1.
    EXPECT_LT(SeparationRadians(Positions[1][1], LongitudesSwetest(JourJulienTT, "0").at(0)), 1e-6);
}

TEST_F(CalculTheme, JustAfterSunriseTheHourRulerIsTheDayRuler)
{
    const double lon = 2 + 20.0 / 60, lat = 48 + 52.0 / 60;
    double geo[3] = {lon, lat, 0}, lever;
    char erreur[256];
    const double minuit = swe_julday(2000, 12, 24, -1, SE_GREG_CAL);
    ASSERT_GE(swe_rise_trans(minuit, SE_SUN, nullptr, SEFLG_SWIEPH,
                             SE_CALC_RISE | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geo, 0, 15,
                             &lever, erreur), 0);
    const int secondes = static_cast<int>(std::lround(((lever - minuit) * 24 + 0.1) * 3600));
    char heure[16];
    std::snprintf(heure, sizeof heure, "%02dh%02dm%02d", secondes / 3600, secondes / 60 % 60, secondes % 60);
    FicheCourante.Date = "24/12/2000";
    FicheCourante.Heure = heure;
    CalculerThemeCourant(0.12217305f);
    uint8_t maitreJour, maitreHeure, jour;
    CalculerMaitresJourHeure(maitreJour, maitreHeure, jour);
    EXPECT_EQ(maitreHeure, maitreJour);
    EXPECT_EQ(maitreJour, 1);
}

// Planetary hours from the library's sunrise and sunset (disc centre, no refraction): the day
// from sunrise to sunset and the night from sunset to the next sunrise each in twelve equal
// hours, the day ruled by the planet of the weekday of its sunrise, the hours following the
// Chaldean order from it. Each birth falls in the middle of the hour named, by day, before
// midnight, between midnight on the clock and the Sun's lower culmination (a summer night on
// legal time), and after it.
TEST_F(CalculTheme, PlanetaryHoursFollowTheSunriseAndSunsetOfTheEphemeris)
{
    struct Cas {
        int annee, mois, jour;  // the civil day of the sunrise that starts the planetary day
        int heure;              // 0-11 from sunrise, 12-23 from sunset
        const char *lat, *lon, *fuseau;
        double latDeg, lonDeg, zone;
    };
    const Cas cas[] = {
        {2023, 7, 15, 2, "48.52", "2.20", "2.00.00", 48 + 52 / 60.0, 2 + 20 / 60.0, 2},
        {2023, 7, 15, 13, "48.52", "2.20", "2.00.00", 48 + 52 / 60.0, 2 + 20 / 60.0, 2},
        {2023, 7, 15, 16, "48.52", "2.20", "2.00.00", 48 + 52 / 60.0, 2 + 20 / 60.0, 2},
        {2023, 7, 15, 17, "48.52", "2.20", "2.00.00", 48 + 52 / 60.0, 2 + 20 / 60.0, 2},
        {2023, 7, 15, 21, "48.52", "2.20", "2.00.00", 48 + 52 / 60.0, 2 + 20 / 60.0, 2},
        {2024, 1, 10, 5, "48.52", "2.20", "1.00.00", 48 + 52 / 60.0, 2 + 20 / 60.0, 1},
        {2024, 1, 10, 12, "48.52", "2.20", "1.00.00", 48 + 52 / 60.0, 2 + 20 / 60.0, 1},
        {2024, 1, 10, 20, "48.52", "2.20", "1.00.00", 48 + 52 / 60.0, 2 + 20 / 60.0, 1},
        {2024, 1, 10, 23, "48.52", "2.20", "1.00.00", 48 + 52 / 60.0, 2 + 20 / 60.0, 1},
        {2019, 6, 20, 14, "-33.52", "151.13", "10.00.00", -(33 + 52 / 60.0), 151 + 13 / 60.0, 10},
        {2019, 6, 20, 22, "-33.52", "151.13", "10.00.00", -(33 + 52 / 60.0), 151 + 13 / 60.0, 10},
    };
    // Rulers of the weekdays from Sunday, and the Chaldean order (point numbers).
    const uint8_t jours[7] = {1, 2, 5, 3, 6, 4, 7};
    const uint8_t chaldeen[7] = {7, 6, 5, 1, 4, 3, 2};
    for (const Cas& c : cas) {
        double geo[3] = {c.lonDeg, c.latDeg, 0}, lever, coucher, leverSuivant;
        char erreur[256];
        const int32_t drapeaux = SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION;
        const double minuit = swe_julday(c.annee, c.mois, c.jour, 0, SE_GREG_CAL) - c.zone / 24;
        ASSERT_GE(swe_rise_trans(minuit, SE_SUN, nullptr, SEFLG_SWIEPH, SE_CALC_RISE | drapeaux, geo, 0, 15, &lever, erreur), 0);
        ASSERT_GE(swe_rise_trans(lever, SE_SUN, nullptr, SEFLG_SWIEPH, SE_CALC_SET | drapeaux, geo, 0, 15, &coucher, erreur), 0);
        ASSERT_GE(swe_rise_trans(coucher, SE_SUN, nullptr, SEFLG_SWIEPH, SE_CALC_RISE | drapeaux, geo, 0, 15, &leverSuivant, erreur), 0);
        const double naissance = c.heure < 12 ? lever + (c.heure + 0.5) * (coucher - lever) / 12
                                              : coucher + (c.heure - 12 + 0.5) * (leverSuivant - coucher) / 12;
        int a, m, j;
        double h;
        swe_revjul(naissance + c.zone / 24, SE_GREG_CAL, &a, &m, &j, &h);
        const int secondes = static_cast<int>(std::lround(h * 3600));
        char date[16], heure[16];
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", j, m, a);
        std::snprintf(heure, sizeof heure, "%02dh%02dm%02d", secondes / 3600, secondes / 60 % 60, secondes % 60);
        SCOPED_TRACE(std::string(date) + " " + heure + " " + c.lat + ", hour " + std::to_string(c.heure));

        FicheCourante.Date = date;
        FicheCourante.Heure = heure;
        FicheCourante.Lat = c.lat;
        FicheCourante.Long = c.lon;
        FicheCourante.Fuseau = c.fuseau;
        CalculerThemeCourant(0.12217305f);
        uint8_t maitreJour = 0, maitreHeure = 0, jour = 9;
        CalculerMaitresJourHeure(maitreJour, maitreHeure, jour);

        const int semaine = (swe_day_of_week(swe_julday(c.annee, c.mois, c.jour, 12, SE_GREG_CAL)) + 1) % 7;
        EXPECT_EQ(jour, semaine);
        EXPECT_EQ(maitreJour, jours[semaine]);
        int rang = 0;
        while (chaldeen[rang] != jours[semaine]) ++rang;
        EXPECT_EQ(maitreHeure, chaldeen[(rang + c.heure) % 7]);
    }
}

class FiguresTheme : public ::testing::Test {
protected:
    // Equal houses from an Ascendant at 0° Aries: house h begins at (h - 1) × 30°.
    void SetUp() override
    {
        ReinitialiserEtat();
        Positions[11][1] = 0;
        for (int i = 1; i <= 12; ++i) Cuspides[i] = static_cast<float>((i - 1) * 30 * DegVersRad);
    }
};

TEST_F(FiguresTheme, ElementsAndQualitiesAreWeightedBySignAndHouse)
{
    // Sun in Leo (house 5), Moon in Cancer (4), Mercury exactly on cusp 5 (counted in house 5),
    // Venus to Saturn in Aries, Uranus to Pluto in Pisces. Pluto's ephemeris failed: left out.
    const double degres[11] = {0, 130, 100, 120, 10, 11, 12, 13, 345, 340, 350};
    for (int p = 1; p <= 10; ++p) Positions[p][1] = degres[p] * DegVersRad;
    Positions[3][1] = Cuspides[5];
    PointsIndisponibles.set(10);
    const TRepartitionElements RepartitionElements = CompterElementsQualites();

    // Weights: Sun 3, Moon 3, Mercury to Saturn 2, Uranus to Pluto 1, Ascendant 4 (sign only).
    const uint8_t attendu[15] = {0,
                                 /* fire, earth, air, water by sign */ 3 + 2 + 8 + 4, 0, 0, 3 + 1 + 1,
                                 /* the same by house */ 3 + 2 + 8, 0, 0, 3 + 1 + 1,
                                 /* cardinal, fixed, mutable by sign */ 3 + 8 + 4, 3 + 2, 1 + 1,
                                 /* the same by house */ 3 + 8, 3 + 2, 1 + 1};
    // Sign and house of each weighted body, for reading the table above: Sun Leo/5 (fire, fixed),
    // Moon Cancer/4 (water, cardinal), Mercury Leo/5 (fire, fixed), Venus to Saturn Aries/1
    // (fire, cardinal), Uranus and Neptune Pisces/12 (water, mutable).
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(RepartitionElements[i], attendu[i]) << "counter " << i;
}

TEST(FiguresSimples, AgesAndPlutosDeclination)
{
    EXPECT_EQ(FormaterAnneesMois(-2.5), "-02a 06m");
    EXPECT_EQ(FormaterAnneesMois(34.99), "34a 11m");
    EXPECT_EQ(FormaterAnneesMoisPoint(2.5), " 02.06");
    EXPECT_EQ(FormaterAnneesMoisPoint(-0.25), "-00.03");
    std::string texte;
    FormaterAnneesMois(texte, 7.0);
    EXPECT_EQ(texte, "07a 00m");

    EXPECT_EQ(SensDeclinaisonPluton(2161996.0881), 'm');  // interval open at its start
    EXPECT_EQ(SensDeclinaisonPluton(2192862.0483), 'd');
    EXPECT_EQ(SensDeclinaisonPluton(2451545.0), 'd');
    EXPECT_EQ(SensDeclinaisonPluton(2470000.0), 'm');
}

TEST(FiguresSimples, CorrectedBlackMoonStaysNearTheMeanApogee)
{
    // The first correction swings at most 11.6° around the mean apogee of the library.
    for (double jd : {2415020.5, 2451545.0, 2460000.5}) {
        double xx[6];
        char erreur[256];
        swe_calc(jd, SE_MEAN_APOG, SEFLG_SWIEPH, xx, erreur);
        EXPECT_LT(SeparationRadians(LuneNoireCorrigee(jd), xx[0] * DegVersRad), 11.7 * DegVersRad) << InstantLisible(jd);
    }
}

// The series is the mean apogee plus the six largest periodic terms of the osculating apogee.
// Over forty years of the library's osculating apogee, the part of each argument that its
// departure from the mean apogee holds (its sine and cosine components) is the series' own
// coefficient (and no cosine), within a tenth of a degree; what the six terms leave out stays
// under eight degrees, one and a half on average.
TEST(FiguresSimples, CorrectedBlackMoonSeriesCarriesTheTermsOfTheOsculatingApogee)
{
    struct Terme {
        double phase, vitesse, coefficient;  // degrees, degrees a century, degrees
    };
    const Terme termes[6] = {{101, 413335, -15.5}, {326, -63864, -9.6}, {135, 477199, -2.7},
                             {67, 349472, 2.6},    {201, 826671, 2.1},  {11, 1367733, 1.5}};
    auto signe = [](double a) { return std::remainder(a, 2 * M_PI); };
    double sinus[2][6] = {}, cosinus[2][6] = {}, carres = 0, pire = 0;
    int n = 0;
    for (double jd = 2447892.5; jd < 2462502.5; jd += 0.37, ++n) {
        double xx[6];
        char erreur[256];
        swe_calc(jd, SE_OSCU_APOG, SEFLG_SWIEPH, xx, erreur);
        const double osculateur = xx[0] * DegVersRad;
        swe_calc(jd, SE_MEAN_APOG, SEFLG_SWIEPH, xx, erreur);
        const double moyen = xx[0] * DegVersRad;
        const double serie = LuneNoireCorrigeeSerie(jd);
        ASSERT_GE(serie, 0);
        ASSERT_LT(serie, 2 * M_PI);
        const double ecart[2] = {signe(osculateur - moyen) / DegVersRad, signe(serie - moyen) / DegVersRad};
        const double t = (jd - 2451545) / 36525;
        for (int i = 0; i < 6; ++i) {
            const double argument = (termes[i].phase + termes[i].vitesse * t) * DegVersRad;
            for (int k = 0; k < 2; ++k) {
                sinus[k][i] += ecart[k] * std::sin(argument);
                cosinus[k][i] += ecart[k] * std::cos(argument);
            }
        }
        const double residu = SeparationRadians(serie, osculateur) / DegVersRad;
        carres += residu * residu;
        pire = std::max(pire, residu);
    }
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("term " + std::to_string(i));
        EXPECT_NEAR(2 * sinus[0][i] / n, termes[i].coefficient, 0.1);  // the oracle agrees
        EXPECT_NEAR(2 * sinus[1][i] / n, 2 * sinus[0][i] / n, 0.1);
        EXPECT_NEAR(2 * cosinus[1][i] / n, 2 * cosinus[0][i] / n, 0.1);
    }
    EXPECT_LT(pire, 8.0);
    EXPECT_LT(std::sqrt(carres / n), 1.7);
}

// A chart whose bodies cannot be computed is refused with one French box giving the cause: a
// planet or Moon file cut short or overwritten with noise is named as damaged, with its folder;
// a date beyond the ephemeris is named as such. The start-up check names the same damaged file.
// A folder that only lacks the files still gives a chart (the library's analytical theory).
TEST_F(CalculTheme, ChartWithoutBodiesIsRefusedNamingTheDamagedFile)
{
    namespace fs = std::filesystem;
    const fs::path source = std::getenv("VESPRA_EPHE") ? std::getenv("VESPRA_EPHE") : VESPRA_DEFAULT_EPHE;
    const fs::path dossier = NouveauDossierEssai("ephe-abimee");
    for (const char* f : {"sepl_18.se1", "semo_18.se1", "seas_18.se1"}) fs::copy_file(source / f, dossier / f);
    struct Cas {
        const char* fichier;  // the file damaged, nullptr: none
        bool tronque;         // cut short, else overwritten with noise
        const char* date;
        const char* cause;    // nullptr: the chart is computed
    };
    const Cas cas[] = {
        {nullptr, false, "01/01/2000", nullptr},
        {"sepl_18.se1", true, "01/01/2000", "Le fichier d'éphémérides sepl_18.se1 du dossier "},
        {"semo_18.se1", false, "01/01/2000", "Le fichier d'éphémérides semo_18.se1 du dossier "},
        {nullptr, false, "01/01/9999", "La date du thème, 01/01/9999, est hors des éphémérides"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.fichier ? c.fichier : "-") + " " + c.date);
        for (const char* f : {"sepl_18.se1", "semo_18.se1"}) {
            fs::remove(dossier / f);
            fs::copy_file(source / f, dossier / f);
        }
        if (c.fichier) {
            std::string octets(200000, '\0');
            std::ifstream(source / c.fichier, std::ios::binary).read(octets.data(), octets.size());
            if (!c.tronque)
                for (size_t i = 0; i < octets.size(); ++i) octets[i] = char((i * 7919 + 13) % 251);
            std::ofstream(dossier / c.fichier, std::ios::binary | std::ios::trunc).write(octets.data(), octets.size());
        }
        swe_close();
        setenv("VESPRA_EPHE", dossier.c_str(), 1);
        PreparerCalculTheme({"Test", "TEST", c.date, "13h00m00", "Paris", "48.52", "2.20", "1.00.00", ""});
        EffacerMessagesEnregistres();
        EXPECT_EQ(VerifierFichiersPlanetes(2451545.0), c.fichier == nullptr);
        if (c.fichier) {
            ASSERT_EQ(MessagesEnregistres().size(), 1u);
            EXPECT_NE(MessagesEnregistres()[0].texte.find(c.cause + dossier.string() + " est endommagé."),
                      std::string::npos)
                << MessagesEnregistres()[0].texte;
        }
        EffacerMessagesEnregistres();
        CalculerThemeCourant(0.12217305f);
        const bool calcule = ThemeCourantCalculable();
        EXPECT_EQ(calcule, c.cause == nullptr);
        if (c.cause) {
            ASSERT_EQ(MessagesEnregistres().size(), 1u);
            EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
            EXPECT_NE(MessagesEnregistres()[0].texte.find(c.cause), std::string::npos) << MessagesEnregistres()[0].texte;
            EXPECT_NE(MessagesEnregistres()[0].texte.find("Le thème n'est pas calculé."), std::string::npos);
        } else {
            EXPECT_TRUE(MessagesEnregistres().empty());
            EXPECT_GT(Positions[1][1], 0);
        }
    }
    // Missing planet and Moon files: no word at start-up, and the chart is there.
    fs::remove(dossier / "sepl_18.se1");
    fs::remove(dossier / "semo_18.se1");
    swe_close();
    PreparerCalculTheme({"Test", "TEST", "01/01/2000", "13h00m00", "Paris", "48.52", "2.20", "1.00.00", ""});
    EffacerMessagesEnregistres();
    EXPECT_TRUE(VerifierFichiersPlanetes(2451545.0));
    CalculerThemeCourant(0.12217305f);
    EXPECT_TRUE(ThemeCourantCalculable());
    EXPECT_TRUE(MessagesEnregistres().empty());
    swe_close();
    unsetenv("VESPRA_EPHE");
    InitialiserCheminEphemerides();
    fs::remove_all(dossier);
}

// Swetest's exact crossing of the elongation `angle` (0 or 180) nearest the estimate, by
// Newton steps on swetest's speeds.
double PassageSwetest(double angle, double estime)
{
    for (int i = 0; i < 4; ++i) estime += swetest::SecondesAuPassage('1', '0', angle, estime) / 86400;
    return estime;
}

// The syzygy before each birth and the Moon then, found from swetest alone: the elongation at the
// birth tells how long ago the last New and Full Moons fell. Births of four eras, some of them
// within minutes of a syzygy. The chart's Moon of the last syzygy (row 2 column 7), its prenatal
// New and Full Moons (rows 28 and 29) and the chart window's prenatal New Moon are the Moon at
// those instants; the Sun's speed in column 3 is the chart's own.
TEST_F(CalculTheme, MoonOfTheLastSyzygyAndTheSpeedsAreTakenAtTheirOwnInstants)
{
    struct Cas {
        const char* date;
        const char* heure;
    } cas[] = {
        {"12/03/1500", "06h00m00"}, {"07/09/1971", "04h12m00"}, {"20/02/2026", "12h00m00"},
        {"19/08/2100", "21h30m00"}, {"07/12/1999", "22h40m00"},  // 8 minutes after the New Moon
        {"18/05/2026", "03h00m00"},
        {"22/12/1999", "17h32m00"}, {"22/12/1999", "17h30m00"},  // a minute after, before the Full Moon
    };
    double pireLune = 0, pireLunaisons = 0, pireVitesse = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.date) + " " + c.heure);
        FicheCourante.Date = c.date;
        FicheCourante.Heure = c.heure;
        FicheCourante.Fuseau = "0";
        CalculerThemeCourant(0.12217305f);
        const double jd = JourJulien;
        const auto s = swetest::LongitudesVitesses("01", jd);
        ASSERT_EQ(s.size(), 2u);
        pireVitesse = std::max(pireVitesse, std::fabs(Positions[1][3] / DegVersRad - s[0][1]));
        EXPECT_NEAR(Positions[1][3] / DegVersRad, s[0][1], 5e-6);

        const double elongation = std::fmod(s[1][0] - s[0][0] + 720, 360);
        const double nl = PassageSwetest(0, jd - elongation / 12.19);
        const double pl = PassageSwetest(180, jd - std::fmod(elongation + 180, 360) / 12.19);
        ASSERT_LE(std::max(nl, pl), jd);
        ASSERT_GT(std::min(nl, pl), jd - 30);
        const double luneNl = swetest::LongitudeUT('1', nl), lunePl = swetest::LongitudeUT('1', pl);
        const double ecart = swetest::EcartSecondesArc(Positions[2][7] / DegVersRad, nl > pl ? luneNl : lunePl);
        pireLune = std::max(pireLune, ecart);
        EXPECT_LT(ecart, 1.0);
        const double e28 = swetest::EcartSecondesArc(Positions[28][1] / DegVersRad, luneNl);
        const double e29 = swetest::EcartSecondesArc(Positions[29][1] / DegVersRad, lunePl);
        double jourNl = 0;
        const double eNla = swetest::EcartSecondesArc(ChercherNouvelleLunePrenatale(jourNl, jd) / DegVersRad, luneNl);
        pireLunaisons = std::max({pireLunaisons, e28, e29, eNla});
        EXPECT_LT(e28, 1.0);
        EXPECT_LT(e29, 1.0);
        EXPECT_LT(eNla, 1.0);
        EXPECT_NEAR(jourNl, nl, 2.0 / 86400);
    }
    std::printf("Worst gaps: last syzygy's Moon %.2f\", prenatal lunations %.2f\", Sun's speed %.7f°/d\n",
                pireLune, pireLunaisons, pireVitesse);
}

}  // namespace
