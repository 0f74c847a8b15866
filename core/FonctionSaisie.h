// Birth data are typed and stored as short texts (latitude DD.MM, longitude DDD.MM, date
// DD/MM/YYYY, time HH:MM, zone H.MM.SS). These routines read them, check them with the warnings
// the user sees, and convert between the degrees-and-minutes coding and decimal degrees.
#pragma once

#include <cstdint>
#include <string>

#include "FicheClient.h"
#include "Pascal.h"  // EConvertError, the strict conversions

// Lenient reader, never failing: the number at the start of the text, up to the first character
// that does not belong to it (12,5 gives 12; 45.30N gives 45.3; an empty or non-numeric text gives 0).
double TexteVersReel(const std::string& texte);

// 45.30 (45°30') <-> 45.5; the sign of the whole value applies to both parts.
double SexaVersDecimal(double x);
double DecimalVersSexa(double x);

// A zone text "[-]H.MM.SS" in hours east of Greenwich; an unreadable text shows
// "Erreur dans l'écriture du fuseau" and gives 0.
double FuseauVersHeures(const std::string& texte);
// The same reading without a word: false when the text is not a zone.
bool LireFuseauHeures(const std::string& texte, double& heures);
// The warning FuseauVersHeures shows for an unreadable zone.
void AvertirFuseauIllisible();
// The zone of a chart's moment beside its place: "L" or "l" (blanks around) is the local mean
// time of the longitude text DDD.MM, any other text reads as LireFuseauHeures reads it. False,
// without a word, when the text is neither.
bool LireFuseauLieu(const std::string& zone, const std::string& longitude, double& heures);
// The zone of a record's moment in hours, as LireFuseauLieu reads it; an unreadable text shows
// FuseauVersHeures' warning and gives 0.
double FuseauLieuVersHeures(const std::string& zone, const std::string& longitude);

// The zone text of local mean time at a longitude text DDD.MM: -122.25 gives -08.09.40.
std::string FormaterLongitudeEnFuseau(const std::string& texte);

// Field checks of the entry windows. The latitude and longitude checks show their own warning
// when they refuse; the date and time checks show nothing (their callers do), and let the
// conversion error of a non-numeric field through.
bool VerifierLatitude(const std::string& texte);
bool VerifierLongitude(const std::string& texte);
bool VerifierHeure(const std::string& texte);
// The latitude text of a chart record read as the windows that need the place's latitude read it:
// decimal degrees in `degres`; false, after a French box naming the field, when the text is not
// a number or not a latitude (nothing is computed then).
bool LireLatitudeFiche(const std::string& texte, double& degres);

// Day, month and year of a date text DD?MM?YYYY (any separators), a year before year 1 written
// with its "-" in position 7 (up to three digits after it) or 8 (up to two), blanks around a part
// ignored. A part that is not a number throws EConvertError.
void LireDateTexte(const std::string& texte, int32_t& jour, int32_t& mois, int32_t& annee);

// Whether the day lies in the span of the ephemeris files, 01/01/-5400 to 31/12/5399.
bool DateDansEphemeride(int32_t jour, int32_t mois, int32_t annee);
bool JourDansEphemeride(double jd);

// The one check of every date a user types, in the entry window and in every technique window:
// a text that is not a date, a day that does not exist (31/04, 29/02/2001) or a day outside the
// ephemeris gets a French warning naming the field, and false: the caller computes nothing. A
// window whose warnings give the typed text alone passes an empty field name.
// On true, the day, month and year read.
bool ControlerDateSaisie(const std::string& champ, const std::string& texte, int32_t& jour,
                         int32_t& mois, int32_t& annee);
// The moment a stored birth record names, its texts read by position as chart files hold them:
// date DD/MM/YYYY (characters 1-2, 4-5, 7-10), time HHhMMmSS (1-2, 4-5, 7-8, blanks read as 0),
// zone [-]H.MM.SS in hours east.
struct TMomentFiche {
    int32_t jour = 0, mois = 0, annee = 0;
    double heure = 0;   // local clock time, in hours
    double fuseau = 0;  // hours east of Greenwich
    double jdUT = 0;
};
// The one check of a stored record before a search over chart files computes it, silent: an
// empty text, `moment` filled, when the record names a moment of the ephemeris; otherwise what is
// wrong with it in French, the faulty text first ("31/04/2000 : date incorrecte", "01/01/9999 :
// date hors des éphémérides (…)", "99h99m99 : heure incorrecte", "1x.00 : fuseau incorrect"; a
// date part that is not a number is "date incorrecte" too). Such a record is no chart:
// the search sets it apart rather than compute another day or a box per record.
std::string DefautMomentFiche(const TFicheClient& fiche, TMomentFiche& moment);

// "Pas d'année zéro !": the one refusal of a year typed as 0, which the calendar would take as
// AD 1 while the caption says 0. False, after the warning, when `annee` is 0.
bool ControlerAnneeNonNulle(int32_t annee);

// The same warning for a moment reached otherwise (a step button, a date plus an age): false,
// after it, when the Julian day (UT) lies outside the ephemeris.
bool ControlerJourEphemeride(const std::string& champ, double jd);
