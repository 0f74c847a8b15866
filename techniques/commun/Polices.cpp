#include "techniques/commun/Polices.h"

#include "app/kstrgrid.h"

void PolicePage(TCanvas& c, const QString& nom, int taille, TColor couleur, TFontStyles style)
{
    c.Font.Name = nom;
    c.Font.Size = taille;
    c.Font.Color = couleur;
    c.Font.Style = style;
    c.Font.Orientation = 0;
}

void PoliceColonneGrille(TKStringGrid* grille, int colonne, const QString& nom, int taille, TColor couleur)
{
    TKGridColumn* c = grille->Columns()[colonne];
    TFont f = c->Font();
    f.Name = nom;
    f.Size = taille;
    f.Color = couleur;
    c->SetFont(f);
}
