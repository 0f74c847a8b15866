// Every conversion between calendar dates, clock times and Julian days, and the time-scale
// quantities a chart needs: sidereal time, the Ascendant from the sidereal angle, the
// machine's zone offset, the Saros number, and the date and place headings of a chart record.
//
// Julian days count days from noon and are Universal Time (`jdUT`): a date is never made of a
// TT instant. Years are counted historically, without a year 0 (-1 is the year before 1). The
// Gregorian calendar applies from 15 October 1582, the Julian calendar before. Zones are hours
// east of Greenwich.
#pragma once

#include <cstdint>
#include <string>

#include "FicheClient.h"
#include "Pascal.h"  // EConvertError

// The furthest a zone lies from Greenwich, in hours.
constexpr double FuseauMaximum = 14;
// The span of the ephemeris files (5400 BC to AD 5400) as Julian days UT: 1 January -5400 and
// 1 January 5400 at 0 h. A date is never made from a Julian day outside it: the date texts
// below are empty for it (and for a value that is not a number), never the nearer end, which
// would show a day no search found; the month number takes the nearer end.
constexpr double JdMinimumEphemeride = -250926.5, JdMaximumEphemeride = 3693369.5;

// The fraction of the day may be negative or above 1. Dates are not checked: 31 February of a
// common year is 3 March; year 0 is taken as year 1.
double DateVersJd(int32_t jour, int32_t mois, int32_t annee, double fraction);
// Date text DD/MM/YYYY, time text HH?MM (may be empty), zone in hours: Julian day UT.
// A non-numeric date or hour field throws EConvertError; the minutes are read leniently.
double DateHeureTexteVersJd(const std::string& date, const std::string& heure, double fuseau);

// The date of the civil day that holds the instant, in the program's text forms.
std::string JdVersDate(double jdUT);          // DD.MM.YYYY (a year -1..-999 as -001..-999)
std::string JdVersDateBarres(double jdUT);    // DD/MM/YYYY
std::string JdVersDateCourte(double jdUT);    // DD MM YY
std::string JdVersDateInversee(double jdUT);  // YYYY/MM/DD
std::string JdVersJourMois(double jdUT, uint8_t separateur);  // DD/MM when 1, else DD-MM
std::string JdVersMoisAnnee(double jdUT);     // MARS 1987
std::string JdVersMoisAnneeCourt(double jdUT);  // MM/YY
// The Julian day of a civil date at the UT time of day of another instant: a birth's hour
// carried to the date a user typed. No hour of a Julian day is handed out as a figure: a time
// shown is written by EcrireInstant below, which rounds it once with its date.
double JdMemeHeureTU(int32_t jour, int32_t mois, int32_t annee, double jdModele);

// An instant written as date and time: the instant is rounded once, to the unit its time shows
// (the minute for HHhMM, the second for HHhMMmSS), and the date and the time are both written
// from that one rounding, so that 23:59:50 shown to the minute is the next day's "00h00", never
// its own day's. Every text that shows a date with a time of one Julian day is written here
// (a check reading the sources holds it). Empty outside the ephemeris' span.
enum class TDateInstant : uint8_t {
    Points,         // DD.MM.YYYY
    Barres,         // DD/MM/YYYY
    JourMoisBarre,  // DD/MM
    JourMoisTiret,  // DD-MM
};
enum class THeureInstant : uint8_t {
    HM,             // HHhMM
    HMDeuxPoints,   // HH:MM
    HMS,            // HHhMMmSS
    HMSDeuxPoints,  // HH:MM:SS
    // No time: a date shown alone names the civil day that holds the instant, as every date of
    // the calendar does (its day is the unit, taken downwards: an instant at 13h00 is not the
    // next day's). Its time text is empty.
    Jour,
};
// Date, then entre, then time: EcrireInstant(jd, Points, " - ", HM) gives "25.02.2031 - 23h59".
std::string EcrireInstant(double jdUT, TDateInstant date, const std::string& entre, THeureInstant heure);
// The date and the time alone, for a window that shows them in two fields: the date is that of
// the instant rounded to the unit its time is shown in (Jour for a date shown without a time).
std::string EcrireDateInstant(double jdUT, TDateInstant date, THeureInstant unite);
std::string EcrireHeureInstant(double jdUT, THeureInstant heure);
// The day, month and year of the instant rounded to the unit its time is shown in, for a table
// that places a row by its day and month beside the time EcrireHeureInstant writes; a day at 0h
// of a day-by-day table is its own day in every unit. Zeros outside the ephemeris' span.
struct TDateCivile {
    int32_t jour = 0, mois = 0, annee = 0;
};
TDateCivile DateInstant(double jdUT, THeureInstant unite);
double JdVersAnneeDecimale(double jdUT);

// Ascendant (radians, [0, 2 pi)) from RAMC, obliquity and geographic latitude (radians).
double CalculerAscendant(double ramc, double obliquite, double latitude);
// Gregorian rule, for every year.
bool EstBissextile(int32_t annee);
// The machine's current zone offset in minutes, daylight saving included: UT = local + result.
int32_t DecalageFuseauWindows();
// Saros series of a solar eclipse, from the Julian day of its maximum.
float NumeroSaros(double jdUT);
// Floor for non-integers, but one less for a negative integer: -2.0 gives -3.
int32_t PartieEntiereInf(double x);

// Headings of a chart record. FormaterDateHeureGMT also stores the record's zone in
// FuseauHoraire.
std::string FormaterDateHeureGMT(TFicheClient fiche);
std::string FormaterCoordonnees(TFicheClient fiche);
std::string FormaterSuffixeTU(double jdUT, double fuseau);
