/*
 * Builds grids from column tables, cuts texts to length and turns an instant into the current
 * chart shown in a new window. OuvrirThemeA works through the global record and chart tables, so
 * it replaces the chart that was current before the call.
 */
#include "FenetresCiel.h"

#include <cmath>

#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "techniques/commun/Polices.h"

// Going through QString keeps a two-byte letter such as "é" from being cut in half.
std::string Couper(const std::string& texte, int caracteres)
{
    return QString::fromStdString(texte).left(caracteres).toStdString();
}

TKStringGrid* GrilleCiel(QWidget* parent, std::initializer_list<TColonneCiel> colonnes)
{
    auto* g = new TKStringGrid(parent);
    int i = 0;
    for (const TColonneCiel& c : colonnes) {
        TKGridColumn* colonne = g->Columns().Add();
        colonne->SetCaption(QString::fromUtf8(c.titre));
        colonne->SetWidth(c.largeur);
        if (c.police) PoliceColonneGrille(g, i, QString::fromUtf8(c.police), c.taille);
        ++i;
    }
    return g;
}

void OuvrirThemeA(double jdUT, const std::string& nom, const std::string& commentaire, const std::string& typeTheme)
{
    FicheCourante.Nom = Couper(nom, 36);
    FicheCourante.Date = EcrireDateInstant(jdUT, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(jdUT, THeureInstant::HMS);
    FicheCourante.Fuseau = "0";
    FicheCourante.Comment = Couper(commentaire, 80);
    JourJulien = jdUT;
    // The calculation comes after the record and JourJulien are set, since it takes no instant as
    // argument.
    CalculerThemeCourant(static_cast<float>(7.5 * DegVersRad));
    // On failure TypeTheme keeps its value and no window opens, but the record has already been
    // changed.
    if (!ThemeCourantCalculable()) return;
    TypeTheme = typeTheme;
    CreerFenetre(FenetreTheme::Theme);
}
