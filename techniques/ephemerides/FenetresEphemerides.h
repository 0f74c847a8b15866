// What the windows of the ephemeris tools share: a grid column's font, and a print job that
// aborts cleanly (nothing half printed reaches the printer) and leaves the printer portrait with
// its pen reset.
#pragma once

#include <QString>

#include <functional>

#include "platform/Canvas.h"

class QWidget;
class TKStringGrid;

void PoliceColonneGrille(TKStringGrid* grille, int colonne, const QString& nom, int taille, TColor couleur = 0);

// The print dialog (nothing when it is cancelled), then one job in the orientation given whose
// pages `pages` draws; a failure aborts the job and goes on to the caller.
void ImprimerTravail(QWidget* parent, const QString& titre, TPrinterOrientation orientation,
                     const std::function<void(TImprimante&)>& pages);
