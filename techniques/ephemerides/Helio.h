// The heliocentric positions of a year: every day at 0h UT, the longitudes of Mercury, Venus, the
// Earth and Mars to Pluto and the latitudes of the planets, one month after another, printed as
// one landscape page per month. It needs no chart; the main window only has its handler.
//
// Its heliocentric flags go to its own computations: the rest of the program, chart windows
// opened meanwhile included, stays geocentric.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class TKStringGrid;

class TFormHelio : public QWidget {
    Q_OBJECT
public:
    explicit TFormHelio(QWidget* parent = nullptr);
    ~TFormHelio() override;

    TKStringGrid* GridEphem = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label4 = nullptr;
    QSpinBox* SpinEditAnnee = nullptr;
    QPushButton* ButtonCalculer = nullptr;
    QPushButton* ButtonImprimer = nullptr;
    QPushButton* Buttonfermer = nullptr;

    void ButtonCalculerClick();
    void CalculLongitudes();
    void ButtonImprimerClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate();
    int annee = 0;
};

