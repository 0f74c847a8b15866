// The midpoint table: the 78 midpoints of the 13 chart points and the points themselves, reduced
// to a harmonic H1 to H100, sorted by position or by point in four column pairs, and its page.
#pragma once

#include <QWidget>

#include "techniques/points/CalculPoints.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TCanvas;

class TFormMiPoints : public QWidget {
public:
    explicit TFormMiPoints(QWidget* parent = nullptr);
    ~TFormMiPoints() override;

    QTableWidget* GridMP = nullptr;
    QWidget* Panel1 = nullptr;
    QComboBox* ComboBoxHarmonic = nullptr;
    QRadioButton *TriPlanetes = nullptr, *TriPositions = nullptr;  // the two items of RadioGroupTri
    QPushButton *BitBtnImprimer = nullptr, *BitBtnFermer = nullptr;

    TTableMiPoints Table{};
    int HarmoniqueCourant = 1;
    bool AffichageEnSignes = true;

    void Calculer();
    void TrierMipoints();
    void TriParPlanete();
    void AfficherMipoints();
    void RadioGroupTriClick();
    void BitBtnImprimerClick();
    void DessinerPageMiPoints(TCanvas& c, int PW);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

