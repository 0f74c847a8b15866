// The current chart and everything that describes it: one program-wide state, read and written
// by name. Index ranges follow the chart's numbering (point 1 = Sun, cusp 1, aspect 1): slot 0
// of every 1-based table is unused so that formulas read with the same indexes everywhere.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "FicheClient.h"

using TColor = uint32_t;                 // $00BBGGRR
using TEnsembleOctets = std::bitset<256>; // a Pascal "set of Byte"

constexpr int NbPoints = 29;
constexpr int NbAspects = 27;

// --- Position table and parallel arrays ----------------------------------------------------
extern double Positions[NbPoints + 1][8];  // [1..29][1..7], radians (column 3: radians/day)
extern uint8_t ColonneCalcul;              // column written by the body routines (1..7)
extern float AscDroites[26];               // [1..25]
extern float Declinaisons[26];             // [1..25]
extern float Latitudes[27];                // [1..26]

// Lunar points: 0 mean node, 1 true node, 2 mean apogee, 3 osculating apogee.
extern double LongitudesNoeuds[4];
extern float LatitudesNoeuds[4];
extern float AscDroitesNoeuds[4];
extern float DeclinaisonsNoeuds[4];
extern double VitessesNoeuds[4];

// --- Houses ---------------------------------------------------------------------------------
extern float Cuspides[13];       // [1..12], radians
extern float CuspidesRadix[13];  // [1..12], radians
extern double CuspidesSwe[13];   // degrees, entries 1..12
extern double AscMcSwe[10];      // degrees, 0 Ascendant, 1 MC
// The cusps of the second chart of a comparison, [1..12], radians: part of the chart state, so
// that a guarded computation puts them back with the rest.
extern float CuspidesSecondTheme[13];
// The house system the library could not compute for the cusps `Cuspides` hold (Placidus and
// Koch where the ecliptic does not cross every house circle, beyond the polar circles): those
// cusps are then Porphyry's. 0 when the chart's cusps are of the system asked.
extern uint8_t SystemeMaisonsRefuse;

// --- Moment and place of the current chart ----------------------------------------------------
extern double JourJulien;
extern double JourJulienTT;
extern double TempsSideral;      // degrees (RAMC)
extern double ObliquiteDegres;
extern double Obliquite;         // radians
extern double NutationLongitude; // degrees
// The equation of time of the last Sun computation, in hours. Computing it costs as much as a
// Sun position, and searches compute the Sun thousands of times without reading it: the Sun
// routines note the instant in ephemeris time (`Differer`), and the value is computed when first read (in
// Ephemeride.cpp). Assigning a value sets it outright.
class TEquationDuTemps {
public:
    TEquationDuTemps& operator=(float heures)
    {
        valeur_ = heures;
        enAttente_ = false;
        return *this;
    }
    void Differer(double jdTT)
    {
        instant_ = jdTT;
        enAttente_ = true;
    }
    operator float() const;

private:
    mutable float valeur_ = 0;
    mutable bool enAttente_ = false;
    double instant_ = 0;
};
extern TEquationDuTemps EqTemps;  // hours
extern double LatitudeLieu;      // degrees, north positive
extern double LongitudeLieu;     // degrees, east positive
extern double FuseauHoraire;     // hours east of Greenwich
extern std::string TitreTheme;        // String[36]
extern std::string LigneDateHeure;    // String[70]
extern std::string CoordonneesTexte;  // String[14]
extern std::string TypeTheme;         // String[25]
extern float PointLever;
extern float PointEst;
extern float AnglesDerives[5];        // [1..4]
extern float PartFortuneMundo;
extern std::string RepertoireProgramme; // program folder with a trailing separator

// --- Chart records ----------------------------------------------------------------------------
extern TFicheClient FicheCourante;
extern TFicheClient FicheSecondTheme;  // the second chart of a comparison

// --- Derived results --------------------------------------------------------------------------
// "NLA" or "PLA", the kind of the syzygy the phase file leaves in row 2, column 2: lent with the chart.
extern std::string TypeLunaisonPrenatale;
// A solar return's annual values, part of its chart (TEtatTheme): the return computes them into
// the tables with its chart, and its chart window and pages read them from the chart lent.
extern double AscendantProfecte;      // radians, solar returns ("RS")
extern double AscendantDirige;        // radians, solar returns
extern uint8_t MaitreTermeAscDirige;  // point number of the ruler of the directed Ascendant's term
// The fixed aspect orb the progressed chart was computed with (radians), 0 when its aspects use
// the natal orbs: part of that chart, which every window on it keeps as its own.
extern float OrbeFixeTP;

// --- Glyph sets -------------------------------------------------------------------------------
extern float AnglesGlyphes[30];      // [1..29]
extern uint8_t PointsGlyphes[33];    // [1..32]
extern float AnglesGlyphesExt[30];
extern uint8_t PointsGlyphesExt[33];

// --- Options (filled by the settings loader) ----------------------------------------------------
extern uint8_t SystemeMaisons;        // 0 none, 1 Placidus .. 11 equal
extern char Orientation;              // 'o', 'n' or 'd'
extern char ModePartFortune;          // 'n', 'o', 'm', 'p'
extern bool LuneNoireMoyenne;
extern bool NoeudsVrais;
extern bool Topocentrique;
extern int32_t DrapeauxSwe;
extern TEnsembleOctets PointsAffiches;
extern uint8_t NbPointsAffiches;
extern TEnsembleOctets PointsParticuliers;
extern char AspectsActifs[NbAspects + 1];     // [1..27] 'o' / 'n'
extern float OrbesAspects[NbAspects + 1];     // radians
extern char AspectsActifsJuxt[NbAspects + 1];
extern float OrbesAspectsJuxt[NbAspects + 1];
extern std::string NomPoliceSymboles;         // String[25]
extern int32_t FacteurZoom;
extern float RotationSignes;

extern TColor CouleurFond;
extern TColor CouleurTrait;
extern TColor CouleurSecondaire;
extern TColor CouleurMaisons;
extern TColor CouleurPointEcran[32];          // [1..31]
extern TColor CouleurPointImpression[32];
extern TColor CouleurAspectEcran[NbAspects + 1];
extern TColor CouleurAspectImpression[NbAspects + 1];
extern TColor CouleurFondSigneEcran[4];       // fire, earth, air, water
extern TColor CouleurFondSigneImpression[4];
extern TColor CouleurGlypheSigneEcran[4];
extern TColor CouleurGlypheSigneImpression[4];

extern bool ImpressionCouleur;
extern bool ImpressionEnCours;
extern int8_t TaillePlanetesEcran;
extern int8_t TailleSignesEcran;
extern int8_t TaillePlanetesImpression;
extern int8_t TailleSignesImpression;
extern bool PlanetesReliefEcran;
extern bool PlanetesReliefImpression;
extern bool GrandesMaisons;
extern bool Hachurage;
extern bool DessinerGlyphesAspects;
extern bool AspectsAsteroides;

// --- Constant tables ----------------------------------------------------------------------------
extern const double AnglesAspects[NbAspects + 1];   // [1..27], radians
extern char GlyphePoint[37];                        // [1..36]; entry 14 set by the settings loader
extern const char* const NumerosMaisons[13];        // [1..12]
extern const char* const NomsSystemesMaisons[12];   // [0..11]
extern const char* const NomsJours[7];              // Sunday first
extern const char* const MoisMajuscules[13];        // [1..12]
extern const char* const AbrevSignes[13];           // [1..12]
extern const int32_t AsteroidesSupp[21];            // [1..20]

// --- Ephemeris buffers ----------------------------------------------------------------------
struct TPositionAstreSupp {
    double Longitude;
    double AscDroite;
    double Declinaison;
    double Latitude;
    double Vitesse;
};

extern double ResultatSwe[6];
extern double EquatorialesSwe[3];
extern TPositionAstreSupp PositionAstreSupp;
extern double InstantsEclipse[10];
extern double PositionGeographique[3];
extern double AttributsEclipse[20];
extern int32_t TypeEclipse;
extern bool RechercheArriere;
extern double NoeudAscendantSwe[6];
extern double NoeudDescendantSwe[6];
extern double PerihelieSwe[6];
extern double AphelieSwe[6];
extern int32_t RetourSwe;
extern char ErreurSwe[256];

// Points whose ephemeris computation failed for the last chart (minor planets without data
// files): left off wheels, tables and aspect searches rather than shown at 0° Aries.
extern TEnsembleOctets PointsIndisponibles;

// --- Settings read by the settings loader ----------------------------------------------------
extern bool FondSignesBlanc;    // the fire sign background of the screen colours is white
extern bool DecansEgyptiens;    // Egyptian decans, else Alan Leo's
extern bool TermesEgyptiens;    // Egyptian terms, else Ptolemy's

// --- Mundane positions of the chart's points --------------------------------------------------
extern double DomitudesPoints[23];  // [1..22], radians: 0 Ascendant, pi/2 IC, pi Descendant, 3pi/2 MC
extern double PolesPoints[23];      // [1..22], radians: pole of each point's circle of position

// --- Wheel modes set by windows, read by the painting layer ------------------------------------
extern bool RoueDomitudes;      // a domitude wheel is open: sign rings write no sign letters
extern uint8_t NbPlanetesJeu;   // points whose degrees the aspect-figure wheel writes (1..n)

// --- The chart windows' live clock ---------------------------------------------------------------
extern bool HorlogeArretee;           // the chart windows' live clock is stopped

// --- Chart window and the windows it opens ------------------------------------------------------
extern const char* const BanniereProduit;  // footer banner of printed pages and of the chart window
extern const char* const NomAuteurPied;    // footer text printed after the banner

// Puts every variable back to its start value (zeroed, tables initialised): program start and tests.
void ReinitialiserEtat();
