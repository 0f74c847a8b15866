// The common toolkit of the technique windows sits below every family: what two families share
// lives in techniques/commun/ or lower, never in one family that the toolkit then reaches up into.
// The rule is read from the sources themselves, so that a new file of the toolkit is held to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "VespraChemins.h"

TEST(CommunSansFamille, NoFileOfTheToolkitIncludesAFamilysHeader)
{
    const std::filesystem::path commun = std::filesystem::path(VESPRA_RESOURCES_DIR) / ".." / "techniques" / "commun";
    ASSERT_TRUE(std::filesystem::is_directory(commun)) << commun;
    // A quoted include: a path from the tree's root names its layer; a bare name is a file beside
    // the includer, which must then be one of the toolkit's own.
    const std::regex inclusion(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const std::regex permise(R"(^(core|platform|drawing|data|app|techniques/commun)/[^/]+$)");
    int fichiers = 0;
    for (const auto& entree : std::filesystem::directory_iterator(commun)) {
        ++fichiers;
        std::ifstream f(entree.path());
        std::string ligne;
        for (int numero = 1; std::getline(f, ligne); ++numero) {
            std::smatch m;
            if (!std::regex_search(ligne, m, inclusion)) continue;
            const std::string cible = m[1];
            const bool voisin = cible.find('/') == std::string::npos && std::filesystem::exists(commun / cible);
            EXPECT_TRUE(voisin || std::regex_match(cible, permise))
                << entree.path().filename().string() << ":" << numero << " includes " << cible;
        }
    }
    EXPECT_GT(fichiers, 0);
}
