// A window's print command: the print dialog, then one job, guarded by TTravailImpression, in the
// orientation asked and with the window in its print mode; afterwards the printer is portrait again
// with its pen reset, and the window out of its print mode, whether the pages were printed,
// withdrawn or left by an exception.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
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
    std::function<void()> entrer{};
    std::function<void()> sortir{};
};

// A print command as one object, for the commands that draw their pages in their own body. Built,
// it shows the print dialog; confirmed, it turns the printer to the orientation given (or keeps
// the one chosen in the dialog), puts the window in its print mode and opens the job. Terminer()
// sends the pages. Whatever ends its life (the pages sent, a return midway, an exception), a job
// not sent is withdrawn, the window leaves its print mode, and the printer is portrait again with
// its pen reset.
//
//     TCommandeImpression travail(this, windowTitle(), poPortrait, {.enCours = true});
//     if (!travail.Confirmee()) return;
//     ... pages on Printer().Canvas() ...
//     travail.Terminer();
class TCommandeImpression {
public:
    // Without an orientation (std::nullopt), the one the user chose in the dialog.
    TCommandeImpression(QWidget* parent, const QString& titre, std::optional<TPrinterOrientation> orientation,
                        TModeImpression mode = {});
    ~TCommandeImpression();
    TCommandeImpression(const TCommandeImpression&) = delete;
    TCommandeImpression& operator=(const TCommandeImpression&) = delete;
    // False when the user cancelled the dialog, or when the file or the printer refused the job
    // (told once, naming it): nothing is opened, nothing is to be drawn.
    bool Confirmee() const;
    void Terminer();
    // Withdraws the job at once, for a command that tells the user why before leaving.
    void Abandonner();

private:
    struct TEtatCommande;
    std::unique_ptr<TEtatCommande> Etat;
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
