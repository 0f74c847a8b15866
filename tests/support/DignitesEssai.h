// The state the dignity tests start from, whether they read the tables or the printed pages: the
// chart "Test" of 1 January 2000 (ThemeEssai.h) in a program folder of its own, the medieval
// options written there by the test, and the day triplicity of Cancer, which those options
// change, given back after.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Cp1252.h"
#include "core/Dignites.h"
#include "core/Varglob.h"
#include "support/DossierEssai.h"
#include "support/RepertoireProgrammeEssai.h"
#include "support/ThemeEssai.h"

class TDignitesEssai : public ::testing::Test {
protected:
    // `fichiersLivres`: the folder holds the shipped files (the pages' fonts and texts).
    TDignitesEssai(std::string prefixe, bool fichiersLivres) : prefixe_(std::move(prefixe)), livres_(fichiersLivres) {}
    void SetUp() override
    {
        PreparerCalculTheme(FicheTestParis2000());
        repertoire_.emplace(TRepertoireProgrammeEssai::TDossierDonne{
            livres_ ? NouveauDossierProgrammeEssai(prefixe_) : NouveauDossierEssai(prefixe_)});
        dossier = repertoire_->dossier;
    }
    void TearDown() override
    {
        TriplicitesJour[4] = 5;
        repertoire_.reset();
    }
    void Options(const std::vector<std::string>& lignes)
    {
        ASSERT_TRUE(EcrireFichierTexte((dossier / "OptionsMedieval.def").string(), lignes));
    }
    std::filesystem::path dossier;

private:
    std::string prefixe_;
    bool livres_;
    std::optional<TRepertoireProgrammeEssai> repertoire_;
};
