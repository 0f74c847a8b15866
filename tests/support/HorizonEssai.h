// Charts built by hand for the sect: a place on the equator, where the horizon is the hour circle
// 90° from the meridian, so that its eastern point on the ecliptic is exactly the Ascendant the
// fixture chose.
#pragma once

#include <cmath>

// The RAMC (radians) of that place for an Ascendant and an obliquity in radians.
inline double RamcEquateurPourAscendant(double ascendant, double obliquite)
{
    const double alpha = std::atan2(std::sin(ascendant) * std::cos(obliquite), std::cos(ascendant));
    return alpha - M_PI / 2;
}
