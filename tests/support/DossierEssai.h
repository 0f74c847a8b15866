// A scratch folder for the running test, named after the process and the test so that tests run
// in parallel never share one; anything a previous run left there is removed first.
#pragma once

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
