/*
 * Draws the wheel of the positions held in the session's tables, and lends the session the display
 * settings such a wheel needs. The two parts do not call each other: a caller takes the settings,
 * casts and draws, then gives them back.
 */
#include "techniques/ephemerides/FenetresEphemerides.h"

#include <cmath>

#include "core/Couleurs.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"

int DessinerRoueInstant(TCanvas& c, int largeur, int hauteur, TTaillesRoueInstant tailles, int dernierPremier)
{
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect(TRect{0, 0, largeur, hauteur});
    const int cx = largeur / 2, cy = hauteur / 2 + 30;
    auto Arrondi = [](double x) { return static_cast<int>(std::lround(x)); };
    const int R0 = Arrondi(0.18 * largeur);
    // Each radius comes from one already rounded, so the rings grow together: a width of 1000
    // gives 180, 252, 353, 277, 315 and 402 for R0 to R5.
    const int R1 = Arrondi(1.4 * R0), R2 = Arrondi(1.4 * R1), R3 = Arrondi(1.1 * R1), R4 = Arrondi(1.25 * R1),
              R5 = Arrondi(1.14 * R2);
    const float depart = static_cast<float>(M_PI);
    DessinerCouronneSignes(c, cx, cy, R0, R1, depart, tailles.signes);
    DessinerPlanetesRoue(c, cx, cy, R1, R3, R4, R1, R2, tailles.glyphes, clBlack, clWhite, depart);
    EcrireDegresPlanetes(c, cx, cy, R3, R5, tailles.degres, clBlack, clRed, clWhite, depart, 0);
    // Every aspect a pair holds is drawn, the Moon's included.
    for (int i = 1; i <= dernierPremier; ++i)
        for (int j = i + 1; j <= 22; ++j) {
            // Only the second point is filtered here; i takes every number up to dernierPremier.
            if (!((j >= 2 && j <= 10) || j == 13 || j == 22)) continue;
            for (int n = 3; n <= 9; ++n) {
                if (!AspectTient(Positions[i][1], Positions[j][1], n, OrbesAspects)) continue;
                TracerLigneAspectEcran(c, PointRoue(cx, cy, R0, Positions[i][1] + depart),
                                       PointRoue(cx, cy, R0, Positions[j][1] + depart), n, CouleurAspectEcran[n], 2);
            }
        }
    return R0;
}

void TReglagesRoueInstant::Prendre()
{
    // A second call before Rendre must not save the borrowed settings over the user's own.
    if (!pris) {
        points = PointsAffiches;
        systeme = SystemeMaisons;
        nbPoints = NbPointsAffiches;
        pris = true;
    }
    SystemeMaisons = 0;
    PointsAffiches.reset();
    for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 22}) PointsAffiches.set(p);
    NbPointsAffiches = 12;
}

void TReglagesRoueInstant::Rendre()
{
    if (!pris) return;
    PointsAffiches = points;
    SystemeMaisons = systeme;
    NbPointsAffiches = nbPoints;
    pris = false;
}
