// A window's print command in one call: the print dialog, then one job, guarded by
// TTravailImpression, whose pages a function draws; afterwards the printer is portrait again with
// its pen reset, whether the pages were printed or withdrawn.
#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "platform/Canvas.h"

class QWidget;

// The print dialog (nothing when it is cancelled), then one job in the orientation given whose
// pages `pages` draws; a failure withdraws the job and goes on to the caller.
void ImprimerTravail(QWidget* parent, const QString& titre, TPrinterOrientation orientation,
                     const std::function<void(TImprimante&)>& pages);
// The same job in the orientation the user chose in the dialog (portrait again afterwards).
void ImprimerTravail(QWidget* parent, const QString& titre, const std::function<void(TImprimante&)>& pages);

// The left edges of a printed table's columns: column k at its place `x[k]` or, where the widest
// text of the column before it (`largeurs[k - 1]`) reaches further, a space after that text, so
// that a long name never runs into its neighbour. The columns past the measured ones keep their
// distance to the last of them.
void EcarterColonnes(std::vector<int>& x, const std::vector<int>& largeurs, int espace);
