// The chart of the moment: the current chart at start-up, for the default place of "Vildef.def"
// and the machine's clock and zone.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The zone of a machine bias (minutes, UT = local time + bias) as a record's zone text, hours
// east of Greenwich: a whole number of hours as a signed integer ("1", "-5", "0"), otherwise
// hours and minutes in the H.MM form that zone texts are read in ("5.30" for India, "5.45" for
// Nepal, "-3.30" for Newfoundland).
std::string TexteFuseauBiais(int32_t biaisMinutes);

// Fills FicheCourante and TypeTheme with the chart of the moment: place from lines 1, 3 and 4 of
// "Vildef.def", date and time from `maintenant` (local clock), zone from the bias. The key Cle
// is left as it is. False, with the cause in French in `erreur`, when "Vildef.def" cannot be
// read; the record is then unchanged.
bool PreparerThemeDuMoment(const std::tm& maintenant, int32_t biaisMinutes, std::string* erreur);

// The glyph separation of the chart of the moment, radians: 7° with houses, 8° without.
float SeparationThemeDuMoment();
