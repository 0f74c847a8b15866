// The lists whose searches step from one lunation to the next on an estimate of the Moon's speed
// (the phase returns of the sky, Jonas's lunations, the soli-lunar phase, Zoé's conceptions, the
// lunar houses) against the library's own enumeration of the same crossings: every crossing the
// library has in the span a list covers is in the list, at the library's instant within 2 s. The
// Moon's speed runs from some 11.8° a day at apogee to 15.4° at perigee, so an estimate from a
// fast Moon lands far short of a slow one's crossing: the cases start the searches at both, and
// the test checks that its rows met both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "support/BissectionBibliotheque.h"
#include "techniques/ciel/CielCalculs.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "techniques/returns/FixtureRetours.h"
#include "techniques/returns/JonHerm.h"
#include "techniques/returns/SolLune.h"
#include "techniques/returns/Zoe.h"

// The library's header last: its OK macro would rename the program's own.
#include <swephexp.h>

namespace {

// The library's longitude (degrees) and speed (degrees a day) of a body at a UT instant.
double LongitudeLib(int corps, double jdUT, double* vitesse = nullptr)
{
    double x[6] = {};
    char erreur[256];
    if (swe_calc_ut(jdUT, corps, SEFLG_SPEED, x, erreur) < 0) return NAN;
    if (vitesse) *vitesse = x[3];
    return x[0];
}
double VitesseLuneLib(double jdUT)
{
    double v = NAN;
    LongitudeLib(SE_MOON, jdUT, &v);
    return v;
}
// The Moon's elongation from the Sun less the target (radians), folded into ±180°.
std::function<double(double)> EcartElongation(double cible)
{
    return [cible](double t) {
        return std::remainder(LongitudeLib(SE_MOON, t) - LongitudeLib(SE_SUN, t) - cible / DegVersRad, 360);
    };
}
// The library's crossings of the elongation over the target from `debut`: the first `n`.
std::vector<double> Croisements(double cible, double debut, size_t n)
{
    std::vector<double> r = InstantsZerosBibliotheque(EcartElongation(cible), debut, debut + 32.0 * n, 0.5);
    if (r.size() > n) r.resize(n);
    return r;
}
// The library's first crossing of the target after `debut`, or NaN within `jours`.
double CroisementApres(double cible, double debut, double jours = 32)
{
    const auto r = InstantsZerosBibliotheque(EcartElongation(cible), debut, debut + jours, 0.25);
    return r.empty() ? NAN : r.front();
}

// The instants a list gave (UT; NaN for a row it left empty) and those the library has for it.
struct TComparaison {
    std::vector<double> trouves, attendus;
};
struct TCasListe {
    const char* nom;
    std::function<std::vector<TComparaison>()> comparer;
};

// The fastest and the slowest Moon of a month from `debut`, to the hour: a perigee and an apogee.
std::pair<double, double> PerigeeApogee(double debut)
{
    double rapide = debut, lent = debut;
    for (double t = debut; t < debut + 28; t += 1.0 / 24) {
        if (VitesseLuneLib(t) > VitesseLuneLib(rapide)) rapide = t;
        if (VitesseLuneLib(t) < VitesseLuneLib(lent)) lent = t;
    }
    return {rapide, lent};
}

const std::vector<TCasListe>& CasListes()
{
    static const std::vector<TCasListe> cas = {
        {"Retours de la phase lunaire (ciel)",
         [] {
             std::vector<TComparaison> r;
             for (int32_t annee : {1987, 2024})
                 for (int phase = 0; phase < 360; phase += 30) {
                     TComparaison c;
                     for (const TRetourPhase& l : RetoursPhaseLune(annee, phase * DegVersRad))
                         c.trouves.push_back(l.Trouve ? l.Instant : NAN);
                     c.attendus = Croisements(phase * DegVersRad, DateVersJd(1, 1, annee, 0), 13);
                     r.push_back(c);
                 }
             return r;
         }},
        {"Lunaisons de Jonas",
         [] {
             std::vector<TComparaison> r;
             for (int32_t annee : {1987, 2024})
                 for (int angle = 15; angle < 360; angle += 30) {
                     TComparaison c;
                     const auto l = SerieJonas(angle * DegVersRad, annee);
                     for (int i = 1; i <= 13; ++i) c.trouves.push_back(l[i].jd != 0 ? l[i].jd : NAN);
                     c.attendus = Croisements(angle * DegVersRad, DateVersJd(1, 1, annee, 0), 13);
                     r.push_back(c);
                 }
             return r;
         }},
        {"Phase soli-lunaire",
         [] {
             // From a perigee and an apogee, the phase some days before and after: the crossing the
             // library has within the ten days the search holds.
             std::vector<TComparaison> r;
             for (double debut : {DateVersJd(1, 2, 2024, 0), DateVersJd(1, 8, 1987, 0)}) {
                 const auto [perigee, apogee] = PerigeeApogee(debut);
                 for (double depart : {perigee, apogee})
                     for (int decalage : {-90, -30, 30, 90}) {
                         const double elongation = std::remainder(
                             LongitudeLib(SE_MOON, depart) - LongitudeLib(SE_SUN, depart) + decalage, 360);
                         const double cible = (elongation < 0 ? elongation + 360 : elongation) * DegVersRad;
                         TComparaison c;
                         c.trouves.push_back(InstantPhaseSoliLunaire(depart, cible, 1).value_or(NAN));
                         c.attendus.push_back(CroisementApres(cible, depart - 10, 20));
                         r.push_back(c);
                     }
             }
             return r;
         }},
        {"Conceptions de Zoé",
         [] {
             // Births a week apart across a month: the conceptions fall at every speed of the
             // Moon. The first row's crossing is the library's nearest one; each next row's the
             // first crossing of its target after the row before.
             std::vector<TComparaison> r;
             for (int jour : {3, 10, 17, 24}) {
                 FicheCourante = TFicheClient{"Zoe, Test", "", (jour < 10 ? "0" : "") + std::to_string(jour) + "/05/1985",
                                              "14h30m00", "Paris", "48.52", "002.20", "2.00.00", ""};
                 TypeTheme = "Natal";
                 CalculerThemeCourant(static_cast<float>(8 * DegVersRad));
                 CopierRadix();
                 const auto lignes = CalculerZoe();
                 TComparaison c;
                 double precedent = NAN;
                 for (int k = 1; k <= 6; ++k) {
                     const TLigneZoe& l = lignes[k];
                     c.trouves.push_back(l.trouve ? l.jourConception : NAN);
                     const double depuis = k == 1 ? lignes[1].jourConception - 2 : precedent;
                     precedent = CroisementApres(l.cible, depuis, k == 1 ? 4 : 32);
                     c.attendus.push_back(precedent);
                 }
                 r.push_back(c);
             }
             return r;
         }},
    };
    return cas;
}

class LunaisonsDeLaBibliotheque : public FixtureRetours {};

TEST_F(LunaisonsDeLaBibliotheque, EveryListHoldsEachCrossingTheLibraryHasAtItsInstant)
{
    double plusRapide = 0, plusLent = 99;
    for (const TCasListe& cas : CasListes()) {
        SCOPED_TRACE(cas.nom);
        const auto comparaisons = cas.comparer();
        for (size_t n = 0; n < comparaisons.size(); ++n) {
            const TComparaison& c = comparaisons[n];
            SCOPED_TRACE("cas " + std::to_string(n));
            ASSERT_EQ(c.trouves.size(), c.attendus.size());
            for (size_t i = 0; i < c.trouves.size(); ++i) {
                ASSERT_TRUE(std::isfinite(c.attendus[i])) << "rang " << i;
                ASSERT_TRUE(std::isfinite(c.trouves[i])) << "rang " << i << " manque, la bibliothèque le date "
                                                         << JdVersDate(c.attendus[i]);
                const double secondes = std::fabs(c.trouves[i] - c.attendus[i]) * 86400;
                if (secondes >= 2.0) {
                    ADD_FAILURE() << "rang " << i << " à " << secondes << " s de l'instant de la bibliothèque";
                    break;
                }
                const double v = VitesseLuneLib(c.attendus[i]);
                plusRapide = std::max(plusRapide, v);
                plusLent = std::min(plusLent, v);
            }
        }
    }
    // The lists met a Moon near perigee and one near apogee.
    EXPECT_GT(plusRapide, 15.0);
    EXPECT_LT(plusLent, 12.0);
}

// The lunar houses of six lunations, from a perigee and an apogee: none missing, in their order and
// in time order (each house's place is held by the lunar houses' own test).
TEST_F(LunaisonsDeLaBibliotheque, LunarHousesFromAPerigeeAndAnApogeeLeaveNoHouseOut)
{
    const auto [perigee, apogee] = PerigeeApogee(DateVersJd(1, 2, 2024, 0));
    for (double debut : {perigee, apogee}) {
        SCOPED_TRACE(JdVersDate(debut));
        const auto v = ChercherMaisonsLunaires(debut);
        ASSERT_EQ(v.size(), 6u * 28 + 1);
        double avant = -1e9;
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string numero = std::to_string(i % 28 + 1);
            EXPECT_EQ(v[i][0].substr(0, numero.size()), numero) << i;
            const double t = DateHeureTexteVersJd(v[i][1].substr(0, 2) + "/" + v[i][1].substr(3, 2) + "/" +
                                                      v[i][1].substr(6, 4),
                                                  v[i][2], 0);
            EXPECT_GE(t, avant) << i;
            avant = t;
        }
    }
}

}  // namespace
