// What the chart-point windows share: their result grids (read-only cells, one font, no
// selection), a cell written or read by its row and column, and their printed page.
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
// The chart's axes (DessinerAxes) at the Ascendant and MC given, whatever column 1 of the
// positions holds meanwhile (mirror points, another window's chart).
void DessinerAxesPoints(TCanvas& c, int X, int Y, int R, int r, int marque, float depart, uint8_t drapeau,
                        double ascendant, double mc);
// After the print dialog (nothing when it is cancelled), one portrait page drawn by `dessiner` on
// the printer's surface of PW x PH pixels; the printer's pen is reset afterwards.
void ImprimerPagePoints(QWidget* parent, const std::function<void(TCanvas& c, int PW, int PH)>& dessiner);
