// The lunar return window: the moment of a chosen month when the Moon comes back to its natal
// longitude, cast at the place chosen in the return data dialog and drawn as a bi-wheel around
// the natal chart; the spin buttons step to the next or previous return, "RL seule" opens the
// return alone in a chart window, and one page prints it.
#pragma once

#include <QWidget>

#include <cstdint>
#include <limits>

#include "core/FicheClient.h"
#include "techniques/commun/BiRoue.h"
#include "techniques/commun/RadixReglages.h"

class QFrame;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TImage;
struct TOuvertureRetour;

// --- The search, on the chart state ------------------------------------------------------------

// The first estimate from a moment (ephemeris time): the Moon's arc still to go to its natal
// longitude (column 6) at its mean speed.
double EstimationRetourLune(double jd);
// Refines a moment (ephemeris time) in place to the Moon's return to its natal longitude (column
// 6) within six days of it; false, jd unchanged, when the library fails.
bool RechercheJourRL(double& jd);

class TFormRL : public QWidget {
    Q_OBJECT
public:
    // Opened by the return dialog (`parent`), the window names the natal record the dialog hands
    // it and is owned by the dialog's owner; opened otherwise, the record of the chart it opens on.
    // `ouverture`: what the return dialog computed (none: the chart the window opens on).
    explicit TFormRL(QWidget* parent = nullptr, const TOuvertureRetour* ouverture = nullptr);
    ~TFormRL() override;

    TImage* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QSpinBox* SpinEditOrbe = nullptr;
    QPushButton* ButtonCalcul = nullptr;
    QToolButton* SpinButton1Haut = nullptr;
    QToolButton* SpinButton1Bas = nullptr;
    QPushButton* BitBtnRoueSeule = nullptr;
    QPushButton* BitBtnImprimer = nullptr;
    QPushButton* SpeedButtonFermer = nullptr;

    // Julian day of the return, ephemeris time (its UT goes to JourJulien and the record).
    double JourJulienRL = 0;
    float OrbeRL = 0;
    TBiRoue Roue;
    // Tests draw on a recording surface: while set, the drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    bool DateOk();
    void DateTextToJd();
    void ButtonCalculClick();
    void CalculThemeDuJour();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void BitBtnRoueSeuleClick();
    void BitBtnImprimerClick();
    void Dessiner();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TCanvas& Dessin();
    // The return whose chart the window shows (ephemeris time), NaN until one was found.
    double retourMontreTT_ = std::numeric_limits<double>::quiet_NaN();
    void Entete(TCanvas& c, const TBiRoue& r);
    void Pas(double jours);
    TFicheClient natal_;
    // The natal ring under the program's settings of the window's last computation.
    TRadixSelonReglages natalRL_;
    // The return at `jd` (ephemeris time, a first estimate) computed and drawn, the natal ring
    // under the settings of the moment (with the orb of its field when `orbeChamp`); false, the
    // window as it was, when none is found.
    bool MontrerRetour(double jd, bool orbeChamp);
};
