// The saved-charts list: reading one-chart files, reopening, deleting, and the file names that
// come from records.
#include <gtest/gtest.h>
#include <QTest>

#include <QListWidget>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/AffSmpl.h"
#include "tests/support/FenetresTheme.h"
#include "app/Fenetres.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/ChartList.h"
#include "data/Dataload.h"
#include "data/FichiersThemes.h"
#include "support/DossierEssai.h"
#include "support/EphemeridesAbimees.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/DossierThemesEssai.h"
#include "tests/support/FenetrePretee.h"

namespace fs = std::filesystem;

namespace {

class ListeThemes : public TDossierThemesEssai {
protected:
    ListeThemes() : TDossierThemesEssai("liste") {}
    TFormChartList* fenetre = nullptr;

    void TearDown() override
    {
        delete fenetre;
        TDossierThemesEssai::TearDown();
    }
    void EcrireTheme(const std::string& nom, const std::vector<std::string>& lignes)
    {
        ASSERT_TRUE(EcrireFichierTexte((dossier / nom).string(), lignes));
    }
    TFormChartList* Ouvrir()
    {
        fenetre = CreerFenetrePretee<TFormChartList>();
        fenetre->setAttribute(Qt::WA_DeleteOnClose, false);
        return fenetre;
    }
    static void FermerThemes()
    {
        DetruireFenetresTheme();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A chart of whole files in the tables, as the chart window leaves them.
    void PreparerCalculThemeListe()
    {
        FicheCourante = {"Vieux,Jean", "VIEUXJEAN", "15/06/1750", "14h08m00", "Paris", "48.52", "2.20", "0", ""};
        CalculerThemeCourant(0.1308997f);
        EffacerMessagesEnregistres();
    }
    // The file clicked in the list, or double-clicked to open it.
    void Selectionner(const QString& nom, bool ouvrir = false) { CliquerElementListe(fenetre->FileListBox1, nom, ouvrir); }
};

TEST_F(ListeThemes, ReadsEightLinesCutToTheirFieldsAndLeavesTheKey)
{
    const std::string longue(100, 'x');
    EcrireTheme("A - Natal.cht", {"Martin,Anne", "15/06/1980", "13h00m00", longue, "48.52", "2.20",
                                  "1.00.00", "Commentaire é"});
    EcrireTheme("Court - Natal.cht", {"Court", "01/01/2000"});
    TFicheClient f;
    f.Cle = "CLE";
    ASSERT_TRUE(LireFichierTheme((dossier / "A - Natal.cht").string(), f));
    EXPECT_EQ(f.Nom, "Martin,Anne");
    EXPECT_EQ(f.Ville, std::string(70, 'x'));
    EXPECT_EQ(f.Comment, "Commentaire é");
    EXPECT_EQ(f.Cle, "CLE");
    ASSERT_TRUE(LireFichierTheme((dossier / "Court - Natal.cht").string(), f));
    EXPECT_EQ(f.Date, "01/01/2000");
    EXPECT_EQ(f.Heure, "");
    EXPECT_EQ(f.Comment, "");
}

TEST_F(ListeThemes, ListsChartFilesAndReopensTheSameChartAsTheStoredRecord)
{
    const TFicheClient fiche = {"Martin,Anne", "MARTINANNE", "15/06/1980", "14h30m00", "Paris",
                                "48.52", "2.20", "1.00.00", "note"};
    // The record stored in a chart file, shown by the browser.
    ASSERT_TRUE(EcrireFichesThemes((dossier / "C.thz").string(), {fiche, FicheFinDeFichier()}));
    auto* navigateur = CreerFenetrePretee<TFormLoadData>();
    ASSERT_NE(navigateur, nullptr);
    navigateur->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(CliquerElementListe(navigateur->FileListBox1, "C.thz"));
    CliquerCellule(navigateur->GridData, 0, 0, true);
    delete navigateur;
    ASSERT_EQ(fenetresTheme, 1);
    ASSERT_NE(DerniereFenetreTheme(), nullptr);
    const double jj = DerniereFenetreTheme()->Theme().jourJulien;
    const double soleil = DerniereFenetreTheme()->Theme().positions[1][1], ascendant = DerniereFenetreTheme()->Theme().positions[11][1];
    FermerThemes();

    // The same record as the chart window saves it, reopened from the list.
    EcrireTheme("Martin,Anne - Natal.cht", {fiche.Nom, fiche.Date, fiche.Heure, fiche.Ville, fiche.Lat,
                                            fiche.Long, fiche.Fuseau, fiche.Comment});
    EcrireTheme("Autre - Natal.cht", {"Autre", "01/01/2000", "12h00m00", "Londres", "51.30", "0.00", "0", ""});
    std::ofstream(dossier / "pas un theme.txt") << "x";
    ReinitialiserEtat();
    InitialiserCheminEphemerides();
    SystemeMaisons = 1;
    FicheCourante.Cle = "GARDEE";
    Ouvrir();
    ASSERT_EQ(fenetre->FileListBox1->count(), 2);
    Selectionner("Martin,Anne - Natal.cht", true);
    EXPECT_EQ(fenetresTheme, 2);
    ASSERT_NE(DerniereFenetreTheme(), nullptr);
    const TEtatTheme& rouvert = DerniereFenetreTheme()->Theme();
    EXPECT_EQ(rouvert.typeTheme, "Natal");
    EXPECT_EQ(rouvert.ficheCourante.Cle, "GARDEE");
    EXPECT_EQ(rouvert.ficheCourante.Comment, "note");
    EXPECT_DOUBLE_EQ(rouvert.jourJulien, jj);
    EXPECT_DOUBLE_EQ(rouvert.positions[1][1], soleil);
    EXPECT_DOUBLE_EQ(rouvert.positions[11][1], ascendant);
}

// A chart of years whose ephemeris files are damaged is not opened: one box names the damaged
// file, no chart window comes of it, and the list, the record and the chart's tables stay as they
// were (a later redraw of the chart on screen would otherwise show planets never computed).
TEST_F(ListeThemes, AChartOfDamagedYearsOpensNothingAndNamesTheFile)
{
    EcrireTheme("Neuf,Paul - Natal.cht", {"Neuf,Paul", "15/06/1901", "10h30m00", "Paris", "48.52", "2.20", "0", ""});
    // The chart on screen, which a later redraw would show with planets never computed.
    PreparerCalculThemeListe();
    CreerFenetre(FenetreTheme::Theme);
    ASSERT_NE(DerniereFenetreTheme(), nullptr);
    const TFormAffSmpl* ecran = DerniereFenetreTheme();
    const double soleil = ecran->Theme().positions[1][1];
    fenetresTheme = 0;
    const TEphemeridesAbimees abimees("liste-ephe");
    Ouvrir();
    Selectionner("Neuf,Paul - Natal.cht", true);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find(abimees.Endommage("sepl_18.se1")), std::string::npos)
        << MessagesEnregistres()[0].texte;
    EXPECT_EQ(fenetresTheme, 0);
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(DerniereFenetreTheme(), ecran);
    EXPECT_EQ(ecran->Theme().ficheCourante.Nom, "Vieux,Jean");
    EXPECT_EQ(ecran->Theme().positions[1][1], soleil);
}

TEST_F(ListeThemes, DeleteKeyAndEmptyingTheList)
{
    for (int i = 0; i < 300; ++i)
        EcrireTheme("T" + std::to_string(i) + " - Natal.cht", {"T", "01/01/2000"});
    Ouvrir();
    ASSERT_EQ(fenetre->FileListBox1->count(), 300);
    Selectionner("T7 - Natal.cht");
    QTest::keyClick(fenetre->FileListBox1, Qt::Key_Delete);
    EXPECT_FALSE(fs::exists(dossier / "T7 - Natal.cht"));
    EXPECT_EQ(fenetre->FileListBox1->count(), 299);

    fenetre->Viderlaliste1->trigger();
    EXPECT_EQ(fenetre->FileListBox1->count(), 0);
    // Nothing left, the writers' lock neither.
    EXPECT_TRUE(fs::is_empty(dossier));
    EXPECT_TRUE(MessagesEnregistres().empty());
    // A double click on the empty list does nothing.
    QTest::mouseDClick(fenetre->FileListBox1->viewport(), Qt::LeftButton);
    EXPECT_EQ(fenetresTheme, 0);
}

TEST_F(ListeThemes, NamesThatWouldLeaveTheProgramFolderAreRefused)
{
    const fs::path dehors = dossier.parent_path() / ("vespra-dehors-" + std::to_string(::getpid()) + ".cht");
    std::ofstream(dehors) << "Dehors\r\n";
    Ouvrir();
    fenetre->FileListBox1->addItem(QString::fromStdString("../" + dehors.filename().string()));
    Selectionner(QString::fromStdString("../" + dehors.filename().string()));
    QTest::keyClick(fenetre->FileListBox1, Qt::Key_Delete);
    EXPECT_TRUE(fs::exists(dehors));
    ASSERT_FALSE(MessagesEnregistres().empty());
    EXPECT_EQ(MessagesEnregistres().back().type, TypeMessage::Avertissement);

    // The name the refusal left in the list, double-clicked.
    Selectionner(QString::fromStdString("../" + dehors.filename().string()), true);
    EXPECT_EQ(fenetresTheme, 0);
    EXPECT_TRUE(FenetresTheme().empty());
    fs::remove(dehors);
}

// Esc closes the list as it closes the other windows; the keys the list ignores reach the window.
TEST_F(ListeThemes, EscapeClosesTheWindow)
{
    EcrireTheme("T - Natal.cht", {"T", "01/01/2000"});
    Ouvrir();
    ASSERT_TRUE(fenetre->isVisible());
    fenetre->FileListBox1->setFocus();
    QTest::keyClick(fenetre->FileListBox1, Qt::Key_Escape);
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(fenetre->FileListBox1->count(), 1);
}

}  // namespace
