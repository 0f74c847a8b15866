// Ptolemaic primary directions of a natal chart in the semi-arc frame: directions in the world
// (the directed point carried by the diurnal rotation onto the mundane aspect place of a natal
// point) and in the zodiac (the ecliptic aspect point of a natal point carried onto the mundane
// place of the directed point), each with its parallels, dated by the Sun's true motion after
// birth, with the Ascendant and MC directed by the same arc and the rulers of their terms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "techniques/directions/MundoCalc.h"

// Points 1 to 15: Sun to Pluto, Ascendant, MC, North Node, Black Moon, Part of Fortune in mundo.
struct TPointDirMundo {
    double Longitude = 0;  // ecliptic, radians
    double AscDroite = 0, Declinaison = 0;
    float DeclinaisonNatale = 0;  // kept in single precision, as the chart holds it
    double Domitude = 0, HeureTemporelle = 0, DistanceHoraire = 0, AOPole = 0, Pole = 0;
    bool Valide = true;  // false for a circumpolar point on the horizon
};

struct TThemeDirMundo {
    TCadreMundo Cadre;
    double Obliquite = 0;
    double AscDroiteSoleil = 0;  // natal Sun
    double JourJulien = 0;       // birth moment, UT
    TPointDirMundo Points[16];   // [1..15]
};

// What "Calculer" asks for.
struct TSelectionDirMundo {
    bool Dirigees[16] = {};  // [1..15]
    bool Natales[16] = {};
    bool Aspects[7] = {};    // conjunction, sextile, square, trine, opposition, parallel, contra-parallel
    int32_t Debut = 0;       // ages listed: Debut < age <= FinPlus1
    int32_t FinPlus1 = 91;
    bool DansLeMonde = true, DansLeZodiaque = false;
};

struct TDirectionMundo {
    int P1 = 0, P2 = 0;
    std::string Aspect;   // the aspect's letter of the symbol font
    bool Monde = true;    // in the world (domitudes shown) or in the zodiac (longitudes shown)
    double D1 = 0, D2 = 0;  // domitudes
    double L1 = 0, L2 = 0;  // longitudes
    double Arc = 0;
    double Age = 0;       // years
    double Jour = 0;      // Julian day of the direction
    uint8_t TermeCible = 0;  // ruler of the target's term (zodiac only)
    double Ascendant = 0, MC = 0;  // directed by the arc
    uint8_t TermeAscendant = 0, TermeMC = 0;
};

// Reads the chart state just computed (column 6 natal longitudes, AscDroites, Declinaisons,
// TempsSideral, the record's latitude), with the mundane Part of Fortune and the right ascensions
// of points 11 to 15 in the chart it returns; the chart's tables are left as they were.
TThemeDirMundo ThemeDirMundoCourant();
// Domitudes, temporal hours, hour distances, poles and oblique ascensions of points 1 to 15
// from their right ascensions and declinations; the angles fixed on their places.
void CalculerDomitudesEtHeuresTemporelles(TThemeDirMundo& t);
// The directed Ascendant and MC of an arc, with their term rulers from TermesCourants.
void CalculDesTermes(const TThemeDirMundo& t, double ArcDir, TDirectionMundo& d);
// Every direction asked for, sorted by date. Calls the ephemeris to date the arcs.
std::vector<TDirectionMundo> CalculerDirections(const TThemeDirMundo& t, const TSelectionDirMundo& s);

#include <QWidget>

class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class TKStringGrid;

class TFormDirMundo : public QWidget {
    Q_OBJECT
public:
    explicit TFormDirMundo(QWidget* parent = nullptr);
    ~TFormDirMundo() override;

    QListWidget *CheckListProgr = nullptr, *CheckListNatal = nullptr, *CheckListAspect = nullptr,
                *CheckListTypeDir = nullptr;
    QSpinBox *SpinEditDebut = nullptr, *SpinEditFin = nullptr;
    QLabel *LabelDomTyche = nullptr, *LabelLongTyche = nullptr;
    QButtonGroup* RadioGroupTypeTermes = nullptr;
    QPushButton *BitBtnSelectAll = nullptr, *ButtonCalculer = nullptr, *ButtonImprimer = nullptr;
    TKStringGrid* NewGrid = nullptr;

    TThemeDirMundo Theme;
    std::vector<TDirectionMundo> Directions;

    void ButtonCalculerClick();
    void ButtonImprimerClick();
    void BitBtnSelectAllClick();
    void RadioGroupTypeTermesClick(int item);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TChoixTermes termes;
    bool toutSelectionner = true;
    bool restaure = false;
    void CalculerDirections();
    void RestaurerTermes();
};
