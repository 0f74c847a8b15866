// The measures of a chart that its measures table and planetary-hours dial show, as functions of
// their inputs: the rising durations of the signs, the points that divide the Ascendant's
// semi-arcs, the topocentric correction of a body, the hours of the planets, the Sun's hand on the
// dial and the passages of a body over the horizon and the meridian. Angles in radians unless a
// name says degrees; instants are Julian days of Universal Time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The time each sign takes to rise at latitude phi, in degrees of sidereal time ([1] Aries ..
// [12] Pisces): the oblique ascensions of the sign's ends, differenced. Where every sign rises
// they add up to 360° (24 hours).
std::array<double, 13> DureesAscension(double phi, double obliquite);

// The ecliptic degree rising at latitude latgeo when the right ascension of the meridian is
// a + pi/2 (a being the oblique ascension of the horizon's east point).
double ExtraireLongitude(double latgeo, double a, double obliquite);

// The twelve points ([1..12]) dividing the Ascendant's diurnal semi-arc (1..6) and then its
// nocturnal one (7..12) into three equal parts each, as rising longitudes.
std::array<double, 13> PointsDemiArcAscendant(double phi, double obliquite, double ramc, double declinaisonAsc);

// A body seen from the surface instead of the Earth's centre.
struct TPositionTopo {
    double ascDroite = 0, declinaison = 0, longitude = 0;
    double hauteurGeo = 0, hauteurTopo = 0;  // altitudes of the geocentric and topocentric places
};
// The library's topocentric place of a body (library number) for a place at longitudeLieu degrees
// east and latitude phi radians, with the altitudes of both places under the local sidereal
// angle ramc (radians).
TPositionTopo PositionTopocentrique(int32_t corps, double jdTT, double longitudeLieu, double phi, double ramc,
                                   double alphaGeo, double deltaGeo);

// ---- Planetary hours ---------------------------------------------------------------------------
// Position (1..7) of planet 1..7 in the hour sequence Sun, Venus, Mercury, Moon, Saturn, Jupiter,
// Mars; the same table turns a position back into a planet.
int32_t PositionSequence(int32_t planete);
// The ruler (1..7) of weekday 0 Sunday .. 6 Saturday.
int32_t MaitreJour(int32_t jourSemaine);

struct THeuresPlanetaires {
    // Hour k = 0..11 of the day (from sunrise), 12..23 of the night (from sunset): its start
    // (hours of zone time, not reduced) and its ruler (1..7).
    std::array<double, 24> debut{};
    std::array<int32_t, 24> maitre{};
};
// midiDegres: the apparent-noon term (zone - E)·15 + 180 - longitude, so that midiDegres/15 is
// the apparent noon in zone time; dsa the Sun's diurnal semi-arc; jourSemaine that of the
// astrological day.
THeuresPlanetaires CalculerHeuresPlanetaires(double midiDegres, double dsa, int32_t jourSemaine);

// The Sun's place in its day or night arc is its Placidus domitude (DomitudeSynastrie), whose
// semi-arc is DemiArcDiurne (both in techniques/synastry/SynastryDomitude.h).
// The angle of the dial's hand (0 right, pi/2 up, counter-clockwise): left at sunrise, up at
// apparent noon, right at sunset, down at midnight.
double AngleAiguille(double ramc, double ascDroiteSoleil, double declinaisonSoleil, double phi);

// ---- Passages ----------------------------------------------------------------------------------
// Event codes of the rise-and-set routine.
constexpr int32_t EvLever = 1, EvCoucher = 2, EvCulmination = 4, EvNadir = 8;
// The first passage of body (library number) after jdUT at the place (degrees east, degrees
// north); none when the library finds none (a circumpolar body neither rises nor sets).
std::optional<double> InstantPassage(int32_t corps, int32_t evenement, double jdUT, double longitude,
                                     double latitude);
