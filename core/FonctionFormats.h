// Angles reduced, compared and written, and the text forms of names: one place, so that a
// degree, an hour or a sign reads the same in every table, wheel and page. Pure functions.
// Trunc, Frac and Round are those of Pascal.h (toward zero, signed, halves to even).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// ---- Angle arithmetic (radians unless the name says degrees) -----------------------------------

// [0, 2 pi): x - Int(x / 2 pi) 2 pi, plus 2 pi when negative.
double NormaliserAngle(double x);
// [0, 360).
double Normaliser360(double x);
// Position within a sector of 30°, 45°, 90° or 180°.
double Modulo30Rad(double x);
double Modulo45Rad(double x);
double Modulo90Rad(double x);
double Modulo180Rad(double x);
// [0, m) for m > 0.
double ModuloPositif(double x, double m);
// x - m Int(x / m): the sign of x kept.
double ModuloReel(double x, double m);
// Separation on the circle, [0, pi].
double EcartAngulaire(double x);
// Midpoint of a and b (each in [0, 2 pi)) on the shorter arc.
double MiPointAngulaire(double a, double b);
// Right ascension in [0, 2 pi) of an ecliptic longitude, its latitude ignored.
double AscensionDroiteEcliptique(double longitude, double cosObliquite);
// A denominator exactly 0 is replaced by 1e-15: never a division by zero.
double Tangente(double x);
double Cotangente(double x);
// The argument clamped to [-1, 1].
double ArcCosinus(double x);
// Also clamped to [-1, 1], so that an argument a rounding put just beyond (1.0000000000000002)
// gives the right angle instead of NaN.
double ArcSinus(double x);

// ---- Number texts ------------------------------------------------------------------------------

// Decimal text left-padded with "0" to largeur; a minus sign stays in front of the zeros.
std::string FormaterEntierZeros(int64_t n, int32_t largeur);
// Right-aligned in largeur characters with that many decimals (Str(x:largeur:decimales)).
std::string FormaterReel(double x, int32_t largeur, int32_t decimales);

// ---- Angle, hour and coordinate texts ----------------------------------------------------------
// A sign is written as the glyph letter 96 + n ('a' Aries .. 'l' Pisces) of the symbol font.

// DD + sign letter + MM: 15°30' Taurus gives "15b30". Truncated, seconds dropped.
std::string FormaterLongitudeGlyphe(double longitude);
// DD + sign letter.
std::string FormaterDegreGlyphe(double longitude);
// DD + "°" + sign letter.
std::string FormaterDegreSymboleGlyphe(double longitude);
// DD + "°" + MM, DD within the sign.
std::string FormaterDegreDansSigne(double longitude);
// DD + "°", DD within the sign; input in DEGREES.
std::string FormaterDegreSeul(double degres);
// DD + three-letter sign + MM: "15Tau30".
std::string FormaterLongitudeAbrege(double longitude);
// ["-"] DD + "°" + MM + "'"; input in degrees. Here and below, a value whose shown parts are all
// zero is written without a minus sign, as a positive value is.
std::string FormaterDegresMinutes(double degres);
// " " or "-", DD + "°" + MM + "'" + SS + '"'; whole degrees, no reduction modulo 30.
std::string FormaterAngleDMS(double angle);
// " " or "-", degrees padded to largeur + "°" + MM + "'".
std::string FormaterAngleDM(int32_t largeur, double angle);
// "+" or "-", degrees padded to largeur + "°" + MM + "'"; plain truncation, no carries; a value
// shown as 0°00' takes "+".
std::string FormaterAngleSigneDM(int32_t largeur, double angle);
// "+" or "-", degrees padded to largeur + "°" + MM.
std::string FormaterAngleSigneDMCourt(int32_t largeur, double angle);
// Degrees + caractere + MM: an orb with its aspect glyph between degrees and minutes.
std::string FormaterAngleCaractere(char caractere, double angle);
// DD + "N"/"S" + MM, minutes rounded; input in decimal degrees.
std::string FormaterLatitudeGeo(double latitude);
// DDD + "E"/"W" + MM, minutes rounded; east positive.
std::string FormaterLongitudeGeo(double longitude);
// HH + "h" + MM of |heures|: minutes rounded, hours modulo 24.
std::string FormaterHeureHM(double heures);
// HH + "h" + MM of a clock time that may belong to the day before (below 0) or the day after (24
// and over), as the clock reads it on its own day: 00h00 to 23h59, minutes rounded. -1.2333
// gives "22h46", where FormaterHeureHM would write its length "01h14".
std::string FormaterHeureDuJourHM(double heures);
// HH + "h" + MM + "m" + SS of |heures|, rounded to the nearest second; no reduction modulo 24,
// except that an hour of the day (below 24) never rounds up to "24h00m00" but gives "23h59m59".
std::string FormaterHeureHMS(double heures);
// ["-"] H + "." + MM: 5.5 gives "5.30".
std::string FormaterHeurePointMinutes(double heures);
// |Degrees| / 15 as HH + "h" + MM + "m" + SS + "s" (right ascensions, sidereal times, longitudes
// in time), rounded to the nearest second, hours modulo 24.
std::string FormaterDegresEnTemps(double degres);
// Seconds as a zone text ["-"] HH.MM.SS.
std::string FormaterSecondesEnFuseau(double secondes);
// " " or "-", minutes and seconds right-aligned in 2: -3.25 gives "- 3m15s".
std::string FormaterMinutesSecondes(double minutes);
// "12 j 05h30".
std::string FormaterJoursHeures(double jours);

// ---- Name keys and file names ------------------------------------------------------------------

// The search key of a name or a place: lower case, without blanks or punctuation (codes 32-47,
// 58-64, 91-96 and 123-163), à è ù é ä ë ï ö ü â ê î ô û ç folded to their plain letter.
// "Anne-Sophie d'Orval" gives "annesophiedorval". Other letters (ñ, æ, œ) stay.
std::string CleDeRecherche(std::string_view texte);
// A text usable as a file name: blanks and punctuation removed (the full stop kept), the
// characters of codes 58-64, [ \ ] ^ ` and 123-163 turned into blanks; control characters are
// removed too, so that the name stays one plain name in its folder.
std::string NomFichierValide(std::string_view texte);
// "Martin,Claire" gives "Claire Martin": the text after the first comma, a blank, the text
// before it, each without its outer blanks (one of them alone when the other is empty); without
// a comma the text without its outer blanks.
std::string InverserNomPrenom(std::string_view texte);
