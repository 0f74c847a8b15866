// The secondary progressed chart around the natal chart, moved by 1, 5 or 10 years, to this year
// or to an age, a calendar year or a date, and redrawn at each step; the grid and the lines show
// the progressed-to-natal or the progressed-to-progressed aspects within an orb chosen from a
// list. Ctrl+C copies the wheel; one page prints it.
#pragma once

#include <QWidget>

#include <string>

#include "techniques/commun/BiRoue.h"
#include "techniques/commun/RadixReglages.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TImage;

// The orbs of the list (radians), in the order of its items.
extern const float OrbesTPDyn[5];

// The age panel of the progressed and directed bi-wheels: "Age", "Année" or "Date" ("Age"
// chosen), the age (1 to 150), the year (1500 to 2500) and the date; the window adds its buttons
// to the row.
struct TPanneauDateAge {
    QFrame* panneau = nullptr;
    QButtonGroup* choix = nullptr;
    QSpinBox* age = nullptr;
    QSpinBox* annee = nullptr;
    QLineEdit* date = nullptr;
    QHBoxLayout* ligne = nullptr;
};
TPanneauDateAge CreerPanneauDateAge(QWidget* parent);
// The age the panel gives: the age itself, the years from the birth year to the year chosen, or
// the tropical years from the birth to the date taken at the UT time of day of `jdHeure`. False,
// after the message, when the texts are no numbers or the year falls before the birth.
bool AgeDuPanneau(const TPanneauDateAge& p, double jdHeure, double& age);

// The moment of the bi-wheels that bring the natal chart to an age, one day for one year after
// the birth, and the texts of their header.
struct TMomentProgresse {
    // The natal and progressed equations of time (hours), the age (years) and the progressed
    // moment (UT).
    double EqTempsNatal = 0, EqTempsProgresse = 0;
    double Age = 0, Jp = 0;
    std::string DateAge, DateLocale, TexteHeure;

    // As many days after the birth as years of age A, at the birth's time of day.
    void MomentPourAge(double A);
    // Whether the date age A stands for (A tropical years after the birth) lies inside the
    // ephemeris, and with it the progressed moment between it and the birth; else the French
    // warning, and false: the steps stop there.
    static bool AgeDansEphemeride(double A);
    // The moment moved by the change in the equation of time since the birth, so that the Sun
    // stands where it stood to the natal chart's clock.
    void CorrigerEquationDuTemps();
    // The record's place into the globals, the header's time line of the moment into
    // LigneDateHeure and its terrestrial time into JourJulienTT. Returns the latitude in
    // radians, never 0, for the house routines.
    double LieuEtLigneDateHeure();
};

class TFormTPDyn2 : public QWidget, public TMomentProgresse {
    Q_OBJECT
public:
    explicit TFormTPDyn2(QWidget* parent = nullptr);
    // The chart of age A computed and shown; a failure leaves the moment on the age shown.
    void AllerAAge(double A);
    ~TFormTPDyn2() override;

    TImage* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *BtnPlus1H = nullptr, *BtnMoins1H = nullptr,
                *SpeedButton5 = nullptr, *SpeedButton6 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Now"
    QPushButton* BitBtn2 = nullptr;  // "Age - Année - Date"
    QPushButton* BtnAspPrNat = nullptr;
    QPushButton* BtnPrToPr = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtnImprimer = nullptr;
    QPushButton* SpeedButtonFermer = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QFrame* PanelDateAge = nullptr;
    QButtonGroup* RadioGroupProgressions = nullptr;  // 0 "Age", 1 "Année", 2 "Date"
    QSpinBox* SpinEdit1 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;
    QLineEdit* MaskEdit1 = nullptr;
    QPushButton* BitBtn3 = nullptr;  // "Ok"
    QPushButton* BitBtn4 = nullptr;  // cancel

    // The aspect mode: 0 progressed to natal, 1 progressed to progressed.
    int ModeAspects = 0;
    float Orbe = 0;
    TBiRoue Roue;
    TCanvas* CanvasRemplace = nullptr;

    // A step of the buttons: +-1, 5 or 10 years by tag 1 to 6.
    void SpeedButtonClick(int tag);
    void BitBtn1Click();
    void BitBtn3Click();
    void ComboBox1Change(int index);
    void BtnAspPrNatClick();
    void BtnPrToPrClick();
    void BitBtnImprimerClick();
    void Dessiner();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The moment of the age, on the clock of the true progressed chart.
    void MomentPourAge(double A);
    void DateTextToJd();
    TPanneauDateAge panneauAge;
    // The inner ring's natal chart, computed again under the settings at the next step.
    TRadixSelonReglages Natal;
};

