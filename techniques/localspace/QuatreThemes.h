// The four-spheres window: the chart's ten bodies on four wheels at once (the heliocentric
// ecliptic, the geocentric ecliptic with the house axes, the local sky with South at the top and
// the geocentric equator), each with its aspect lines and a ruler of the second coordinate, beside
// a panel of distances, house axes, retrograde periods and relative intensities. The page is drawn
// by one routine on the window's picture or on the printer's landscape page, and the picture is
// exported as a GIF file into "Images".
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

#include "core/Varglob.h"
#include "techniques/localspace/QuatreThemesCalculs.h"

class QAction;
class QMenuBar;
class QScrollArea;
class TCanvas;
class TImage;
class TKStringGrid;

class TForm4Themes : public QWidget {
    Q_OBJECT
public:
    explicit TForm4Themes(QWidget* parent = nullptr);
    ~TForm4Themes() override;

    QMenuBar* MainMenu1 = nullptr;
    QAction *Fermer1 = nullptr, *Imprimer1 = nullptr, *SauverJpeg1 = nullptr, *Data1 = nullptr, *N1 = nullptr;
    QScrollArea* Defilement = nullptr;
    TImage* Image1 = nullptr;
    TKStringGrid* NewGrid = nullptr;
    TKStringGrid* GridData = nullptr;

    TCanvas* CanevasSpheres = nullptr;
    // What the four spheres' computation found for this window's chart.
    TEtatSpheres Spheres;
    bool ModeImpression = false;
    uint8_t PassageDessin = 0;
    TColor CouleursAstres[12] = {}, CouleursHelio[9] = {}, CouleursAspects[10] = {};

    // One pass over the page of the given size on `CanevasSpheres` (computing only while
    // `PassageDessin` is 0).
    void Calculer(int largeur, int hauteur);
    void AdpaterCouleurs();
    void DessinerRoue(TCanvas& c, int xc, int yc, int R1, int R2, double depart, bool anneauSignes);
    void DessinerPlanetes(TCanvas& c, int xc, int yc, int R2, int inutilise, int Rplan, int Rdeg, double depart,
                          bool helio);
    // `gauche`: the page's left side, which no glyph of the ruler passes.
    void DessinerRegleLZ(TCanvas& c, int x0, int y0, int etendue, bool helio, int gauche);
    void DessinerRegleHauteurs(TCanvas& c, int x0, int y0, int etendue, int n1, int n2, int n3, int n4);

    void Fermer1Click();
    void Imprimer1Click();
    void SauverJpeg1Click();
    void Data1Click();
    void N1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct TPage;
    void DessinerSphere(TCanvas& c, const TPage& p, int sphere);
    void DessinerEnTete(TCanvas& c, const TPage& p);
    void DessinerTitre(TCanvas& c, const TPage& p);
    void DessinerPanneau(TCanvas& c, const TPage& p);
    void RemplirGrilles();
};

