// Solar-arc directions: every point moved by the arc the Sun travels on the days after birth (one
// day for one year), timed as it reaches an aspect point of a natal point, or midpoints and the
// personal points meeting on a 360°, 180°, 90° or 45° dial.
#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "techniques/directions/FenetresDirections.h"

// The arc at the end of each year of age and the arc of that year, from the Sun's motion.
struct TArcAnnuel {
    int Age = 0;
    double Arc = 0, Annee = 0;  // radians
};
// Ages debut..fin: the arc at age G is the progressed Sun (G days after birth, UT) less the
// natal Sun, the arc of year G what it gained since age G - 1.
std::vector<TArcAnnuel> ArcsSolaires(int debut, int fin, double jourJulien, double soleilNatal);

struct TDirectionArc {
    std::string Aspect, Position;  // columns 0 and 1
    double Age = 0, Arc = 0;       // years; radians at the moment it is exact
    bool Dextre = false;           // an aspect of 210° and beyond
};

enum class TModeArc { Points, MiPointsVersPlanetes, PlanetesVersMiPoints };

// lon[1..16] natal longitudes; dirigees, natales [1..16], aspects [0..8] (classes). dial: 0 360°,
// 1 180°, 2 90°, 3 45°. Sorted by arc.
std::vector<TDirectionArc> CalculerDirectionsArc(const double lon[17], const std::vector<TArcAnnuel>& arcs,
                                                 TModeArc mode, int dial, const bool dirigees[17],
                                                 const bool natales[17], const bool aspects[9]);

// Each direction's age (years, a day of ephemeris a year) taken where the progressed Sun stands
// its arc from the natal Sun, in place of the age read off the year's arc.
void DaterDirectionsArc(std::vector<TDirectionArc>& directions, double jourJulien, double soleilNatal);
// What "Calculer" lists: the arcs of the ages debut..fin, the directions they make, each dated on
// the progressed Sun. lon[1] is the natal Sun; the chart's tables are left as they were.
std::vector<TDirectionArc> DirectionsArcSolaire(const double lon[17], int debut, int fin, double jourJulien,
                                                TModeArc mode, int dial, const bool dirigees[17],
                                                const bool natales[17], const bool aspects[9]);

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TKStringGrid;

class TFormDirMiPoints : public QWidget {
    Q_OBJECT
public:
    explicit TFormDirMiPoints(QWidget* parent = nullptr);

    QListWidget *CheckListProgr = nullptr, *CheckListNatal = nullptr, *CheckListAspect = nullptr;
    QPushButton *ToutProgr = nullptr, *ToutNatal = nullptr, *ToutAspect = nullptr;
    QSpinBox *SpinEditDebut = nullptr, *SpinEditFin = nullptr;
    QButtonGroup *RadioGroupChoixPoints = nullptr, *Echelle = nullptr, *RadioGroupSensDir = nullptr;
    QGroupBox *GroupeEchelle = nullptr, *GroupeSens = nullptr;
    QLineEdit* EditNbre = nullptr;
    QPushButton *ButtonCalculer = nullptr, *ButtonImprimer = nullptr;
    TKStringGrid* Grid = nullptr;

    std::string TitreDirections;
    std::vector<TDirectionArc> Directions;

    void ButtonCalculerClick();
    void ButtonImprimerClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TListesDirections Listes;
    double longitudes[17] = {};
    double jourJulien = 0;
    std::string titreTheme;
};
