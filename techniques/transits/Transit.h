// The monthly grid of the slow transits of a year: Jupiter to Pluto on the 1st and the 15th of
// each month against the natal planets (and the Ascendant and MC of a chart with houses), the
// conjunction, sextile, square, trine or opposition within a chosen orb; printed with the slow
// planets' longitudes of the 1st of each month.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;
class TKStringGrid;

// The longitudes (radians) of planet 10 - l (l = 0 Pluto .. 4 Jupiter) on days 1 and 15 of each
// month of the year, 0 h UT.
using TEchantillonsLentes = std::array<std::array<double, 24>, 5>;
TEchantillonsLentes EchantillonsLentes(int32_t annee);

struct TLigneLentes {
    QString Libelle;                 // "  " + planet letter + "/" + natal letter
    std::array<QString, 24> Cases;   // " " + aspect letter, or empty
};
// One row per pair (slow planet, natal point 1..nbPoints) with an aspect within the orb
// (radians), the first of 0°, 60°, 90°, 120°, 180° in each cell.
std::vector<TLigneLentes> TableLentes(const TEchantillonsLentes& echantillons, float orbe, int nbPoints);

class TFormTransit : public QDialog {
    Q_OBJECT
public:
    explicit TFormTransit(QWidget* parent = nullptr);

    // Builds the window; the factory then runs it modally.
    void FormCreate();

    QWidget* Panel1 = nullptr;
    QSpinBox* SpinEditYear = nullptr;
    QSpinBox* SpinEditOrbe = nullptr;
    QPushButton* ButtonCalcul = nullptr;
    QPushButton* BitBtnImprimer = nullptr;
    QPushButton* BitBtnFermer = nullptr;
    QLineEdit* Edit1 = nullptr;
    TKStringGrid* GridMois = nullptr;
    QTableWidget* GridAspects = nullptr;

    // The samples of the year last computed, kept for the next computation and the print.
    TEchantillonsLentes Echantillons{};
    int32_t AnneeCalculee = 0;
    float OrbeRadians = 0;

    void ButtonCalculClick();
    void BitBtnImprimerClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
