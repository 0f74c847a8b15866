// A scratch folder for the running test, named after the process and the test so that tests run
// in parallel never share one; anything a previous run left there is removed first.
#pragma once

#include "VespraChemins.h"
#include <filesystem>
#include <string>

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
