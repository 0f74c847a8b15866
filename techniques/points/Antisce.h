// The natal chart ringed by the mirror images of its points: the antiscia (reflected across the
// solstice axis, 180° - λ) or the contra-antiscia (across the equinox axis, 360° - λ), with the
// aspects of the mirror points to the natal points within a chosen orb, drawn in the centre and
// listed in a grid, and its printed page.
//
// The window keeps the natal chart it was opened on; while it is open it writes the mirror
// longitudes into column 1 of the positions (the natal ones stay in column 6).
#pragma once

#include <QString>
#include <QWidget>

#include "core/Varglob.h"

class QComboBox;
class QPushButton;
class TCanvas;
class TImage;

// --- The arithmetic, free of windows -----------------------------------------------------------

// The mirror of a longitude across the axis through `axe` (π: antiscia, 0: contra-antiscia).
double MiroirAntisce(double axe, double longitude);
// Whether point i (1 to 22) gets a mirror image: the planets, the North Node, the Black Moon, the
// Part of Fortune and Chiron to Vesta always (the grid has a column for every planet and the
// node), the Ascendant, the MC and the South Node only when displayed.
bool PointMiroite(int point, const TEnsembleOctets& affiches);

// An aspect of the grid: `k` the index of its angle in `AnglesAspects` less one (0 conjunction,
// 3 sextile, 4 square, 5 trine, 8 opposition), -1 when none; `orbe` its distance to the exact
// angle, radians.
struct TAspectAntisce {
    int k = -1;
    double orbe = 0;
};
// The first of the nine first aspects (0° to 180°) within the orb (its limit included, compared
// in single precision) between a mirror point and a natal point, if it is one of the five shown.
TAspectAntisce AspectAntisce(double miroir, double natale, float orbe);

// The grid's columns: the mirror points 1 to 10 and the North Node.
extern const int ColonnesAntisces[12];  // [1..11]

// --- The window --------------------------------------------------------------------------------

class TFormAntisce : public QWidget {
public:
    explicit TFormAntisce(QWidget* parent = nullptr);
    ~TFormAntisce() override;

    TImage* Image1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton *BtnAntisces = nullptr, *BtnContreAntisces = nullptr, *BtnImprimer = nullptr,
                *BtnFermer = nullptr, *SpeedButton1 = nullptr;
    QComboBox* ComboBox1 = nullptr;

    float AxeMiroir = 0;
    QString ModeAntisces;
    float OrbeAntisces = 0;

    // What the grid holds, by point numbers: [mirror point][natal point], 1 to 13.
    TAspectAntisce Grille[14][14];
    // The wheel on the picture, screen pixels (copy key, tests).
    int xc = 0, yc = 0, RC = 0;

    void BtnAntiscesClick();
    void BtnContreAntiscesClick();
    void ComboBox1Change(int index);
    void BtnImprimerClick();
    // The whole picture on any surface of W x H pixels (the window's own, a test's recorder).
    void DessinerTout(TCanvas& c, int W, int H);
    // The printed page on a surface of PW x PH printer pixels.
    void DessinerPage(TCanvas& c, int PW, int PH);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct TGeometrie;
    // The chart as the window opened on it.
    double Natal[23] = {}, VitesseRadix[23] = {}, Vitesse[23] = {};
    float Cusp[13] = {};
    float AnglesNatals[30] = {}, AnglesMiroirs[30] = {};
    uint8_t PointsNatals[33] = {}, PointsMiroirs[33] = {};
    int NbNatals = 0, NbMiroirs = 0;
    double Miroir[23] = {};
    bool AvecMaisons = false, Antique = false;
    TEnsembleOctets Affiches;
    QString Titre, DateHeure, Lieu, Coordonnees, Jour;

    TGeometrie GeometrieEcran(TCanvas& c, int W, int H) const;
    float DepartAntisces() const;
    static void OuvrirAideAntisces();

    void Redessiner();
    void PositionsAntisces(TCanvas& c, const TGeometrie& g);
    void PositionsNatales(TCanvas& c, const TGeometrie& g, int W, int H);
    void DessinerAntisces(TCanvas& c, const TGeometrie& g);
    void Nettoyer(TCanvas& c, const TGeometrie& g);
    void DessinAspects(TCanvas& c, const TGeometrie& g);
    void DessinerMaisons(TCanvas& c, const TGeometrie& g);
    void DessinerLegende(TCanvas& c, const TGeometrie& g);
};

