// The Ascendant and the MC of a RAMC by the textbook formulas (radians, in [0, 2π); obliquity `e`,
// latitude `f`): an oracle apart from both the program's routines and the library's houses.
#pragma once

#include <cmath>

inline double AscendantParLaFormule(double ramc, double e, double f)
{
    return std::fmod(std::atan2(std::cos(ramc), -(std::sin(ramc) * std::cos(e) + std::tan(f) * std::sin(e))) + 4 * M_PI,
                     2 * M_PI);
}

inline double MCParLaFormule(double ramc, double e)
{
    return std::fmod(std::atan2(std::sin(ramc), std::cos(ramc) * std::cos(e)) + 4 * M_PI, 2 * M_PI);
}
