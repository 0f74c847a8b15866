// The oracle of the domitude tests: the Swiss Ephemeris' own house position of a point, turned
// into a domitude (0 the Ascendant, 90 the IC, 180 the Descendant, 270 the MC; degrees).
#pragma once

#include <cmath>

// Last in every test that includes it: the library header defines OK and ERR as macros.
#include <swephexp.h>

// The signed difference a - b of two angles in degrees, in (-180, 180].
inline double Ecart(double a, double b)
{
    double d = std::fmod(a - b + 720.0, 360.0);
    return d > 180 ? d - 360 : d;
}

inline double DomitudeSwe(double armc, double phi, double eps, char systeme, double lambda, double beta)
{
    double x[2] = {lambda, beta};
    char erreur[256];
    return (swe_house_pos(armc, phi, eps, systeme, x, erreur) - 1) * 30;
}

// Right ascension and declination of an ecliptic point (degrees).
inline void Equatoriales(double lambda, double beta, double eps, double& alpha, double& delta)
{
    double x[3] = {lambda, beta, 1};
    swe_cotrans(x, x, -eps);
    alpha = x[0];
    delta = x[1];
}
