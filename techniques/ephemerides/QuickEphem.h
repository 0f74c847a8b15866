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

private:
    void FormCreate();
    bool aEteActive = false;
};

