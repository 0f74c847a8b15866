// What the medieval window computes, as functions of a chart kept by the window: the firdaria
// (the time-lord periods of a 75-year cycle, after Schöner or after Bonatti), the essential
// dignities of seven significators and the almuten of the figure, the almutens of the planets'
// places and of the cusps, the aspects between the traditional points, and the grid of the almuten
// of the significators of death. Points are numbered 1 Sun to 7 Saturn, 13 North Node, 23 South
// Node; signs 1 Aries to 12 Pisces; longitudes in radians.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/FicheClient.h"
#include "core/Varglob.h"
#include "techniques/traditional/OptionsMedieval.h"

// The chart a medieval window was opened on: what it computes from, whatever another command
// leaves in the shared chart state later.
struct TThemeMedieval {
    double Positions[NbPoints + 1][8] = {};  // the reference columns 5 and 6 are read, and 2 and 7 of the Moon
    double Cuspides[13] = {};
    double JourJulien = 0;  // UT
    uint8_t SystemeMaisons = 0;
    uint8_t SystemeMaisonsRefuse = 0;  // as SystemeMaisonsRefuse of the chart captured
    // Where the Sun stands for the sect: RAMC, the place's latitude, the obliquity (radians).
    double Ramc = 0, Latitude = 0, Obliquite = 0;
    uint8_t MaitreDuJour = 0, MaitreDeLHeure = 0;
    std::string TitreTheme, LigneDateHeure, CoordonneesTexte, TypeLunaisonPrenatale;
    TFicheClient Fiche;
};
// The current chart of the shared state (computed with houses, copied to the reference columns,
// the lunations written); also works out the day and hour rulers.
TThemeMedieval CapturerThemeMedieval();

// A night birth: the Sun of the reference column below the horizon (SoleilSousHorizon).
bool NaissanceNocturneTheme(const TThemeMedieval& t);

// ---- Firdaria ---------------------------------------------------------------------------------

constexpr double AnneeFirdaria = 365.2425;  // days

struct TPeriodeFirdaria {
    uint8_t Maitre = 0;   // 1..7, 13 or 23
    int Annees = 0;
    double Debut = 0;     // jdUT
    // Seven sub-periods of a planet's period (none for the nodes): rulers and starts [0..6].
    int NbSousPeriodes = 0;
    std::array<uint8_t, 7> SousMaitres{};
    std::array<double, 7> SousDebuts{};
};
// The twelve periods from the birth (jdUT); the window shows the first eleven.
std::vector<TPeriodeFirdaria> CalculerFirdaria(double jdUTNaissance, bool nocturne, bool bonatti);

// ---- Dignities --------------------------------------------------------------------------------

// The rulers of a place by essential dignity.
struct TRegentsMedievaux {
    uint8_t Domicile = 0, Exaltation = 0;
    std::vector<uint8_t> Triplicite;  // the three rulers of the sign, or the one that scores
    uint8_t Terme = 0, Face = 0;
};
// How the triplicity scores (the two blocks of the page differ when a single ruler scores).
enum class TTripliciteMedievale {
    Signe,    // the sign's own day ruler by day and its night ruler by night (the significators)
    Element,  // the ruler of the element after the sect, water by day after the option (the places)
};
// Rulers at a longitude, its sign and the terms and faces taken from its whole degree; the term
// from TermesCourants as filled last.
TRegentsMedievaux RegentsMedievaux(double longitude, bool nocturne, bool multiples, TTripliciteMedievale bloc,
                                   bool eauMarsToujours);
// The points (5, 4, 3, 2, 1) that each planet [1..7] takes from those rulers, indexed by kind
// 0 domicile .. 4 face (0 when it has none of that kind).
using TPointsDignites = std::array<std::array<uint8_t, 5>, 8>;
TPointsDignites PointsDesRegents(const TRegentsMedievaux& r);
// The planets reaching the highest total, in planet order.
std::vector<uint8_t> AlmutensDesRegents(const TRegentsMedievaux& r);

// The aspect list between the traditional points.
struct TAspectMedieval {
    uint8_t Point1 = 0, Point2 = 0;  // row numbers of Positions: 1..7, 11, 12, 13, 15
    int Aspect = 0;                  // entry of AnglesAspects: 1, 4, 5, 6 or 9
    double Orbe = 0;                 // degrees
    char Marque = ' ';               // 'A' applying, 'S' separating, ' ' for the angles and the Part
};

// Everything the page shows of a computation.
struct TCalculMedieval {
    bool Nocturne = false;
    std::vector<TPeriodeFirdaria> Firdaria;
    double Significateurs[8] = {};  // [1..7]: Sun, Moon, prenatal syzygy, Ascendant, Part of Fortune,
                                     // the syzygy before it, MC
    TPointsDignites Dignites[8] = {};  // by significator [1..7]
    int PointsMaison[8] = {};          // [1..7]: house points of each planet's house
    int TotalFigure[8] = {};           // significators 1 to 5, house, day and hour points
    int TotalSept[8] = {};             // the seven significators
    TRegentsMedievaux Lieux[8];        // places of the planets [1..7]
    std::vector<uint8_t> AlmutensLieux[8];
    TRegentsMedievaux Maisons[13];     // cusps [1..12] as computed
    std::vector<uint8_t> AlmutensMaisons[13];
    std::vector<TAspectMedieval> Aspects;
};
// The computation of the window: fills TermesCourants after TermesEgyptiens; the chart's own cusps
// are shifted in a copy (the shared cusps stay as they are).
TCalculMedieval CalculerMedieval(const TThemeMedieval& t, const TOptionsMedieval& o);
std::vector<TAspectMedieval> AspectsMedievaux(const TThemeMedieval& t);

// ---- Almuten of the significators of death ----------------------------------------------------

struct TGrilleMort {
    std::array<std::array<std::string, 10>, 10> Cellules;  // [row 0..9][column 0..9]
    double Longitudes[9] = {};  // the points of rows 0 to 8
    uint8_t Maitres[9] = {};    // column 1: the ruler named by rows 1, 3, 5, 6, 8 (0 none)
    int Totaux[8] = {};         // [1..7]
};
// The ruler of the term holding an exact longitude (degrees) in TermesCourants: the first term
// whose end is at least the longitude, so that a point on an end degree belongs to the term that
// ends there.
uint8_t MaitreTermeFinIncluse(double degres);
// The grid from the chart, with TermesCourants as the last computation left it. The labels,
// numbers and totals are filled; glyphs and longitudes are left to the window.
TGrilleMort CalculerGrilleMort(const TThemeMedieval& t);
