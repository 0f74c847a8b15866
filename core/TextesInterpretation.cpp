#include "TextesInterpretation.h"

#include "Cp1252.h"
#include "Fichiers.h"

std::vector<TCorpsEntree> EntreesDeCle(const std::vector<std::string>& lignes,
                                       const std::string& cle, TModeEntrees mode)
{
    std::vector<TCorpsEntree> entrees;
    size_t i = 0;
    while (i < lignes.size()) {
        if (lignes[i++] != cle) continue;
        TCorpsEntree corps;
        while (i < lignes.size() && lignes[i] != "*end") corps.push_back(lignes[i++]);
        if (i < lignes.size()) ++i;  // past "*end"
        entrees.push_back(std::move(corps));
        if (mode == TModeEntrees::Premiere) break;
    }
    return entrees;
}

namespace {

// The line where a file of entries stops being one, and why; 0 when it is whole. A file cut
// short, or one that is no text, would otherwise lose every entry after the damage without a
// word: an entry left open swallows what follows it, and a stray line hides no key.
size_t LigneEndommagee(const std::vector<std::string>& lignes, std::string& cause)
{
    if (const size_t k = LigneAvecCaractereControle(lignes)) {
        cause = CauseCaractereControle;
        return k;
    }
    size_t ouverte = 0, entrees = 0;  // the key line of the entry being read, from 1
    for (size_t k = 0; k < lignes.size(); ++k) {
        const std::string& l = lignes[k];
        if (ouverte != 0) {
            if (l == "*end") ouverte = 0;
            // A key after a blank line is the next entry: this one lost its "*end", and would
            // swallow that entry's text.
            else if (!l.empty() && l[0] == '_' && k > 0 && lignes[k - 1].find_first_not_of(" \t") == std::string::npos) {
                cause = "l'entrée « " + lignes[ouverte - 1] + " » n'est pas fermée par « *end » avant la clé suivante";
                return k + 1;
            }
            continue;
        }
        if (l.find_first_not_of(" \t") == std::string::npos) continue;
        if (l[0] != '_') {
            cause = "une clé (ligne commençant par « _ ») y est attendue";
            return k + 1;
        }
        ouverte = k + 1;
        ++entrees;
    }
    if (ouverte != 0) {
        cause = "l'entrée « " + lignes[ouverte - 1] + " » n'est pas fermée par « *end » : le fichier est coupé";
        return ouverte;
    }
    if (entrees == 0) {
        cause = "le fichier ne contient aucune entrée";
        return 1;
    }
    return 0;
}

}  // namespace

bool TFichierTextes::Ouvrir(const std::string& nom, std::string* erreur)
{
    nom_ = nom;
    lignes_.clear();
    if (!LireFichierTexte(CheminFichier(nom), lignes_, erreur)) return false;
    std::string cause;
    if (const size_t ligne = LigneEndommagee(lignes_, cause)) {
        lignes_.clear();
        if (erreur) *erreur = MessageFichierMalForme(nom, ligne, cause);
        return false;
    }
    return true;
}
