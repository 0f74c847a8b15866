// A point's place in the houses of the world as one angle, its domitude: 0 on the Ascendant,
// pi/2 on the lower meridian, pi on the Descendant, 3pi/2 on the MC, each house pi/6 wide and
// counted in the order of the houses. Three ways to divide the sphere: the share of the semi-arc
// already run (Placidus), the circles through the north and south points of the horizon cutting
// the equator (Regiomontanus) or the prime vertical (Campanus) in equal parts. Pure; radians.
#pragma once

#include <cstdint>

// The diurnal semi-arc of a declination at a latitude: pi for a point that never sets, 0 for one
// that never rises.
double DemiArcDiurne(double latitude, double declinaison);

// A point on the horizon (altitude 0) counts as below it: 0 on the eastern side, pi on the western.
double DomitudeDemiArc(double ramc, double latitude, double ascDroite, double declinaison);
// 2 Regiomontanus, 3 Campanus, any other method the semi-arc. On the meridian the circle
// divisions take the limit of their quotient there, the meridian itself.
double DomitudeParMethode(uint8_t methode, double ramc, double latitude, double ascDroite,
                          double declinaison);

// Hours from the nearer meridian, 90 degrees of domitude standing for 6 hours (domitude in degrees).
double DistanceHoraireDomitude(double domitudeDegres);
