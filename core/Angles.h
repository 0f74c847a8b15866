// The angle constants every computation shares, defined once so that no unit needs its own copy
// (the build compiles several units together, where private copies would collide).
#pragma once

inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double DeuxPi = 2 * Pi;
// Degrees to radians: an angle in degrees times `Deg` (or `Rad`, `DegVersRad`) is in radians.
inline constexpr double Deg = Pi / 180;
inline constexpr double Rad = Deg;
inline constexpr double DegVersRad = Deg;
inline constexpr double RadVersDeg = 180 / Pi;
// Older units name the same factors this way.
inline constexpr double Degre = Deg;
inline constexpr double DegRad = Deg;
inline constexpr double RadDeg = RadVersDeg;
