#include "app/OutilsThemeGrilles.h"

#include <QSet>

#include <algorithm>

#include "app/kstrgrid.h"
#include "core/Varglob.h"

void AjusterColonnesKStringGrid(TKStringGrid& grille, int largeurMinimum)
{
    // Result grids hold glyph letters, hence the symbol font.
    TFont police = grille.Font();
    police.SetName(NomPoliceSymboles);
    police.Size = 8;
    grille.SetFont(police);
    TCanvas& canvas = grille.Canvas();
    canvas.Font = police;
    // Each column measures its own texts: reading them by visible position would give a hidden
    // column's widths to its neighbours.
    // A long list repeats its texts (dates, glyph codes, houses): each distinct text of a column
    // is measured once, measuring being the costly part of sizing.
    QSet<QString> mesures;
    for (int i = 0; i < grille.Columns().Count(); ++i) {
        TKGridColumn* colonne = grille.Columns()[i];
        int m = largeurMinimum;
        mesures.clear();
        for (int ligne = 0; ligne < grille.RowCount(); ++ligne) {
            const QString texte = colonne->Values(ligne);
            if (mesures.contains(texte)) continue;
            mesures.insert(texte);
            m = std::max(m, canvas.TextWidth(texte) + 20);
        }
        colonne->SetWidth(m + 10);
    }
    grille.viewport()->update();
}

void PoliceColonneKStringGrid(TKStringGrid& grille, int colonne, const QString& nom, int taille)
{
    TKGridColumn* c = grille.Columns()[colonne];
    TFont f = c->Font();
    f.Name = nom;
    f.Size = taille;
    c->SetFont(f);
}
