// The searches of the tools of the ephemerides menu that need no chart: the exact aspects ticked
// between two sets of planets over whole years (and the conjunctions in one sign), the slow
// planets on the first of each month, a year of heliocentric positions, and the aspect bands of
// the aspects graph. Each takes its inputs and returns the rows its window shows, so that it can
// be checked against the library without a window.
//
// Every instant is a Julian day of Universal Time, computed through the program's UT door: an
// instant found by a correction is listed as it stands, never converted again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "techniques/ephemerides/EphemCalculs.h"

// ---- Aspects chosen at will --------------------------------------------------------------------
// Cells 0 to 5 of a row: the aspect in glyphs (first point, its retrograde flag, a blank, the
// aspect, a blank, the second point, its flag), the two longitudes, "C", "D" or blank, the date
// and hour (UT), the Julian day as "0.0000" (the sort key). `jd` is the exact instant.
//
// Points are the program's numbers (1 Sun, 3 Mercury .. 10 Pluto, 13 North Node); a pair (r, s)
// is examined only when r < s. Aspects are indexes 0 to 8 of the aspect table. Every pair is
// examined on every day from jdDebut while the day is before jdFin, each body computed once at
// each day's boundary; every passage of the pair's angle over an aspect in the day is a row. The
// rows come sorted by instant, one per event (GarderUneLigneParEvenement): two different aspects
// however close are two rows.
TListeEphem ChercherAspectsAuChoix(double jdDebut, double jdFin, const std::vector<int32_t>& p1,
                                   const std::vector<int32_t>& p2, const std::vector<int32_t>& aspects,
                                   const TProgressionEphem& progression = {});
// The conjunctions of the same pairs whose two points both stand in sign `signe` (1 Aries .. 12)
// at the conjunction's instant; sorted, one row per conjunction.
TListeEphem ChercherConjonctionsEnSigne(double jdDebut, double jdFin, const std::vector<int32_t>& p1,
                                        const std::vector<int32_t>& p2, int32_t signe,
                                        const TProgressionEphem& progression = {});

// ---- Slow planets on the first of each month ---------------------------------------------------
// Month m (0 January) and planet column c (1 Mars .. 6 Pluto): degree and sign letter, then "@"
// when the planet's speed at noon UT is below zero, else a blank. The planets pass through column 1
// of the position table; the chart's tables are left as they were.
std::array<std::array<std::string, 7>, 12> EphemerideRapide(int32_t annee);

// ---- Heliocentric positions of a year ----------------------------------------------------------
// One row per day at 0h UT, an empty row before each month after January: cell 0 the month's
// abbreviation on its first day, 1 the day, then longitude (glyph text) and latitude of Mercury,
// Venus, the Earth (longitude only), Mars .. Pluto. The heliocentric flags are given to these
// computations alone: the program's flags are as they were when it returns.
std::vector<std::array<std::string, 19>> EphemerideHeliocentrique(int32_t annee);
