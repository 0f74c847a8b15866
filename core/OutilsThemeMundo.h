// Spherical astronomy in mundo: the profection spaces of the Ascendant degree, the domitudes and
// poles of the chart points (semi-arc method) and the Part of Fortune in mundo. The profection and
// domitude tables are values: the command that computes them hands them to the window it opens as
// its opening value (core/Ouvertures.h), which keeps them as its own, so that neither another chart
// computed later nor another window's command changes what it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The natal profection and domitude tables, each as the lines of its table: `armc`, `asc` and `mc`
// ("ARMC_Profecte.txt", "EspacesProfectionsAsc.txt", "EspacesProfectionsMC.txt"): 13 lines
// "k<TAB>value" (radians, 0.00000), line 12 repeating line 0; `domitudes`
// ("Domitudes_Et_Poles.txt"): 22 lines "domitude<TAB>pole" (radians, 0.0000), points 1 to 22.
struct TTablesProfection {
    std::vector<std::string> armc, asc, mc, domitudes;
};

// The three profection tables (armc, asc and mc; domitudes left empty). Angles in radians.
TTablesProfection TablesEspacesProfections(double obliquite, double latitude, double declinaisonAscendant,
                                           double ascendant, double ramc);

// Fills DomitudesPoints and PolesPoints for points 1..22 (their lines: LignesDomitudesEtPoles).
// Computes the planets and lunar points at the chart's instant jdUT (Universal Time, turned into
// ephemeris time here), leaves the chart's positions, latitudes and equatorial places as they
// were, and changes AscDroites 12 to 15 and Declinaisons 13 to 15 (and the lunar-point arrays
// and the obliquity, at that instant). Angles in radians.
void CalculerDomitudesEtPoles(double jdUT, double ramc, double latitude);
// Some callers name the method; only the semi-arc one (1) exists, whatever they pass.
void CalculerDomitudesEtPoles(uint8_t methode, double jdUT, double ramc, double latitude);
// The domitude table's lines, from DomitudesPoints and PolesPoints.
std::vector<std::string> LignesDomitudesEtPoles();

// The four tables of the chart the tables hold, taken as the natal one: its sidereal time as the
// RAMC, its record's latitude (0 taken as 1e-10), obliquity, Ascendant and the Ascendant's
// declination, then its domitudes and poles at JourJulien. The chart's tables are left as found.
// What the solar return's and Ibn Ezra's commands hand their windows.
TTablesProfection TablesProfectionDuTheme();

// The Part of Fortune from the luminaries' positions in their semi-arcs, as an ecliptic
// longitude in [0, 2 pi). Mode 1: day formula (Asc + Moon - Sun), any other: night formula.
double PartDeFortuneMondaine(uint8_t mode, double obliquite, double latitude, double ramc,
                             double ascDroiteSoleil, double declinaisonSoleil,
                             double ascDroiteLune, double declinaisonLune);
// The same on the chart state: Obliquite, the record's latitude, AscDroites[12] as the RAMC
// (callers set it first), the luminaries' AscDroites and Declinaisons.
double PartDeFortuneMondaineCourante(uint8_t mode);
