// The natal chart and the chart turned by a primary arc on one domitude wheel (the twelve
// houses as twelve equal sectors): a date becomes the arc by the Sun's true motion after birth
// (one day per year of life), the arc becomes the directed moment (the sky rotated by it), and
// the ecliptic directions dated within a year of the chosen date are listed beside the wheel.
#pragma once

#include <utility>
#include <vector>

#include "techniques/directions/DirMundo.h"

// The arc of direction for the date `jourDate` (Julian day): the growth of the Sun's right
// ascension one day of life per year after birth; 0 beyond 120 degrees (and before birth, where
// it comes near a whole turn). Calls the ephemeris; puts back nothing.
double ArcPourLaDate(const TThemeDirMundo& t, double jourDate);
// The directed moment of an arc: the birth moment plus the arc as a share of the sidereal day.
double MomentDirige(double jourJulien, double arc);
// The arc of a directed moment (inverse of MomentDirige).
double ArcDuMoment(double jourJulien, double momentDirige);
// Domitudes [1..22] of the points `calcules` (among 1 to 10 and 13 to 21) of right ascensions
// `asc` and declinations `dec` [1..21] under the RAMC `ramc`; the Ascendant 0, the MC 3pi/2, the
// South Node (22) opposite the North Node. A point on the horizon counts as below it here.
void DomitudesDuCiel(const TCadreMundo& cadre, double ramc, const double asc[22], const double dec[22],
                     const bool calcules[23], double domitudes[23]);
// The hour distance (in hours) from the nearer meridian of a domitude given in degrees.
double TransformeDomit_en_DH(double d);
// The ecliptic directions and parallels of the points `points` (Ascendant and MC always
// included) dated within 366 days of `jourDate`, sorted by date.
std::vector<TDirectionMundo> DirectionsAutourDeLaDate(const TThemeDirMundo& t, double jourDate,
                                                      const bool points[16]);

#include <QWidget>

#include "techniques/commun/RadixReglages.h"

class QAction;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TCanvas;
class TImage;
class TKStringGrid;

class TFormMvtDomitude : public QWidget {
    Q_OBJECT
public:
    explicit TFormMvtDomitude(QWidget* parent = nullptr);
    ~TFormMvtDomitude() override;

    TImage* Image1 = nullptr;
    TKStringGrid* NewGrid = nullptr;
    QLineEdit *MaskEditDate = nullptr, *Edit1 = nullptr, *Edit2 = nullptr;
    QPushButton *BtnPlus1H = nullptr, *BtnMoins1H = nullptr, *SpeedButton7 = nullptr,
                *SpeedButton8 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr,
                *SpeedButton13 = nullptr, *SpeedButton14 = nullptr, *ButtonCalcul = nullptr,
                *SpeedButton1 = nullptr, *ButtonImprimer = nullptr, *SpeedButtonFermer = nullptr;
    QButtonGroup *RadioGroupTypeTermes = nullptr, *RadioGroupType = nullptr;
    QGroupBox* GroupeType = nullptr;  // "Mvt réel" / "DP", never shown
    TKStringGrid* GridDomit = nullptr;  // never shown
    QAction *DistancesHoraires = nullptr, *Domitudes = nullptr, *LongitudesEcliptiques = nullptr;

    TThemeDirMundo Theme;
    double JDd = 0;      // directed moment, UT
    double Arc = 0;      // arc of direction, radians
    double DomNatales[23] = {}, DomDirigees[23] = {};  // [1..22]
    float DHNatales[23] = {}, DHDirigees[23] = {};     // hour distances of the wheel
    std::vector<TDirectionMundo> Directions;
    uint8_t ModeLabels = 0;      // 0 domitudes, 1 hour distances, 2 none
    uint8_t MouvementReel = 0;   // 1: the planets of the directed moment; 0 ("DP"): the natal ones
    QString LibelleMC, LibelleAsc;  // the directed MC and Ascendant with their term rulers
    // The aspect grid: natal points 1 to 15 down, directed points 1 to 10 and 13 to 15 across;
    // each cell holds the glyphs drawn in it (the parallel mark, then the aspect).
    QString Grille[15][13];

    void ButtonCalculClick();
    void BtnPlus1HClick(double pas);
    void SpeedButton1Click();
    void RadioGroupTypeTermesClick(int item);
    void RadioGroupTypeClick(int item);
    void ChoisirModeLabels(uint8_t mode);
    void ButtonImprimerClick();
    // The wheel, the aspect grid and their texts on a surface of W x H pixels.
    void DessinerSur(TCanvas& c, int W, int H);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TChoixTermes termes;
    bool restaure = false;
    bool affiches[23] = {};  // [1..22]
    bool calcules[23] = {};  // the points placed on the rings
    // Natal state put back after every computation: longitudes and speeds (columns 1 and 3),
    // right ascensions and declinations of points 1 to 21.
    double longitudesNatales[23] = {}, vitessesNatales[23] = {};
    double ascNatales[22] = {}, decNatales[22] = {};
    double vitessesDirigees[23] = {};
    // Spread angles of the glyphs and their points: natal (inner) and directed (outer) rings.
    std::vector<std::pair<double, int>> glyphesNatals, glyphesDiriges;
    QString ageTexte, dateLocale;
    // The natal chart the window opened on, computed again under the settings of each action.
    TRadixSelonReglages Natal;
    // The natal state above (frame, places, domitudes and glyphs of the inner ring) taken from the
    // chart the tables hold.
    void PrendreNatal();
    // When the program's settings changed since the natal chart was computed: the chart computed
    // again from its record under them, as its command computes it, and its natal state taken
    // again.
    void NatalSelonReglages();
    void ReCalculer();
    void PositionsTransit();
    void RemettreNatal();
    void Dessiner();
    void RemplirTable();
    void RemplirGridDomit();
    struct TGeometrie;
    void DessinerRoue(TCanvas& c, const TGeometrie& g);
    void RestaurerTermes();
};
