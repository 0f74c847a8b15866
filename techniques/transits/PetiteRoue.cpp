#include "PetiteRoue.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/VersQ.h"
#include "techniques/commun/Polices.h"
#include "techniques/commun/RadixReglages.h"
#include "core/Angles.h"

namespace {

// The house numbers' font and texts, for the wheel and for the room it leaves the tracks.
void PoliceMaisons(TCanvas& c, const TPetiteRoue& r)
{
    PolicePage(c, "Arial", r.TailleMaisons, r.Imprimante && !ImpressionCouleur ? clBlack : clRed,
               r.Imprimante ? 0 : fsBold);
}

QString NumeroMaison(const TPetiteRoue& r, int k)
{
    return r.NumerosRomains ? QString(NumerosMaisons[k]) : QString::number(k);
}

// Where house k's number stands, its box centred there (in the houses' font, set by the caller):
// a wide number at the sides of the wheel ("VIII") would reach the circle at the numbers' ring, so
// each comes in along its ray until it stands inside it, half a letter clear.
QPoint PlaceNumeroMaison(TCanvas& c, const TPetiteRoue& r, int k, QSize& taille)
{
    const int rm = r.Rout - r.RetraitMaisons * c.TextWidth("a");
    const double bord = r.Rout - c.TextWidth("a") / 2.0;
    const double m = r.AngleDepart + MiPointAngulaire(Cuspides[k], Cuspides[k % 12 + 1]);
    const QString texte = NumeroMaison(r, k);
    taille = QSize(c.TextWidth(texte), c.TextHeight(texte));
    return PointRoue(r.cx, r.cy, std::min<double>(rm, RayonDansCercle(bord, m, taille)), m);
}

}  // namespace

int RayonSousMaisons(TCanvas& c, const TPetiteRoue& r)
{
    PoliceMaisons(c, r);
    double proche = r.Rout;
    for (int k = 1; k <= 12; ++k) {
        QSize taille;
        const QPoint p = PlaceNumeroMaison(c, r, k, taille);
        proche = std::min(proche, std::hypot(p.x() - r.cx, p.y() - r.cy) -
                                      std::hypot(taille.width() / 2.0, taille.height() / 2.0));
    }
    return static_cast<int>(std::floor(proche));
}

void DessinerPetiteRoueNatale(TCanvas& c, const TPetiteRoue& r)
{
    const int cx = r.cx, cy = r.cy;
    const float a = r.AngleDepart;
    const bool encre = !r.Imprimante || ImpressionCouleur;
    const TColor trait = r.Imprimante ? clBlack : CouleurTrait;
    const TColor fond = r.Imprimante ? clWhite : CouleurFond;

    if (r.Imprimante)
        ImprimerCouronneSignes(cx, cy, r.Rin, r.Rring, a, r.TailleSignes);
    else
        DessinerCouronneSignes(c, cx, cy, r.Rin, r.Rring, a, r.TailleSignes);

    c.Pen.Color = trait;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    if (r.EpaisseurCercle > 0) {
        c.Pen.Width = r.EpaisseurCercle;
        c.Ellipse(cx - r.Rout, cy - r.Rout, cx + r.Rout, cy + r.Rout);
    }
    for (int k = 1; k <= 12; ++k) {
        const bool angle = (k - 1) % 3 == 0;
        c.Pen.Width = r.AnglesEnCouleur && angle ? 2 : r.EpaisseurCuspides;
        if (r.AnglesEnCouleur) c.Pen.Color = angle ? clRed : clGreen;
        LigneRadiale(c, cx, cy, r.Rring, r.Rout, a + Cuspides[k]);
    }

    PolicePage(c, VersQ(NomPoliceSymboles), r.TailleGlyphes);
    const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    c.Pen.Width = r.EpaisseurLeaders;
    // The natal glyphs spread about the wheel's own longitudes, a glyph and a quarter apart; on
    // paper a retrograde mark stands to the right of its glyph, so glyphs keep its width apart too.
    float angles[NbPoints + 1];
    uint8_t points[NbPoints + 1];
    const double rayonGlyphes = std::max(1.0, Round(r.RayonGlyphe * r.Rring) * 1.0);
    const double largeur = r.Imprimante ? Round(2.1 * hw) + c.TextWidth("@") + 0.5 * hw : 2.5 * hw;
    const int n = EtalerAstresColonne(6, static_cast<float>(std::max(8 * DegVersRad, largeur / rayonGlyphes)), angles, points);
    std::vector<QRect> boites;
    for (int k = 1; k <= n; ++k) {
        const uint8_t p = points[k];
        const double lambda = Positions[p][6], alpha = angles[k];
        const TColor couleur = r.Imprimante ? (encre ? CouleurPointImpression[p] : clBlack) : CouleurPointEcran[p];
        // The cusps cross the glyphs' ring: a glyph with its retrograde mark takes the nearest
        // free place along it, and its leader turns to it.
        const QString lettre{QChar(GlyphePoint[p])};
        QRect etendue(-hw, -hh, std::max(2 * hw, c.TextWidth(lettre)), std::max(2 * hh, c.TextHeight(lettre)));
        if (Positions[p][5] < 0)
            etendue |= r.Imprimante ? QRect(QPoint(-hw + Round(2.1 * hw), -hh + hh / 3), QSize(c.TextWidth("@"), c.TextHeight("@")))
                                    : QRect(-hw + Round(2.8 * hw) - 3, -hh + Round(2.4 * hw) - 3, 7, 7);
        const QPoint g = PlaceLibreSurAnneau(c, cx, cy, Round(r.RayonGlyphe * r.Rring), a + alpha, hw, hh, lettre, etendue);
        const double vers = std::atan2(-(g.y() - cy), g.x() - cx);
        c.Pen.Color = trait;
        c.Polyline({PointRoue(cx, cy, r.Rring, a + lambda), PointRoue(cx, cy, Round(r.Coude * r.Rring), a + lambda),
                    PointRoue(cx, cy, Round(r.FinLeader * r.Rring), vers)});
        const int gx = g.x() - hw, gy = g.y() - hh;
        boites.push_back(etendue.translated(g));
        c.Brush.Style = bsSolid;
        c.Brush.Color = fond;
        c.Font.Color = couleur;
        c.TextOut(gx, gy, lettre);
        if (Positions[p][5] < 0) {
            if (r.Imprimante) {
                c.TextOut(gx + Round(2.1 * hw), gy + hh / 3, "@");
            } else {
                c.Brush.Style = bsSolid;
                c.Brush.Color = couleur;
                DessinerRond(c, gx + Round(2.8 * hw), gy + Round(2.4 * hw), 2, couleur);
            }
        }
        c.Brush.Style = bsSolid;
        c.Brush.Color = fond;
    }
    // The labels the graphs write about the wheel afterwards keep off its glyphs and their marks.
    RetenirGlyphesRoue(c, cx, cy, std::move(boites));

    PoliceMaisons(c, r);
    c.Brush.Style = bsClear;
    for (int k = 1; k <= 12; ++k) {
        QSize taille;
        const QPoint p = PlaceNumeroMaison(c, r, k, taille);
        c.TextOut(p.x() - taille.width() / 2, p.y() - taille.height() / 2, NumeroMaison(r, k));
    }
    c.Font.Style = 0;
    c.Pen.Color = trait;
    c.Pen.Width = 1;
    c.Brush.Color = fond;
    c.Brush.Style = bsClear;
}

void DessinerCouronneDegres(TCanvas& c, int cx, int cy, int Ro, int Ro2, int d, float depart,
                            int epaisseurDegres, bool couleursSignes)
{
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Pen.Width = 2;
    c.Ellipse(cx - Ro, cy - Ro, cx + Ro, cy + Ro);
    c.Ellipse(cx - Ro2, cy - Ro2, cx + Ro2, cy + Ro2);
    for (int g = 5; g <= 355; g += 5) LigneRadiale(c, cx, cy, Ro, Ro + Round(0.6 * d), depart + g * DegVersRad);
    c.Pen.Width = epaisseurDegres;
    for (int g = 1; g <= 359; ++g) LigneRadiale(c, cx, cy, Ro, Ro + Round(d / 3.0), depart + g * DegVersRad);
    c.Pen.Width = 2;
    for (int s = 0; s < 12; ++s) LigneRadiale(c, cx, cy, Ro, Ro2, depart + s * 30 * DegVersRad);
    PolicePage(c, VersQ(NomPoliceSymboles), 10);
    const int f = Round(std::abs(c.FontHeight()) / 2.0);
    for (int s = 0; s < 12; ++s) {
        c.Font.Color = couleursSignes && ImpressionCouleur ? CouleurGlypheSigneImpression[s % 4] : clBlack;
        const QPoint p = PointRoue(cx, cy, Round(Ro2 - 2.1 * f), depart + (15 + 30 * s) * DegVersRad);
        c.TextOut(p.x() - f, p.y() - f, QString(QChar('a' + s)));
    }
    c.Pen.Width = 1;
}

void NatalPetiteRoueSelonReglages(TRadixSelonReglages& natal)
{
    TRadixSelonReglages calcule = natal;
    if (!calcule.Actualiser()) return;
    for (int p = 1; p <= 27; ++p) {
        Positions[p][1] = Positions[p][6];
        Positions[p][3] = Positions[p][5];
    }
    std::copy(CuspidesRadix, CuspidesRadix + 13, Cuspides);
    natal = calcule;
}
