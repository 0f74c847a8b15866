// The four spheres of a birth: the ten bodies seen from the Sun (heliocentric ecliptic), from the
// Earth (geocentric ecliptic and equatorial) and from the birth place (azimuth and altitude),
// with their distances, how near each stands to the extremes of its distance, their relative
// gravitational intensities and the retrograde periods around the birth.
//
// The rules are pure functions, tested on numbers; the passes read and write the chart state
// (they compute into the shared position table, each sphere after the other, as the window
// draws them) and keep their results in the window's `TEtatSpheres`, which they are given.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// --- Pure rules ---------------------------------------------------------------------------------

// Spreads display angles (radians, slots 0 to `dernier`) so that two neighbours stand at least
// `separation` apart: sorted ascending carrying the slot numbers, then each crowded pair is
// opened around its middle; never below 0 nor above 2π.
void TrierPosV(float* angles, uint8_t* numeros, int dernier, float separation);
// The same twice, the second time turned by 45° so that the pairs across 0° are opened too.
void EtalerLo(float* angles, uint8_t* numeros, int dernier, float separation);

// Ordinates of a ruler's items (n + 1 of them, n = size − 1, at least two) between `borneInf` and
// `borneInf + etendue`, at least `ecart` apart: `etalees` sorted ascending carrying `index` (the
// item's place before sorting) and `astres`.
void EtalerHauteursRegle(std::vector<float>& etalees, std::vector<int>& index, std::vector<int>& astres, float ecart,
                         float borneInf, float etendue);

// The apsis mark of an angle in degrees from the point of least distance: "<" within 5° of it and
// from 180° to 185°, ">" from 355° and from 175° to 180° (below 180° the body goes away from its
// least distance), "" elsewhere.
std::string MarqueApside(double degres);
// The mark of the Moon or Mercury by its geocentric distance: near the least distance "<" going
// away, ">" coming nearer; near the greatest the reverse. The band is 0.6 of the half range
// (a third of it for the Moon).
std::string MarqueDistanceGeo(double distance, double vitesse, double dMin, double dMax, bool lune);
// Relative gravitational intensity in percent: 100 at the least distance, 0 at the greatest
// (squares of the distances given).
double IntensiteRelative(double distanceCarre, double minCarre, double maxCarre);
// Size of the glyph by its intensity: 14 above two thirds, 10 above one third, 8 below.
uint8_t ClasseTaille(double intensite);

// The local sphere: the angle at which a body of hour angle H and declination δ stands (90° less
// its azimuth from the north eastwards), and its altitude; φ the latitude, all in radians.
double AngleSphereLocale(double H, double delta, double phi);
double HauteurLocale(double H, double delta, double phi);
// The birth latitude of the current record in radians, 1e-10 on the equator.
double LatitudeFicheCourante();

// Ordinate of a latitude in degrees on a latitude ruler of length `etendue` centred on `c`:
// ±2° take 0.353 of the length, the rest up to ±17° the remaining 0.147.
double OrdonneeLatitude(double degres, double c, double etendue);

// "KRIO   " + the title made a file name (cut to 36), the two cut to 43, " - ", the date as
// "dd mmm yyyy" with the French month abbreviations, " ", "hhmmss", ".GIF"; cut to 150.
std::string NomFichierSpheres(const std::string& titre, int jour, int mois, int annee, int heure, int minute,
                              int seconde);

// --- State of the window's computation -----------------------------------------------------------

struct TEtatSpheres {
    double JourJulienSpheres = 0;
    uint8_t SphereCourante = 0, DernierAstre = 0;
    // Slots of the sphere being processed (radians).
    float AngleAstre[12] = {}, CoordonneeAstre[12] = {}, AngleAffiche[12] = {};
    uint8_t NumeroAstre[12] = {};

    double DistancesGeo[11] = {};  // [1..10], the Moon in km
    double VitessesDistanceGeo[11] = {};
    double DistancesGeoTriees[10] = {};
    uint8_t RangDistanceTerre[11] = {};
    double DistancesHelio[9] = {}, VitessesDistanceHelio[9] = {}, LongitudesPerihelie[9] = {};
    double LatitudesHelio[9] = {};  // radians, for the ruler

    char SensLatitudeGeo[11] = {}, SensLatitudeHelio[9] = {};
    char SensHauteur[10] = {};       // by slot
    char SensDeclinaison[11] = {};   // by point
    std::string MarquesApsidesGeo[11], MarquesApsidesHelio[9], MarquesRetrogradation[12];

    double IGHelio[9] = {}, IGGeo[11] = {};
    uint8_t TailleGlypheBase = 12;
    uint8_t TaillesGlyphesHelio[9] = {}, TaillesGlyphesGeo[13] = {};
    int NombreRetrogradations = 0;
    // Altitudes of the local sphere and latitudes of both ecliptic spheres, by slot (radians).
    float HauteursLocales[10] = {}, LatitudesGeo[10] = {};
    float Declinaisons[11] = {};     // by point, chart moment

    std::string GridData[10][9];     // data table, rows 0 Earth/Sun, 1 Moon, 2..9 Mercury..Pluto
    std::string NewGrid[22][4];      // intensities rows 0..9, retrograde periods from row 11
};

// Glyph letters: geocentric slots 0..11, heliocentric slots 0..8 (0xD7 the Earth).
extern const char GlyphesGeo[13];
extern const unsigned char GlyphesHelio[10];
extern const uint8_t RangOrbite[9];

// --- Passes ---------------------------------------------------------------------------------------

// Distances, their changes and the data table's distance columns (the geocentric and
// heliocentric places computed at jd). This pass and the three below sample the bodies through
// the chart's tables and leave them as they found them.
void CalculDistances(TEtatSpheres& s, double jdUT);
void CalculApprocheOuEcarteDesminiMaxiSoleil(TEtatSpheres& s);
void CalculApprocheOuEcarteDesminiMaxiTerre(TEtatSpheres& s);
void CalculIGHelioRelatives(TEtatSpheres& s);
void CalculIGGeoRelatives(TEtatSpheres& s);
// The stations of the bodies retrograde at birth, each within its search span (UT).
void CalculerPeriodesRetrogradations(TEtatSpheres& s);
void CalculVitessesHauteursEtDeclinaisons(TEtatSpheres& s);

// One pass of the computation. `dessiner` (empty in the computing pass) is called with -1 before
// the wheels (after the chart is computed again), then with each sphere's number as its slots
// are loaded and spread (1, 3, 2, 0), then with 4 for the title and the panel.
void CalculerSpheres(TEtatSpheres& s, const std::function<void(int)>& dessiner);

// The whole computation as the window's creation runs it, from the current chart at `JourJulien`.
// Meant to leave the tables holding the four charts' last computation: the window draws from them
// (it keeps the natal chart itself, and the registry puts it back when the window closes).
void PreparerSpheres(TEtatSpheres& s);
