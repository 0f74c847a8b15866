#include "FenetresEphemerides.h"

#include "app/kstrgrid.h"
#include "drawing/OutilsThemeDessin.h"

void PoliceColonneGrille(TKStringGrid* grille, int colonne, const QString& nom, int taille, TColor couleur)
{
    TKGridColumn* c = grille->Columns()[colonne];
    TFont f = c->Font();
    f.Name = nom;
    f.Size = taille;
    f.Color = couleur;
    c->SetFont(f);
}

void ImprimerTravail(QWidget* parent, const QString& titre, TPrinterOrientation orientation,
                     const std::function<void(TImprimante&)>& pages)
{
    if (!Printer().ExecuterDialogue(parent)) return;
    TImprimante& p = Printer();
    p.SetOrientation(orientation);
    p.Title = titre;
    p.BeginDoc();
    try {
        pages(p);
        p.EndDoc();
    } catch (...) {
        p.Abort();
        p.SetOrientation(poPortrait);
        ReinitialiserCrayonImprimante();
        throw;
    }
    p.SetOrientation(poPortrait);
    ReinitialiserCrayonImprimante();
}
