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

bool TFichierTextes::Ouvrir(const std::string& nom, std::string* erreur)
{
    nom_ = nom;
    lignes_.clear();
    return LireFichierTexte(CheminFichier(nom), lignes_, erreur);
}
