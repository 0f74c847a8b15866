// The fixed stars of the star lists: reading a list line, a star's apparent place at the birth
// epoch, its ecliptic place and whether it rises at the birth place; the times at which stars and
// planets rise, culminate, set and pass the lower meridian on the paran day; the parans; the
// heliacal risings and settings of the year before the birth. Everything here computes from its
// arguments (the ephemeris being read for the planets and the Sun), so that the fixed-star window
// only fills its tables from the results.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/FicheClient.h"
#include "core/OutilsThemeEtoiles.h"

// --- Star lists ---------------------------------------------------------------------------------


// What the reading of a star needs of the birth: the date, the decimal year, the place, the zone
// and the obliquity of the chart.
struct TEpoqueEtoiles {
    int Jour = 1, Mois = 1, Annee = 2000;
    double AnneeDecimale = 2000;
    double JD0 = 0;         // the birth date at 0h UT
    double Phi = 0, L = 0;  // radians, east positive
    double Fuseau = 0;      // hours
    double FuseauJours = 0; // Fuseau / 24
    double SinEps = 0, CosEps = 1;
};
TEpoqueEtoiles CalculerEpoqueEtoiles(const TFicheClient& fiche, double obliquite);

struct TEtoile {
    char Genre = 'E';  // 'E' a star, 'N' a nebula or cluster; anything else has no place
    std::string Nom, Constellation, Localisation, Nature, MotsCles, Magnitude;
    double ValeurMagnitude = 0;
    bool Placee = false;  // coordinates computed (kinds "E" and "N")
    double Alpha = 0, Delta = 0, Lambda = 0, Beta = 0;
    int Visibilite = 2;   // -1 never rises, 0 rises and sets, 1 always up, 2 none of them
};

// The star of one line, at its apparent place at the instant jdUT (the birth, or the day before
// the birth date for the heliacal table): both kinds of line through the core's one star routine.
// A malformed integer field of a star of kind "E" throws EConvertError. A star the ephemeris
// cannot place at that instant is not placed.
TEtoile LireEtoile(const std::string& ligne, const TEpoqueEtoiles& ep, double jdUT);

// -1, 0 or 1; 2 for a star exactly on the boundary (no class).
int ClasseVisibilite(double phi, double delta);

// The active list: the name on the first line of "EtFPerson.txt", in the program folder.
struct TListeEtoiles {
    std::string Chemin;  // the full path shown in the captions
    std::vector<TEtoile> Etoiles;
    std::string Erreur;  // French, naming the file (and the line); empty when all was read
};
// Reads the whole active list; on a failure the stars read so far are kept and Erreur says why.
TListeEtoiles LireListeEtoiles(const TEpoqueEtoiles& ep, double jdUT);

// --- Risings, culminations and settings ----------------------------------------------------------

inline constexpr double DemiJourSideral = 0.498634259;
inline constexpr double JourSideral = 0.997268518;

// Julian days UT of the four events of a star on the paran day that starts at `depart`; 0 for
// an event that does not exist (the rising and setting of a star of class 1).
struct TTempsEtoile {
    double Lever = 0, Culmin = 0, Coucher = 0, Nadir = 0;
    double Evenement(int j) const { return j == 1 ? Lever : j == 2 ? Culmin : j == 3 ? Coucher : Nadir; }
};
TTempsEtoile CalculerTempsEtoile(double alpha, double delta, int classe, const TEpoqueEtoiles& ep, double depart);

// Planet times [planet 1..7][event 1..4] (rising, upper culmination, setting, lower
// culmination), searched forward from `depart` at the birth place; 0 where the planet has no such
// event that day (polar day or night).
using TTempsPlanetes = std::array<std::array<double, 5>, 8>;
TTempsPlanetes CalculerTempsPlanetes(const TEpoqueEtoiles& ep, double depart);

// The Sun event that starts the paran day: the first one after the birth date at 0h UT of the
// chosen kind (0 rising, 1 setting, 2 local midnight, 3 local noon), searched from the day before
// when it comes after the birth. 0 when the Sun has no such event (polar day or night).
double DebutJourParans(int choix, const TEpoqueEtoiles& ep, double jourJulien);
// The last sunrise before the birth; 0 when there is none.
double LeverSoleilAvant(const TEpoqueEtoiles& ep, double jourJulien);

// --- Parans --------------------------------------------------------------------------------------

struct TEtoileTemps {
    std::string Nom, Constellation, MotsCles, Magnitude;
    TTempsEtoile Temps;
};
struct TParanEtoile {
    int EvenementEtoile = 1;  // 1 rising, 2 culmination, 3 setting, 4 lower culmination
    int Etoile = 0;           // index in the star list
    int Planete = 1;          // 1 Sun .. 7 Saturn
    int EvenementPlanete = 1; // 1 rising (Asc), 2 MC, 3 setting (Dsc), 4 FC
    double Minutes = 0;
};
// In the order star event, star, planet, planet event; `orbe` in minutes of time (≤ holds).
std::vector<TParanEtoile> CalculerParans(const std::vector<TEtoileTemps>& etoiles, const TTempsPlanetes& planetes,
                                   double orbe);
struct TEtoileNaissance {
    int Etoile = 0;
    int Evenement = 1;
    double Minutes = 0;
};
// The stars on an angle at the birth moment: strictly within the orb.
std::vector<TEtoileNaissance> EtoilesALaNaissance(const std::vector<TEtoileTemps>& etoiles, double jourJulien,
                                                  double orbe);

// --- Heliacal risings and settings ---------------------------------------------------------------

// The longitude on the Ascendant when the star rises (resp. sets), radians in [0, 2π).
double LongitSoleilAtHeliacalRising(double phi, double delta, double alpha, double sinEps, double cosEps);
double LongitSoleilAtHeliacalSetting(double phi, double delta, double alpha, double sinEps, double cosEps);
// The March equinox of the year (mean, as a Julian day taken as UT); 0 for any other event.
double CalculEquinoxesSoltices(int annee, int evenement);
// Days to add to jd for the Sun to stand at `longitude` (radians): the zero of five samples a day
// apart. `soleil` gives the Sun's longitude (radians) at a Julian day UT.
using TLongitudeSoleil = std::function<double(double)>;
double AjusterDateConjSoleil(double longitude, double jd, const TLongitudeSoleil& soleil);
// The Sun's longitude from the ephemeris (column 1 of the chart table).
double LongitudeSoleilEphemeride(double jdUT);
// The day of the year up to the birth on which the Sun stands at `longitude` (radians).
double DateLongitudeSoleil(double longitude, double equinoxe, double jourJulien, const TLongitudeSoleil& soleil);

struct THeliaque {
    int Etoile = 0;  // index in the star list
    double Lever = 0, Coucher = 0;  // Julian days UT
};
struct TResultatHeliaque {
    std::vector<THeliaque> Lignes;   // stars of class 0, list order
    int EtoileLever = -1, EtoileCoucher = -1;  // the stars of birth, index in the list
};
// The stars must carry β (LireEtoile does); those of class 0 only give rows.
TResultatHeliaque CalculerHeliaques(const std::vector<TEtoile>& etoiles, const TEpoqueEtoiles& ep, double jourJulien,
                                    const TLongitudeSoleil& soleil);
// The heliacal star's time on the paran day brought before the sunrise of birth, and its distance
// to that sunrise in minutes.
double TempsAvantLeverSoleil(double t, double leverSoleil);
