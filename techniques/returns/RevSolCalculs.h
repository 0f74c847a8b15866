// The computations of the solar return, on the chart state and without a window: the return of
// an age, the annual values derived from it (profected sign and Ascendant, directed Ascendant,
// lord of the year), the future aspects of the day after the return and their scratch file, the
// repetitions of the natal aspects, the annual periods, the hebdomades and the profection spaces.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Dignites.h"  // MaitreSigne, the ruler of each sign

// State of the solar return shown (one at a time).
extern double SoleilNatalRS;        // natal Sun, radians (column 6)
extern double JourJulienRS;         // Julian day (UT) of the return
extern uint8_t OrdrePlanetesAnnee[8];  // [1..7] from the lord of the year
extern uint8_t SigneAscendantRS;    // 1..12
extern double EspaceAscDebut, EspaceAscFin, EspaceMCDebut, EspaceMCFin;

// The Julian day (UT) of the return at an age: the Sun back at SoleilNatalRS (column 1), refined
// from the natal moment plus the age in mean years.
double ReCalculJdRevSol(int32_t age, double jdNatal);

// The annual values of the return in column 1 (age AgeRevolution). Meant to leave the tables
// changed: the return window shows the chart they hold.
void CalculerPositionsRS();

// Recomputes the chart of the return for AgeRevolution at the place of FicheCourante: houses,
// Sun to Pluto, the asteroids and the Part of Fortune, then the annual values. Meant to leave the
// chart's tables holding the return, which the return window then shows.
void CalculerChartRS();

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

struct TAspectFutur {
    std::string lettres;     // planet, aspect, planet in the symbol font
    std::string heure;       // date and UT time of the exact aspect
    std::string dateAnnee;   // the date of the year it stands for
    double jd;
};
// The offset in days from jdapprox at which planet pl2 plus aspect n (of the eight 0°, 60°, 90°,
// 120°, 180°, 240°, 270°, 300°) meets planet pl1: the zero of the five-point interpolation of
// the separation sampled every `intervalle` days.
double AjusteHeureAspect(uint8_t pl1, uint8_t pl2, uint8_t n, double intervalle, double jdapprox);
// The aspects between the return's planets that become exact within the day after jd, in time
// order.
std::vector<TAspectFutur> ChercherAspectsFuturs(double jd);
// Replaces the working file "AspFut.prv" (core/FichiersTravail.h) with three lines per aspect
// (none when there is none).
void EcrireAspectsFuturs(const std::vector<TAspectFutur>& aspects);

// The natal aspects that come back in the return: columns "Natal", "RS", "RS/Natal".
std::vector<std::array<std::string, 3>> RepetitionsAspects();

struct TEspaceProfection {
    char lettre;
    double debut, fin;  // ecliptic longitudes, radians
};
// The profection and domitude tables that the solar-return command computed for the natal chart
// (the working files of core/OutilsThemeMundo.h). A window takes them once, when it opens: a later
// command on another chart rewrites them. False with the French cause when none was computed.
struct TTablesProfection {
    std::vector<std::string> armc, asc, mc, domitudes;
};
bool LireTablesProfection(TTablesProfection& tables, std::string* erreur);
// Ten rows (Ascendant, MC, Sun to Saturn, Part of Fortune) for an age, from those tables.
void EspacesProfections(const TTablesProfection& tables, int32_t age, double obliquite,
                        std::vector<TEspaceProfection>& lignes);
