// Birth data are typed and stored as short texts (latitude DD.MM, longitude DDD.MM, date
// DD/MM/YYYY, time HH:MM, zone H.MM.SS). These routines read them, check them with the warnings
// the user sees, and convert between the degrees-and-minutes coding and decimal degrees.
#pragma once

#include <string>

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

// The zone text of local mean time at a longitude text DDD.MM: -122.25 gives -08.09.40.
std::string FormaterLongitudeEnFuseau(const std::string& texte);

// Field checks of the entry windows. The latitude and longitude checks show their own warning
// when they refuse; the date and time checks show nothing (their callers do), and let the
// conversion error of a non-numeric field through.
bool VerifierLatitude(const std::string& texte);
bool VerifierLongitude(const std::string& texte);
bool VerifierDate(const std::string& texte);
bool VerifierHeure(const std::string& texte);
