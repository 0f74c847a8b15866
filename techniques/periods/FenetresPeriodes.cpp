/*
 * Fills the grids of the period tables and prints their rows. Printing reads the grid's own cells,
 * not the computed table, so the grid must be filled first. During a job one TPagePeriodes holds
 * the canvas and the measured steps, by which its methods turn character columns and line numbers
 * into coordinates.
 */
#include "FenetresPeriodes.h"

#include <cmath>

#include "app/kstrgrid.h"
#include "core/Varglob.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"

TKStringGrid* GrillePeriodes(QWidget* parent, const std::vector<QString>& titres)
{
    auto* g = new TKStringGrid(parent);
    for (const QString& t : titres) g->Columns().Add()->SetCaption(t);
    for (int c = 0; c < 4; ++c) PoliceColonneGrille(g, c, QStringLiteral("Vespra"), 10);
    return g;
}

void RemplirGrillePeriodes(TKStringGrid& grille, const TTableCellules& table)
{
    // Empty cells are skipped below, so the text of an earlier table has to go first.
    grille.ClearAll();
    grille.SetRowCount(static_cast<int>(table.size()));
    for (int r = 0; r < static_cast<int>(table.size()); ++r)
        for (int c = 0; c < static_cast<int>(table[r].size()); ++c)
            if (!table[r][c].empty()) grille.Columns()[c]->SetValue(r, QString::fromStdString(table[r][c]));
}

void TPagePeriodes::Arial(bool gras) { PolicePage(*c, QStringLiteral("Arial"), 9, 0, gras ? fsBold : 0); }
void TPagePeriodes::Symboles() { PolicePage(*c, QString::fromStdString(NomPoliceSymboles), 8); }
void TPagePeriodes::Texte(int x, int ligne, const QString& texte) { c->TextOut(x * w, ligne * h, texte); }
void TPagePeriodes::TexteSymboles(int x, int ligne, const QString& texte)
{
    c->TextOut(x * w, ligne * h + decalage, texte);
}

void ImprimerPeriodes(QWidget* parent, const QString& titre, const TKStringGrid& grille, int premiere, int derniere,
                      const std::vector<int>& colonnes, const std::vector<int>& positions,
                      const std::function<void(TPagePeriodes&)>& entete)
{
    ImprimerTravail(parent, titre, poPortrait, [&](TImprimante& imprimante) {
        TPagePeriodes p;
        p.c = &imprimante.Canvas();
        p.c->Brush.Style = bsClear;
        p.Symboles();
        // Each height is measured under its own font on the printer's canvas. With ha = 40 and hs
        // = 30, h is 48 and decalage 5, which centres the smaller symbols on the text line.
        const int hs = p.c->TextHeight("A");
        p.Arial();
        p.w = p.c->TextWidth("A");
        const int ha = p.c->TextHeight("A");
        p.h = static_cast<int>(std::lround(1.2 * ha));
        p.decalage = std::abs(static_cast<int>(std::lround((ha - hs) / 2.0)));
        entete(p);
        int ligne = 6;
        for (int r = premiere; r <= derniere; ++r, ++ligne) {
            if (ligne > 65) {
                imprimante.NewPage();
                ligne = 1;
            }
            p.Symboles();
            for (int c = 0; c < 4; ++c) p.TexteSymboles(7 * (c + 1), ligne, grille.Cells(c, r));
            p.Arial();
            // `positions` needs an entry for each of `colonnes`.
            for (size_t i = 0; i < colonnes.size(); ++i) p.Texte(positions[i], ligne, grille.Cells(colonnes[i], r));
        }
    });
}
