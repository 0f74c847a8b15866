// The synodic cycles of the planet pairs and the age point of the life clock, free of windows:
// the searches, the aspect texts, the age-point rule both ways, the house constants and both
// event tables come out as rows of cell texts that a window copies into its grid and that tests
// read as they are.
#pragma once

#include <array>
#include <string>
#include <vector>

// --- Cycles of the planet pairs ------------------------------------------------------------------

struct TCoupleCycle {
    int a, b;
    int cle;  // the periodic order: 28 for the longest cycle, 1 for the Moon and the Sun
};
// Entries 1..28 in table order; pairs 1 to 10 (the slow ones) are read from the event files.
extern const TCoupleCycle CouplesCycles[29];

constexpr int NbColonnesCycles = 6;  // Cycle, Longitude, Date, Aspects, event JD, periodic key
using TLigneCycle = std::array<std::string, NbColonnesCycles>;

// The JD a separator row holds in its hidden date column.
constexpr const char* JourSeparateur = "4000000.0000";

// Longest backward search, in days: Mars–Jupiter conjunctions can lie some 980 days apart.
constexpr int PasMaxConjonction = 1100;

// "Conj0607.dta", "Opp0910.dta": the event file of a pair.
std::string NomFichierEvenements(bool opposition, int a, int b);

// The Julian days (UT) of an event file, in file order (latest first). False, with a French error
// that names the file, when the file cannot be read or a line is not a number.
bool LireEvenements(const std::string& nom, std::vector<double>& jours, std::string& erreur);

// The last conjunction (UT) of planets a and b before `reference`, searched back day by day from
// the reference for at most `pasMax` days; 0 when none lies in that span.
double ChercherConjonctionArriere(int a, int b, double reference, int pasMax = PasMaxConjonction);

// The natal points that a longitude aspects within the orb (radians): for each natal point (1 to
// 7, 11 to 13, and 8 to 10 when `transsaturniennes`), in number order, the glyph of every aspect
// among 0°, 60°, 90°, 120° and 180° that holds, followed for an opposition (`opposition`) by the
// glyph of the aspect to its other end, then the point's letter and a blank. `natal` holds the
// natal longitudes of points 1 to 13 (index 0 unused).
std::string AspectsRadix(bool opposition, double longitude, double orbe, bool transsaturniennes,
                         const double natal[14]);

struct TTableCycles {
    std::vector<TLigneCycle> lignes;  // the event rows and the four separator rows
    // Each row's event (UT) as found, 0 for a separator: the hidden date column rounds it to four
    // decimals, some 4 s.
    std::vector<double> instants;
    std::string erreur;  // non-empty: no table, the French error to show
};
// The table of the cycles current at `reference` (UT). Every event file is read before anything
// is computed, so that a missing file leaves no half table behind.
TTableCycles CalculerTableCycles(double reference, double orbe, bool transsaturniennes, const double natal[14]);

// --- The life clock ------------------------------------------------------------------------------

// A house of the clock lasts 6 years.
constexpr double AnneeLifeClock = 365.242198;
constexpr double JoursMaison = 6 * AnneeLifeClock;
// The sign-ingress rows keep the rounded house length.
constexpr double JoursMaisonIngres = 2191.453;

// The houses of the natal chart as the age point crosses them (radians, index 1..12).
struct TMaisonsAge {
    double Cuspides[13] = {};
    double Ascendant = 0;
    double TaillesMaisons[13] = {};  // houses 7 to 12 taken equal to their opposite houses
    double PointsPe[13] = {};        // 0.381966 of the house from its cusp
    double PointsPb[13] = {};        // 0.618034 of the house
};
TMaisonsAge CalculerMaisonsAge(const double cuspides[13], double ascendant);

// The house (1..12) of a longitude; a longitude on a cusp belongs to the house it begins.
int SituationEnMaison(double longitude, const TMaisonsAge& m);

// The age point at an age (years): its longitude (not normalised); `ageDansCycle` receives the
// age in the current cycle of 72 years.
double LongitudePointAge(double age, const TMaisonsAge& m, double& ageDansCycle);

// The Julian day on which the age point reaches a longitude: origin + decalage + the days from the
// Ascendant, with `joursMaison` days a house.
double JourPointAge(double longitude, double joursMaison, double origine, double decalage, const TMaisonsAge& m);

enum class TTrancheAge { De0a45 = 0, De45a72 = 1, De72a108 = 2 };
constexpr double DecalageSecondCycle = 26297.438;       // 72 years, as the range offsets them
constexpr double DecalageLigne72Ans = 26297.438256;     // the "72 ans" row, from the UT birth

constexpr int NbColonnesLifeClock = 8;  // Date, Age, Long., Aspect, Maison, Jd, PointTouche, Numéro aspect
using TLigneLifeClock = std::array<std::string, NbColonnesLifeClock>;

// The glyph codes of the aspects 0, 30, 60, 90, 120, 150 and 180 degrees.
extern const int GlyphesAspectsGrille[7];

// The event table of an age range, sorted by date. `naissanceUT` is the birth's JD (UT), `origine`
// the birth's JD in local clock time; `natal` holds the natal longitudes of points 1 to 13 (index
// 0 unused; 11, 12 unused).
std::vector<TLigneLifeClock> TableLifeClock(TTrancheAge tranche, double naissanceUT, double origine,
                                            const TMaisonsAge& m, const double natal[14]);
