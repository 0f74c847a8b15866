// Positions and angles straight from the Swiss Ephemeris, called here in the test: apparent
// sidereal time, true obliquity and the houses' Ascendant and MC. The oracle for the program's
// progressed and directed angles, never the program's own routines. Degrees and UT throughout.
#pragma once

#include <swephexp.h>

#include <cmath>

namespace bibliotheque {

// A body's apparent geocentric longitude at a UT instant (the library's body number).
inline double Longitude(int corps, double jdUT)
{
    double x[6] = {};
    char erreur[AS_MAXCH] = "";
    swe_calc_ut(jdUT, corps, SEFLG_SWIEPH | SEFLG_SPEED, x, erreur);
    return x[0];
}

// The local apparent sidereal time (the ARMC) at a UT instant and a longitude east.
inline double Armc(double jdUT, double longitude) { return swe_degnorm(swe_sidtime(jdUT) * 15 + longitude); }

// The true obliquity (nutation included) at a UT instant.
inline double Obliquite(double jdUT)
{
    char erreur[AS_MAXCH] = "";
    double x[6] = {};
    swe_calc(jdUT + swe_deltat_ex(jdUT, SEFLG_SWIEPH, erreur), SE_ECL_NUT, 0, x, erreur);
    return x[0];
}

// The Ascendant and MC of the houses at an ARMC, latitude and obliquity.
inline void Angles(double armc, double latitude, double obliquite, double& ascendant, double& mc)
{
    double cuspides[13], angles[10];
    swe_houses_armc(armc, latitude, obliquite, 'O', cuspides, angles);
    ascendant = angles[0];
    mc = angles[1];
}

// The angles of the progressed moment m + r (0 <= r <= 1) at the place when the meridian advances
// evenly from the ARMC of m to that of m + 1 (the key of secondary progressions: the day from m is
// a year of life), under the true obliquity of m + r.
inline void AnglesProgresses(double m, double r, double longitude, double latitude, double& ascendant, double& mc)
{
    const double a0 = Armc(m, longitude);
    const double course = swe_degnorm(Armc(m + 1, longitude) - a0);
    Angles(swe_degnorm(a0 + r * course), latitude, Obliquite(m + r), ascendant, mc);
}

}  // namespace bibliotheque
