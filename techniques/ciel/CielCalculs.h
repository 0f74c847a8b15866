// The sky of a span of years set against the natal chart: the eclipses with their sign rulers and
// aspects to the natal points, the eclipses on natal points, the Moon's quarters to natal Saturn
// in civil time, the returns of the natal Sun-Moon and Venus-Mars angles, and the interpolated
// instant of a station.
//
// Every search here is free of any window: it takes the natal longitudes it compares with
// (radians, indexed by point number as in column 6 of `Positions`), returns rows, and gives the
// chart's tables back as it found them (TEtatThemeGarde), so the chart on screen never changes
// under a search. Instants are Julian days of UT.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Avancement.h"

// The natal longitudes of points 1 to 14 (index 0 unused), from column 6 of `Positions`.
using TRadix = std::array<double, 15>;
TRadix RadixCourant();

// --- Eclipses and the natal chart ------------------------------------------------------------------
struct TStatEclipse {
    double Instant = 0;       // greatest eclipse
    bool Solaire = true;
    double Longitude = 0;     // the eclipsed luminary
    int32_t M1 = 0, M2 = 0, M3 = 0;
    std::string Aspects;      // luminary and rulers to the natal points, symbol-font letters
    std::string Resonances;   // pairs in aspect at the eclipse and in the natal chart
};
// The eclipses from 1 January of `debut` to 31 December 0h UT of `fin`, in time order; `orbe` in
// radians; the natal orbs of the resonances are `OrbesAspects`.
std::vector<TStatEclipse> EclipsesEtVous(int32_t debut, int32_t fin, double orbe, const TRadix& radix);

struct TEclipseRadix {
    double Instant = 0;
    bool Solaire = true;
    double Longitude = 0;   // the eclipsed luminary
    int32_t Point = 0;      // natal point 1..14
    int32_t Aspect = 0;     // 0 conjunction, 8 opposition
    double Orbe = 0;        // distance from the exact aspect, radians
    std::string Remarque;   // "RS proche", "RL proche" or empty
};
// The solar eclipses, then the lunar ones, from `debut` over 32940 days, that are conjunct or
// opposed within `orbe` to a natal point; a point gets one row per eclipse, the conjunction tried
// first. The search stops early, with what it found, when `suivi` returns false.
struct TEclipsesRadix {
    std::vector<TEclipseRadix> Solaires, Lunaires;
};
TEclipsesRadix EclipsesSurRadix(double debut, double orbe, const TRadix& radix, const TAvancement& suivi = {});

// --- Days of constraint ----------------------------------------------------------------------------
// Weekday of a Julian day, 0 = Sunday.
int32_t JourDeLaSemaine(double jd);
// Hours added to UT in a country on UT+1 in winter and UT+2 in summer, the change made at 01h UT
// of the last Sundays of March and October of the year searched (the first days of the next
// year, which a year's search can reach, are winter time).
double DecalageHoraire(double jdUT, int32_t annee);

struct TJourContraint {
    double Instant = 0;     // UT
    double Local = 0;       // civil time as a Julian day
    int32_t Quart = 0;      // 0 conjunction, 1 square at 90°, 2 opposition, 3 square at 270°
    double Lune = 0;        // the Moon at the instant
};
// The Moon's quarters to natal Saturn (radians) from 1 January 0h UT of the year over 365 days.
std::vector<TJourContraint> JoursContraints(int32_t annee, double saturne);

// --- Returns of natal angles -----------------------------------------------------------------------
struct TRetourPhase {
    double Instant = 0;
    double Soleil = 0, Lune = 0;
    bool Trouve = false;   // false for a row whose return fell before 1 January
};
// Thirteen returns of the natal Moon-Sun angle `phase` (radians) from 1 January 0h UT of the year.
std::vector<TRetourPhase> RetoursPhaseLune(int32_t annee, double phase);

struct TRetourVenusMars {
    double Instant = 0;
    double Venus = 0, Mars = 0, Phase = 0;
    double Intervalle = -1;   // days since the previous return; negative on the first
};
// The returns of the natal Venus-Mars angle `phase` over 7300 days from 1 January noon UT.
std::vector<TRetourVenusMars> RetoursVenusMars(int32_t annee, double phase);

// --- Research files (tab-separated lines, times UT) ------------------------------------------------
// From the lines of the Venus-Mars conjunction table (one Julian day a line, latest first): those
// between 1800 and 2062 with their date, time, Venus and the days since the line before (empty
// for the first line of the table).
std::vector<std::string> LignesConjonctionsVenusMars(const std::vector<std::string>& table);
// Venus, Mars, their phase and speeds hour by hour over five days from 3 December 2004.
std::vector<std::string> LignesPhasesVenusMars2004();
// Venus, Mars and their phase day by day from 13 February to 10 March 2022.
std::vector<std::string> LignesVenusMarsFevrierMars2022();
// Venus's speed and elongation every two days over 620 days from 13 May 2020, then the days of
// its greatest and smallest speed.
std::vector<std::string> LignesVitesseVenus();
