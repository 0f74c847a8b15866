// The searches of the sky against the natal chart, checked against swetest: eclipse maxima
// (-solecl, -lunecl), the Moon's quarters to natal Saturn, the returns of the natal Moon-Sun and
// Venus-Mars angles, a station; and the rules around them (sign rulers, summer time).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <swephexp.h>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Varglob.h"
#include "support/InstantsSwetest.h"
#include "techniques/ciel/CielCalculs.h"
#include "techniques/transits/FixtureCurie.h"
#include "core/Angles.h"
#include "tests/support/InstantAttendu.h"
#include "tests/support/InstantLisible.h"
#include "support/AnglesBibliotheque.h"
#include "support/BissectionBibliotheque.h"
#include "support/EcartAngles.h"

namespace {

// "-lunecl".
std::vector<double> MaximaSwetest(const char* genre, const char* depuis, int nombre)
{
    const std::string commande = std::string("swetest ") + genre + " -b" + depuis + " -n" +
                                 std::to_string(nombre) + " -head '-edir" + swetest::DossierEphe() + "' 2>/dev/null";
    std::vector<double> jours;
    if (FILE* f = popen(commande.c_str(), "r")) {
        char ligne[512];
        while (fgets(ligne, sizeof ligne, f)) {
            if (!std::strstr(ligne, "saros")) continue;
            std::stringstream ss(ligne);
            std::string mot, dernier;
            while (ss >> mot) dernier = mot;
            jours.push_back(std::atof(dernier.c_str()));
        }
        pclose(f);
    }
    return jours;
}

// Moon minus Sun (or Venus minus Mars) at jdUT according to swetest, degrees in [0, 360).
double AngleSwetest(char a, char b, double jdUT)
{
    const auto l = swetest::LongitudesVitesses(std::string{a, b}, jdUT);
    return l.size() == 2 ? std::fmod(l[0][0] - l[1][0] + 720, 360) : NAN;
}

class CielCalculs : public FixtureCurie {
protected:
    double Separation() const override { return 7; }
};

// The year's four eclipses, in time order whatever their kind, each at swetest's maximum; the
// sign of the eclipsed luminary gives its rulers.
TEST_F(CielCalculs, EclipsesOfAYearInTimeOrderAtTheLibrarysMaxima)
{
    const auto lignes = EclipsesEtVous(2024, 2024, 2 * DegVersRad, RadixCourant());
    ASSERT_EQ(lignes.size(), 4u);
    const auto solaires = MaximaSwetest("-solecl", "1.1.2024", 2);
    const auto lunaires = MaximaSwetest("-lunecl", "1.1.2024", 2);
    ASSERT_EQ(solaires.size(), 2u);
    ASSERT_EQ(lunaires.size(), 2u);
    const struct {
        bool solaire;
        double swe;
        const char* date;
    } attendu[] = {{false, lunaires[0], "25.03.2024"}, {true, solaires[0], "08.04.2024"},
                   {false, lunaires[1], "18.09.2024"}, {true, solaires[1], "02.10.2024"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(attendu[i].date);
        EXPECT_EQ(lignes[i].Solaire, attendu[i].solaire);
        EXPECT_NEAR(lignes[i].Instant, attendu[i].swe, 60.0 / 86400);
        EXPECT_EQ(JdVersDate(lignes[i].Instant), attendu[i].date);
        const double lum = swetest::LongitudeUT(attendu[i].solaire ? '0' : '1', attendu[i].swe);
        EXPECT_LT(swetest::EcartSecondesArc(lignes[i].Longitude / DegVersRad, lum), 60);
    }
    // 8 April 2024, Sun in Aries: Mars, Mars again, the Sun.
    EXPECT_EQ(lignes[1].M1, 5);
    EXPECT_EQ(lignes[1].M2, 5);
    EXPECT_EQ(lignes[1].M3, 1);
    // An end year before the start year: nothing.
    EXPECT_TRUE(EclipsesEtVous(2025, 2024, 2 * DegVersRad, RadixCourant()).empty());
}

TEST_F(CielCalculs, RulersFollowTheSignOfTheEclipsedLuminary)
{
    // 14.12.2020 in Sagittarius, 04.12.2021 in Sagittarius, 25.10.2022 in Scorpio (solar).
    const struct {
        const char* date;
        int m1, m2, m3;
    } cas[] = {{"14.12.2020", 6, 6, 0}, {"04.12.2021", 6, 6, 0}, {"25.10.2022", 5, 10, 8}};
    const auto lignes = EclipsesEtVous(2020, 2022, 2 * DegVersRad, RadixCourant());
    for (const auto& c : cas) {
        SCOPED_TRACE(c.date);
        bool vu = false;
        for (const auto& l : lignes) {
            if (!l.Solaire || JdVersDate(l.Instant) != c.date) continue;
            vu = true;
            EXPECT_EQ(l.M1, c.m1);
            EXPECT_EQ(l.M2, c.m2);
            EXPECT_EQ(l.M3, c.m3);
        }
        EXPECT_TRUE(vu);
    }
}

// A natal point 1°30' from the eclipsed Sun is conjunct within 2° and not within 1°; a point
// square to it is named with the square; the luminary never takes part in its own resonances.
TEST_F(CielCalculs, AspectsToTheNatalPointsFollowTheOrbAndResonancesLeaveTheLuminaryOut)
{
    const double soleil = swetest::LongitudeUT('0', MaximaSwetest("-solecl", "1.1.2024", 1).at(0)) * DegVersRad;
    TRadix radix = RadixCourant();
    radix[10] = soleil + 1.5 * DegVersRad;  // natal Pluto
    radix[11] = soleil + 90.4 * DegVersRad;  // natal Ascendant
    const auto large = EclipsesEtVous(2024, 2024, 2 * DegVersRad, radix);
    const auto serre = EclipsesEtVous(2024, 2024, 1 * DegVersRad, radix);
    ASSERT_EQ(large.size(), 4u);
    ASSERT_EQ(serre.size(), 4u);
    EXPECT_NE(large[1].Aspects.find("AmJ "), std::string::npos) << large[1].Aspects;
    EXPECT_NE(large[1].Aspects.find("AqK "), std::string::npos) << large[1].Aspects;
    EXPECT_EQ(serre[1].Aspects.find("AmJ "), std::string::npos) << serre[1].Aspects;
    EXPECT_NE(serre[1].Aspects.find("AqK "), std::string::npos) << serre[1].Aspects;
    for (const auto& l : EclipsesEtVous(2020, 2024, 2.5 * DegVersRad, RadixCourant())) {
        SCOPED_TRACE(JdVersDate(l.Instant));
        EXPECT_EQ(l.Resonances.find(l.Solaire ? 'A' : 'B'), std::string::npos) << l.Resonances;
        EXPECT_EQ(l.Resonances.size() % 5, 0u);
    }
}

// Ninety years from a birth whose Sun lies at 19°23' Aries: the solar eclipse of 8 April 2024 is
// on it and close to the solar return; lunar eclipses follow the solar ones.
TEST_F(CielCalculs, EclipsesOnTheRadixOverNinetyYears)
{
    TRadix radix{};
    for (int p = 1; p <= 14; ++p) radix[p] = (200 + 7.3 * p) * DegVersRad;  // out of the way of 2024
    radix[1] = (19 + 23.0 / 60) * DegVersRad;
    const double naissance = DateVersJd(1, 1, 1990, 0);
    int appels = 0;
    const auto r = EclipsesSurRadix(naissance, 1 * DegVersRad, radix, [&](double) { return ++appels > 0; });
    EXPECT_GT(appels, 300);
    bool vu = false;
    for (const auto& e : r.Solaires) {
        EXPECT_TRUE(e.Solaire);
        EXPECT_LE(e.Orbe, 1 * DegVersRad + 1e-12);
        if (JdVersDate(e.Instant) == "08.04.2024") {
            vu = true;
            EXPECT_EQ(InstantAttendu(e.Instant, "%Hh%M"), "18h17");
            EXPECT_EQ(e.Point, 1);
            EXPECT_EQ(e.Aspect, 0);
            EXPECT_EQ(e.Remarque, "RS proche");
        }
    }
    EXPECT_TRUE(vu);
    ASSERT_FALSE(r.Lunaires.empty());
    for (const auto& e : r.Lunaires) EXPECT_FALSE(e.Solaire);
    // The last eclipse examined may lie just beyond the span, never a whole eclipse season beyond.
    EXPECT_LT(r.Solaires.back().Instant, naissance + 32940 + 200);
    // Each listed instant is the library's: compare the first of each kind.
    const auto sol = MaximaSwetest("-solecl", JdVersDate(r.Solaires.front().Instant - 1).c_str(), 1);
    ASSERT_EQ(sol.size(), 1u);
    EXPECT_NEAR(r.Solaires.front().Instant, sol[0], 60.0 / 86400);
    // Stopped at once, the search gives back what it had: nothing.
    const auto arrete = EclipsesSurRadix(naissance, 1 * DegVersRad, radix, [](double) { return false; });
    EXPECT_TRUE(arrete.Solaires.empty() && arrete.Lunaires.empty());
}

// Summer time from 01h UT of the last Sunday of March to 01h UT of the last Sunday of October.
TEST_F(CielCalculs, SummerTimeChangesAtOneHourUTOfTheLastSundays)
{
    const double mars = DateVersJd(31, 3, 2024, 0), octobre = DateVersJd(27, 10, 2024, 0);
    const struct {
        double jd;
        double heures;
    } cas[] = {{mars + 0.5 / 24, 1},   {mars + 1.0 / 24, 2},    {mars - 1, 1},
               {octobre + 0.5 / 24, 2}, {octobre + 1.0 / 24, 1}, {DateVersJd(15, 7, 2024, 0), 2},
               {DateVersJd(15, 1, 2024, 0), 1}, {DateVersJd(2, 1, 2025, 0), 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(InstantLisible(c.jd));
        EXPECT_EQ(DecalageHoraire(c.jd, 2024), c.heures);
    }
    EXPECT_EQ(NomsJours[JourDeLaSemaine(DateVersJd(1, 1, 2024, 0))], std::string("Lundi"));
    EXPECT_EQ(NomsJours[JourDeLaSemaine(mars)], std::string("Dimanche"));
    EXPECT_EQ(NomsJours[JourDeLaSemaine(octobre)], std::string("Dimanche"));
}

// Every Moon-Saturn quarter of a year is where swetest has the Moon at the quarter's longitude.
TEST_F(CielCalculs, QuartersOfTheMoonToNatalSaturnAtTheLibrarysInstants)
{
    const double saturne = Positions[7][6];
    for (int annee : {2023, 2024}) {
        const auto lignes = JoursContraints(annee, saturne);
        ASSERT_GE(lignes.size(), 53u);
        ASSERT_LE(lignes.size(), 54u);
        EXPECT_GE(lignes.front().Instant, DateVersJd(1, 1, annee, 0));
        for (size_t i = 0; i < lignes.size(); ++i) {
            const auto& l = lignes[i];
            SCOPED_TRACE(JdVersDate(l.Instant));
            const double cible = std::fmod(saturne / DegVersRad + 90 * l.Quart, 360);
            EXPECT_LT(std::fabs(swetest::SecondesALongitude('1', cible, l.Instant)), 60);
            if (i > 0) {
                EXPECT_NEAR(l.Instant - lignes[i - 1].Instant, 27.32 / 4, 1.3);
                EXPECT_EQ(l.Quart, (lignes[i - 1].Quart + 1) % 4);
            }
        }
    }
}

// A quarter at 00h30 UT on the last Sunday of March is still winter time; one at 23h30 UT in
// July is shown on the next day.
TEST_F(CielCalculs, CivilTimeOfAQuarterFollowsTheShiftedInstant)
{
    const struct {
        double ut;
        const char* date;
        const char* heure;
    } cas[] = {{DateVersJd(31, 3, 2024, 0.5 / 24), "31.03.2024", "01h30"},
               {DateVersJd(10, 7, 2024, 23.5 / 24), "11.07.2024", "01h30"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.date);
        // Natal Saturn where the Moon is at that instant: the conjunction falls there.
        const double saturne = swetest::LongitudeUT('1', c.ut) * DegVersRad;
        bool vu = false;
        for (const auto& l : JoursContraints(2024, saturne)) {
            if (std::fabs(l.Instant - c.ut) > 0.01) continue;
            vu = true;
            EXPECT_EQ(l.Quart, 0);
            EXPECT_EQ(InstantAttendu(l.Local, "%d.%m.%Y %Hh%M"), std::string(c.date) + " " + c.heure);
        }
        EXPECT_TRUE(vu);
    }
}

// Thirteen returns of the natal Moon-Sun angle, each within 15" of it in swetest's sky, a lunation
// apart, the first in January.
TEST_F(CielCalculs, ReturnsOfTheNatalLunarPhase)
{
    const double phase = NormaliserAngle(Positions[2][6] - Positions[1][6]);
    for (int annee : {2024, 1850}) {
        SCOPED_TRACE(annee);
        const auto lignes = RetoursPhaseLune(annee, phase);
        ASSERT_EQ(lignes.size(), 13u);
        for (size_t i = 0; i < lignes.size(); ++i) {
            ASSERT_TRUE(lignes[i].Trouve);
            SCOPED_TRACE(JdVersDate(lignes[i].Instant));
            const double swe = AngleSwetest('1', '0', lignes[i].Instant);
            EXPECT_LT(swetest::EcartSecondesArc(swe, phase / DegVersRad), 15);
            if (i > 0) {
                const double ecart = lignes[i].Instant - lignes[i - 1].Instant;
                EXPECT_GE(ecart, 29.27);
                EXPECT_LE(ecart, 29.83);
            }
        }
        EXPECT_LT(lignes[0].Instant, DateVersJd(1, 2, annee, 0));
        EXPECT_GE(lignes[0].Instant, DateVersJd(1, 1, annee, 0));
    }
}

// Every return of the natal Venus-Mars angle over the twenty years, as the library has them
// (swe_calc_ut sampled day by day, each change of sign bisected): the same count, each within 2 s,
// its phase and bodies within 5" and 1". Natal phases of a chart of 02/01/2000 0h UT, of 1.173°
// (which the phase approached within 0.99° on 18.11.2029 without reaching it: the search ended
// there), of births of other eras, and of 0°, where the angle wraps.
TEST_F(CielCalculs, EveryReturnOfTheNatalVenusMarsPhaseIsTheLibrarys)
{
    const auto lon = bibliotheque::Longitude;
    const auto plier = DifferenceDegres;
    const auto phaseNatale = [&](double jd) { return std::fmod(lon(SE_VENUS, jd) - lon(SE_MARS, jd) + 720, 360); };
    const double an2000 = swe_julday(2000, 1, 2, 0, SE_GREG_CAL);
    const struct {
        double phase;  // degrees
        int annee;
    } cas[] = {
        {phaseNatale(an2000), 2026}, {phaseNatale(an2000), 2000}, {phaseNatale(swe_julday(1480, 5, 3, 6, SE_JUL_CAL)), 1500},
        {phaseNatale(swe_julday(1971, 3, 15, 12, SE_GREG_CAL)), 1971},
        {phaseNatale(swe_julday(2090, 8, 20, 18, SE_GREG_CAL)), 2100}, {0, 1971}, {1.173, 2026}, {1.173, 2000},
    };
    double pire = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.annee) + " " + std::to_string(c.phase));
        const auto ecart = [&](double jd) { return plier(lon(SE_VENUS, jd) - lon(SE_MARS, jd) - c.phase); };
        const double debut = DateVersJd(1, 1, c.annee, 0.5), fin = debut + 7300;
        std::vector<double> attendus;
        for (const double t : InstantsZerosBibliotheque(ecart, debut, fin, 1))
            if (t < fin) attendus.push_back(t);
        const auto lignes = RetoursVenusMars(c.annee, c.phase * DegVersRad);
        ASSERT_EQ(lignes.size(), attendus.size()) << JdVersDate(lignes.empty() ? 0 : lignes.back().Instant);
        for (size_t i = 0; i < lignes.size(); ++i) {
            const TRetourVenusMars& r = lignes[i];
            SCOPED_TRACE(JdVersDate(r.Instant));
            pire = std::max(pire, std::fabs(r.Instant - attendus[i]) * 86400);
            EXPECT_NEAR(r.Instant, attendus[i], 2.0 / 86400);
            EXPECT_LT(std::fabs(plier(r.Phase / DegVersRad - c.phase)) * 3600, 5);
            EXPECT_LT(std::fabs(plier(r.Venus / DegVersRad - lon(SE_VENUS, r.Instant))) * 3600, 1);
            EXPECT_LT(std::fabs(plier(r.Mars / DegVersRad - lon(SE_MARS, r.Instant))) * 3600, 1);
            if (i == 0) EXPECT_LT(r.Intervalle, 0);
            else EXPECT_NEAR(r.Intervalle, r.Instant - lignes[i - 1].Instant, 1e-9);
        }
    }
    std::printf("[ pire écart ] %.2f s\n", pire);
}

// The Venus-Mars conjunction list keeps the lines between 1800 and 2062; the first line of the
// table has no line before it and leaves its interval empty; Venus is swetest's.
TEST_F(CielCalculs, ConjunctionResearchLinesKeepTheirSpanAndIntervals)
{
    const std::vector<std::string> table = {"2474500.45", "2451000.25", "", "2450000.75", "2378000.5"};
    const auto lignes = LignesConjonctionsVenusMars({table.begin() + 1, table.end()});
    ASSERT_EQ(lignes.size(), 2u);
    auto champs = [](const std::string& ligne) {
        std::vector<std::string> c;
        std::stringstream ss(ligne);
        std::string champ;
        while (std::getline(ss, champ, '\t')) c.push_back(champ);
        if (!ligne.empty() && ligne.back() == '\t') c.push_back("");
        return c;
    };
    const auto premiere = champs(lignes[0]), seconde = champs(lignes[1]);
    ASSERT_EQ(premiere.size(), 5u);
    ASSERT_EQ(seconde.size(), 5u);
    EXPECT_EQ(premiere[0], "2451000.25");
    EXPECT_EQ(premiere[1], InstantAttendu(2451000.25, "%d.%m.%Y"));
    EXPECT_EQ(premiere[2], "18h00m00");
    EXPECT_EQ(premiere[4], "");
    EXPECT_EQ(seconde[4], "999.5");
    const double venus = swetest::LongitudeUT('3', 2451000.25);
    EXPECT_EQ(premiere[3].substr(0, 3), FormaterLongitudeGlyphe(venus * DegVersRad).substr(0, 3));
    // With the line of 2062 before it, the first kept line has its interval.
    const auto avec = LignesConjonctionsVenusMars(table);
    ASSERT_EQ(avec.size(), 2u);
    EXPECT_EQ(champs(avec[0])[4], "23500.2");
}

// The Venus table (speed and elongation every two days from 13 May 2020): each row's date, and
// its speed (hundredths of a degree a day) and elongation from the Sun (degrees, east positive)
// as the library has them at that day's 0h UT.
TEST_F(CielCalculs, VenusTableSpeedAndElongationAreTheLibrarys)
{
    const auto lignes = LignesVitesseVenus();
    ASSERT_EQ(lignes.size(), 311u + 2);
    const double debut = DateVersJd(13, 5, 2020, 0);
    const auto corps = [](int c, double jd) {
        double x[6];
        char erreur[256];
        swe_calc_ut(jd, c, SEFLG_SWIEPH | SEFLG_SPEED, x, erreur);
        return std::pair{x[0], x[3]};
    };
    for (size_t i = 0; i < 311; ++i) {
        const double J = debut + 2.0 * i;
        std::stringstream ss(lignes[i]);
        std::string date, vitesse, elongation;
        std::getline(ss, date, '\t');
        std::getline(ss, vitesse, '\t');
        std::getline(ss, elongation, '\t');
        SCOPED_TRACE(lignes[i]);
        EXPECT_EQ(date, InstantAttendu(J, "%d/%m/%Y"));
        const auto venus = corps(SE_VENUS, J), soleil = corps(SE_SUN, J);
        double e = std::fmod(venus.first - soleil.first + 720, 360);
        if (e > 180) e -= 360;
        EXPECT_NEAR(std::atof(vitesse.c_str()), venus.second * 100, 0.0006);
        EXPECT_NEAR(std::atof(elongation.c_str()), e, 0.0006);
    }
}

}  // namespace
