/*
 * Paints the wheel in layers, each over the last: background, sign ring, circle and cusps, then
 * leaders, glyphs and house numbers. It computes no chart: cusps, longitudes, speeds and the
 * spread glyph angles are read from shared globals, which must be filled before the call. Every
 * angle gets `depart` added on its way to the canvas, so the layers turn together.
 */
#include "PetiteRoue90.h"

#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"

int DessinerPetiteRoueNatale90(TCanvas& c, int largeur, int hauteur, int cx, int cy, int Rin, int Rring, int Rout,
                               float depart, const TStylePetiteRoue& style)
{
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.FillRect(Rect(0, 0, largeur, hauteur));
    DessinerCouronneSignes(c, cx, cy, Rin, Rring, depart, 8);

    c.Pen.Color = CouleurTrait;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Pen.Width = 2;
    c.Ellipse(cx - Rout, cy - Rout, cx + Rout, cy + Rout);
    for (int i = 1; i <= 12; ++i) {
        const bool angle = i == 1 || i == 4 || i == 7 || i == 10;
        c.Pen.Color = style.AnglesRouges ? (angle ? clRed : clGreen) : CouleurTrait;
        c.Pen.Width = style.AnglesRouges && angle ? 2 : 1;
        LigneRadiale(c, cx, cy, Rring, Rout, Cuspides[i] + depart);
    }

    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = style.TailleGlyphes;
    c.Font.Style = 0;
    c.Font.Orientation = 0;
    c.Pen.Width = 1;
    const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    const int Rglyph = static_cast<int>(Round(Rring * style.Glyphe));
    for (int k = 1; k <= NbPointsAffiches; ++k) {
        const uint8_t p = PointsGlyphes[k];
        // A point number of 0 ends the list early, before it could serve as an index into the
        // positions and colours.
        if (p == 0) break;
        const double lambda = Positions[p][6] + depart, alpha = AnglesGlyphes[k] + depart;
        c.Pen.Color = CouleurTrait;
        // The leader leaves the ring at the true longitude and ends at the spread angle, so a
        // glyph moved aside in a crowded sign still points to its own degree.
        c.Polyline({PointRoue(cx, cy, Rring, lambda), PointRoue(cx, cy, Round(style.Coude * Rring), lambda),
                    PointRoue(cx, cy, Round(style.Attache * Rring), alpha)});
        c.Font.Color = CouleurPointEcran[p];
        c.Brush.Style = bsClear;
        const QPoint g = PointRoue(cx, cy, Rglyph, alpha);
        c.TextOut(g.x() - hw, g.y() - hh, CarAnsi(static_cast<unsigned char>(GlyphePoint[p])));
        if (Positions[p][5] < 0) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = CouleurPointEcran[p];
            // Both offsets count from the corner where the glyph's text starts and are in half
            // widths: with hw = 5 and the default style the dot stands 14 to the right and 12
            // down.
            DessinerRond(c, g.x() - hw + static_cast<int>(Round(style.DecalageRetroX * hw)),
                         g.y() - hh + static_cast<int>(Round(style.DecalageRetroY * hw)), 2, CouleurPointEcran[p]);
        }
        c.Brush.Color = CouleurFond;
    }

    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 8;
    c.Font.Color = clRed;
    c.Font.Style = fsBold;
    const int w = c.TextWidth("a");
    c.Brush.Style = bsClear;
    for (int i = 1; i <= 12; ++i) {
        // House 12 ends at cusp 1, hence the wrap. The middle is an angular one because a house
        // can span 0°: from 350° to 20° it is 5°, not 185°.
        const double m = MiPointAngulaire(Cuspides[i == 12 ? 1 : i + 1], Cuspides[i]);
        const QPoint P = PointRoue(cx, cy, Rout - 2 * w, m + depart);
        const QString n = QString::fromLatin1(NumerosMaisons[i]);
        c.TextOut(P.x() - c.TextWidth(n) / 2, P.y() - hh, n);
    }
    c.Font.Style = 0;
    c.Pen.Color = CouleurTrait;
    c.Brush.Color = CouleurFond;
    c.Brush.Style = bsClear;
    return Rglyph;
}
