// How far apart two longitudes (degrees) stand, whichever way round the circle and whatever
// turns they are given with: folded to 0..180 degrees, or in arc seconds.
#pragma once

#include <cmath>

inline double SeparationDegres(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }
inline double EcartSecondesArc(double a, double b) { return SeparationDegres(a, b) * 3600; }
// The same for two angles in radians, folded to 0..π.
inline double SeparationRadians(double a, double b) { return std::fabs(std::remainder(a - b, 2 * M_PI)); }

// A difference of longitudes (degrees) folded into (-180, 180], its sign kept: which way round the
// shorter arc goes, and how far.
inline double DifferenceDegres(double d)
{
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
