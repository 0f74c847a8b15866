// The computations of the solar return, on the chart state and without a window: the return of
// an age, the annual values derived from it (profected sign and Ascendant, directed Ascendant,
// lord of the year), the future aspects of the day after the return and their scratch file, the
// repetitions of the natal aspects, the annual periods, the hebdomades and the profection spaces.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/AspectsFuturs.h"  // the return's future aspects, which its chart's page prints too
#include "core/Dignites.h"  // MaitreSigne, the ruler of each sign
#include "core/OutilsThemeMundo.h"  // TTablesProfection

// The natal values a solar return is computed from, read from the natal chart (its reference
// copy in column 6) when the return's dialog opens, and kept by the window it opens: a later
// command on another chart changes none of them.
struct TNatalRS {
    double jourJulien = 0;        // UT
    double soleil = 0;            // the natal Sun, radians (column 6)
    uint8_t signeAscendant = 1;   // the natal Ascendant's sign, 1..12
    float ramc = 0;               // radians
    float latitude = 1e-10f;      // radians, never 0
};
// The natal values of the natal chart the tables hold (its column 6 the reference copy).
TNatalRS NatalRSDuTheme();

// The solar return a window shows: its natal values, its age, and what the return gives.
struct TEtatRS {
    TNatalRS natal;
    int32_t age = 0;              // whole years: the return's year less the year of birth
    double jourJulien = 0;        // UT of the return
    uint8_t ordrePlanetes[8] = {0, 1, 2, 3, 4, 5, 6, 7};  // [1..7] from the lord of the year
    uint8_t signeAscendant = 1;   // the return's Ascendant sign, 1..12
    double ascendantProfecte = 0, ascendantDirige = 0;  // radians
    uint8_t maitreTermeAscDirige = 0;
};

// The Julian day (UT) of the return at an age: the Sun back at its natal longitude (column 1),
// refined from the natal moment plus the age in mean years.
double ReCalculJdRevSol(int32_t age, double jdNatal, double soleilNatal);

// The annual values of the return in column 1 (age rs.age) into rs, and into the chart's RS
// values (AscendantProfecte, AscendantDirige, MaitreTermeAscDirige) and heading (LigneDateHeure). Meant to leave the tables
// changed: the return window shows the chart they hold.
void CalculerPositionsRS(TEtatRS& rs);

// Recomputes the chart of the return for rs.age at the place of FicheCourante: houses, Sun to
// Pluto, the asteroids and the Part of Fortune, then the annual values. Meant to leave the
// chart's tables holding the return, which the return window then shows.
void CalculerChartRS(TEtatRS& rs);

struct TPeriodeAnnuelle {
    uint8_t planete;
    double debut;  // Julian day
    double duree;  // days
};
std::array<TPeriodeAnnuelle, 7> PeriodesAnnuelles(const uint8_t ordre[8], double jdRS);

struct THebdomade {
    uint8_t majeur, mineur;
    double debut;
};
// The 49 hebdomades from the ruler of the return's Ascendant sign.
std::vector<THebdomade> Hebdomades(uint8_t signeAscendant, double jdRS);

// The natal aspects that come back in the return: columns "Natal", "RS", "RS/Natal".
std::vector<std::array<std::string, 3>> RepetitionsAspects();

struct TEspaceProfection {
    char lettre;
    double debut, fin;  // ecliptic longitudes, radians
};
// Ten rows (Ascendant, MC, Sun to Saturn, Part of Fortune) for an age, from the natal profection
// and domitude tables (core/OutilsThemeMundo.h) the return window was handed: the first two are
// the Ascendant's and the MC's spaces the wheel draws as arcs.
void EspacesProfections(const TTablesProfection& tables, int32_t age, double obliquite,
                        std::vector<TEspaceProfection>& lignes);
