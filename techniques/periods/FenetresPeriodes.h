// What the period-table windows share: their grid filled from a computed table, their page of
// rows (ruler letters in the symbol font, then the texts of some columns), and their keys.
#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "platform/Canvas.h"
#include "techniques/periods/PeriodesCalcul.h"

class QWidget;
class TKStringGrid;

// A grid with the captions given; columns 0..3 in the symbol font.
TKStringGrid* GrillePeriodes(QWidget* parent, const std::vector<QString>& titres);
// The grid's rows become the table's (every column, the hidden ones included).
void RemplirGrillePeriodes(TKStringGrid& grille, const TTableCellules& table);

// The layout of a printed page: Arial 9, w the width of "A", a line step of 1.2 × its height.
struct TPagePeriodes {
    TCanvas* c = nullptr;
    int w = 0, h = 0, decalage = 0;
    void Arial(bool gras = false);
    void Symboles();
    void Texte(int colonneW, int ligne, const QString& texte);
    void TexteSymboles(int colonneW, int ligne, const QString& texte);
};
// One print job (after the print dialog): the headings drawn by `entete` on the first page, then
// the rows `premiere`..`derniere` of the grid from line 6, the four ruler columns at 7w, 14w, 21w
// and 28w and the grid columns `colonnes` at `positions` (in w); a new page after line 65.
void ImprimerPeriodes(QWidget* parent, const QString& titre, const TKStringGrid& grille, int premiere, int derniere,
                      const std::vector<int>& colonnes, const std::vector<int>& positions,
                      const std::function<void(TPagePeriodes&)>& entete);
