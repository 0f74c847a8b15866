// The natal chart "Equinoxe,Test" (the record of FixtureRetours.h, computed here without the
// shipped settings) as the windows that take a natal chart alone compute from it: a program folder
// of its own, the symbol font, the wheel turned with the Ascendant on the left, and the chart
// computed and kept as the reference with glyphs 7° apart. A fixture may set its aspects first.
#pragma once

#include <gtest/gtest.h>

#include <QtGlobal>

#include <filesystem>
#include <optional>
#include <string>

#include "core/Angles.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "support/RepertoireProgrammeEssai.h"
#include "support/ThemeEssai.h"

inline const TFicheClient FicheEquinoxeNatal{"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich",
                                             "51.29",         "000.00", "0", ""};

class FixtureEquinoxeNatal : public ::testing::Test {
protected:
    explicit FixtureEquinoxeNatal(std::string prefixe) : prefixe_(std::move(prefixe)) {}
    void SetUp() override
    {
        PreparerCalculTheme(FicheEquinoxeNatal);
        repertoire_.emplace(prefixe_);
        dossier = repertoire_->dossier;
        NomPoliceSymboles = "Vespra S";
        Orientation = 'o';
        AvantCalcul();
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        CopierRadix();
    }
    void TearDown() override
    {
        qunsetenv("VESPRA_PRINT_PDF");
        repertoire_.reset();
    }
    virtual void AvantCalcul() {}
    std::filesystem::path dossier;

private:
    std::string prefixe_;
    std::optional<TRepertoireProgrammeEssai> repertoire_;
};
