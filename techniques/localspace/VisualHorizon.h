// "Perspective horizontale": the celestial sphere of the current chart seen from its place, on the
// plane of the prime vertical (west to the right, the horizon across, the meridian up and down),
// with the verticals, the ecliptic and its signs and, on request, the bodies and the daily circle
// of one of them. The sky turns with the sidereal time, by a timer or by steps of one hour, ten
// minutes or one minute, each step kept as a GIF picture in the program's "Images" folder. A
// second picture holds the chart's domitude wheel; the page gathers both with two pictures of the
// chart window.
//
// Only the sphere turns: the bodies keep the chart's right ascensions and declinations.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <string>

#include "techniques/domitudes/Domitude.h"

class QButtonGroup;
class TFormAffSmpl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTimer;
class TCanvas;
class TImage;

// Where the point of right ascension `alpha` and declination `delta` (radians) stands on a sphere
// of radius R centred on (xc, yc), for the RAMC `armc` and the latitude `latitude`.
struct TVueSphere {
    int xc = 0, yc = 0, R = 0;
    double latitude = 0;
};
QPoint PointSphere(const TVueSphere& vue, double armc, double alpha, double delta);
// An ecliptic longitude's right ascension and declination.
void EcliptiqueVersEquateur(double lambda, double sinEps, double cosEps, double& alpha, double& delta);

class TFormVisualHorizon : public QWidget {
public:
    // `theme`: the chart window its command was started from, whose pictures its page prints.
    explicit TFormVisualHorizon(QWidget* parent = nullptr, const TFormAffSmpl* theme = nullptr);
    ~TFormVisualHorizon() override;

    TImage *Image1 = nullptr, *Image2 = nullptr;
    QWidget* Panel1 = nullptr;
    QCheckBox* CheckBoxInclurePlanetes = nullptr;
    QPushButton *BtnPlus1H = nullptr, *BtnMoins1H = nullptr, *SpeedButton7 = nullptr, *SpeedButton8 = nullptr,
                *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *BitBtnGO = nullptr, *ButtonCopier = nullptr,
                *BtnPrint = nullptr, *BtnDomitudes = nullptr, *SpeedButtonFermer = nullptr, *SpeedButton1 = nullptr,
                *Button2 = nullptr;
    QScrollBar* ScrollBarVitesse = nullptr;
    QSpinBox* SpinEditTailleGlyphe = nullptr;
    QLineEdit* Edit2 = nullptr;
    QButtonGroup* RadioGroupPlanete = nullptr;  // 0 none, 1 to 10 the Sun to Pluto
    // Its first tick comes after 1000 ms, the next ones every 20 ms; a test calls Timer1Timer.
    QTimer* Timer1 = nullptr;

    double ArmcVue = 0;       // radians
    double PasAnimation = 0;  // radians of hour angle per frame
    // The local clock instant the time box shows, and the chart's, as Julian days.
    double InstantVue = 0, InstantDepart = 0;
    int NumeroImage = 0;
    TVueSphere Vue;

    // The picture of step `num` in the "Images" folder of the program folder.
    static std::string CheminImage(int num);

    // The frame at ArmcVue; avancer moves the time box on by one step.
    void LancerMouvement(bool avancer = true);
    // The time box: the local clock instant InstantVue, written by the calendar's writer.
    void AfficherHeureVue();
    void AfficherDepart();
    void DessinerDomitudes();
    void Timer1Timer();
    void BitBtnGOClick();
    void ScrollBarVitesseChange();
    // The six step buttons, by their tag (3 to 8).
    void BtnPlus1HClick(int tag);
    void Button2Click();
    bool SauverGifClick(int num);
    void ButtonCopierClick();
    void BtnDomitudesClick();
    void BtnPrintClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void DessinerSphere(TCanvas& c);
    void DessinerEcliptique(TCanvas& c);
    void DessinerPlanetes(TCanvas& c);
    void EcrireLegendes();
    void ArreterAnimation();
    // The place of the caption "Horizon", where the meridians stop while the captions are written.
    QRect PlaceLegendeHorizon(TCanvas& c) const;
    double sinEps = 0, cosEps = 1;
    // The sphere of its domitude picture: the chart's, by semi-arcs.
    TSphereDomitude SphereDomitudes;
    bool AvecLegendes = false;
    // The declination/longitude equivalences and the declination ruler of the chart window this one
    // was opened from, as that window showed them then (its page prints them): what that window
    // draws later, or its closing, changes nothing of this window's page.
    QImage equivalencesTheme_, declinaisonsTheme_;
};

