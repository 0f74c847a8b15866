// The profections' computations, on given inputs and without a window: the chart turned 30° a
// year, the anniversary (solar return at a whole age) with the year's lunar returns, the monthly
// signs and the coming term ingresses of the profected Ascendant; the chart profected after Ibn
// Ezra (one mundane house a year, every point keeping its natal domitude and pole); the annual
// profection of the houses and the table of their rulers by age. The windows only show these.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/FicheClient.h"
#include "core/OutilsThemeMundo.h"  // TTablesProfection
#include "core/Varglob.h"

// --- The chart state a window was opened with -----------------------------------------------------

// The natal chart, its record and glyphs as a profection window found them when it opened.
// Another command run while the window stays open recomputes the shared chart state for its own
// chart; the window puts its own back before each computation, so that it never profects another
// chart than the one it was opened on. The points shown are the program's setting, read at each
// computation: the copy keeps none, so that a selection changed since the opening is the one the
// window draws.
struct TThemeOuverture {
    double positions[NbPoints + 1][8] = {};
    float cuspides[13] = {}, cuspidesRadix[13] = {};
    float anglesGlyphes[30] = {}, anglesGlyphesExt[30] = {};
    uint8_t pointsGlyphes[33] = {}, pointsGlyphesExt[33] = {};
    TFicheClient fiche;
    std::string titre, ligneDateHeure, coordonnees, typeTheme;
    double jourJulien = 0, fuseau = 0, obliquite = 0;
    uint8_t nbPointsAffiches = 0;

    void Prendre() { Transfert(true); }
    void Remettre() { Transfert(false); }

private:
    void Transfert(bool prendre);
};

// --- The chart turned 30° a year ------------------------------------------------------------------

constexpr double AnneeTropiqueProfection = 365.242198;  // the computation's year (days)
constexpr double AnneePasProfection = 365.2422;         // the step buttons' year (days)

struct TArcProfection {
    double age;  // years from the birth moment
    double arc;  // radians in [0, 2 pi)
};
// 30° of longitude for every year of `annee` days elapsed from jdNatal to jdCible (both UT);
// negative before the birth, the arc then measured backwards. With `entier` the age is rounded to
// the nearest whole year and the arc is that many times 30° (plus 0.00001 rad).
TArcProfection CalculerArcProfection(double jdCible, double jdNatal, double annee, bool entier);

// Column 1 of Positions := column 6 + arc for points 1 to 23; Cuspides := CuspidesRadix + arc;
// the glyphs of column 1 spread at 7.5°.
void ProfeterTheme(double arc);

// --- The anniversary and its returns --------------------------------------------------------------

// The thirteen lunar returns (UT) that follow the anniversary. The chart state is left as it was.
std::array<double, 13> RetoursLunairesAnniversaire(double jdAnniversaire, double luneNatale);

// The sign (1..12) of the monthly profected Ascendant that begins at each of the 13 returns: the
// sign after that of `ascendant` (radians), then the next ones in order.
std::array<uint8_t, 13> SignesMensuels(double ascendant);

struct TIngresTerme {
    double longitude;  // radians
    uint8_t maitre;    // point number of the term's ruler
    double jdUT;       // the day the profected Ascendant reaches it
};
// Row 0: the profected Ascendant, the ruler of its term and the anniversary; rows 1..6: the next
// six term boundaries of TermesCourants that the Ascendant reaches at 30° a year, the ruler of the
// term that begins at each and the day it is reached.
std::array<TIngresTerme, 7> IngresEnTermes(double ascendant, double jdAnniversaire);

// --- After Ibn Ezra -------------------------------------------------------------------------------

struct TAnneeEzra {
    int n = 0, m = 0;       // year of the twelve-year cycle and the following one
    double f = 0;           // elapsed fraction of year n
    bool avantNaissance = false;
};
// The year index and fraction of an age (years of 365.242198 days): the last 1.02 days of a year
// (fraction above 0.9972) count as the start of the next one.
TAnneeEzra AnneeEzra(double age);

// The profection tables that the command writes: ARMC, Ascendant and MC at the start of each of
// the thirteen years, the natal domitude and pole of points 1 to 15.
struct TTablesEzra {
    double armc[13] = {}, asc[13] = {}, mc[13] = {};
    double domitude[16] = {}, pole[16] = {};
};
// Reads the four tables the profection command computed (core/OutilsThemeMundo.h) into numbers.
// False with the French cause naming the table that is incomplete.
bool LireTablesEzra(const TTablesProfection& tables, TTablesEzra& t, std::string* erreur);

// The chart profected after Ibn Ezra for a year and fraction: Positions column 1 (points 1 to 22)
// and Cuspides (Placidus, under the interpolated ARMC), from the natal chart of column 6. Before
// the birth the natal chart itself. Glyphs of column 1 spread at 6°.
void CalculerPositionsProfectees(const TTablesEzra& t, const TAnneeEzra& a, double latitudeDegres,
                                 double obliquite);

// --- Annual profections ---------------------------------------------------------------------------

// The profected number of natal house `maison` (1..12) at an age: natal house (age mod 12) + 1
// becomes the first.
int NumeroProfecte(int maison, int age);
// The signs' rulers of the profected houses: row r (ages r, r + 12, ...), column j (1..12) holds
// the ruler of the sign on the natal cusp of house ((r + j − 1) mod 12) + 1.
std::array<std::array<uint8_t, 13>, 12> TableMaitres(const float cuspides[13]);
