// Star places for a date and the passage of a body at a longitude.
#pragma once

#include <cstdint>

// The star's J2000 catalogue place (radians) becomes its apparent place for the decimal year;
// t in Julian centuries from J2000, proper motions in seconds of time (right ascension) and
// seconds of arc (declination) a year. Reads `Obliquite`.
void PositionApparenteEtoile(double& ascDroite, double& declinaison, double annee, double t,
                             double mouvementPropreAD, double mouvementPropreDecl);

// Julian day (UT) near jdUT at which the body (point number) reaches the longitude (radians).
// Works in column 1 of the body's row and leaves `ColonneCalcul` at 1.
double ChercherPassageLongitude(uint8_t point, double jdUT, double longitude);
