// The slow planets, Mars to Pluto, on the first of each month of a year, with their retrograde
// mark: a small window that needs no chart and closes as soon as another window is activated.
// The cosmogram opens it on its own year with its key 'q' while `EphemRapideOuverte` is false.
//
// Its computations write the planets into the chart's position table; the chart's longitudes of
// Mars to Pluto are kept aside while it is open and given back when it closes.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;
class TKStringGrid;

class TFormQuickEphem : public QWidget {
    Q_OBJECT
public:
    explicit TFormQuickEphem(QWidget* parent = nullptr);
    ~TFormQuickEphem() override;

    TKStringGrid* GridEphem = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* SpinEditAnnee = nullptr;
    QPushButton* BtnCalculer = nullptr;

    // Fills the grid for the year of SpinEditAnnee.
    void Calculer();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    bool rendu = false;
    bool aEteActive = false;
};

extern TFormQuickEphem* FormQuickEphem;
// True from the window's creation until it closes.
extern bool EphemRapideOuverte;
