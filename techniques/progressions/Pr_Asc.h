// The Ascendant and MC of a chart (normally a solar return) progressed by turning its sidereal
// time by the Sun's mean daily motion for each day of the following year: the days on which they
// reach a conjunction, square or opposition to the planets and the North Node, in two lists
// that print on one page (or more, when a list runs past 44 rows).
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenuBar;
class TKStringGrid;

// The chart the lists start from, taken once.
struct TThemePr_Asc {
    double Longitudes[14] = {};  // [1..13] column 1, radians
    double Ascendant = 0, MC = 0;
    double TempsSideral = 0;     // degrees
    double SinE = 0, CosE = 1, TanPhi = 0;
    double JourJulien = 0;
};

// One day on which the progressed angle reaches a target: aspect letter and point letter of the
// symbol font ("m" conjunction, "q" square, "u" opposition; "A" Sun .. "J" Pluto, "M" node).
struct TCroisementAngle {
    double Jour;
    char Aspect;
    char Point;
};

double AscendantPr_Asc(double ramc, const TThemePr_Asc& t);
double MilieuCielPr_Asc(double ramc, const TThemePr_Asc& t);
// The crossings of the year, day by day, for the Ascendant (mc false) or the MC; sens +1 direct,
// -1 converse.
std::vector<TCroisementAngle> ProgresserAngle(const TThemePr_Asc& t, bool mc, int sens);

class TFormPr_Asc : public QWidget {
    Q_OBJECT
public:
    // `hauteurMax`: the height of the chart window whose button opened it, which the window does
    // not outgrow (0: no bound).
    explicit TFormPr_Asc(QWidget* parent = nullptr, int hauteurMax = 0);

    QMenuBar* MainMenu1 = nullptr;
    QAction *Fermer1 = nullptr, *Directes1 = nullptr, *Converses1 = nullptr, *Calculer1 = nullptr,
            *Imprimer1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    TKStringGrid* NewGrid = nullptr;

    TThemePr_Asc Theme;
    bool Directes = true;

    void Directes1Click();
    void Calculer1Click();
    void Imprimer1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::string TitreThemePA, CommentairePA, LigneDateHeurePA, LieuPA;
    int LignesGrille() const;
};
