// The year road sheet of a natal chart: from a chosen date, one year of solar-arc directions (to
// the natal points and to their midpoints), aspects of the progressed Moon, transits of the slow
// planets and their stations, in one table sorted by date, printed on portrait pages.
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class TKStringGrid;

// The sheet's start, read by its window at each "Calculer": the start date (0 h UT), the age at
// that date on the current chart (years), and the fastest planet listed (5 Mars .. 9 Neptune).
struct TDepartRoute {
    double Jour = 0;
    double Age = 0;
    uint8_t Planete = 7;
};
TDepartRoute DepartRoute(double jourDepart, uint8_t planeteDepart);
extern const double AnglesRoute[8];  // k x 45°, radians

// One row of the sheet: the texts of columns 1 to 10 ([0] unused); column 10 the Julian day,
// the sort key.
struct TLigneRoute {
    std::array<QString, 11> Colonnes;
    double Jour = 0;
};

// Each appends its rows, reading the natal chart from the reference columns (column 6, the
// natal cusps, `JourJulien`) and the start it is given.
void DirectionsSolaires(const TDepartRoute& depart, std::vector<TLigneRoute>& lignes);
void LuneProgressee(const TDepartRoute& depart, std::vector<TLigneRoute>& lignes);
void Transits(const TDepartRoute& depart, std::vector<TLigneRoute>& lignes);
void Stations(const TDepartRoute& depart, std::vector<TLigneRoute>& lignes);

class TFormRoute : public QWidget {
    Q_OBJECT
public:
    explicit TFormRoute(QWidget* parent = nullptr);

    void FormCreate();

    QWidget* Panel1 = nullptr;
    QButtonGroup* RadioGroupPlanet = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QPushButton* ButtonCalculer = nullptr;
    QPushButton* ButtonImprimer = nullptr;
    TKStringGrid* GridEvents = nullptr;

    void ButtonCalculerClick();
    void ButtonImprimerClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
