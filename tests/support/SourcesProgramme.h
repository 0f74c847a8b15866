// The program's own sources (not its tests nor its tools), for the checks that read them.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct SourceProgramme {
    std::string nom;    // relative to the tree's root, with forward slashes ("core/Ephemeride.cpp")
    std::string texte;
};

// Every .cpp and .h of the program's folders below `racine`.
inline std::vector<SourceProgramme> SourcesProgramme(const std::filesystem::path& racine)
{
    std::vector<SourceProgramme> sources;
    for (const char* dossier : {"core", "data", "drawing", "app", "techniques", "platform"})
        for (const auto& e : std::filesystem::recursive_directory_iterator(racine / dossier)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream f(e.path(), std::ios::binary);
            sources.push_back({std::filesystem::relative(e.path(), racine).generic_string(),
                               std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>())});
        }
    return sources;
}
