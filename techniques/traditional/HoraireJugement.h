// The judgement of a horary chart as both horary windows make it, written once: the three fixed
// stars that add to or take from a planet's strength, and the mutual receptions between the
// planets' dignities. Pure routines on their inputs; the windows keep the tables they fill.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/OutilsThemeEtoiles.h"

// A star of the judgement: its catalogue data (place of J2000 on the ICRS, proper motion,
// parallax, radial velocity), taken to its apparent place at the chart's moment as every other
// star of the program is: a yearly rate from 2000 drifts by minutes of arc within a few centuries
// (Spica 6' in 1550, Algol 19' about AD 1000), a good part of the 1° orb.
struct TEtoileHoraire {
    const char* nom;
    TDonneesEtoile donnees;
    int8_t points;  // added to the strength of a planet within 1° of it
};
// Regulus, Spica and Algol, [1..3].
extern const TEtoileHoraire EtoilesHoraires[4];

// The apparent ecliptic longitude (radians, [0, 2pi)) of star 1..3 at an instant (UT), on the true
// ecliptic of the date; nothing when the ephemeris cannot give the Earth then.
std::optional<double> LongitudeEtoileHoraire(int etoile, double jdUT);
// The first star (1..3) whose longitude at the instant (UT) lies less than 1° from the given one
// (radians); 0 when none, or when the stars cannot be placed.
uint8_t EtoileConjointe(double longitude, double jdUT);

// The labels of the five dignities a planet can stand in, [1..5].
extern const char* const LibellesReceptions[6];
// The mutual receptions of the planets: maitres[p][k] (p, k from 1) is the planet in whose
// dignity k (1 domicile, 2 exaltation, 3 triplicity, 4 term, 5 face) planet p stands, 0 none.
// One line "p r Kp Kr" per reception, written once from the side met first (p ascending, then
// its dignity), a planet never received by itself.
std::vector<std::string> LignesReceptions(const uint8_t maitres[8][8]);

// Daily speeds (radians) below which a planet is slow, and above which it is swift, [1..7].
extern const float SeuilVitesseLente[8];
extern const float SeuilVitesseRapide[8];
// The sign of each planet's exaltation, [1..7].
extern const uint8_t SigneExaltationPlanete[8];

// The planets of a horary chart as the strengths weigh them.
struct TPlanetesHoraires {
    double longitude[8] = {};  // [1..7], radians
    double vitesse[8] = {};    // [1..7], radians per day
    uint8_t maison[8] = {};    // [1..7], 1..12
    double noeud = 0;          // North Node, radians
};
// The columns of the strengths table, [1..18]: 1 to 9 essential (domicile, exaltation, reception,
// triplicity, term, face, detriment, fall, peregrine), 10 to 17 accidental (house, speed,
// oriental, combustion, aspects, nodes, fixed stars, besieged), 18 the total.
using TTableauForces = int8_t[8][19];
// Fills the reception (3), peregrine (9), house, speed, oriental, combustion, aspects, nodes and
// besieged (10 to 15, 17) columns and the totals, on a table whose essential columns (1, 2, 4 to
// 8) and stars (16) are filled. The traditional page takes its aspect angles in single precision.
void ForcesPlanetaires(const TPlanetesHoraires& t, TTableauForces forces, bool traditionnel);

// ---- The rest of the judgement, shared by the modern and the traditional page ------------------

#include <QString>

// The labels of the strength columns [1..18] and of the seven kinds of rulers [1..7].
extern const char* const LibellesForces[19];
extern const char* const LibellesDignites[8];
// Triplicity rulers of the horary pages by element (0 fire .. 3 water), day then night: water by
// day is Venus here.
extern const uint8_t TriplicitesHoraire[2][4];

// What a page computes of the question chart before it draws anything.
struct TJugementHoraire {
    TTableauForces forces = {};
    uint8_t maitres[8][8] = {};  // planet [1..7], kind [1..7]: ruler of p's place, 0 none
    uint8_t signe[8] = {};       // [1..7]
    uint8_t maison[11] = {};     // points [1..10]
    QString titreTermes;
};

// The essential dignities of the planets (longitudes [1..7] in radians) and the houses of points
// [1..10] among cusps [1..12] counted from the Ascendant (cusp 1): fills the tables' domicile,
// exaltation, triplicity, term, face, detriment and fall, the signs, the houses and the title of
// the terms; fills TermesCourants from the Egyptian or the Ptolemaic table.
void CalculDignitesEssentielles(const double longitudes[11], const double cuspides[13], bool termesEgyptiens,
                                TJugementHoraire& j);

// A reception as the pages read it back: two planets and the two dignity fields of four
// characters each, the blank before the label kept (" Dom").
struct TReceptionLue {
    int p = 0, r = 0;
    QString champ1, champ2;
};
TReceptionLue LireLigneReception(const QString& ligne);
// The receptions of the lines "p r Kp Kr" of LignesReceptions. They stay with the horary window
// that computed them, never in a file of the program folder ("Receptions.txt"), where both horary
// windows and a second copy of the program would read one another's and a read-only folder would
// stop the page.
std::vector<TReceptionLue> LireReceptions(const std::vector<std::string>& lignes);

// One line of an aspect list: glyph label (symbol-font letters), orb text and sort value (the
// key "00.0000" is this value so written).
struct TLigneAspectHoraire {
    QString libelle;
    QString orbe;
    double cle = 0;
};
// Sorted on the keys' values, ascending, equal keys in their order.
void TrierAspectsHoraires(std::vector<TLigneAspectHoraire>& lignes);

// The Moon's applying and separating aspects to points 1, 3..10, 13 (longitudes `lon`, radians,
// [1..13]) by the first active aspect of the first nine within its orb, sorted: separating first.
std::vector<TLigneAspectHoraire> AspectsDeLaLune(const double lon[14], const char actifs[], const float orbes[]);
// The traditional page's list: the Moon's way out of its sign, then the aspects to the planets
// it has completed since entering the sign or completes before leaving it.
std::vector<TLigneAspectHoraire> AspectsDeLaLuneDansLeSigne(const double lon[8]);
// The aspects between the seven planets within the sum of their moieties, each applying or
// separating (longitudes and daily speeds [1..7], radians); the separating ones first, keys below
// 20, each group by increasing orb.
std::vector<TLigneAspectHoraire> AspectsSeparantsEtAppliquants(const double lon[8], const double vit[8]);
// Moieties of the planets [1..7], degrees; the traditional aspects and their glyphs [0..4].
extern const float OrbesPlanetaires[8];
extern const float AnglesAspectsTrad[5];
extern const char GlyphesAspectsTrad[6];
// The orb (radians) of a pair of points on the traditional wheel: the sum of the two moieties; a
// point without a moiety (nodes, Part of Fortune, angles, asteroids) adds none, so that two such
// points never make an aspect.
double OrbePaireTraditionnelle(int i, int j);

// The sign (1..12) of the dodecatemory of an Ascendant (degrees).
int SigneDodecatemorie(double ascendantDegres);

// The 30° ruler: offsets (pixels from the ruler's top) of n points within their signs, then
// sorted and spread at least `ecart` apart inside a ruler of 30 x `pixelsParDegre`.
struct TRegle30 {
    int n = 0;
    int positions[14] = {};  // [1..n], by point
    int etalees[14] = {};    // [1..n], by place
    uint8_t ordre[14] = {};  // point at each place
};
TRegle30 ReduireA30degre(const double lon[], int n, int pixelsParDegre);
void TrierPositions(TRegle30& r, int ecart, int pixelsParDegre);
