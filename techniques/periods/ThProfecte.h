// The chart profected 30° a year: the natal chart inside, the chart turned forward by 30° of
// longitude for every year of life outside, their aspects, and a table of both charts' points.
// "Anniversaire" profects for the solar return of the year typed, with a whole age, and tables
// the year's thirteen lunar returns, the monthly profected Ascendant and the coming term ingresses
// of the profected Ascendant. One page prints it.
#pragma once

#include <QWidget>

#include <array>
#include <string>

#include "techniques/periods/ProfectionsCalcul.h"
#include "techniques/commun/BiRoue.h"
#include "techniques/commun/RadixReglages.h"

class QFrame;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TImage;
class TKStringGrid;
struct TGrillePage;

// The bi-wheel's numbers for a profected chart.
TVarianteBiRoue VarianteProfection();

class TFormThProfecte : public QWidget {
    Q_OBJECT
public:
    explicit TFormThProfecte(QWidget* parent = nullptr);
    ~TFormThProfecte() override;

    TImage* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    TKStringGrid* NewGrid = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QLineEdit* MaskEditHeure = nullptr;
    QPushButton* ButtonCalcul = nullptr;
    QPushButton* BitBtnNow = nullptr;
    QPushButton* BitBtnAnniversaire = nullptr;
    // The step buttons in the order of their tags 1 to 8: +1, −1, +10, −10, +30, −30 days,
    // + and − one year.
    std::array<QPushButton*, 9> BoutonsPas{};
    QSpinBox* SpinEditOrbe = nullptr;
    QPushButton* SpeedButton7 = nullptr;
    QPushButton* BitBtnImprimer = nullptr;
    QPushButton* SpeedButtonFermer = nullptr;

    double JdNatal = 0, SoleilNatal = 0, LuneNatale = 0;
    // The moment moved by `pas` days and the profection computed and drawn there.
    void AvancerDe(double pas);
    double JdCible = 0;
    int32_t JourCible = 0, MoisCible = 0, AnneeCible = 0;
    float AgeProfection = 0, ArcProfection = 0, OrbeProfection = 0;
    bool ModeAnniversaire = false;
    double JdAnniversaire = 0;
    double LuneProfecteeSauvee = 0;
    TBiRoue Roue;
    // Tests draw on a recording surface: while set, the drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    void ButtonCalculClick();
    void BitBtnNowClick();
    void BitBtnAnniversaireClick();
    void SpeedButton1Click(int tag);
    void SpinEditOrbeChange();
    void BitBtnImprimerClick();
    bool Calculer();
    void Dessiner();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TThemeOuverture natal;
    // The natal ring under the program's settings of the window's last computation.
    TRadixSelonReglages radix_;
    // The chart the window opened on put back into the tables, its natal ring under the settings
    // of the moment: what the action commits once it has gone through.
    void RemettreNatal(TThemeOuverture& ouverture, TRadixSelonReglages& radix);
    double JdLu = 0;  // the moment of the fields, read last
    TCanvas& Dessin();
    bool LireChamps();
    void Profeter(double jdNatal, double annee);
    void Entete(TCanvas& c, const TBiRoue& r);
    void RemplirPositions();
    void TableTermes();
    void ImprimerTableAnniversaire(TCanvas& c, const TGrillePage& g) const;
};

