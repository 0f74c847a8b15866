// Two charts compared by their mundane positions: each chart's points are placed in that
// chart's own house frame (domitude 0° the Ascendant, 90° the IC, 180° the Descendant, 270° the
// MC, 30° a house) and both sets stand on one wheel whose sectors are the houses. The second
// chart of the comparison (FicheSecondTheme) is the outer ring, the first (handed by the
// comparison window as the opening value) the inner one.
#pragma once

#include <QWidget>

#include <cstdint>

#include "core/Domitudes.h"
#include "core/Angles.h"
#include "techniques/synastry/Synastry.h"

class QAction;
class QButtonGroup;
class QMenuBar;
class QPushButton;
class QRadioButton;
class TCanvas;
class TImage;

// The domitude (radians) of a point of right ascension `alpha` and declination `delta` for the
// RAMC and latitude given (radians). Methods: 1 Placidus (semi-arc proportion), 2 Regiomontanus,
// 3 Campanus. A point on the meridian takes the limit of the quotient (the meridian itself).
double DomitudeSynastrie(uint8_t methode, double ramc, double latitude, double alpha, double delta);

class TFormSynDom : public QWidget {
    Q_OBJECT
public:
    TFormSynDom(QWidget* parent, const TPremierTheme& premier);
    ~TFormSynDom() override;

    TImage* Image1 = nullptr;
    QWidget* PanelChoixDomitude = nullptr;
    QButtonGroup* RadioGroupDomitude = nullptr;
    QPushButton* BtnChoixDomitude = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction *Fermer1 = nullptr, *Imprimer1 = nullptr, *Copierthme1 = nullptr;

    void BtnChoixDomitudeClick();
    void DessinerTheme();
    bool CalculerDomitudes(uint8_t PlIndex);
    void DessinerPlanetesExterieur(TCanvas& OutPut, int xc, int yc, int R2, int R7, int R8, int R9, int FontSize,
                                   float Start);
    void DessinerPlanetesInterieur(TCanvas& OutPut, int xc, int yc, int R2, int R3, int R4, int R5, int R6,
                                   int Fontsize, float Start);
    void Aspects(TCanvas& OutPut, int xc, int yc, int r1);
    void Imprimer1Click();
    void Copierthme1Click();
    void Fermer1Click();

    uint8_t ChoixDomitude = 0;
    float Start = static_cast<float>(Pi);
    int R1 = 0, R2 = 0, R3 = 0, R4 = 0, R5 = 0, R6 = 0, R7 = 0, R8 = 0, R9 = 0, R10 = 0;
    int xc = 0, yc = 0, S = 0;
    uint8_t NbGlyphesExterieur = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void DessinerRoue(TCanvas& c, bool papier, int xc, int yc, int r1, int r2, int r10);
    double luneExterieure = 0;
    // Chart 1 as the comparison window that opened this one handed it.
    const TPremierTheme premier_;
};

