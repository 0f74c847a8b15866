// What the windows of the sky against the natal chart share: their result grids, built from a
// table of columns, a cell read back, and the hand-over of an instant to the entry window or to a
// new chart window.
#pragma once

#include <QString>

#include <initializer_list>
#include <string>

class QWidget;
class TKStringGrid;

struct TColonneCiel {
    const char* titre;
    int largeur;
    const char* police;  // nullptr: the grid's own font
    int taille;
};
TKStringGrid* GrilleCiel(QWidget* parent, std::initializer_list<TColonneCiel> colonnes);

// A text cut to so many characters (not bytes).
std::string Couper(const std::string& texte, int caracteres);

// The chart of that UT instant (zone "0") at the record's place, under that name and comment, in
// a new chart window of that kind (nothing when the chart cannot be computed). Meant to leave that
// chart in the tables: it is the chart the new window takes as its own.
void OuvrirThemeA(double jdUT, const std::string& nom, const std::string& commentaire, const std::string& typeTheme);
