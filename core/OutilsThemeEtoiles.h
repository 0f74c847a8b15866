// Star places for a date and the passage of a body at a longitude.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The star's J2000 catalogue place (radians) becomes its apparent place for the decimal year;
// t in Julian centuries from J2000, proper motions in seconds of time (right ascension) and
// seconds of arc (declination) a year. Reads `Obliquite`.
void PositionApparenteEtoile(double& ascDroite, double& declinaison, double annee, double t,
                             double mouvementPropreAD, double mouvementPropreDecl);

// Julian day (UT) near jdUT at which the body (point number) reaches the longitude (radians).
// Works in column 1 of the body's row and leaves `ColonneCalcul` at 1.
double ChercherPassageLongitude(uint8_t point, double jdUT, double longitude);

// The fifteen fields of a star-list line (index 1 to 15, 0 unused), as they stand: a field that
// the line lacks reads empty, and field 15 is whatever is left at the end of the splitting (the
// rest of the line after the fourteenth TAB, further TABs included), not trimmed.
using TChampsEtoile = std::array<std::string, 16>;
TChampsEtoile DecouperLigneEtoile(const std::string& ligne);
