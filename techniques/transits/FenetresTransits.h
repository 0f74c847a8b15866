// What only the transit windows share beyond their computations: the frames of their year tables
// and the placement of a panel beside a grid. The toolkit every family uses (buttons, fonts,
// keys, picture placement) is in techniques/commun/.
#pragma once

#include "platform/Canvas.h"

class QWidget;

// The frames of the year tables: the transits (n rows of r pixels under a header H high) and,
// under them, the positions (10 rows under their header); a label column, a separator each
// month, dotted lines between rows and at the columns given. Widths in cells of cl pixels.
struct TCadresAnnee {
    int X0 = 0, Y0 = 0, n = 0, r = 0, H = 0, cl = 0;
    int colonnes = 0;                          // total width, cells
    int libelle = 0;                           // the label column, cells
    int parMois = 0;                           // cells a month
    int pointilleDebut = 0, pointillePas = 1;  // the dotted columns of the transits' body
    int pointilleFin = 0;
    int epaisseur = 1;                         // the solid pen
};
void DessinerCadresAnnee(TCanvas& c, const TCadresAnnee& g);

// The window at the zone's left, as high as the zone: the panel down its left side at its
// preferred width, the grid beside it `largeurGrille` + 20 pixels wide, and `marge` pixels more,
// no wider than the zone.
void DisposerPanneauEtGrille(QWidget& fenetre, QWidget& panneau, QWidget& grille, int largeurGrille, int marge);
