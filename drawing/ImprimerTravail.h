// A window's print command in one call: the print dialog, then one job, guarded by
// TTravailImpression, whose pages a function draws; afterwards the printer is portrait again with
// its pen reset, whether the pages were printed or withdrawn.
#pragma once

#include <QString>

#include <functional>

#include "platform/Canvas.h"

class QWidget;

// The print dialog (nothing when it is cancelled), then one job in the orientation given whose
// pages `pages` draws; a failure withdraws the job and goes on to the caller.
void ImprimerTravail(QWidget* parent, const QString& titre, TPrinterOrientation orientation,
                     const std::function<void(TImprimante&)>& pages);
// The same job in the orientation the user chose in the dialog (portrait again afterwards).
void ImprimerTravail(QWidget* parent, const QString& titre, const std::function<void(TImprimante&)>& pages);
