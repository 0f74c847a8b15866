// The soli-lunar window: the progressed Moon-Sun elongation of the natal chart (a day of the
// ephemeris for a tropical year of life) for a date, on a disc of the synodic cycle, beside the
// natal and the symbolic elongations; the prenatal New Moon and the four after birth with their
// dates in life; the ages at which the progressed elongation reaches each 30-degree phase.
#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/OutilsThemeCalcul.h"
#include "techniques/commun/RadixReglages.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TCanvas;
class TImage;
class TKStringGrid;
struct TOuvertureSoliLunaire;

extern const uint8_t MaitresDecans[36];
extern const uint16_t DivisionsLunaires[29];

// The progressed moment (Julian day) of a calendar date (Julian day at noon) for the natal
// Julian day: one day after birth for each 365.242198 days of life.
double MomentProgresseSoliLunaire(double jourJulienNatal, double date);

// The instant (UT) nearest `jdUT` at which the Moon stands `elongation` radians ahead of the Sun,
// to a hundredth of a second: the one refined instant of a lunation phase, shown alike by this
// window's New Moons and the progressions' phase table. The bodies are sampled through column
// `colonne` of the chart's tables, which are left as they were; the Sun's and the Moon's
// longitudes (radians) at that instant go to `soleil` and `lune` when given.
// Nothing when the library does not confirm the phase within ten days of `jdUT`: a row is never
// shown at the estimate.
std::optional<double> InstantPhaseSoliLunaire(double jdUT, double elongation, uint8_t colonne,
                                              double* soleil = nullptr, double* lune = nullptr);

// The disc on a surface, centred at (X, Y), its radii the given factors of `echelle` (the
// picture's height on the screen, the page width on paper), with the ages of the lines of
// "LunesAndrieu.prv", the progressed elongation (radians) and the arc of the age (radians).
void DessinerDisqueSoliLunaire(TCanvas& c, int X, int Y, int echelle, bool papier,
                               const std::vector<std::string>& lunesAndrieu, float elongation, float arcAge);

class TFormSoliLune : public QWidget {
    Q_OBJECT
public:
    // `ouverture`: the quarter phases its command computed (nullptr: none handed).
    explicit TFormSoliLune(QWidget* parent = nullptr, const TOuvertureSoliLunaire* ouverture = nullptr);
    ~TFormSoliLune() override;

    TImage* Image1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel *LabelDate = nullptr, *Label1an = nullptr, *Label30j = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QPushButton *BtnCalculer = nullptr, *BtnNow = nullptr, *BtnPlus1an = nullptr, *BtnMoins1an = nullptr,
                *BtnPlus30j = nullptr, *BtnMoins30J = nullptr, *BtnImprimer = nullptr, *BtnFermer = nullptr;
    TKStringGrid* GridPhases = nullptr;

    void BtnCalculerClick();
    void BtnNowClick();
    void BtnPasClick(int tag);
    void GridPhasesClick();
    // The date field set to `date` and the table computed for it.
    void CalculerALaDate(const QString& date);
    void BtnImprimerClick();

    // The screen width the disc needs (tests may pretend another screen).
    static int LargeurEcranForcee;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RemplirTableNouvellesLunes();
    void Disposer();
    // The picture of the last computation at the picture's size, the table of New Moons placed
    // beside the disc; white before any.
    void DessinerSoliLune();
    void PlacerTableSoliLune();
    // Whether the screen is wide enough for the disc (else only the page shows it).
    static bool DisqueALEcran();

    // The phase records of "lunes.prv" and "LunesAndrieu.prv" for the chart of the window, as they
    // were when it opened.
    std::vector<std::string> lunes_, lunesAndrieu_;
    float elongation_ = 0, arcAge_ = 0;
    std::string age_;
    // The date computed, as the disc's header and the page write it.
    std::string date_;
    int abscisseReference_ = 0;
    int ligneChoisie_ = 0;
    // The natal chart the window opened on, under the program's settings of its last computation.
    TRadixSelonReglages natalSL_{SeparationGlyphes(7)};
};
