/*
 * Defines the state that the rest of the program shares: the current and second charts, the
 * display settings, the results of ephemeris calls, and constant tables of aspects, names and
 * glyphs. Code elsewhere fills and reads these globals directly, as the chart of the moment and
 * the row transfer do, so a value stays until the next writer replaces it. One reset function
 * gives them their starting values. A static object placed after the variables calls it at program
 * start, and it can be called again later for a fresh state.
 */
#include "Varglob.h"
#include "AspectsExacts.h"

#include <cmath>
#include <cstring>
#include "core/Angles.h"

// Row 1, column 1 holds the Sun's longitude in radians, the cell the row transfer writes and
// reads.
double Positions[NbPoints + 1][8];
uint8_t ColonneCalcul;
float AscDroites[26];
float Declinaisons[26];
// One entry longer than the two arrays above: index 26 exists here and not in them.
float Latitudes[27];

double LongitudesNoeuds[4];
float LatitudesNoeuds[4];
float AscDroitesNoeuds[4];
float DeclinaisonsNoeuds[4];
double VitessesNoeuds[4];

float Cuspides[13];
float CuspidesRadix[13];
// Thirteen cusps, with entry 0 unused, and the ten angles of AscMcSwe are the sizes the Swiss
// Ephemeris fills for twelve houses.
double CuspidesSwe[13];
float CuspidesSecondTheme[13];
double AscMcSwe[10];
uint8_t SystemeMaisonsRefuse;

// Must stay a double: near day 2451545 a float moves in steps of a quarter of a day, six hours.
double JourJulien;
double JourJulienTT;
double TempsSideral;
double ObliquiteDegres;
double Obliquite;
double NutationLongitude;
TEquationDuTemps EqTemps;
double LatitudeLieu;
double LongitudeLieu;
double FuseauHoraire;
std::string TitreTheme;
std::string LigneDateHeure;
std::string CoordonneesTexte;
std::string TypeTheme;
float PointLever;
float PointEst;
float AnglesDerives[5];
float PartFortuneMundo;
// Not touched by ReinitialiserEtat, so the folder survives a reset.
std::string RepertoireProgramme;

TFicheClient FicheCourante;
TFicheClient FicheSecondTheme;

std::string TypeLunaisonPrenatale;

float AnglesGlyphes[30];
// Three entries longer than AnglesGlyphes, so indexes 30 to 32 are valid here but not there; one
// loop bound does not fit both.
uint8_t PointsGlyphes[33];
float AnglesGlyphesExt[30];
uint8_t PointsGlyphesExt[33];

// 0 means no houses; from 1 on it follows the order of NomsSystemesMaisons.
uint8_t SystemeMaisons;
char Orientation;
char ModePartFortune;
bool LuneNoireMoyenne;
bool NoeudsVrais;
bool Topocentrique;
int32_t DrapeauxSwe;
TEnsembleOctets PointsAffiches;
uint8_t NbPointsAffiches;
TEnsembleOctets PointsParticuliers;
// Sized like AnglesAspects, so one aspect number serves the angle, the switch and the orb; the
// first aspect is 1.
char AspectsActifs[NbAspects + 1];
float OrbesAspects[NbAspects + 1];
char AspectsActifsJuxt[NbAspects + 1];
float OrbeFixeTP = 0;
float OrbesAspectsJuxt[NbAspects + 1];
std::string NomPoliceSymboles;
int32_t FacteurZoom;
float RotationSignes;

TColor CouleurFond;
TColor CouleurTrait;
TColor CouleurSecondaire;
TColor CouleurMaisons;
TColor CouleurPointEcran[32];
TColor CouleurPointImpression[32];
TColor CouleurAspectEcran[NbAspects + 1];
TColor CouleurAspectImpression[NbAspects + 1];
TColor CouleurFondSigneEcran[4];
TColor CouleurFondSigneImpression[4];
TColor CouleurGlypheSigneEcran[4];
TColor CouleurGlypheSigneImpression[4];

bool ImpressionCouleur;
bool ImpressionEnCours;
int8_t TaillePlanetesEcran;
int8_t TailleSignesEcran;
int8_t TaillePlanetesImpression;
int8_t TailleSignesImpression;
bool PlanetesReliefEcran;
bool PlanetesReliefImpression;
bool GrandesMaisons;
bool Hachurage;
bool DessinerGlyphesAspects;
bool AspectsAsteroides;

namespace {
}

// Several entries are stored as rounded radian constants, not exact angles: orb tests
// elsewhere compare against these very values ("as stored" keeps them from the angle check).
const double AnglesAspects[NbAspects + 1] = {
    0.0,
    0.0,          30 * DegVersRad,      45 * DegVersRad,      60 * DegVersRad,     90 * DegVersRad,     120 * DegVersRad,
    135 * DegVersRad,    150 * DegVersRad,     180 * DegVersRad,     0.6981317,    0.897598,     1.256637,  // as stored
    1.884956,     2.513274,      1.795196,      2.692794,     36 * DegVersRad,     80 * DegVersRad,  // as stored
    160 * DegVersRad,    22.5 * DegVersRad,    15 * DegVersRad,      2 * M_PI / 11, 4 * M_PI / 11, 6 * M_PI / 11,
    8 * M_PI / 11, 10 * M_PI / 11, 2.443461,  // as stored
};

// Each aspect as its fraction of the circle, in the order of AnglesAspects (AspectsExacts.h).
const double AnglesAspectsExacts[NbAspects + 1] = {
    0.0,
    0.0,              DeuxPi / 12,      DeuxPi / 8,       DeuxPi / 6,       DeuxPi / 4,       DeuxPi / 3,
    DeuxPi * 3 / 8,   DeuxPi * 5 / 12,  DeuxPi / 2,       DeuxPi / 9,       DeuxPi / 7,       DeuxPi / 5,
    DeuxPi * 3 / 10,  DeuxPi * 2 / 5,   DeuxPi * 2 / 7,   DeuxPi * 3 / 7,   DeuxPi / 10,      DeuxPi * 2 / 9,
    DeuxPi * 4 / 9,   DeuxPi / 16,      DeuxPi / 24,      DeuxPi / 11,      DeuxPi * 2 / 11,  DeuxPi * 3 / 11,
    DeuxPi * 4 / 11,  DeuxPi * 5 / 11,  DeuxPi * 7 / 18,
};

namespace {
// The starting glyphs, copied into GlyphePoint at each reset. The letters skip 'P': index 15 gives
// 'O' and index 16 'Q'. A 0 marks an index without a glyph.
const char GlyphePointInitial[37] = {
    0,   'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
    'Q', 'R', 'S', 'T', 'U', 'V', 'W', '}', 0,   0,   '.', '<', ']', '_', 0,   0,
    0,   0,   0,   0,   0,
};
}
char GlyphePoint[37];

// The empty entry 0 lets a house number serve as the index: 4 gives "IV".
const char* const NumerosMaisons[13] = {"",   "I",   "II",   "III", "IV", "V", "VI",
                                        "VII", "VIII", "IX", "X",   "XI", "XII"};
const char* const NomsSystemesMaisons[12] = {"",           "Placidus",  "Regiomont.", "Campanus",
                                             "Antique",    "Alcabitius", "Koch",       "Porphyrius",
                                             "Topocent.",  "Zodiacale", "Méridienne", "Egale"};
// Counted from 0 with Sunday first, unlike the months below, which start at 1.
const char* const NomsJours[7] = {"Dimanche", "Lundi",    "Mardi", "Mercredi",
                                  "Jeudi",    "Vendredi", "Samedi"};
// Written without accents, so a comparison with an accented month name fails.
const char* const MoisMajuscules[13] = {"",        "JANVIER",   "FEVRIER", "MARS",
                                        "AVRIL",   "MAI",       "JUIN",    "JUILLET",
                                        "AOUT",    "SEPTEMBRE", "OCTOBRE", "NOVEMBRE",
                                        "DECEMBRE"};
// Three characters each, but not three bytes: "Bél" and "Gém" take four in UTF-8, so widths must
// be counted with Length.
const char* const AbrevSignes[13] = {"",    "Bél", "Tau", "Gém", "Can", "Lio", "Vie",
                                     "Bal", "Sco", "Sag", "Cap", "Ver", "Poi"};
// The numbers are not in ascending order, so finding one by value means walking the table; a
// binary search would miss entries.
const int32_t AsteroidesSupp[21] = {0,      12060, 15145, 38978, 17066, 18405,  20199,
                                    20370,  10001, 10002, 10003, 10004, 10433,  30000,
                                    10042,  100377, 146199, 60000, 11181, 10016, 100482};

// Six doubles, the size a Swiss Ephemeris position call fills: three coordinates, then their three
// speeds.
double ResultatSwe[6];
double EquatorialesSwe[3];
TPositionAstreSupp PositionAstreSupp;
double InstantsEclipse[10];
double PositionGeographique[3];
double AttributsEclipse[20];
int32_t TypeEclipse;
bool RechercheArriere;
double NoeudAscendantSwe[6];
double NoeudDescendantSwe[6];
double PerihelieSwe[6];
double AphelieSwe[6];
int32_t RetourSwe;
// 256 characters is the room the Swiss Ephemeris requires for its error text; a smaller buffer
// could be overrun.
char ErreurSwe[256];

TEnsembleOctets PointsIndisponibles;

bool FondSignesBlanc;
bool DecansEgyptiens;
bool TermesEgyptiens;

double DomitudesPoints[23];
double PolesPoints[23];
bool RoueDomitudes;
uint8_t NbPlanetesJeu;

double AscendantProfecte;
double AscendantDirige;
uint8_t MaitreTermeAscDirige;
bool HorlogeArretee;

namespace {
// Taking the array by reference keeps its length, so sizeof covers the whole of it; through a
// pointer only the pointer's size would be cleared. Fit for plain numbers, characters and flags
// only: zeroing the bytes of a std::string would break it.
template <typename T, size_t N>
void Zero(T (&a)[N]) { std::memset(a, 0, sizeof(a)); }
// Chosen for tables with two dimensions, such as Positions; sizeof then covers all the rows.
template <typename T, size_t N, size_t M>
void Zero(T (&a)[N][M]) { std::memset(a, 0, sizeof(a)); }

// Has to stay below the variables. Objects of one source file are constructed in the order they
// are written, so placed higher it would clear strings and records that do not exist yet. Between
// source files no such order holds: start-up code elsewhere may run before this.
struct Initialiseur {
    Initialiseur() { ReinitialiserEtat(); }
} initialiseur;
}  // namespace

// --- Chart window and the windows it opens ------------------------------------------------------
const char* const BanniereProduit = " Vespra 8.6";
const char* const NomAuteurPied = "Vespra, AGPL-3.0";

// The variables are listed by hand, so a new global must be added here or it keeps its old value
// through a reset.
void ReinitialiserEtat()
{
    Zero(Positions);
    // Starts at 1 rather than 0, so Zero would not do.
    ColonneCalcul = 1;
    Zero(AscDroites); Zero(Declinaisons); Zero(Latitudes);
    Zero(LongitudesNoeuds); Zero(LatitudesNoeuds); Zero(AscDroitesNoeuds);
    Zero(DeclinaisonsNoeuds); Zero(VitessesNoeuds);
    Zero(Cuspides); Zero(CuspidesRadix); Zero(CuspidesSwe); Zero(AscMcSwe); Zero(CuspidesSecondTheme);
    SystemeMaisonsRefuse = 0;

    JourJulien = JourJulienTT = TempsSideral = 0;
    ObliquiteDegres = Obliquite = NutationLongitude = 0;
    EqTemps = 0;
    LatitudeLieu = LongitudeLieu = FuseauHoraire = 0;
    TitreTheme.clear(); LigneDateHeure.clear();
    CoordonneesTexte.clear(); TypeTheme.clear();
    PointLever = PointEst = 0;
    Zero(AnglesDerives);
    PartFortuneMundo = 0;

    // Empties the whole record, key included, whereas the chart of the moment and the row transfer
    // keep the key.
    FicheCourante = {}; FicheSecondTheme = {};

    TypeLunaisonPrenatale.clear();

    Zero(AnglesGlyphes); Zero(PointsGlyphes); Zero(AnglesGlyphesExt); Zero(PointsGlyphesExt);

    SystemeMaisons = 0;
    // The null character, not the digit '0', so a comparison with a letter fails until a choice is
    // stored.
    Orientation = 0;
    ModePartFortune = 0;
    LuneNoireMoyenne = NoeudsVrais = Topocentrique = false;
    DrapeauxSwe = 0;
    PointsAffiches.reset(); PointsParticuliers.reset();
    NbPointsAffiches = 0;
    Zero(AspectsActifs); Zero(OrbesAspects); Zero(AspectsActifsJuxt); Zero(OrbesAspectsJuxt);
    OrbeFixeTP = 0;
    NomPoliceSymboles.clear();
    FacteurZoom = 0;
    RotationSignes = 0;

    CouleurFond = CouleurTrait = CouleurSecondaire = CouleurMaisons = 0;
    Zero(CouleurPointEcran); Zero(CouleurPointImpression);
    Zero(CouleurAspectEcran); Zero(CouleurAspectImpression);
    Zero(CouleurFondSigneEcran); Zero(CouleurFondSigneImpression);
    Zero(CouleurGlypheSigneEcran); Zero(CouleurGlypheSigneImpression);

    ImpressionCouleur = ImpressionEnCours = false;
    TaillePlanetesEcran = TailleSignesEcran = TaillePlanetesImpression = TailleSignesImpression = 0;
    PlanetesReliefEcran = PlanetesReliefImpression = false;
    GrandesMaisons = Hachurage = DessinerGlyphesAspects = AspectsAsteroides = false;

    // Undoes changes made to the working glyphs; both arrays have 37 entries, so the size taken
    // from the target fits the source.
    std::memcpy(GlyphePoint, GlyphePointInitial, sizeof(GlyphePoint));

    Zero(ResultatSwe); Zero(EquatorialesSwe);
    PositionAstreSupp = {};
    Zero(InstantsEclipse); Zero(PositionGeographique); Zero(AttributsEclipse);
    TypeEclipse = 0;
    RechercheArriere = false;
    Zero(NoeudAscendantSwe); Zero(NoeudDescendantSwe); Zero(PerihelieSwe); Zero(AphelieSwe);
    RetourSwe = 0;
    Zero(ErreurSwe);
    PointsIndisponibles.reset();

    FondSignesBlanc = DecansEgyptiens = false;
    // One of the few settings that start as true; zeroed memory alone would give the opposite.
    TermesEgyptiens = true;

    Zero(DomitudesPoints); Zero(PolesPoints);
    RoueDomitudes = false;
    NbPlanetesJeu = 0;


    AscendantProfecte = AscendantDirige = 0;
    MaitreTermeAscDirige = 0;
    // The clock counts as stopped after a reset, until other code clears this flag.
    HorlogeArretee = true;
}
