#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "support/DossierEssai.h"

namespace fs = std::filesystem;

namespace {

void Ecrire(const fs::path& p, const std::string& texte)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << texte;
}

std::string Lire(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A scratch program folder and a scratch set of shipped resources, and the state they change.
class DossierProgramme : public ::testing::Test {
protected:
    fs::path racine, ressources, programme;
    std::string repertoireAvant;

    void SetUp() override
    {
        racine = NouveauDossierEssai("fichiers");
        ressources = racine / "resources";
        programme = racine / "home" / "vespra";
        Ecrire(ressources / "ColorsScreen.txt", "clWhite\r\n");
        Ecrire(ressources / "ZoomFactor.def", "100\r\n");
        Ecrire(ressources / "help" / "Accueil.htm", "<html></html>");
        repertoireAvant = RepertoireProgramme;
        EffacerMessagesEnregistres();
    }
    void TearDown() override
    {
        RepertoireProgramme = repertoireAvant;
        EffacerMessagesEnregistres();
        fs::remove_all(racine);
    }
};

}  // namespace

TEST_F(DossierProgramme, FirstStartCopiesResourcesAndSetsTheFolder)
{
    ASSERT_TRUE(PreparerRepertoireProgramme(programme, ressources));
    EXPECT_EQ(RepertoireProgramme, programme.string() + "/");
    EXPECT_EQ(Lire(programme / "ColorsScreen.txt"), "clWhite\r\n");
    EXPECT_TRUE(fs::exists(programme / "help" / "Accueil.htm"));
    EXPECT_TRUE(MessagesEnregistres().empty());
    // No temporary copy is left behind.
    for (const auto& e : fs::recursive_directory_iterator(programme))
        EXPECT_EQ(e.path().filename().string().find(".copie"), std::string::npos) << e.path();
}

TEST_F(DossierProgramme, LaterStartAddsMissingFilesAndKeepsTheUsers)
{
    ASSERT_TRUE(PreparerRepertoireProgramme(programme, ressources));
    Ecrire(programme / "ColorsScreen.txt", "clBlack\r\n");         // the user's choice
    fs::rename(programme / "ZoomFactor.def", programme / "Zoomfactor.def");  // another spelling
    Ecrire(ressources / "Nouveau.def", "1\r\n");                     // shipped by a later version
    Ecrire(ressources / "help" / "Transits.htm", "t");

    EXPECT_EQ(CopierFichiersManquants(ressources, programme), 2);
    EXPECT_EQ(Lire(programme / "ColorsScreen.txt"), "clBlack\r\n");
    EXPECT_FALSE(fs::exists(programme / "ZoomFactor.def"));  // no second copy under the other case
    EXPECT_TRUE(fs::exists(programme / "Nouveau.def"));
    EXPECT_TRUE(fs::exists(programme / "help" / "Transits.htm"));
    EXPECT_EQ(CopierFichiersManquants(ressources, programme), 0);
}

TEST_F(DossierProgramme, ProgramsStartingTogetherInstallEveryFileWhole)
{
    // Test runs start several programs on one program folder at once.
    const std::string contenu(64 * 1024, 'x');
    for (int i = 0; i < 40; ++i) Ecrire(ressources / ("Table" + std::to_string(i) + ".dta"), contenu);
    std::vector<pid_t> enfants;
    for (int k = 0; k < 4; ++k) {
        pid_t p = fork();
        if (p == 0) _exit(CopierFichiersManquants(ressources, programme) < 0 ? 1 : 0);
        enfants.push_back(p);
    }
    for (pid_t p : enfants) {
        int etat = 0;
        waitpid(p, &etat, 0);
        EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    }
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Lire(programme / ("Table" + std::to_string(i) + ".dta")), contenu) << i;
    for (const auto& e : fs::directory_iterator(programme))
        EXPECT_EQ(e.path().filename().string().find(".copie"), std::string::npos) << e.path();
}

TEST_F(DossierProgramme, UnusableFolderIsReportedAndLeavesTheFolderAsItWas)
{
    Ecrire(racine / "fichier", "x");  // a file where the folder should go
    RepertoireProgramme = "/ancien/";
    EXPECT_FALSE(PreparerRepertoireProgramme(racine / "fichier" / "vespra", ressources));
    EXPECT_EQ(RepertoireProgramme, "/ancien/");
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("Impossible de créer le dossier du programme"),
              std::string::npos);
}

TEST_F(DossierProgramme, NamesResolveWithoutRegardToLetterCase)
{
    ASSERT_TRUE(PreparerRepertoireProgramme(programme, ressources));
    Ecrire(programme / "LocCities.dta", "villes");
    Ecrire(programme / "Thème Éric.cht", "t");
    const std::string dir = programme.string() + "/";

    EXPECT_EQ(CheminFichier("loccities.dta"), dir + "LocCities.dta");
    EXPECT_EQ(CheminFichier("LOCCITIES.DTA"), dir + "LocCities.dta");
    EXPECT_EQ(CheminFichier("thème éric.cht"), dir + "Thème Éric.cht");
    EXPECT_EQ(CheminFichier("HELP/accueil.HTM"), dir + "help/Accueil.htm");
    // A name that matches nothing keeps its spelling, inside the program folder.
    EXPECT_EQ(CheminFichier("Nouveau.prv"), dir + "Nouveau.prv");
    EXPECT_EQ(CheminFichier("Images/Carte.gif"), dir + "Images/Carte.gif");
    EXPECT_EQ(CheminFichier("/etc/hostname"), "/etc/hostname");
    EXPECT_TRUE(FichierProgrammeExiste("colorsscreen.TXT"));
    EXPECT_FALSE(FichierProgrammeExiste("Absent.def"));

    // Two spellings of one name: the exact one wins, else always the same one.
    Ecrire(programme / "aspaster.def", "0");
    Ecrire(programme / "AspAster.def", "1");
    EXPECT_EQ(CheminFichier("AspAster.def"), dir + "AspAster.def");
    EXPECT_EQ(CheminFichier("ASPASTER.DEF"), dir + "AspAster.def");
}

TEST(NomsDeFichiers, ForeignNamesAreConfinedToTheirFolder)
{
    struct Cas {
        std::string nom, confine;
    } cas[] = {
        {"Dupont Jean.cht", "Dupont Jean.cht"},
        {"Thème d'Éloïse.cht", "Thème d'Éloïse.cht"},
        {"../../.bashrc", ".bashrc"},
        {"..", ""},
        {".", ""},
        {"/etc/passwd", "etcpasswd"},
        {"C:\\Windows\\x.opt", "C:Windowsx.opt"},
        {"a\nb\tc\x7f.opt", "abc.opt"},
        {"a\xC2\x85" "b", "ab"},  // C1 control
        {"....//x", "x"},
        {"Jean...cht", "Jean.cht"},
    };
    for (const auto& c : cas) EXPECT_EQ(NomFichierConfine(c.nom), c.confine) << c.nom;
}

TEST(NomsDeFichiers, RefusalWarnsInFrench)
{
    EffacerMessagesEnregistres();
    EXPECT_TRUE(NomFichierAccepte("Dupont.cht"));
    EXPECT_TRUE(MessagesEnregistres().empty());
    for (const char* mauvais : {"../x.cht", "a/b.cht", "", "x\r.cht"}) {
        EffacerMessagesEnregistres();
        EXPECT_FALSE(NomFichierAccepte(mauvais)) << mauvais;
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Avertissement);
        EXPECT_EQ(MessagesEnregistres()[0].texte.rfind("Nom de fichier incorrect", 0), 0u);
    }
    EffacerMessagesEnregistres();
}

TEST(NomsDeFichiers, UserFolderFollowsTheEnvironment)
{
    auto garder = [](const char* n) {
        const char* v = std::getenv(n);
        return std::pair<bool, std::string>(v != nullptr, v ? v : "");
    };
    auto remettre = [](const char* n, const std::pair<bool, std::string>& v) {
        if (v.first) setenv(n, v.second.c_str(), 1);
        else unsetenv(n);
    };
    auto vh = garder("VESPRA_HOME"), xdg = garder("XDG_DATA_HOME"), home = garder("HOME");

    setenv("VESPRA_HOME", "/tmp/v", 1);
    setenv("XDG_DATA_HOME", "/tmp/x", 1);
    setenv("HOME", "/tmp/h", 1);
    EXPECT_EQ(DossierProgrammeUtilisateur(), fs::path("/tmp/v"));
    unsetenv("VESPRA_HOME");
    EXPECT_EQ(DossierProgrammeUtilisateur(), fs::path("/tmp/x/vespra"));
    setenv("XDG_DATA_HOME", "relatif", 1);  // ignored, as the XDG rules say
    EXPECT_EQ(DossierProgrammeUtilisateur(), fs::path("/tmp/h/.local/share/vespra"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DossierProgrammeUtilisateur(), fs::path("/tmp/h/.local/share/vespra"));

    remettre("VESPRA_HOME", vh);
    remettre("XDG_DATA_HOME", xdg);
    remettre("HOME", home);
}
