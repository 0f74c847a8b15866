#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sched.h>
#include <unistd.h>

#include <functional>

#include "core/Cp1252.h"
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

// Runs `corps` in a child process of its own mount namespace, where a small tmpfs ("size=64k",
// "ro"...) is mounted on `point`, so that a full or read-only disk is real and nobody else sees
// it. The child's verdict comes back as text: empty when `corps` found what it expected. Returns
// false when the system does not let this process mount (not the superuser): the caller skips.
bool DansUnDisque(const fs::path& point, const std::string& options, unsigned long drapeaux,
                  const std::function<std::string()>& corps, std::string& verdict)
{
    int tube[2];
    if (::pipe(tube) != 0) return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        std::string r;
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", point.c_str(), "tmpfs", drapeaux, options.c_str()) != 0)
            ::_exit(2);
        r = corps();
        if (!r.empty() && ::write(tube[1], r.data(), r.size()) < 0) ::_exit(1);
        ::_exit(0);
    }
    ::close(tube[1]);
    verdict.clear();
    char tampon[4096];
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) verdict.append(tampon, static_cast<size_t>(n));
    ::close(tube[0]);
    int etat = 0;
    ::waitpid(pid, &etat, 0);
    if (WIFEXITED(etat) && WEXITSTATUS(etat) == 2) return false;
    if (!(WIFEXITED(etat) && WEXITSTATUS(etat) == 0)) verdict += " (the child process failed)";
    return true;
}

// "" when `texte` holds `attendu`, else what went wrong.
std::string Contient(const std::string& texte, const std::string& attendu)
{
    return texte.find(attendu) != std::string::npos ? std::string() : "« " + attendu + " » not in « " + texte + " »\n";
}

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

// A damaged file's line quoted in a message: its control characters (an escape a terminal would
// obey, a NUL that would end the message, a C1 control) each show as one '?'.
TEST(NomsDeFichiers, FileLinesAreQuotedWithoutTheirControlCharacters)
{
    const std::string cause = std::string("'1\x1b[2J") + '\0' + "2\xC2\x85' n'est pas un nombre";
    EXPECT_EQ(ErreurLigneFichier("Essai.txt", 3, cause),
              "Erreur de lecture du fichier Essai.txt, ligne 3 : '1?[2J?2?' n'est pas un nombre");
    EXPECT_EQ(MessageFichierMalForme("Essai.txt", 4, cause),
              "Le fichier Essai.txt est mal formé à la ligne 4 : '1?[2J?2?' n'est pas un nombre");
    EXPECT_EQ(TexteVisible("é\tà\x7F"), "é?à?");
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

TEST_F(DossierProgramme, AFullDiskAtFirstStartSaysSo)
{
    // The shipped files do not fit in 64 KiB: the copy stops short of space, and the box says why.
    Ecrire(ressources / "Grand.dta", std::string(200 * 1024, 'x'));
    fs::create_directories(programme);
    std::string verdict;
    if (!DansUnDisque(programme, "size=64k", 0, [&] {
            if (PreparerRepertoireProgramme(programme, ressources)) return std::string("the start went through");
            if (MessagesEnregistres().size() != 1) return std::string("not one box");
            std::string r = Contient(MessagesEnregistres()[0].texte, "plus de place sur le disque");
            // No cut copy is left under the file's own name.
            std::error_code ec;
            if (fs::exists(programme / "Grand.dta", ec)) r += "a cut Grand.dta was left\n";
            return r;
        }, verdict))
        GTEST_SKIP() << "mounting a small disk needs the superuser";
    EXPECT_EQ(verdict, "");
}

TEST_F(DossierProgramme, AReadOnlyFolderGivesItsOwnCauseAndOneBoxPerAction)
{
    // A read-only disk, and for an ordinary user a folder without write permission: the cause
    // shown is the folder's, not the lock file that could not be created.
    ASSERT_TRUE(PreparerRepertoireProgramme(programme, ressources));
    auto essai = [&](const std::string& cause) {
        std::string r;
        EffacerMessagesEnregistres();
        for (const char* nom : {"premier.txt", "ColorsScreen.txt"}) {
            std::string erreur;
            if (EcrireFichierTexte((programme / nom).string(), {"ligne"}, &erreur)) r += "wrote " + std::string(nom) + "\n";
            r += Contient(erreur, cause);
            r += Contient(erreur, nom);
        }
        // One action writing several files of the folder shows its cause once; the next action
        // shows it again.
        for (int action = 0; action < 2; ++action) {
            DebutActionUtilisateur();
            for (const char* nom : {"a.txt", "b.txt", "c.txt"}) {
                std::string erreur;
                EcrireFichierTexte((programme / nom).string(), {"ligne"}, &erreur);
                AfficherMessage(TypeMessage::Erreur, erreur);
            }
        }
        if (MessagesEnregistres().size() != 2) r += std::to_string(MessagesEnregistres().size()) + " boxes for two actions\n";
        for (const MessageAffiche& m : MessagesEnregistres()) r += Contient(m.texte, cause);
        // Another cause within the same action still shows.
        AfficherMessage(TypeMessage::Erreur, MessageErreurFichier("d'écrire", "x", std::make_error_code(std::errc::no_space_on_device)));
        if (MessagesEnregistres().size() != 3) r += "a second cause was folded\n";
        EffacerMessagesEnregistres();
        return r;
    };
    std::string verdict;
    if (DansUnDisque(programme, "size=1m", MS_RDONLY, [&] { return essai("support en lecture seule"); }, verdict))
        EXPECT_EQ(verdict, "");
    else
        std::cout << "[ skipped  ] the read-only disk needs the superuser\n";
    if (::geteuid() != 0) {
        fs::permissions(programme, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(essai("accès refusé"), "");
        fs::permissions(programme, fs::perms::owner_all);
    }
}

}  // namespace
