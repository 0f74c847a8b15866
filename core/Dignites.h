// The essential dignities of the current chart after the medieval doctrine (domicile 5,
// exaltation 4, triplicity 3, term 2, face 1), the almutens of the planets' places and of the
// cusps, and the almuten figuris, left in five working files that the printed pages and the
// horary window read, kept in the program's memory (core/FichiersTravail.h) rather than in the
// program folder, where a second copy of the program would put its chart's dignities on this one's
// pages and a read-only folder would stop them:
//   "AlmFiguris.dta"        8 text lines: the highest score, then the scores of Sun to Saturn;
//   "Dignites.dta"          49 bytes (one line of bytes): for Sun to Saturn, the domicile ruler, exalted planet,
//                           triplicity ruler by sect, term ruler, face ruler, planet in fall and
//                           planet in detriment of its place (0 none);
//   "AlmutenDesPl.dta"      7 text lines: the almutens of each planet's place, each number
//                           followed by a TAB, in ascending order (ties all kept);
//   "AlmutHouse.dta"        60 bytes (one line of bytes): for cusps 1 to 12 the first five rulers above;
//   "AlmutenDesMaisons.dta" 12 text lines: the almutens of each cusp, as for the planets.
// Points are numbered 1 Sun to 7 Saturn, signs 1 Aries to 12 Pisces, elements 1 fire to 4 water.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Dignity tables by sign [1..12] (0 none).
extern const uint8_t DomicileSigne[13];
extern const uint8_t ExaltationSigne[13];
extern const uint8_t ChuteSigne[13];
extern const uint8_t ExilSigne[13];
extern const uint8_t MaitreSigne[13];  // the domicile rulers, as the profections name them
// Triplicity rulers by element [1..4]; the water entry by day follows line 6 of the medieval
// options (Mars, or Venus when it is set) at every scoring.
extern uint8_t TriplicitesJour[5];
extern const uint8_t TriplicitesNuit[5];
// The three triplicity rulers listed for each sign [1..12][0..2], as the almuten figuris scores them.
extern const uint8_t TriplicitesSigne[13][3];
// House points of the almuten figuris, houses [1..12].
extern const uint8_t PointsMaisons[13];

// The lines of "OptionsMedieval.def" that the scoring reads.
struct TOptionsDignites {
    bool tripliciteSimple = false;  // line 2: only the first listed triplicity ruler scores
    bool termesPtolemee = false;    // line 3: Ptolemy's terms
    bool cuspidesExactes = false;   // line 4: no shift of the cusps before the house placement
    bool venusEauDeJour = false;    // line 6: Venus rules water by day
};
// Reads "OptionsMedieval.def" of the program folder: a line is set when its leading integer is 1.
// False, with the cause in French naming the file, when it cannot be read.
bool LireOptionsDignites(TOptionsDignites& options, std::string* erreur = nullptr);

// The seven rulers of a place.
struct TRegentsLieu {
    uint8_t domicile, exaltation, triplicite, terme, face, chute, exil;
};
// The sign of a longitude in radians, 1 Aries to 12 Pisces, from its whole degree (the degree
// begun, a full circle counting as Aries, a point on a cusp in the sign the cusp opens): the one
// sign number every technique reads.
int SigneDeLongitude(double longitude);
// The rulers of a longitude (radians), from its whole degree; the triplicity after the sect;
// the term from TermesCourants as the last fill left it.
TRegentsLieu RegentsDuLieu(double longitude, bool nuit);
// The planets whose weights over the first five rulers (5, 4, 3, 2, 1) are the highest, in
// ascending order.
std::vector<uint8_t> AlmutensDuLieu(const TRegentsLieu& r);
// The house (1..12) of a longitude among cusps [1..12]: the first house whose cusp lies less than
// half a circle behind it and whose next cusp lies more than half a circle behind it; 0 when none.
int MaisonDuPoint(double longitude, const double cuspides[13]);
// The cusps moved back before the house placement: 8° for the angles, 5° for the succedent and
// 3° for the cadent houses (a planet that close before a cusp counts in its house).
void DecalerCuspides(double cuspides[13]);

// What the scoring gives of a chart.
struct TDignitesAlmutens {
    int scores[8] = {};                  // almuten figuris of [1..7]
    int meilleur = 0;                    // the highest of them
    TRegentsLieu planetes[8] = {};       // [1..7]
    TRegentsLieu maisons[13] = {};       // [1..12], from the cusps as computed
    std::vector<uint8_t> almutensPlanetes[8];
    std::vector<uint8_t> almutensMaisons[13];
    // The rulers of the day and of the hour (1..7) and the weekday (0 Sunday) of the chart.
    uint8_t maitreDuJour = 0, maitreDeLHeure = 0, jourSemaine = 0;
};

// The scoring of the current chart (computed with houses, copied to the reference columns):
// fills TermesCourants, sets the water entry of TriplicitesJour and, with line 3, TermesEgyptiens
// false. The cusps are shifted in a copy of its own: Cuspides and CuspidesRadix are left as they
// were.
TDignitesAlmutens EvaluerDignites(const TOptionsDignites& options);

// The five file contents of a scoring, as written.
std::vector<std::string> TexteAlmFiguris(const TDignitesAlmutens& d);
std::string OctetsDignites(const TDignitesAlmutens& d);
std::vector<std::string> TexteAlmutens(const std::vector<uint8_t>* listes, int premier, int dernier);
std::string OctetsAlmutHouse(const TDignitesAlmutens& d);

// Reads the options, scores the current chart and rewrites the five working files; the scoring
// into `resultat` when given. False, with the cause in French naming the file, when the options
// cannot be read.
bool CalculerDignitesAlmutens(std::string* erreur = nullptr, TDignitesAlmutens* resultat = nullptr);
