// Spherical astronomy in mundo: the profection spaces of the Ascendant degree, the domitudes and
// poles of the chart points (semi-arc method) and the Part of Fortune in mundo. The tables are
// working files kept in the program's memory (core/FichiersTravail.h), never in the program
// folder: the solar-return and profection windows take their copy of them when they open, so that
// neither another chart computed later nor a second program on the folder changes what they show.
#pragma once

#include <cstdint>

// Writes the working files "EspacesProfectionsAsc.txt", "EspacesProfectionsMC.txt" and
// "ARMC_Profecte.txt": 13 lines "k<TAB>value" (radians, 0.00000), line 12 repeating line 0.
// Angles in radians.
void EcrireEspacesProfections(double obliquite, double latitude, double declinaisonAscendant,
                              double ascendant, double ramc);

// Fills DomitudesPoints and PolesPoints for points 1..22 and writes the working file
// "Domitudes_Et_Poles.txt".
// Computes the planets and lunar points at the chart's instant jdUT (Universal Time, turned into
// ephemeris time here), leaves the chart's positions, latitudes and equatorial places as they
// were, and changes AscDroites 12 to 15 and Declinaisons 13 to 15 (and the lunar-point arrays
// and the obliquity, at that instant). Angles in radians.
void CalculerDomitudesEtPoles(double jdUT, double ramc, double latitude);
// Some callers name the method; only the semi-arc one (1) exists, whatever they pass.
void CalculerDomitudesEtPoles(uint8_t methode, double jdUT, double ramc, double latitude);

// The Part of Fortune from the luminaries' positions in their semi-arcs, as an ecliptic
// longitude in [0, 2 pi). Mode 1: day formula (Asc + Moon - Sun), any other: night formula.
double PartDeFortuneMondaine(uint8_t mode, double obliquite, double latitude, double ramc,
                             double ascDroiteSoleil, double declinaisonSoleil,
                             double ascDroiteLune, double declinaisonLune);
// The same on the chart state: Obliquite, the record's latitude, AscDroites[12] as the RAMC
// (callers set it first), the luminaries' AscDroites and Declinaisons.
double PartDeFortuneMondaineCourante(uint8_t mode);
