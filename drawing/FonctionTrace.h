// Line and mark primitives shared by wheels, aspect lines, graphs and maps, on any surface.
// They change the surface's pen, brush and font as each one says and do not put them back.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"

// Line from (X1, Y1) to (X2, Y2): style 0 solid, 1 dashed, 2 dashed with a dot in every gap;
// any other style draws nothing. Sets the pen width and colour; style 0 puts the width back to 1.
void TracerLigne(TCanvas& canvas, int X1, int Y1, int X2, int Y2, int longueurTiret, int epaisseur,
                 TColor couleur, uint8_t style);

// Solid or dashed line; the pen width goes back to 1 at the end.
void TracerTirets(TCanvas& canvas, int X1, int Y1, int X2, int Y2, int longueurTiret, int epaisseur,
                  TColor couleur, bool pointille);

// Dashed line with a ">" of the symbol font in every gap (current pen; width and style unused).
void TracerTiretsFleches(TCanvas& canvas, int X1, int Y1, int X2, int Y2, int longueurTiret,
                         int epaisseur, TColor couleur, uint8_t style);

// While one lives, the marks TracerTiretsFleches and TracerTiretsS write in the gaps of `canvas`
// keep off the marks of the lines drawn before on that surface and page: two lines running side
// by side would otherwise write theirs at the same places. Without one, every gap has its mark.
// The surface outlives it.
class TMarquesDistinctes {
public:
    explicit TMarquesDistinctes(TCanvas& canvas);
    ~TMarquesDistinctes();
    TMarquesDistinctes(const TMarquesDistinctes&) = delete;
    TMarquesDistinctes& operator=(const TMarquesDistinctes&) = delete;

private:
    TCanvas& canvas_;
    std::optional<std::map<int, std::vector<QRect>>> avant_;
};

// Dashed line with an "s" in every gap (current pen; width and style unused).
void TracerTiretsS(TCanvas& canvas, int X1, int Y1, int X2, int Y2, int longueurTiret, int epaisseur,
                   TColor couleur, uint8_t style);

// Small circle centred at (X, Y), filled with the current brush.
void DessinerRond(TCanvas& canvas, int X, int Y, int rayon, TColor couleur);

// Triangular arrowhead: tip at 'pointe' pixels from (X, Y) in the direction (radians, counter-
// clockwise from the x axis with y up), base corners at 'base' pixels, half-opening apart.
void DessinerFleche(TCanvas& canvas, int X, int Y, int pointe, int base, float direction,
                    float demiOuverture, TColor couleur);

// Text at (X, Y) turned by the angle (tenths of a degree); the surface's font is left as it was.
void TexteIncline(TCanvas& canvas, int X, int Y, uint16_t angle, const QString& texte);

// Height, relative to the first point, at which a segment that wraps round a map crosses its edge.
float InterpolerPassageBord(double x2, double x1, double gauche, double droite, double dy);

// The dash geometry all dashed lines share: the (n + 1) / 2 dashes from the first point to the
// second, each as its two ends. Exposed for the routines that mark the gaps.
struct TTiret {
    QPoint Debut, Fin;
};
std::vector<TTiret> CalculerTirets(int X1, int Y1, int X2, int Y2, int longueurTiret);
