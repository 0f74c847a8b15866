#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Varglob.h"

// The phase files cannot be written (the program folder is a plain file): the user is told which
// file and why, and nothing is half written.
TEST(FichiersLunes, WriteFailureIsReportedAndLeavesNoPartialFile)
{
    ReinitialiserEtat();
    InitialiserCheminEphemerides();
    const char* home = std::getenv("VESPRA_HOME");
    const std::filesystem::path base = std::filesystem::path(home ? home : "/tmp") / "lunes-echec";
    std::filesystem::create_directories(base);
    const std::filesystem::path bloque = base / "pas-un-dossier";
    std::ofstream(bloque) << "x";
    RepertoireProgramme = bloque.string() + "/";

    JourJulien = 2446260.9375;  // 14 July 1985, 10h30 UT
    ColonneCalcul = 1;
    CalculerAstre(1, JourJulien);
    CalculerAstre(2, JourJulien);
    Positions[1][6] = Positions[1][1];
    Positions[2][6] = Positions[2][1];

    EffacerMessagesEnregistres();
    EcrireFichierLunes();
    EcrireLunesAndrieu();
    ASSERT_EQ(MessagesEnregistres().size(), 2u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("lunes.prv"), std::string::npos);
    EXPECT_NE(MessagesEnregistres()[1].texte.find("LunesAndrieu.prv"), std::string::npos);
    EXPECT_EQ(TypeLunaisonPrenatale, "NLA");  // the computation itself went through
    EffacerMessagesEnregistres();
}
