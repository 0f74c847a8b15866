// "Diagramme de Boehrer": the bodies of the current chart plotted by folded ecliptic longitude
// (across, 0° Aries and 30° Pisces at the right edge, 0° Libra at the left) against declination
// (up, +30° to -30°) beside the curve of the ecliptic, each glyph above or below its mark by the
// sign of its ecliptic latitude; beside the plot, the bodies' longitude, declination and latitude
// taken from a hidden positions window of its own, opened with it, which this window frees when
// it closes. The window keeps the chart it opened on, with the points shown then, and draws its
// plot from them, at its opening, at each of its sizes and on its page.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

#include "core/GardeTheme.h"

class QButtonGroup;
class QFrame;
class QLineEdit;
class QMenuBar;
class TCanvas;
class TFormPositions;
class TImage;
class TKStringGrid;

// The frame of the plot and its scales: 180° of folded longitude across W, 60° of declination
// down H, the zero line at mid-height.
struct TCadreBoehrer {
    int x0 = 0, y0 = 0, W = 0, H = 0;
    int xR = 0, yM = 0;
    double kx = 0, ky = 0;
};
TCadreBoehrer CadreBoehrer(int x0, int y0, int W, int H);

// The longitude folded on 180° (degrees): unchanged up to 180°, 360° less itself above.
double LongitudeRepliee(double longitude);
// The abscissa of a longitude and the ordinate of a declination (degrees).
int AbscisseBoehrer(const TCadreBoehrer& cadre, double longitude);
int OrdonneeBoehrer(const TCadreBoehrer& cadre, double declinaison);

// Point numbers 1..22, index 0 unused.
using TParPointBoehrer = std::array<double, 23>;
using TAbscissesBoehrer = std::array<int, 23>;
using TPrisBoehrer = std::array<bool, 23>;

// Moves apart the label abscissas of the points taken whose labels would touch: two passes over
// the pairs north of the equator, then two over those south of it, a pair whose abscissas are
// closer than `s` and whose declinations are within 3° getting labels exactly s apart in their
// longitudes' order on the plot (longitudes and declinations in degrees).
void EtalerEtiquettesBoehrer(TAbscissesBoehrer& x, const TPrisBoehrer& pris, const TParPointBoehrer& longitudes,
                             const TParPointBoehrer& declinaisons, int s);

class TFormBoehrer : public QWidget {
    Q_OBJECT
public:
    // The table is taken from `source`, a hidden positions window of the current chart, freed with
    // this window.
    TFormBoehrer(QWidget* parent, TFormPositions* source);
    ~TFormBoehrer() override;

    QMenuBar* Barre = nullptr;
    TKStringGrid* Grille = nullptr;
    TImage* Image1 = nullptr;
    QLineEdit* EditDeclinaison = nullptr;
    QFrame* PanelEchelle = nullptr;
    QButtonGroup* RadioGroupEchelle = nullptr;

    // The plot of the window's own chart on the window's picture, or on the printer's page when
    // the surface is the printer's (W x H its page). The shared tables hold that chart for the
    // time of the drawing only.
    void DessinerBoehrer(TCanvas& c, int W, int H);
    void Button1Click();
    void Echelle1Click();
    void Imprimer1Click();
    void Image1MouseMove(int x, int y);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void RemplirGrille();
    void PlacerImage();
    void DessinerImage();
    void DessinerTables(TCanvas& c, int W, int H);
    double facteur = 0.6;
    TCadreBoehrer ecran;
    QPointer<TFormPositions> positions;
    // The chart the window opened on (its obliquity computed) and the points shown then.
    TEtatTheme theme_;
    TEnsembleOctets pointsAffiches_;
};

