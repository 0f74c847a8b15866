// The arithmetic of the chart-point tables, apart from any window: the sect and the 62 Arabic
// parts, the shell sort that orders the parts and the midpoints pass by pass, the midpoint table
// reduced to a harmonic, the contacts of a midpoint tree, the 312 sensitive degrees, and the
// longitude distances and angular separations of two points.
// Longitudes are radians; a table of longitudes is indexed by point number (index 0 unused).
// Texts are UTF-8; glyph letters of the symbol font are written as their Windows-1252 character.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// --- Arabic parts ------------------------------------------------------------------------------

constexpr int NbParts = 62;

// What the parts are computed from: Sun to Saturn (1 to 7), Ascendant (11) and MC (12) of
// column 1, the prenatal syzygy's lunar longitude, the cusps 1 to 12 and the Part of Fortune mode.
struct TDonneesParts {
    double Longitudes[13] = {};
    double Syzygie = 0;
    float Cuspides[13] = {};
    char ModePartFortune = 'n';
    bool Nocturne = false;  // the Sun below the horizon (ThemeNocturneCourant)
};

struct TResultatParts {
    std::array<float, NbParts + 1> Longitudes{};  // [1..62], [0, 2 pi)
    bool ThemeDiurne = false;
    int Inversion = 1;  // k: -1 when the reversible parts exchange their terms
};

// The inputs as the chart computation leaves them (column 1, the syzygy of row 2 column 7).
TDonneesParts DonneesPartsDuTheme();
TResultatParts CalculerParts(const TDonneesParts& d);
// "Thème diurne, Nouvelle Lune précédente à 26Sag49".
std::string LigneSecteLunaison(bool themeDiurne, double soleil, double lune, double syzygie);
// The names of "parts2.dat" as read (UTF-8 lines): the first 62, each cut to 255 characters,
// missing lines empty.
std::array<std::string, NbParts + 1> NomsDesParts(const std::vector<std::string>& lignes);
// The name order of the parts: byte by byte in their Windows-1252 code.
bool NomAvant(const std::string& a, const std::string& b);

// The shell sort of the part and midpoint tables over entries 1..n: gap n div 2 halved down to
// 1, each gap passing with a limit that shrinks to the last exchange until a pass exchanges
// nothing; `plusGrand(i, j)` says whether entry i's key exceeds entry j's, `echanger` swaps them.
// Equal keys are never exchanged.
void TrierShell(int n, const std::function<bool(int, int)>& plusGrand, const std::function<void(int, int)>& echanger);

// --- Midpoint table ----------------------------------------------------------------------------

constexpr int NbEntreesMiPoints = 91;
struct TEntreeMiPoint {
    float Position = 0;  // radians, reduced to the harmonic
    int32_t Code = 0;    // 1000 j + k for the midpoint j/k, 1001 j for the point j
};
using TTableMiPoints = std::array<TEntreeMiPoint, NbEntreesMiPoints + 1>;  // [1..91]

// The 78 midpoints of points 1 to 13 (Sun/Moon ... MC/North Node), then the 13 points, each
// position reduced modulo 2 pi / N.
TTableMiPoints EntreesMiPoints(const double* longitudes, int harmonique);
void TrierMiPointsParPosition(TTableMiPoints& t);
void TrierMiPointsParPlanete(TTableMiPoints& t);
// The 8 x 23 cells of the table: entries 1 to 23 in columns 0 and 1, 24 to 46 in 2 and 3, ...
// Each label "  A" for a point, "A/B" for a midpoint; each value the longitude with its sign glyph
// at H1, degrees and minutes otherwise.
using TCellulesMiPoints = std::array<std::array<std::string, 23>, 8>;
TCellulesMiPoints CellulesMiPoints(const TTableMiPoints& t, int harmonique);
// "<titre> : Mi-Points à  90°00'00"   H4".
std::string TitreMiPoints(const std::string& titre, int harmonique);

// --- Midpoint trees ----------------------------------------------------------------------------

constexpr int NbTetesArbre = 14;
// The glyph letter of head q: 'A' to 'M', then the backslash for the Black Moon.
char LettreTete(int q);
// The orb of item i (0 to 23) of the orb list: (i + 1) x 5' plus 0.000005 radian.
double OrbeArbreItem(int item);
// The orb item that a harmonic (1 to 16) sets: 2° up to H5, 0°45' for H6 to H8, 0°30' above.
int ItemOrbePourHarmonique(int harmonique);

struct TContactArbre {
    std::string Premiere;  // "*" for the head's own row
    std::string Distance;  // "+1°24'"
    std::string Seconde;   // the second letter of a midpoint, empty for a point
    std::string Cle;       // d in degrees + 10, "000.0000"
    double Ecart = 0;      // d, radians
    int M = 0, N = 0;      // the midpoint's points (N = 0 for a single point or the head)
};
// The tree of head q (1 to 14) on a dial of span S: its own row, the direct contacts with the
// points and the midpoints of 1 to 13 that do not involve it, and with `indirects` those at half
// a span, sorted by key.
std::vector<TContactArbre> ContactsArbre(const double* longitudes, int tete, double span, double orbe, bool indirects);
// The closest midpoint contact below 2° over all trees: "A=B/C" ("a=" for head 14), empty when
// no midpoint stands within 2° of any head.
std::string MiPointLePlusProche(const double* longitudes, double span, double orbe, bool indirects);

// --- Sensitive degrees -------------------------------------------------------------------------

struct TDegreSensible {
    std::string Libelle;  // "03a26 Ä D"
    std::string Cle;      // "0.00000"
    double Longitude = 0;
};
// The 312 entries of points 1 to 12 by the 14 first aspects, both sides except for the
// conjunction and the opposition, in computing order.
std::vector<TDegreSensible> DegresSensibles(const double* longitudes);
// The same sorted by their key, ascending.
std::vector<TDegreSensible> DegresSensiblesTries(const double* longitudes);

// --- Distances and separations -----------------------------------------------------------------

struct TDistance {
    std::string Texte;  // "120°02'"
    bool Exact = false; // within 1° of one of the 16 aspect angles: red and underlined
};
TDistance DistanceLongitude(double l1, double l2);
// The angular separation in degrees from right ascensions and declinations (radians).
double SeparationAngulaire(double ad1, double dec1, double ad2, double dec2);
// The equatorial coordinates of a point on the ecliptic (latitude 0).
void CoordonneesEcliptiques(double longitude, double obliquite, double& ad, double& dec);
