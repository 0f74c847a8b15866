// The arithmetic of the cosmogram dial and of the cardinal/fixed/mutable sort, apart from any
// window: the three rings of fifteen points (natal, directed by the solar arc, transits) on the
// dial of 360°/H, the spreading of their glyphs, the hit test of a click, the midpoints that fall
// on the pointer's axis (lines and tree), the isotrapezes of the natal planets, and the 169
// entries of the 90° dial split into three series.
//
// Longitudes and dial angles are radians; a dial angle is H times the longitude, reduced to a
// turn. Arrays keep the point numbers 1 to 15 as indexes (index 0 unused), rings 1 to 3.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int NbPointsCosmo = 15;
// Rings of the dial, from the centre outwards.
constexpr int AnneauNatal = 1, AnneauArcSolaire = 2, AnneauTransits = 3;
// Days of a tropical year: one day after birth is one year of life.
constexpr double AnneeTropicaleCosmo = 365.2421988;

// The symbol-font letter of each point ('A' to 'M', then the midpoint ':', the Aries point '\');
// index 0 unused. A window that follows a midpoint other than Sun/Moon writes ';' for point 14
// in its own copy.
using TLettresCosmo = std::array<char, NbPointsCosmo + 1>;
constexpr TLettresCosmo LettresCosmoBase = {' ', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H',
                                            'I', 'J', 'K', 'L', 'M', ':', '\\'};

// The dial's three rings: the true dial angle of each point and the glyph angles after
// spreading, slot by slot, with the point standing at each slot.
struct TCadranCosmo {
    int Harmonique = 4;
    double Longitudes[NbPointsCosmo + 1][4] = {};          // [point][ring]
    float PositionsHarmoniques[NbPointsCosmo + 1][4] = {};  // [point][ring]
    float PositionsEtalees[NbPointsCosmo + 1][4] = {};      // [slot][ring]
    uint8_t OrdreEtale[NbPointsCosmo + 1][4] = {};          // [slot][ring]
};

// Sorts the fifteen glyph angles of a ring (carrying their points), then pulls apart every pair
// of slots closer than their count of separations.
void TrierPositions(TCadranCosmo& cadran, int anneau, float separation);
// The glyphs of a ring spread from its true dial angles: two sorts, the second on angles turned
// by 45° so that a group lying across 0° is separated too.
void EtalerPositions(TCadranCosmo& cadran, int anneau, float separation);

// The arc of the solar direction: the progressed Sun less the natal Sun, in [0, 2π); an arc above
// 359° (a moment within a year before birth) counts as 0.
double ArcSolaireCosmo(double soleilProgresse, double soleilNatal);
// The progressed day of a moment: one day after birth for each tropical year.
double JourProgresseCosmo(double jourNatal, double jourCosmo);

// Fills one ring from the longitudes of points 1 to 13 (`lon`, [1..13]): point 14 the midpoint of
// A and B of the same ring, point 15 the Aries point at `belier`; the dial angles at the
// harmonic, and the glyphs spread at the separation.
void RemplirAnneauCosmo(TCadranCosmo& cadran, int anneau, const double lon[14], int pointA, int pointB,
                        double belier, float separation);
// The solar-arc ring's longitudes of points 1 to 13: the natal ones plus the arc.
void LongitudesArcSolaire(const double natal[14], double arc, double dirigees[14]);

// The slots of a ring in dial order of their glyphs: the point numbers and glyph angles
// (degrees), as the hit test reads them.
struct TGlypheCosmo {
    int Point = 0;
    double AngleDegres = 0;
};
std::vector<TGlypheCosmo> GlyphesEnOrdre(const TCadranCosmo& cadran, int anneau);
// The point of a ring whose glyph lies within 3° of a click's dial angle (degrees), the first in
// dial order; 0 when none.
int PointSousClic(const TCadranCosmo& cadran, int anneau, double angleClicDegres);

// A pair of points whose midpoint lies on the pointer's axis (directly, or half a sector away),
// within the orb or within the tight orb.
struct TLigneMiPointCosmo {
    int A = 0, B = 0;
    bool Serre = false;
};
// Both passes over the pairs 1 ≤ a < b ≤ 15 of the longitudes `lon` ([1..15]): the reference D
// in [0, 2π/H), then D moved by half a sector. Distances are measured in longitude.
std::vector<TLigneMiPointCosmo> ChercherLignesMiPoints(const double lon[NbPointsCosmo + 1], double D, int H,
                                                  double orbe, double orbeSerre);

// One row of the midpoint tree: the first letter, the signed distance, the second letter (empty
// for a single point), the sort key (degrees + 10 as "00.0000") and the two point numbers
// (0 and 0 for a single point).
struct TLigneArbreCosmo {
    std::string Lettre1, Ecart, Lettre2, Cle;
    int A = 0, B = 0;
};
// The single points (except `pointChoisi`) and the midpoints within the orb of the reference r
// (and r moved by half a sector), sorted by key: a single point is signed pointer minus point, a
// midpoint midpoint minus pointer; each point named by its letter in `lettres`.
std::vector<TLigneArbreCosmo> LignesArbreCosmo(const double lon[NbPointsCosmo + 1], double r, int H, double orbe,
                                               int pointChoisi, const TLettresCosmo& lettres = LettresCosmoBase);

// --- The midpoint texts ------------------------------------------------------------------------------

// What a double click on a tree row looks up: the key of its midpoint in "MPBase.int" ("_SOL LUN",
// the Node before the Ascendant or the MC: "_NN. MC.") with its heading ("Soleil/Lune"), and,
// when the pointer stands on a point, the key of that point on the midpoint in "InterpMP.int"
// ("_SOL LUN MAR") with its heading (" = Mars"); both keys empty when the row is no midpoint of
// two of the points 1 to 13.
struct TClesMiPointCosmo {
    std::string Cle, Titre, CleSommet, TitreSommet;
    bool Valide() const { return !Cle.empty(); }
};
TClesMiPointCosmo ClesMiPointCosmo(int a, int b, int sommet);
// The lines of the text panel: every entry of the midpoint's key in `base`, each under its
// heading; then, when there is a pointer's key, a line of two blanks and every entry of that key
// in `interp`, each under its heading.
std::vector<std::string> TexteMiPointCosmo(const TClesMiPointCosmo& cles, const std::vector<std::string>& base,
                                           const std::vector<std::string>& interp);

// Two pairs of natal planets (points 1 to 10) whose midpoint axes coincide within 0.5°: the
// isotrapeze i/j and k/l, in conjunction (m) or opposition (u).
struct TIsoTrapezeCosmo {
    int I = 0, J = 0, K = 0, L = 0;
    bool Conjonction = true;
};
std::vector<TIsoTrapezeCosmo> ChercherIsoTrapezes(const double natal[NbPointsCosmo + 1]);

// --- The cardinal/fixed/mutable sort of the 90° dial -----------------------------------------------

// One of the 169 entries: the label in the symbol font ("A" or "A/B"), its position in its sign
// ("DD°MM'") and its sort key, the dial position in degrees as "00.00000".
struct TEntreeCFM {
    std::string Etiquette, Position, Cle;
};
// The 13 points and both entries of each of their 78 midpoints (the second 45° further on),
// from the longitudes of points 1 to 13 ([1..13]), sorted by key.
std::vector<TEntreeCFM> EntreesCFM(const double lon[14]);
// The sorted entries split into three columns, each from the top down: cardinal (key below 30),
// fixed (30 to 60) and mutable (above 60). A key of exactly 30 opens the fixed series.
struct TRangCFM {
    std::string Etiquette[3], Position[3];
};
std::vector<TRangCFM> RepartirCFM(const std::vector<TEntreeCFM>& entrees);

// --- The returns ------------------------------------------------------------------------------------

// The solar return at an age (UT), refined from the natal day plus the age in mean years; nothing
// when the library fails.
std::optional<double> RetourSolaireCosmo(int age, double jourNatalUT, double soleilNatal);
// The first lunar return after a day (UT), in UT, refined from the Moon's arc still to go at its
// mean speed; nothing when the library fails.
std::optional<double> RetourLunaireCosmo(double jourUT, double luneNatale);

// --- The printed page -------------------------------------------------------------------------------

// The third line of the heading's right column: the time field's text and the zone with one sign,
// "12h00 (GMT +1.00.00 )", "12h00 (GMT -5.00.00 )"; a zone that is no number ("L") as it stands.
std::string HeureFuseauPageCosmo(const std::string& heure, const std::string& fuseau);
// The width the dial and the table take on a page of `largeur` x `hauteur` pixels: the page's
// width, or less when the dial (0.95 of that width high) and the table under it (18 lines of
// `ligne` pixels and a margin `marge`, with one more line at the foot) would run past the page.
int LargeurDessinPageCosmo(int largeur, int hauteur, int ligne, int marge);
