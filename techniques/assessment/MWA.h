// The midpoint weighting window: the contacts (triads) of 18 sensitive points with the 78
// midpoints of 13 chart points, and the points and midpoints by their total weight, with the
// printed page.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "techniques/assessment/CalculMWA.h"

class QPushButton;
class QTableWidget;
class TCanvas;

class TFormMWA : public QWidget {
public:
    explicit TFormMWA(QWidget* parent = nullptr);
    ~TFormMWA() override;

    QTableWidget *Grid1 = nullptr, *Grid2 = nullptr, *Grid3 = nullptr;
    QPushButton *SpeedButton2 = nullptr, *BitBtn1 = nullptr;
    TValorisation Valorisation;

    void SpeedButton1Click();
    void SpeedButton2Click();
    // The pages on surfaces of PW x PH pixels; `nouvellePage` starts each page after the first.
    void DessinerPagesMWA(TCanvas& c, int PH, const std::function<void()>& nouvellePage);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

