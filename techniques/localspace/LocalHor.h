// "Horizon local": the horizon of the birth place seen from above, as a compass card. The
// thirteen points (Sun to Pluto, Ascendant, MC, North Node) stand around a ring graduated in
// azimuth, north up and east right, with their azimuths, a table of their altitudes and a
// compass rose; on request the bodies as dots and the ecliptic, projected onto the horizon plane.
//
// The window keeps its azimuths and altitudes to itself: the chart state (the place's latitude,
// the reference columns) is as it found it.
#pragma once

#include <QWidget>

#include <cstdint>

class QAction;
class QMenuBar;
class TCanvas;
class TImage;

// Azimuth (from the north through the east, [0, 2 pi)) and altitude of a point, radians.
void AzimutHauteur(double ramc, double latitude, double ascDroite, double declinaison, double& azimut,
                   double& hauteur);

// Spreads `n` display angles a[1..n] (radians), carrying their point numbers p[1..n], so that
// neighbours stand at least `ecart` apart, each crowded pair moved symmetrically about its middle.
void TrierAngles(int n, float ecart, float* a, int* p);
// The display angles of azimuths az[1..n] (drawing angle pi/2 - azimuth), spread by `ecart`
// across the 0 / 2 pi seam as well.
void EtalerAngles(int n, float ecart, const double* az, float* a, int* p);

struct TGeometrieHorizon {
    int cx = 0, cy = 0, R0 = 0, R1 = 0, Rl = 0, Rg = 0, Ra = 0, Rc = 0;
};
// The rings of a horizon of radius R0 centred on (cx, cy).
TGeometrieHorizon GeometrieHorizon(int cx, int cy, int R0);

class TFormHorLocal : public QWidget {
public:
    explicit TFormHorLocal(QWidget* parent = nullptr);
    ~TFormHorLocal() override;

    TImage* Image1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction *Imprimer = nullptr, *MontrerEcliptique1 = nullptr;

    double Azimuts[14] = {};          // [1..13], radians from the north through the east
    float HauteursLocales[14] = {};   // [1..13]
    float AnglesHorizon[14] = {};     // [1..13], drawing angles once spread
    int PointsHorizon[14] = {};       // [1..13]
    bool EcliptiqueCachee = true;
    TGeometrieHorizon Ecran;

    void DessinerHorizon();
    void ShowEcliptique();
    void ImprimerClick();
    void MontrerEcliptique1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Dessiner(TCanvas& c, const TGeometrieHorizon& g, bool papier);
    double phi = 0, ramc = 0, cosEps = 1, sinEps = 0;
};

