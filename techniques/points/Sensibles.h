// The sensitive degrees of a natal chart: the ecliptic degrees in one of 14 aspects to each of
// 12 points, 312 entries sorted by longitude in eight columns; printed as that list or as the
// table of aspects by points.
#pragma once

#include <QWidget>

#include <vector>

#include "techniques/points/CalculPoints.h"

class QMenuBar;
class QAction;
class QTableWidget;
class TCanvas;

class TFormPtsSensibles : public QWidget {
public:
    explicit TFormPtsSensibles(QWidget* parent = nullptr);
    ~TFormPtsSensibles() override;

    QTableWidget* GridAffich = nullptr;
    QMenuBar* Menu = nullptr;
    QAction *TableauAspectsPlantes1 = nullptr, *DegrstrisurleZodiaque1 = nullptr;
    std::vector<TDegreSensible> Degres;  // sorted

    void DegrstrisurleZodiaque1Click();
    void TableauAspectsPlantes1Click();
    void DessinerListeSensibles(TCanvas& c, int PW);
    void DessinerTableauSensibles(TCanvas& c, int PW, int PH);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

