/*
 * Keeps lists of lines in one in-memory map, keyed by case-folded name, behind one mutex.
 */
#include "FichiersTravail.h"

#include <map>
#include <mutex>

#include "Fichiers.h"

namespace {

std::mutex verrou;

// Call only with verrou held: the reference returned gives the bare map.
std::map<std::string, std::vector<std::string>>& Fichiers()
{
    static std::map<std::string, std::vector<std::string>> f;
    return f;
}

}  // namespace

void EcrireFichierTravail(const std::string& nom, const std::vector<std::string>& lignes)
{
    const std::lock_guard<std::mutex> garde(verrou);
    Fichiers()[MinusculesNomFichier(nom)] = lignes;
}

bool LireFichierTravail(const std::string& nom, std::vector<std::string>& lignes, std::string* erreur)
{
    const std::lock_guard<std::mutex> garde(verrou);
    const auto f = Fichiers().find(MinusculesNomFichier(nom));
    // A name written with an empty list is still found; a failure leaves `lignes` untouched.
    if (f == Fichiers().end()) {
        if (erreur) *erreur = "Impossible de lire le fichier de travail " + nom + " : aucun calcul ne l'a encore écrit";
        return false;
    }
    // A copy, so a later rewrite or clearing cannot change the caller's lines.
    lignes = f->second;
    return true;
}

void EffacerFichiersTravail()
{
    const std::lock_guard<std::mutex> garde(verrou);
    Fichiers().clear();
}
