// The measures of a chart checked against the library's own tool: rising durations against the
// published figures for Paris, the topocentric Moon against `swetest -topo`, the passages against
// `swetest -rise` / `-metr`, and the planetary hours against the weekday rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <swephexp.h>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/SweTest.h"
#include "techniques/ephemerides/SortieSwetest.h"
#include "core/Varglob.h"
#include "support/DossierEssai.h"
#include "techniques/ephemerides/MesuresCalculs.h"
#include "techniques/synastry/SynastryDomitude.h"
#include "core/Angles.h"

namespace {
double ObliquiteSwetest(const std::string& date)
{
    const std::string commande =
        "swetest -b" + date + " -ut12:00 -p0 '-edir" + swetest::DossierEphe() + "' 2>/dev/null";
    double eps = NAN;
    if (FILE* f = popen(commande.c_str(), "r")) {
        char ligne[512];
        while (fgets(ligne, sizeof ligne, f))
            if (const char* p = std::strstr(ligne, "Epsilon (t/m)")) {
                int d = 0, m = 0;
                double s = 0;
                if (std::sscanf(p + 13, " %d°%d'%lf", &d, &m, &s) == 3) eps = d + m / 60.0 + s / 3600;
            }
        pclose(f);
    }
    return eps;
}

// "hh:mm:ss.s" of a swetest rise/transit line after the label, as a Julian day UT.
double InstantSwetest(const std::string& sortie, const std::string& etiquette)
{
    const size_t p = sortie.find(etiquette);
    if (p == std::string::npos) return NAN;
    int j = 0, mo = 0, a = 0, h = 0, mi = 0;
    double s = 0;
    if (std::sscanf(sortie.c_str() + p + etiquette.size(), " %d.%d.%d %d:%d:%lf", &j, &mo, &a, &h, &mi, &s) != 6)
        return NAN;
    return DateVersJd(j, mo, a, (h + mi / 60.0 + s / 3600) / 24);
}


class MesuresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        InitialiserCheminEphemerides();
    }
};

TEST_F(MesuresTest, DureesDAscensionAParisEn2024)
{
    const double eps = ObliquiteSwetest("1.1.2024");
    ASSERT_FALSE(std::isnan(eps));
    const double phi = (48 + 51 / 60.0) * DegVersRad;
    const auto d = DureesAscension(phi, eps * DegVersRad);
    // Seconds of sidereal time: Aries 00h57m55s, Taurus 01h14m02s, Gemini 01h49m03s, Cancer
    // 02h28m23s; the signs of long ascension mirror those of short ascension.
    const struct {
        int signe;
        double secondes;
    } cas[] = {{1, 57 * 60 + 55}, {2, 3600 + 14 * 60 + 2}, {3, 3600 + 49 * 60 + 3}, {4, 7200 + 28 * 60 + 23},
               {12, 57 * 60 + 55}, {11, 3600 + 14 * 60 + 2}, {10, 3600 + 49 * 60 + 3}, {9, 7200 + 28 * 60 + 23}};
    for (const auto& c : cas) EXPECT_NEAR(d[c.signe] / 15 * 3600, c.secondes, 2) << "signe " << c.signe;
    // Where every sign rises they add up to a whole day, at any such latitude.
    for (double lat : {0.0, 23.5, 48.85, 60.0, -35.0}) {
        const auto e = DureesAscension(lat * DegVersRad, eps * DegVersRad);
        double somme = 0;
        for (int o = 1; o <= 12; ++o) somme += e[o];
        EXPECT_NEAR(somme, 360, 1e-9) << lat;
    }
    // The shown form: hours, minutes, seconds of the duration.
    EXPECT_EQ(FormaterHeureHMS(d[1] / 15).substr(0, 6), "00h57m");
}

TEST_F(MesuresTest, PointsDuDemiArcDeLAscendantSontLesDegresQuiSeLevent)
{
    // Each point is the degree that rises when the sky has turned by its oblique ascension: the
    // first is the Ascendant itself a third of its semi-arc later. Checked against the library's
    // Ascendant for the right ascension of the meridian that the point's oblique ascension gives.
    const double eps = 23.4385 * DegVersRad, phi = 48.85 * DegVersRad, ramc = 292.85 * DegVersRad;
    double cusps[13], ascmc[10];
    swe_houses_armc(ramc / DegVersRad, phi / DegVersRad, eps / DegVersRad, 'P', cusps, ascmc);
    const double asc = ascmc[0] * DegVersRad;
    const double decAsc = ArcSinus(std::sin(eps) * std::sin(asc));
    const auto p = PointsDemiArcAscendant(phi, eps, ramc, decAsc);
    const double dsa = ArcCosinus(-std::tan(phi) * std::tan(decAsc));
    for (int k : {1, 3, 6, 7, 12}) {
        const double pas = k <= 6 ? k * dsa / 3 : 2 * dsa + (k - 6) * (Pi - dsa) / 3;
        swe_houses_armc(NormaliserAngle(ramc + pas) / DegVersRad, phi / DegVersRad, eps / DegVersRad, 'P', cusps, ascmc);
        EXPECT_NEAR(std::remainder(p[k] / DegVersRad - ascmc[0], 360), 0, 1e-6) << k;
    }
    // Twelve thirds of the two semi-arcs turn the sky once: the last point is the Ascendant.
    EXPECT_NEAR(std::remainder(p[12] - asc, 2 * Pi), 0, 1e-9);
}

TEST_F(MesuresTest, LuneTopocentriqueAParisCommeSwetestTopo)
{
    // Paris, 11 January 2024 at 12h00 UT: the geocentric Moon and the local sidereal angle from
    // swetest, the topocentric place from swetest -topo.
    const std::string date = "-b11.1.2024 -ut12:00";
    const auto geo = swetest::Executer(date + " -p1 -fadR", false);
    const auto topo = swetest::Executer(date + " -p1 -topo2.35,48.85,0 -fadl", false);
    ASSERT_EQ(geo.size(), 1u);
    ASSERT_EQ(topo.size(), 1u);
    const std::string maisons = SortieSwetest(date + " -p0 -house2.35,48.85,P -fPl");
    const size_t p = maisons.find("ARMC");
    ASSERT_NE(p, std::string::npos);
    const double armc = std::atof(maisons.c_str() + p + 4);
    const double jdTT = JdUTVersJdTT(DateVersJd(11, 1, 2024, 0.5));
    const TPositionTopo t =
        PositionTopocentrique(1, jdTT, 2.35, 48.85 * DegVersRad, armc * DegVersRad, geo[0][0] * DegVersRad, geo[0][1] * DegVersRad);
    // The Moon stands near the meridian: its parallax of about a degree lowers its declination;
    // the table gives swetest's place to a tenth of a second of arc.
    EXPECT_GT(std::fabs(t.declinaison / DegVersRad - geo[0][1]), 0.5);
    EXPECT_NEAR(std::remainder(t.ascDroite / DegVersRad - topo[0][0], 360) * 3600, 0, 0.1);
    EXPECT_NEAR((t.declinaison / DegVersRad - topo[0][1]) * 3600, 0, 0.1);
    EXPECT_NEAR(std::remainder(t.longitude / DegVersRad - topo[0][2], 360) * 3600, 0, 0.1);
    EXPECT_LT(t.hauteurTopo, t.hauteurGeo);  // the parallax lowers the Moon
}

TEST_F(MesuresTest, PassagesDuSoleilCommeSwetestEtSoleilDeMinuitSansLever)
{
    const double debut = DateVersJd(11, 1, 2024, 0);
    const std::string rise = SortieSwetest("-b11.1.2024 -rise -p0 -geopos2.35,48.85,0 -norefrac -disccenter -n1");
    const std::string metr = SortieSwetest("-b11.1.2024 -metr -p0 -geopos2.35,48.85,0 -n1");
    const struct {
        int32_t evenement;
        const std::string* sortie;
        const char* etiquette;
    } cas[] = {{EvLever, &rise, "rise"}, {EvCoucher, &rise, "set"},
               {EvCulmination, &metr, "mtransit"}, {EvNadir, &metr, "itransit"}};
    for (const auto& c : cas) {
        const double attendu = InstantSwetest(*c.sortie, c.etiquette);
        ASSERT_FALSE(std::isnan(attendu)) << c.etiquette;
        const auto t = InstantPassage(0, c.evenement, debut, 2.35, 48.85);
        ASSERT_TRUE(t.has_value()) << c.etiquette;
        EXPECT_NEAR((*t - attendu) * 1440, 0, 1) << c.etiquette;
    }
    // At 70° N at midsummer the Sun neither rises nor sets: nothing to show.
    const double juin = DateVersJd(21, 6, 2024, 0);
    EXPECT_FALSE(InstantPassage(0, EvLever, juin, 20, 70).has_value());
    EXPECT_FALSE(InstantPassage(0, EvCoucher, juin, 20, 70).has_value());
    EXPECT_TRUE(InstantPassage(0, EvCulmination, juin, 20, 70).has_value());
}

TEST_F(MesuresTest, HeuresPlanetairesSuiventLaSequenceChaldeenne)
{
    // Each weekday's first hour is its ruler; its first night hour the planet twelve steps on.
    const struct {
        int jour;
        int premiere, premiereNuit;
    } cas[] = {{0, 1, 6}, {1, 2, 4}, {2, 5, 7}, {3, 3, 1}, {4, 6, 2}, {5, 4, 5}, {6, 7, 3}};
    for (const auto& c : cas) {
        const THeuresPlanetaires h = CalculerHeuresPlanetaires(180, 90 * DegVersRad, c.jour);
        EXPECT_EQ(h.maitre[0], c.premiere) << c.jour;
        EXPECT_EQ(h.maitre[12], c.premiereNuit) << c.jour;
        // The day's last night hour comes just before the next day's ruler in the sequence.
        const THeuresPlanetaires lendemain = CalculerHeuresPlanetaires(180, 90 * DegVersRad, (c.jour + 1) % 7);
        EXPECT_EQ(PositionSequence(h.maitre[23]) % 7 + 1, PositionSequence(lendemain.maitre[0])) << c.jour;
    }
    // Unequal hours: a long summer day at noon 12h, sunrise 4h, sunset 20h.
    const THeuresPlanetaires ete = CalculerHeuresPlanetaires(180, 120 * DegVersRad, 0);
    EXPECT_NEAR(ete.debut[0], 4, 1e-9);
    EXPECT_NEAR(ete.debut[6], 12, 1e-9);
    EXPECT_NEAR(ete.debut[12], 20, 1e-9);
    EXPECT_NEAR(ete.debut[1] - ete.debut[0], 16.0 / 12, 1e-9);
    EXPECT_NEAR(ete.debut[13] - ete.debut[12], 8.0 / 12, 1e-9);
    // Where the Sun never sets (semi-arc pi) the night hours all start at the same moment.
    const THeuresPlanetaires polaire = CalculerHeuresPlanetaires(180, Pi, 0);
    EXPECT_NEAR(polaire.debut[23], polaire.debut[12], 1e-9);
    EXPECT_NEAR(polaire.debut[12], 24, 1e-9);
}

TEST_F(MesuresTest, AiguilleDuSoleilSelonSaPlaceDansSonArc)
{
    const double phi = 48.85 * DegVersRad, dec = 10 * DegVersRad, alpha = 1.0;
    const double dsa = DemiArcDiurne(phi, dec);
    const struct {
        const char* moment;
        double ramc;
        double angle;
    } cas[] = {{"midi vrai", alpha, Pi / 2},
               {"lever", alpha - dsa, Pi},
               {"coucher", alpha + dsa, 0},
               {"minuit", alpha + Pi, 3 * Pi / 2},
               {"mi-matinée", alpha - dsa / 2, 3 * Pi / 4}};
    for (const auto& c : cas)
        EXPECT_NEAR(std::remainder(AngleAiguille(NormaliserAngle(c.ramc), alpha, dec, phi) - c.angle, 2 * Pi), 0,
                    1e-6)
            << c.moment;
}

}  // namespace
