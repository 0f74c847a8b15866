// The dated events of the progressed chart over a range of ages, one list row per event: exact
// aspects of progressed points to natal points and between progressed points, stations, the
// progressed Moon's house and sign ingresses, the progressed Ascendant and MC, and tertiary
// progressions. The builders read the natal chart from the current state (JourJulien, natal
// longitudes in column 6, Cuspides) and the window's choices, given as an argument, and append
// rows; the window only shows, sorts and prints them.
#pragma once

#include <QWidget>

#include <array>
#include <map>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Ephemeride.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class TBtnClr;
class TKStringGrid;

// The choices a window reads at each "Calculer": ages both included, points and aspects by number.
struct TChoixNewProgress {
    int32_t AgeDebut = 0, AgeFin = 0;
    bool PointsProgresses[14] = {};  // [1..13]
    bool PointsNatals[14] = {};      // [1..13]
    bool AspectsChoisis[15] = {};    // [1..14]
};


// One row of the list: columns 0 to 8 as shown, column 9 the sort key (t as "0.00000").
using TLigneProgression = std::array<QString, 10>;

// House (1..12) of a longitude among the current cusps; 0 when none holds it (no houses).
uint8_t ChercheNumMaison(double p);

// The progressed bodies' longitudes and daily speeds at each day after birth (the chart's
// `JourJulien` plus whole days) and at the instants the refinements try, each asked of the
// ephemeris once however many lists, pairs, neighbouring days and refinements read it: the lists
// of one computation share one.
class TJoursProgresses {
public:
    using TLieu = TLieuCorps;  // radians, radians a day
    TLieu Lieu(int corps, int jour);
    TLieu Instant(int corps, double jdUT) { return lieux_.Lieu(corps, jdUT); }
    // A day's ephemeris time, shared with its bodies.
    double JdTT(double jdUT) { return lieux_.JdTT(jdUT); }
    // The days premier to dernier + 1 of the bodies asked, day after day and every body of a day
    // together: the library works out what the bodies of one instant share (the Earth, the
    // nutation) once for them all.
    void PreparerJours(const std::vector<int>& corps, int premier, int dernier);

private:
    TLieuxCalcul lieux_;
};

// The secondary lists (one day of ephemeris for a year of life). Every row's moment is UT, refined
// on the ephemeris, and a body shown beside it is the body at that moment.
void ProgressionsVersNatal(const TChoixNewProgress& choix, TJoursProgresses& jours, std::vector<TLigneProgression>& lignes);
void StationsProgressees(const TChoixNewProgress& choix, TJoursProgresses& jours, std::vector<TLigneProgression>& lignes);
void ProgressionsVersProgressions(const TChoixNewProgress& choix, TJoursProgresses& jours,
                                  std::vector<TLigneProgression>& lignes);
void LuneProgressee(const TChoixNewProgress& choix, std::vector<TLigneProgression>& lignes);
void TraiterAscEtMC(const TChoixNewProgress& choix, TJoursProgresses& jours, std::vector<TLigneProgression>& lignes);
// Tertiary progressions over the ages chosen (one year): 13.36823 days of ephemeris a year.
void ProgressionsTertiaires(const TChoixNewProgress& choix, std::vector<TLigneProgression>& lignes);
// The ephemeris days (after birth) that the tertiary list scans for the ages chosen.
int32_t PremierJourTertiaire(int32_t age);
// Profections: each natal point advanced by 30 degrees a year, evenly through the year.
void CalculerProfections(const TChoixNewProgress& choix, std::vector<TLigneProgression>& lignes);
// The progressed Moon's conjunction, square and opposition to the progressed North Node over the
// days 0 to fin - 1 after birth, in date order.
void PhasesNodales(std::vector<TLigneProgression>& lignes, int32_t fin);

// One row of the progressed phase list: columns 0 to 6 as shown, column 7 the key ("0.0000"),
// and the exact instant (UT) that this rounded Julian day stands for.
struct TLignePhase : std::array<QString, 8> {
    double jd = 0;
};
extern const char* const NomsPhases[12];
// The 30-degree phases of four synodic cycles from the last syzygy before birth, then the
// 45-degree phases of four cycles: 64 rows, unsorted. Reads the natal Sun and Moon of column 6.
std::vector<TLignePhase> PhasesLunairesProgressees();

class TFormNewProgress : public QWidget {
    Q_OBJECT
public:
    explicit TFormNewProgress(QWidget* parent = nullptr);
    ~TFormNewProgress() override;

    QWidget* Panel1 = nullptr;
    QListWidget *CheckListProgr = nullptr, *CheckListNatal = nullptr, *CheckListAspect = nullptr;
    QPushButton *BtnCochePr = nullptr, *BtnCocheNatal = nullptr, *BtnCocheAspects = nullptr;
    QButtonGroup* RadioGroupTypeProgr = nullptr;  // 0 secondary, 1 tertiary, 2 profections
    QWidget* Panel3 = nullptr;
    QCheckBox *CheckPtoP = nullptr, *CheckStation = nullptr, *CheckBoxLune = nullptr,
              *CheckBoxPhasesNodales = nullptr;
    QSpinBox *SpinEditDebut = nullptr, *SpinEditFin = nullptr;
    QPushButton *ButtonCalculer = nullptr, *ButtonImprimer = nullptr, *SpeedButton1 = nullptr;
    TBtnClr* ColorButton = nullptr;
    TKStringGrid* Newgrid = nullptr;
    TKStringGrid* GridPhases = nullptr;

    int NbLignes = 0, NbPhases = 0, LignePhaseChoisie = 0;
    bool PhasesAffichees = false;
    // What the last "Calculer" read from the controls.
    TChoixNewProgress Choix;

    void ButtonCalculerClick();
    void ButtonImprimerClick();
    void BtnCocheClick(QListWidget* liste, QPushButton* bouton, int dernierCoche, int dernierEfface);
    void RadioGroupTypeProgrClick();
    void CheckBoxLuneClick();
    void CheckBoxPhasesNodalesClick();
    void ColorButtonClick();
    // The progressed chart of the phase row last selected, in a chart window.
    void GridPhasesDblClick();
    // The rows into the grid, sorted by their key.
    void TrierListe(const std::vector<TLigneProgression>& lignes);
    void AfficherLignes(const std::vector<TLigneProgression>& lignes);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Coche(const QListWidget* liste, int item) const;
    // Rows of Newgrid from line 4, 65 lines a page; columns 0 to 2 in the symbol font.
    void ImprimerListe(const std::string& titre, const std::vector<std::pair<int, int>>& colonnes);
    void ImprimerPhasesLunaires();
};

