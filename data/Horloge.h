// The rectification clock: the birth time of the current chart turned forwards and backwards in
// fixed steps, with the angles, the atavic degree and the Sun's mirror point redrawn at each
// step, and the moment reached handed to the entry window as a new record.
//
// The clock recomputes with a reduced chart computation of its own (no prenatal lunations, no
// topocentric correction, no east point or vertex) so that each step appears at once; the
// chart state left behind is that of the last moment shown. FicheCourante changes only through
// "Enregistrer".
#pragma once

#include <QWidget>

#include <string>

#include "core/Couleurs.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QFrame;
class TBtnClr;
class TCanvas;
class TImage;

// The clock's reduced computation at `jourJulien` (UT) for the place and zone of FicheCourante:
// LatitudeLieu, LongitudeLieu, FuseauHoraire, LigneDateHeure (the local date and time written
// from one rounding to the second), JourJulienTT, TempsSideral, the planets and asteroids of
// column 1, the cusps and the Part of Fortune when the chart has houses, glyphs spread at 6
// degrees. Returns the local date and time written in LigneDateHeure.
struct TMomentEcritHorloge {
    std::string date, heure;  // "dd.mm.yyyy", "hhhmmmss"
};
TMomentEcritHorloge RecalculerHorloge(double jourJulien);
// The local date and time of `jourJulien` (UT) in the zone FuseauHoraire, as the clock writes them.
TMomentEcritHorloge MomentLocalHorloge(double jourJulien);

// The header's zone suffix of the clock: " (GMT)" for a zone of 0, else " (GMT" + "+" (zone 0 or
// more) or a blank (negative zone) + the zone text as the record stores it + ")".
std::string SuffixeFuseauHorloge(const std::string& fuseauTexte, double fuseau);

class TFormHorloge;

class TFormHorloge : public QWidget {
    Q_OBJECT
public:
    explicit TFormHorloge(QWidget* parent = nullptr);
    ~TFormHorloge() override;

    // Handlers, public so that tests can drive them as the events would.
    void PasClick(int tag);  // every step button, by its Tag
    void BtnRectifClick();
    void BtnValiderMiroirClick();
    void BtnResetClick();
    void ButtonEnregistrerClick();
    void SpeedButton15Click();

    // The sky at the clock's moment computed and drawn; false, with one box, when it cannot be.
    bool DateTextToJd();
    void PositionsNatales();

    // The step (days) of a step button's Tag; 0 for an unknown Tag.
    static double PasDuTag(int tag);

    QWidget* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    TImage* Image1 = nullptr;
    TBtnClr* BtnRectif = nullptr;
    QPushButton* BtnReset = nullptr;
    QPushButton* ButtonEnregistrer = nullptr;
    QPushButton* SpeedButton15 = nullptr;
    QPushButton* SpeedButtonFermer = nullptr;
    QGroupBox* RadioGroupPlanSymetrie = nullptr;
    QRadioButton* RadioMeridien = nullptr;
    QRadioButton* RadioHorizon = nullptr;
    QPushButton* BtnValiderMiroir = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label5 = nullptr;
    // The buttons by Tag (1..16), upper one of each pair adding.
    QPushButton* BoutonsPas[17] = {};

    // Tests draw on a recording surface instead of the picture.
    TCanvas* CanvasRemplace = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TCanvas& Canvas();
    void MajTextesMoment();
    void DessinerMiroir(TCanvas& c, int h10);
    void PlacerPanneauMiroir();

    double Horloge = 0;
    double HorlogeInitiale = 0;
    std::string DateLocale;
    std::string HeureLocale;
    int CX = 0, CY = 0, R1 = 0, R2 = 0, Rc = 0;
    // The free space of the picture for the mirror panel: under HautLibre, left of GaucheRoue.
    int HautLibre = 0, GaucheRoue = 0;
    float AngleDepart = 0;
    bool Rectification = false;
    uint8_t Plan = 12;
};
