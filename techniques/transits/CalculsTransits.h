// The searches and tests behind the moving-transits and heliocentric windows, free of any
// window: returns of the Moon and of Mars, the lunations of a year, the aspect a transiting point
// makes to a natal one, heliocentric places and the spreading of their glyphs. They compute
// through the ephemeris door of the core and leave in the position table what its routines leave
// there.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/MomentPresent.h"  // the present moment the windows start from

// The day, month and year of a date field "dd.mm.yyyy"; false, after the program's warning
// naming the field, when one of its digits is missing or it is not a day inside the ephemeris
// (ControlerDateSaisie).
bool LireDateChamp(const std::string& texte, int32_t& jour, int32_t& mois, int32_t& annee,
                   const std::string& champ = "Date");

// The moment of a date field and an hour field "hh"h"mm" (read leniently) as a Julian day UT with
// 0.0001 hour added. An hour above 23 or minutes above 59 give the warning "Heure incorrecte -
// veuillez corrigez" and leave jd as it was; an incomplete date gives LireDateChamp's message.
enum class TMomentLu { Lu, HeureRefusee, DateRefusee };
TMomentLu LireMomentChamps(const std::string& date, const std::string& heure, double& jd);

// --- Returns ----------------------------------------------------------------------------------

// The instant within six days of jdTT at which the Moon is back at its natal longitude (column
// 1); nothing when the library fails. Ephemeris time in and out.
std::optional<double> RechercheJourRL(double jdTT, double luneNatale);

// The first crossing of the natal Mars longitude in the 721 days from `debut` (UT), in UT; false
// when Mars does not cross it in that span.
bool ChercherRetourMars(double debut, double marsNatal, double& retour);

// --- Lunations of a year ------------------------------------------------------------------------

struct TLunaison {
    int32_t Aspect;        // 0 New Moon, 4 quarter, 8 Full Moon (aspect index)
    std::string Position;  // symbol-font text: degrees, sign letter(s), minutes
    double Jour;           // instant, UT
};
// Every New Moon, quarter and Full Moon from the last syzygy before 2 January of the year (or the
// last quarter after it, when that syzygy is a Full Moon) to 365 days after 1 January.
std::vector<TLunaison> LunaisonsAnnee(int32_t annee);

// --- Houses -------------------------------------------------------------------------------------

// The natal house of a longitude, counted from the natal Ascendant (column 6 of row 11) over the
// natal cusps `Cuspides`: a longitude on a cusp belongs to the house the cusp opens; 12 after
// cusp 12.
uint8_t SituEnMaison(double longitude);

// --- Aspects ------------------------------------------------------------------------------------

// The first aspect (index 0..26 in the order of the aspect tables) active in `actifs` ('o') whose
// angle the separation of the two longitudes matches within `limite`; `orbe` the signed distance
// (negative before the exact aspect when the separation grows). -1 when none.
int32_t PremierAspect(double l1, double l2, const char* actifs, double limite, double& orbe);
// The orb text of a grid cell, to the nearest minute: within 1° the minutes and "'", else a sign
// ("-" or a blank), degrees, "°", two-digit minutes and "'".
std::string TexteOrbe(double orbe);

// --- Heliocentric places -------------------------------------------------------------------------

constexpr int NbPointsHelio = 11;
// Point numbers of the heliocentric wheel, [1..11]: the Earth in row 1, then Mercury to Pluto,
// Ceres, Chiron.
extern const uint8_t PointsHelio[NbPointsHelio + 1];
// The heliocentric longitudes (radians) of the eleven bodies at the moment jd (UT), in the order
// of PointsHelio. The ephemeris flags are heliocentric for these computations only, and the
// chart's tables they pass through are left as they were.
void CalculerPositionsHelio(double jd, float positions[NbPointsHelio + 1]);

// The spreading of the eleven glyphs: sort (point numbers moved along), then every pair from the
// last down moves apart to `angle` times its distance in the order.
void TrierPosV(float angles[NbPointsHelio + 1], uint8_t points[NbPointsHelio + 1], float angle);
// Both passes: at the angles, then turned by 90° so that glyphs round 0° Aries spread too.
void EtalerPosV(float angles[NbPointsHelio + 1], uint8_t points[NbPointsHelio + 1], float angle);
