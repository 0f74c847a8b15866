// How far apart two longitudes (degrees) stand, whichever way round the circle and whatever
// turns they are given with: folded to 0..180 degrees, or in arc seconds.
#pragma once

#include <cmath>

inline double SeparationDegres(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }
inline double EcartSecondesArc(double a, double b) { return SeparationDegres(a, b) * 3600; }
