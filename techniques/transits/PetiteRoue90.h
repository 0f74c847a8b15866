// The small natal wheel that the graphs of a life draw in their middle: the sign ring, the outer
// circle, the cusps from the ring out to that circle, the natal glyphs with their leader lines and
// retrograde dots, and the house numbers near the outer circle. The windows differ only by the
// sizes and colours given here.
#pragma once

#include "platform/Canvas.h"

struct TStylePetiteRoue {
    int TailleGlyphes = 12;      // symbol font size of the natal glyphs
    double Coude = 1.13;         // the leader bends at this multiple of the ring's outer radius,
    double Attache = 1.25;       // reaches the glyph's angle at this one,
    double Glyphe = 1.35;        // and the glyph stands at this one
    double DecalageRetroX = 2.8; // the retrograde dot from the glyph's origin, in half widths of "a"
    double DecalageRetroY = 2.4;
    bool AnglesRouges = true;    // cusps 1, 4, 7, 10 red and wide, the others green
};

// On the canvas, centred on (cx, cy), with the start angle `depart`: the ring between Rin and
// Rring (glyph size 8), the circle of radius Rout (pen 2), the cusps of `Cuspides`, the glyphs of
// the first glyph set from column 6 of the positions, the roman house numbers. The background is
// filled with CouleurFond over `largeur` x `hauteur` first. Returns the glyph radius.
int DessinerPetiteRoueNatale90(TCanvas& c, int largeur, int hauteur, int cx, int cy, int Rin, int Rring, int Rout,
                               float depart, const TStylePetiteRoue& style);
