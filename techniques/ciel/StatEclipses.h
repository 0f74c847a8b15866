// The eclipses of a span of years against the natal chart: each eclipse with the sign rulers of
// its luminary, the aspects of the luminary and its rulers to the natal points, and the pairs of
// planets in aspect both at the eclipse and at birth. A double-click hands the eclipse's moment
// to the entry window.
#pragma once

#include <QWidget>

#include <vector>

#include "CielCalculs.h"

class QComboBox;
class QPushButton;
class QSpinBox;
class TKStringGrid;

class TFormStatEclipses : public QWidget {
public:
    explicit TFormStatEclipses(QWidget* parent = nullptr);
    ~TFormStatEclipses() override;

    TKStringGrid* NewGrid = nullptr;
    QWidget* Panel1 = nullptr;
    QSpinBox *SpinEditAnneeDebut = nullptr, *SpinEditAnneeFin = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton *ButtonCalculer = nullptr, *ButtonImprimer = nullptr;

    void ButtonCalculerClick();
    void ComboBox1Change();
    void NewGridSelectCell(int col, int row);
    void NewGridDblClick();

private:
    TRadix radix;
    double orbe;
    int ligne = -1;
};

