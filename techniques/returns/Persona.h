// The persona chart of a planet: the chart of the first moment after birth at which the Sun
// reaches the natal longitude of that planet, cast for the birth place. The window computes one
// at a time, or the nine (the Moon to Pluto) on one printed page.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

#include "core/FicheClient.h"
#include "core/FonctionGlyphes.h"

class QAction;
class QButtonGroup;
class QLabel;
class QMenuBar;
class QPushButton;
class TCanvas;
class TImage;

extern const char* const NomsPlanetesPersona[11];  // [2..10]

// The persona moment (Julian day, UT) of point p (2..10) after the natal Julian day (UT).
double MomentPersona(double jdNatal, uint8_t p);
// The rising point and the East Point of the current chart into PointLever and PointEst: part of
// the persona chart the window computes and then shows, so meant to change them.
void CalculerLeverEtEstPersona();
// The nine persona moments (the Moon to Pluto) after the natal Julian day, also kept one a line
// as the working file "persona.prv" (core/FichiersTravail.h).
void EcrireMomentsPersona(double jdNatal, std::array<double, 9>& moments);
// Writes the record of a persona moment into FicheCourante (date, time, zone "0"; place kept), for
// the persona chart the window then computes and shows: meant to change it.
void FicheMomentPersona(double jd);

class TFormPersona : public QWidget {
    Q_OBJECT
public:
    explicit TFormPersona(QWidget* parent = nullptr);
    ~TFormPersona() override;

    TImage* Image1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QButtonGroup* RadioGroupPlanet = nullptr;
    QPushButton* ButtonCalculer = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction *Fermer = nullptr, *Themeactuel = nullptr, *Les9themes = nullptr, *AutrePlanete = nullptr;

    void ButtonCalculerClick();
    void AfficherTheme();
    // The picture at its size: the persona last computed, or the bare ground before the first.
    void DessinerImage();
    void AutrePlaneteClick();
    void ThemeactuelClick();
    void Les9themesClick();
    void FermerClick();

    // The nine persona moments kept as "persona.prv"; the chart state is left as the window
    // shows it.
    void EcrirePersonaPrv(std::array<double, 9>& moments);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CentrerPanneau();
    void ImprimerNeufThemes(const std::array<double, 9>& moments);
    double jourJulienNatal = 0;
    std::string ligneDateNatale;
    std::string nomPlanete;
    // What the picture shows, so that the nine computations can put it back.
    TFicheClient ficheAffichee;
    float separationAffichee = 0;
    // The glyph places of its chart's computation: each drawing starts from them.
    TGlyphesCalcules glyphesCalcules_;
};

