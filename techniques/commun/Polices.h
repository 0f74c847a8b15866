// The fonts of the technique windows' pages and grids, set in one call so that no window
// inherits a slant, a colour or a style left by the text drawn before.
#pragma once

#include <QString>

#include "platform/Canvas.h"

class TKStringGrid;

// Font name, size, colour and style, upright.
void PolicePage(TCanvas& c, const QString& nom, int taille, TColor couleur = 0, TFontStyles style = 0);

// The font of a grid's column: name, size and colour.
void PoliceColonneGrille(TKStringGrid* grille, int colonne, const QString& nom, int taille, TColor couleur = 0);
