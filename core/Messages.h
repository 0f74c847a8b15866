// Every message box and input box of the program goes through these two calls, so that the
// core can warn without knowing Qt, and tests can answer and record what the user would see.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The library's header defines OK as a macro: a unit that includes it before this one must still
// read the answers' names.
#pragma push_macro("OK")
#undef OK

enum class TypeMessage { Avertissement, Information, Confirmation, Erreur };

// The buttons a box offers, with the answers they give ("OK", "Oui", "Non", "Annuler").
enum class BoutonsMessage { OK, OuiNon, OuiNonAnnuler, OKAnnuler };
enum class ReponseMessage { OK, Oui, Non, Annuler };

struct MessageAffiche {
    TypeMessage type;
    std::string texte;   // UTF-8
    std::string titre;
    BoutonsMessage boutons;
};

using TAfficheurMessage = std::function<ReponseMessage(const MessageAffiche&)>;
// An input box: the prompt, the current value (changed in place); true when the user chose "OK".
using TSaisieTexte =
    std::function<bool(const std::string& titre, const std::string& invite, std::string& valeur)>;

ReponseMessage AfficherMessage(TypeMessage type, const std::string& texte,
                               BoutonsMessage boutons = BoutonsMessage::OK,
                               const std::string& titre = "");
bool SaisirTexte(const std::string& titre, const std::string& invite, std::string& valeur);

// A text read from a file, ready to be quoted in a message: each control character, C0 (a NUL
// byte among them, which would end the message wherever it passes as a C string, an escape that
// a terminal would obey), DEL or C1, becomes '?'.
std::string TexteVisible(const std::string& texte);

// A user action starts (a click or a key, the window layer calls this). Within one action, an
// error box that ends with a cause of the whole folder or disk (CauseCommuneAuDossier) already
// shown in it is not shown again: a read-only or full folder fails every file an action writes,
// and one box says so. Before the first action every box shows.
void DebutActionUtilisateur();

// The error boxes shown since the program started: a caller tells whether a step it ran has
// reported its failure itself.
uint64_t NombreErreursAffichees();

// The window layer installs its dialogs here; without one, messages are only recorded.
void InstallerAfficheurMessage(TAfficheurMessage afficheur);
void InstallerSaisieTexte(TSaisieTexte saisie);

// Test support: every message shown since the last clear, and the answers to give next
// (first in, first out; when empty the default answer is OK, or Oui for a question).
std::vector<MessageAffiche>& MessagesEnregistres();
void PreparerReponses(std::vector<ReponseMessage> reponses);
void PreparerSaisies(std::vector<std::string> valeurs);  // an empty queue answers "Annuler"
void EffacerMessagesEnregistres();  // also ends the current action

#pragma pop_macro("OK")
