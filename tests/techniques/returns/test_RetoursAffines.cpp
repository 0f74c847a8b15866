// Every return search of the program, lunar and solar, and the lunation instants the returns
// windows refine, against the library: the instant found puts the body (or the Moon's elongation)
// on its target within 2 s of time, for births of 1500, 1971, 2026 and 2100.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeRecherches.h"
#include "techniques/directions/MundoCalc.h"
#include "techniques/periods/PeriodesCalcul.h"
#include "techniques/periods/ProfectionsCalcul.h"
#include "techniques/points/CosmoCalcul.h"
#include "techniques/returns/FixtureRetours.h"
#include "techniques/returns/JonHerm.h"
#include "techniques/returns/Persona.h"
#include "techniques/returns/RevSolCalculs.h"
#include "techniques/returns/Revlun.h"
#include "techniques/returns/SolLune.h"
#include "techniques/transits/CalculsTransits.h"

// The library's header last: its OK macro would rename the program's own.
#include <swephexp.h>

namespace {

// The library's longitude (degrees) and speed (degrees a day) of a body at a UT instant.
struct TLieu {
    double longitude, vitesse;
};
TLieu LieuUT(int corps, double jdUT)
{
    double x[6] = {};
    char erreur[256];
    if (swe_calc_ut(jdUT, corps, SEFLG_SPEED, x, erreur) < 0) return {NAN, NAN};
    return {x[0], x[3]};
}

// Seconds of time from jdUT to the instant the body stands at `cible` (radians), or the Moon's
// elongation from the Sun does when `corps` is -1: the arc left over the speed.
double SecondesAuBut(int corps, double cible, double jdUT)
{
    TLieu l = LieuUT(corps < 0 ? SE_MOON : corps, jdUT);
    if (corps < 0) {
        const TLieu s = LieuUT(SE_SUN, jdUT);
        l = {l.longitude - s.longitude, l.vitesse - s.vitesse};
    }
    return std::remainder(cible / DegVersRad - l.longitude, 360) / l.vitesse * 86400;
}

struct TNaissance {
    int32_t annee;
    double jdUT, soleil, lune;  // radians
};

struct TCasRetour {
    const char* nom;
    int corps;  // SE_SUN, SE_MOON, or -1 the elongation
    // The instant found (UT) and its target (radians), from a birth.
    std::function<std::pair<double, double>(const TNaissance&)> chercher;
};

const std::vector<TCasRetour>& CasRetours()
{
    // The TT instant a mean-speed estimate from a day gives for the Moon's return.
    static const auto estimationLune = [](double jdUT, double lune) {
        const double e = std::remainder(LieuUT(SE_MOON, jdUT).longitude * DegVersRad - lune, 2 * M_PI);
        return JdUTVersJdTT(jdUT) + (2 * M_PI - (e < 0 ? e + 2 * M_PI : e)) * 3.6965;
    };
    static const std::vector<TCasRetour> cas = {
        {"Retour lunaire des transits", SE_MOON,
         [](const TNaissance& n) {
             const double jd = n.jdUT + 9000.3;
             const auto r = RechercheJourRL(estimationLune(jd, n.lune), n.lune);
             return std::make_pair(r ? JdTTVersJdUT(*r) : NAN, n.lune);
         }},
        {"Révolution lunaire (fenêtre)", SE_MOON,
         [](const TNaissance& n) {
             Positions[2][6] = n.lune;
             double jd = estimationLune(n.jdUT + 9100.7, n.lune);
             const bool trouve = RechercheJourRL(jd);
             return std::make_pair(trouve ? JdTTVersJdUT(jd) : NAN, n.lune);
         }},
        {"Révolution lunaire, mois suivant", SE_MOON,
         [](const TNaissance& n) {
             Positions[2][6] = n.lune;
             double jd = estimationLune(n.jdUT + 9100.7, n.lune);
             RechercheJourRL(jd);
             jd += 25.53;  // the window's step forward
             const bool trouve = RechercheJourRL(jd);
             return std::make_pair(trouve ? JdTTVersJdUT(jd) : NAN, n.lune);
         }},
        {"Retour lunaire du cosmogramme", SE_MOON,
         [](const TNaissance& n) {
             return std::make_pair(RetourLunaireCosmo(n.jdUT + 9200.1, n.lune).value_or(NAN), n.lune);
         }},
        {"Retours lunaires de l'anniversaire", SE_MOON,
         [](const TNaissance& n) {
             const auto r = RetoursLunairesAnniversaire(n.jdUT + 30 * 365.2422, n.lune);
             return std::make_pair(r[7], n.lune);
         }},
        {"Révolution solaire estimée", SE_SUN,
         [](const TNaissance& n) {
             int32_t age = 0;
             return std::make_pair(EstimerRevolutionSolaire(n.annee + 41, age, n.jdUT), n.soleil);
         }},
        {"Révolution solaire du cosmogramme", SE_SUN,
         [](const TNaissance& n) {
             return std::make_pair(RetourSolaireCosmo(33, n.jdUT, n.soleil).value_or(NAN), n.soleil);
         }},
        {"Révolution solaire (tableaux annuels)", SE_SUN,
         [](const TNaissance& n) {
             return std::make_pair(ReCalculJdRevSol(27, n.jdUT, n.soleil), n.soleil);
         }},
        {"Arrivée du Soleil (périodes)", SE_SUN,
         [](const TNaissance& n) {
             const double cible = std::fmod(n.soleil + 144 * DegVersRad, 2 * M_PI);
             return std::make_pair(AjusterHeureArriveeSoleil(cible, n.jdUT + 3650 + 146), cible);
         }},
        {"Moment persona", SE_SUN,
         [](const TNaissance& n) {
             Positions[1][6] = n.soleil;
             Positions[4][6] = std::fmod(n.soleil + 300 * DegVersRad, 2 * M_PI);
             return std::make_pair(MomentPersona(n.jdUT, 4), Positions[4][6]);
         }},
        {"Phase soli-lunaire", -1,
         [](const TNaissance& n) {
             return std::make_pair(InstantPhaseSoliLunaire(n.jdUT + 400.2, 135 * DegVersRad, 1).value_or(NAN),
                                  135 * DegVersRad);
         }},
        {"Lunaisons de Jonas", -1,
         [](const TNaissance& n) {
             const double cible = 200 * DegVersRad;
             const auto l = SerieJonas(cible, n.annee + 20);
             return std::make_pair(l[9].jd, cible);
         }},
    };
    return cas;
}

class RetoursAffines : public FixtureRetours {};

TEST_F(RetoursAffines, EveryReturnSearchPutsItsBodyOnTheTargetWithinTwoSeconds)
{
    const std::pair<int32_t, double> naissances[] = {{1500, DateVersJd(15, 6, 1500, 10.0 / 24)},
                                                     {1971, DateVersJd(7, 9, 1971, 4.2 / 24)},
                                                     {2026, DateVersJd(1, 7, 2026, 0.5)},
                                                     {2100, DateVersJd(15, 1, 2100, 3.33 / 24)}};
    for (const auto& [annee, jd] : naissances) {
        const TNaissance n{annee, jd, LieuUT(SE_SUN, jd).longitude * DegVersRad, LieuUT(SE_MOON, jd).longitude * DegVersRad};
        for (const TCasRetour& c : CasRetours()) {
            SCOPED_TRACE(std::string(c.nom) + ", naissance " + JdVersDate(jd));
            const auto [instant, cible] = c.chercher(n);
            ASSERT_TRUE(std::isfinite(instant));
            EXPECT_LT(std::fabs(SecondesAuBut(c.corps, cible, instant)), 2.0);
        }
    }
}

}  // namespace
