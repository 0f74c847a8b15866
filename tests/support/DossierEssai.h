// A scratch folder for the running test, named after the process and the test so that tests run
// in parallel never share one; anything a previous run left there is removed first.
#pragma once

#include "VespraChemins.h"
#include "core/Fichiers.h"
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <unistd.h>

inline std::filesystem::path NouveauDossierEssai(const std::string& prefixe)
{
    namespace fs = std::filesystem;
    const fs::path dossier =
        fs::temp_directory_path() / ("vespra-" + prefixe + "-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    return dossier;
}

// A scratch program folder holding the shipped files (the atlas files left out, they are many
// and large), for tests that start windows or load the settings.
inline std::filesystem::path NouveauDossierProgrammeEssai(const std::string& prefixe)
{
    namespace fs = std::filesystem;
    const fs::path dossier = NouveauDossierEssai(prefixe);
    for (const fs::directory_entry& e : fs::directory_iterator(VESPRA_RESOURCES_DIR))
        if (e.is_regular_file() && e.path().extension() != ".cty")
            fs::copy_file(e.path(), dossier / e.path().filename());
    return dossier;
}

// What a folder holds, for a test that watches it: each file below it (its path relative to the
// folder) with its size and its last write time. Two equal states: nothing was created, removed
// or written there in between.
using TEtatDossierEssai = std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;
inline TEtatDossierEssai EtatDossierEssai(const std::filesystem::path& dossier)
{
    namespace fs = std::filesystem;
    TEtatDossierEssai etat;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dossier))
        if (e.is_regular_file())
            etat[fs::relative(e.path(), dossier).generic_string()] = {e.file_size(), e.last_write_time()};
    return etat;
}

// What a folder holds, to the byte: each file below it (its path relative to the folder) with its
// bytes. The writers' lock is left out: every write takes it, and taking it changes no content.
inline std::map<std::string, std::string> OctetsDossierEssai(const std::filesystem::path& dossier)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> octets;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dossier)) {
        if (!e.is_regular_file() || e.path().filename() == NomFichierVerrou) continue;
        std::ifstream f(e.path(), std::ios::binary);
        octets[fs::relative(e.path(), dossier).generic_string()].assign(std::istreambuf_iterator<char>(f),
                                                                      std::istreambuf_iterator<char>());
    }
    return octets;
}
