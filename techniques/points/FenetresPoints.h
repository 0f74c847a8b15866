// What the chart-point windows share: their result grids (read-only cells, one font, no
// selection), a cell written or read by its row and column, and the header lines of their pages.
#pragma once

#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>

#include <functional>

#include "core/Couleurs.h"
#include "platform/Canvas.h"

class QTableWidget;
class QWidget;

// A grid of `colonnes` x `lignes` cells, headed by `titres` when given, in the font `police`.
QTableWidget* GrillePoints(QWidget* parent, int colonnes, int lignes, const QString& police, int taille,
                           const QStringList& titres = {});
void EcrireCellulePoints(QTableWidget& g, int ligne, int colonne, const QString& texte,
                         Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter);
QString LireCellulePoints(const QTableWidget& g, int ligne, int colonne);
// The heading of a points page, as its window keeps it: the title, its date line, the place and
// its coordinates (a page that writes the place beside its coordinates leaves them empty).
struct TEnTetePoints {
    QString titre, date, lieu, coordonnees;
};
// How a page writes its heading in "Arial": the title's size and weight, the other lines' size,
// one colour for all.
struct TPoliceEnTetePoints {
    int titre = 10, lignes = 10;
    bool titreGras = true;
    TColor couleur = clBlack;
};
// The heading at x, its title on the line at y, the other lines h apart under it (a line without
// text left blank); the font is left at the lines' size, regular.
void EnTetePagePoints(TCanvas& c, const TEnTetePoints& e, int x, int y, int h, const TPoliceEnTetePoints& police);
// The same, title in bold, every line of the one size.
void EnTetePagePoints(TCanvas& c, const TEnTetePoints& e, int x, int y, int h, int taille, TColor couleur = clBlack);
// The chart's axes (DessinerAxes) at the Ascendant and MC given, whatever column 1 of the
// positions holds meanwhile (mirror points, another window's chart).
void DessinerAxesPoints(TCanvas& c, int X, int Y, int R, int r, int marque, float depart, uint8_t drapeau,
                        double ascendant, double mc);
// After the print dialog (nothing when it is cancelled), one portrait page drawn by `dessiner` on
// the printer's surface of PW x PH pixels; the printer's pen is reset afterwards.
void ImprimerPagePoints(QWidget* parent, const std::function<void(TCanvas& c, int PW, int PH)>& dessiner);
