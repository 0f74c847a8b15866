/*
 * Checks that a request for a help page opens it from the program's help folder and that a refused
 * one leaves a warning. The fixture builds a scratch folder with two pages, points the program's
 * directory at it and installs an opener that only records the URLs it receives. The tests then
 * judge those URLs and the recorded messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "platform/Aide.h"
#include "support/DossierEssai.h"

namespace fs = std::filesystem;

class Aide : public ::testing::Test {
protected:
    fs::path dossier;
    std::string repertoireAvant;
    std::vector<QUrl> ouvertes;

    void SetUp() override
    {
        repertoireAvant = RepertoireProgramme;
        dossier = NouveauDossierEssai("aide");
        fs::create_directories(dossier / "help");
        std::ofstream(dossier / "help" / "TransitsMobiles.htm") << "<html></html>";
        std::ofstream(dossier / "help" / "index.htm") << "<html></html>";
        RepertoireProgramme = dossier.string() + "/";
        EffacerMessagesEnregistres();
        // The opener captures this fixture, so TearDown has to uninstall it before the fixture is
        // destroyed.
        InstallerOuvreurAide([this](const QUrl& url) {
            ouvertes.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        InstallerOuvreurAide(nullptr);
        RepertoireProgramme = repertoireAvant;
        EffacerMessagesEnregistres();
        fs::remove_all(dossier);
    }
};

TEST_F(Aide, TopicPageOpensFromTheHelpFolder)
{
    EXPECT_TRUE(OuvrirAide("TransitsMobiles.htm"));
    // Asked for in lower case, the page must still open under the spelling it has on disk.
    EXPECT_TRUE(OuvrirAide("transitsmobiles.htm"));
    ASSERT_EQ(ouvertes.size(), 2u);
    const QString attendu = QString::fromStdString((dossier / "help" / "TransitsMobiles.htm").string());
    EXPECT_EQ(ouvertes[0].toLocalFile(), attendu);
    EXPECT_EQ(ouvertes[1].toLocalFile(), attendu);
    EXPECT_TRUE(MessagesEnregistres().empty());
}

TEST_F(Aide, MissingPageGivesAFrenchWarning)
{
    EXPECT_FALSE(OuvrirAide("Absente.htm"));
    // A path climbing out of the help folder is refused like an absent page, with its own warning,
    // hence two messages below.
    EXPECT_FALSE(OuvrirAide("../../etc/passwd"));
    EXPECT_TRUE(ouvertes.empty());
    ASSERT_EQ(MessagesEnregistres().size(), 2u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Avertissement);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "La page d'aide « Absente.htm » est introuvable.");
}
