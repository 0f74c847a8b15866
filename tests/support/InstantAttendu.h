// The text a writer of an instant must show, made by the ephemeris library's calendar rather than
// by the program's: the instant is rounded once to the unit its form shows (the second when the
// form has %S, the minute when it has %M, else the civil day that holds it), and the library gives
// the date of that rounding. Julian calendar before 15 October 1582, as the library counts it.
// Form: %d day, %m month, %Y year (four characters, the year before 1 written -001), %H hours, %M minutes, %S seconds; any other
// character stands as it is.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include <swephexp.h>

inline std::string InstantAttendu(double jdUT, const std::string& forme)
{
    const double pas = forme.find("%S") != std::string::npos ? 1 : forme.find("%M") != std::string::npos ? 60 : 86400;
    // Seconds since the midnight that began Julian day 0, a whole number of the unit.
    const double secondes = pas == 86400 ? std::floor(jdUT + 0.5) * 86400 : std::round((jdUT + 0.5) * 86400 / pas) * pas;
    const double jour = std::floor(secondes / 86400);
    const long s = static_cast<long>(secondes - jour * 86400);
    int annee = 0, mois = 0, quantieme = 0;
    double heure = 0;
    swe_revjul(jour - 0.5 + 0.5 / 86400, jour - 0.5 >= 2299160.5 ? SE_GREG_CAL : SE_JUL_CAL, &annee, &mois, &quantieme,
               &heure);
    if (annee <= 0) --annee;  // counted historically, as the program writes it: no year 0
    std::string texte;
    char nombre[32];
    for (size_t i = 0; i < forme.size(); ++i) {
        if (forme[i] != '%' || i + 1 == forme.size()) {
            texte += forme[i];
            continue;
        }
        switch (forme[++i]) {
        case 'd': std::snprintf(nombre, sizeof nombre, "%02d", quantieme); break;
        case 'm': std::snprintf(nombre, sizeof nombre, "%02d", mois); break;
        case 'Y': std::snprintf(nombre, sizeof nombre, "%04d", annee); break;
        case 'H': std::snprintf(nombre, sizeof nombre, "%02ld", s / 3600); break;
        case 'M': std::snprintf(nombre, sizeof nombre, "%02ld", s / 60 % 60); break;
        case 'S': std::snprintf(nombre, sizeof nombre, "%02ld", s % 60); break;
        default: std::snprintf(nombre, sizeof nombre, "%%%c", forme[i]);
        }
        texte += nombre;
    }
    return texte;
}
