// Decades and septenaries ruled in the order of the planets' risings: the rulers of every age of
// a life, and the sub-periods of one birthday year dated by the Sun's course from the solar
// return.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "techniques/periods/PeriodesCalcul.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TKStringGrid;

class TFormDecan : public QWidget {
public:
    explicit TFormDecan(QWidget* parent = nullptr);
    ~TFormDecan() override;

    QSpinBox* SpinEditYear = nullptr;
    QLineEdit* EditAge = nullptr;
    QPushButton* BitBtn2 = nullptr;       // "Année actuelle"
    QLineEdit* Edit1 = nullptr;           // the rising sequence
    QButtonGroup* RadioGroupTypeperiode = nullptr;
    QButtonGroup* RadioGroupSequence = nullptr;
    QButtonGroup* RadioGroup1 = nullptr;
    QPushButton* BitBtn1 = nullptr;       // "Calculer"
    QPushButton* BtnImprimer = nullptr;
    TKStringGrid* GridAges = nullptr;
    TKStringGrid* GridDates = nullptr;

    void BitBtn1Click();
    void BtnImprimerClick();
    void BitBtn2Click();
    void SpinEditYearChange();
    void RadioGroup1Click();

    // The rising order of the last computation (entry k is riser k).
    std::vector<TLever> Levers;
    // The order of the current choice for n planets (10 or 7).
    std::vector<TLever> CalculerHeuresLevers(int n) const;

    int Age = 0;
    int AnneeNaissance = 0;
    bool Septenaire = false;
    double RetourSolaire = 0;
    QString TitreLevers;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    double SoleilNatal = 0, JourNatal = 0, Latitude = 0, Fuseau = 0, LongitudeDeg = 0, LatitudeDeg = 0;
    double Longitudes[11] = {}, AscDroitesNatales[11] = {}, DeclinaisonsNatales[11] = {};
    double Ascendant = 0, TempsSideralNatal = 0;
    std::string TitreThemeDecan, LigneDateHeureDecan, LieuDecan;
};

