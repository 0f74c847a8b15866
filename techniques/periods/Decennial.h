// The decennials of the natal chart: seven major periods of 3870 days ruled in the order of the
// planets from a chosen start planet, their sub-periods in proportion to the planetary years,
// and on a double-click the two levels below one sub-period.
#pragma once

#include <QString>
#include <QWidget>

#include "techniques/periods/PeriodesCalcul.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class TKStringGrid;

class TFormDecennial : public QWidget {
public:
    explicit TFormDecennial(QWidget* parent = nullptr);
    ~TFormDecennial() override;

    QButtonGroup* RadioGroupPlanetDepart = nullptr;
    QButtonGroup* RadioGroupPeriod = nullptr;
    QLineEdit* EditSequence = nullptr;
    QPushButton* BtnCalcul = nullptr;
    QPushButton* BtnImprimer = nullptr;
    TKStringGrid* GridDates = nullptr;

    void BtnCalculClick();
    void BtnImprimerClick();
    void GridDatesDblClick();

    TSequencePlanetaire Sequence{};
    bool UnePeriode = false;      // one major period is shown: its sub-periods expand
    int LigneChoisie = -1;
    int SousPeriode = 0;          // the sub-period expanded last, 0 when none is shown
    int PeriodeAffichee = 0;      // the major period of the table, 0 for "Toutes"

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    double JourNaissance = 0;
    double Longitudes[8] = {};
    std::string TitreThemeDec;
};

