// Mundane directions in the house frame of the chart: each point placed by its mundane position
// (0 at the Ascendant, pi/2 at the IC, pi at the Descendant, 3pi/2 at the MC) in the Placidus,
// Regiomontanus or Campanus frame, and one degree of mundane arc counted as one year of life.
// Pure: the direction tables window fills its rows from these results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TCadreMondial {
    uint8_t Systeme = 1;  // SystemeMaisons
    double Latitude = 0, SinE = 0, CosE = 1, RAMC = 0;
};

// "Placidus", "Regio" or "Campanus". The systems without a mundane frame of their own (none,
// whole sign, meridian, equal) are worked, and titled, in the Placidus frame.
std::string TextePolesMondiaux(uint8_t systeme);

struct TPointMondial {
    double AscDroite = 0, Declinaison = 0, Longitude = 0;  // radians; Longitude the natal reference
};

struct TDirectionMondiale {
    int P = 0, K = 0, R = 0;   // directed point, aspect 0..8 (AnglesAspects[K + 1]), natal point
    double PointAspect = 0;    // ecliptic aspect point (first longitude column)
    double Longitude = 0;      // second longitude column
    double Arc = 0;            // radians of mundane arc
    double Age = 0;            // years: degrees of arc
    bool Converse = false;
};

// Points [1..15] with 11 the Ascendant and 12 the MC (their positions fixed at 0 and 3pi/2);
// selections [1..15] and aspects [0..8]; ages ageDebut < age <= ageFin. Direct rows first (at
// most one aspect a pass for a pair), then converse rows (every aspect found), unsorted.
std::vector<TDirectionMondiale> DirectionsMondiales(const TCadreMondial& c, const TPointMondial points[16],
                                                    const bool dirigees[16], const bool natales[16],
                                                    const bool aspects[9], double ageDebut, double ageFin);
