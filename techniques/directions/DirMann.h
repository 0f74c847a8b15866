// Logarithmic directions: the distance along the ecliptic from a natal point forward to an
// aspect point of another, turned into an age by a power of ten, so that the first degrees of
// the circle stand for the first months of life and 270° for about 135 years.
#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "techniques/directions/FenetresDirections.h"

struct TDirectionMann {
    int Dirige = 0, Aspect = 0, Natal = 0;  // points 1..15; aspect 0..8 (AnglesAspects[1..9])
    double Cible = 0;                       // the aspect point, radians
    double Jour = 0;                        // Julian day on the birth place's clock
};

// Age in years of an ecliptic distance E (radians) for the lunar constant k.
double AgeMann(double E, double k);
// Every direction between J0 and J1 (Julian days on the birth place's clock), sorted by date.
// longitudes[1..15] natal; dirigees, natales [1..15]; aspects [0..8].
std::vector<TDirectionMann> CalculerDirectionsMann(const double longitudes[16], const bool dirigees[16],
                                                   const bool natales[16], const bool aspects[9], double k,
                                                   double jourJulienLocal, double J0, double J1);
// "3a 06m".
std::string TexteAgeMann(double annees);

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TKStringGrid;

class TFormDirMann : public QWidget {
    Q_OBJECT
public:
    explicit TFormDirMann(QWidget* parent = nullptr);

    QListWidget *CheckListDir = nullptr, *CheckListNatal = nullptr, *CheckListAspect = nullptr;
    QPushButton *BitBtnSelectAll = nullptr, *ButtonCalculer = nullptr, *BtnImprimer = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QSpinBox* SpinEditDuree = nullptr;
    QButtonGroup* RadioGroupKLune = nullptr;
    TKStringGrid* NewGrid = nullptr;

    double ConstanteLunaire = 0.07666;
    double JourJulienLocal = 0;
    std::vector<TDirectionMann> Directions;

    void ButtonCalculerClick();
    void BtnImprimerClick();
    void BitBtnSelectAllClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TListesDirections Listes;
    double longitudes[16] = {};
    QString dateNaissance;  // the start date proposed: the birth date
    std::string titre, ligneDateHeure, lieu;
    bool toutSelectionner = true;
};
