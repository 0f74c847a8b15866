// The French message boxes and input boxes behind AfficherMessage and SaisirTexte.
//
// The button texts are set here ("OK", "Oui", "Non", "Annuler") rather than left to Qt's
// translations, which depend on the machine.
#pragma once

#include <memory>
#include <string>

#include "core/Messages.h"

class QDialog;
class QInputDialog;
class QMessageBox;
class QWidget;

// The window a dialog opens over: the window that asked for it, else the window of the action
// under way (FenetreDeLAction), else the active window, else the parent given to
// InstallerDialogues; the modal window in front instead, when one stands in front of it.
QWidget* ParentDeDialogue(QWidget* demandeur = nullptr);
// A dialog raised while a window of the program stays on top (a chart list, a technique window)
// stays on top as well: otherwise that window would hide the dialog that waits for an answer, and
// the program would look frozen. Call before showing it.
void GarderAuDessusDesFenetres(QWidget& dialogue);
// Runs the dialog modally above every window of the program, shown, raised and active before its
// loop starts, so that it takes the keys; returns what exec returns.
int ExecuterAuPremierPlan(QDialog& dialogue);

// Puts the Qt boxes behind AfficherMessage and SaisirTexte. The boxes open over the active
// window, else over `parent`. Answers prepared by tests (PreparerReponses, PreparerSaisies) still
// come first and show nothing.
void InstallerDialogues(QWidget* parent = nullptr);

// The box of a message, ready to show: icon, title (by default "Avertissement", "Information",
// "Confirmation" or "Erreur"), text and buttons; Enter presses the first button and Esc (or
// closing the box) gives "Annuler", else "Non", else "OK".
std::unique_ptr<QMessageBox> CreerBoiteMessage(const MessageAffiche& message, QWidget* parent);
// The answer of a button of such a box; the Esc answer for a box closed without a button.
ReponseMessage ReponseDeBoite(const QMessageBox& boite);

// Shows the box modally and returns the answer.
ReponseMessage MontrerBoiteMessage(const MessageAffiche& message, QWidget* parent = nullptr);

// The input box: prompt, value, "OK" and "Annuler".
std::unique_ptr<QInputDialog> CreerBoiteSaisie(const std::string& titre, const std::string& invite,
                                               const std::string& valeur, QWidget* parent);
bool MontrerBoiteSaisie(const std::string& titre, const std::string& invite, std::string& valeur,
                        QWidget* parent = nullptr);

// The least width of a window for its title bar to show its caption whole ("Confi… ation"): the
// caption's width and room for the title bar's icon and buttons.
int LargeurPourTitre(const QWidget& fenetre);
// Keeps a dialog that sizes itself from its layout at least LargeurPourTitre wide; call once its
// title is set.
void GarderLargeurTitre(QDialog& boite);
