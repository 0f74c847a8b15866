// The small natal wheel at the centre of the slow-planet graphs (twelve-year movements, the
// ninety-year spiral) and the degree ring their pages draw around the tracks. One routine draws
// every variant: the screen and paper wheels of both windows differ only by the data below.
//
// The wheel reads the reference chart: longitudes in column 6 of the positions, speeds in column
// 5, the cusps `Cuspides` and the spread glyph angles of the last chart computation
// (`PointsGlyphes`, `AnglesGlyphes`, `NbPointsAffiches`).
#pragma once

#include <cstdint>

#include "platform/Canvas.h"

class TRadixSelonReglages;

struct TPetiteRoue {
    int cx = 0, cy = 0;
    int Rin = 0;    // inner radius of the sign ring
    int Rring = 0;  // outer radius of the sign ring: cusps, leaders and glyphs start there
    int Rout = 0;   // the cusps end there; the house numbers stand inside it
    float AngleDepart = 0;
    bool Imprimante = false;    // paper: printer sign ring, black or printing inks, "@" for retrograde
    uint8_t TailleSignes = 8;   // glyph size of the sign ring
    int EpaisseurCercle = 1;    // the circle of radius Rout; 0 draws none
    int EpaisseurCuspides = 1;
    bool AnglesEnCouleur = false;  // cusps 1, 4, 7, 10 red and width 2, the others green
    uint8_t TailleGlyphes = 13;
    int EpaisseurLeaders = 1;
    // Radii of the leader's bend, of its end and of the glyph, as factors of Rring.
    double Coude = 1.15, FinLeader = 1.37, RayonGlyphe = 1.5;
    uint8_t TailleMaisons = 8;
    int RetraitMaisons = 2;       // the house numbers at Rout minus that many widths of "a"
    bool NumerosRomains = true;   // "I" to "XII", else "1" to "12"
};

// The window's natal chart recomputed from the settings of now and put where the wheel reads it,
// as its command computed it: the bodies of column 6 in column 1 (so that the sign ring keeps its
// glyphs off their radii) with their speeds, the chart's own cusps. `natal` changes only when the
// chart could be computed.
void NatalPetiteRoueSelonReglages(TRadixSelonReglages& natal);

// The wheel: sign ring, the circle, the cusps across the tracks, the natal glyphs with their
// leaders and retrograde marks, the house numbers. The caller fills the background.
void DessinerPetiteRoueNatale(TCanvas& c, const TPetiteRoue& roue);

// The radius the wheel's house numbers reach in to, wherever they stand on their ring: a track
// drawn inside it crosses none. Leaves the canvas' font changed.
int RayonSousMaisons(TCanvas& c, const TPetiteRoue& roue);

// The paper's degree ring around the tracks, from `depart` like longitudes: circles at Ro and
// Ro2, a tick every degree (Ro to Ro + d/3), every 5° (to Ro + 0.6 d), the sign boundaries (to
// Ro2), and the sign letters in the middle of each sign, black or, with `couleursSignes` while
// printing in colour, in the element colours of printed signs.
void DessinerCouronneDegres(TCanvas& c, int cx, int cy, int Ro, int Ro2, int d, float depart,
                            int epaisseurDegres, bool couleursSignes);
