// Relocation on a world map: a click on the map recomputes the current chart for its instant at
// the clicked place and draws it, with its aspect grid, over the half of the map away from the click.
#pragma once

#include <QWidget>

#include <QPointF>

#include <optional>
#include <vector>

#include "core/FonctionGlyphes.h"
#include "platform/Canvas.h"
#include "techniques/localspace/CarteMonde.h"

class QLineEdit;
class TImage;

// The map's geometry on a picture of Wi x Hi pixels whose top `bandeau` pixels are kept for the
// mouse's coordinates and the instructions: the map is 1.66 times wider than high, as wide as the
// picture unless its height would then pass the picture's under the band, centred under the band.
struct TCadrePlani {
    int32_t W, Hm, cx, cy, gauche, haut;
    double PL, PA;  // pixels per degree of longitude and of latitude
};
TCadrePlani CalculerCadrePlani(int32_t Wi, int32_t Hi, int32_t bandeau);
// The world map with its cities and the two lines of instructions (above the map when the band
// holds them).
void DessinerPlanisphere(TCanvas& Destination, const std::vector<TPointCarte>& carte,
                         const std::vector<TVilleCarte>& villes, int32_t Wi, int32_t Hi, int32_t bandeau);
// The current chart recomputed for its instant (JourJulien, UT) at (latitude, longitude; degrees).
void RelocaliserSurPlanisphere(double latitude, double longitude);
// The chart panel of the relocated chart on a W x H picture.
void DessinerThemeRelocalise(TCanvas& Destination, int32_t W, int32_t H);

class TFormRelocPlani : public QWidget {
    Q_OBJECT
public:
    TFormRelocPlani(QWidget* parent, std::vector<TPointCarte> carte, std::vector<TVilleCarte> villes);
    ~TFormRelocPlani() override;

    TImage *Image1 = nullptr, *Image2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    int32_t XSouris = 0, YSouris = 0;
    double LatitudeSouris = 0, LongitudeSouris = 0;

    // The map's geometry on the picture, under the coordinates' field.
    TCadrePlani Cadre() const;
    void Rafraichir();
    void Image1MouseMove(int X, int Y);
    void Image1Click();
    void Image2Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Whether the mouse's last place lies on the map, not on the picture beside it.
    bool SurPlanisphere() const;
    // The map at the picture's size and, once a place was clicked, its mark and its chart beside.
    void DessinerImages();
    // The red cross of the place clicked, at (x, y) on the map.
    void MarquerLieu(int x, int y);
    // The chart's panel sized to the map's height and placed on the half away from x.
    void PlacerTheme(int x);
    // The place (longitude, latitude; degrees) the chart shown was relocated to.
    std::optional<QPointF> lieu_;
    // The glyph places of its chart's computation: each drawing starts from them.
    TGlyphesCalcules glyphesCalcules_;
    std::vector<TPointCarte> Carte;
    std::vector<TVilleCarte> Villes;
};

