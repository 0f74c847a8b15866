// Every search that refines an instant, at the cases where a correction step once ran off (near a
// station the relative speed vanishes and one step jumped 1e155 days) and at the stations of each
// body: each instant it gives is a number, inside the span it searched, and comes for a bounded
// number of positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeEtoiles.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Varglob.h"
#include "techniques/ciel/CielCalculs.h"
#include "techniques/ephemerides/AspectsAuChoixCalculs.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "techniques/periods/CyclesCalcul.h"
#include "techniques/transits/FixtureTransits.h"
#include "techniques/transits/Translst.h"
#include "tests/support/BissectionBibliotheque.h"

// Last: the library header defines OK and ERR, which the program's headers use as names.
#include <swephexp.h>

namespace {

class RecherchesBornees : public FixtureTransits {};

struct TResultats {
    std::vector<double> instants;
    double debut = 0, fin = 0;  // the span searched
};

double Lon(int corps, double jd, int indice = 0)
{
    double x[6];
    char erreur[256];
    swe_calc_ut(jd, corps, SEFLG_SWIEPH | SEFLG_SPEED, x, erreur);
    return x[indice];
}

std::vector<double> Instants(const TListeEphem& l)
{
    std::vector<double> t;
    for (const TLigneEphem& r : l.lignes) t.push_back(r.jd);
    return t;
}

// Annual ephemerides, cycles, phase returns and the other listings, each at the case where it
// listed a date of the ephemeris' ends or never returned, and at its neighbours.
TEST_F(RecherchesBornees, EveryListedInstantIsFiniteInsideItsSpanForBoundedWork)
{
    const std::vector<int32_t> defaut = {0, 3, 4, 5, 8}, tous = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    auto annee = [](int a, double jours) { return std::pair{JourDebutAnnee(a), JourDebutAnnee(a) + jours}; };
    const double natal2000 = swe_julday(2000, 1, 2, 0, SE_GREG_CAL);
    const double phase2000 = NormaliserAngle((Lon(SE_VENUS, natal2000) - Lon(SE_MARS, natal2000)) * DegVersRad);
    struct Cas {
        std::string nom;
        std::function<TResultats()> recherche;
        double appelsParJour;  // positions allowed per day of the span, refinements included
    };
    auto liste = [&](const std::string& nom, int a, double jours, std::function<TListeEphem()> f, double appels) {
        return Cas{nom,
                   [=] {
                       const auto [d, e] = annee(a, jours);
                       return TResultats{Instants(f()), d, e};
                   },
                   appels};
    };
    std::vector<Cas> cas = {
        liste("aspects du Soleil 1997", 1997, 368, [&] { return ChercherAspects(1997, 0, defaut, {}); }, 53),
        liste("tous aspects 2022", 2022, 368, [&] { return ChercherAspects(2022, 0, tous, {}); }, 80),
        liste("tous aspects 1978", 1978, 368, [&] { return ChercherAspects(1978, 0, tous, {}); }, 80),
        liste("tous aspects 1994", 1994, 368, [&] { return ChercherAspects(1994, 0, tous, {}); }, 80),
        liste("occultations 1958", 1958, 367, [] { return ChercherOccultations(1958); }, 47),
        liste("occultations 2159", 2159, 367, [] { return ChercherOccultations(2159); }, 47),
        liste("stations 1990", 1990, 368, [] { return ChercherStations(1990); }, 26),
        liste("ingrès 2021", 2021, 368, [] { return ChercherIngres(2021); }, 27),
        liste("lunaisons 2024", 2024, 366 + 9, [] { return ChercherLunaisons(2024); }, 8),
        liste("phases de Mercure 2015", 2015, 733, [] { return ChercherPhasesMercure(2015); }, 8.5),
        liste("phases de Vénus 2015", 2015, 1502, [] { return ChercherPhasesVenus(2015); }, 6.5),
        {"aspects à la carte 1990-2030",
         [] {
             const double d = DateVersJd(1, 1, 1990, 0), e = DateVersJd(1, 1, 2030, 0);
             return TResultats{Instants(ChercherAspectsAuChoix(d, e, {1, 4, 5}, {5, 6, 7, 8},
                                                               {0, 3, 4, 5, 8}, {})),
                               d, e + 1};
         },
         50},
        {"retours Vénus-Mars 2026 (thème du 02/01/2000)",
         [&] {
             const double d = DateVersJd(1, 1, 2026, 0.5);
             TResultats r{{}, d, d + 7300};
             for (const auto& v : RetoursVenusMars(2026, phase2000)) r.instants.push_back(v.Instant);
             return r;
         },
         5.5},
        {"retours Vénus-Mars 2026 (phase 1.173°)",
         [] {
             const double d = DateVersJd(1, 1, 2026, 0.5);
             TResultats r{{}, d, d + 7300};
             for (const auto& v : RetoursVenusMars(2026, 1.173 * DegVersRad)) r.instants.push_back(v.Instant);
             return r;
         },
         5.5},
        {"conjonctions en arrière du 01/12/1958",
         [] {
             const double reference = DateVersJd(1, 12, 1958, 0);
             TResultats r{{}, reference - PasMaxConjonction - 1, reference};
             for (int i = 11; i <= 28; ++i) {
                 const double p = ChercherConjonctionArriere(CouplesCycles[i].a, CouplesCycles[i].b, reference);
                 if (p != 0) r.instants.push_back(p);
             }
             return r;
         },
         24},
        {"ingrès de Saturne en maisons",
         [] {
             const double naissance = DateVersJd(1, 12, 1958, 0);
             for (int i = 1; i <= 12; ++i) Cuspides[i] = (i - 1) * 30 * DegVersRad + 0.1;
             TResultats r{{}, naissance, naissance + 33005};
             for (const auto& i : ChercherIngresSaturne(naissance)) r.instants.push_back(i.Jour);
             return r;
         },
         0.6},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const uint64_t avant = NbAppelsEphemeride();
        const TResultats r = c.recherche();
        const double appels = static_cast<double>(NbAppelsEphemeride() - avant);
        EXPECT_FALSE(r.instants.empty());
        for (double t : r.instants) {
            ASSERT_TRUE(std::isfinite(t));
            EXPECT_GE(t, r.debut) << JdVersDate(t);
            EXPECT_LE(t, r.fin) << JdVersDate(t);
        }
        EXPECT_LE(appels, c.appelsParJour * (r.fin - r.debut)) << appels;
    }
}

// At each station of every planet (2000 to 2003): the planet's aspects to the Sun and to a slow
// planet, and its passage over the longitude where it turns, each sought in the days around the
// station, either found there or not found.
TEST_F(RecherchesBornees, AtTheStationsOfEachBodyASearchFindsItsZeroInItsDayOrNothing)
{
    const int corpsSwe[11] = {0, SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER,
                              SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};
    int stations = 0;
    for (int p = 3; p <= 10; ++p) {
        SCOPED_TRACE(p);
        double v0 = Lon(corpsSwe[p], DateVersJd(1, 1, 2000, 0), 3);
        for (double J = DateVersJd(1, 1, 2000, 0); J < DateVersJd(1, 1, 2004, 0); J += 1) {
            const double v1 = Lon(corpsSwe[p], J + 1, 3);
            const bool station = (v0 < 0) != (v1 < 0);
            v0 = v1;
            if (!station) continue;
            ++stations;
            SCOPED_TRACE(JdVersDate(J));
            const uint64_t avant = NbAppelsEphemeride();
            const double s = BissectionBibliotheque([&](double t) { return Lon(corpsSwe[p], t, 3); }, J, J + 1);
            const double lon = Lon(corpsSwe[p], s) * DegVersRad;
            // The planet crawls over the longitude where it turns: the steps on its speed run off,
            // the halving behind them finds the passage or says there is none.
            const std::vector<std::function<std::optional<double>()>> recherches = {
                [&] { return AffinerAspect(1, p, 0, J + 0.5, J - 1, J + 2); },
                [&] { return AffinerAspect(p, p == 10 ? 9 : 10, 4, J + 0.5, J - 1, J + 2); },
                [&] { return ChercherPassageLongitude(static_cast<uint8_t>(p), J + 0.5, lon); },
            };
            for (size_t i = 0; i < recherches.size(); ++i) {
                const auto t = recherches[i]();
                if (!t) continue;
                ASSERT_TRUE(std::isfinite(*t)) << i;
                if (i + 1 < recherches.size()) {
                    EXPECT_GE(*t, J - 1) << i;
                    EXPECT_LE(*t, J + 2) << i;
                } else {
                    EXPECT_NEAR(*t, J + 0.5, 30) << i;
                }
            }
            EXPECT_LE(NbAppelsEphemeride() - avant, 600u);
        }
    }
    EXPECT_GE(stations, 30);
}

// The year lists of the annual ephemerides, asked for a year past the ephemeris (5400 ends
// on 31/12/5399): each refuses, no row made of positions never computed, and the failure stays
// noted for the caller to name.
TEST_F(RecherchesBornees, YearListsPastTheEphemerisHaveNoRows)
{
    const struct {
        const char* nom;
        std::function<TListeEphem()> chercher;
    } cas[] = {
        {"occultations", [] { return ChercherOccultations(5400); }},
        {"stations", [] { return ChercherStations(5400); }},
        {"ingrès", [] { return ChercherIngres(5400); }},
        {"lunaisons", [] { return ChercherLunaisons(5400); }},
        {"phases de Vénus", [] { return ChercherPhasesVenus(5400); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        OublierErreursEphemeride();
        const TListeEphem l = c.chercher();
        EXPECT_EQ(l.lignes.size(), 0u);
        EXPECT_TRUE(EphemerideEnEchec());
    }
    OublierErreursEphemeride();
}

}  // namespace
