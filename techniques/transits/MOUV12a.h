// Twelve years of the slow planets around the natal wheel: on five tracks, Jupiter to Pluto, the
// arc each covers from the chosen age to twelve years later, its glyph at both ends and a mark at
// every birthday with the age reached. The page adds a degree ring and a table of the positions
// year by year.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

#include "platform/Canvas.h"
#include "techniques/commun/RadixReglages.h"

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class TImage;

// The longitudes (radians) of Jupiter to Pluto [0..4] at debut + r × 365.25 days, r = 0..12.
std::array<std::array<double, 5>, 13> PositionsAnniversaires(double debut);

class TFormMouv12a : public QWidget {
    Q_OBJECT
public:
    explicit TFormMouv12a(QWidget* parent = nullptr);

    TImage* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* SpinEditAge = nullptr;
    QPushButton* ButtonCalculer = nullptr;
    QPushButton* ButtonImprimer = nullptr;
    QPushButton* BitBtnFermer = nullptr;

    // Tests draw on a recording surface: while set, the screen drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    int16_t AgeDebut = 0;
    double JourDebut = 0;
    float AngleDepart = 0;
    // The slow planets' places (Jupiter to Pluto) on the thirteen birthdays from `JourDebut`.
    std::array<std::array<double, 5>, 13> Annees{};
    int RayonTrajectoire[11] = {};
    int cx = 0, cy = 0, Rin = 0, Rring = 0, Rout = 0, Rcopy = 0;

    void AfficherRadix();
    void ButtonCalculerClick();
    void ButtonImprimerClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The natal chart the window opened on, computed again under the settings of each action: the
    // wheel's ring, houses and Ascendant are those a window opened now would draw.
    TRadixSelonReglages Natal;
    // Whether the picture shows the tracks of `Annees` over the wheel, drawn again whole at each
    // new size.
    bool trajectoiresTracees_ = false;
    TCanvas& CanvasEcran();
    void DessinerTrajectoires(TCanvas& c, bool page);
};
