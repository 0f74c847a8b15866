// The aspects at their exact angles, each its fraction of the circle (360°/7, 72°, 108°…), in the
// order of `AnglesAspects`: what every search of an instant or of a place aims at. The orb tests
// keep `AnglesAspects`, whose rounded constants the stored options and their tests were made with
// (the septile's is 0.02" short of 360°/7: a minute of time for Pluto near its station).
#pragma once

#include "core/Varglob.h"

extern const double AnglesAspectsExacts[NbAspects + 1];   // [1..27], radians
