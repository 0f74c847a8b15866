// Star places for a date and the passage of a body at a longitude.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// A star's catalogue data: its place for J2000 on the axes of the ICRS, its yearly motions, and
// its parallax and radial velocity where they are known (0 otherwise).
struct TDonneesEtoile {
    double Alpha = 0, Delta = 0;        // radians
    double MvtAlpha = 0;                // change of right ascension, seconds of time a year
    double MvtDelta = 0;                // arc seconds a year
    double Parallaxe = 0;               // arc seconds
    double VitesseRadiale = 0;          // km/s, positive away from us
};
// The apparent place at an instant (UT) from the Earth: right ascension and declination on the
// true equator and equinox of the date, ecliptic longitude and latitude on the true ecliptic,
// radians (α and λ in [0, 2π)). The star moves in space from its catalogue place; then come its
// parallax, the Sun's deflection of its light, the aberration, and the library's frame bias,
// precession and nutation. False (and the place left at 0) when the ephemeris cannot give the
// Earth at that instant.
struct TPlaceEtoile {
    double Alpha = 0, Delta = 0, Lambda = 0, Beta = 0;
};
bool PositionApparenteEtoile(const TDonneesEtoile& etoile, double jdUT, TPlaceEtoile& place);

// The star lists hold neither parallax nor radial velocity, and the nearest stars need both: over
// millennia they move across the sky faster or slower as they come or go (Rigil Kentaurus by
// degrees, Sirius by a minute of arc between 3000 BC and AD 3000). The lists come from the
// ephemeris' own star file; the star that has there the same place (within 0.01") and, when
// `avecMouvement`, the same yearly motions (within 0.5 mas), gives its parallax and radial
// velocity, and when not `avecMouvement` its motions too. Nothing found (a star of the user's own,
// no star file in the ephemeris folder): the data stay as they are. True when found.
bool CompleterDonneesEtoile(TDonneesEtoile& etoile, bool avecMouvement);

// The data of a star-list or catalogue line, completed from the ephemeris' star file as above.
// Kind "E": its place of 2000 (radians) and its motions as the line gives them (right ascension
// in seconds of time, declination in arc seconds, a year). Kind "N": its place of 2000 (radians)
// and its annual changes (same units), which hold the general precession of 2000 besides the
// object's own motion: the object of the star file at that place gives its own motion, and without
// one the precession is taken out again.
TDonneesEtoile DonneesEtoileListe(double alpha, double delta, double mvtAlpha, double mvtDelta);
TDonneesEtoile DonneesObjetListe(double alpha, double variationAlpha, double delta, double variationDelta);

// Julian day (UT) near jdUT at which the body (point number) reaches the longitude (radians).
// Works in column 1 of the body's row and leaves `ColonneCalcul` at 1. Nothing when the library
// does not confirm a crossing within a month of jdUT.
std::optional<double> ChercherPassageLongitude(uint8_t point, double jdUT, double longitude);

// The fifteen fields of a star-list line (index 1 to 15, 0 unused), as they stand: a field that
// the line lacks reads empty, and field 15 is whatever is left at the end of the splitting (the
// rest of the line after the fourteenth TAB, further TABs included), not trimmed.
using TChampsEtoile = std::array<std::string, 16>;
TChampsEtoile DecouperLigneEtoile(const std::string& ligne);
