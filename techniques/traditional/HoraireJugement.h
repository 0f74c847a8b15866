// The judgement of a horary chart as both horary windows make it, written once: the three fixed
// stars that add to or take from a planet's strength, and the mutual receptions between the
// planets' dignities. Pure routines on their inputs; the windows keep the tables they fill.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A star of the judgement: its place for the epoch 2000 (radians) and the yearly changes of its
// right ascension (seconds of time) and declination (arcseconds), in single precision.
struct TEtoileHoraire {
    const char* nom;
    float ascDroite, declinaison;
    float variationAscDroite, variationDeclinaison;
    int8_t points;  // added to the strength of a planet within 1° of it
};
// Regulus, Spica and Algol, [1..3].
extern const TEtoileHoraire EtoilesHoraires[4];

// The ecliptic longitude (radians, [0, 2pi)) of star 1..3 in a year, under an obliquity (radians).
double LongitudeEtoileHoraire(int etoile, int32_t annee, double obliquite);
// The first star (1..3) whose longitude lies less than 1° from the given one (radians); 0 when none.
uint8_t EtoileConjointe(double longitude, int32_t annee, double obliquite);

// The labels of the five dignities a planet can stand in, [1..5].
extern const char* const LibellesReceptions[6];
// The mutual receptions of the planets: maitres[p][k] (p, k from 1) is the planet in whose
// dignity k (1 domicile, 2 exaltation, 3 triplicity, 4 term, 5 face) planet p stands, 0 none.
// One line "p r Kp Kr" per reception, written once from the side met first (p ascending, then
// its dignity), a planet never received by itself.
std::vector<std::string> LignesReceptions(const uint8_t maitres[8][8]);

// Daily speeds (radians) below which a planet is slow, and above which it is swift, [1..7].
extern const float SeuilVitesseLente[8];
extern const float SeuilVitesseRapide[8];
// The sign of each planet's exaltation, [1..7].
extern const uint8_t SigneExaltationPlanete[8];

// The planets of a horary chart as the strengths weigh them.
struct TPlanetesHoraires {
    double longitude[8] = {};  // [1..7], radians
    double vitesse[8] = {};    // [1..7], radians per day
    uint8_t maison[8] = {};    // [1..7], 1..12
    double noeud = 0;          // North Node, radians
};
// The columns of the strengths table, [1..18]: 1 to 9 essential (domicile, exaltation, reception,
// triplicity, term, face, detriment, fall, peregrine), 10 to 17 accidental (house, speed,
// oriental, combustion, aspects, nodes, fixed stars, besieged), 18 the total.
using TTableauForces = int8_t[8][19];
// Fills the reception (3), peregrine (9), house, speed, oriental, combustion, aspects, nodes and
// besieged (10 to 15, 17) columns and the totals, on a table whose essential columns (1, 2, 4 to
// 8) and stars (16) are filled. The traditional page takes its aspect angles in single precision.
void ForcesPlanetaires(const TPlanetesHoraires& t, TTableauForces forces, bool traditionnel);
