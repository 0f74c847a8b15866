// Day and night, and the houses a chart really has, where the polar circles make them hard: the
// oracle is the Swiss Ephemeris called here directly (the Sun's true altitude from swe_azalt, the
// house cusps and their failure flag from swe_houses_ex2), never the program's own geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/Messages.h"  // before the library header, whose macros take its names

#include <swephexp.h>

#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "support/ThemeEssai.h"
#include "support/DossierEssai.h"
#include "techniques/points/CalculPoints.h"
#include "techniques/traditional/MedievalCalcul.h"

namespace {

// The places of the table: 35° S, 49° N, 60° N and Tromsø (69°39′ N), all at Tromsø's longitude,
// so that the same clock hours sweep the Sun round the sky.
constexpr double LatitudesTable[] = {-35.0, 49.0, 60.0, 69.65};
constexpr double LongitudeTable = 18.95;
constexpr int AnneesTable[] = {1500, 1700, 1900, 1990, 2100};

struct TCiel {
    double hauteur;   // the Sun's true altitude, degrees (no refraction)
    double soleil;    // its ecliptic longitude, degrees
    double armc, asc; // degrees
    double obliquite; // true obliquity, degrees
    bool mcAuDessus;  // the MC above the horizon: the Ascendant is then the usual one, the
                      // lower half of the ecliptic from it to the Descendant
};

TCiel CielDeLaBibliotheque(double jdUT, double latitude, double longitude)
{
    TCiel c{};
    char erreur[AS_MAXCH] = "";
    double x[6] = {};
    swe_calc_ut(jdUT, SE_SUN, SEFLG_SWIEPH, x, erreur);
    c.soleil = x[0];
    double eq[6] = {};
    swe_calc_ut(jdUT, SE_SUN, SEFLG_SWIEPH | SEFLG_EQUATORIAL, eq, erreur);
    double geo[3] = {longitude, latitude, 0}, az[3] = {};
    swe_azalt(jdUT, SE_EQU2HOR, geo, 0, 0, eq, az);
    c.hauteur = az[1];
    double nut[6] = {};
    swe_calc_ut(jdUT, SE_ECL_NUT, 0, nut, erreur);
    c.obliquite = nut[0];
    double cusps[13] = {}, ascmc[10] = {};
    swe_houses_ex2(jdUT, 0, latitude, longitude, 'O', cusps, ascmc, nullptr, nullptr, erreur);
    c.asc = ascmc[0];
    c.armc = ascmc[2];
    double mc[3] = {ascmc[1], 0, 1}, hor[3] = {};
    swe_azalt(jdUT, SE_ECL2HOR, geo, 0, 0, mc, hor);
    c.mcAuDessus = hor[1] > 0;
    return c;
}

}  // namespace

// Over latitudes from 35° S to 69° N, eras from 1500 to 2100, the solstices and an equinox and
// every 78 minutes of the day: the Sun is below the horizon for the program exactly when the library's true
// altitude is negative; where the MC stands above the horizon, that is the old "Sun less than 180°
// after the Ascendant"; beyond the polar circle, where the MC can sink below it, the old rule
// named day for night and night for day.
TEST(Secte, DayAndNightFollowTheSunsTrueAltitude)
{
    InitialiserCheminEphemerides();
    int cas = 0, irreguliers = 0, ancienneRegleFausse = 0;
    double pireHauteurFausse = 0;
    for (double latitude : LatitudesTable)
        for (int annee : AnneesTable)
            for (int mois : {3, 6, 12})
                for (double heure = 0.2; heure < 24; heure += 1.3) {
                    const double jd = swe_julday(annee, mois, 21, heure,
                                                 annee < 1583 ? SE_JUL_CAL : SE_GREG_CAL);
                    const TCiel c = CielDeLaBibliotheque(jd, latitude, LongitudeTable);
                    if (std::fabs(c.hauteur) < 0.01) continue;  // the Sun's latitude decides there
                    ++cas;
                    const bool programme =
                        SoleilSousHorizon(c.soleil * DegVersRad, c.armc * DegVersRad, latitude * DegVersRad, c.obliquite * DegVersRad);
                    const std::string ou = std::to_string(latitude) + " " + std::to_string(annee) + "/" +
                                           std::to_string(mois) + " " + std::to_string(heure) + "h UT";
                    EXPECT_EQ(programme, c.hauteur < 0) << ou << " altitude " << c.hauteur;
                    const bool ancienne = NormaliserAngle((c.soleil - c.asc) * DegVersRad) < Pi;
                    if (c.mcAuDessus) {
                        EXPECT_EQ(programme, ancienne) << ou;
                    } else {
                        ++irreguliers;
                        EXPECT_GT(std::fabs(latitude), 66.0) << ou;
                    }
                    if (ancienne != (c.hauteur < 0)) {
                        ++ancienneRegleFausse;
                        pireHauteurFausse = std::max(pireHauteurFausse, std::fabs(c.hauteur));
                    }
                }
    EXPECT_GT(cas, 1000);
    EXPECT_GT(irreguliers, 0);
    EXPECT_GT(ancienneRegleFausse, 0);
    std::printf("%d cases; %d with the MC below the horizon; the Ascendant rule wrong in %d, the Sun "
                "up to %.1f° on the other side of the horizon\n",
                cas, irreguliers, ancienneRegleFausse, pireHauteurFausse);
}

// Placidus and Koch where the library can compute them and where it falls back to Porphyry,
// against its own flag; the other systems are always computed as asked.
TEST(Secte, HousesFallBackWhereTheLibrarySays)
{
    InitialiserCheminEphemerides();
    const char lettres[12] = {0, 'P', 'R', 'C', 'P', 'B', 'K', 'O', 'T', 'P', 'X', 'E'};
    int refus = 0;
    for (double latitude : LatitudesTable)
        for (int annee : AnneesTable)
            for (int heure : {2, 10, 18}) {
                const double jd = swe_julday(annee, 12, 21, heure, annee < 1583 ? SE_JUL_CAL : SE_GREG_CAL);
                LongitudeLieu = LongitudeTable;
                for (uint8_t s = 1; s <= 11; ++s) {
                    double cusps[13] = {}, ascmc[10] = {};
                    char erreur[AS_MAXCH] = "";
                    const int r = swe_houses_ex2(jd, 0, latitude, LongitudeTable, lettres[s], cusps, ascmc,
                                                 nullptr, nullptr, erreur);
                    const bool echec = r < 0 && s != 4 && s != 9;
                    CalculerMaisons(s, jd, latitude * DegVersRad, 23.44 * DegVersRad);
                    EXPECT_EQ(SystemeMaisonsRefuse, echec ? s : 0) << latitude << " " << annee << " " << int(s);
                    EXPECT_STREQ(NomSystemeMaisonsUtilise(s), echec ? "Porphyrius" : NomsSystemesMaisons[s]);
                    refus += echec;
                }
            }
    EXPECT_GT(refus, 0);
}

// Tromsø, 21 December 1990 at 10h00 (zone 1 east), Placidus: the Sun stands 4.9° below the
// horizon, and so does the MC, which turns the old rule upside down. The chart is a night chart for
// the Part of Fortune, the Arabic parts and the firdaria; its cusps are Porphyry's and are named
// so, and the reason is given in French.
TEST(Secte, TromsoChartIsANightChartWithPorphyryHouses)
{
    TFicheClient f = FicheTromso1990();
    PreparerCalculTheme(f);
    ModePartFortune = 'o';
    CalculerThemeCourant(0.12217305f);
    CopierRadix();

    const double jd = swe_julday(1990, 12, 21, 9.0, SE_GREG_CAL);
    const TCiel c = CielDeLaBibliotheque(jd, 69 + 39 / 60.0, 18 + 57 / 60.0);
    ASSERT_NEAR(c.hauteur, -4.9, 0.1);
    ASSERT_FALSE(c.mcAuDessus);
    const TSoleilLocal s = SoleilLocalCourant();
    EXPECT_NEAR(s.hauteur / DegVersRad, c.hauteur, 0.01);
    EXPECT_TRUE(ThemeNocturneCourant());
    EXPECT_TRUE(ThemeNocturneCourant(6));

    // Part of Fortune by night: Ascendant + Sun - Moon.
    EXPECT_NEAR(Positions[15][1], NormaliserAngle(Positions[11][1] + Positions[1][1] - Positions[2][1]), 1e-9);
    EXPECT_TRUE(DonneesPartsDuTheme().Nocturne);
    const TThemeMedieval t = CapturerThemeMedieval();
    EXPECT_TRUE(NaissanceNocturneTheme(t));
    // The night order of the firdaria begins with the Moon.
    EXPECT_EQ(CalculerFirdaria(t.JourJulien, NaissanceNocturneTheme(t), false).front().Maitre, 2);

    EXPECT_EQ(SystemeMaisonsRefuse, 1);
    EXPECT_STREQ(NomSystemeMaisonsUtilise(SystemeMaisons), "Porphyrius");
    EXPECT_STREQ(NomSystemeMaisonsUtilise(t.SystemeMaisons, t.SystemeMaisonsRefuse), "Porphyrius");
    EXPECT_EQ(RaisonSystemeMaisonsRemplace(),
              "Les maisons Placidus ne peuvent pas être calculées à la latitude de ce thème (69N39) : "
              "au-delà du cercle polaire, des degrés de l'écliptique ne se lèvent ni ne se couchent. Le "
              "thème est domifié en Porphyrius.");
    // The cusps are the library's Porphyry cusps.
    double cusps[13] = {}, ascmc[10] = {};
    char erreur[AS_MAXCH] = "";
    swe_houses_ex2(JourJulien, 0, 69 + 39 / 60.0, 18 + 57 / 60.0, 'O', cusps, ascmc, nullptr, nullptr, erreur);
    for (int i = 1; i <= 12; ++i) EXPECT_NEAR(Cuspides[i] / DegVersRad, cusps[i], 1e-3) << i;

    // The same place at midsummer, half past midnight: the Sun is up, a day chart.
    f.Date = "21/06/1990";
    f.Heure = "00h30m00";
    f.Fuseau = "2.00.00";
    FicheCourante = f;
    CalculerThemeCourant(0.12217305f);
    EXPECT_FALSE(ThemeNocturneCourant());
    EXPECT_NEAR(Positions[15][1], NormaliserAngle(Positions[11][1] + Positions[2][1] - Positions[1][1]), 1e-9);
}
