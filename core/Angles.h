// The angle constants every computation shares, defined once so that no unit needs its own copy
// (the build compiles several units together, where private copies would collide).
#pragma once

inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double DeuxPi = 2 * Pi;
// Degrees to radians: an angle in degrees times `DegVersRad` is in radians; radians to degrees
// the other way.
inline constexpr double DegVersRad = Pi / 180;
inline constexpr double RadVersDeg = 180 / Pi;
