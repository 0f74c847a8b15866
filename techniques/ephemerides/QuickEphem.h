// The slow planets, Mars to Pluto, on the first of each month of a year, with their retrograde
// mark: a small window that needs no chart and closes as soon as another window is activated.
// The cosmogram opens it on its own year with its key 'q' unless the one it opened is still open.
//
// Its computation samples the planets under the chart guard: the window's chart, and so every
// other window's, keeps its own slow planets however many are open.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;
class TKStringGrid;

// What the cosmogram hands the quick ephemeris it opens: the year it shows first (0: this year).
struct TOuvertureEphemerideRapide {
    int annee = 0;
};

class TFormQuickEphem : public QWidget {
    Q_OBJECT
public:
    explicit TFormQuickEphem(QWidget* parent = nullptr, int annee = 0);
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

private:
    void FormCreate(int annee);
    bool aEteActive = false;
};

