// The arithmetic of harmonic charts, apart from any window: harmonic longitudes, the natal angular
// planets, the first aspect of a pair with the harmonic orbs, the harmonic number's steps, the
// moment and multiplier of a harmonic-age chart, the table of harmonic conjunctions 1 to 32 with
// its family counts and scores, the bodies on midpoint axes and the isotrapezes.
// Longitudes are radians; a table of longitudes is indexed by point number (index 0 unused).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

// The nine aspects of the harmonic wheels (0°, 30°, 45°, 60°, 90°, 120°, 135°, 150°, 180°),
// their orbs and tight orbs (single-precision radians) and their pen widths on the screen.
extern const double AnglesAspectsHarmoniques[9];
extern const float OrbesHarmoniques[9];
extern const float OrbesSerres[9];
extern const int EpaisseursAspects[9];

// The first aspect k (0 to 8) whose orb holds the separation of two longitudes folded to
// [0, 180°], and that orb |d - angle k| in radians; -1 when none holds.
int AspectHarmonique(double l1, double l2, double& orbe, const float* orbes = OrbesHarmoniques);

// The harmonic number after one of the four step buttons (1: +1, 2: -1, 3: x2, 4: div 2). The
// number stays within 1 to 255: it never wraps, a step past 255 stops there.
int HarmoniqueApresBouton(int n, int tag);
// The list item of harmonic n (1 to 100): its label with the arc 360°/n for the first 24.
std::string LibelleHarmonique(int n);

// Points 1 to 10 within 8° (inclusive) of the natal Ascendant, MC, Descendant or IC.
std::set<int> PlanetesAngulairesNatales(const double* longitudes, double ascendant, double mc);

// The multiplier of a harmonic-age chart at a moment (UT): the age in tropical years, plus one
// with the option "âge + 1".
double AgeHarmoniqueEnDate(double jdUTAge, double jdUTNatal, int agePlusUn);
// The moment (UT) of the round age a: the solar return estimated 0.01 day early, then one step
// of correction on the Sun's longitude and daily motion that `soleil` gives at that moment.
double MomentAgeRond(int age, int agePlusUn, double jdUTNatal, double soleilNatal,
                     const std::function<void(double jdUT, double& longitude, double& vitesse)>& soleil);

// The table of harmonic conjunctions of the ten bodies through the harmonics 1 to 32.
struct TTableHarmoniques {
    // Rows 0 to 55, columns 0 to 12: pair labels in column 0 (rows 9, 18, ... empty), cells
    // "7s" in columns 1 to 12, the counts in row 54 and the scores in row 55.
    std::array<std::array<std::string, 13>, 56> Cellules;
    std::array<int, 13> Comptes{};
};
extern const char* const TitresFamilles[12];
extern const float MoyennesFamilles[12];
// The family column (1 to 12) of harmonic w (1 to 32): that of its largest prime factor.
int FamilleHarmonique(int w);
TTableHarmoniques CalculerTableHarmoniques(const double* longitudes);

// A body on the midpoint axis of a pair, as the midpoint list shows it.
struct TLigneMiPoint {
    std::string Corps;        // "B ="
    std::string Couple;       // "A/I"
    std::string Orbe;         // " 00°50'"
    std::string Harmoniques;  // "17t,4s": the pair's cells of the table
};
std::vector<TLigneMiPoint> ListeMiPoints(const double* longitudes, const TTableHarmoniques& table);

// Two pairs whose midpoints are conjunct ("m") or opposed ("u") within half a degree.
struct TIsoTrapeze {
    std::string Couple1, Aspect, Couple2;
};
std::vector<TIsoTrapeze> IsoTrapezes(const double* longitudes);
