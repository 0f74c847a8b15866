#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Messages.h"  // before the library header, whose macros take its names
#include "support/DossierEssai.h"
#include "support/EcartAngles.h"

#include <swephexp.h>

#include "core/EchecsPropres.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Varglob.h"
#include "core/SweTest.h"
#include "core/Angles.h"
#include "tests/support/InstantLisible.h"

namespace {

class Ephemeride : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        InitialiserCheminEphemerides();
    }
};

std::string DateSwetest(int j, int m, int a) { return std::to_string(j) + "." + std::to_string(m) + "." + std::to_string(a); }

struct Date { int j, m, a; };
const Date DatesPlanetes[] = {{1, 1, 1700}, {15, 7, 1850}, {1, 1, 1900}, {1, 1, 2000}, {21, 3, 2045}};

TEST_F(Ephemeride, PlanetsNodeAndApogeeMatchSwetestAcrossCenturies)
{
    LuneNoireMoyenne = false;
    for (const Date& d : DatesPlanetes) {
        const double jd = swe_julday(d.a, d.m, d.j, 12.0, SE_GREG_CAL);  // ephemeris time
        ColonneCalcul = 1;
        CalculerPlanetes(1, jd);
        // 0-9 planets, t true node, B osculating apogee (the Black Moon of the chart)
        auto ref = swetest::Executer("-b" + DateSwetest(d.j, d.m, d.a) + " -t12:00 -p0123456789tB -fPlbsad");
        ASSERT_EQ(ref.size(), 12u) << d.a;
        const int lignes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14};
        for (int i = 0; i < 12; ++i) {
            const int p = lignes[i];
            SCOPED_TRACE("year " + std::to_string(d.a) + " point " + std::to_string(p));
            EXPECT_LT(SeparationDegres(Positions[p][1] / DegVersRad, ref[i][0]), 1e-6);
            EXPECT_NEAR(Latitudes[p] / DegVersRad, ref[i][1], 1e-5);
            if (p != 2) {
                EXPECT_NEAR(Positions[p][3] / DegVersRad, ref[i][2], 1e-6);
            }
            EXPECT_LT(SeparationDegres(AscDroites[p] / DegVersRad, ref[i][3]), 1e-4);
            EXPECT_NEAR(Declinaisons[p] / DegVersRad, ref[i][4], 1e-4);
            EXPECT_FALSE(PointsIndisponibles.test(p));
        }
        // South node opposite the true node, and the Saturn-Uranus midpoint pair
        EXPECT_LT(SeparationDegres(Positions[22][1] / DegVersRad, ref[10][0] + 180), 1e-6);
        EXPECT_NEAR(Declinaisons[22], -Declinaisons[13], 1e-7);
        const double sat = ref[6][0], ura = ref[7][0];
        const double milieu = std::fmod(std::fmod(sat - ura + 360, 360) / 2 + ura, 360);
        EXPECT_LT(SeparationDegres(Positions[26][1] / DegVersRad, milieu), 1e-6);
        EXPECT_LT(SeparationDegres(Positions[27][1] / DegVersRad, milieu + 180), 1e-6);
    }
}

TEST_F(Ephemeride, MinorBodiesMatchSwetestIncludingBefore1800)
{
    for (const Date& d : DatesPlanetes) {
        const double jd = swe_julday(d.a, d.m, d.j, 12.0, SE_GREG_CAL);
        CalculerAsteroides(1, jd);
        auto ref = swetest::Executer("-b" + DateSwetest(d.j, d.m, d.a) + " -t12:00 -pDEFGHI -fPlbsad");
        ASSERT_EQ(ref.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            const int p = 16 + i;
            SCOPED_TRACE("year " + std::to_string(d.a) + " point " + std::to_string(p));
            EXPECT_LT(SeparationDegres(Positions[p][1] / DegVersRad, ref[i][0]), 1e-6);
            EXPECT_NEAR(Latitudes[p] / DegVersRad, ref[i][1], 1e-5);
            EXPECT_NEAR(Positions[p][3] / DegVersRad, ref[i][2], 1e-6);
            EXPECT_NEAR(Declinaisons[p] / DegVersRad, ref[i][4], 1e-4);
            EXPECT_FALSE(PointsIndisponibles.test(p));
        }
    }
}

// The number swetest prints after `etiquette` in its whole output (header included) for
// `arguments`, the last one it prints (NaN when it prints none).
double NombreSwetestEphemeride(const std::string& arguments, const char* etiquette)
{
    const std::string commande = "swetest " + arguments + " '-edir" + swetest::DossierEphe() + "' 2>/dev/null";
    double nombre = NAN;
    FILE* f = popen(commande.c_str(), "r");
    if (!f) return nombre;
    char ligne[512];
    while (fgets(ligne, sizeof ligne, f))
        if (const char* p = std::strstr(ligne, etiquette)) nombre = std::atof(p + std::strlen(etiquette));
    pclose(f);
    return nombre;
}

// The delta T swetest prints for a time given with -ut, in seconds (NaN when it prints none).
double DeltaTSwetest(const std::string& date)
{
    return NombreSwetestEphemeride("-b" + date + " -ut12:00 -p0", "delta t:");
}

// Delta T is the library's, for the whole span of the files: the old table and polynomials
// were 19 s off in 2026, -1,012 s in AD 500 and +44,412 s in 5300 BC.
TEST_F(Ephemeride, DeltaTIsTheLibrarysOverTheWholeSpan)
{
    const Date dates[] = {{1, 1, -5300}, {1, 7, -1000}, {1, 1, 500}, {1, 1, 1500}, {1, 1, 1620},
                          {7, 9, 1971},  {1, 1, 2000},  {1, 7, 2026}, {1, 1, 2066}, {1, 1, 5300}};
    for (const auto& d : dates) {
        const double jd = swe_julday(d.a, d.m, d.j, 12.0, d.a < 1583 ? SE_JUL_CAL : SE_GREG_CAL);
        const double ref = DeltaTSwetest(DateSwetest(d.j, d.m, d.a) + (d.a < 1583 ? "j" : ""));
        ASSERT_FALSE(std::isnan(ref)) << d.a;
        EXPECT_NEAR(DeltaT(jd) * 86400, ref, 1e-5 + 1e-8 * std::fabs(ref)) << d.a;
    }
}

// The equation of time is one of the library's UT routines: a body routine given ephemeris time
// asks it at the UT of that instant. Around Christmas it changes by 30 s a day, so asking it at
// the TT read as UT (69 s later in 2026) gives 0.024 s too much.
TEST_F(Ephemeride, EquationOfTimeIsTakenAtTheUniversalTimeOfTheInstant)
{
    for (const double jdUT : {swe_julday(2026, 12, 25, 6.0, SE_GREG_CAL), swe_julday(1900, 12, 24, 0.0, SE_GREG_CAL)}) {
        double e = 0;
        char erreur[256];
        swe_time_equ(jdUT, &e, erreur);
        const double jdTT = jdUT + DeltaT(jdUT);
        EXPECT_NEAR(JdTTVersJdUT(jdTT), jdUT, 1e-11);
        ColonneCalcul = 1;
        CalculerSoleil(jdTT);
        EXPECT_NEAR(EqTemps * 3600.0, e * 86400, 0.003) << InstantLisible(jdUT);
        EqTemps = 0;
        CalculerPlanetes(1, jdTT);
        EXPECT_NEAR(EqTemps * 3600.0, e * 86400, 0.003) << InstantLisible(jdUT);
        EqTemps = 0;
        CalculerAstre(1, jdUT);
        EXPECT_NEAR(EqTemps * 3600.0, e * 86400, 0.003) << InstantLisible(jdUT);
    }
}

TEST_F(Ephemeride, SingleBodyInUniversalTimeMatchesSwetest)
{
    const double jd = swe_julday(1985, 4, 12, 6.5, SE_GREG_CAL);
    auto ref = swetest::Executer("-b12.4.1985 -ut6:30 -p0123456789DEFGHI -fPls");
    ASSERT_EQ(ref.size(), 16u);
    const int points[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 18, 19, 20, 21};
    for (int i = 0; i < 16; ++i) {
        ColonneCalcul = 2;
        CalculerAstre(points[i], jd);
        EXPECT_LT(SeparationDegres(Positions[points[i]][2] / DegVersRad, ref[i][0]), 1e-6) << points[i];
    }
    // Into column 1 the Moon's speed is the library's, as the other bodies' (swetest prints it to
    // the 1e-7 degree a day).
    ColonneCalcul = 1;
    CalculerAstre(2, jd);
    EXPECT_NEAR(Positions[2][3] / DegVersRad, ref[1][1], 2e-7);
}

// The thirty terms of the series follow the library's Moon to 0.0072°/day at worst over a
// century: any term changed by a hundredth of a degree a day goes past the bound somewhere.
TEST_F(Ephemeride, MoonSpeedSeriesFollowsTheMoonThroughACentury)
{
    double pire = 0, jourPire = 0;
    for (double jd = 2433282.5; jd < 2469807.5; jd += 0.41) {
        double xx[6];
        char err[256];
        swe_calc(jd, SE_MOON, SEFLG_SPEED, xx, err);
        const double ecart = std::fabs(VitesseLune((jd - 2415020) / 36525) / DegVersRad - xx[3]);
        if (ecart > pire) {
            pire = ecart;
            jourPire = jd;
        }
    }
    EXPECT_LT(pire, 0.008) << "JD " << jourPire;
}

TEST_F(Ephemeride, HouseCuspsOfEverySystemMatchSwetest)
{
    const double jd = swe_julday(2000, 1, 1, 12.0, SE_GREG_CAL);
    struct Lieu { double lat, lon; };
    const Lieu lieux[] = {{48.85, 2.35}, {-33.9, 18.4}, {0.0, -78.5}, {60.2, 24.9}};
    struct Systeme { int code; char lettre; };
    const Systeme systemes[] = {{1, 'P'}, {2, 'R'}, {3, 'C'}, {5, 'B'}, {6, 'K'},
                                {7, 'O'}, {8, 'T'}, {10, 'X'}, {11, 'E'}};
    for (const Lieu& l : lieux) {
        LongitudeLieu = l.lon;
        for (const Systeme& s : systemes) {
            SCOPED_TRACE(std::string("system ") + s.lettre + " lat " + std::to_string(l.lat));
            CalculerMaisons(s.code, jd, l.lat * DegVersRad, 0);
            char arg[128];
            snprintf(arg, sizeof arg, "-b1.1.2000 -ut12:00 -p -house%g,%g,%c -fPl", l.lon,
                     l.lat == 0 ? 1e-10 / DegVersRad : l.lat, s.lettre);
            auto ref = swetest::Executer(arg);
            ASSERT_GE(ref.size(), 14u);
            for (int i = 1; i <= 12; ++i) EXPECT_LT(SeparationDegres(Cuspides[i] / DegVersRad, ref[i - 1][0]), 1e-4) << i;
            EXPECT_LT(SeparationDegres(Positions[11][1] / DegVersRad, ref[12][0]), 1e-4);  // Ascendant
            const double mc = s.code == 10 ? ref[9][0] : ref[13][0];       // meridian: cusp 10
            EXPECT_LT(SeparationDegres(Positions[12][1] / DegVersRad, mc), 1e-4);
        }

        // Antique and whole-sign houses hang on the Placidus Ascendant.
        auto ref = swetest::Executer("-b1.1.2000 -ut12:00 -p -house" + std::to_string(l.lon) + "," +
                                     std::to_string(l.lat == 0 ? 1e-10 / DegVersRad : l.lat) + ",P -fPl");
        const double asc = ref[12][0];
        CalculerMaisons(4, jd, l.lat * DegVersRad, 0);
        EXPECT_LT(SeparationDegres(Positions[11][1] / DegVersRad, asc), 1e-4);
        for (int i = 1; i <= 12; ++i)
            EXPECT_LT(SeparationDegres(Cuspides[i] / DegVersRad, asc - 15 + 30 * (i - 1)), 1e-4);
        CalculerMaisons(9, jd, l.lat * DegVersRad, 0);
        const double debut = std::floor(asc / 30) * 30;
        for (int i = 1; i <= 12; ++i)
            EXPECT_LT(SeparationDegres(Cuspides[i] / DegVersRad, debut + 30 * (i - 1) + 0.00003), 5e-5);
    }
}

TEST_F(Ephemeride, HousesWithoutSystemKeepCuspsAndSystem20HangsOnPluto)
{
    for (int i = 1; i <= 12; ++i) Cuspides[i] = static_cast<float>(i * 0.1);
    CalculerMaisons(0, 2451545.0, 0.8, 0);
    EXPECT_FLOAT_EQ(Cuspides[3], 0.3f);
    EXPECT_DOUBLE_EQ(Positions[11][1], Cuspides[1]);
    EXPECT_DOUBLE_EQ(Positions[12][1], Cuspides[10]);

    Positions[10][1] = 0.25;
    CalculerMaisons(20, 2451545.0, 0.8, 0);
    EXPECT_FLOAT_EQ(Cuspides[1], 0.25f);
    EXPECT_NEAR(Positions[12][1], 0.25 - M_PI / 2 + 2 * M_PI, 1e-12);
    EXPECT_NEAR(Cuspides[4], 0.25 + M_PI / 2, 1e-6);
}

TEST_F(Ephemeride, ArmcHousesGoToTheChosenCuspSet)
{
    auto ref = swetest::Executer("-b1.1.2000 -ut12:00 -p -house2.35,48.85,P -fPl");
    const double armc = ref[14][0];
    CalculerMaisonsArmc('P', 1, armc, 48.85, 23.4377);
    EXPECT_NEAR(CuspidesRadix[1] / DegVersRad, ref[0][0], 0.01);
    EXPECT_FLOAT_EQ(Cuspides[1], 0.0f);
    CalculerMaisonsArmc('P', 0, armc, 48.85, 23.4377);
    EXPECT_NEAR(Cuspides[10] / DegVersRad, ref[9][0], 0.01);
}

TEST_F(Ephemeride, MinorPlanetsWithoutDataFilesAreMarkedUnavailable)
{
    namespace fs = std::filesystem;
    const fs::path dossier = swetest::DossierEphe();
    // Debian ships no per-asteroid files; if a user adds them the body becomes available.
    const bool a1181 = fs::exists(dossier / "ast1" / "se01181.se1");
    const double jd = swe_julday(2000, 1, 1, 12.0, SE_GREG_CAL);
    CalculerAsteroides(1, jd);
    EXPECT_EQ(PointsIndisponibles.test(23), !a1181);
    EXPECT_FALSE(PointsIndisponibles.test(16));
    CalculerCorpsEquatorial(SE_AST_OFFSET + 136199, jd);
    EXPECT_EQ(RetourSwe < 0, !fs::exists(dossier / "ast136" / "s136199.se1"));

    // A body without its file is looked for once, not at every instant (the library would search
    // its whole path again each time, the rectification clock's every second): the next second
    // asks the library nothing for it, and the failure stays the library's own.
    if (!a1181) {
        CalculerCorpsEquatorial(SE_AST_OFFSET + 1181, jd);
        const std::string message = ErreurSwe;
        EXPECT_NE(message.find("se01181"), std::string::npos) << message;
        const uint64_t avant = NbCalculsSwe();
        CalculerCorpsEquatorial(SE_AST_OFFSET + 1181, jd + 1.0 / 86400);
        EXPECT_EQ(NbCalculsSwe(), avant);
        EXPECT_LT(RetourSwe, 0);
        EXPECT_EQ(ErreurSwe, message);
    }

    // Chiron has no ephemeris before 675: unavailable, then available again for a later chart.
    CalculerAsteroides(1, swe_julday(500, 1, 1, 0.0, SE_JUL_CAL));
    EXPECT_TRUE(PointsIndisponibles.test(16));
    EXPECT_FALSE(PointsIndisponibles.test(17));  // Pholus has no such limit
    CalculerAsteroides(1, jd);
    EXPECT_FALSE(PointsIndisponibles.test(16));

    // A failure in another column leaves the chart's flag alone.
    ColonneCalcul = 2;
    CalculerAstre(16, swe_julday(500, 1, 1, 0.0, SE_JUL_CAL));
    EXPECT_FALSE(PointsIndisponibles.test(16));
}

// The asteroid files, as Debian's swe-standard-data names them (seasm06.se1 for 600 BC to 1 BC,
// seas_18.se1 for 1800 to 2399, seas_48.se1 for 4800 to 5399): a folder that lacks the one for
// the start's date gives one warning naming the folder and the file; the full folder none.
TEST_F(Ephemeride, MissingAsteroidFileIsNamedOnceWithItsFolder)
{
    const std::filesystem::path vide = NouveauDossierEssai("ephe");
    struct Cas {
        bool dossierVide;
        double jd;
        const char* fichier;  // nullptr: no warning
    };
    const Cas cas[] = {
        {true, 2451545.0, "seas_18.se1"},     // 1 January 2000
        {true, 1538432.5, "seasm06.se1"},     // 1 January 501 BC
        {true, 3650000.0, "seas_48.se1"},     // AD 5281
        {false, 2451545.0, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.jd);
        if (c.dossierVide) setenv("VESPRA_EPHE", vide.c_str(), 1);
        else unsetenv("VESPRA_EPHE");
        InitialiserCheminEphemerides();
        EffacerMessagesEnregistres();
        EXPECT_EQ(VerifierFichierAsteroides(c.jd), c.fichier == nullptr);
        if (!c.fichier) {
            EXPECT_TRUE(MessagesEnregistres().empty());
            continue;
        }
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        const MessageAffiche& m = MessagesEnregistres()[0];
        EXPECT_EQ(m.type, TypeMessage::Avertissement);
        EXPECT_NE(m.texte.find(vide.string()), std::string::npos) << m.texte;
        EXPECT_NE(m.texte.find(c.fichier), std::string::npos) << m.texte;
        EXPECT_NE(m.texte.find("Chiron, Pholus, Cérès, Pallas, Junon et Vesta"), std::string::npos);
    }
    unsetenv("VESPRA_EPHE");
    InitialiserCheminEphemerides();
    EffacerMessagesEnregistres();
    std::filesystem::remove_all(vide);
}

TEST_F(Ephemeride, HeliocentricEarthRestoresGeocentricFlags)
{
    const double jd = swe_julday(2000, 1, 1, 12.0, SE_GREG_CAL);
    EXPECT_EQ(DrapeauxSwe, 256);
    CalculerTerreHeliocentrique(jd);
    EXPECT_EQ(DrapeauxSwe, 256);
    auto ref = swetest::Executer("-b1.1.2000 -ut12:00 -pC -hel -fPlr");
    ASSERT_EQ(ref.size(), 1u);
    EXPECT_LT(SeparationDegres(Positions[1][1] / DegVersRad, ref[0][0]), 0.001);
    EXPECT_NEAR(Positions[1][3] / DegVersRad, ref[0][1], 1e-6);  // the distance, stored as if degrees

    // The next geocentric computation gets its speeds back.
    ColonneCalcul = 1;
    CalculerAstre(5, jd);
    EXPECT_NE(Positions[5][3], 0.0);

    // A heliocentric run that set the flags itself keeps them for its next bodies.
    DrapeauxSwe = 8;
    CalculerTerreHeliocentrique(jd);
    EXPECT_EQ(DrapeauxSwe, 8);
    CalculerAstre(5, jd);
    auto mars = swetest::Executer("-b1.1.2000 -ut12:00 -p4 -hel -fPl");
    ASSERT_EQ(mars.size(), 1u);
    EXPECT_LT(SeparationDegres(Positions[5][1] / DegVersRad, mars[0][0]), 0.001);
}

TEST_F(Ephemeride, EclipseSearchesFindSwetestEclipses)
{
    const double jd = swe_julday(2000, 1, 1, 0.0, SE_GREG_CAL);
    double t[10];
    int32_t type = 0;
    ChercherEclipseSolaire(false, t, type, jd);
    EXPECT_NEAR(t[0], 2451580.034238, 1e-5);
    EXPECT_TRUE(type & SE_ECL_PARTIAL);
    ChercherEclipseSolaire(true, t, type, jd);
    EXPECT_NEAR(t[0], 2451401.960485, 1e-5);
    EXPECT_TRUE(type & SE_ECL_TOTAL);
    EXPECT_GT(ChercherEclipseLunaire(false, t, jd), 0);
    EXPECT_NEAR(t[0], 2451564.696873, 1e-5);
    ChercherEclipseLunaire(true, t, jd);
    EXPECT_NEAR(t[0], 2451387.981787, 1e-5);

    double pos[3] = {0, 0, 0}, attr[20];
    LieuEclipseSolaire(pos, attr, 2451401.960485);
    EXPECT_NEAR(pos[0], 24 + 18 / 60.0 + 53 / 3600.0, 0.01);  // 24°18'53" E, 45°03'14" N
    EXPECT_NEAR(pos[1], 45 + 3 / 60.0 + 14 / 3600.0, 0.01);
    double lieu[3] = {2.35, 48.85, 0};
    EXPECT_GT(CirconstancesEclipseLunaire(lieu, attr, 2451564.696873), 0);
    EXPECT_NEAR(attr[0], 1.3249, 1e-3);  // umbral magnitude
}

TEST_F(Ephemeride, RiseAndSetMatchSwetest)
{
    // Paris, 1 January 2000. The Sun by its disc centre without refraction, the Moon by its disc
    // centre with refraction:
    //   swetest -b1.1.2000 -rise -geopos2.35,48.85,0 -p0 -n1 -norefrac -disccenter
    //   swetest -b1.1.2000 -rise -geopos2.35,48.85,0 -p1 -n1 -disccenter
    double lieu[3] = {2.35, 48.85, 0};
    double t[10];
    const double jd = swe_julday(2000, 1, 1, 0.0, SE_GREG_CAL);
    auto heure = [&](double h, double m, double s) { return jd + (h + m / 60 + s / 3600) / 24; };
    EXPECT_GE(CalculerLeverCoucher(0, SE_CALC_RISE, lieu, jd, t), 0);
    EXPECT_NEAR(t[0], heure(7, 50, 20.8), 2.0 / 86400);
    CalculerLeverCoucher(0, SE_CALC_SET, lieu, jd, t);
    EXPECT_NEAR(t[0], heure(15, 57, 35.1), 2.0 / 86400);
    CalculerLeverCoucher(1, SE_CALC_RISE, lieu, jd, t);
    EXPECT_NEAR(t[0], heure(2, 27, 35.6), 30.0 / 86400);
}

// The ARMC swetest prints with -house for a UT instant at a longitude (degrees east), in degrees
// (NaN when it prints none).
double ArmcSwetest(const std::string& date, const std::string& heureUT, double longitude)
{
    const std::string maisons = " -p0 -house" + std::to_string(longitude) + ",45,P -fPl";
    return NombreSwetestEphemeride("-b" + date + " -ut" + heureUT + maisons, "ARMC");
}

// The local sidereal time of an instant and a place: the library's apparent one (nutation
// included), the ARMC its house cusps turn with and swetest prints, to a hundredth of a second of
// time over three centuries and on both sides of Greenwich. On 7 January 2024 at Paris the mean
// sidereal time falls 12.7" short of it.
TEST_F(Ephemeride, SiderealTimeEquationOfTimeAndFixedObliquityAscendant)
{
    struct Cas {
        const char *date, *heureUT;  // as swetest reads them
        int annee, mois, jour;
        double heureTU, longitude;  // degrees east
    };
    const Cas cas[] = {{"1.1.2000", "12:00", 2000, 1, 1, 12.0, 2.35},
                       {"14.7.1985", "10:30", 1985, 7, 14, 10.5, 2 + 20 / 60.0},
                       {"2.3.1850", "6:15", 1850, 3, 2, 6.25, -0.5},
                       {"1.12.2076", "4:45", 2076, 12, 1, 4.75, -74.0},
                       {"30.12.1999", "16:30", 1999, 12, 30, 16.5, 139.7},
                       {"20.6.2024", "22:00", 2024, 6, 20, 22.0, 18.95},
                       {"15.8.1920", "21:00", 1920, 8, 15, 21.0, -58.45},
                       {"7.1.2024", "14:00", 2024, 1, 7, 14.0, 2.35},
                       {"14.7.1985", "10:30", 1985, 7, 14, 10.5, -74.0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.date) + " " + c.heureUT + " UT at " + std::to_string(c.longitude));
        const double armc = ArmcSwetest(c.date, c.heureUT, c.longitude);
        ASSERT_FALSE(std::isnan(armc)) << "swetest";
        const double jd = swe_julday(c.annee, c.mois, c.jour, c.heureTU, SE_GREG_CAL);
        EXPECT_LT(SeparationDegres(RamcApparent(jd, c.longitude), armc) * 3600, 0.15);
    }

    // Equation of time in early November is about +16.4 minutes.
    EXPECT_NEAR(CalculerEquationDuTemps(swe_julday(2000, 11, 3, 12.0, SE_GREG_CAL)) * 60, 16.4, 0.1);

    // The angles of an ARMC, a latitude and an obliquity are the library's houses' at that
    // obliquity, whatever it is, and the chart's cusps are left alone.
    Cuspides[1] = 0.5f;
    for (double eps : {23.45, 23.4392911, 23.5}) {
        double cusps[13], ascmc[10], asc = 0, mc = 0;
        swe_houses_armc(123.0, 45.0, eps, 'P', cusps, ascmc);
        AnglesArmc(123.0 * DegVersRad, 45.0 * DegVersRad, eps * DegVersRad, asc, mc);
        EXPECT_NEAR(asc / DegVersRad, ascmc[0], 1e-9);
        EXPECT_NEAR(mc / DegVersRad, ascmc[1], 1e-9);
        EXPECT_NEAR(AscendantArmc(123.0 * DegVersRad, 45.0 * DegVersRad, eps * DegVersRad) / DegVersRad, ascmc[0], 1e-9);
    }
    EXPECT_EQ(Cuspides[1], 0.5f);
}

TEST_F(Ephemeride, HeliocentricNodesAndApsidesAgreeWithPublishedElements)
{
    // J2000 mean elements (Standish): Mars node 49.56°, perihelion 336.04°; the Earth's
    // perihelion 102.94° sits in the Sun's row; Jupiter node 100.47°. Osculating values stay
    // within a degree of them.
    const double jd = 2451545.0;
    CalculerNoeudsPlanetes(true, jd);
    EXPECT_EQ(DrapeauxSwe, 256);
    EXPECT_LT(SeparationDegres(Positions[5][4] / DegVersRad, 49.56), 1.0);
    EXPECT_LT(SeparationDegres(Positions[5][5] / DegVersRad, 336.04), 1.0);
    EXPECT_LT(SeparationDegres(Positions[6][4] / DegVersRad, 100.47), 1.0);
    EXPECT_LT(SeparationDegres(Positions[1][5] / DegVersRad, 102.94), 1.0);

    // Apsides: perihelion in column 5, aphelion over the speeds in column 3.
    CalculerApsidesPlanetes(true, jd);
    EXPECT_EQ(DrapeauxSwe, 256);
    EXPECT_LT(SeparationDegres(Positions[5][5] / DegVersRad, 336.04), 1.0);
    EXPECT_LT(SeparationDegres(Positions[5][3] / DegVersRad, 156.04), 1.0);
}

// The memo of positions serves a repeated request without the library, and never outlives
// what changes the library's answer for the same instant, body and flags: the flags themselves,
// the sidereal mode and the topocentric place (held inside the library), the ephemeris folder.
TEST_F(Ephemeride, RepeatedPositionsComeFromTheMemoUntilTheLibraryWouldAnswerOtherwise)
{
    const double jd = swe_julday(2010, 5, 17, 9.25, SE_GREG_CAL);  // ephemeris time
    const std::string date = "-b17.5.2010 -t9:15";
    ColonneCalcul = 2;

    // The same body twice: computed once, read back identical.
    OublierPositionsCalculees();
    uint64_t avant = NbCalculsSwe();
    CalculerMars(jd);
    const double mars = Positions[5][2];
    CalculerMars(jd);
    EXPECT_EQ(NbCalculsSwe() - avant, 1u);
    EXPECT_EQ(Positions[5][2], mars);
    auto geo = swetest::Executer(date + " -p4 -fPl");
    ASSERT_EQ(geo.size(), 1u);
    EXPECT_LT(SeparationDegres(mars / DegVersRad, geo[0][0]), 1e-6);

    struct Cas {
        const char* nom;
        int32_t drapeaux;
        std::function<void()> regler;  // the library's setting for this case
        std::string options;           // swetest's for the same
        int corps;                     // 2 the Moon, 5 Mars
    };
    const Cas cas[] = {
        {"heliocentric", 256 | SEFLG_HELCTR, [] {}, " -hel", 5},
        {"geocentric again", 256, [] {}, "", 5},
        {"sidereal Lahiri", 256 | SEFLG_SIDEREAL, [] { swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0); }, " -sid1", 5},
        {"sidereal Fagan-Bradley", 256 | SEFLG_SIDEREAL, [] { swe_set_sid_mode(SE_SIDM_FAGAN_BRADLEY, 0, 0); },
         " -sid0", 5},
        {"topocentric Paris", 256 | SEFLG_TOPOCTR, [] { swe_set_topo(2.35, 48.85, 0); }, " -topo2.35,48.85,0", 2},
        {"topocentric Sydney", 256 | SEFLG_TOPOCTR, [] { swe_set_topo(151.2, -33.87, 0); },
         " -topo151.2,-33.87,0", 2},
        {"geocentric Moon", 256, [] {}, "", 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.regler();
        DrapeauxSwe = c.drapeaux;
        if (c.corps == 2) CalculerLune(jd);
        else CalculerMars(jd);
        auto ref = swetest::Executer(date + " -p" + (c.corps == 2 ? "1" : "4") + c.options + " -fPl");
        ASSERT_EQ(ref.size(), 1u);
        EXPECT_LT(SeparationDegres(Positions[c.corps][2] / DegVersRad, ref[0][0]), 1e-6);
    }
    DrapeauxSwe = 256;

    // Another ephemeris folder: Ceres, read from the memo a moment ago, is not available there.
    const double ceresJd = swe_julday(2000, 1, 1, 0, SE_GREG_CAL);
    CalculerCorpsEquatorial(SE_CERES, ceresJd);
    ASSERT_GE(RetourSwe, 0);
    CalculerCorpsEquatorial(SE_CERES, ceresJd);
    ASSERT_GE(RetourSwe, 0);
    const std::filesystem::path vide = NouveauDossierEssai("ephe-memo");
    setenv("VESPRA_EPHE", vide.c_str(), 1);
    InitialiserCheminEphemerides();
    CalculerCorpsEquatorial(SE_CERES, ceresJd);
    EXPECT_LT(RetourSwe, 0);
    unsetenv("VESPRA_EPHE");
    InitialiserCheminEphemerides();
    CalculerCorpsEquatorial(SE_CERES, ceresJd);
    EXPECT_GE(RetourSwe, 0);
    std::filesystem::remove_all(vide);
}

// The mean Black Moon alone is one position (and the day's obliquity), not the four lunar
// points; a chart still gets all four for the windows that show them.
TEST_F(Ephemeride, MeanBlackMoonIsOnePositionAndAChartKeepsTheFourLunarPoints)
{
    LuneNoireMoyenne = true;
    const double jd = swe_julday(1994, 10, 3, 18.0, SE_GREG_CAL);  // UT
    OublierPositionsCalculees();
    ColonneCalcul = 2;
    const uint64_t avant = NbCalculsSwe();
    CalculerAstre(15, jd);
    EXPECT_EQ(NbCalculsSwe() - avant, 2u);
    auto ref = swetest::Executer("-b3.10.1994 -ut18:00 -pAtB -fPl");
    ASSERT_EQ(ref.size(), 3u);
    EXPECT_LT(SeparationDegres(Positions[15][2] / DegVersRad, ref[0][0]), 1e-3);  // delta T is ours

    ColonneCalcul = 1;
    CalculerPlanetes(1, jd);
    auto tt = swetest::Executer("-b3.10.1994 -t18:00 -pmtAB -fPl");
    ASSERT_EQ(tt.size(), 4u);
    for (int i = 0; i <= 3; ++i) EXPECT_LT(SeparationDegres(LongitudesNoeuds[i] / DegVersRad, tt[i][0]), 1e-6) << i;
    EXPECT_LT(SeparationDegres(Positions[14][1] / DegVersRad, tt[2][0]), 1e-6);
    LuneNoireMoyenne = false;
}

// The equation of time is worked out only when read, for the last Sun computed; a value set
// outright stays.
TEST_F(Ephemeride, EquationOfTimeIsTheLastSunsWhenRead)
{
    const double novembre = swe_julday(2000, 11, 3, 12.0, SE_GREG_CAL);
    const double fevrier = swe_julday(2000, 2, 11, 12.0, SE_GREG_CAL);
    ColonneCalcul = 1;
    CalculerSoleil(novembre);
    CalculerSoleil(fevrier);
    EXPECT_NEAR(EqTemps * 60.0f, -14.2, 0.1);  // mid-February: about 14 minutes slow
    CalculerPlanetes(1, novembre);
    EXPECT_NEAR(EqTemps * 60.0f, 16.4, 0.1);
    EqTemps = 0.5f;
    EXPECT_EQ(static_cast<float>(EqTemps), 0.5f);
    CalculerSoleil(fevrier);
    EqTemps = 0.25f;
    EXPECT_EQ(static_cast<float>(EqTemps), 0.25f);
}

// A computation tells of its own failures: one an earlier computation left noted neither refuses
// it nor is lost for the caller that reads the failures afterwards.
TEST_F(Ephemeride, AComputationTellsOfItsOwnFailuresAndKeepsTheEarlierOnes)
{
    OublierErreursEphemeride();
    ColonneCalcul = 1;
    CalculerAstre(1, 4.5e6);  // past the ephemeris
    ASSERT_TRUE(EphemerideEnEchec());
    const std::string avant = ErreurEphemerideTheme();
    {
        const TEchecsPropres propres;
        EXPECT_FALSE(EphemerideEnEchec());
        EXPECT_EQ(ErreurEphemerideTheme(), "");
        CalculerAstre(1, 2451545.0);
        EXPECT_FALSE(EphemerideEnEchec());
        {
            const TEchecsPropres interieur;
            CalculerAstre(1, -3.5e6);  // before it
            EXPECT_TRUE(EphemerideEnEchec());
        }
        EXPECT_TRUE(EphemerideEnEchec());
    }
    EXPECT_TRUE(EphemerideEnEchec());
    EXPECT_EQ(ErreurEphemerideTheme(), avant);
    OublierErreursEphemeride();
    {
        const TEchecsPropres propres;
    }
    EXPECT_FALSE(EphemerideEnEchec());
}

// A copy of the ephemeris folder (links to its files) whose planet or Moon file of 1800-2399 is
// cut short or has a stretch of its coefficients overwritten.
enum class Abime { Coupe, Brouille };
std::filesystem::path DossierAbime(const std::filesystem::path& source, const std::string& nom,
                                   const std::vector<std::pair<const char*, Abime>>& fichiers)
{
    namespace fs = std::filesystem;
    const fs::path dossier = NouveauDossierEssai(nom);
    for (const auto& f : fs::directory_iterator(source)) fs::create_symlink(f.path(), dossier / f.path().filename());
    for (const auto& [fichier, abime] : fichiers) {
        std::FILE* e = std::fopen((source / fichier).c_str(), "rb");
        std::string octets(fs::file_size(source / fichier), '\0');
        EXPECT_EQ(std::fread(octets.data(), 1, octets.size(), e), octets.size());
        std::fclose(e);
        if (abime == Abime::Coupe)
            octets.resize(std::string(fichier).rfind("semo", 0) == 0 ? 50000 : 100000);
        else
            for (size_t i = 300000; i < 350000; ++i) octets[i] = static_cast<char>(octets[i] * 7 + 13);
        fs::remove(dossier / fichier);
        std::FILE* s = std::fopen((dossier / fichier).c_str(), "wb");
        std::fwrite(octets.data(), 1, octets.size(), s);
        std::fclose(s);
    }
    return dossier;
}

// After a read failed on a damaged file, the library blames a whole file it read before and
// refuses positions whole files give: once the minor planets of June 1800 failed on the damaged
// files of 1800-2399 (no failure the chart stops on: they are only unavailable), the Sun and the
// Moon of December 1799, read from the whole files of 1200-1799, came back "semo_12.se1 is
// damaged". Each position whole files give is still the library's, and a failure names the
// damaged file.
TEST_F(Ephemeride, AFailureOnADamagedFileLeavesTheWholeFilesAnswering)
{
    const std::string avantEphe = swetest::DossierEphe();
    const double decembre1799 = swe_julday(1799, 12, 20, 0.0, SE_GREG_CAL);  // UT
    const double juin1800 = swe_julday(1800, 6, 2, 0.0, SE_GREG_CAL);
    const auto ref = swetest::Executer("-b20.12.1799 -ut0:00 -p01 -fPl");
    ASSERT_EQ(ref.size(), 2u);
    const std::filesystem::path dossier =
        DossierAbime(avantEphe, "ephe-suite", {{"sepl_18.se1", Abime::Coupe}, {"semo_18.se1", Abime::Coupe}});
    swe_close();
    setenv("VESPRA_EPHE", dossier.c_str(), 1);
    InitialiserCheminEphemerides();
    ColonneCalcul = 1;
    OublierErreursEphemeride();
    CalculerAstre(2, decembre1799);
    CalculerAsteroides(1, JdUTVersJdTT(juin1800));
    EXPECT_FALSE(EphemerideEnEchec()) << ErreurEphemerideTheme();
    OublierPositionsCalculees();
    for (const int point : {2, 1}) {
        SCOPED_TRACE(point);
        CalculerAstre(point, decembre1799);
        EXPECT_FALSE(EphemerideEnEchec()) << ErreurEphemerideTheme();
        EXPECT_LT(SeparationDegres(Positions[point][1] / DegVersRad, ref[point == 1 ? 0 : 1][0]), 1.0 / 3600);
    }
    CalculerAsteroides(1, JdUTVersJdTT(juin1800));
    CalculerAstre(2, juin1800);
    EXPECT_TRUE(EphemerideEnEchec());
    EXPECT_EQ(ErreurEphemerideTheme().find("semo_12"), std::string::npos) << ErreurEphemerideTheme();
    EXPECT_NE(ErreurEphemerideTheme().find("_18.se1 du dossier"), std::string::npos) << ErreurEphemerideTheme();
    OublierErreursEphemeride();
    swe_close();
    std::filesystem::remove_all(dossier);
    setenv("VESPRA_EPHE", avantEphe.c_str(), 1);
    InitialiserCheminEphemerides();
}

// Each library error reaches the user in French and names the file the library names, the one at
// fault: a Moon file cut short is named alone though the library blames the planet file for every
// planet; both files cut are both named; a planet file whose coefficients were overwritten is
// named as damaged, never in the library's English, and the asteroid file beside it, present and
// whole, is not called missing.
TEST_F(Ephemeride, LibraryErrorsAreNamedInFrenchWithTheFileAtFault)
{
    const double jd2026 = 2461206.5;  // 15 June 2026, in the damaged files' years
    const std::string avantEphe = swetest::DossierEphe();
    struct Cas {
        const char* nom;
        std::vector<std::pair<const char*, Abime>> fichiers;
        std::vector<const char*> nommes, taisus;  // files the boxes name, and do not
    };
    const Cas cas[] = {
        {"lune", {{"semo_18.se1", Abime::Coupe}}, {"semo_18.se1"}, {"sepl_18.se1", "seas_18.se1"}},
        {"deux", {{"sepl_18.se1", Abime::Coupe}, {"semo_18.se1", Abime::Coupe}}, {"sepl_18.se1", "semo_18.se1"}, {"seas_18.se1"}},
        {"planetes", {{"sepl_18.se1", Abime::Brouille}}, {"sepl_18.se1"}, {"semo_18.se1", "seas_18.se1"}},
    };
    const char* anglais[] = {"Ephemeris", "ephemeris file", "damaged", "coefficients", "not found", "instead"};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::filesystem::path dossier = DossierAbime(avantEphe, std::string("ephe-") + c.nom, c.fichiers);
        swe_close();
        setenv("VESPRA_EPHE", dossier.c_str(), 1);
        InitialiserCheminEphemerides();
        EffacerMessagesEnregistres();
        EXPECT_FALSE(VerifierFichiersPlanetes(jd2026));
        VerifierFichierAsteroides(jd2026);
        // Each computation that meets the files, in the order a program would: the chart's
        // bodies, then a lone planet of a search.
        std::vector<std::string> textes;
        for (const MessageAffiche& m : MessagesEnregistres()) textes.push_back(m.texte);
        for (const int32_t point : {1, 2, 6}) {
            OublierErreursEphemeride();
            ColonneCalcul = 1;
            CalculerAstre(point, jd2026);
            textes.push_back(ErreurEphemerideTheme());
        }
        // Under a user's action the first failure stops it with the same words.
        try {
            const TArretEphemeride arret;
            CalculerPlanetes(2, JdUTVersJdTT(jd2026));
            ADD_FAILURE() << "no stop";
        } catch (const EEphemerideEnEchec& e) {
            textes.push_back(e.what());
            EXPECT_NE(textes.back().find("Le calcul est arrêté."), std::string::npos);
        }
        // A search asked in whole files that fails in the damaged ones (the solar eclipses from
        // 20 December 1799: the files of 1800-2399 are cut short from 1800 on) names a damaged
        // file, the one it failed on, and no whole one.
        if (std::string(c.nom) != "planetes") {
            OublierErreursEphemeride();
            double instants[10];
            int32_t type = 0;
            ChercherEclipseSolaire(false, instants, type, 2378484.5);
            EXPECT_LT(type, 0);
            const std::string eclipse = ErreurEphemerideTheme();
            SCOPED_TRACE(eclipse);
            EXPECT_TRUE(std::any_of(c.nommes.begin(), c.nommes.end(), [&](const char* f) {
                return eclipse.find(std::string(f) + " du dossier " + dossier.string() + " est endommagé.") != std::string::npos;
            }));
            for (const char* f : c.taisus) EXPECT_EQ(eclipse.find(f), std::string::npos);
        }
        for (const std::string& t : textes) {
            SCOPED_TRACE(t);
            for (const char* f : c.nommes)
                EXPECT_NE(t.find(std::string(f) + " du dossier " + dossier.string() + " est endommagé."),
                          std::string::npos);
            for (const char* f : c.taisus) EXPECT_EQ(t.find(f), std::string::npos);
            for (const char* a : anglais) EXPECT_EQ(t.find(a), std::string::npos);
            EXPECT_EQ(t.find("absent"), std::string::npos);
            EXPECT_EQ(t.find("ne contient pas"), std::string::npos);
        }
        swe_close();
        std::filesystem::remove_all(dossier);
    }
    setenv("VESPRA_EPHE", avantEphe.c_str(), 1);
    InitialiserCheminEphemerides();
    EffacerMessagesEnregistres();

    // The library's other words, each in French: missing is said only of a missing file; an
    // instant past the files' span is named as such.
    const std::string present = "seas_18.se1", absent = "se00433.se1";
    struct Texte {
        std::string bibliotheque, attendu;
    };
    const std::string dossier = swetest::DossierEphe();
    const Texte table[] = {
        {"SwissEph file '" + absent + "' not found in PATH '" + dossier + "'", "Le fichier d'éphémérides " + absent + " est absent du dossier "},
        {"SwissEph file '" + present + "' not found in PATH '" + dossier + "'", "Le fichier d'éphémérides " + present + " du dossier " + dossier + " ne peut pas être lu."},
        {"error in ephemeris file /x/sepl_18.se1: 31 coefficients instead of 26. ", "Le fichier d'éphémérides sepl_18.se1 du dossier " + dossier + " est endommagé."},
        {"Ephemeris file is damaged (1). ", "Un fichier d'éphémérides du dossier " + dossier + " est endommagé."},
        {"jd 4000000.000000 > upper limit 3817812.500000;", "La date est hors des éphémérides"},
        {"SwissEph file 'sepl_54.se1' not found in PATH '" + dossier + "'", "La date est hors des éphémérides"},
        {"something new from the library", "Les éphémérides n'ont pas pu calculer une position"},
    };
    for (const Texte& t : table) {
        const std::string francais = ErreurEphemerideEnFrancais(t.bibliotheque);
        EXPECT_EQ(francais.rfind(t.attendu, 0), 0u) << francais;
        for (const char* a : anglais) EXPECT_EQ(francais.find(a), std::string::npos) << francais;
    }
}

// An instant past the ephemeris computes nothing: under a user's action the first position asked
// there ends it with the French cause.
TEST_F(Ephemeride, InstantsPastTheEphemerisStopTheAction)
{
    const double apres = swe_julday(5401, 6, 1, 0.0, SE_GREG_CAL);
    for (const int32_t point : {1, 2, 5}) {
        SCOPED_TRACE(point);
        ColonneCalcul = 2;
        try {
            const TArretEphemeride arret;
            CalculerAstre(point, apres);
            ADD_FAILURE() << "computed";
        } catch (const EEphemerideEnEchec& e) {
            EXPECT_EQ(std::string(e.what()).rfind("La date est hors des éphémérides", 0), 0u) << e.what();
        }
    }
    // Without one, the failure is only noted, for the caller to name.
    OublierErreursEphemeride();
    CalculerAstre(1, apres);
    EXPECT_TRUE(EphemerideEnEchec());
    OublierErreursEphemeride();
}

}  // namespace
