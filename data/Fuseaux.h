// The time-zone database: "Zones_Numbers.tzn" turns a zone name of the atlas into a zone key,
// "TZDBVsp.tzb" lists for each key the successive periods of legal time (start in seconds since
// 1970 UT, offset east in seconds). The entry window turns the period in force at a typed local
// time into a zone text of the record.
#pragma once

#include <string>

// The key of a zone name (names compared exactly); "" when the index has no such name. False
// and a French cause when the index cannot be read, holds no zone, or a line read before the
// match gives no key (the cause then names the file and the line).
bool CleDeZone(const std::string& nom, std::string& cle, std::string* erreur = nullptr);

// The legal-time database ends here: 1 January 2050, 0 h.
inline constexpr double JourJulienLimiteZones = 2469807.5;
inline constexpr const char* MessageLimiteZones =
    "Régime horaire non fourni au delà du 1 janvier 2050";

enum class EtatRegime {
    Fuseau,        // `fuseau` holds the zone text of the period in force
    HeureLocale,   // before the zone's first period: local mean time ("L")
    AuDelaLimite,  // on or after the database's limit: nothing looked up
    HeureInexistante,  // a clock time skipped when the clocks went forward: no offset at all
                       // (`debutSaut` and `finSaut`, the skipped span on the local clock)
    CleInconnue,   // the database has no line of that key
    Erreur,        // the database cannot be read, or a line of the zone is no period (`erreur`,
                   // naming the file and the line)
};

struct TRegime {
    EtatRegime etat = EtatRegime::CleInconnue;
    std::string fuseau;  // "01.00.00", "-05.00.00", "L"
    std::string erreur;
    double debutSaut = 0, finSaut = 0;  // HeureInexistante: seconds since 1970 on the local clock
};

// The period of the zone in force at an instant of Universal Time (a Julian day, UT): every
// instant has exactly one, so neither HeureInexistante nor the doubled hour arises. Fuseau with
// `fuseau` and, when asked, the offset east in seconds; HeureLocale before the zone's first
// period; AuDelaLimite, CleInconnue and Erreur as above.
TRegime RegimeALInstant(const std::string& cle, double jdUT, double* decalageSecondes = nullptr);

// The warning for a clock time the clocks skipped, naming the time field: what was typed, the
// date, and the span skipped.
std::string MessageHeureInexistante(const TRegime& regime, const std::string& date,
                                    const std::string& heure);

// The period of the zone in force at the local clock time of the entry window's fields: date
// DD/MM/YYYY, time HHhMM, seconds. A period applies to clock times from its own start, seen on
// its own clock, up to the start of the next: the first minute of summer time is summer time. A
// clock time the clocks skipped going forward belongs to no period (HeureInexistante); one that
// came twice going back belongs to the later period. Throws EConvertError when a number that is
// read by its position is not one.
TRegime RegimeDesChamps(const std::string& cle, const std::string& date, const std::string& heure,
                        const std::string& secondes);

// The zone field's check: the text trimmed; "L" or "l" first gives the local mean time of the
// longitude text; a character other than digits, ".", "-", blanks and L is refused with a
// warning, as is a text starting with "."; both then give "" and set *refuse. The result is the
// field's new text.
std::string VerifierTexteFuseau(const std::string& texte, const std::string& longitude,
                                bool* refuse = nullptr);
