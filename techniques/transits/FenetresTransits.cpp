/*
 * Draws the ruled frame of a twelve-month table on a canvas, and lays out a window with a
 * fixed-width panel on the left and a grid beside it. The drawing takes its measures from the
 * geometry passed in; the layout sets the opening sizes, then hands over a function that places
 * both children again from the window's current size.
 */
#include "techniques/transits/FenetresTransits.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <algorithm>

#include "techniques/commun/Disposition.h"

void DessinerCadresAnnee(TCanvas& c, const TCadresAnnee& g)
{
    auto crayon = [&](int largeur, TPenStyle style) {
        c.Pen.Color = 0;
        c.Pen.Width = largeur;
        c.Pen.Style = style;
    };
    auto ligne = [&](int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    const int droite = g.X0 + g.colonnes * g.cl, corps = g.Y0 + g.n * g.r;
    // Under the n body rows come a strip of height H and ten more rows: with Y0 = 50, n = 10, r =
    // 20 and H = 30, corps is 250 and bas 480.
    const int bas = g.Y0 + (g.n + 10) * g.r + g.H;
    auto mois = [&](int m) { return g.X0 + (g.parMois * m + g.libelle) * g.cl; };
    c.Brush.Style = bsClear;
    crayon(g.epaisseur, psSolid);
    c.Rectangle(g.X0, g.Y0, droite, corps);
    c.Rectangle(g.X0, g.Y0 - g.H, droite, g.Y0);
    ligne(g.X0 + g.libelle * g.cl, g.Y0, g.X0 + g.libelle * g.cl, corps);
    for (int m = 0; m <= 11; ++m) ligne(mois(m), g.Y0 - g.H, mois(m), g.Y0);
    crayon(1, psDot);
    for (int i = 1; i < g.n; ++i) ligne(g.X0, g.Y0 + i * g.r, droite, g.Y0 + i * g.r);
    for (int k = g.pointilleDebut; k <= g.pointilleFin; k += g.pointillePas)
        ligne(g.X0 + k * g.cl, g.Y0, g.X0 + k * g.cl, corps);
    crayon(g.epaisseur, psSolid);
    c.Rectangle(g.X0, corps, droite, bas);
    ligne(g.X0, corps + g.H, droite, corps + g.H);
    ligne(g.X0 + g.libelle * g.cl, corps, g.X0 + g.libelle * g.cl, bas);
    // Starts at 1 because month 0 begins at the label column's edge, already ruled above.
    for (int m = 1; m <= 11; ++m) ligne(mois(m), g.Y0, mois(m), bas);
    crayon(1, psDot);
    for (int i = 1; i <= 4; ++i) ligne(g.X0, g.Y0 + (g.n + 2 * i) * g.r + g.H, droite, g.Y0 + (g.n + 2 * i) * g.r + g.H);
}

void DisposerPanneauEtGrille(QWidget& fenetre, QWidget& panneau, QWidget& grille, int largeurGrille, int marge)
{
    const QRect zone = ZoneSousLaMarge(&fenetre);
    const int largeurPanneau = panneau.sizeHint().width();
    panneau.setGeometry(0, 0, largeurPanneau, zone.height());
    grille.setGeometry(largeurPanneau, 0, largeurGrille + 20, zone.height());
    fenetre.setGeometry(zone.left(), zone.top(), std::min(zone.width(), largeurPanneau + largeurGrille + 20 + marge),
                        zone.height());
    // Made smaller by the user, the window keeps the panel whole down its left side and the grid,
    // which scrolls, in the room beside it.
    fenetre.setMinimumSize(std::min(fenetre.width(), largeurPanneau + 4 * marge),
                           std::min(zone.height(), panneau.minimumSizeHint().height()));
    // At its opening width or more the grid keeps its width, as it opened.
    PlacerALaTaille(fenetre, [f = QPointer<QWidget>(&fenetre), p = QPointer<QWidget>(&panneau),
                              g = QPointer<QWidget>(&grille), largeurPanneau, largeurGrille, ouverture = fenetre.width()] {
        // The function can outlive the widgets; a QPointer turns null when its widget is
        // destroyed.
        if (!f || !p || !g) return;
        p->setGeometry(0, 0, largeurPanneau, f->height());
        // With a panel of 200, largeurGrille 600 and an opening width of 830, the grid gets 620 at
        // 830 or wider, but 500 when the window shrinks to 700.
        const int largeur = f->width() >= ouverture ? largeurGrille + 20
                                                    : std::max(1, std::min(largeurGrille + 20, f->width() - largeurPanneau));
        g->setGeometry(largeurPanneau, 0, largeur, f->height());
    });
}
