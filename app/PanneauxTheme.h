// The three panels of the main window that produce a chart: the Mars returns of a year, the
// progressed-directions chart and the solar return in mundo. Each asks for a year or a date,
// computes a moment derived from the active chart and opens a chart window on it.
#pragma once

#include "app/MenuCommandes.h"

#include <QFrame>

#include <functional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TKStringGrid;

// The instants (Julian days, UT) at which Mars comes back to a longitude (radians), scanning day
// by day from 1 January of the year, 0 h UT, for at most 731 days; three at most. A crossing is
// kept only when the library's Mars really reaches the longitude.
std::vector<double> ChercherRevolutionsMars(int32_t annee, double longitudeNatale);

// The progressed-directions chart of the current (natal) chart for a target date: record,
// positions of the progressed moment, and Placidus houses on the progressed sidereal time.
void CalculerDirectionsProgressees(int32_t jour, int32_t mois, int32_t annee);

// Makes `panneau`, a child of the main window shown over the chart windows by a menu command, go
// as the user expects it to: Esc anywhere in the main window closes it (through `fermer`, what its
// "Annuler" does, else it is hidden), Return in one of its fields presses `ok`, and it goes the
// same way when the chart window active as it opened is closed or another chart window takes its
// place. Shown, it takes the focus, and gives it back to the active chart window as it goes.
void PreparerPanneauCadre(QWidget* panneau, QAbstractButton* ok, std::function<void()> fermer = {});
// The panels of the frame that PreparerPanneauCadre prepared so far, shown or not.
std::vector<QWidget*> PanneauxDuCadre(const QWidget* cadre);

// The panels, children of the frame, hidden until their command shows them.
class TPanneauxTheme : public QObject {
    Q_OBJECT
public:
    explicit TPanneauxTheme(THoteCommandes& hote);
    // The panels of the host's frame, created at the first call.
    static TPanneauxTheme& De(THoteCommandes& hote);
    // Every panel hidden, once no chart is left for them.
    void CacherPanneaux();

    // Mars returns
    QFrame* PanelRevMars = nullptr;
    QSpinBox* SpinEditAnnee = nullptr;
    QPushButton* BitBtn1 = nullptr;
    TKStringGrid* GridRevMars = nullptr;
    QPushButton* Button2 = nullptr;
    // Progressed directions
    QFrame* PanelDirSec = nullptr;
    QLineEdit* MaskEdit1 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    // Solar return in mundo
    QFrame* PanelRetourInMundo = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QPushButton* BtnRetourInMundo = nullptr;
    QPushButton* ButtonAnnuler = nullptr;

    double LongitudeMarsNatale = 0;
    int LigneRevMars = 0;

    void Rvolutionmarsienne1Click();
    void BitBtn1Click();
    void GridRevMarsDblClick();
    void Button2Click();
    void Directionssecondaires1Click();
    void Button3Click();
    void Button4Click();
    void RetoursolaireinMundo1Click();
    void BtnRetourInMundoClick();
    void ButtonAnnulerClick();

private:
    THoteCommandes& hote_;
    // The chart each panel's command was started from, which its "Ok" (or double-click) computes on.
    TThemeCommande themeRevMars_, themeDirSec_, themeInMundo_;
};
