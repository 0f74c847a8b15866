// The readings of the interpretation window: each works out the facts of a chart (natal, at a
// date, of a solar return), spells each fact as a key and copies the prepared texts found under
// it into a document of coloured, styled paragraphs. The facts and keys are pure functions; the
// readings take the chart they read as an argument, leave the shared tables as they found them and
// write only through TComposition, which the tests give a recording source of texts.
#pragma once

#include "core/FicheClient.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeRecherches.h"
#include "core/TextesInterpretation.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// ---- The document ------------------------------------------------------------------------------

enum class TCouleurLecture : uint8_t { Noir, Rouge, Bleu };
// Font style of a paragraph, as a set: 0 plain, 1 bold, 2 italic, 3 bold and italic.
enum : uint8_t { StyleNormal = 0, StyleGras = 1, StyleItalique = 2, StyleGrasItalique = 3 };

struct TStyleLigne {
    TCouleurLecture couleur = TCouleurLecture::Noir;
    uint8_t attribut = StyleNormal;
};
struct TParagraphe {
    std::string texte;
    TStyleLigne style;
};
// How an entry's body is shown: its first line, its second, the others.
struct TPlanEntree {
    TStyleLigne premiere, seconde, autres;
    std::string prefixeSeconde;  // written before the second line
};

// Where the texts come from: the program folder's files, or a test's recording source.
class TSourceTextes {
public:
    virtual ~TSourceTextes() = default;
    // False with a French cause naming the file when it is missing or unreadable.
    virtual bool Entrees(const std::string& fichier, const std::string& cle, TModeEntrees mode,
                         std::vector<TCorpsEntree>& entrees, std::string* erreur) = 0;
    virtual bool Existe(const std::string& fichier) = 0;
};

// The program folder's files, each read once for the reading that holds the source.
class TSourceFichiers : public TSourceTextes {
public:
    bool Entrees(const std::string& fichier, const std::string& cle, TModeEntrees mode,
                 std::vector<TCorpsEntree>& entrees, std::string* erreur) override;
    bool Existe(const std::string& fichier) override;

private:
    std::map<std::string, TFichierTextes> ouverts_;
};

// A reading's document. The first file that cannot be read stops the composition: what follows
// is dropped, the paragraphs already written stay, and `Erreur` names the file.
class TComposition {
public:
    explicit TComposition(TSourceTextes& source) : source_(source) {}
    void Ligne(const std::string& texte, TStyleLigne style = {});
    void Blanc() { Ligne(""); }
    // The entries of `cle` in `fichier`, each after `titre` (when not empty) in `styleTitre`.
    void Texte(const std::string& fichier, const std::string& cle, TModeEntrees mode,
               const TPlanEntree& plan, const std::string& titre = "", TStyleLigne styleTitre = {});
    bool Arretee() const { return !erreur_.empty(); }
    const std::string& Erreur() const { return erreur_; }
    std::vector<TParagraphe> Paragraphes;
    TSourceTextes& Source() { return source_; }

private:
    TSourceTextes& source_;
    std::string erreur_;
};

// ---- Vocabulary ---------------------------------------------------------------------------------

extern const char* const CodesPointsLecture[17];  // [1..16] "SOL" .. "N.N", "", "", "N.S"
extern const char* const NomsPointsLecture[17];   // [1..16] "Soleil" .. "N.N", "Lilith", "P.F.", "N.S"
extern const char* const NomsSignesLecture[13];   // [1..12] "Bélier" .. "Poissons"
extern const char* const NomsAspectsLecture[14];  // [0..13] "Conjoint " .. "Biquintile "
extern const uint8_t MaitresSignesLecture[13];    // [1..12] modern ruler's point number

// ---- Facts and keys (pure) ------------------------------------------------------------------------

// Sign 1 (Aries) to 12 of a longitude in radians: Trunc(degrees) div 30 + 1.
int32_t SigneLecture(double longitude);
// The twelve cusps [1..12] (radians), each moved back by 8°, 5°, 3° (angular, succedent,
// cadent) when `decaler`.
void CuspidesLecture(const float cuspides[13], bool decaler, double resultat[13]);
// House 1 to 12 of x among the cusps [1..12], measured from `origine` (the first cusp unless a
// reading says otherwise).
int32_t MaisonLecture(double x, const double cuspides[13], double origine);
// Aspect index n (0-based) between two longitudes within the orb (radians): the deviation, or
// -1 when there is none.
double EcartAspectLecture(double a, double b, int32_t n, double orbe);
// Aspect family of the keys: "CJN", "HAR", "150" or "DIS".
std::string FamilleAspect(int32_t n);
// 1 cardinal, 2 fixed, 3 mutable.
int32_t ModaliteSigne(int32_t signe);
std::string CleCroixIncarnation(int32_t signeAsc, int32_t signeMC);
std::string LigneCroixIncarnation(int32_t signeAsc, int32_t signeMC);
std::string CleSoleilLune(int32_t signeSoleil, int32_t signeLune);
// The Moon-Sun elongation in degrees [0, 360), single precision; the phase 1 to 8, the position
// within it, and the neighbouring phase near a boundary (0 when none).
struct TPhaseLunaire {
    float elongation;
    int32_t phase;
    double position;
    int32_t voisine;
};
TPhaseLunaire PhaseLunaireLecture(double lune, double soleil);

// An exact transit of a slow planet R (6..10) to a natal point N (1..5) in aspect p.
struct TPassageTransit {
    int32_t code;  // R * 1000 + N * 10 + p
    double jdUT;
};
// The exact transits of the reading around J0, a half-year either side for Jupiter and Saturn, a
// year for the others: `course(R, jd)` gives R's longitude and speed (radians, radians a day);
// natal longitudes [1..5] in radians.
std::vector<TPassageTransit> ChercherPassagesTransits(double j0, const double natal[6],
                                                      const std::function<TEtatAngle(int32_t, double)>& course);
// Hits grouped by code, each group in date order; no hit gives no group.
std::vector<std::vector<TPassageTransit>> GrouperPassages(std::vector<TPassageTransit> passages);
std::string CleTransit(int32_t code);
std::string TitreGroupeTransit(const std::vector<TPassageTransit>& groupe);

// ---- Readings ---------------------------------------------------------------------------------

struct TOptionsLecture {
    bool decalerMaisons = false;  // "Shift maisons"
    bool toutesMaisons = false;   // "Toutes maisons RS"
    int32_t orbe = 5;             // "Orbe (°)"
    double j0 = 0;                // the date box at 0 h UT
    std::string texteDate;        // the date box as typed
    double jdNatal = 0;           // saved when the window opened
    float equationNatale = 0;     // hours
};

// The chart every reading of the window reads: the natal chart of `fiche` computed at 7°, its copy
// in column 6 and in the radix cusps. The shared tables are left as they were.
TEtatTheme ThemeNatalLecture(const TFicheClient& fiche);

// The readings of a natal chart (as ThemeNatalLecture gives it) and, for the forecasts, of the
// bodies at the date o.j0. Each samples what it needs under the chart guard: none leaves the shared
// tables changed.
void LectureNatale(TComposition& c, const TOptionsLecture& o, const TEtatTheme& natal);
void LecturePhaseLunaire(TComposition& c, const TEtatTheme& natal);
void LectureAspectsMajeurs(TComposition& c, const TEtatTheme& natal);
void LectureTransits(TComposition& c, const TOptionsLecture& o, const TEtatTheme& natal);
void LectureLuneProgressee(TComposition& c, const TOptionsLecture& o, const TEtatTheme& natal);
void LectureLunaisons(TComposition& c, const TOptionsLecture& o, const TEtatTheme& natal);
void LectureLuneNoire(TComposition& c, const TOptionsLecture& o, const TEtatTheme& natal);
// The solar return of `annee` for the birth at jdNatal, at the place of FicheCourante: the
// record takes the return moment (UT, zone "0"), TypeTheme becomes "RSI" and the chart is
// computed into the tables, where the chart window that shows it takes it. Returns the moment (UT).
double PreparerRevolutionSolaire(int32_t annee, double jdNatal);
// The solar-return reading of the return chart `rs` (its moment jdRS, its bodies in column 1,
// its record giving the place) against the natal chart.
void LectureRevolutionSolaire(TComposition& c, const TOptionsLecture& o, const TEtatTheme& natal,
                              const TEtatTheme& rs, double jdRS);

// ---- Printing ---------------------------------------------------------------------------------

// Pages of a printed document of `lignes` lines at `parPage` rows: every page holds parPage - 1
// lines, a new page begins only when lines remain; none for an empty document.
struct TPageImprimee {
    int32_t premiere, nombre;  // lines of the document on this page
};
std::vector<TPageImprimee> PaginerLignes(int32_t lignes, int32_t parPage);
// A paragraph cut into the lines it takes at `largeur` (measured by `mesure`), at blanks where
// it can; an empty paragraph is one empty line.
std::vector<std::string> CouperLigneImprimee(const std::string& texte, int32_t largeur,
                                             const std::function<int32_t(const std::string&)>& mesure);

