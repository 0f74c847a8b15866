/*
 * Keeps a journal of messages and prompts and finds the answer to each in a fixed order: a
 * prepared one first, then the installed dialog, then a default. An error whose folder-wide cause
 * was already shown in the current action returns before that path. The state is one set of
 * file-level variables without a lock, shared by all callers.
 */
#include "Messages.h"

#include <deque>
#include <set>

#include "Fichiers.h"

namespace {
TAfficheurMessage afficheur;
TSaisieTexte saisie;
std::vector<MessageAffiche> enregistres;
std::deque<ReponseMessage> reponses;
std::deque<std::string> saisies;
bool actionEnCours = false;
std::set<std::string> causesMontrees;  // the folder-wide causes shown in the current action
uint64_t erreursAffichees = 0;

ReponseMessage ReponseParDefaut(BoutonsMessage boutons)
{
    return boutons == BoutonsMessage::OK || boutons == BoutonsMessage::OKAnnuler
               ? ReponseMessage::OK
               : ReponseMessage::Oui;
}
}  // namespace

ReponseMessage AfficherMessage(TypeMessage type, const std::string& texte, BoutonsMessage boutons,
                               const std::string& titre)
{
    if (type == TypeMessage::Erreur && actionEnCours) {
        const std::string cause = CauseCommuneAuDossier(texte);
        // Returning here leaves the journal, the error count and the prepared answers untouched:
        // three files failing for one cause in an action give one entry and a count of one.
        if (!cause.empty() && !causesMontrees.insert(cause).second) return ReponseParDefaut(boutons);
    }
    MessageAffiche m{type, texte, titre, boutons};
    enregistres.push_back(m);
    if (type == TypeMessage::Erreur) ++erreursAffichees;
    if (!reponses.empty()) {
        ReponseMessage r = reponses.front();
        reponses.pop_front();
        return r;
    }
    // The dialog gets the local copy, not the journal's element: a message shown while it is open
    // may grow the vector and move its elements.
    if (afficheur) return afficheur(m);
    return ReponseParDefaut(boutons);
}

bool SaisirTexte(const std::string& titre, const std::string& invite, std::string& valeur)
{
    enregistres.push_back({TypeMessage::Information, invite, titre, BoutonsMessage::OKAnnuler});
    if (!saisies.empty()) {
        valeur = saisies.front();
        saisies.pop_front();
        return true;
    }
    if (saisie) return saisie(titre, invite, valeur);
    // Without a prepared text or a dialog, `valeur` stays as the caller gave it.
    return false;
}

std::string TexteVisible(const std::string& texte)
{
    std::string r;
    r.reserve(texte.size());
    for (size_t i = 0; i < texte.size(); ++i) {
        // Unsigned, because where char is signed the bytes of an accented letter would be negative
        // and pass the test below 0x20.
        const auto c = static_cast<unsigned char>(texte[i]);
        // The C1 controls U+0080..U+009F, two bytes in UTF-8: one '?'.
        if (c == 0xC2 && i + 1 < texte.size() && static_cast<unsigned char>(texte[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(texte[i + 1]) <= 0x9F) {
            r += '?';
            ++i;
        } else {
            r += c < 0x20 || c == 0x7F ? '?' : texte[i];
        }
    }
    return r;
}

void DebutActionUtilisateur()
{
    actionEnCours = true;
    causesMontrees.clear();
}

uint64_t NombreErreursAffichees() { return erreursAffichees; }

void InstallerAfficheurMessage(TAfficheurMessage a) { afficheur = std::move(a); }
void InstallerSaisieTexte(TSaisieTexte s) { saisie = std::move(s); }
std::vector<MessageAffiche>& MessagesEnregistres() { return enregistres; }
void PreparerReponses(std::vector<ReponseMessage> r) { reponses.assign(r.begin(), r.end()); }
void PreparerSaisies(std::vector<std::string> v) { saisies.assign(v.begin(), v.end()); }
// The error count and the installed dialogs stay, so the count is to be compared between two
// moments, not with zero.
void EffacerMessagesEnregistres()
{
    enregistres.clear();
    reponses.clear();
    saisies.clear();
    actionEnCours = false;
    causesMontrees.clear();
}
