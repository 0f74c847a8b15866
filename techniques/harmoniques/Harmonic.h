// The harmonic chart window: the chart Hn of the current chart (every natal longitude times n) as
// a wheel with its aspects, aspect staircase and harmonic angles; the harmonic-age chart of a
// moment or of a round age; the table of harmonic conjunctions 1 to 32 with the bodies on midpoint
// axes and the isotrapezes; and their printed pages.
//
// While it is open the window writes the harmonic longitudes into column 1 of the positions and
// shows its own set of points; closing it puts the displayed set and point 14's letter back.
#pragma once

#include <QWidget>

#include <set>

#include "core/Varglob.h"
#include "techniques/harmoniques/CalculHarmoniques.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QMenuBar;
class QAction;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TCanvas;
class TImage;

class TFormHarmonic : public QWidget {
public:
    explicit TFormHarmonic(QWidget* parent = nullptr);
    ~TFormHarmonic() override;

    TImage *Image1 = nullptr, *Image2 = nullptr;
    QWidget *Panel1 = nullptr, *PanelChangeHarm = nullptr, *Panel2 = nullptr;
    QComboBox* ComboBoxHarmonic = nullptr;
    QPushButton *BitBtnAge = nullptr, *Button1 = nullptr, *SpeedButton1 = nullptr, *BitBtnImprimer = nullptr,
                *BitBtnFermer = nullptr;
    QPushButton *BtnPlus1 = nullptr, *BtnMoins1 = nullptr, *BtnFoisDeux = nullptr, *BtnDiviseParDeux = nullptr;
    QLineEdit *MaskEditDate = nullptr, *MaskEditHeure = nullptr, *EditZone = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QCheckBox *CheckBoxAgeRond = nullptr, *CheckBoxAgePlus1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtnHeureNaissTU = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
    QTableWidget *GridTAH = nullptr, *GridMP = nullptr, *GridIsoTrap = nullptr;
    QMenuBar* Menu = nullptr;
    QAction *Avecmaisons1 = nullptr, *BelierGauche = nullptr, *AspectsAuxAngles = nullptr, *InclureNN = nullptr,
            *ImprimertableHarmoniques1 = nullptr;

    // Window state.
    int NumeroHarmonique = 1;
    bool ModeHarmoniqueAge = false, AvecMaisons = false, BelierAGauche = false;
    std::set<int> AnglesAspectes, PlanetesAngulaires;
    float AngleDepart = 0;
    int RayonCopie = 0;
    double SoleilNatal = 0, JourJulienNatalHarmonique = 0;
    double AgeHarmonique = 0, JourJulienAge = 0;
    int AgePlusUn = 0;
    TTableHarmoniques Table;
    // The last wheel's geometry (screen pixels), read by the copy key and by tests.
    int xc = 0, yc = 0, r = 0, r2 = 0;

    void AdapterThemeHarmonique();
    // The harmonic chart on any surface of W x H pixels (the window's picture, a test's recorder).
    void DessinerThemeHarmonique(TCanvas& c, int W, int H);
    void AffichePointesAscDscMcFC(TCanvas& Output, int xc, int yc, int r, int rmais, int rmc, float start);
    void ComboBoxHarmonicCloseUp();
    void BtnPlus1Click(int tag);
    void Avecmaisons1Click();
    void BelierGaucheClick();
    void AspectsAuxAnglesClick();
    void InclureNNClick();
    void Button1Click();
    void CalculerTableAspectsHarmoniques();
    void CalculerIsoTrap();
    void BitBtnAgeClick();
    void BitBtn1Click();
    void BitBtnHeureNaissTUClick();
    void BitBtn2Click();
    void BitBtn3Click();
    void ThemeHarmoniqueAge(TCanvas& Destination, double jd, double age, bool papier, int W, int H);
    void BitBtnImprimerClick();
    void ImprimertableHarmoniques1Click();
    // The printed harmonic chart on a page of PW x PH pixels.
    void DessinerPageHarmonique(TCanvas& c, int PW, int PH);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RedessinerModeCourant();
    // The age panel on one row, or on two where `largeur` is narrower than one.
    void RangerPanneauAge(int largeur);
    // The panels and tables over a picture of W x H pixels.
    void PlacerPanneauxHarmonic(int W, int H);
    void PlacerTablesHarmonic(int W, int H);
    // Everything placed again, and the chart shown drawn again, for a picture of W x H pixels.
    void PlacerALaTailleHarmonic(int W, int H);
    QHBoxLayout *RangeeAge1 = nullptr, *RangeeAge2 = nullptr;
    QWidget* EtiquetteAge = nullptr;
    char LettrePoint14 = '|';
    // Point 14's letter on the page drawn last ('N' the harmonic chart, 'X' the harmonic age).
    char Lettre14Page = 'N';
};

