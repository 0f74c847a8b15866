// An atlas file of the test's own: the towns given, in the order given, each field laid where
// the program's record table reads it.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Cp1252.h"
#include "core/FicheClient.h"

inline bool EcrireAtlasEssai(const std::filesystem::path& chemin, const std::vector<TFicheVille>& villes)
{
    std::string octets;
    for (const TFicheVille& v : villes) {
        std::array<uint8_t, TailleFicheVille> o{};
        const std::string* textes[] = {&v.Ville, &v.Region, &v.Lat, &v.Long, &v.Code, &v.Fuseau, &v.Cle};
        for (size_t k = 0; k < ChampsFicheVille.size(); ++k)
            EcrireChaineCourte(o.data() + ChampsFicheVille[k].decalage, ChampsFicheVille[k].capacite, *textes[k]);
        octets.append(reinterpret_cast<const char*>(o.data()), o.size());
    }
    return EcrireFichierOctets(chemin.string(), octets);
}
