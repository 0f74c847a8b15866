// The lookup of the prepared texts: whole lines compared exactly, entries closed by "*end",
// first-entry and every-entry modes, and files read from the program folder.
#include "core/Cp1252.h"
#include "core/TextesInterpretation.h"
#include "core/Varglob.h"
#include "support/DossierEssai.h"

#include <gtest/gtest.h>

namespace {

using LignesTextesInterpretation = std::vector<std::string>;

// Two entries under "_SOL 001", one whose body spells another key, text between entries, a key
// line with a trailing blank and one in lower case that must not match.
const LignesTextesInterpretation FixtureTextes = {
    "Notes de l'auteur, _SOL 001 hors entree",
    "_SOL 001",
    "Premier titre",
    "_LUN 002",
    "",
    "*end",
    "ligne entre les entrees",
    "_LUN 002 ",
    "avec un blanc final",
    "*end",
    "_lun 002",
    "en minuscules",
    "*end",
    "_SOL 001",
    "Second titre",
    " *end",
    "*end",
    "_VIDE",
    "*end",
    "_LUN 002",
    "Lune vraie",
    "*end",
};

struct CasCle {
    std::string cle;
    TModeEntrees mode;
    std::vector<TCorpsEntree> attendu;
};

TEST(TextesInterpretation, KeysMatchWholeLinesExactlyAndOnlyOutsideEntries)
{
    const std::vector<CasCle> cas = {
        // Both entries in file order in every-entry mode, the empty body line kept, a body line
        // spelling a key and " *end" shown as text.
        {"_SOL 001", TModeEntrees::Toutes, {{"Premier titre", "_LUN 002", ""}, {"Second titre", " *end"}}},
        {"_SOL 001", TModeEntrees::Premiere, {{"Premier titre", "_LUN 002", ""}}},
        // While a key is sought every line is compared, another entry's body included: the body
        // line "_LUN 002" opens an entry too, running to that entry's "*end".
        {"_LUN 002", TModeEntrees::Toutes, {{""}, {"Lune vraie"}}},
        {"_LUN 002", TModeEntrees::Premiere, {{""}}},
        {"_VIDE", TModeEntrees::Toutes, {{}}},
        // A trailing blank or another case matches only its own spelling.
        {"_LUN 002 ", TModeEntrees::Toutes, {{"avec un blanc final"}}},
        {"_lun 002", TModeEntrees::Toutes, {{"en minuscules"}}},
        {"_SOL 002", TModeEntrees::Toutes, {}},
        {"ligne entre les entrees", TModeEntrees::Toutes, {{"_LUN 002 ", "avec un blanc final"}}},
    };
    for (const CasCle& c : cas) EXPECT_EQ(EntreesDeCle(FixtureTextes, c.cle, c.mode), c.attendu) << c.cle;
}

TEST(TextesInterpretation, TextOutsideEntriesIsNeverShown)
{
    for (auto mode : {TModeEntrees::Premiere, TModeEntrees::Toutes})
        for (const char* cle : {"_SOL 001", "_LUN 002", "_VIDE"})
            for (const TCorpsEntree& corps : EntreesDeCle(FixtureTextes, cle, mode))
                for (const std::string& ligne : corps) {
                    EXPECT_NE(ligne, "ligne entre les entrees");
                    EXPECT_NE(ligne, "Notes de l'auteur, _SOL 001 hors entree");
                    EXPECT_NE(ligne, "*end");
                }
}

TEST(TextesInterpretation, AnEntryWithoutEndRunsToTheEndOfTheFile)
{
    const LignesTextesInterpretation lignes = {"_A", "un", "*end", "_B", "deux", "trois"};
    EXPECT_EQ(EntreesDeCle(lignes, "_B", TModeEntrees::Toutes), (std::vector<TCorpsEntree>{{"deux", "trois"}}));
    EXPECT_EQ(EntreesDeCle({"_B"}, "_B", TModeEntrees::Toutes), (std::vector<TCorpsEntree>{{}}));
}

class FichierTextesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = NouveauDossierEssai("textes");
        avant = RepertoireProgramme;
        RepertoireProgramme = dossier.string() + "/";
    }
    void TearDown() override
    {
        RepertoireProgramme = avant;
        std::filesystem::remove_all(dossier);
    }
    std::filesystem::path dossier;
    std::string avant;
};

TEST_F(FichierTextesTest, AFileIsReadAsWindows1252WhateverTheCaseOfItsName)
{
    // "Vénus" and the closing quote ’ (0x92, outside Latin-1) as the shipped files hold them.
    ASSERT_TRUE(EcrireFichierOctets((dossier / "phases_lune.INT").string(),
                                    "_PHASE 001\r\nV\xE9nus l\x92\xE9toile\r\n*end\r\n"));
    TFichierTextes f;
    std::string erreur;
    ASSERT_TRUE(f.Ouvrir("Phases_Lune.int", &erreur)) << erreur;
    EXPECT_EQ(f.Entrees("_PHASE 001", TModeEntrees::Premiere),
              (std::vector<TCorpsEntree>{{"Vénus l’étoile"}}));
}

TEST_F(FichierTextesTest, AMissingFileFailsWithAFrenchCauseNamingIt)
{
    TFichierTextes f;
    std::string erreur;
    EXPECT_FALSE(f.Ouvrir("PLinSign.int", &erreur));
    EXPECT_NE(erreur.find("PLinSign.int"), std::string::npos) << erreur;
}

}  // namespace
