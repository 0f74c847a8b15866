/*
 * Checks the theme files on disk: fixed records of 265 bytes, held in key order by insertion and
 * normally ended by a closing record. The tests write files through the create, write, insert and
 * delete calls, then look at the result twice over, as raw bytes and as the names read back. The
 * fixture gives its tests a folder of their own and one main path, which the name helper reads.
 * Around each rewrite the checks cover what must survive it: the backup copy, the neighbouring
 * files, the permissions, links, and the records saved by another process at the same moment.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "data/FichiersThemes.h"
#include "support/DossierEssai.h"
#include "support/ThemeEssai.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the byte count exact, which the size checks in multiples of 265 rely on. A
// file that cannot be opened gives an empty string, the same as an empty file, so absence has to
// be tested with fs::exists.
std::string LireFichiersThemes(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Name and key are set together because insertion places a record by its Cle: a new Nom over the
// base record's old key would land in the wrong place.
TFicheClient FicheFichiersThemes(const std::string& nom)
{
    TFicheClient f = FicheDurandParis1984("2");
    f.Nom = nom;
    f.Cle = CleDeNom(nom);
    return f;
}

class FichierThemes : public ::testing::Test {
protected:
    // SetUp names the file in chemin without creating it, so a test starts with the path absent
    // and has to create the file itself. Noms() reads whatever chemin points to at that moment,
    // and a test may redirect it to another file.
    fs::path dossier;
    std::string chemin;
    void SetUp() override
    {
        dossier = NouveauDossierEssai("themes");
        chemin = (dossier / "Clients.thz").string();
    }
    void TearDown() override { fs::remove_all(dossier); }

    // The names come in file order with the closing record's included, so an expected list ends
    // with it whenever the file has one. A failed read is recorded as a failure but does not stop
    // the test.
    std::vector<std::string> Noms()
    {
        std::vector<TFicheClient> fiches;
        EXPECT_TRUE(LireFichesThemes(chemin, fiches));
        std::vector<std::string> noms;
        for (const auto& f : fiches) noms.push_back(f.Nom);
        return noms;
    }
};

TEST(CleDeNom, TrimsFoldsAndRaisesTheName)
{
    EXPECT_EQ(CleDeNom("  Nom , Prénom  "), "NOMPRENOM");
    EXPECT_EQ(CleDeNom("Nom,Prénom"), "NOMPRENOM");
    // The apostrophe, the hyphen, the comma and the space all drop out of the key, and é becomes a
    // plain E in the cases above.
    EXPECT_EQ(CleDeNom("d'Orval, Anne-Sophie"), "DORVALANNESOPHIE");
    // A key is cut at 30 characters: forty letters in, thirty out.
    EXPECT_EQ(CleDeNom(std::string(40, 'a')), std::string(30, 'A'));
}

TEST(AnsiCompareStr, FrenchCaseSensitiveOrder)
{
    EXPECT_LT(AnsiCompareStr("DUPONT", "DURAND"), 0);
    EXPECT_EQ(AnsiCompareStr("DUPONT", "DUPONT"), 0);
    // Thirteen Z are the closing record's key. ZORRO differs from it at the second letter, O
    // before Z, so a real name in Z still goes before the end of the file.
    EXPECT_LT(AnsiCompareStr("ZORRO", "ZZZZZZZZZZZZZ"), 0);
    EXPECT_LT(AnsiCompareStr("123", "ABC"), 0);
    EXPECT_NE(AnsiCompareStr("abc", "ABC"), 0);
    // Not the byte order: an accented letter sorts with its base letter.
    EXPECT_LT(AnsiCompareStr("ÉLODIE", "FABRICE"), 0);
}

// File lists show names in French dictionary order, accents and case folded at first: the
// expected sequence is that of the French short names of ISO 3166-1 (Bélarus between Barbade and
// Belgique, Égypte before Espagne and Éthiopie after États-Unis).
// A record set aside is named without the control characters a damaged file may hold in its name.
TEST(CleDeNom, ASetAsideRecordIsNamedWithoutControlCharacters)
{
    TFicheClient fiche;
    // Both control bytes, 1b and 07, come out as a question mark, while the printable characters
    // between them stay. The trailing blank is dropped, as the expected text has a single space
    // before the closing quotation mark.
    fiche.Nom = "Dupont\x1b]0;x\x07,Jean ";
    EXPECT_EQ(DecrireFicheEcartee(fiche, "Essai.cht", "date illisible"),
              "\xC2\xAB Dupont?]0;x?,Jean \xC2\xBB du fichier Essai.cht : date illisible");
}

TEST(FichiersDuDossier, FrenchOrderOfTheMatchingFilesOnly)
{
    const fs::path dossier = NouveauDossierEssai("liste-fichiers");
    const std::vector<std::string> attendus = {
        "Bahreïn.cty", "Barbade.cty",   "Bélarus.cty", "Belgique.cty",  "Belize.cty",
        "Bénin.cty",   "Burundi.cty",   "Égypte.cty",  "Équateur.cty",  "Espagne.cty",
        "États-Unis.cty", "Éthiopie.cty", "île Norfolk.cty", "Inde.cty", "ZAMBIE.CTY"};
    // Created from last to first, so a listing that merely kept the order of creation would fail.
    // ZAMBIE.CTY shows that the extension is matched whatever its case.
    for (auto it = attendus.rbegin(); it != attendus.rend(); ++it) std::ofstream(dossier / *it) << "x";
    std::ofstream(dossier / "Belgique.thz") << "x";
    // Four entries that must stay out of the .cty list: another extension, a .cty that is not at
    // the end of the name, a hidden file, and a folder whose name ends like a file's.
    std::ofstream(dossier / "Benin.cty.bak") << "x";
    std::ofstream(dossier / ".Albanie.cty") << "x";  // hidden
    fs::create_directory(dossier / "Brésil.cty");
    EXPECT_EQ(FichiersDuDossier(dossier.string(), ".cty"), attendus);
    EXPECT_EQ(FichiersDuDossier(dossier.string(), ".thz"), std::vector<std::string>{"Belgique.thz"});
    // This test runs without the fixture, so no TearDown removes its folder.
    fs::remove_all(dossier);
}

TEST_F(FichierThemes, NewFileHoldsTheRecordThenTheClosingRecord)
{
    ASSERT_TRUE(CreerFichierThemes(chemin, FicheFichiersThemes("Martin,Claire")));
    const std::string octets = LireFichiersThemes(chemin);
    // Two records of 265 bytes. The test must stop here on any other size, since the next line
    // reads a whole record from offset 265 of this buffer.
    ASSERT_EQ(octets.size(), 530u);
    const TFicheClient fin = LireFicheClient(reinterpret_cast<const uint8_t*>(octets.data()) + 265);
    EXPECT_EQ(fin, FicheFinDeFichier());
    EXPECT_EQ(fin.Cle, "ZZZZZZZZZZZZZ");
    EXPECT_EQ(fin.Nom, "ZZZ - fin de fichier ZZZ");
    EXPECT_EQ(fin.Date, "01/01/2100");
    EXPECT_EQ(LireFicheClient(reinterpret_cast<const uint8_t*>(octets.data())).Nom, "Martin,Claire");

    // Created again over itself: the records replaced stay in the copy.
    ASSERT_TRUE(CreerFichierThemes(chemin, FicheFichiersThemes("Petit,Luc")));
    EXPECT_EQ(LireFichiersThemes(dossier / "Clients.thz.bak"), octets);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Petit,Luc", "ZZZ - fin de fichier ZZZ"}));
}

TEST_F(FichierThemes, InsertionLandsAtItsKeyAndKeepsABackupCopy)
{
    ASSERT_TRUE(CreerFichierThemes(chemin, FicheFichiersThemes("Martin,Claire")));
    ASSERT_EQ(InsererFicheThemes(chemin, FicheFichiersThemes("Dupont,Jean")), ResultatInsertion::Inseree);
    // Taken between the two insertions: three records, 795 bytes. The next insertion must bring
    // the file to 1060 and leave these 795 bytes in the copy, which shows that the backup holds
    // the state just before the latest save and not the first one.
    const std::string avant = LireFichiersThemes(chemin);
    ASSERT_EQ(InsererFicheThemes(chemin, FicheFichiersThemes("Petit,Luc")), ResultatInsertion::Inseree);
    EXPECT_EQ(LireFichiersThemes(chemin).size(), avant.size() + 265);
    EXPECT_EQ(LireFichiersThemes(dossier / "Clients.thz.bak"), avant);
    EXPECT_FALSE(fs::exists(dossier / "tempo.thz"));
    // After every key but the closing record's: written once, just before it.
    ASSERT_EQ(InsererFicheThemes(chemin, FicheFichiersThemes("Zola,Emile")), ResultatInsertion::Inseree);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Dupont,Jean", "Martin,Claire", "Petit,Luc",
                                                "Zola,Emile", "ZZZ - fin de fichier ZZZ"}));
}

TEST_F(FichierThemes, EqualKeysPutTheLatestFirst)
{
    ASSERT_TRUE(CreerFichierThemes(chemin, FicheFichiersThemes("Martin,Claire")));
    // Case and the blank after the comma vanish in the key, so both names give MARTINCLAIRE. The
    // comment field is what tells the two records apart afterwards.
    TFicheClient autre = FicheFichiersThemes("MARTIN, Claire");
    autre.Comment = "seconde";
    ASSERT_EQ(InsererFicheThemes(chemin, autre), ResultatInsertion::Inseree);
    std::vector<TFicheClient> fiches;
    ASSERT_TRUE(LireFichesThemes(chemin, fiches));
    ASSERT_EQ(fiches.size(), 3u);
    EXPECT_EQ(fiches[0].Comment, "seconde");
    EXPECT_EQ(fiches[1].Nom, "Martin,Claire");
}

TEST_F(FichierThemes, FilesWithoutClosingRecord)
{
    // An empty file gets the one record; a file of other writers, no closing record, gets a
    // higher key at its end.
    { std::ofstream(chemin, std::ios::binary); }
    // Zero bytes count as a valid file with no records, unlike a missing file. No closing record
    // is added on the way: the list read back has the one name.
    ASSERT_EQ(InsererFicheThemes(chemin, FicheFichiersThemes("Martin,Claire")), ResultatInsertion::Inseree);
    EXPECT_EQ(Noms(), std::vector<std::string>{"Martin,Claire"});
    ASSERT_EQ(InsererFicheThemes(chemin, FicheFichiersThemes("Zola,Emile")), ResultatInsertion::Inseree);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Martin,Claire", "Zola,Emile"}));
}

TEST_F(FichierThemes, FailuresLeaveTheChartFileWhole)
{
    // Insertion does not create a missing file; it reports the absence under its own result,
    // distinct from Erreur.
    EXPECT_EQ(InsererFicheThemes(chemin, FicheFichiersThemes("Martin,Claire")), ResultatInsertion::FichierAbsent);
    EXPECT_FALSE(fs::exists(chemin));

    // A file with a broken tail is not rewritten (its tail would be lost).
    { std::ofstream(chemin, std::ios::binary) << std::string(300, 'x'); }
    std::string erreur;
    EXPECT_EQ(InsererFicheThemes(chemin, FicheFichiersThemes("Martin,Claire"), &erreur), ResultatInsertion::Erreur);
    // 300 bytes are one record and 35 bytes over. The message has to mention the record size.
    EXPECT_NE(erreur.find("265"), std::string::npos);
    EXPECT_EQ(LireFichiersThemes(chemin).size(), 300u);
}

TEST_F(FichierThemes, OtherFilesOfTheFolderSurviveASave)
{
    // "tempo.thz" is a chart file of the user's like any other.
    const std::string tempo = (dossier / "tempo.thz").string();
    ASSERT_TRUE(CreerFichierThemes(tempo, FicheFichiersThemes("Garde,Paul")));
    const std::string avant = LireFichiersThemes(tempo);
    ASSERT_TRUE(CreerFichierThemes(chemin, FicheFichiersThemes("Martin,Claire")));
    ASSERT_EQ(InsererFicheThemes(chemin, FicheFichiersThemes("Dupont,Jean")), ResultatInsertion::Inseree);
    ASSERT_EQ(InsererFicheThemes(chemin, FicheFichiersThemes("Petit,Luc")), ResultatInsertion::Inseree);
    // Insertion must not use this name for its own working file: after two saves next door, its
    // bytes are unchanged.
    EXPECT_EQ(LireFichiersThemes(tempo), avant);
    EXPECT_EQ(Noms().size(), 4u);
}

TEST_F(FichierThemes, TwoProgramsSavingAtOnceLoseAndMixNothing)
{
    AnsiCompareStr("A", "B");  // the collation is ready before the copies are made
    // The first case has both processes competing for one file, where a record could be lost. The
    // second has them write different files of the same folder, where records could cross over if
    // the saves shared a working file.
    struct Cas {
        const char* fichiers[2];  // the file each of the two programs saves into
    } cas[] = {{{"Clients.thz", "Clients.thz"}}, {{"X.thz", "Y.thz"}}};
    for (const Cas& c : cas) {
        for (const char* nom : c.fichiers) ASSERT_TRUE(CreerFichierThemes((dossier / nom).string(), FicheFichiersThemes("Aaa,Premier")));
        std::vector<pid_t> enfants;
        for (int p = 0; p < 2; ++p) {
            // The child leaves through _exit, so it runs neither the rest of the test nor
            // TearDown, which would delete the folder while the other process is still writing.
            const pid_t pid = ::fork();
            if (pid == 0) {
                bool ok = true;
                // The insertion stands to the left of "&& ok", so it runs even after an earlier
                // failure; one failure is enough to keep ok false to the end.
                for (int i = 0; i < 50; ++i)
                    ok = InsererFicheThemes((dossier / c.fichiers[p]).string(),
                                            FicheFichiersThemes("P" + std::to_string(p) + "n" + std::to_string(1000 + i))) ==
                             ResultatInsertion::Inseree && ok;
                ::_exit(ok ? 0 : 1);
            }
            enfants.push_back(pid);
        }
        // Both children must have ended before the files are read. One killed by a signal fails
        // the check too, as WIFEXITED is then false.
        for (pid_t pid : enfants) {
            int statut = 0;
            ::waitpid(pid, &statut, 0);
            EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
        }
        // Each file holds its first record, exactly the records saved into it, in key order,
        // and its end-of-file record.
        std::map<std::string, std::vector<std::string>> attendus;
        // Keyed by file name, so the case with one shared file has a single entry that gathers
        // both series: 1 + 100 names and the closing one. With two files, each entry gets 1 + 50
        // and the closing one.
        for (const char* nom : c.fichiers) attendus[nom] = {"Aaa,Premier"};
        for (int p = 0; p < 2; ++p)
            for (int i = 0; i < 50; ++i) attendus[c.fichiers[p]].push_back("P" + std::to_string(p) + "n" + std::to_string(1000 + i));
        for (auto& [nom, noms] : attendus) {
            // The numbers run from 1000 to 1049, all of four digits, so plain string order agrees
            // with key order. The first name is left out of the sort because it already stands at
            // the head.
            std::sort(noms.begin() + 1, noms.end());
            noms.push_back("ZZZ - fin de fichier ZZZ");
            chemin = (dossier / nom).string();
            EXPECT_EQ(LireFichiersThemes(chemin).size() % 265, 0u) << nom;
            EXPECT_EQ(Noms(), noms) << nom;
            fs::remove(chemin);
        }
    }
}

TEST_F(FichierThemes, RewritesKeepPermissionsFollowLinksAndRefuseReadOnlyFiles)
{
    struct Cas {
        unsigned droits;
        bool accepte;
    } cas[] = {{0600, true}, {0640, true}, {0444, false}, {0400, false}};
    for (const Cas& c : cas) {
        ASSERT_TRUE(CreerFichierThemes(chemin, FicheFichiersThemes("Martin,Claire")));
        // An accepted round leaves its copy behind. Without this removal, the check that a refused
        // insertion makes no copy would find the old one.
        fs::remove(dossier / "Clients.thz.bak");
        fs::permissions(chemin, static_cast<fs::perms>(c.droits));
        const std::string avant = LireFichiersThemes(chemin);
        std::string erreur;
        const ResultatInsertion r = InsererFicheThemes(chemin, FicheFichiersThemes("Dupont,Jean"), &erreur);
        // The mask keeps the nine read, write and execute bits, comparable with the octal values
        // of the table.
        const auto droits = [](const fs::path& p) { return static_cast<unsigned>(fs::status(p).permissions()) & 0777; };
        if (c.accepte) {
            EXPECT_EQ(r, ResultatInsertion::Inseree) << std::oct << c.droits;
            EXPECT_EQ(droits(chemin), c.droits);
            EXPECT_EQ(droits(dossier / "Clients.thz.bak"), c.droits);
            EXPECT_EQ(LireFichiersThemes(dossier / "Clients.thz.bak"), avant);
        } else {
            EXPECT_EQ(r, ResultatInsertion::Erreur) << std::oct << c.droits;
            EXPECT_NE(erreur.find("lecture seule"), std::string::npos) << erreur;
            EXPECT_EQ(LireFichiersThemes(chemin), avant);
            EXPECT_EQ(droits(chemin), c.droits);
            EXPECT_FALSE(fs::exists(dossier / "Clients.thz.bak"));
        }
        fs::permissions(chemin, fs::perms::owner_all);
        fs::remove(chemin);
    }

    // A chart file that is a link: the file it points to gets the record, the link stays.
    fs::create_directory(dossier / "partage");
    ASSERT_TRUE(CreerFichierThemes((dossier / "partage" / "Commun.thz").string(), FicheFichiersThemes("Martin,Claire")));
    // A relative target is resolved from the link's own folder, hence no dossier in it.
    fs::create_symlink("partage/Commun.thz", chemin);
    ASSERT_EQ(InsererFicheThemes(chemin, FicheFichiersThemes("Dupont,Jean")), ResultatInsertion::Inseree);
    EXPECT_TRUE(fs::is_symlink(chemin));
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Dupont,Jean", "Martin,Claire", "ZZZ - fin de fichier ZZZ"}));
    // The copy is made beside the real file, under its name, not beside the link.
    EXPECT_TRUE(fs::exists(dossier / "partage" / "Commun.thz.bak"));
}

TEST_F(FichierThemes, DeletionReadsTheFileAgainAndRefusesBrokenFiles)
{
    // Gamma stands before Delta, out of key order, on purpose for what follows: records are
    // written in the order given, and a deletion must leave that order as it is.
    const std::vector<TFicheClient> cinq = {FicheFichiersThemes("Alpha"), FicheFichiersThemes("Beta"), FicheFichiersThemes("Gamma"), FicheFichiersThemes("Delta"),
                                            FicheFinDeFichier()};
    std::vector<TFicheClient> restantes;
    std::string erreur;
    // A stray byte at the head, or a cut tail: nothing is rewritten, nothing copied.
    for (const std::string& abime : {std::string("x"), std::string()}) {
        ASSERT_TRUE(EcrireFichesThemes(chemin, cinq));
        std::string octets = LireFichiersThemes(chemin);
        // Five records make 1325 bytes. The stray byte gives 1326, the cut 1225; neither is a
        // multiple of 265.
        octets = abime.empty() ? octets.substr(0, octets.size() - 100) : abime + octets;
        { std::ofstream(chemin, std::ios::binary | std::ios::trunc) << octets; }
        EXPECT_EQ(SupprimerFicheThemes(chemin, 1, cinq[1], restantes, &erreur), ResultatSuppression::Erreur);
        EXPECT_NE(erreur.find("265"), std::string::npos) << erreur;
        EXPECT_EQ(LireFichiersThemes(chemin), octets);
        EXPECT_FALSE(fs::exists(dossier / "Clients.thz.bak"));
    }

    // Another writer put a record in front since the file was read: the record shown at row 1
    // is deleted where it now stands, the new one kept.
    ASSERT_TRUE(EcrireFichesThemes(chemin, cinq));
    ASSERT_EQ(InsererFicheThemes(chemin, FicheFichiersThemes("Aaron")), ResultatInsertion::Inseree);
    const std::string avant = LireFichiersThemes(chemin);
    // Aaron has pushed Alpha into row 1 and Beta into row 2. The record passed along with the row
    // decides what is deleted, so a stale row number does not remove Alpha.
    ASSERT_EQ(SupprimerFicheThemes(chemin, 1, cinq[1], restantes, &erreur), ResultatSuppression::Supprimee);
    const std::vector<std::string> attendus = {"Aaron", "Alpha", "Gamma", "Delta", "ZZZ - fin de fichier ZZZ"};
    EXPECT_EQ(Noms(), attendus);
    // The list handed back reflects the file as read again, with Aaron in it: six records less
    // one.
    ASSERT_EQ(restantes.size(), 5u);
    EXPECT_EQ(restantes[3].Nom, "Delta");
    EXPECT_EQ(LireFichiersThemes(dossier / "Clients.thz.bak"), avant);
    // A record no longer in the file: nothing happens.
    EXPECT_EQ(SupprimerFicheThemes(chemin, 2, cinq[1], restantes, &erreur), ResultatSuppression::Erreur);
    EXPECT_NE(erreur.find("Beta"), std::string::npos) << erreur;
    EXPECT_EQ(Noms(), attendus);
}

TEST(NomCopieSauvegarde, ReplacesTheExtension)
{
    EXPECT_EQ(NomCopieSauvegarde("/a/Clients.thz"), "/a/Clients.thz.bak");
    // The result ends in .thz.bak even when the source has another extension.
    EXPECT_EQ(NomCopieSauvegarde("/a/Source.ths"), "/a/Source.thz.bak");
}

}  // namespace
