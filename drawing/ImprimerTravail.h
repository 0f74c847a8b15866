// A window's print command in one call: the print dialog, then one job, guarded by
// TTravailImpression, whose pages a function draws; afterwards the printer is portrait again with
// its pen reset, and the window out of its print mode, whether the pages were printed, withdrawn
// or left by an exception.
#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "platform/Canvas.h"

class QWidget;

// What a window switches while its pages print, beyond the printer: `ImpressionEnCours` (the
// drawing routines' paper colours) when `enCours`, and the window's own state (a print flag, the
// surface its drawing routines aim at) through `entrer`, run once the dialog is confirmed and
// before the first page (`ImpressionEnCours` already set), and `sortir`, run after the job
// whatever happened (`ImpressionEnCours` already put back). `sortir` runs while an exception may
// be on its way: it only puts state back, and throws nothing.
struct TModeImpression {
    bool enCours = false;
    std::function<void()> entrer;
    std::function<void()> sortir;
};

// The print dialog (nothing when it is cancelled), then one job in the orientation given whose
// pages `pages` draws; a failure withdraws the job and goes on to the caller.
void ImprimerTravail(QWidget* parent, const QString& titre, TPrinterOrientation orientation,
                     const std::function<void(TImprimante&)>& pages);
// The same job in the orientation the user chose in the dialog (portrait again afterwards).
void ImprimerTravail(QWidget* parent, const QString& titre, const std::function<void(TImprimante&)>& pages);
// The same two, the window in its print mode for the pages.
void ImprimerTravail(QWidget* parent, const QString& titre, TPrinterOrientation orientation,
                     const TModeImpression& mode, const std::function<void(TImprimante&)>& pages);
void ImprimerTravail(QWidget* parent, const QString& titre, const TModeImpression& mode,
                     const std::function<void(TImprimante&)>& pages);

// The left edges of a printed table's columns: column k at its place `x[k]` or, where the widest
// text of the column before it (`largeurs[k - 1]`) reaches further, a space after that text, so
// that a long name never runs into its neighbour. The columns past the measured ones keep their
// distance to the last of them.
void EcarterColonnes(std::vector<int>& x, const std::vector<int>& largeurs, int espace);
