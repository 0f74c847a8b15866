// What only the windows of the ephemeris tools share: the wheel of an instant and the session
// settings they take while they cast it. Their grid fonts are in techniques/commun/Polices.h,
// their print command in drawing/ImprimerTravail.h.
#pragma once

#include <bitset>
#include <cstdint>

#include "platform/Canvas.h"

// The wheel of an instant, the current chart computed without houses: the canvas cleared white
// over largeur x hauteur, centre at mid-width and 30 px below mid-height, the sign ring between
// r0 = 0.18 x width and 1.4 r0 with 0 Aries on the left, the glyphs and their whole degrees
// outside, and inside, at r0, the line of every aspect a pair of points holds (the first point of
// a pair taken up to `dernierPremier`). The caller writes its own heading. Returns r0.
struct TTaillesRoueInstant {
    uint8_t signes, glyphes, degres;
};
int DessinerRoueInstant(TCanvas& c, int largeur, int hauteur, TTaillesRoueInstant tailles, int dernierPremier);

// The session's display set, house system and point count, taken while a tool casts its wheels
// with the points 1 to 10 and both nodes and no houses, and given back once.
class TReglagesRoueInstant {
public:
    void Prendre();
    void Rendre();
    uint8_t Systeme() const { return systeme; }

private:
    std::bitset<256> points;
    uint8_t systeme = 0, nbPoints = 0;
    bool pris = false;
};
