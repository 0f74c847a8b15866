// An atlas file of the test's own: the towns given, in the order given, each written as the
// program writes an atlas record.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/Cp1252.h"
#include "core/FicheClient.h"

inline bool EcrireAtlasEssai(const std::filesystem::path& chemin, const std::vector<TFicheVille>& villes)
{
    std::string octets;
    for (const TFicheVille& v : villes) {
        const TOctetsFicheVille o = FicheVilleVersOctets(v);
        octets.append(reinterpret_cast<const char*>(o.data()), o.size());
    }
    return EcrireFichierOctets(chemin.string(), octets);
}
