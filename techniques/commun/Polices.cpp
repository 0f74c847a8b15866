/*
 * Sets one grid column's font by changing name, size and colour on a copy, then handing it back.
 */
#include "techniques/commun/Polices.h"

#include "app/kstrgrid.h"

void PoliceColonneGrille(TKStringGrid* grille, int colonne, const QString& nom, int taille, TColor couleur)
{
    TKGridColumn* c = grille->Columns()[colonne];
    TFont f = c->Font();
    f.Name = nom;
    f.Size = taille;
    f.Color = couleur;
    c->SetFont(f);
}
