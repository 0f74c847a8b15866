// The arithmetic of the time-lord period tables (decennials, releasing by sign, decades and
// septenaries ruled in the order of the risings), free of windows: each table comes out as rows
// of cell texts that a window copies into its grid and that tests read as they are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The planetary years, Sun 1 to Saturn 7 (sum 129).
extern const int AnneesPlanetaires[8];
// The years of each sign, Aries 1 to Pisces 12; Capricorn's entry is the option's (27 or 30).
int AnneesSigne(int signe, bool capricorne30);

using TLigneCellules = std::vector<std::string>;
using TTableCellules = std::vector<TLigneCellules>;

// --- Decennials: 8 cells a row (N1, N2, N3, N4 letters, Date, Durée, Age, N° ss-pér.) ----------
constexpr int NbColonnesDecennales = 8;
using TSequencePlanetaire = std::array<int, 8>;  // entries 1..7, planet numbers

// The seven planets ordered by their distance from the start planet along the ecliptic in the
// order of the signs (radians, index 1..7); ties keep planet-number order.
TSequencePlanetaire SequencePlanetaire(const double longitudes[8], int depart);
// "Toutes : N1 + N2": 57 rows.
TTableCellules DecennalesToutes(const TSequencePlanetaire& seq, double jdNaissance);
// One major period k (1..7) with its N2 and N3 levels: 57 rows.
TTableCellules DecennalesPeriode(const TSequencePlanetaire& seq, double jdNaissance, int k);
// The N3 and N4 levels of sub-period n (11..77, its second digit 1..7): 57 rows.
TTableCellules DecennalesSousPeriode(const TSequencePlanetaire& seq, double jdNaissance, int n);
// The sub-period number a grid cell holds (11..77 with a second digit 1..7), else 0.
int NumeroSousPeriode(const std::string& cellule);

// --- Releasing by sign: 13 cells a row --------------------------------------------------------
// N1..N4 letters, Date, Durée, Age, Durée (upper level), row number, then the hidden start JD,
// N1 sign, N2 sign and N2 length in days.
constexpr int NbColonnesAphesis = 13;

// Signs of the sub-periods of a period of sign `parent`: the twelve signs from the parent, then
// the six from its opposite sign, over and over.
class TOrdreSousPeriodes {
public:
    explicit TOrdreSousPeriodes(int parent) : parent(parent) {}
    int Suivant();
private:
    int parent, j = 0;
};
// Signs of the N4 periods within an N3 period: the twelve signs, one jump to the opposite, then
// on in the order of the signs.
class TOrdreN4 {
public:
    explicit TOrdreN4(int parent) : parent(parent) {}
    int Suivant();
private:
    int parent, k = 0, limite = 11;
};

// Fortune and Spirit (radians) from the natal Sun, Moon and Ascendant: a Sun below the horizon
// (`nocturne`, from ThemeNocturneCourant) gives the night formulas.
void PartsFortuneEsprit(double soleil, double lune, double ascendant, bool nocturne, double& fortune,
                        double& esprit);

// N1 and N2 from the start sign over `nbPeriodes` major periods of years of `annee` days.
TTableCellules AphesisPeriodes(int signeDepart, int nbPeriodes, double annee, bool capricorne30,
                               double jdNaissance);
// N3 and N4 of one N2 period read from its hidden cells (start JD, N1 sign, N2 sign, length in
// days); `compteur` receives the row counter that numbers its rows.
TTableCellules AphesisDetail(double debut, int signe1, int signe2, int longueur, bool capricorne30,
                             double jdNaissance, int& compteur);

// --- Decades and septenaries ruled by the risings ----------------------------------------------
// Which ruler (a riser number) governs the period and the year of an age, and the ages table's
// cell of that age. n = 10 (decades, ages 0..99) or 7 (septenaries, ages 0..97).
struct TRegentsAge {
    int Periode = 0, Annee = 0;   // riser numbers, 0 = the first to rise
    int Ligne = 0, Colonne = 0;   // the cell of the ages table
};
TRegentsAge RegentsAge(int age, int n);
// The riser number ruling the column caption c (1..n) of the ages table.
int RegentColonne(int colonne, int n);

// Sort keys of the rising orders, for planet p (1..n).
// Along the ecliptic: the distance from the Ascendant in the order of the signs (radians).
double CleLeverEcliptique(double longitude, double ascendant);
// Oblique ascension from the Ascendant's (right ascension and declination in radians, latitude
// in radians, local sidereal time in degrees).
double CleLeverAscOblique(double ascDroite, double declinaison, double latitude, double tempsSideral);
// The first rising (UT) after the birth at the place, the search repeated from a day earlier
// when the library answers before the birth; false when the body does not rise there.
bool PremierLever(int corps, double jdNaissance, double longitudeDeg, double latitudeDeg, double& jdLever);

// The moment (UT) the Sun reaches `longitude` (radians), refined from `estimation` by its speed.
double AjusterHeureArriveeSoleil(double longitude, double estimation);

// One planet of a rising order: its index (0 = Sun), the text shown, the sort key, its natal sign
// (1..12), and whether it rises at all (a body that never rises sorts after all the others).
struct TLever {
    int Indice = 0;
    std::string Texte;
    double Cle = 0;
    int Signe = 1;
    bool Leve = true;
};
// Sorted by key, those that do not rise last: entry k is riser k.
void TrierLevers(std::vector<TLever>& levers);
// The ages table: n = 10 (ages 0..99 on 10 rows) or 7 (ages 0..97 on 14 rows), 11 cells a row,
// cell 0 the letter of the row's period ruler; `titres` receives the 11 column captions.
TTableCellules TableAges(const std::vector<TLever>& levers, std::vector<std::string>& titres);
// The year table of the birthday year at `age` that starts at the solar return `retour` (UT),
// dates local (zone in hours); `titre` receives the period and year ruler letters.
TTableCellules TableAnnee(const std::vector<TLever>& levers, int age, double soleilNatal, double retour,
                          double fuseau, std::string& titre);
