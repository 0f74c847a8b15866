// The backup window driven offscreen on a program folder of its own: which files reach the
// destination, the refusals of "Créer", the refusal of the program folder as destination, and
// a failed copy that stops the run.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/Fenetres.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "data/Backup.h"
#include "support/DossierEssai.h"
#include "tests/support/DossierSauvegardeEssai.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/MessagesEssai.h"

namespace fs = std::filesystem;

namespace {

std::string Lire(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void Ecrire(const fs::path& p, const std::string& contenu)
{
    std::ofstream f(p, std::ios::binary);
    f << contenu;
}

std::set<std::string> Noms(const fs::path& dossier)
{
    std::set<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier)) noms.insert(e.path().filename().string());
    return noms;
}

class Backup : public ::testing::Test {
protected:
    fs::path racine, programme, destination;
    std::string ancienRepertoire;
    TFormBackup* f = nullptr;

    void SetUp() override
    {
        racine = NouveauDossierEssai("backup");
        programme = racine / "programme";
        destination = racine / "cle";
        fs::create_directories(programme);
        fs::create_directories(destination);
        ancienRepertoire = RepertoireProgramme;
        RepertoireProgramme = programme.string() + "/";
        EffacerMessagesEnregistres();
    }
    void TearDown() override
    {
        delete f;
        RepertoireProgramme = ancienRepertoire;
        fs::remove_all(racine);
        EffacerMessagesEnregistres();
    }
    void Ouvrir()
    {
        f = CreerFenetrePretee<TFormBackup>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    bool BoutonsActifs() const
    {
        return f->BitBtnSauver->isEnabled() && f->BitBtnQuitter->isEnabled() && f->BtnCreer->isEnabled();
    }
    // `dossier` clicked in the folder list, then "Enregistrer" pressed.
    testing::AssertionResult Enregistrer(const fs::path& dossier)
    {
        testing::AssertionResult clic = CliquerDossierSauvegarde(*f, dossier);
        if (clic) QTest::mouseClick(f->BitBtnSauver, Qt::LeftButton);
        return clic;
    }
    // `dossier` clicked in the folder list, `nom` typed over the new folder's name, then "Créer"
    // pressed.
    testing::AssertionResult Creer(const fs::path& dossier, const char* nom)
    {
        testing::AssertionResult clic = CliquerDossierSauvegarde(*f, dossier);
        if (!clic) return clic;
        QTest::keyClick(f->LabeledEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f->LabeledEdit1, Qt::Key_Backspace);
        QTest::keyClicks(f->LabeledEdit1, QString::fromUtf8(nom));
        if (f->LabeledEdit1->text() != QString::fromUtf8(nom)) return testing::AssertionFailure() << "typed " << nom;
        QTest::mouseClick(f->BtnCreer, Qt::LeftButton);
        return testing::AssertionSuccess();
    }
};

TEST_F(Backup, CopiesTheDataFilesOnlyAndOverwritesEarlierCopies)
{
    // name in the program folder, copied?
    const struct {
        const char* nom;
        bool copie;
    } cas[] = {
        {"a.thz", true},          {"a.thz.bak", false},      {"b.txt", true},
        {"Reglages.DEF", true},   {"theme.cht", true},       {"x.opt", true},
        {"f.thf", true},          {"d.thd", true},           {"villes.dta", true},
        {"long.thzx", true},      {"image.png", false},      {"sans_extension", false},
        {"c.th", false},          {".vespra.verrou", false}, {".a.thz.Ab12Cd.tmp", false},
        {".cache.txt", false},
    };
    std::set<std::string> attendus;
    for (const auto& c : cas) {
        Ecrire(programme / c.nom, std::string("contenu de ") + c.nom + std::string(1, '\0') + "\xff");
        if (c.copie) attendus.insert(c.nom);
    }
    fs::create_directory(programme / "sous.thz");  // folders are not visited nor copied
    Ecrire(programme / "sous.thz" / "dedans.thz", "x");
    Ecrire(destination / "a.thz", "ancienne copie, plus longue que la nouvelle");

    Ouvrir();
    EXPECT_EQ(f->Repertoire(), programme.string());  // the folder list opens on the program folder
    ASSERT_TRUE(Enregistrer(destination));

    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_EQ(f->Edit1->text().toStdString(), "Sauvegarde terminée avec succès");
    EXPECT_EQ(f->Edit2->text().toStdString(), destination.string());
    EXPECT_TRUE(BoutonsActifs());
    EXPECT_FALSE(f->ProgressBar1->isVisibleTo(f));
    // Nothing of the program's own, such as its writers' lock, is left in the user's folder.
    EXPECT_EQ(Noms(destination), attendus);
    for (const std::string& nom : attendus) EXPECT_EQ(Lire(destination / nom), Lire(programme / nom)) << nom;
}

TEST_F(Backup, EmptyProgramFolderEndsWithTheSuccessText)
{
    Ouvrir();
    ASSERT_TRUE(Enregistrer(destination));
    EXPECT_EQ(f->Edit1->text().toStdString(), "Sauvegarde terminée avec succès");
    EXPECT_TRUE(MessagesEnregistres().empty());
}

// After a run that succeeded, a refused destination does not leave its success on show. A lock
// file an earlier version of the program left in the destination goes with the run's writes.
TEST_F(Backup, ARefusedRunAfterASuccessfulOneDoesNotReadAsASuccess)
{
    Ecrire(programme / "a.thz", "fiches");
    Ecrire(destination / NomFichierVerrou, "");
    Ouvrir();
    ASSERT_TRUE(Enregistrer(destination));
    ASSERT_EQ(f->Edit1->text().toStdString(), "Sauvegarde terminée avec succès");
    EXPECT_EQ(Noms(destination), (std::set<std::string>{"a.thz"}));
    ASSERT_TRUE(Enregistrer(programme));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(f->Edit1->text().toStdString(), "Sauvegarde terminée avec succès");
}

// The program may have been given its folder through a link or with "." or ".." in its
// path: the folder clicked in the list is refused whichever name of it either side holds.
TEST_F(Backup, TheProgramFolderIsRefusedAsDestinationUnderAnyOfItsNames)
{
    Ecrire(programme / "a.thz", "fiches");
    fs::create_directory_symlink(programme, racine / "lien");
    const struct {
        fs::path dossierProgramme, clique;
    } cas[] = {
        {programme, programme},
        {programme / ".", programme},
        {programme, racine / "lien"},
        {racine / "lien", programme},
        {racine / "cle" / ".." / "programme", programme},
    };
    for (const auto& c : cas) {
        const fs::path& cible = c.clique;
        SCOPED_TRACE(c.dossierProgramme.string() + " clicked as " + cible.string());
        delete f;
        f = nullptr;
        EffacerMessagesEnregistres();
        RepertoireProgramme = c.dossierProgramme.string() + "/";
        Ouvrir();
        ASSERT_TRUE(Enregistrer(cible));
        ASSERT_EQ(MessagesEnregistres().size(), 1u) << cible;
        EXPECT_EQ(MessagesEnregistres()[0].texte, "Choisissez un autre répertoire que celui du programme !");
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
        // The status says it too.
        EXPECT_EQ(f->Edit1->text().toStdString(), "Choisissez un autre répertoire que celui du programme !");
        EXPECT_TRUE(BoutonsActifs());
        EXPECT_EQ(Lire(programme / "a.thz"), "fiches");
        EXPECT_EQ(Noms(programme), std::set<std::string>{"a.thz"}) << cible;
    }
}

TEST_F(Backup, AFailedCopyStopsTheRunWithItsCause)
{
    Ecrire(programme / "a.thz", "a");
    Ecrire(programme / "b.txt", "b");
    // A folder in the way of the first copy: it cannot be replaced by a file.
    fs::create_directory(destination / "a.thz");
    Ouvrir();
    ASSERT_TRUE(Enregistrer(destination));

    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    const std::string cause = MessagesEnregistres()[0].texte;
    EXPECT_EQ(cause.rfind("Impossible d", 0), 0u) << cause;
    EXPECT_NE(cause.find((destination / "a.thz").string()), std::string::npos) << cause;
    // The status field holds the cause; the box also says what was not copied.
    EXPECT_EQ(f->Edit1->text().toStdString() +
                  "\r\nLa sauvegarde est arrêtée : ce fichier et les suivants n'ont pas été copiés.",
              cause);
    EXPECT_FALSE(fs::exists(destination / "b.txt"));  // the run stopped at the failure
    EXPECT_TRUE(fs::is_directory(destination / "a.thz"));
    EXPECT_FALSE(fs::exists(destination / NomFichierVerrou));
    EXPECT_TRUE(BoutonsActifs());
    EXPECT_FALSE(f->ProgressBar1->isVisibleTo(f));
}

// The folder list reads the folders in the background and moves its current row on its own when
// the chosen folder leaves it (gone from the disk, or dropped for a moment by a listing begun
// before it was made): the destination stays the folder the user clicked. Gone, "Enregistrer"
// says so and copies nothing, into a folder beside it in the list least of all; back on the
// disk, it is shown chosen again and the copies go there.
TEST_F(Backup, TheDestinationStaysTheFolderClickedWhileTheListDropsIt)
{
    Ecrire(programme / "a.thz", "fiches");
    const fs::path voisin = racine / "autre";  // another folder beside the destination
    fs::create_directories(voisin);
    const struct {
        const char* nom;
        bool revient;
    } cas[] = {{"removed", false}, {"removed and made again", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        delete f;
        f = nullptr;
        EffacerMessagesEnregistres();
        fs::create_directories(destination);
        Ouvrir();
        ASSERT_TRUE(AttendreDossierSauvegarde(*f, voisin));
        ASSERT_TRUE(CliquerDossierSauvegarde(*f, destination));
        fs::remove_all(destination);
        ASSERT_TRUE(AttendreDossierSauvegarde(*f, destination, false));
        if (c.revient) fs::create_directories(destination);
        // The list shows the destination chosen again once it is back, and no folder chosen while
        // it is gone (never the one its row moved to).
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QModelIndex l = LigneDossierSauvegarde(*f, destination);
            return l.isValid() == c.revient && f->DirectoryListBox1->currentIndex() == l;
        }, 10000)) << "the folder shown chosen: " << f->DirectoryListBox1->currentIndex().data().toString().toStdString();
        QTest::mouseClick(f->BitBtnSauver, Qt::LeftButton);
        EXPECT_TRUE(fs::is_empty(voisin));
        EXPECT_EQ(Noms(programme), std::set<std::string>{"a.thz"});
        EXPECT_TRUE(BoutonsActifs());
        if (c.revient) {
            EXPECT_EQ(TextesMessages(), std::vector<std::string>{});
            EXPECT_EQ(f->Edit1->text().toStdString(), "Sauvegarde terminée avec succès");
            EXPECT_EQ(Noms(destination), std::set<std::string>{"a.thz"});
        } else {
            const std::string absent =
                "Le répertoire de destination " + destination.string() + " n'existe pas : choisissez-en un autre.";
            EXPECT_EQ(TextesMessages(), std::vector<std::string>{absent});
            EXPECT_EQ(f->Edit1->text().toStdString(), absent);
            EXPECT_FALSE(fs::exists(destination));
        }
        fs::remove_all(destination);
    }
}

TEST_F(Backup, CreerRefusesAnEmptyOrExistingNameAndCreatesAFreeOne)
{
    fs::create_directory(destination / "Nouveau");
    Ecrire(destination / "fichier", "");
    const struct {
        const char* nom;
        const char* message;  // nullptr: created
    } cas[] = {
        {"", "Vous devez entrer un nom pour le nouveau répertoire !"},
        {"Nouveau", "Ce répertoire existe déjà !"},
        {"fichier", "Ce répertoire existe déjà !"},
        {"Sauvegarde 2026", nullptr},
    };
    Ouvrir();
    for (const auto& c : cas) {
        EffacerMessagesEnregistres();
        const std::set<std::string> avant = Noms(destination);
        ASSERT_TRUE(Creer(destination, c.nom));
        if (c.message) {
            ASSERT_EQ(MessagesEnregistres().size(), 1u) << c.nom;
            EXPECT_EQ(MessagesEnregistres()[0].texte, c.message);
            EXPECT_EQ(Noms(destination), avant) << c.nom;
        } else {
            EXPECT_TRUE(MessagesEnregistres().empty()) << c.nom;
            EXPECT_TRUE(fs::is_directory(destination / c.nom));
        }
    }
    EXPECT_TRUE(fs::is_empty(destination / "Nouveau"));
}

TEST_F(Backup, CreerKeepsTheNewFolderInsideTheFolderShown)
{
    Ouvrir();
    ASSERT_TRUE(Creer(destination, "../dehors"));
    EXPECT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_FALSE(fs::exists(racine / "dehors"));
}

TEST_F(Backup, OpensFromItsCommandAndQuitterClosesIt)
{
    QWidget* w = CreerFenetreEnregistree("TFormBackup", nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), "Backup - Sauvegarde des données de naissances");
    auto* b = dynamic_cast<TFormBackup*>(w);
    ASSERT_NE(b, nullptr);
    b->setAttribute(Qt::WA_DeleteOnClose, false);
    QTest::mouseClick(b->BitBtnQuitter, Qt::LeftButton);
    EXPECT_FALSE(b->isVisible());
    delete b;
}

}  // namespace
