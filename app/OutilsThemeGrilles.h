// Column fitting of the result grids: the chart tools' routine that needs the grid control, kept
// beside it so that the painting layer stays free of window classes.
#pragma once

class QAbstractItemView;
class QString;
class QTableView;
class TKStringGrid;

// One column's cells in the named font at the given size (the rest of its font kept).
void PoliceColonneKStringGrid(TKStringGrid& grille, int colonne, const QString& nom, int taille);

// Sets the grid's font to the symbol font at 8 points, then gives every column the width
// max(minimum, widest cell text + 20) + 10 pixels, texts measured on the grid's canvas, and
// refreshes the grid. Each column is fitted to its own texts, hidden columns included.
void AjusterColonnesKStringGrid(TKStringGrid& grille, int largeurMinimum);

// Widens every column shown (width above 0) that is narrower than its heading to the heading's
// width plus the cells' margins, so that no heading is cut; a hidden column stays hidden.
void ElargirColonnesAuxTitres(TKStringGrid& grille);

// Widens every shown column that one of its cells would overflow, to that cell's text in the
// column's own font plus `marge` pixels; no column is narrowed, and a column of width 0 (hidden
// on purpose) stays so. Returns the width the grid needs to show all its columns unscrolled
// (columns, row header and frame).
int ElargirColonnesAuTexte(QTableView& grille, int marge = 8);

// A table that only shows values: no selection, no focus, no mouse, yet drawn as text (a disabled
// grid would draw it pale grey on grey).
void GrilleAffichageSeul(QAbstractItemView& grille);
