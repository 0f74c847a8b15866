// A fixed chart state for the drawing tests: ten planets, the nodes, the Black Moon and the Part of
// Fortune, Placidus-like cusps with the Ascendant at 100°20' and the MC at 10°10', simple colours, the
// glyphs at their true longitudes. Every value is chosen by hand, so the expected geometry can be
// worked out from the wheel formula.
#pragma once

#include <cmath>

#include "core/Varglob.h"
#include "core/Angles.h"

namespace fixture {
constexpr TColor Feu = 0xC0C0FF, Terre = 0xC0FFC0, Air = 0xC0FFFF, Eau = 0xFFE0C0;
constexpr TColor AspectDur = 0x0000FF, AspectHarmonique = 0xFF0000, AspectQuinconce = 0x008000;

// Overwrites the global chart state in place, so a test calls it before making its own changes.
// The reset comes first because it would otherwise undo the values set below it.
inline void PreparerTheme()
{
    ReinitialiserEtat();
    // Points count from 1, and slot 0 is filler the loops skip. Entries 11 and 12 must equal cusps
    // 1 and 10 below (100.33 and 10.17).
    const double longitudes[16] = {0,     15.25, 42.56, 28.1,   60.4, 145.3, 200.2, 250.6,
                                   290.45, 320.7, 268.35, 100.33, 10.17, 170.5, 220.15, 130.8};
    // Degrees per day; a negative speed means retrograde, as for points 3, 8 and 13.
    const double vitesses[16] = {0, 1, 13, -0.5, 1.2, 0.6, 0, 0.1, -0.03, 0.02, 0.01, 0, 0, -0.05, 0.1, 0};
    for (int p = 1; p <= 15; ++p) {
        Positions[p][1] = longitudes[p] * DegVersRad;
        Positions[p][3] = vitesses[p] * DegVersRad;
    }
    Positions[22][1] = 350.5 * DegVersRad;
    const double declinaisons[16] = {0, 12, -12.5, 20, 5, 15.8, -8, -22, 1, -13.9, 23.9, 18, 4.5, 9, -17, 0};
    for (int p = 1; p <= 15; ++p) Declinaisons[p] = static_cast<float>(declinaisons[p] * DegVersRad);
    // Cusps k and k + 6 stay 180° apart, e.g. 125.4 and 305.4, so a changed cusp needs its
    // opposite changed too.
    const double cuspides[13] = {0, 100.33, 125.4, 155.2, 190.17, 225.3, 255.5, 280.33, 305.4, 335.2, 10.17, 45.3, 75.5};
    for (int k = 1; k <= 12; ++k) Cuspides[k] = static_cast<float>(cuspides[k] * DegVersRad);
    SystemeMaisons = 1;
    Orientation = 'o';
    RotationSignes = 0;

    PointsAffiches.reset();
    for (int p = 1; p <= 15; ++p) PointsAffiches.set(p);
    PointsParticuliers.reset();
    for (int p = 1; p <= 13; ++p) PointsParticuliers.set(p);
    NbPointsAffiches = 0;
    // Points 11 and 12 are displayed but get no glyph, so the count ends at 13 and glyph slot 11
    // holds point 13.
    for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15}) {
        ++NbPointsAffiches;
        PointsGlyphes[NbPointsAffiches] = static_cast<uint8_t>(p);
        AnglesGlyphes[NbPointsAffiches] = static_cast<float>(Positions[p][1]);
    }

    for (int n = 1; n <= NbAspects; ++n) {
        AspectsActifs[n] = n <= 9 ? 'o' : 'n';
        OrbesAspects[n] = static_cast<float>(2 * DegVersRad);
    }
    // These wider orbs must follow the loop, which gives every aspect 2°; aspects 2, 3, 7 and 8
    // keep it.
    OrbesAspects[1] = OrbesAspects[9] = static_cast<float>(8 * DegVersRad);
    OrbesAspects[5] = OrbesAspects[6] = static_cast<float>(7 * DegVersRad);
    OrbesAspects[4] = static_cast<float>(5 * DegVersRad);

    NomPoliceSymboles = "Vespra S";
    CouleurFond = 0xFFFFFF;
    CouleurTrait = 0x010101;
    CouleurMaisons = 0x808080;
    CouleurSecondaire = 0xC0C0C0;
    const TColor fonds[4] = {Feu, Terre, Air, Eau};
    for (int e = 0; e < 4; ++e) {
        CouleurFondSigneEcran[e] = fonds[e];
        CouleurFondSigneImpression[e] = fonds[e];
        CouleurGlypheSigneEcran[e] = 0x000080;
        CouleurGlypheSigneImpression[e] = 0x000080;
    }
    for (int p = 1; p <= 31; ++p) {
        // Each point has its own colour, different on screen and in print: point 5 is 0x800005 and
        // 0x008005. A drawn colour thus tells both the point and the table it came from.
        CouleurPointEcran[p] = 0x800000 + p;
        CouleurPointImpression[p] = 0x008000 + p;
    }
    for (int n = 1; n <= NbAspects; ++n) CouleurAspectEcran[n] = CouleurAspectImpression[n] = 0x404040;
    // Only the screen colours change from here; the print table stays grey for every aspect.
    for (int n : {3, 5, 7, 9}) CouleurAspectEcran[n] = AspectDur;
    for (int n : {4, 6}) CouleurAspectEcran[n] = AspectHarmonique;
    CouleurAspectEcran[8] = AspectQuinconce;
    DessinerGlyphesAspects = true;
    Hachurage = false;
}

}  // namespace fixture
