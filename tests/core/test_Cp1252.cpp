/*
 * Exercises the Windows-1252 and UTF-8 conversions, the length-prefixed strings, line splitting
 * and whole-file reads and writes. The write tests work in a folder of their own, then compare
 * contents, permissions and the sorted list of names, so that a leftover file shows as much as a
 * wrong byte. Tests that need a separate mount namespace or competing writers fork children, which
 * leave through _exit and report by exit status, with a pipe where text must come back.
 */
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Cp1252.h"
#include "support/DossierEssai.h"

TEST(Cp1252, EveryByteOf0x80To0x9F)
{
    // Bytes 81, 8D, 8F, 90 and 9D have no character in the code page; they map to the control code
    // of the same number, so that they too come back unchanged.
    const char* attendus[32] = {"€", "\u0081", "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š",
                                "‹", "Œ", "\u008D", "Ž", "\u008F", "\u0090", "‘", "’", "“",
                                "”", "•", "–", "—", "˜", "™", "š", "›", "œ", "\u009D", "ž", "Ÿ"};
    for (int k = 0; k < 32; ++k) {
        const std::string octet(1, static_cast<char>(0x80 + k));
        EXPECT_EQ(Cp1252VersUtf8(octet), attendus[k]) << std::hex << 0x80 + k;
        EXPECT_EQ(Utf8VersCp1252(attendus[k]), octet) << std::hex << 0x80 + k;
    }
    // Every byte string survives the round trip.
    std::string tous;
    for (int o = 0; o < 256; ++o) tous += static_cast<char>(o);
    EXPECT_EQ(Utf8VersCp1252(Cp1252VersUtf8(tous)), tous);

    EXPECT_EQ(Cp1252VersUtf8("\xE9\x9C\xE0"), "éœà");
    // Characters the code page lacks, and the C1 controls it uses for letters, become '?'.
    EXPECT_EQ(Utf8VersCp1252("Łódź ✓ \u0080"), "?\xF3""d? ? ?");
    // A byte that is not UTF-8 is taken as already encoded.
    EXPECT_EQ(Utf8VersCp1252("caf\xE9"), "caf\xE9");
}

TEST(Cp1252, ShortStrings)
{
    // One length byte and six characters. The 0xAA filling exposes a byte left unwritten: "Chloé"
    // takes five, and the sixth must come out as 0.
    uint8_t champ[1 + 6];
    std::fill(std::begin(champ), std::end(champ), 0xAA);
    EcrireChaineCourte(champ, 6, "Chloé");
    const uint8_t attendu[] = {5, 'C', 'h', 'l', 'o', 0xE9, 0};
    EXPECT_TRUE(std::equal(std::begin(champ), std::end(champ), std::begin(attendu)));
    EXPECT_EQ(LireChaineCourte(champ, 6), "Chloé");

    // Cut to the capacity in characters: six accented letters, six bytes.
    EcrireChaineCourte(champ, 6, "éèêëœàù");
    // The seven letters take 14 bytes in UTF-8, so the cut has to come after conversion; six UTF-8
    // bytes would hold only three of them.
    EXPECT_EQ(champ[0], 6);
    EXPECT_EQ(LireChaineCourte(champ, 6), "éèêëœà");

    // Bytes after the length are ignored; a damaged length stays inside the field.
    const uint8_t sale[] = {2, 'o', 'k', 'x', 'y', 'z', 'w'};
    EXPECT_EQ(LireChaineCourte(sale, 6), "ok");
    const uint8_t abime[] = {200, 'a', 'b', 'c', 'd', 'e', 'f'};
    EXPECT_EQ(LireChaineCourte(abime, 6), "abcdef");
}

TEST(Cp1252, TextFiles)
{
    // UTF-8 when the whole content is valid UTF-8, otherwise Windows-1252.
    EXPECT_EQ(DecoderTexte("\xEF\xBB\xBFLi\xC3\xA8ge"), "Liège");
    // E8 followed by "g" is no UTF-8 sequence, so the whole content is read as Windows-1252, where
    // 80 is the euro sign.
    EXPECT_EQ(DecoderTexte("Li\xE8ge \x80"), "Liège €");
    EXPECT_EQ(DecoderTexte("plain"), "plain");

    using V = std::vector<std::string>;
    EXPECT_EQ(DecouperLignes("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    // An empty line in the middle is kept, but the final line ending opens no further line. Hence
    // "" gives no line and "\n" gives one empty line.
    EXPECT_EQ(DecouperLignes("a\r\n\r\nb\r\n"), (V{"a", "", "b"}));
    EXPECT_EQ(DecouperLignes(""), V{});
    EXPECT_EQ(DecouperLignes("\n"), V{""});

    const std::filesystem::path dossier = NouveauDossierEssai("cp1252");
    const std::string chemin = (dossier / "Vildef.def").string();
    ASSERT_TRUE(EcrireFichierTexte(chemin, {"Bruxelles", "Liège €"}));
    std::string ecrit;
    ASSERT_TRUE(LireFichierOctets(chemin, ecrit));
    EXPECT_EQ(ecrit, "Bruxelles\r\nLi\xE8ge \x80\r\n");
    // The empty last string is written as a CR LF of its own, which is what lets the reading below
    // give five lines again.
    ASSERT_TRUE(EcrireFichierTexte(chemin, {"Liège", "Belgique", "50.38", "5.34", ""}));
    std::string octets;
    ASSERT_TRUE(LireFichierOctets(chemin, octets));
    EXPECT_EQ(octets, "Li\xE8ge\r\nBelgique\r\n50.38\r\n5.34\r\n\r\n");
    V lignes;
    ASSERT_TRUE(LireFichierTexte(chemin, lignes));
    EXPECT_EQ(lignes, (V{"Liège", "Belgique", "50.38", "5.34", ""}));

    std::string erreur;
    EXPECT_FALSE(LireFichierTexte((dossier / "absent.def").string(), lignes, &erreur));
    EXPECT_NE(erreur.find("absent.def"), std::string::npos);
    EXPECT_NE(erreur.find("introuvable"), std::string::npos);
    // A failed write leaves the old file as it was.
    EXPECT_FALSE(EcrireFichierTexte((dossier / "nul/part.txt").string(), {"x"}, &erreur));
    // The same string still held the message about absent.def, so this also shows that the second
    // failure replaced it.
    EXPECT_NE(erreur.find("part.txt"), std::string::npos);
    std::filesystem::remove_all(dossier);
}

// ---- Whole-file writes ---------------------------------------------------------------------------

namespace {

namespace fs = std::filesystem;

// A failed read is not reported: it should show up as a mismatch in the caller's comparison.
std::string Contenu(const fs::path& p)
{
    std::string octets;
    LireFichierOctets(p.string(), octets);
    return octets;
}

// fs::status follows links, so a link gives the rights of its target.
unsigned Droits(const fs::path& p) { return static_cast<unsigned>(fs::status(p).permissions()) & 07777; }

// Sorted because directory iteration has no set order; hidden names are listed too.
std::vector<std::string> NomsDuDossier(const fs::path& dossier)
{
    std::vector<std::string> noms;
    for (const fs::directory_entry& e : fs::directory_iterator(dossier)) noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
}

// Runs `corps` in a child process and gives what it wrote to `sortie` and its exit status.
int DansUnProcessus(const std::function<int(int sortie)>& corps, std::string& lu)
{
    int tube[2];
    if (::pipe(tube) != 0) return -1;
    // The child must end with _exit: returning would carry on with the remaining tests in a second
    // process, and exit would flush buffers copied from the parent.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        ::_exit(corps(tube[1]));
    }
    ::close(tube[1]);
    char tampon[4096];
    // The read ends only once no write end is open, which is why the parent closes its own first.
    // Reading before waitpid also keeps a child with more output than the pipe holds from blocking
    // for good.
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) lu.append(tampon, static_cast<size_t>(n));
    ::close(tube[0]);
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

}  // namespace

TEST(EcrireFichierOctets, KeepsPermissionsFollowsLinksAndWritesNothingElse)
{
    const fs::path dossier = NouveauDossierEssai("ecriture");
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a new
    // file is expected at 0666 & ~022 = 0644.
    const mode_t masque = ::umask(022);
    ::umask(masque);
    fs::create_directories(dossier / "ailleurs");
    // The target does not exist yet: the write has to create it through the link, whose relative
    // path counts from the link's own folder.
    fs::create_symlink("ailleurs/Cible.ini", dossier / "Lien.ini");
    // Names as long as a folder entry allows, once the temporary name is longer than that.
    const std::string long245 = std::string(241, 'n') + ".ini";
    const std::string long255 = std::string(251, 'm') + ".ini";
    struct Cas {
        std::string nom;
        int droitsAvant;  // -1: the file does not exist yet
        std::string ecrit;  // the file the bytes must land in
        unsigned droitsApres;
    } cas[] = {
        {"Neuf.ini", -1, "Neuf.ini", 0666u & ~unsigned(masque)},
        {"Prive.ini", 0600, "Prive.ini", 0600},
        {"Groupe.ini", 0640, "Groupe.ini", 0640},
        {long245, 0604, long245, 0604},
        {long255, -1, long255, 0666u & ~unsigned(masque)},
        {"Lien.ini", -1, "ailleurs/Cible.ini", 0666u & ~unsigned(masque)},
    };
    for (const Cas& c : cas) {
        if (c.droitsAvant >= 0) {
            std::ofstream(dossier / c.nom) << "avant";
            // Set explicitly after creation, so the umask has no part in the rights the write must
            // preserve.
            fs::permissions(dossier / c.nom, static_cast<fs::perms>(c.droitsAvant));
        }
        std::string erreur;
        ASSERT_TRUE(EcrireFichierOctets((dossier / c.nom).string(), "après " + c.nom, &erreur)) << c.nom << erreur;
        EXPECT_EQ(Contenu(dossier / c.ecrit), "après " + c.nom) << c.nom;
        EXPECT_EQ(Droits(dossier / c.ecrit), c.droitsApres) << c.nom;
    }
    // Renaming a new file onto the link's own path would have turned the link into an ordinary
    // file.
    EXPECT_TRUE(fs::is_symlink(dossier / "Lien.ini"));
    // The files written and the link: no temporary file nor lock file left behind.
    EXPECT_EQ(NomsDuDossier(dossier), (std::vector<std::string>{"Groupe.ini", "Lien.ini", "Neuf.ini",
                                                                "Prive.ini", "ailleurs", long255, long245}));
    fs::remove_all(dossier);
}

TEST(EcrireFichierOctets, RefusesWhatItMustNotReplace)
{
    const fs::path dossier = NouveauDossierEssai("ecriture");
    // Renaming over a read-only file needs rights on the folder only, so a write done that way has
    // to check for this case itself.
    std::ofstream(dossier / "Lecture.ini") << "avant";
    fs::permissions(dossier / "Lecture.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(dossier / "Dossier.ini");
    // Opening a pipe for writing normally blocks until someone reads it, so the refusal must come
    // without waiting.
    ASSERT_EQ(::mkfifo((dossier / "Tube.ini").c_str(), 0644), 0);
    struct Cas {
        const char* nom;
        const char* cause;
    } cas[] = {
        {"Lecture.ini", "lecture seule"},
        {"Dossier.ini", "c'est un dossier"},
        {"Tube.ini", "pas un fichier ordinaire"},
        {"absent/Nouveau.ini", "introuvable"},
    };
    for (const Cas& c : cas) {
        std::string erreur;
        EXPECT_FALSE(EcrireFichierOctets((dossier / c.nom).string(), "après", &erreur)) << c.nom;
        EXPECT_NE(erreur.find(std::string("Impossible d'écrire le fichier ") + (dossier / c.nom).string()),
                  std::string::npos) << erreur;
        EXPECT_NE(erreur.find(c.cause), std::string::npos) << erreur;
    }
    EXPECT_EQ(Contenu(dossier / "Lecture.ini"), "avant");
    EXPECT_TRUE(fs::is_directory(dossier / "Dossier.ini"));
    EXPECT_TRUE(fs::is_fifo(dossier / "Tube.ini"));
    // The missing folder "absent" must not have been created either.
    EXPECT_EQ(NomsDuDossier(dossier),
              (std::vector<std::string>{"Dossier.ini", "Lecture.ini", "Tube.ini"}));
    fs::remove_all(dossier);
}

TEST(EcrireFichierOctets, AFullDiskIsReportedAsSuchAndLeavesTheFileWhole)
{
    const fs::path dossier = NouveauDossierEssai("disque-plein");
    std::string sortie;
    // Run in a child because unshare changes the calling process for good; the memory disk goes
    // away with it. Status 77 means the disk could not be set up, 1 that a step of the test
    // failed.
    const int statut = DansUnProcessus(
        [&](int tube) {
            // A private mount namespace holding a 64 KiB memory disk (root, or a user namespace).
            if (::unshare(::geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) return 77;
            // Without this, a mount tree marked as shared could pass the new mount on to the
            // namespace outside.
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
            if (::mount("vespra", dossier.c_str(), "tmpfs", 0, "size=64k") != 0) return 77;
            const std::string chemin = (dossier / "Options.ini").string();
            if (!EcrireFichierOctets(chemin, "avant")) return 1;
            std::string erreur;
            // 1 << 20 is 1 MiB, sixteen times the 64 KiB disk, so this write cannot fit.
            const bool ecrit = EcrireFichierOctets(chemin, std::string(1 << 20, 'x'), &erreur);
            std::string compte = ecrit ? "écrit" : erreur;
            compte += "\n" + Contenu(chemin);
            for (const std::string& nom : NomsDuDossier(dossier)) compte += "\n" + nom;
            return ::write(tube, compte.data(), compte.size()) == ssize_t(compte.size()) ? 0 : 1;
        },
        sortie);
    // Removed before the skip and the assertion, since either one leaves the test early.
    fs::remove_all(dossier);
    if (statut == 77) GTEST_SKIP() << "no memory disk can be mounted here";
    ASSERT_EQ(statut, 0);
    EXPECT_EQ(sortie, "Impossible d'écrire le fichier " + (dossier / "Options.ini").string() +
                          " : plus de place sur le disque\navant\nOptions.ini");
}

TEST(EcrireFichierOctets, WritersAtTheSameTimeNeverMixTheirBytes)
{
    const fs::path dossier = NouveauDossierEssai("ecrivains");
    const std::string chemin = (dossier / "Partage.ini").string();
    constexpr size_t Taille = 200000;
    ASSERT_TRUE(EcrireFichierOctets(chemin, std::string(Taille, 'a')));
    std::vector<pid_t> enfants;
    for (char lettre : {'b', 'c'}) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            bool ok = true;
            // The call stands to the left of &&, so all 60 writes take place even after one has
            // failed.
            for (int i = 0; i < 60; ++i) ok = EcrireFichierOctets(chemin, std::string(Taille, lettre)) && ok;
            ::_exit(ok ? 0 : 1);
        }
        enfants.push_back(pid);
    }
    // Every reading meanwhile finds one writer's whole file.
    int melanges = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string lu = Contenu(chemin);
        // Contenu gives an empty string when the read fails, so a moment without the file counts
        // as a mixture too.
        if (lu.size() != Taille || lu.find_first_not_of(lu[0]) != std::string::npos) ++melanges;
    }
    for (pid_t pid : enfants) {
        int statut = 0;
        ::waitpid(pid, &statut, 0);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
    }
    EXPECT_EQ(melanges, 0);
    // Both writers are done, so the first content of "a" must be gone; whichever wrote last
    // decides between "b" and "c".
    const std::string fin = Contenu(chemin);
    EXPECT_EQ(fin.size(), Taille);
    EXPECT_TRUE(fin == std::string(Taille, 'b') || fin == std::string(Taille, 'c'));
    EXPECT_EQ(NomsDuDossier(dossier), (std::vector<std::string>{"Partage.ini"}));
    fs::remove_all(dossier);
}
