// The program's own sources (not its tests nor its tools), for the checks that read them; the
// one walker of the tree for every check that reads sources, its folders named when they are
// others (the tests, the bench).
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

struct SourceProgramme {
    std::string nom;    // relative to the tree's root, with forward slashes ("core/Ephemeride.cpp")
    std::string texte;

    bool Entete() const { return nom.size() > 2 && nom.compare(nom.size() - 2, 2, ".h") == 0; }
    bool Dans(const std::string& dossier) const { return nom.rfind(dossier + "/", 0) == 0; }
};

// Every .cpp and .h below `racine` in `dossiers` (the program's folders unless named; a folder
// that is not there is passed over).
inline std::vector<SourceProgramme> SourcesProgramme(
    const std::filesystem::path& racine,
    std::initializer_list<const char*> dossiers = {"core", "data", "drawing", "app", "techniques", "platform"})
{
    std::vector<SourceProgramme> sources;
    for (const char* dossier : dossiers) {
        if (!std::filesystem::is_directory(racine / dossier)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(racine / dossier)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream f(e.path(), std::ios::binary);
            sources.push_back({std::filesystem::relative(e.path(), racine).generic_string(),
                               std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>())});
        }
    }
    return sources;
}

// A rule over the program's sources: what `trouver` finds in each of them, "file: what it found",
// the files `admises` names (each with the reason it may) passed over. `lues` counts the sources
// read: a tree not found reads none, and finds nothing.
inline std::vector<std::string> FautesDesSources(const std::filesystem::path& racine,
                                                 const std::map<std::string, std::string>& admises,
                                                 const std::function<std::vector<std::string>(const std::string&)>& trouver,
                                                 size_t& lues)
{
    std::vector<std::string> fautes;
    const std::vector<SourceProgramme> sources = SourcesProgramme(racine);
    lues = sources.size();
    for (const SourceProgramme& s : sources) {
        if (admises.count(s.nom)) continue;
        for (const std::string& f : trouver(s.texte)) fautes.push_back(s.nom + ": " + f);
    }
    return fautes;
}
