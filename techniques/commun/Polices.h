// The fonts of the technique windows' pages (PolicePage, from the drawing layer) and grids, set in
// one call so that no window inherits a slant, a colour or a style left by the text drawn before.
#pragma once

#include <QString>

#include "drawing/OutilsThemeDessin.h"  // PolicePage
#include "platform/Canvas.h"

class TKStringGrid;

// The font of a grid's column: name, size and colour.
void PoliceColonneGrille(TKStringGrid* grille, int colonne, const QString& nom, int taille, TColor couleur = 0);
