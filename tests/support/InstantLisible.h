// An instant in a test's message as a reader checks it: the UT date and time to the second (with
// the Julian day to the millisecond's digits beside it), so that a failure never shows two values
// that look the same. The calendar is the library's: Julian before 15 October 1582.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include <swephexp.h>

inline std::string InstantLisible(double jdUT)
{
    if (!std::isfinite(jdUT)) return "jdUT " + std::to_string(jdUT);
    const int calendrier = jdUT >= 2299160.5 ? SE_GREG_CAL : SE_JUL_CAL;
    // Rounded once to the second before the date is taken, so 23:59:59.7 reads as the next day's 00:00:00.
    const double seconde = std::floor((jdUT - 0.5) * 86400.0 + 0.5);
    int annee = 0, mois = 0, jour = 0;
    double heure = 0;
    swe_revjul(std::floor(seconde / 86400.0) + 0.5, calendrier, &annee, &mois, &jour, &heure);
    const long s = static_cast<long>(seconde - std::floor(seconde / 86400.0) * 86400.0);
    char texte[96];
    std::snprintf(texte, sizeof texte, "%02d.%02d.%d %02ld:%02ld:%02ld UT (jdUT %.8f)", jour, mois, annee, s / 3600,
                  s / 60 % 60, s % 60, jdUT);
    return texte;
}
