// The slow transits of a calendar year as a bar chart: one row for every period during which
// Jupiter, Saturn, Uranus, Neptune or Pluto is within orb of a chosen aspect to a natal point
// (the ten bodies, the Ascendant, the MC, the North Node), a bar a day whose height tells how
// close the aspect is, "D" or "R" on the day it becomes exact; and the stations of the year.
//
// Each slow planet is computed once a day (longitude and speed) for the whole year and the day
// after; the rows, the marks and the stations are read from those samples.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Canvas.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QPushButton;
class TImage;
class TKStringGrid;

struct TBarreLente {
    int Jour;        // day of the year from 0
    uint8_t Niveau;  // 3 within a third of the orb, 2 within two thirds, 1 beyond
};
struct TMarqueLente {
    int Jour;
    char Lettre;  // 'D' direct, 'R' retrograde
};
struct TLigneLente {
    uint8_t Planete, Natal, Aspect;  // aspect index 0..8 of the aspect tables
    std::vector<TBarreLente> Barres;
    std::vector<TMarqueLente> Marques;
};
struct TStationLente {
    uint8_t Planete;
    char Lettre;       // 'D' turning direct, 'R' turning retrograde
    double Jour;       // UT
    double Longitude;  // radians
};

// The longitude and daily speed (radians) of each slow planet 6..10 at 0h UT of the days
// debut + k, k = 0..nbJours - 1, one ephemeris call each.
using TEchantillonsLents = std::array<std::vector<std::array<double, 2>>, 5>;
TEchantillonsLents EchantillonnerLentes(double debut, int nbJours);

// The rows of the chart over the days 0..derniereJour of the samples taken from `debut`, for the
// aspects whose bit (1 << index, index 0..8) is set, against the natal longitudes natal[1..13];
// each aspect's orb is `orbeFixe` or, with `orbesNatales`, its natal orb `OrbesAspects`. A mark
// stands on each day a planet passes an aspect's point exactly, the library asked for the day's
// course where it turns.
std::vector<TLigneLente> LignesTransitsLentes(const TEchantillonsLents& e, double debut, int derniereJour,
                                              uint16_t aspects, bool orbesNatales, float orbeFixe,
                                              const double natal[14]);

// The stations in the days debut + k, k = 0..nbJours - 2, by the change of sign of the sampled
// speed, each refined to its instant (UT).
std::vector<TStationLente> StationsLentes(const TEchantillonsLents& e, double debut);

class TFormTRLentes : public QWidget {
    Q_OBJECT
public:
    explicit TFormTRLentes(QWidget* parent = nullptr);

    QMenuBar* MainMenu1 = nullptr;
    QAction* Fermer1 = nullptr;
    QAction* Autrecalcul1 = nullptr;
    QAction* Datesdesstations1 = nullptr;
    QAction* Imprimer = nullptr;
    QScrollArea* Defilement = nullptr;
    TImage* Image1 = nullptr;
    QFrame* PanelBase = nullptr;
    QSpinBox* SpinEditAnnee = nullptr;
    QListWidget* CheckListAspects = nullptr;
    QRadioButton* OrbesFixes = nullptr;
    QRadioButton* OrbesNatal = nullptr;
    QSpinBox* SpinEditOrbe = nullptr;
    QPushButton* ButtonCalculer = nullptr;
    TKStringGrid* NewGrid = nullptr;

    // Tests draw on a recording surface: while set, the screen drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    int32_t AnneeTransits = 0;
    double JourDebutAnnee = 0;
    int JoursAnnee = 365;
    uint16_t AspectsChoisis = 0;
    std::string TexteOrbe;
    int NbLignes = 0;
    bool CalculFait = false;
    std::vector<TLigneLente> Lignes;
    std::vector<TStationLente> Stations;
    int LargeurGraphe = 0, GaucheGraphe = 0;  // the screen chart, for the read-out

    void ButtonCalculerClick();
    void CalculerStations();
    void ImprimerClick();
    void Image1MouseMove(int x, int y);
    void Autrecalcul1Click();
    void Datesdesstations1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Afficher(TCanvas& c, bool page);
    void ImprimerTitre(TCanvas& c, bool page, int x0, int BordGauche, int y0, int LargeurRectangle,
                       int HauteurLigne, int Hauteur);
    void LignesMois(TCanvas& c, int x0, int y0, int LargeurRectangle, int hauteur);
    TCanvas& CanvasEcran();
    QString TitreAnnee() const;
};
