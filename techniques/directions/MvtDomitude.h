// The natal chart and the chart turned by a primary arc on one domitude wheel (the twelve
// houses as twelve equal sectors): a date becomes the arc by the Sun's true motion after birth
// (one day per year of life), the arc becomes the directed moment (the sky rotated by it), and
// the ecliptic directions dated within a year of the chosen date are listed beside the wheel.
#pragma once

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
// Domitudes [1..15] of the natal points with the sky turned by `arc` (0 gives the natal ones).
// A point on the horizon counts as below it here. Ascendant 0, MC 3pi/2.
void DomitudesDirigees(const TThemeDirMundo& t, double arc, double domitudes[16]);
// The hour distance (in hours) from the nearer meridian of a domitude given in degrees.
double TransformeDomit_en_DH(double d);
// The ecliptic directions and parallels of the points `points` (Ascendant and MC always
// included) dated within 366 days of `jourDate`, sorted by date.
std::vector<TDirectionMundo> DirectionsAutourDeLaDate(const TThemeDirMundo& t, double jourDate,
                                                      const bool points[16]);

#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QPushButton;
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
    QButtonGroup* RadioGroupTypeTermes = nullptr;

    TThemeDirMundo Theme;
    double JDd = 0;      // directed moment, UT
    double Arc = 0;      // arc of direction, radians
    double DomNatales[16] = {}, DomDirigees[16] = {};
    std::vector<TDirectionMundo> Directions;
    uint8_t ModeLabels = 0;  // 0 domitudes, 1 hour distances, 2 none

    void ButtonCalculClick();
    void BtnPlus1HClick(double pas);
    void SpeedButton1Click();
    void RadioGroupTypeTermesClick(int item);
    void ButtonImprimerClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TChoixTermes termes;
    bool restaure = false;
    bool affiches[16] = {};
    double soleil[4] = {};  // natal Sun: longitude, speed, right ascension, declination
    QString ageTexte, dateLocale;
    void ReCalculer();
    void PositionsTransit();
    void RemettreSoleilNatal();
    void Dessiner();
    void RemplirTable();
    void RestaurerTermes();
};
