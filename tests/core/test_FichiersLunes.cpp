#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Ephemeride.h"
#include "core/FichiersTravail.h"
#include "core/Messages.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Varglob.h"

// The phase files are working files of the windows: a program folder that cannot be written (a
// plain file here) stops nothing and shows nothing, and the phases are there for the windows.
TEST(FichiersLunes, AProgramFolderThatCannotBeWrittenStopsNothing)
{
    ReinitialiserEtat();
    InitialiserCheminEphemerides();
    EffacerFichiersTravail();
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
    const std::vector<std::string> lunes = LignesLunes(LunesDuTheme());
    const std::vector<std::string> andrieu = LignesLunesAndrieu();
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_EQ(lunes.size(), 64u);
    EXPECT_EQ(andrieu.size(), 96u);
    EXPECT_EQ(TypeLunaisonPrenatale, "NLA");
    std::filesystem::remove_all(base);
}
