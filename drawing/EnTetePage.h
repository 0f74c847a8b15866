// The heading of a page or a picture that names its chart: its title, then its date-time line,
// its place and the place's coordinates one under the other, the one way every page writes them.
#pragma once

#include <QString>

#include <string>

#include "core/Couleurs.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"  // PolicePage
#include "platform/Canvas.h"
#include "platform/VersQ.h"

struct TEnTetePage {
    QString titre, date, lieu, coordonnees;
};

// The four lines as the chart tables hold them (TitreTheme followed by `suiteTitre`,
// LigneDateHeure, the record's place, CoordonneesTexte).
inline TEnTetePage EnTeteDuTheme(const std::string& suiteTitre = {})
{
    return {VersQ(TitreTheme + suiteTitre), VersQ(LigneDateHeure), VersQ(FicheCourante.Ville), VersQ(CoordonneesTexte)};
}

// How a page writes its heading: the font, the title's size and weight, the other lines' size,
// one colour for all.
struct TPoliceEnTetePage {
    QString nom = QStringLiteral("Arial");
    int titre = 10, lignes = 10;
    bool titreGras = true;
    TColor couleur = clBlack;
};

// The heading at x, its title on the line at y, the other lines h apart under it (a line without
// text left blank: a page that writes the place beside its coordinates leaves them empty); the
// font is left at the lines' size, regular.
inline void EcrireEnTetePage(TCanvas& c, const TEnTetePage& e, int x, int y, int h, const TPoliceEnTetePage& police = {})
{
    PolicePage(c, police.nom, police.titre, police.couleur, police.titreGras ? fsBold : 0);
    c.TextOut(x, y, e.titre);
    PolicePage(c, police.nom, police.lignes, police.couleur);
    int ligne = 0;
    for (const QString* t : {&e.date, &e.lieu, &e.coordonnees})
        if (++ligne, !t->isEmpty()) c.TextOut(x, y + ligne * h, *t);
}
