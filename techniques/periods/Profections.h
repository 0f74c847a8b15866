// The annual profections: for an age A, natal house (A mod 12) + 1 becomes the first, every natal
// house is relabelled with its profected number on a ring around the natal wheel and the first
// one is filled; a table gives the rulers of the twelve profected houses for the ages 0 to 95,
// and one page prints it.
#pragma once

#include <QWidget>

#include <array>

#include "techniques/periods/ProfectionsCalcul.h"
#include "techniques/commun/RadixReglages.h"

class QFrame;
class QPushButton;
class QSpinBox;
class TCanvas;
class TImage;
class TKStringGrid;

class TFormProfections : public QWidget {
    Q_OBJECT
public:
    explicit TFormProfections(QWidget* parent = nullptr);
    ~TFormProfections() override;

    TImage* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    TKStringGrid* GridMaitres = nullptr;
    QSpinBox* SpinEditAnnee = nullptr;
    QPushButton* ButtonCalculer = nullptr;
    QPushButton* BtnTableau = nullptr;
    QPushButton* ButtonImprimer = nullptr;
    QPushButton* BitBtnFermer = nullptr;
    // The age buttons in the order of their tags 1 to 6: +1, +5, +10, −1, −5, −10 years.
    std::array<QPushButton*, 7> BoutonsAge{};

    int Age = 0;
    // Geometry of the last whole drawing, for the age buttons.
    int xc = 0, yc = 0, R1 = 0, R2 = 0, Rmais = 0, TaillePolice = 7;
    TColor CouleurMaisons = 0;
    float Depart = 0;

    void ButtonCalculerClick();
    void SpeedButton1Click(int tag);
    void BtnTableauClick();
    void ButtonImprimerClick();
    void BitBtnFermerClick();
    void Rafraichir();
    // The whole drawing of the natal chart the tables hold, its houses profected at Age.
    void DessinerProfections();
    // The point where the label of natal house i is written (and the fill starts).
    QPoint PointEtiquette(int maison) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TThemeOuverture natal;
    // The natal chart under the program's settings of the window's last whole drawing.
    TRadixSelonReglages radix_;
    void ReDessinerMaisons(TCanvas& c);
    void SelectionnerAge();
    void RemplirTable();
};

