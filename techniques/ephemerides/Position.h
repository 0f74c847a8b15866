// "Mesures diverses et heures planétaires": the measures of every point of the current chart
// (ecliptic and equatorial coordinates, speed, oblique ascension, passages over the horizon and
// the meridian, planetary nodes, derived angles, extra bodies, the rising durations of the signs
// and the Ascendant's semi-arc points, the Julian day, obliquity, equation of time and true solar
// time), a hidden table of topocentric positions, and the dial of the planetary hours of the
// chart's astrological day. Each view has its printed page.
//
// Everything is computed once, when the window is created, from the current chart. The Boehrer
// diagram creates a hidden instance and copies cells of its table (rows 0-13, 22, 23; columns 0,
// 1, 2, 3, 7, 8).
//
// The measures are the functions of MesuresCalculs.h; this window fills its tables from them and
// from the chart state.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

#include "techniques/ephemerides/MesuresCalculs.h"

class QFrame;
class QPushButton;
class TCanvas;
class TImage;
class TKStringGrid;

class TFormPositions : public QWidget {
    Q_OBJECT
public:
    explicit TFormPositions(QWidget* parent = nullptr);
    ~TFormPositions() override;

    TKStringGrid* NewGrid = nullptr;
    TKStringGrid* GridTopo = nullptr;
    TImage* ImageHorloge = nullptr;
    QFrame* PanelBas = nullptr;
    QPushButton* BitBtnImprimer = nullptr;
    QPushButton* ButtonHorloge = nullptr;
    QPushButton* BitBtnTopo = nullptr;
    QPushButton* BitBtnFermer = nullptr;

    void AfficherPositions();
    void CalculPositionsTopocentriques();
    void CalculerHeuresDePassage();
    void BitBtnTopoClick();
    void ButtonHorlogeClick();
    void BitBtnImprimerClick();
    void ImprimerHorloge();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void DessinerHorloge(TCanvas& c, int cx, int cy, int r1, int r2, bool papier);
    void ImprimerTableau();
    double sinEps = 0, cosEps = 1, phi = 0;
    double dsa = 0, midi = 0;
    std::string nomJour;
    THeuresPlanetaires heures;
    double angleMain = 0;
    bool horloge = false;
};

