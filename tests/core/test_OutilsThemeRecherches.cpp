#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <swephexp.h>

#include "support/BissectionBibliotheque.h"
#include "support/EcartAngles.h"
#include "core/FichiersTravail.h"
#include "core/Ephemeride.h"
#include "core/OutilsThemeEtoiles.h"
#include "core/OutilsThemeRecherches.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "core/Angles.h"

namespace {
constexpr double Minute = 1.0 / 1440;

// Reference instants come from the library alone (swe_calc_ut with its own delta T), found by
// bisection (BissectionBibliotheque) on a quantity that changes sign once in the bracket.
double Longitude(int corps, double jdUt, int indice = 0)
{
    double xx[6];
    char err[256];
    swe_calc_ut(jdUt, corps, SEFLG_SPEED, xx, err);
    return xx[indice];
}

// Signed difference a - b in degrees, in (-180, 180].
double Signe(double a, double b) { return DifferenceDegres(a - b); }

// Last instant (UT) in [a, b] when the Moon is `angle` degrees ahead of the Sun: scanned in
// steps of a quarter day, then bisected where the elongation really crosses the angle.
double Elongation(double angle, double a, double b)
{
    auto f = [&](double t) { return Signe(Longitude(SE_MOON, t) - Longitude(SE_SUN, t), angle); };
    double trouve = NAN;
    for (const TZeroBibliotheque& z : ZerosBibliotheque(f, a, b, 0.25))
        if (!z.descendant && z.instant <= b) trouve = z.instant;
    return trouve;
}

double Jd(int a, int m, int j, double h) { return swe_julday(a, m, j, h, SE_GREG_CAL); }

// Hour angle of the Sun (degrees) at a place east of Greenwich, from the library alone.
double AngleHoraireSoleil(double jdUt, double longitude)
{
    double xx[6];
    char err[256];
    swe_calc_ut(jdUt, SE_SUN, SEFLG_EQUATORIAL, xx, err);
    return std::fmod(swe_sidtime(jdUt) * 15 + longitude - xx[0] + 720, 360.0);
}

class Recherches : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        InitialiserCheminEphemerides();
        const char* home = std::getenv("VESPRA_HOME");
        dossier = std::filesystem::path(home ? home : "/tmp") / "recherches";
        std::filesystem::create_directories(dossier);
        RepertoireProgramme = dossier.string() + "/";
    }
    // The chart moment with the Sun and Moon of the chart and reference columns.
    void Theme(double jd)
    {
        JourJulien = jd;
        ColonneCalcul = 1;
        CalculerAstre(1, jd);
        CalculerAstre(2, jd);
        for (int p = 1; p <= 2; ++p) Positions[p][6] = Positions[p][1];
    }
    // The records computed, which never go to the program folder under their old file's name.
    std::vector<std::string> LignesDansLeDossier(const std::string& nom, std::vector<std::string> l)
    {
        EXPECT_FALSE(std::filesystem::exists(dossier / nom)) << nom;
        return l;
    }
    std::filesystem::path dossier;
};

TEST_F(Recherches, PrenatalNewAndFullMoonsMatchTheEphemeris)
{
    const double naissances[] = {Jd(1985, 7, 14, 10.5), Jd(1962, 3, 2, 23.0), Jd(2003, 11, 9, 4.0),
                                 Jd(1821, 5, 5, 17.8)};
    for (double jd : naissances) {
        SCOPED_TRACE(jd);
        Theme(jd);
        const double nlRef = Elongation(0, jd - 29.6, jd);
        const double plRef = Elongation(180, jd - 29.6, jd);
        double nl = 0, pl = 0;
        CalculerLunaisonsPrenatales(nl, pl, jd);
        EXPECT_NEAR(nl, nlRef, 2 * Minute);
        EXPECT_NEAR(pl, plRef, 2 * Minute);
        EXPECT_NEAR(Positions[28][1] / DegVersRad, Longitude(SE_MOON, nlRef), 0.02);
        EXPECT_NEAR(Positions[29][1] / DegVersRad, Longitude(SE_MOON, plRef), 0.02);

        double nl2 = 0;
        const double lune = ChercherNouvelleLunePrenatale(nl2, jd);
        EXPECT_NEAR(nl2, nlRef, 2 * Minute);
        EXPECT_DOUBLE_EQ(lune, Positions[28][1]);

        // The last syzygy and its lunation number agree: whole k for a New Moon.
        double k = 0;
        const double t = ChercherDerniereSyzygie(k, jd);
        const double derniere = std::max(nlRef, plRef);
        EXPECT_NEAR(t, derniere, 0.05);
        EXPECT_EQ(std::fmod(std::fabs(k), 1.0) == 0.5, plRef > nlRef);
        EXPECT_NEAR(DateSyzygie(k), t, 1e-9);
    }
}

// Each phase of the series against the library's Moon, for lunations from 1803 to 2021: the
// series keeps to two and a half minutes, while each quarter's own correction (about four
// minutes, added at the first quarter and taken off at the last) moves it by more.
TEST_F(Recherches, QuarterPhaseSeriesFollowsTheMoon)
{
    for (double k : {-1200.0, -3.0, 400.0, 1236.0, 1500.0, 1510.0}) {
        for (double decalage : {0.0, 0.25, 0.5, 0.75}) {
            double fraction = -1;
            const double t = DatePhaseLunaire(fraction, k, decalage);
            EXPECT_DOUBLE_EQ(fraction, decalage);
            const double ref = Elongation(decalage * 360, t - 0.5, t + 0.5);
            EXPECT_NEAR(t - swe_deltat(t), ref, 3 * Minute) << k << " + " << decalage;
        }
    }
}

// From a lunation number on either side, the search settles on the last syzygy of the right
// kind before the day: one step back when the syzygy is later than the day, one step forward
// when it lies further back than allowed. Lunations 1236 to 1238 are the New Moons of
// 7 December 1999, 6 January and 5 February 2000; 1236.5 and 1237.5 the Full Moons between.
TEST_F(Recherches, SyzygyBeforeADayStepsBackOrForwardOnce)
{
    struct Cas {
        double k, pas, ecartMax, attendu;
        double angle;  // 0 New Moon, 180 Full Moon
    };
    const double jour = Jd(2000, 1, 10, 0);
    const Cas cas[] = {
        {1237.5, 0.5, 16, 1237, 0},  // the Full Moon of the 21st is later: back to the New Moon
        {1236.5, 0.5, 16, 1237, 0},  // the Full Moon of 22 December is 19 days back: forward
        {1236, 1, 30, 1237, 0},      // the New Moon of 7 December is 34 days back: forward
        {1238, 1, 30, 1237, 0},      // the New Moon of 5 February is later: back
        {1237, 1, 30, 1237, 0},      // the New Moon of 6 January: kept
        {1236.5, 1, 30, 1236.5, 180},  // 19 days back is close enough with thirty allowed
    };
    for (const Cas& c : cas) {
        double k = c.k;
        const double t = SyzygieAvant(k, jour, c.pas, c.ecartMax);
        EXPECT_EQ(k, c.attendu) << "from " << c.k;
        const double ref = Elongation(c.angle, t - swe_deltat(t) - 0.5, t - swe_deltat(t) + 0.5);
        EXPECT_NEAR(t - swe_deltat(t), ref, 5 * Minute) << "from " << c.k;
        EXPECT_LT(t, jour);
    }
}

// Each refinement the searches run, from a rough estimate inside a two-day span: the library's
// instant, reached by its correction steps alone (five samples a step), in fewer positions asked
// than one step gone astray and the halving of the span behind it would take.
TEST_F(Recherches, CorrectionsLandOnTheExactEvent)
{
    using Affinage = std::function<std::optional<double>(double estime, double debut, double fin)>;
    struct Cas {
        const char* quoi;
        double instant;  // the library's, in the scale the refinement reads
        double estime;
        Affinage affiner;
        double tolerance;
        int pas;     // correction steps
        int corps;   // positions asked for a sample
    };
    std::vector<Cas> cas;

    // New Moon of 6 January 2000, 18:14 UT, and the first quarter of 14 January (index 4 = 90°).
    const double nlRef = Elongation(0, Jd(2000, 1, 5, 0), Jd(2000, 1, 8, 0));
    cas.push_back({"conjunction Sun-Moon", nlRef, nlRef + 0.3,
                   [](double e, double d, double f) { return AffinerAspect(1, 2, 0, e, d, f); }, Minute, 4, 2});
    cas.push_back({"new Moon", nlRef, nlRef + 0.02,
                   [](double e, double d, double f) { return AffinerAspectSoleilLune(0, e, d, f); }, Minute, 4, 2});
    const double pqRef = Elongation(90, Jd(2000, 1, 13, 0), Jd(2000, 1, 16, 0));
    cas.push_back({"square Sun-Moon", pqRef, pqRef - 0.2,
                   [](double e, double d, double f) { return AffinerAspect(1, 2, 4, e, d, f); }, Minute, 6, 2});

    // Mars and Jupiter at the angle between them when Mars reaches 10°.
    const double marsRef = BissectionBibliotheque([](double t) { return Signe(Longitude(SE_MARS, t), 10); },
                                      Jd(2000, 2, 1, 0), Jd(2000, 3, 1, 0));
    const double ecart = std::fmod(Longitude(SE_MARS, marsRef) - Longitude(SE_JUPITER, marsRef) + 360, 360);
    cas.push_back({"Mars-Jupiter angle", marsRef, marsRef - 0.5,
                   [ecart](double e, double d, double f) { return AffinerAngleAstres(5, 6, ecart * DegVersRad, e, d, f); },
                   2 * Minute, 4, 2});

    // The Moon onto a longitude (ephemeris time) and onto a reference point's aspect.
    const double luneRef = BissectionBibliotheque([](double t) { return Signe(Longitude(SE_MOON, t), 100); },
                                      Jd(2000, 1, 18, 0), Jd(2000, 1, 21, 0));
    const double luneTT = luneRef + swe_deltat(luneRef);
    cas.push_back({"Moon at 100°", luneTT, luneTT + 0.3,
                   [](double e, double d, double f) { return AffinerLuneLongitude(100 * DegVersRad, e, d, f); }, Minute,
                   2, 1});
    cas.push_back({"Moon square Saturn", luneRef, luneRef + 0.01,
                   [](double e, double d, double f) {
                       Positions[7][6] = 10 * DegVersRad;  // a reference Saturn at 10°: Moon at 100° makes the square
                       return AffinerAspectLune(7, 4, e, d, f);
                   },
                   Minute, 4, 1});

    // Phase 4 (120° ahead) of the soli-lunar cycle, and phase 8 read on the waning side (240°).
    for (float phase : {4.0f, 8.0f}) {
        const double ref = Elongation(phase * 30, Jd(2000, 1, 7, 0), Jd(2000, 2, 5, 0));
        const double refTT = ref + swe_deltat(ref);
        cas.push_back({phase == 4.0f ? "phase 4" : "phase 8", refTT, refTT + 0.05,
                       [phase](double e, double d, double f) { return AffinerPhaseSoliLunaire(phase, e, d, f); },
                       Minute, 2, 2});
    }

    for (const Cas& c : cas) {
        // Halving two days down to the refinement's precision samples the quantity some 27 times.
        const double debut = c.instant - 1, fin = c.instant + 1;
        const int moities = static_cast<int>(std::ceil(std::log2((fin - debut) / PrecisionAffinage))) + 2;
        const uint64_t avant = NbAppelsEphemeride();
        const auto t = c.affiner(c.estime, debut, fin);
        const uint64_t appels = NbAppelsEphemeride() - avant;
        ASSERT_TRUE(t.has_value()) << c.quoi;
        EXPECT_NEAR(*t, c.instant, c.tolerance) << c.quoi;
        const uint64_t plafond = static_cast<uint64_t>(c.pas * 5 * c.corps);
        EXPECT_LE(appels, plafond) << c.quoi;
        EXPECT_LT(plafond, static_cast<uint64_t>((5 + moities) * c.corps)) << c.quoi;
    }
}

// An instant a search must give and the refinement did not find, the library failing nowhere:
// the action stops with a French box naming the instant, never goes on with an estimate. The
// refinement that finds one gives it as it is.
TEST_F(Recherches, AnInstantNotFoundStopsTheActionWithABoxNamingIt)
{
    OublierErreursEphemeride();
    try {
        InstantConfirme(std::nullopt, "du retour solaire");
        ADD_FAILURE() << "the action went on";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), std::string("L'instant du retour solaire n'a pas été trouvé : les éphémérides "
                                                     "ne le confirment pas.\r\n") + CalculArrete);
    }
    EXPECT_EQ(InstantConfirme(2460000.25, "du retour solaire"), 2460000.25);
}

TEST_F(Recherches, SearchesOnABodyWithoutDataEndWithoutAResult)
{
    // Chiron has no ephemeris before 675: every sample is the same, so there is nothing to find.
    const double jd = swe_julday(500, 6, 1, 0.0, SE_JUL_CAL);
    EXPECT_FALSE(AffinerAspectLune(16, 0, jd, jd - 1, jd + 1).has_value());
    EXPECT_FALSE(AffinerAspect(16, 17, 0, jd, jd - 1, jd + 1).has_value());
    // Two points standing still: the separation never changes.
    EXPECT_FALSE(AffinerAspect(16, 16, 4, jd, jd - 1, jd + 1).has_value());
    EXPECT_FALSE(ChercherPassageLongitude(16, jd, 1.0).has_value());
}

TEST_F(Recherches, SolarReturnsMatchTheEphemeris)
{
    const double naissance = Jd(1985, 7, 14, 10.5);
    const double soleil = Longitude(SE_SUN, naissance);
    const double ref = BissectionBibliotheque([&](double t) { return Signe(Longitude(SE_SUN, t), soleil); },
                                  Jd(2024, 7, 12, 0), Jd(2024, 7, 16, 0));
    EXPECT_NEAR(ChercherRetourSolaire(2024, soleil * DegVersRad), ref, 1 * Minute);
    int32_t age = 0;
    EXPECT_NEAR(EstimerRevolutionSolaire(2024, age, naissance), ref, 2 * Minute / 60);
    EXPECT_EQ(age, 39);

    // A Sun at 359.5°: the return estimate does not break on the crossing of 0° Aries.
    const double printemps = BissectionBibliotheque([](double t) { return Signe(Longitude(SE_SUN, t), 359.5); },
                                        Jd(1990, 3, 18, 0), Jd(1990, 3, 21, 0));
    const double retour = BissectionBibliotheque([](double t) { return Signe(Longitude(SE_SUN, t), 359.5); },
                                     Jd(2010, 3, 17, 0), Jd(2010, 3, 22, 0));
    EXPECT_NEAR(EstimerRevolutionSolaire(2010, age, printemps), retour, 2 * Minute / 60);
    EXPECT_NEAR(ChercherRetourSolaire(2010, 359.5 * DegVersRad), retour, 1 * Minute);
}

// Births within half an hour of the March equinox put the natal Sun within 0.02° of 0° Aries,
// on either side: a whole number of tropical years later the Sun may stand on the other side of
// 0°, yet the return found is that year's, within two seconds of the library's.
TEST_F(Recherches, SolarReturnEstimateAcrossTheVernalPoint)
{
    const double equinoxe = BissectionBibliotheque([](double t) { return Signe(Longitude(SE_SUN, t), 0); },
                                       Jd(1990, 3, 19, 0), Jd(1990, 3, 22, 0));
    for (double minutes : {-30.0, -10.0, -1.0, 1.0, 10.0, 30.0}) {
        const double naissance = equinoxe + minutes * Minute;
        const double soleil = Longitude(SE_SUN, naissance);
        for (int annee : {1995, 2010, 2031}) {
            const double ref = BissectionBibliotheque([&](double t) { return Signe(Longitude(SE_SUN, t), soleil); },
                                          Jd(annee, 3, 17, 0), Jd(annee, 3, 23, 0));
            int32_t age = 0;
            EXPECT_NEAR(EstimerRevolutionSolaire(annee, age, naissance), ref, 2 * Minute / 60)
                << minutes << " min from the equinox, " << annee;
            EXPECT_EQ(age, annee - 1990);
        }
    }
}

TEST_F(Recherches, PassageAtALongitudeCrossesAriesForward)
{
    const double equinoxe = BissectionBibliotheque([](double t) { return Signe(Longitude(SE_SUN, t), 0); },
                                       Jd(2000, 3, 19, 0), Jd(2000, 3, 21, 0));
    const double t = ChercherPassageLongitude(1, equinoxe - 1, 0.0).value_or(0);
    EXPECT_NEAR(t, equinoxe, 1 * Minute);
    EXPECT_EQ(ColonneCalcul, 1);
    // Mars from a guess a day late reaches 10° backward in time, not a revolution later.
    const double marsRef = BissectionBibliotheque([](double t) { return Signe(Longitude(SE_MARS, t), 10); },
                                      Jd(2000, 2, 1, 0), Jd(2000, 3, 1, 0));
    EXPECT_NEAR(ChercherPassageLongitude(5, marsRef + 1, 10 * DegVersRad).value_or(0), marsRef, 1 * Minute);
}

TEST_F(Recherches, EclipsesAroundTheChartInTimeOrder)
{
    JourJulien = Jd(2000, 1, 1, 0);
    FuseauHoraire = 2;
    const auto [GlyphesEclipses, JoursEclipses, LongitudesEclipses, NbEclipses] = ChercherEclipsesProches();
    ASSERT_EQ(NbEclipses, 4);
    ASSERT_EQ(JoursEclipses.size(), 4u);
    // swetest: lunar 28.07.1999, solar 11.08.1999, lunar 21.01.2000, solar 05.02.2000 (maxima, UT)
    const char* glyphes[4] = {"%", "$", "%", "$"};
    const double maxima[4] = {2451387.981787, 2451401.960485, 2451564.696873, 2451580.034238};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GlyphesEclipses[i], glyphes[i]);
        EXPECT_NEAR(JoursEclipses[i], maxima[i] + 2.0 / 24, 1e-5);
    }
    // The Sun at a solar eclipse, the Moon at a lunar one, as swetest gives them at the UT of
    // the maximum (the stored single-precision radians hold a tenth of a second of arc).
    for (int i = 0; i < 4; ++i) {
        char arguments[96];
        std::snprintf(arguments, sizeof arguments, "-bj%.6f -ut -p%d -fl", maxima[i], i % 2 ? 0 : 1);
        const auto ref = swetest::Executer(arguments, false);
        ASSERT_EQ(ref.size(), 1u);
        EXPECT_NEAR(LongitudesEclipses[i] / DegVersRad * 3600, ref[0][0] * 3600, 0.3) << i;
    }
}

TEST_F(Recherches, PhaseFilesHoldTheNextPhasesAfterTheLastSyzygy)
{
    // 14 July 1985: last syzygy the Full Moon of 2 July; the Moon is about 100° ahead of the Sun.
    const double jd = Jd(1985, 7, 14, 10.5);
    Theme(jd);
    auto l = LignesDansLeDossier("lunes.prv", LignesLunes(LunesDuTheme()));
    ASSERT_EQ(l.size(), 64u);
    // The last syzygy (a Full Moon) gives k0 + 0.5: the quarter before it was a New Moon.
    EXPECT_EQ(TypeLunaisonPrenatale, "NLA");
    // More than 90° ahead: the file starts half a lunation after the last syzygy, here the New
    // Moon of 18 July.
    EXPECT_EQ(l[0], "1");
    EXPECT_NEAR(std::strtod(l[1].c_str(), nullptr), Elongation(0, jd, jd + 10), 15 * Minute);
    double precedent = 0;
    for (int r = 0; r < 16; ++r) {
        const int phase = std::stoi(l[4 * r]);
        const double t = std::strtod(l[4 * r + 1].c_str(), nullptr);
        const double decl = std::strtod(l[4 * r + 2].c_str(), nullptr);
        const double lon = std::strtod(l[4 * r + 3].c_str(), nullptr);
        ASSERT_GE(phase, 1);
        ASSERT_LE(phase, 4);
        const double ref = Elongation((phase - 1) * 90, t - 0.5, t + 0.5);
        EXPECT_NEAR(t, ref, 15 * Minute) << r;
        EXPECT_NEAR(lon / DegVersRad, Longitude(SE_MOON, t), 0.01);
        double xx[6];
        char err[256];
        swe_calc_ut(t, SE_MOON, SEFLG_EQUATORIAL, xx, err);
        EXPECT_NEAR(decl, xx[1], 0.05);
        if (r > 0) {
            EXPECT_GT(t, precedent + 5);
            EXPECT_LT(t, precedent + 9);
        }
        precedent = t;
    }
    EXPECT_EQ(ColonneCalcul, 1);
}


TEST_F(Recherches, PhaseFileStartsAtTheFirstQuarterWhenTheMoonIsLessThan90DegreesAhead)
{
    // 23 June 1985: five days after the New Moon of 18 June, the Moon some 65° ahead.
    const double jd = Jd(1985, 6, 23, 12.0);
    Theme(jd);
    auto l = LignesDansLeDossier("lunes.prv", LignesLunes(LunesDuTheme()));
    ASSERT_EQ(l.size(), 64u);
    EXPECT_EQ(l[0], "2");
    EXPECT_EQ(l[4], "3");
    EXPECT_EQ(TypeLunaisonPrenatale, "PLA");
    const double t = std::strtod(l[1].c_str(), nullptr);
    EXPECT_NEAR(t, Elongation(90, jd, jd + 10), 15 * Minute);
}

// Each of the sixteen phases of "lunes.prv" at the library's exact instant, to 2 s, and the Moon
// written beside it the library's at that instant, for charts of several eras (the mean-phase
// series alone is minutes off).
TEST_F(Recherches, PhaseFileInstantsAreTheExactPhases)
{
    const double charts[] = {Jd(1500, 6, 15, 10), Jd(1971, 9, 7, 4.2), Jd(1983, 12, 20, 8.5), Jd(2026, 2, 20, 12),
                             Jd(2100, 1, 1, 0.2)};
    double pire = 0;
    for (const double jd : charts) {
        SCOPED_TRACE(jd);
        Theme(jd);
        const auto l = LignesDansLeDossier("lunes.prv", LignesLunes(LunesDuTheme()));
        ASSERT_EQ(l.size(), 64u);
        for (int r = 0; r < 16; ++r) {
            const int phase = std::stoi(l[4 * r]);
            const double t = std::strtod(l[4 * r + 1].c_str(), nullptr);
            const double lon = std::strtod(l[4 * r + 3].c_str(), nullptr);
            const double exact = Elongation((phase - 1) * 90, t - 0.5, t + 0.5);
            pire = std::max(pire, std::fabs(t - exact) * 86400);
            EXPECT_NEAR((t - exact) * 86400, 0, 2) << r;
            EXPECT_NEAR(Signe(lon / DegVersRad, Longitude(SE_MOON, t)) * 3600, 0, 1) << r;
        }
    }
    std::printf("worst gap of a lunes.prv phase: %.3f s\n", pire);
}

TEST_F(Recherches, AndrieuPhasesEveryThirtyDegreesFromTheLastSyzygy)
{
    const double jd = Jd(1985, 7, 14, 10.5);  // last syzygy a Full Moon: indexes start at 6
    Theme(jd);
    auto l = LignesDansLeDossier("LunesAndrieu.prv", LignesLunesAndrieu());
    ASSERT_EQ(l.size(), 96u);
    EXPECT_EQ(l[0], "6");
    EXPECT_EQ(l[2], "7");
    EXPECT_EQ(l[12], "0");
    EXPECT_LE(std::strtod(l[1].c_str(), nullptr), 0.0);
    double precedent = -1e9;
    for (int r = 0; r < 48; ++r) {
        const int n = std::stoi(l[2 * r]);
        EXPECT_EQ(n, (6 + r) % 12);
        const double t = jd + std::strtod(l[2 * r + 1].c_str(), nullptr);
        EXPECT_NEAR(t, Elongation(n * 30, t - 0.3, t + 0.3), 2 * Minute) << r;
        EXPECT_GT(t, precedent + 2);
        precedent = t;
    }
}

TEST_F(Recherches, MundanePositionRunsBackwardFromTheRising)
{
    // On the equator a body of declination 0 has a semi-arc of 90°: position 3π/2 on the upper
    // meridian, π at setting, π/2 on the lower meridian, 0 or 2π at rising.
    double alt, h, sa, p;
    const double lat = 1e-10;
    CalculerPositionMondaine(alt, h, sa, lat, 0.0, 0.0, 0.0, p);
    EXPECT_NEAR(p, 3 * M_PI / 2, 1e-9);
    EXPECT_NEAR(sa, M_PI / 2, 1e-9);
    CalculerPositionMondaine(alt, h, sa, lat, 0.0, 0.0, 45.0, p);  // 3 hours after culmination
    EXPECT_NEAR(p, 5 * M_PI / 4, 1e-9);
    CalculerPositionMondaine(alt, h, sa, lat, 0.0, 0.0, 135.0, p);  // below, 3 hours after setting
    EXPECT_NEAR(p, 3 * M_PI / 4, 1e-9);
    EXPECT_LT(alt, 0);
    CalculerPositionMondaine(alt, h, sa, lat, 0.0, 0.0, 315.0, p);  // 3 hours before culmination
    EXPECT_NEAR(p, 7 * M_PI / 4, 1e-9);

    // Midnight Sun at 70° N: the Sun never sets, its semi-arc is the whole half circle.
    CalculerPositionMondaine(alt, h, sa, 70 * DegVersRad, 90 * DegVersRad, 23 * DegVersRad, 270.0, p);
    EXPECT_DOUBLE_EQ(sa, M_PI);
    EXPECT_GT(alt, 0);
    EXPECT_TRUE(std::isfinite(p));  // lower culmination, still above the horizon
}

// Beyond the polar circle the Sun may stay up all day: born in Tromsø under the midnight Sun,
// the return in mundo is still the moment of the return day when the Sun stands again at the
// hour angle it had at birth (from the library alone), whether it was the lower culmination,
// the morning or the evening.
TEST_F(Recherches, SolarReturnInMundoUnderTheMidnightSun)
{
    const double lon = 18 + 57 / 60.0;
    struct Cas {
        int jour;
        double heureTU;
        const char* retour;
    };
    const Cas cas[] = {{20, 22.0, "05/07/2024"}, {21, 4.5, "10/06/2031"}, {21, 17.25, "01/07/2027"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string("born ") + std::to_string(c.jour) + "/06/1990 " + std::to_string(c.heureTU) +
                     " UT, return " + c.retour);
        FicheCourante.Lat = "69.39";
        FicheCourante.Long = "018.57";
        const double jd = Jd(1990, 6, c.jour, c.heureTU);
        JourJulien = jd;
        ColonneCalcul = 1;
        CalculerAstre(1, jd);
        TempsSideral = RamcApparent(jd, lon);
        CalculerRetourSolaireInMundo(c.retour);
        ASSERT_EQ(FicheCourante.Heure.size(), 8u);
        EXPECT_EQ(FicheCourante.Date.substr(3), std::string(c.retour).substr(3));
        const int j = std::stoi(FicheCourante.Date.substr(0, 2));
        const double h = std::stoi(FicheCourante.Heure.substr(0, 2)) +
                         std::stoi(FicheCourante.Heure.substr(3, 2)) / 60.0 +
                         std::stoi(FicheCourante.Heure.substr(6, 2)) / 3600.0;
        const double retour = Jd(std::stoi(FicheCourante.Date.substr(6, 4)), std::stoi(FicheCourante.Date.substr(3, 2)), j, h);
        EXPECT_NEAR(Signe(AngleHoraireSoleil(retour, lon), AngleHoraireSoleil(jd, lon)), 0, 0.05);
    }
}

TEST_F(Recherches, SolarReturnInMundoPutsTheSunBackInItsBirthPlaceInTheSky)
{
    // Born in Paris, 14 July 1985 at 12h30 legal time (UT+2).
    FicheCourante.Lat = "48.52";
    FicheCourante.Long = "002.20";
    FicheCourante.Fuseau = "2.00.00";
    const double lon = 2 + 20 / 60.0;
    const double jd = Jd(1985, 7, 14, 10.5);
    JourJulien = jd;
    ColonneCalcul = 1;
    CalculerAstre(1, jd);
    TempsSideral = RamcApparent(jd, lon);
    CalculerRetourSolaireInMundo("14/07/2024");

    EXPECT_EQ(FicheCourante.Fuseau, "0");
    EXPECT_EQ(TypeTheme, "Retour solaire in Mundo");
    EXPECT_EQ(FicheCourante.Comment, "Retour solaire in mundo");
    EXPECT_EQ(FicheCourante.Date.substr(3), "07/2024");
    ASSERT_EQ(FicheCourante.Heure.size(), 8u);
    const int j = std::stoi(FicheCourante.Date.substr(0, 2));
    const double h = std::stoi(FicheCourante.Heure.substr(0, 2)) +
                     std::stoi(FicheCourante.Heure.substr(3, 2)) / 60.0 +
                     std::stoi(FicheCourante.Heure.substr(6, 2)) / 3600.0;
    const double retour = Jd(2024, 7, j, h);

    // Within two minutes of time.
    EXPECT_NEAR(Signe(AngleHoraireSoleil(retour, lon), AngleHoraireSoleil(jd, lon)), 0, 0.5);
}

TEST(Etoiles, ApparentPlaceOfSiriusMatchesSwetest)
{
    ReinitialiserEtat();
    InitialiserCheminEphemerides();
    // Catalogue place (ICRS, J2000) and proper motions of Sirius from the library's star file;
    // the motion in right ascension is given there on the great circle, in mas a year.
    const double dec0 = -(16 + 42 / 60.0 + 58.0171 / 3600);
    const double ad = (6 + 45 / 60.0 + 8.91728 / 3600) * 15 * DegVersRad;
    const double pmAd = -0.54601 / std::cos(dec0 * DegVersRad) / 15;  // seconds of time a year
    const double pmDec = -1.22307;
    TPlaceEtoile place;
    ASSERT_TRUE(PositionApparenteEtoile(DonneesEtoileListe(ad, dec0 * DegVersRad, pmAd, pmDec), Jd(2020, 1, 1, 0), place));
    // swetest -b1.1.2020 -ut0:00 -pf -xfSirius -fPad
    EXPECT_NEAR(place.Alpha / DegVersRad, 101.5098020, 0.01 / 3600);
    EXPECT_NEAR(place.Delta / DegVersRad, -16.7453978, 0.01 / 3600);
}

// The one refinement: whatever its correction step does, the instant it gives lies in its span,
// within a second of the zero, or nothing is found. Steps that run off (the 1e155-day jump near
// a station), steps that do not settle, samples that fail and spans without a zero.
TEST_F(Recherches, RefinementStaysInItsSpanOrFindsNothing)
{
    const auto cubique = [](double t) { return (t - 10.3) * (t - 10.3) * (t - 10.3) + 1e-9; };
    const auto newton = [](double t) { return -(t - 10.3) / 3; };  // a third of the way each call
    const auto presque = [](double t) { return -(t - 10.3) * 0.999; };
    const auto fuite = [](double) { return -1e155; };
    const auto oscille = [](double t) { return t < 10.3 ? 0.9 : -0.9; };
    const auto nulle = [](double) { return 0.0; };
    const auto echec = [](double t) { return t > 10.6 ? NAN : t - 10.3; };
    // Folded like an aspect's angle: a jump from +0.5 to -0.5 at 10.8, its one sign change there.
    const auto pli = [](double t) { return t < 10.8 ? 0.5 - (10.8 - t) * 0.1 : -0.5 + (t - 10.8) * 0.1; };
    struct Cas {
        const char* nom;
        std::function<double(double)> ecart, correction;
        double estime, debut, fin;
        bool trouve;
        double attendu;
    };
    const Cas cas[] = {
        {"steps that land", cubique, newton, 10.0, 10.0, 11.0, true, 10.3},
        {"steps that run off", cubique, fuite, 10.25, 10.0, 11.0, true, 10.3},
        {"steps that never settle", cubique, oscille, 10.2, 10.0, 11.0, true, 10.3},
        {"samples that do not change", cubique, nulle, 10.2, 10.0, 11.0, true, 10.3},
        {"estimate outside the span", cubique, newton, 1e6, 10.0, 11.0, true, 10.3},
        {"estimate not a number", cubique, newton, NAN, 10.0, 11.0, true, 10.3},
        {"no step given", cubique, {}, 10.0, 10.0, 11.0, true, 10.3},
        {"no zero in the span", cubique, fuite, 10.5, 10.5, 11.0, false, 0},
        {"steps that settle outside the span", cubique, presque, 10.6, 10.5, 11.0, false, 0},
        {"a sample fails", echec, fuite, 10.5, 10.0, 11.0, false, 0},
        {"a jump is no zero", pli, {}, 10.5, 10.0, 11.0, false, 0},
        {"an empty span", cubique, newton, 10.5, 11.0, 10.0, false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        int appels = 0;
        const auto compte = [&](double t) {
            ++appels;
            return c.ecart(t);
        };
        const auto t = AffinerInstant(c.estime, c.debut, c.fin, compte, c.correction);
        ASSERT_EQ(t.has_value(), c.trouve);
        EXPECT_LT(appels, 80);
        if (!t) continue;
        EXPECT_GE(*t, c.debut);
        EXPECT_LE(*t, c.fin);
        // The cubic's zero: within a second of the instant where it crosses zero.
        EXPECT_NEAR(*t, c.attendu, 1.0 / 86400 + 1e-3);
        EXPECT_LT(std::fabs(c.ecart(*t)), 1e-8);
    }
}

// The paired search against the library, over a year of Mercury's turns.
TEST_F(Recherches, PairedRefinementsMeetTheLibraryNearStations)
{
    // Every exact Sun-Mercury conjunction of 2000 from a sloppy estimate two days off, and the
    // days where no conjunction falls: nothing found, nothing outside the span.
    int conjonctions = 0;
    for (double J = Jd(2000, 1, 1, 0); J < Jd(2001, 1, 1, 0); J += 4) {
        const auto d = [](double t) { return Signe(Longitude(SE_MERCURY, t), Longitude(SE_SUN, t)); };
        const bool change = (d(J) < 0) != (d(J + 4) < 0) && std::fabs(d(J)) < 20;
        const auto t = AffinerAspect(1, 3, 0, J + 2, J, J + 4);
        ASSERT_EQ(t.has_value(), change) << J;
        if (!t) continue;
        EXPECT_NEAR(*t, BissectionBibliotheque(d, J, J + 4), 2.0 / 86400);
        ++conjonctions;
    }
    EXPECT_GE(conjonctions, 6);
}

}  // namespace

// The scan of stations over angles whose turns are known: each turn of each course found once, at
// its instant, with the way it turns; maxima alone when asked; and the courses sampled together at
// each step's end, each step's end once.
TEST(ScanDesArrets, EachTurnOnceAtItsInstantAndTheCoursesOfAnInstantSampledTogether)
{
    // angle = a sin(2π t / p + φ): its rate turns at t = (p / 2π)(π/2 + kπ − φ), a maximum for k even.
    struct Onde {
        double a, p, phi;
    };
    const Onde ondes[] = {{1, 20, 0}, {0.5, 13, 1}};
    std::vector<std::pair<size_t, double>> appels;
    std::vector<TCourseAngle> courses;
    for (size_t k = 0; k < 2; ++k)
        courses.push_back([&, k](double t) {
            appels.emplace_back(k, t);
            const Onde& o = ondes[k];
            const double w = 2 * M_PI / o.p;
            return TEtatAngle{o.a * std::sin(w * t + o.phi), o.a * w * std::cos(w * t + o.phi)};
        });
    const double debut = 0.3, pas = 3;
    const int nbPas = 40;
    for (const bool maximaSeuls : {false, true}) {
        appels.clear();
        const auto arrets = StationsDesCourses(debut, pas, nbPas, courses, maximaSeuls);
        for (size_t k = 0; k < 2; ++k) {
            const Onde& o = ondes[k];
            std::vector<TArretCourse> attendus;
            for (int n = -5; n < 30; ++n) {
                const double t = o.p / (2 * M_PI) * (M_PI / 2 + n * M_PI - o.phi);
                const bool maximum = n % 2 == 0;
                if (t > debut && t < debut + nbPas * pas && (maximum || !maximaSeuls)) attendus.push_back({t, maximum});
            }
            SCOPED_TRACE("course " + std::to_string(k) + (maximaSeuls ? ", maxima" : ""));
            ASSERT_EQ(arrets[k].size(), attendus.size());
            for (size_t i = 0; i < attendus.size(); ++i) {
                EXPECT_NEAR(arrets[k][i].instant, attendus[i].instant, PrecisionAffinage);
                EXPECT_EQ(arrets[k][i].maximum, attendus[i].maximum) << attendus[i].instant;
                // The rate's slope there, which a finer refinement starts from.
                const double w = 2 * M_PI / o.p;
                EXPECT_NEAR(arrets[k][i].acceleration, (attendus[i].maximum ? -1 : 1) * o.a * w * w, 0.01 * o.a * w * w);
            }
        }
        // Each step's end sampled once for every course, the courses one after another before
        // any other instant.
        for (int n = 0; n <= nbPas; ++n) {
            const double t = debut + n * pas;
            std::vector<size_t> ou;
            for (size_t i = 0; i < appels.size(); ++i)
                if (appels[i].second == t) ou.push_back(i);
            ASSERT_EQ(ou.size(), 2u) << t;
            EXPECT_EQ(appels[ou[0]].first, 0u);
            EXPECT_EQ(ou[1], ou[0] + 1) << t;
        }
    }
    // The library failing from an instant on: the turns before it found, nothing asked after the
    // failed sample, not even the other course at that instant.
    const double panne = 40;
    const TCourseAngle saine = courses[0];
    courses[0] = [&](double t) {
        if (t < panne) return saine(t);
        appels.emplace_back(0, t);
        return TEtatAngle{std::nan(""), std::nan("")};
    };
    appels.clear();
    const auto arrets = StationsDesCourses(debut, pas, nbPas, courses, false);
    EXPECT_EQ(arrets[0].size(), 4u);  // at 5, 15, 25 and 35 days
    ASSERT_FALSE(appels.empty());
    EXPECT_EQ(appels.back(), std::make_pair(size_t{0}, debut + std::ceil((panne - debut) / pas) * pas));
}

// Turns right on a step's end, as a day-sampled scan meets them: a rate that is exactly zero on a
// sample. Each turn is found once, at its instant, whether it falls on a sample or between two;
// a maximum on a sample is not lost between the step that ends there and the one that starts.
TEST(ScanDesArrets, ATurnOnAStepsEndIsFoundOnce)
{
    // The rate −(t − 5 − d)(t − 15 − d)(t − 25 − d) / 100: maxima at 5 + d and 25 + d, a minimum at
    // 15 + d; on the samples of whole days for d = 0, between them for d = 0.4.
    std::vector<TCourseAngle> courses;
    for (const double d : {0.0, 0.4})
        courses.push_back([d](double t) {
            const double u = t - d;
            return TEtatAngle{0, -(u - 5) * (u - 15) * (u - 25) / 100};
        });
    for (const bool maximaSeuls : {false, true}) {
        SCOPED_TRACE(maximaSeuls ? "maxima" : "every turn");
        const auto arrets = StationsDesCourses(0, 1, 30, courses, maximaSeuls);
        for (size_t k = 0; k < 2; ++k) {
            const double d = k == 0 ? 0.0 : 0.4;
            std::vector<std::pair<double, bool>> attendus = {{5 + d, true}, {15 + d, false}, {25 + d, true}};
            if (maximaSeuls) attendus.erase(attendus.begin() + 1);
            ASSERT_EQ(arrets[k].size(), attendus.size()) << "course " << k;
            for (size_t i = 0; i < attendus.size(); ++i) {
                EXPECT_NEAR(arrets[k][i].instant, attendus[i].first, PrecisionAffinage) << "course " << k;
                EXPECT_EQ(arrets[k][i].maximum, attendus[i].second) << "course " << k;
            }
        }
    }
    // The station of one step, as a list that steps on its own days asks it: the turn at 5 is the
    // step's that ends there, never the next one's.
    const auto etat = [&](double t) { return courses[0](t); };
    struct Pas {
        double t0, t1;
        std::optional<double> station;
    };
    const Pas pas[] = {{4, 5, 5.0}, {5, 6, std::nullopt}, {4.5, 5.5, 5.0}, {14, 15, 15.0}, {15, 16, std::nullopt}};
    for (const Pas& p : pas) {
        const auto s = StationDuPas(p.t0, etat(p.t0), p.t1, etat(p.t1), courses[0]);
        ASSERT_EQ(s.has_value(), p.station.has_value()) << p.t0;
        if (s) {
            EXPECT_NEAR(*s, *p.station, PrecisionAffinage) << p.t0;
        }
    }
}

// Both scans over two courses that cross their targets and turn, the library failing at its n-th
// call, for every n of the whole scan (a step's sample, a refinement's, a station's cut): the scan
// asks nothing after it, and what it found before it is what the whole scan finds.
TEST(ScanDesCourses, BothScansAskNothingAfterTheLibrarysFirstFailure)
{
    int appels = 0, panne = 0, apres = 0;
    std::vector<TCourseAngle> courses;
    for (const double periode : {11.0, 7.0})
        courses.push_back([&, periode](double t) {
            if (panne > 0 && ++appels >= panne) {
                if (appels > panne) ++apres;
                return TEtatAngle{std::nan(""), std::nan("")};
            }
            if (panne == 0) ++appels;
            const double w = 2 * M_PI / periode;
            return TEtatAngle{1.2 * std::sin(w * t), 1.2 * w * std::cos(w * t)};
        });
    const std::vector<double> cibles = {0, 0.5, -0.5, 1.0};
    // Each scan's findings as instants, course after course.
    struct Scan {
        const char* nom;
        std::function<std::vector<std::vector<double>>()> lancer;
    };
    const Scan scans[] = {
        {"passages",
         [&] {
             std::vector<std::vector<double>> r;
             for (const auto& c : PassagesDesCourses(0.3, 1, 40, courses, cibles)) {
                 r.emplace_back();
                 for (const TPassageCible& p : c) r.back().push_back(p.instant);
             }
             return r;
         }},
        {"stations",
         [&] {
             std::vector<std::vector<double>> r;
             for (const auto& c : StationsDesCourses(0.3, 1, 40, courses, false)) {
                 r.emplace_back();
                 for (const TArretCourse& a : c) r.back().push_back(a.instant);
             }
             return r;
         }},
    };
    for (const Scan& s : scans) {
        SCOPED_TRACE(s.nom);
        panne = appels = 0;
        const auto tout = s.lancer();
        const int total = appels;
        ASSERT_GT(tout[0].size() + tout[1].size(), 10u);
        for (panne = 1; panne <= total; ++panne) {
            appels = apres = 0;
            const auto trouve = s.lancer();
            ASSERT_EQ(apres, 0) << "failure at call " << panne << " of " << total;
            for (size_t k = 0; k < 2; ++k)
                for (const double t : trouve[k])
                    EXPECT_TRUE(std::any_of(tout[k].begin(), tout[k].end(), [t](double u) { return u == t; }))
                        << "failure at call " << panne << ": " << t;
        }
    }
}
