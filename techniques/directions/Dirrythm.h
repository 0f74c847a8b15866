// The directed bi-wheel: one arc, found for the native's age by the kind of direction chosen
// (symbolic, solar, lunar, rhythmic, Al Tazir, logarithmic, Duzeve), is added to every natal
// point and cusp; the directed chart is drawn around the natal chart with their aspects within
// the kind's orb, and one page prints it. The age moves by a month, 1, 5 or 10 years, or to a
// date.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

#include "techniques/commun/BiRoue.h"
#include "techniques/commun/RadixReglages.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TImage;

// The logarithmic arc (degrees) at an age in years: 0 at the birth, 120° near seven years.
double ArcLogarithmique(double age);
// The zone part of the printed birth line: " (GMT)" for a zone of 0 hours, else " (GMT" + the
// sign (a blank for a negative zone, "+" otherwise) + the record's zone text + ")".
std::string ZoneEntetePage(double fuseauHeures, const std::string& texteFuseau);

class TFormDirRythm : public QWidget {
    Q_OBJECT
public:
    explicit TFormDirRythm(QWidget* parent = nullptr);
    ~TFormDirRythm() override;

    TImage* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // + 1 an
    QToolButton* SpeedButton2 = nullptr;  // - 1 an
    QToolButton* BtnPlus1H = nullptr;     // + 5 ans
    QToolButton* BtnMoins1H = nullptr;    // - 5 ans
    QToolButton* SpeedButton5 = nullptr;  // + 10 ans
    QToolButton* SpeedButton6 = nullptr;  // - 10 ans
    QToolButton* SpeedButton3 = nullptr;  // + 1 mois
    QToolButton* SpeedButton4 = nullptr;  // - 1 mois
    QLineEdit* MaskEditDate = nullptr;
    QPushButton* BitBtnNow = nullptr;
    QPushButton* ButtonCalcul = nullptr;
    QPushButton* BtnReset = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* EditAtacir = nullptr;
    QLabel* LabelAvance = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
    QPushButton* BitBtnImprimer = nullptr;
    QPushButton* SpeedButtonFermer = nullptr;

    double Age = 0, FractionAge = 0;
    double Jp = 0, Jd = 0;  // progressed moment (a day a year) and direction date, UT
    uint8_t Genre = 1;
    // The line the list of kinds shows once a choice went through, put back when one fails.
    int LigneGenreMontree = -1;
    double Diviseur = 360;
    double Arc = 0;
    float Orbe = 0;
    TBiRoue Roue;
    // Tests draw on a recording surface: while set, the drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    void Recalcul();
    void PositionsDirigees();
    void Pas(double annees);
    bool DateTextToJd();
    void ButtonCalculClick();
    void BitBtnNowClick();
    void BtnResetClick();
    void ComboBox1Change(int index);
    void EditAtacirChange();
    void BitBtnImprimerClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TCanvas& Dessin();
    void Entete(TCanvas& c, const TBiRoue& r);
    void ListePositions(TCanvas& c);
    QString Titre() const;
    bool CalculerArc();
    // An action that moves the moment: on a failure half-way, the moment, date, arc and divisor the
    // window showed are put back before the failure goes on to its box.
    template <class F>
    void Garder(F&& action);
    // The inner ring's natal chart, computed again under the settings at the next step.
    TRadixSelonReglages Natal;
};

