// The transit searches (the road sheet's transits, the reading's transits, the slow transits'
// exact days) against an enumeration made here on the library alone (swe_calc_ut sampled every
// hour, each change of sign bisected): a passage 30 s before a day's sample, a passage and its
// return a few hours either side of a station within one day, a passage over 0° Aries; each
// found once, at the library's instant, in the library's direction.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Varglob.h"
#include "support/BissectionBibliotheque.h"
#include "support/EcartAngles.h"
#include "support/DossierEssai.h"
#include "techniques/assessment/InterpreLectures.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "techniques/ciel/CielCalculs.h"
#include "techniques/periods/CyclesCalcul.h"
#include "techniques/transits/Route.h"
#include "techniques/transits/TRLentes.h"

namespace {

constexpr double SecondeTr = 1.0 / 86400;

class TransitsTrouvesUneFois : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        InitialiserCheminEphemerides();
    }
};

// The library's longitude and speed (degrees, degrees a day) of the program's body 1..10.
std::pair<double, double> Bib(int32_t p, double jdUT)
{
    double x[6];
    char erreur[256];
    swe_calc_ut(jdUT, p == 1 ? SE_SUN : p == 2 ? SE_MOON : p - 1, SEFLG_SWIEPH | SEFLG_SPEED, x, erreur);
    return {x[0], x[3]};
}


struct TPassageBib {
    double instant;
    bool retrograde;
};

// The body's passages over a longitude (degrees) within [debut, fin], sampled every hour.
std::vector<TPassageBib> PassagesBib(int32_t p, double cible, double debut, double fin)
{
    std::vector<TPassageBib> r;
    const auto f = [&](double t) { return DifferenceDegres(Bib(p, t).first - cible); };
    for (const TZeroBibliotheque& z : ZerosBibliotheque(f, debut, fin, 1.0 / 24)) r.push_back({z.instant, z.descendant});
    return r;
}

// The first station of the body after `debut` that falls between 06h and 18h UT, by the change
// of sign of the library's daily speed; its instant.
double StationEnJourneeBib(int32_t p, double debut)
{
    const auto v = [&](double t) { return Bib(p, t).second; };
    for (double t = debut; t < debut + 2000; t += 1) {
        if ((v(t) < 0) == (v(t + 1) < 0)) continue;
        const double s = BissectionBibliotheque(v, t, t + 1);
        const double heure = s + 0.5 - std::floor(s + 0.5);
        if (heure > 0.25 && heure < 0.75) return s;
    }
    ADD_FAILURE() << "pas de station";
    return debut;
}

// The cases: a body, the instant it passes the natal point at `angle` degrees from it (the
// point set there), and the span a search is asked on around it.
struct TCasTransit {
    const char* quoi;
    int32_t corps;
    double instant;
    double natal;   // degrees
    double angle;   // degrees: the aspect made at the instant
    size_t passages; // the library's within two days of it
};

// A passage 30 s before 0h UT on 15 March 2025 (Saturn square), Jupiter's first station of
// 2025 made on one day a passage and its return 3 h either side of it, Neptune over 0° Aries (in
// conjunction with a point at 0°).
std::vector<TCasTransit> CasTransits()
{
    std::vector<TCasTransit> cas;
    const double bord = DateVersJd(15, 3, 2025, 0) - 30 * SecondeTr;
    cas.push_back({"bord du jour", 7, bord, Normaliser360(Bib(7, bord).first - 90), 90, 1});
    const double station = StationEnJourneeBib(6, DateVersJd(1, 1, 2025, 0));
    const double a = (Bib(6, station + 1).second - Bib(6, station - 1).second) / 2;
    // Short of the turning point by the arc it covers in the last 3 h before it.
    const double ecart = 0.5 * std::fabs(a) * (0.125 * 0.125);
    const double natal = Bib(6, station).first + (a < 0 ? -ecart : ecart);
    cas.push_back({"jour de station", 6, station, Normaliser360(natal), 0, 2});
    cas.push_back({"bord du signe", 9, DateVersJd(30, 3, 2025, 0.5), 0, 0, 1});
    return cas;
}

// What the library finds within two days of the case's instant: the passages over every target.
std::vector<TPassageBib> AttendusBib(const TCasTransit& c, const std::vector<double>& angles)
{
    std::vector<TPassageBib> r;
    for (double angle : angles) {
        const auto z = PassagesBib(c.corps, Normaliser360(c.natal + angle), c.instant - 2, c.instant + 2);
        r.insert(r.end(), z.begin(), z.end());
    }
    std::sort(r.begin(), r.end(), [](const TPassageBib& x, const TPassageBib& y) { return x.instant < y.instant; });
    EXPECT_EQ(r.size(), c.passages) << c.quoi;
    // The station's two on one UT day, between its samples.
    if (r.size() == 2) { EXPECT_EQ(std::floor(r[0].instant + 0.5), std::floor(r[1].instant + 0.5)) << c.quoi; }
    return r;
}

void MemesPassages(const std::vector<TPassageBib>& liste, const std::vector<TPassageBib>& bib, const std::string& quoi)
{
    ASSERT_FALSE(bib.empty()) << quoi;
    ASSERT_EQ(liste.size(), bib.size()) << quoi;
    for (size_t i = 0; i < bib.size(); ++i) {
        EXPECT_NEAR(liste[i].instant, bib[i].instant, 0.1 * SecondeTr) << quoi << " n° " << i;
        EXPECT_EQ(liste[i].retrograde, bib[i].retrograde) << quoi << " n° " << i;
    }
}

// The road sheet from 100 days before each case: the rows of the body to natal point 1 near it.
TEST_F(TransitsTrouvesUneFois, RoadSheetTransitsAreTheLibrarysEachOnce)
{
    for (const TCasTransit& c : CasTransits()) {
        for (int n = 1; n <= 13; ++n) Positions[n][6] = NormaliserAngle((c.natal + 17 * n) * DegVersRad);
        Positions[1][6] = c.natal * DegVersRad;
        const TDepartRoute depart = DepartRoute(std::floor(c.instant - 0.5) + 0.5 - 100, 6);
        std::vector<TLigneRoute> lignes;
        Transits(depart, lignes);
        std::vector<TPassageBib> liste;
        for (const TLigneRoute& l : lignes) {
            const QString& nom = l.Colonnes[3];
            if (nom.front() != QChar(64 + c.corps) || nom.back() != QChar('A') || std::fabs(l.Jour - c.instant) > 2)
                continue;
            liste.push_back({l.Jour, l.Colonnes[6].endsWith('r')});
        }
        MemesPassages(liste, AttendusBib(c, {0, 45, 90, 135, 180, 225, 270, 315}), c.quoi);
    }
}

// The reading's transits around a date 100 days after each case (the reading gives no direction:
// the library's at the instant found).
TEST_F(TransitsTrouvesUneFois, ReadingTransitsAreTheLibrarysEachOnce)
{
    for (const TCasTransit& c : CasTransits()) {
        double natal[6];
        for (int n = 0; n <= 5; ++n) natal[n] = NormaliserAngle((c.natal + 17 * n) * DegVersRad);
        natal[1] = c.natal * DegVersRad;
        const TEtatThemeGarde garde;
        std::vector<TPassageBib> liste;
        for (const TPassageTransit& p : ChercherPassagesTransits(std::floor(c.instant - 0.5) + 0.5 + 100, natal, EtatCorps))
            if (p.code / 10 == c.corps * 100 + 1 && std::fabs(p.jdUT - c.instant) <= 2)
                liste.push_back({p.jdUT, Bib(c.corps, p.jdUT).second < 0});
        MemesPassages(liste, AttendusBib(c, {0, 60, -60, 90, -90, 120, -120, 180}), c.quoi);
    }
}

// The slow transits' exact days: a mark on the UT day of each passage, in its direction.
TEST_F(TransitsTrouvesUneFois, SlowTransitsMarkEachPassagesDay)
{
    for (const TCasTransit& c : CasTransits()) {
        const double debut = std::floor(c.instant - 0.5) + 0.5 - 100;
        const TEchantillonsLents e = EchantillonnerLentes(debut, 368);
        double natal[14];
        for (int n = 0; n <= 13; ++n) natal[n] = NormaliserAngle((c.natal + 17 * n) * DegVersRad);
        natal[1] = c.natal * DegVersRad;
        std::vector<TPassageBib> marques;
        const uint16_t aspects = (1u << 0) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 8);
        for (const TLigneLente& l : LignesTransitsLentes(e, debut, 366, aspects, false, float(3 * DegVersRad), natal))
            if (l.Planete == c.corps && l.Natal == 1)
                for (const TMarqueLente& m : l.Marques)
                    if (std::fabs(debut + m.Jour - c.instant) <= 2) marques.push_back({double(m.Jour), m.Lettre == 'R'});
        std::vector<TPassageBib> bib = AttendusBib(c, {0, 60, -60, 90, -90, 120, -120, 180});
        for (TPassageBib& b : bib) b.instant = std::floor(b.instant - debut);
        ASSERT_EQ(marques.size(), bib.size()) << c.quoi;
        for (size_t i = 0; i < bib.size(); ++i) {
            EXPECT_EQ(marques[i].instant, bib[i].instant) << c.quoi << " n° " << i;
            EXPECT_EQ(marques[i].retrograde, bib[i].retrograde) << c.quoi << " n° " << i;
        }
    }
}

// Mercury's phases: around each inferior conjunction, Mercury passes the Sun's longitude of that
// instant three times; the first and the last passes are listed, each once, at the library's
// instant, over eight years (those of the list's two years).
TEST_F(TransitsTrouvesUneFois, MercurysPassagesOverItsInferiorConjunctionAreTheLibrarys)
{
    const std::string conj = "C " + GlypheUtf8(186) + " A", passage = "C " + GlypheUtf8(186) + " ;";
    int conjonctions = 0;
    for (int32_t annee = 2020; annee <= 2027; annee += 2) {
        const TListeEphem l = ChercherPhasesMercure(annee);
        const double debut = JourDebutAnnee(annee);
        for (const TLigneEphem& c : l.lignes) {
            if (c.cellules[0] != conj || c.cellules[4] != "Conj. inf.") continue;
            ++conjonctions;
            double x[6];
            char erreur[256];
            swe_calc_ut(c.jd, SE_SUN, SEFLG_SWIEPH | SEFLG_SPEED, x, erreur);
            auto bib = PassagesBib(3, x[0], c.jd - 40, c.jd + 40);
            ASSERT_EQ(bib.size(), 3u) << c.cellules[3];
            EXPECT_NEAR(bib[1].instant, c.jd, 60 * SecondeTr) << c.cellules[3];
            for (size_t i : {size_t(0), size_t(2)}) {
                // The list holds the days of its two years.
                if (bib[i].instant < debut || bib[i].instant > debut + 732) continue;
                const auto n = std::count_if(l.lignes.begin(), l.lignes.end(), [&](const TLigneEphem& r) {
                    return r.cellules[0] == passage && std::fabs(r.jd - bib[i].instant) < 0.1 * SecondeTr;
                });
                EXPECT_EQ(n, 1) << c.cellules[3] << (i == 0 ? " premier" : " dernier");
            }
        }
    }
    EXPECT_GE(conjonctions, 12);
}

// The last conjunction before a moment (the cycles' gaps), searched back a day at a time from
// it: the New Moons of 2024 and the Mercury-Venus conjunctions of 2023-2024, each with the moment
// put 20 s and 5 min after a whole number of days past it, so that the conjunction falls at the
// end of a day of the search, where the day's first speed carried its estimate past the day's end.
TEST_F(TransitsTrouvesUneFois, LastConjunctionBeforeAMomentIsTheLibrarys)
{
    struct TPaire {
        int32_t a, b;
    };
    for (const TPaire& c : {TPaire{2, 1}, TPaire{4, 3}}) {
        const double debut = DateVersJd(1, 1, 2024, 0) - (c.a == 2 ? 0 : 365), fin = DateVersJd(1, 1, 2025, 0);
        // Every conjunction of the pair over the span, from the library.
        const auto f = [&](double t) { return DifferenceDegres(Bib(c.b, t).first - Bib(c.a, t).first); };
        const std::vector<double> bib = InstantsZerosBibliotheque(f, debut, fin, 1.0 / 24);
        ASSERT_GE(bib.size(), c.a == 2 ? 12u : 2u);
        for (double conjonction : bib)
            for (double apres : {20 * SecondeTr, 300 * SecondeTr}) {
                const double reference = conjonction + 3 + apres;
                EXPECT_NEAR(ChercherConjonctionArriere(c.a, c.b, reference), conjonction, 0.1 * SecondeTr)
                    << c.a << "-" << c.b << " " << JdVersDate(conjonction) << " + " << apres * 86400 << " s";
            }
    }
}

// The Venus-Mars returns (days from noon UT): the angle Venus less Mars turning between two noons,
// with a natal phase just short of the turn, so that it is passed and passed back within hours;
// a return 20 s before a noon; a phase of 0° (the conjunction). Each return of the twenty years
// near the case, at the library's instant, once.
TEST_F(TransitsTrouvesUneFois, VenusMarsReturnsAreTheLibrarysEachOnce)
{
    const auto angle = [](double t) { return Bib(4, t).first - Bib(5, t).first; };
    const auto vitesse = [](double t) { return Bib(4, t).second - Bib(5, t).second; };
    // The first turn of the angle after 1 January 2027 that falls between 18h and 06h UT.
    double tour = 0;
    for (double t = DateVersJd(1, 1, 2027, 0.5); t < DateVersJd(1, 1, 2035, 0.5) && tour == 0; t += 1) {
        if ((vitesse(t) < 0) == (vitesse(t + 1) < 0)) continue;
        const double s = BissectionBibliotheque(vitesse, t, t + 1);
        const double depuisMidi = s - std::floor(s);
        if (depuisMidi > 0.25 && depuisMidi < 0.75) tour = s;
    }
    ASSERT_NE(tour, 0);
    const double a = (vitesse(tour + 1) - vitesse(tour - 1)) / 2;
    const double courtDuTour = 0.5 * std::fabs(a) * 0.125 * 0.125;
    const double bord = DateVersJd(10, 5, 2027, 0.5) - 20 * SecondeTr;
    struct TCasRetour {
        const char* quoi;
        double phase;  // degrees
        double instant;
        size_t passages;
    } cas[] = {{"jour du tournant", Normaliser360(angle(tour) + (a < 0 ? -courtDuTour : courtDuTour)), tour, 2},
               {"bord du jour", Normaliser360(angle(bord)), bord, 1},
               {"bord du signe", 0, 0, 0}};
    for (const TCasRetour& c : cas) {
        const auto lignes = RetoursVenusMars(2027, c.phase * DegVersRad);
        const double debut = DateVersJd(1, 1, 2027, 0.5);
        // Around the case, or over the first two years for the conjunction.
        const double de = c.instant ? c.instant - 2 : debut, a_ = c.instant ? c.instant + 2 : debut + 730;
        const auto f = [&](double t) { return DifferenceDegres(angle(t) - c.phase); };
        const std::vector<double> bib = InstantsZerosBibliotheque(f, de, a_, 1.0 / 24);
        if (c.passages) { EXPECT_EQ(bib.size(), c.passages) << c.quoi; }
        ASSERT_FALSE(bib.empty()) << c.quoi;
        std::vector<double> liste;
        for (const TRetourVenusMars& r : lignes)
            if (r.Instant >= de && r.Instant <= a_) liste.push_back(r.Instant);
        ASSERT_EQ(liste.size(), bib.size()) << c.quoi;
        for (size_t i = 0; i < bib.size(); ++i)
            EXPECT_NEAR(liste[i], bib[i], 0.1 * SecondeTr) << c.quoi << " " << JdVersDate(bib[i]);
    }
}

}  // namespace
