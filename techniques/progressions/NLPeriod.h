// The Moon's North Node over 90 days, from the birth as a secondary progression (90 years of
// life) or from a chosen date as a transit: its place within its current degree, its stations,
// its degree crossings and the first solar eclipse of the period, on the screen and on paper
// through one drawing routine.
#pragma once

#include <QWidget>

#include <vector>

#include "platform/Canvas.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QAction;
class QPushButton;
class QRadioButton;
class TImage;

// One turn of the node between direct and retrograde motion.
struct TStationNoeud {
    double Jour;          // the instant of the turn, within 2 s (the series' time scale)
    double Longitude;     // radians, at that instant
    bool DevientRetrograde;
};

// The node over the 180 half-days after the start, and the first solar eclipse after it.
struct TCourbeNoeud {
    double JourDebut = 0;
    double Longitudes[181] = {};  // radians, at JourDebut + k / 2
    bool DirectAuDebut = true;    // a speed of exactly 0 counts as direct
    std::vector<TStationNoeud> Stations;
    bool Eclipse = false;         // the first eclipse lies before JourDebut + 90
    double JourEclipse = 0;       // UT
    double SoleilEclipse = 0;     // the Sun's longitude then, radians
};

// The series from a start given on the time scale of the series (a UT Julian day, or the birth's
// local clock read as one); delta T is added to each instant. Uses column 1 of the chart state.
TCourbeNoeud CalculerCourbeNoeud(double jourDebut);

class TFormNLPeriod : public QWidget {
    Q_OBJECT
public:
    explicit TFormNLPeriod(QWidget* parent = nullptr);

    TImage* Image1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QFrame* Panel1 = nullptr;
    QRadioButton* RadioProgressions = nullptr;
    QRadioButton* RadioTransits = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QPushButton* Button2 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction* Fermer1 = nullptr;
    QAction* Imprimer1 = nullptr;
    QAction* Autrecalcul1 = nullptr;

    // Tests draw on a recording surface: while set, the screen drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    bool ModeProgressionNL = true;
    bool CalculFaitNL = false;
    double JourDebutNL = 0;
    int AnneeNaissanceNL = 0;
    QString TitreNL;
    int GaucheNL = 0, HautNL = 0, HauteurNL = 0;
    float PixelsParDemiJour = 1;
    TCourbeNoeud Courbe;  // the last series drawn

    void RadioGroup1Click(int item);
    void Button2Click();
    void Autrecalcul1Click();
    void Imprimer1Click();
    void Image1MouseMove(int X, int Y);
    void Image1MouseDown(int X, int Y);
    // Computes the series of the current choice and draws it on the canvas (the page's own
    // geometry when `page`; the screen's is kept for the read-out).
    void Afficher(TCanvas& c, bool page);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // The natal data, taken when the window opens.
    double JourNatalNL = 0, FuseauNL = 0, NoeudNatalNL = 0;
    std::string TitreThemeNL, EnteteNL;
    TCanvas& CanevasEcran();
    // The first moment of the choice into JourDebutNL; false, after the date check's warning,
    // when the transit date is refused, before anything is drawn.
    bool DebutChoisi();
};
