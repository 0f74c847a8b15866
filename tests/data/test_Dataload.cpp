// The chart file browser: loading, search, deletion, hand-over and printing.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "tests/support/FenetresTheme.h"
#include "core/Ephemeride.h"
#include "core/FicheClient.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/Dataload.h"
#include "data/Diaporama.h"
#include "data/FichiersThemes.h"
#include "platform/Canvas.h"
#include "support/DossierEssai.h"
#include "tests/support/DossierThemesEssai.h"
#include "data/EnterData.h"
#include "app/AffSmpl.h"
#include "app/CommandesDerivees.h"
#include "core/Angles.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "tests/support/FenetreModale.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/TextePdf.h"
#include "tests/support/ClicsListes.h"

namespace fs = std::filesystem;

namespace {

TFicheClient FicheDataload(const std::string& nom, const std::string& cle, const std::string& date = "01/01/2000")
{
    return {nom, cle, date, "13h00m00", "Paris", "48.52", "2.20", "1.00.00", "commentaire"};
}

std::vector<TFicheClient> LireDataload(const fs::path& chemin)
{
    std::vector<TFicheClient> fiches;
    LireFichesThemes(chemin.string(), fiches);
    return fiches;
}

class Navigateur : public TDossierThemesEssai {
protected:
    Navigateur() : TDossierThemesEssai("navigateur") {}
    TFormLoadData* fenetre = nullptr;
    int fenetresSynastrie = 0;
    QPointer<QWidget> synastrie;
    TFabriqueFenetreOuverte fabriqueSynastrie;  // the synastry window's own, counted

    void SetUp() override
    {
        TDossierThemesEssai::SetUp();
        // The synastry window as the program opens it, counted.
        fabriqueSynastrie = FabriqueFenetreOuverte("TFormSynastry");
        EnregistrerFenetre("TFormSynastry", [this](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
            ++fenetresSynastrie;
            synastrie = fabriqueSynastrie(proprietaire, ouverture);
            return synastrie;
        });
    }
    void TearDown() override
    {
        delete fenetre;
        delete synastrie.data();
        TDossierThemesEssai::TearDown();
        EnregistrerFenetre("TFormSynastry", fabriqueSynastrie);
    }
    void Ecrire(const std::string& nom, const std::vector<TFicheClient>& fiches)
    {
        ASSERT_TRUE(EcrireFichesThemes((dossier / nom).string(), fiches));
    }
    // Opened by the synastry command, the list is handed the chart the tables hold as the first.
    TFormLoadData* Ouvrir(bool synastrie = false)
    {
        TOuvertureListeThemes ouverture;
        if (synastrie) ouverture.premier = PremierThemeCourant();
        fenetre = CreerFenetrePretee<TFormLoadData>(nullptr, ouverture);
        fenetre->setAttribute(Qt::WA_DeleteOnClose, false);
        return fenetre;
    }
    // The name's start typed over what the field held, as a user selects it and types.
    void RetaperDebutNom(const QString& texte)
    {
        QLineEdit* champ = fenetre->EditDebutNom;
        QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(champ, Qt::Key_Backspace);
        // Each character as the keyboard sends it, accented ones too.
        for (const QChar c : texte) QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // "Afficher thème" pressed with the mouse.
    void Afficher() { QTest::mouseClick(fenetre->BitBtnAfficheTheme, Qt::LeftButton); }
    // The browser's printed list, drawn on `papier` and written to a PDF file, whose path it gives.
    fs::path ImprimerListe(TCanvasEnregistreur& papier)
    {
        Printer().RemplacerCanvas(&papier);
        const fs::path pdf = dossier / "liste.pdf";
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        fenetre->BitBtnImprimer->click();
        unsetenv("VESPRA_PRINT_PDF");
        Printer().RemplacerCanvas(nullptr);
        return pdf;
    }
    QString Cellule(int col, int row) const
    {
        const QTableWidgetItem* item = fenetre->GridData->item(row, col);
        return item ? item->text() : QString();
    }
};

TEST_F(Navigateur, ListsChartFilesAndLoadsRecordsInFileOrder)
{
    Ecrire("Clients.thz", {FicheDataload("Martin,Anne", "MARTINANNE"), FicheDataload("Zola,Émile", "ZOLAEMILE"), FicheFinDeFichier()});
    Ecrire("Autres.thz", {FicheDataload("Durand", "DURAND")});
    std::ofstream(dossier / "notes.txt") << "x";
    Ouvrir();
    ASSERT_EQ(fenetre->FileListBox1->count(), 2);
    EXPECT_EQ(fenetre->FileListBox1->item(0)->text(), "Autres.thz");
    EXPECT_FALSE(fenetre->BitBtnAfficheTheme->isEnabled());

    fenetre->ChoisirFichier("Clients.thz");
    EXPECT_EQ(fenetre->windowTitle(), "Clients.thz");
    EXPECT_EQ(fenetre->LabelFichierName->text(), "Clients.thz");
    // The record that closes the file is no chart: neither listed nor counted.
    EXPECT_EQ(fenetre->LabelNbreFiches->text(), "2");
    ASSERT_EQ(fenetre->GridData->rowCount(), 2);
    EXPECT_EQ(Cellule(0, 1), "Zola,Émile");
    EXPECT_EQ(Cellule(1, 1), "01/01/2000");
    EXPECT_EQ(Cellule(6, 1), "1.00.00");
    EXPECT_EQ(Cellule(7, 1), "commentaire");
    EXPECT_EQ(Cellule(8, 1), "ZOLAEMILE");
    EXPECT_FALSE(fenetre->BitBtnAfficheTheme->isEnabled());  // no record chosen yet

    CliquerCellule(fenetre->GridData, 1, 3);
    EXPECT_TRUE(fenetre->BitBtnAfficheTheme->isEnabled());
    EXPECT_TRUE(fenetre->BitBtnSupprimer->isEnabled());
    EXPECT_EQ(fenetre->EditNom->text(), "Zola,Émile");
    EXPECT_EQ(fenetre->MaskEditHeure->text(), "13h00m00");
    EXPECT_EQ(fenetre->EditLat->text(), "48.52");
}

TEST_F(Navigateur, AFileWithoutRecordsEmptiesTheGrid)
{
    Ecrire("Plein.thz", {FicheDataload("Martin", "MARTIN"), FicheDataload("Petit", "PETIT")});
    Ecrire("Vide.thz", {});
    Ouvrir();
    fenetre->ChoisirFichier("Plein.thz");
    fenetre->ChoisirFichier("Vide.thz");
    EXPECT_EQ(fenetre->LabelNbreFiches->text(), "0");
    EXPECT_EQ(Cellule(0, 0), "");
    // A delete then writes nothing into the empty file.
    fenetre->GridData->setCurrentCell(0, 0);
    EffacerMessagesEnregistres();
    fenetre->BitBtnSupprimer->click();
    EXPECT_TRUE(MessagesEnregistres().empty());  // no record, no question
    EXPECT_EQ(fs::file_size(dossier / "Vide.thz"), 0u);
    EXPECT_EQ(LireDataload(dossier / "Plein.thz").size(), 2u);
}

TEST_F(Navigateur, PrefixSearchSelectsFirstMatchingKeyElseLastRow)
{
    Ecrire("C.thz", {FicheDataload("Dupond", "DUPOND"), FicheDataload("Dupont,Éric", "DUPONTERIC"),
                     FicheDataload("Dupont,Paul", "DUPONTPAUL"), FicheFinDeFichier()});
    Ouvrir();
    fenetre->ChoisirFichier("C.thz");
    struct Cas {
        const char* texte;
        int ligne;
    } cas[] = {{"dupont", 1}, {"  Dupont, P", 2}, {"DUPONT é", 1}, {"dup", 0}, {"xyz", 2}, {"   ", 0}, {"", 0}};
    for (const Cas& c : cas) {
        fenetre->GridData->setCurrentCell(2, 0);
        RetaperDebutNom(QString::fromUtf8(c.texte));
        EXPECT_EQ(fenetre->GridData->currentRow(), c.ligne) << c.texte;
    }
    fenetre->EditDebutNom->setText("dupont");
    fenetre->BitBtnEffacer->click();
    EXPECT_EQ(fenetre->EditDebutNom->text(), "");
    EXPECT_EQ(fenetre->GridData->currentRow(), 0);
}

// Esc closes the browser, before a file is chosen and with a record chosen alike, and deletes
// nothing: it did nothing at all while no record was chosen.
TEST_F(Navigateur, EscapeClosesTheBrowserAndDeletesNothing)
{
    const std::vector<TFicheClient> fiches = {FicheDataload("Alpha,Anne", "ALPHAANNE"), FicheDataload("Beta", "BETA"),
                                              FicheFinDeFichier()};
    Ecrire("C.thz", fiches);
    for (const bool fiche : {false, true}) {
        SCOPED_TRACE(fiche ? "a record chosen" : "nothing chosen");
        Ouvrir();
        fenetre->show();
        QWidget* cible = fenetre->EditDebutNom;
        if (fiche) {
            fenetre->ChoisirFichier("C.thz");
            fenetre->GridData->setCurrentCell(1, 0);
            ASSERT_TRUE(fenetre->BitBtnSupprimer->isEnabled());
            cible = fenetre->GridData;
        }
        EffacerMessagesEnregistres();
        PreparerReponses({ReponseMessage::Oui});
        cible->setFocus();
        QTest::keyClick(cible, Qt::Key_Escape);
        EXPECT_FALSE(fenetre->isVisible());
        EXPECT_TRUE(MessagesEnregistres().empty());
        EXPECT_EQ(LireDataload(dossier / "C.thz").size(), 3u);
        delete fenetre;
        fenetre = nullptr;
    }
}

TEST_F(Navigateur, DeletingAMiddleRecordRewritesTheFileWithoutIt)
{
    const std::vector<TFicheClient> fiches = {FicheDataload("Alpha,Anne", "ALPHAANNE"), FicheDataload("Beta", "BETA"),
                                              FicheDataload("Gamma", "GAMMA"), FicheFinDeFichier()};
    Ecrire("C.thz", fiches);
    Ouvrir();
    fenetre->ChoisirFichier("C.thz");
    fenetre->GridData->setCurrentCell(1, 0);

    PreparerReponses({ReponseMessage::Non});
    fenetre->BitBtnSupprimer->click();
    EXPECT_EQ(LireDataload(dossier / "C.thz").size(), 4u);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Voulez-vous effacer cette fiche :\r\n\r\nBeta\r\n\r\n");

    fenetre->GridData->setCurrentCell(0, 0);
    EffacerMessagesEnregistres();
    PreparerReponses({ReponseMessage::Oui});
    fenetre->BitBtnSupprimer->click();
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Voulez-vous effacer cette fiche :\r\n\r\nAnne Alpha\r\n\r\n");
    const std::vector<TFicheClient> apres = LireDataload(dossier / "C.thz");
    ASSERT_EQ(apres.size(), 3u);
    EXPECT_EQ(apres[0], CouperFicheClient(fiches[1]));
    EXPECT_EQ(apres[1], CouperFicheClient(fiches[2]));
    EXPECT_EQ(apres[2], FicheFinDeFichier());
    EXPECT_EQ(fenetre->GridData->rowCount(), 2);
    EXPECT_EQ(fenetre->LabelNbreFiches->text(), "2");
    EXPECT_EQ(Cellule(0, 0), "Beta");
    // No temporary file nor lock file is left beside it; the copy holds the file as it was before.
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier))
        noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    EXPECT_EQ(noms, (std::vector<std::string>{"C.thz", "C.thz.bak"}));
    EXPECT_EQ(LireDataload(dossier / "C.thz.bak").size(), 4u);

    // A file that cannot be rewritten (read-only here; a full disk takes the same road): the box
    // names it and says that the record is still in it.
    fs::permissions(dossier / "C.thz", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fenetre->GridData->setCurrentCell(0, 0);
    EffacerMessagesEnregistres();
    PreparerReponses({ReponseMessage::Oui});
    fenetre->BitBtnSupprimer->click();
    fs::permissions(dossier / "C.thz", fs::perms::owner_all);
    ASSERT_EQ(MessagesEnregistres().size(), 2u);
    EXPECT_EQ(MessagesEnregistres()[1].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[1].texte.find("C.thz"), std::string::npos) << MessagesEnregistres()[1].texte;
    EXPECT_NE(MessagesEnregistres()[1].texte.find("\r\nLa fiche n'a pas été effacée : le fichier est resté tel qu'il était."),
              std::string::npos)
        << MessagesEnregistres()[1].texte;
    EXPECT_EQ(LireDataload(dossier / "C.thz").size(), 3u);
}

TEST_F(Navigateur, AFileNotReadWholeIsNeverRewritten)
{
    const std::vector<TFicheClient> cinq = {FicheDataload("Alpha", "ALPHA"), FicheDataload("Beta", "BETA"), FicheDataload("Gamma", "GAMMA"),
                                            FicheDataload("Delta", "DELTA"), FicheFinDeFichier()};
    // A stray byte at the head, a cut tail.
    for (const bool tete : {true, false}) {
        Ecrire("C.thz", cinq);
        std::ifstream f(dossier / "C.thz", std::ios::binary);
        std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        octets = tete ? "x" + octets : octets.substr(0, octets.size() - 100);
        std::ofstream(dossier / "C.thz", std::ios::binary | std::ios::trunc) << octets;
        if (!fenetre)
            Ouvrir();
        EffacerMessagesEnregistres();
        fenetre->ChoisirFichier("C.thz");
        ASSERT_EQ(MessagesEnregistres().size(), 1u);  // the warning of the broken file
        fenetre->GridData->setCurrentCell(0, 0);
        PreparerReponses({ReponseMessage::Oui});
        fenetre->BitBtnSupprimer->click();
        ASSERT_EQ(MessagesEnregistres().size(), 2u) << tete;
        EXPECT_EQ(MessagesEnregistres()[1].type, TypeMessage::Erreur);
        EXPECT_NE(MessagesEnregistres()[1].texte.find("C.thz"), std::string::npos);
        std::ifstream apres(dossier / "C.thz", std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(apres)), std::istreambuf_iterator<char>()), octets);
        EXPECT_FALSE(fs::exists(dossier / "C.thz.bak"));
        PreparerReponses({});
    }
}

TEST_F(Navigateur, ListsFilesAsEveryListDoesAndOpensThemByTheirListedName)
{
    Ecrire("Clients.thz", {FicheDataload("Martin", "MARTIN")});
    Ecrire("Clients..thz", {FicheDataload("Point", "POINT"), FicheDataload("Double", "DOUBLE")});
    Ecrire(".cache.thz", {FicheDataload("Cache", "CACHE")});
    Ecrire("Maj.THZ", {FicheDataload("Maj", "MAJ")});
    Ouvrir();
    QStringList liste;
    for (int i = 0; i < fenetre->FileListBox1->count(); ++i)
        liste << fenetre->FileListBox1->item(i)->text();
    EXPECT_EQ(liste, (QStringList{"Clients..thz", "Clients.thz", "Maj.THZ"}));
    QTest::mouseClick(fenetre->FileListBox1->viewport(), Qt::LeftButton, {},
                      fenetre->FileListBox1->visualItemRect(fenetre->FileListBox1->item(0)).center());
    EXPECT_EQ(fenetre->LabelNbreFiches->text(), "2");
    EXPECT_EQ(Cellule(0, 0), "Point");
    EXPECT_EQ(fenetre->LabelFichierName->text(), "Clients..thz");
}

TEST_F(Navigateur, RowsBeyond65535ShowTheirOwnRecord)
{
    std::vector<TFicheClient> fiches(65538, FicheDataload("Autre", "AUTRE"));
    fiches[0] = FicheDataload("Premier", "PREMIER");
    fiches[65536] = FicheDataload("Loin", "LOIN", "02/03/1950");
    Ecrire("Grand.thz", fiches);
    Ouvrir();
    fenetre->ChoisirFichier("Grand.thz");
    fenetre->SelectionnerLigne(65536);
    Afficher();
    EXPECT_EQ(fenetresTheme, 1);
    ASSERT_NE(DerniereFenetreTheme(), nullptr);
    EXPECT_EQ(DerniereFenetreTheme()->Theme().ficheCourante.Nom, "Loin");
    EXPECT_EQ(DerniereFenetreTheme()->Theme().ficheCourante.Date, "02/03/1950");
}

TEST_F(Navigateur, FileIsErasedOnlyWhenNoRealRecordRemains)
{
    // One record and the end-of-file record: deleting the record erases the file.
    Ecrire("Un.thz", {FicheDataload("Seul", "SEUL"), FicheFinDeFichier()});
    Ouvrir();
    fenetre->ChoisirFichier("Un.thz");
    fenetre->GridData->setCurrentCell(0, 0);
    PreparerReponses({ReponseMessage::Oui});
    fenetre->BitBtnSupprimer->click();
    EXPECT_FALSE(fs::exists(dossier / "Un.thz"));
    EXPECT_EQ(MessagesEnregistres().back().texte, "Le fichier : Un.thz\r\n a été supprimé");
    EXPECT_EQ(fenetre->FileListBox1->count(), 0);
    EXPECT_EQ(Cellule(0, 0), "");

    // The end-of-file record of that kind of file has no row: nothing can delete it alone.
    Ecrire("Deux.thz", {FicheDataload("Seul", "SEUL"), FicheFinDeFichier()});
    fenetre->ChoisirFichier("Deux.thz");
    EXPECT_EQ(fenetre->GridData->rowCount(), 1);
    EXPECT_EQ(fenetre->LabelNbreFiches->text(), "1");
    EXPECT_EQ(LireDataload(dossier / "Deux.thz"),
              (std::vector<TFicheClient>{CouperFicheClient(FicheDataload("Seul", "SEUL")), FicheFinDeFichier()}));

    // A file without end-of-file record: deleting its first of two records keeps the other.
    Ecrire("Stat.thz", {FicheDataload("Premier", "PREMIER"), FicheDataload("Second", "SECOND")});
    fenetre->ChoisirFichier("Stat.thz");
    fenetre->GridData->setCurrentCell(0, 0);
    PreparerReponses({ReponseMessage::Oui});
    fenetre->BitBtnSupprimer->click();
    EXPECT_EQ(LireDataload(dossier / "Stat.thz"), std::vector<TFicheClient>{CouperFicheClient(FicheDataload("Second", "SECOND"))});
    EXPECT_EQ(Cellule(0, 0), "Second");
}

TEST_F(Navigateur, ShowingARecordComputesItAndKeepsThePreviousKey)
{
    Ecrire("C.thz", {FicheDataload("Martin,Anne", "MARTINANNE", "15/06/1980"), FicheDataload("Petit", "PETIT"), FicheFinDeFichier()});
    Ouvrir();
    fenetre->ChoisirFichier("C.thz");
    FicheCourante.Cle = "ANCIENNE";
    TypeTheme = "RS";

    // A row without a name does nothing.
    CliquerCellule(fenetre->GridData, 1, 0);
    fenetre->GridData->item(1, 0)->setText("");
    Afficher();
    EXPECT_EQ(fenetresTheme, 0);
    EXPECT_TRUE(fenetre->isVisible());

    CliquerCellule(fenetre->GridData, 0, 0);
    Afficher();
    EXPECT_EQ(fenetresTheme, 1);
    ASSERT_NE(DerniereFenetreTheme(), nullptr);
    const TEtatTheme& theme = DerniereFenetreTheme()->Theme();
    EXPECT_EQ(theme.ficheCourante.Nom, "Martin,Anne");
    EXPECT_EQ(theme.ficheCourante.Date, "15/06/1980");
    EXPECT_EQ(theme.ficheCourante.Cle, "ANCIENNE");
    EXPECT_EQ(theme.typeTheme, "Natal");
    EXPECT_FALSE(fenetre->isVisible());
    // 15 June 1980 12h00 UT.
    EXPECT_NEAR(theme.jourJulien, 2444406.0, 1e-6);
}

// A record stored with a year beyond the ephemeris (9999), a day or an hour that does not exist
// or a zone that is none opens no window, as a chart or as a synastry's second chart: one French
// box names it and says why.
TEST_F(Navigateur, ARecordThatNamesNoMomentOpensNoChart)
{
    struct Cas {
        const char *date, *heure, *fuseau, *cause;
    };
    const Cas cas[] = {
        {"01/01/9999", "12h00m00", "0", "01/01/9999 : date hors des éphémérides (du 01/01/-5400 au 31/12/5399)"},
        {"31/04/2000", "12h00m00", "0", "31/04/2000 : date incorrecte"},
        {"01/01/2000", "99h99m99", "0", "99h99m99 : heure incorrecte"},
        {"01/01/2000", "12h00m00", "1x.00", "1x.00 : fuseau incorrect"},
    };
    for (const Cas& c : cas) {
        for (const bool synastrie : {false, true}) {
            SCOPED_TRACE(std::string(c.cause) + (synastrie ? " (synastrie)" : ""));
            TFicheClient futur = FicheDataload("Futur", "FUTUR", c.date);
            futur.Heure = c.heure;
            futur.Fuseau = c.fuseau;
            Ecrire("C.thz", {futur, FicheFinDeFichier()});
            Ouvrir(synastrie);
            fenetre->ChoisirFichier("C.thz");
            EffacerMessagesEnregistres();
            CliquerCellule(fenetre->GridData, 0, 0);
            Afficher();
            EXPECT_EQ(fenetresTheme, 0);
            EXPECT_EQ(fenetresSynastrie, 0);
            ASSERT_EQ(MessagesEnregistres().size(), 1u);
            EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
            EXPECT_EQ(MessagesEnregistres()[0].texte,
                      "La fiche « Futur » n'est pas un thème : " + std::string(c.cause) + ".\r\nLe thème n'est pas calculé.");
            delete fenetre;
            fenetre = nullptr;
        }
    }
}

TEST_F(Navigateur, SynastryModeOpensTheSynastryWindowAndKeepsTheKind)
{
    Ecrire("C.thz", {FicheDataload("Martin", "MARTIN"), FicheFinDeFichier()});
    // Chart 1 as the synastry command leaves it.
    FicheCourante = FicheDataload("Premier,Paul", "PREMIERPAUL", "02/02/1970");
    TypeTheme = "Natal";
    CalculerThemeCourant(static_cast<float>(8.5 * DegVersRad));
    Ouvrir(true);
    fenetre->ChoisirFichier("C.thz");
    TypeTheme = "RS";
    CliquerCellule(fenetre->GridData, 0, 0);
    Afficher();
    EXPECT_EQ(fenetresSynastrie, 1);
    EXPECT_EQ(fenetresTheme, 0);
    // The synastry window shows the record as its second chart, the kind of chart left as it was.
    ASSERT_NE(synastrie, nullptr);
    EXPECT_EQ(synastrie->windowTitle().toStdString(), "Paul Premier (I) / Martin (II)");
    const TEtatTheme* theme = ThemeFenetre(synastrie);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->typeTheme, "RS");
}

TEST_F(Navigateur, ModifyHandsTheWholeRecordToTheEntryWindow)
{
    // The first of two records: choosing the file made the last one the browser's.
    Ecrire("C.thz", {FicheDataload("Martin,Anne", "MARTINANNE", "15/06/1980"), FicheDataload("Petit", "PETIT"),
                     FicheFinDeFichier()});
    // The entry window, as it opens, shows the whole record and keeps it as its chart's.
    int ouvertures = 0;
    QStringList champs;
    TFicheClient recue;
    QuandFenetreModale<TFormEnterData>([&](TFormEnterData* d) {
        ++ouvertures;
        champs = {d->EditNom->text(), TFormEnterData::TexteMasque(d->MaskEditDate), TFormEnterData::TexteMasque(d->MaskEditHeure) + "m" + d->MaskEditSecondes->text(),
                  d->EditVille->text(), d->EditLat->text(), d->EditLong->text(), d->EditFuseau->text(), d->EditComment->text()};
        if (const TEtatTheme* theme = ThemeFenetre(d)) recue = theme->ficheCourante;
    });
    Ouvrir();
    fenetre->ChoisirFichier("C.thz");
    fenetre->GridData->setCurrentCell(0, 0);
    QTest::mouseClick(fenetre->BitBtnModifie, Qt::LeftButton);
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(champs, (QStringList{"Martin,Anne", "15/06/1980", "13h00m00", "Paris", "48.52", "2.20", "1.00.00", "commentaire"}));
    EXPECT_EQ(recue, CouperFicheClient(FicheDataload("Martin,Anne", "MARTINANNE", "15/06/1980")));
    EXPECT_FALSE(fenetre->isVisible());
}

TEST_F(Navigateur, PrintsTheFilesChartsSeventySevenLinesAPage)
{
    std::vector<TFicheClient> fiches;
    for (int i = 0; i < 78; ++i)
        fiches.push_back(FicheDataload("Nom" + std::to_string(100 + i), "NOM" + std::to_string(100 + i)));
    fiches.push_back(FicheFinDeFichier());
    Ecrire("C.thz", fiches);
    Ouvrir();
    fenetre->ChoisirFichier("C.thz");
    // A second browser open on another file: the first still prints its own.
    Ecrire("D.thz", {FicheDataload("Autre,Paul", "AUTREPAUL"), FicheFinDeFichier()});
    TFormLoadData* ouvertEnPremier = fenetre;
    Ouvrir()->ChoisirFichier("D.thz");
    const std::unique_ptr<TFormLoadData> second(fenetre);
    fenetre = ouvertEnPremier;
    TCanvasEnregistreur papier;
    const fs::path pdf = ImprimerListe(papier);
    EXPECT_EQ(PagesPdf(pdf), 2);
    const auto titre = papier.Textes(QString::fromStdString("Fichier : " + (dossier / "C.thz").string()));
    ASSERT_EQ(titre.size(), 1u);
    // Names at x0, the zone last; comment and key not printed.
    const auto premier = papier.Textes("Nom100");
    const auto dernier = papier.Textes("Nom177");
    EXPECT_TRUE(papier.Textes("ZZZ - fin de fichier ZZZ").empty());
    ASSERT_EQ(premier.size(), 1u);
    ASSERT_EQ(dernier.size(), 1u);
    EXPECT_EQ(premier[0]->Points.at(0).x(), titre[0]->Points.at(0).x());
    EXPECT_EQ(dernier[0]->Points.at(0).y(), premier[0]->Points.at(0).y());
    EXPECT_TRUE(papier.Textes("commentaire").empty());
    EXPECT_TRUE(papier.Textes("NOM100").empty());
}

// The browser stays on top: the print dialog it asks for opens over it, as its child and on top
// as well, or the browser would hide it and the program would seem frozen.
TEST_F(Navigateur, ThePrintDialogOpensAboveTheBrowserThatAskedForIt)
{
    Ecrire("C.thz", {FicheDataload("Martin,Anne", "MARTINANNE"), FicheFinDeFichier()});
    Ouvrir();
    fenetre->show();
    fenetre->ChoisirFichier("C.thz");
    ASSERT_TRUE(fenetre->windowFlags() & Qt::WindowStaysOnTopHint);
    unsetenv("VESPRA_PRINT_PDF");
    QWidget* parent = nullptr;
    bool auDessus = false, vu = false;
    QTimer minuterie;
    int essais = 0;
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        auto* dialogue = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialogue && ++essais < 300) return;
        minuterie.stop();
        if (!dialogue) return;
        vu = true;
        parent = dialogue->parentWidget();
        auDessus = dialogue->windowFlags() & Qt::WindowStaysOnTopHint;
        dialogue->reject();
    });
    minuterie.start(10);
    fenetre->BitBtnImprimer->click();
    ASSERT_TRUE(vu);
    EXPECT_EQ(parent, fenetre);
    EXPECT_TRUE(auDessus);
}

// A file made as the entry window makes it: the chart, then the record that closes it. The file
// keeps its 530 bytes and its closing record, but neither the browser (its rows, its count, its
// printed list) nor the slide show (its count, its pages) takes that record for a chart.
TEST_F(Navigateur, TheClosingRecordStaysInTheFileButIsNoChart)
{
    const fs::path chemin = dossier / "Un.thz";
    ASSERT_TRUE(CreerFichierThemes(chemin.string(), FicheDataload("Seul,Luc", "SEULLUC")));
    auto octets = [&] {
        std::ifstream f(chemin, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    };
    const std::string avant = octets();
    ASSERT_EQ(avant.size(), 530u);
    const std::string nomFin = "ZZZ - fin de fichier ZZZ";
    ASSERT_EQ(static_cast<unsigned char>(avant[265]), nomFin.size());
    ASSERT_EQ(avant.substr(266, nomFin.size()), nomFin);

    Ouvrir();
    fenetre->ChoisirFichier("Un.thz");
    EXPECT_EQ(fenetre->LabelNbreFiches->text(), "1");
    ASSERT_EQ(fenetre->GridData->rowCount(), 1);
    EXPECT_EQ(Cellule(0, 0), "Seul,Luc");
    RetaperDebutNom("zzz");
    EXPECT_EQ(Cellule(0, fenetre->GridData->currentRow()), "Seul,Luc");
    TCanvasEnregistreur papier;
    ImprimerListe(papier);
    EXPECT_EQ(papier.Textes("Seul,Luc").size(), 1u);
    EXPECT_TRUE(papier.Textes(QString::fromStdString(nomFin)).empty());

    TCanvasEnregistreur roue{1366, 700}, declin{120, 600};
    auto* diaporama = CreerFenetrePretee<TFormDiaporama>();
    ASSERT_NE(diaporama, nullptr);
    diaporama->CanvasRemplace = &roue;
    diaporama->CanvasDeclinRemplace = &declin;
    QTest::mouseClick(diaporama->BtnOuvrir, Qt::LeftButton);
    CliquerElementListe(diaporama->FileListBox1, "Un.thz", true);
    EXPECT_EQ(diaporama->LabEditTaille->text(), "1");
    for (int i = 0; i < 2; ++i) {
        roue.Effacer();
        QTest::mouseClick(diaporama->BtnSuivant, Qt::LeftButton);
        EXPECT_EQ(diaporama->LabEditNum->text().toInt(), 1);
        EXPECT_EQ(roue.Textes(QString::fromStdString(InverserNomPrenom("Seul,Luc"))).size(), 1u);
    }
    delete diaporama;
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_EQ(octets(), avant);
}

}  // namespace

namespace {

// The grid shows blank rows before a file is chosen, and a blank row for a file without records:
// clicking one left "Thème" and "Supprimer fiche" enabled though they then did nothing, and
// "Imprimer fichier" was enabled before any file was open. Once the only record is deleted with
// its file, nothing is left to print, show or delete.
TEST_F(Navigateur, OnlyARecordsRowEnablesItsButtonsAndOnlyAnOpenFilePrints)
{
    Ecrire("Un.thz", {FicheDataload("Seul", "SEUL"), FicheFinDeFichier()});
    Ecrire("Vide.thz", {});
    Ouvrir();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre));
    auto cliquerLigne = [&](int row) {
        QTableWidget* g = fenetre->GridData;
        const QRect r = g->visualRect(g->model()->index(row, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    };
    QListWidget* liste = fenetre->FileListBox1;
    auto cliquerFichier = [&](const char* nom) {
        const auto trouves = liste->findItems(nom, Qt::MatchExactly);
        ASSERT_EQ(trouves.size(), 1);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(trouves[0]).center());
    };
    auto actifs = [&] {
        return std::vector<bool>{fenetre->BitBtnAfficheTheme->isEnabled(), fenetre->BitBtnSupprimer->isEnabled(),
                                 fenetre->BitBtnImprimer->isEnabled()};
    };
    cliquerLigne(3);
    EXPECT_EQ(actifs(), (std::vector<bool>{false, false, false})) << "before a file is open";

    cliquerFichier("Vide.thz");
    ASSERT_EQ(fenetre->LabelNbreFiches->text(), "0");
    cliquerLigne(0);
    EXPECT_EQ(actifs(), (std::vector<bool>{false, false, true})) << "the blank row of a file without records";

    cliquerFichier("Un.thz");
    ASSERT_EQ(fenetre->LabelNbreFiches->text(), "1");
    cliquerLigne(0);
    EXPECT_EQ(actifs(), (std::vector<bool>{true, true, true})) << "the record's row";

    PreparerReponses({ReponseMessage::Oui});
    QTest::mouseClick(fenetre->BitBtnSupprimer, Qt::LeftButton);
    ASSERT_FALSE(fs::exists(dossier / "Un.thz"));
    EXPECT_EQ(actifs(), (std::vector<bool>{false, false, false})) << "its file deleted";
}

}  // namespace
