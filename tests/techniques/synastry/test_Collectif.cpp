// Group synastry: the averaged record on hand-worked numbers, and the window on a small chart
// file written for the test.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QStyle>
#include <QTest>

#include <filesystem>
#include <string>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "support/DossierEssai.h"
#include "techniques/synastry/Collectif.h"
#include "platform/Bureau.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ThemeEssai.h"

namespace fs = std::filesystem;

namespace {

TEST(FicheDuGroupe, MeansOfMomentsInUniversalTimeAndOfPlaces)
{
    struct Cas {
        std::vector<TLigneGroupe> lignes;
        const char *date, *heure, *lat, *lon;
    };
    const Cas cas[] = {
        // One person: the moment in UT (zone one hour east), the place as it stands.
        {{{"Un", "14/07/1990", "13h30m00", "1", "48.50", "2.20"}}, "14/07/1990", "12h30m00", "48.50", "2.20"},
        // 179° E and 179° W average to 0 (no unwrapping); 40°N and 20°S to 10°N.
        {{{"Est", "01/01/2000", "12h00m00", "0", "40.00", "179.00"}, {"Ouest", "03/01/2000", "12h00m00", "0", "-20.00", "-179.00"}},
         "02/01/2000", "12h00m00", "10.00", "0.00"},
        // Zones bring each moment to UT first: 23h at +2 and 01h at -4 the next day are 21h and 05h UT.
        {{{"A", "10/03/2001", "23h00m00", "2", "10.30", "-3.30"}, {"B", "11/03/2001", "01h00m00", "-4", "-10.30", "3.30"}},
         "11/03/2001", "01h00m00", "0.00", "0.00"},
        // The mean place is cut to the whole minute, never rounded: 45°52.67' and 5°59.67'.
        {{{"A", "01/01/2000", "12h00m00", "0", "45.52", "5.59"}, {"B", "01/01/2000", "12h00m00", "0", "45.53", "6.00"},
          {"C", "01/01/2000", "12h00m00", "0", "45.53", "6.00"}},
         "01/01/2000", "12h00m00", "45.52", "5.59"},
        // ... towards zero: -10°30.5' and 0°00.5'.
        {{{"A", "01/01/2000", "12h00m00", "0", "-10.30", "0.01"}, {"B", "01/01/2000", "12h00m00", "0", "-10.31", "0.00"}},
         "01/01/2000", "12h00m00", "-10.30", "0.00"},
        // A mean of exactly 12°03' that the decimals leave a hair under it keeps its minute.
        {{{"A", "01/01/2000", "12h00m00", "0", "12.02", "-12.02"}, {"B", "01/01/2000", "12h00m00", "0", "12.04", "-12.04"}},
         "01/01/2000", "12h00m00", "12.03", "-12.03"},
    };
    for (const Cas& x : cas) {
        TFicheClient f;
        std::string erreur;
        ASSERT_TRUE(FicheDuGroupe(x.lignes, "Groupe", f, &erreur)) << erreur;
        EXPECT_EQ(f.Nom, "Groupe");
        EXPECT_EQ(f.Cle, "GROUPE");
        EXPECT_EQ(f.Date, x.date);
        EXPECT_EQ(f.Heure, x.heure) << x.date;
        EXPECT_EQ(f.Lat, x.lat) << x.date;
        EXPECT_EQ(f.Long, x.lon) << x.date;
        EXPECT_EQ(f.Ville, "Lieu moyen");
        EXPECT_EQ(f.Fuseau, "0");
        EXPECT_EQ(f.Comment, "");
    }
    // A date or time without digits: a message naming the record, nothing changed.
    // A record that names no moment is no chart either: a day that does not exist, an hour past
    // 23h59, a zone that is not one, a day beyond the ephemeris.
    for (TLigneGroupe mauvaise : {TLigneGroupe{"Durand,Marie", "1x/07/1990", "13h30m00", "0", "1.00", "1.00"},
                                  TLigneGroupe{"Durand,Marie", "14/07/1990", "ab h30", "0", "1.00", "1.00"},
                                  TLigneGroupe{"Durand,Marie", "31/04/1990", "13h30m00", "0", "1.00", "1.00"},
                                  TLigneGroupe{"Durand,Marie", "14/07/1990", "99h99m99", "0", "1.00", "1.00"},
                                  TLigneGroupe{"Durand,Marie", "14/07/1990", "13h30m00", "1x.00", "1.00", "1.00"},
                                  TLigneGroupe{"Durand,Marie", "01/01/9999", "13h30m00", "0", "1.00", "1.00"}}) {
        TFicheClient f;
        f.Nom = "avant";
        std::string erreur;
        EXPECT_FALSE(FicheDuGroupe({{"Un", "14/07/1990", "13h30m00", "1", "48.50", "2.20"}, mauvaise}, "G", f, &erreur));
        EXPECT_NE(erreur.find("Durand,Marie"), std::string::npos) << erreur;
        EXPECT_EQ(f.Nom, "avant");
    }
}

TEST(LigneRecherchee, PrefixOfTheKeyFirstRowWhenEmptyLastWhenNothingMatches)
{
    const std::vector<std::string> cles = {"DUPONTJEAN", "DURANDMARIE", "DURANDPAUL", "MARTINLEA"};
    struct Cas { const char* texte; int ligne; };
    const Cas cas[] = {{"", 0}, {"   ", 0}, {"durand", 1}, {"  Durand, P", 2}, {"Dùp", 0}, {"zz", 3}, {"martin", 3}};
    for (const Cas& x : cas) EXPECT_EQ(LigneRecherchee(cles, x.texte), x.ligne) << x.texte;
}

class GroupeFenetre : public ::testing::Test {
protected:
    fs::path dossier;
    std::string repertoireAvant = RepertoireProgramme;
    TFormCollectif* w = nullptr;

    void SetUp() override
    {
        ReinitialiserEtat();
        dossier = NouveauDossierEssai("collectif");
        RepertoireProgramme = dossier.string() + "/";
        std::vector<TFicheClient> fiches = {
            {"Dupont,Jean", "DUPONTJEAN", "14/07/1990", "13h30m00", "Paris", "48.50", "2.20", "1", ""},
            {"Durand,Marie", "DURANDMARIE", "01/01/2000", "12h00m00", "Lima", "-12.03", "-77.03", "-5", ""},
            {"Martin,Léa", "MARTINLEA", "29/02/1980", "06h15m00", "Lyon", "45.45", "4.50", "1", ""},
            FicheFinDeFichier()};
        ASSERT_TRUE(EcrireFichesThemes((dossier / "Clients.thz").string(), fiches));
        EffacerMessagesEnregistres();
        PreparerReponses({});
        w = qobject_cast<TFormCollectif*>(CreerFenetrePretee("TFormCollectif", nullptr));
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override
    {
        FermerFenetresOuvertes<TFormCollectif>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RepertoireProgramme = repertoireAvant;
        EffacerMessagesEnregistres();
        fs::remove_all(dossier);
    }
};

TEST_F(GroupeFenetre, ListsTheFileWithoutItsClosingRecordAndAveragesTheSelection)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Synastrie de groupe"));
    // The window and its frame (the title bar above all) lie on the desktop's work area.
    EXPECT_LE(w->height() + std::max(24, w->style()->pixelMetric(QStyle::PM_TitleBarHeight)), ZoneBureau().height());
    ASSERT_EQ(w->FileListBox1->count(), 1);
    EXPECT_FALSE(w->BtnCalcul->isEnabled());
    ASSERT_TRUE(CliquerElementListe(w->FileListBox1, w->FileListBox1->item(0)->text()));
    ASSERT_EQ(w->GridData->rowCount(), 3);
    EXPECT_EQ(w->GridData->item(2, 0)->text(), QStringLiteral("Martin,Léa"));
    EXPECT_FALSE(w->FileListBox1->isVisible());

    // Search as the name is typed, what the field held erased first: a prefix selects its row,
    // the field emptied the first row, nothing matching the last.
    for (auto [texte, ligne] : {std::pair{"dur", 1}, std::pair{"", 0}, std::pair{"xyz", 2}}) {
        QTest::keyClick(w->EditDebutNom, Qt::Key_End);
        while (!w->EditDebutNom->text().isEmpty()) QTest::keyClick(w->EditDebutNom, Qt::Key_Backspace);
        QTest::keyClicks(w->EditDebutNom, QString::fromUtf8(texte));
        EXPECT_EQ(w->GridData->currentRow(), ligne) << texte;
    }

    QTest::mouseClick(w->BtnToutSelectionner, Qt::LeftButton);
    ASSERT_EQ(w->Gridclient->RowCount(), 3);
    EXPECT_EQ(w->Gridclient->Cells(0, 2), QStringLiteral("3"));
    EXPECT_EQ(w->Gridclient->Cells(4, 1), QStringLiteral("-5"));
    EXPECT_TRUE(w->BtnCalcul->isEnabled());

    // A name of 37 characters is refused; 36 are taken.
    const std::string nom37(37, 'a'), nom36(36, 'b');
    PreparerSaisies({nom37});
    w->BtnCalcul->click();
    ASSERT_FALSE(MessagesEnregistres().empty());
    EXPECT_EQ(MessagesEnregistres().back().texte, "La longueur du nom ne peut  excéder 36 caractères");
    ASSERT_EQ(FenetresOuvertes<TFormCollectif>(), std::vector<TFormCollectif*>{w});

    // Deleting rows with '-': the numbers follow; the last one gone disables "Calcul".
    PreparerReponses({ReponseMessage::Oui, ReponseMessage::Oui, ReponseMessage::Non, ReponseMessage::Oui});
    auto moins = [this] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
        QApplication::sendEvent(w->Gridclient, &e);
    };
    moins();
    EXPECT_EQ(w->Gridclient->RowCount(), 2);
    EXPECT_EQ(w->Gridclient->Cells(0, 1), QStringLiteral("2"));
    moins();
    moins();  // "Non": kept
    EXPECT_EQ(w->Gridclient->RowCount(), 1);
    EXPECT_TRUE(w->BtnCalcul->isEnabled());
    moins();
    EXPECT_EQ(w->Gridclient->RowCount(), 0);
    EXPECT_FALSE(w->BtnCalcul->isEnabled());

    // One row: that person's moment in UT, zone "0", "Lieu moyen".
    CliquerCellule(w->GridData, 1, 0, true);
    EXPECT_EQ(w->Gridclient->Cells(0, 0), QStringLiteral("1"));
    PreparerSaisies({nom36});
    w->BtnCalcul->click();
    // The key and the comment are the list's own business.
    EXPECT_EQ(ChampsFiche(FicheCourante), ChampsFiche({nom36, FicheCourante.Cle, "01/01/2000", "17h00m00", "Lieu moyen",
                                                       "-12.03", "-77.03", "0", FicheCourante.Comment}));
    EXPECT_EQ(TypeTheme, "Natal");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FenetresOuvertes<TFormCollectif>().empty());
}

TEST_F(GroupeFenetre, UnreadableFileGivesAFrenchErrorNamingItAndChangesNothing)
{
    {
        std::FILE* f = std::fopen((dossier / "Casse.thz").c_str(), "wb");
        std::fputs("pas un fichier de fiches", f);
        std::fclose(f);
    }
    ASSERT_TRUE(w->ChargerFichier("Clients.thz"));
    EXPECT_FALSE(w->ChargerFichier("Casse.thz"));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("Casse.thz"), std::string::npos) << MessagesEnregistres()[0].texte;
    EXPECT_EQ(w->GridData->rowCount(), 3);
    EXPECT_FALSE(w->ChargerFichier("premier.prv"));
    EXPECT_NE(MessagesEnregistres().back().texte.find("premier.prv"), std::string::npos);
}

}  // namespace
