// Three ways of bringing the natal chart to an age on one bi-wheel: the true progressed chart,
// progressed directions at one degree of right ascension a year on the MC, and Duzeve directions
// where the MC advances each year by the solar key (the growth of the right ascension over the
// natal Sun's degree). The planets outside are always the secondary-progressed ones; the method
// decides the Ascendant, MC and houses. A 13 x 13 grid lists the aspects with their distance
// from exactness, a list gives the transits of the day the native reaches the age, and one page
// prints the wheel.
#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "core/Varglob.h"
#include "techniques/progressions/TPDyn2.h"
#include "techniques/commun/BiRoue.h"
#include "techniques/commun/RadixReglages.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TImage;
class TKStringGrid;

// The orbs of the list (radians), in the order of its items "10'" to "1°30'".
extern const float OrbesTPDyn3[7];

// The aspect (index 0.. of the table, 0 the conjunction) between two longitudes, the first one
// within orb among 0..dernierAspect, or -1; ecart receives its signed distance from exactness
// (radians), negative before the aspect is exact when the first point moves forward.
int AspectTPDyn3(double point, double reference, float orbe, int dernierAspect, double& ecart);
// That distance as the grid writes it: whole minutes of arc and the minute sign.
std::string MinutesAspect(double ecart);
// The orb as the page writes it: whole degrees, a half going to the even neighbour.
int OrbeEnDegresPage(float orbe);

// A row of the transit list: the aspect's letters, the transiting and natal longitudes and the
// distance from exactness.
struct TTransitTPDyn3 {
    QString aspect, transit, natal, orbe;
};
// The transits at the moment jd (UT) to the natal chart (column 6, points 1 to 13): the Sun and
// Mercury to Pluto and the North Node (never the Moon, too fast for the day), every aspect
// 0..dernierAspect within 20'. Leaves the progressed speeds of column 3 as they were.
std::vector<TTransitTPDyn3> TransitsTPDyn3(double jd, int dernierAspect);

class TFormTPDyn3 : public QWidget, public TMomentProgresse {
    Q_OBJECT
public:
    explicit TFormTPDyn3(QWidget* parent = nullptr);
    ~TFormTPDyn3() override;

    TImage* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;    // 1 an
    QPushButton *BtnPlus1H = nullptr, *BtnMoins1H = nullptr;         // 5 ans
    QPushButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr;    // 10 ans
    QPushButton *SpeedButton9 = nullptr, *SpeedButton10 = nullptr;   // 1 jour
    QPushButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr;    // 10 jours
    QPushButton *SpeedButton7 = nullptr, *SpeedButton8 = nullptr;    // 30 jours
    QPushButton* BitBtn1 = nullptr;  // the age of today
    QPushButton* BitBtnAgeAnneeDate = nullptr;
    QPushButton* BtnClrMethode = nullptr;
    QPushButton* BtnAspPrNat = nullptr;
    QPushButton* BtnPrToPr = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* LabelEditClef = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QPushButton* BitBtnImprimer = nullptr;
    QPushButton* SpeedButtonFermer = nullptr;
    QLabel* LabelTitre = nullptr;
    TKStringGrid* GridTransits = nullptr;
    QFrame* PanelDateAge = nullptr;
    QButtonGroup* RadioGroupProgressions = nullptr;  // 0 "Age", 1 "Année", 2 "Date"
    QSpinBox* SpinEdit1 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;
    QLineEdit* MaskEdit1 = nullptr;
    QPushButton* BitBtn3 = nullptr;  // the panel's OK
    QPushButton* BitBtn4 = nullptr;  // "Cacher"
    QPushButton* Button1 = nullptr;  // "Now"
    QFrame* PanelMethode = nullptr;
    QButtonGroup* RadioGroupMethode = nullptr;
    QPushButton* BitBtnOKMethode = nullptr;
    QPushButton* BitBtnAnnulerMethode = nullptr;
    QAction* Inclurelesaspectsmineurs1 = nullptr;

    // 0 true progressed chart, 1 one degree a year on the MC, 2 Duzeve; the title the header shows.
    int Methode = 2;
    std::string TitreMethode;
    double Cle = 0, Armc0 = 0;  // radians of right ascension a year; natal ARMC, radians
    double Jd = 0;
    bool PrToPr = false;
    float Orbe = 0;
    int DernierAspect = 8;
    float CosE = 1;
    double ObliquiteNatale = 0;  // degrees
    int c0 = 0, Cell = 0, gx = 0, gy = 0;
    int basEntete = 0;  // below the header lines
    TBiRoue Roue;
    // Tests draw on a recording surface: while set, the drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    void DateTextToJd();
    // An action that moves the moment: on a failure half-way, the moment, method, date field and
    // panel the window showed are put back before the failure goes on to its box.
    template <class F>
    void Pas(F&& action);
    // Year buttons, tags 1 to 6: +-1, 5, 10 years; day buttons, tags 7 to 12: +-1, 10, 30 days.
    void SpeedButton1Click(int tag);
    void SpeedButton3Click(int tag);
    void BitBtn1Click();
    void Button1Click();
    void BitBtn3Click();
    void BitBtnOKMethodeClick();
    void BitBtnAnnulerMethodeClick();
    void BtnAspPrNatClick();
    void BtnPrToPrClick();
    void ComboBox1Change(int index);
    void Inclurelesaspectsmineurs1Click();
    void BitBtnImprimerClick();
    void Nettoyer();
    void AspectsPrToNat();
    void AspectsPrToPr();
    void EcrireAgeAuCentre(TCanvas& c);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TCanvas& Dessin();
    void Entete(TCanvas& c, const TBiRoue& r);
    void Dessiner();
    void AspectsDuMode();
    // One aspect of the grid: its line across the centre between the longitudes a and b, its
    // glyph in the cell centred on the size of `mesure`, and the minutes from exactness below.
    void EcrireAspect(TCanvas& c, double a, double b, int colonne, int ligne, int k, double ecart,
                      const QString& mesure);
    void RemplirTransits(const std::vector<TTransitTPDyn3>& lignes);
    void PlacerPanneaux();
    TPanneauDateAge panneauAge;
    // The inner ring's natal chart, computed again under the settings at the next step.
    TRadixSelonReglages Natal;
    TEnsembleOctets pointsSauves;
    uint8_t nbPointsSauves = 0;
};

