// The "Impressions" commands of the main menu, run through the menu's handlers with a stand-in
// main window, the pages going to a recording printer surface; and the ascension-time table.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <filesystem>

#include "app/AffSmpl.h"
#include "tests/support/FenetresTheme.h"
#include "app/Main.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/ChargerOptions.h"
#include "support/DossierEssai.h"
#include "support/FenetreModale.h"
#include "support/ThemeEssai.h"

#include <QPrintDialog>

#include "app/CommandesImpression.h"
#include "app/HoteCommandesEssai.h"
#include "core/Cp1252.h"
#include "core/FichiersTravail.h"
#include "drawing/ImpSmpl.h"
#include "platform/Canvas.h"

namespace {

class CommandesImpression : public ::testing::Test {
protected:
    HoteEssai hote;
    TCanvasEnregistreur papier{4800, 6800};
    QTemporaryDir dossier;

    void SetUp() override
    {
        PreparerEtatCommandes();
        NomPoliceSymboles = "Vespra S";
        papier.Imprimante = true;
        papier.Resolution = 600;
        qputenv("VESPRA_PRINT_PDF", dossier.filePath("page.pdf").toUtf8());
        Printer().RemplacerCanvas(&papier);
    }
    void TearDown() override
    {
        Printer().RemplacerCanvas(nullptr);
        qunsetenv("VESPRA_PRINT_PDF");
        PreparerSaisies({});
        PreparerReponses({});
    }
    void OuvrirTheme()
    {
        hote.Ouvrir(FicheLyon1985());
    }
    size_t Inclines() const
    {
        size_t n = 0;
        for (const TTrace* t : papier.DuType(TTypeTrace::Texte)) n += t->Font.Orientation != 0;
        return n;
    }
};

TEST_F(CommandesImpression, EmptyWheelAsksForAWholeNumberFromOneToTwelve)
{
    struct Cas {
        std::vector<std::string> saisies;  // empty: the box is cancelled
        size_t glyphes;
        std::string erreur;
    };
    const Cas cas[] = {
        {{"7"}, 12, ""},
        {{"13"}, 0, ""},
        {{"0"}, 0, ""},
        {{}, 0, ""},
        {{"x"}, 0, "'x' n'est pas une valeur entière correcte"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisies.empty() ? "Annuler" : c.saisies[0]);
        papier.Effacer();
        EffacerMessagesEnregistres();
        PreparerSaisies(c.saisies);
        EXPECT_TRUE(ExecuterGestionnaire("ImpressionZodiaqueviergeClick", hote));
        EXPECT_EQ(Inclines(), c.glyphes);
        if (c.glyphes == 0) { EXPECT_TRUE(papier.Traces.empty()); }
        // The input box first, then the conversion error if any.
        ASSERT_GE(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].texte, "Valeur entre 1 et 12");
        EXPECT_EQ(MessagesEnregistres()[0].titre, "N° du signe apparaissant à gauche ");
        if (c.erreur.empty()) {
            EXPECT_EQ(MessagesEnregistres().size(), 1u);
        } else {
            ASSERT_EQ(MessagesEnregistres().size(), 2u);
            EXPECT_EQ(MessagesEnregistres()[1].type, TypeMessage::Erreur);
            EXPECT_EQ(MessagesEnregistres()[1].texte, c.erreur);
        }
        EXPECT_FALSE(Printer().Printing());
    }
}

TEST_F(CommandesImpression, DerivedPageRefusesUntilAHouseIsChosen)
{
    OuvrirTheme();
    EXPECT_TRUE(ExecuterGestionnaire("ImprimerThemeDeriveClick", hote));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Information);
    EXPECT_EQ(MessagesEnregistres()[0].texte,
              "Choisissez d'abord une maison avec la commande \"Dériver\" de la fenêtre du thème");
    EXPECT_TRUE(papier.Traces.empty());
    // The page of a house chosen in a chart window: Interaction.TwoChartWindowsEachKeepTheHouseTheyDeriveFrom.
}

// The rulers are the rulers command's own: the next A4 page has none.
TEST_F(CommandesImpression, RulersFlagIsDownAfterTheRulersCommand)
{
    // No chart window was ever activated: the read-back fails and the command is abandoned.
    EXPECT_TRUE(ExecuterGestionnaire("ImprimerA4Rgles1Click", hote));
    OuvrirTheme();
    EXPECT_TRUE(ExecuterGestionnaire("ImprimerA4Rgles1Click", hote));
    EXPECT_FALSE(papier.Textes("30").empty()) << "the rulers were printed";
    papier.Effacer();
    EXPECT_TRUE(ExecuterGestionnaire("FilePrintItemClick", hote));
    EXPECT_TRUE(papier.Textes("30").empty());
    EXPECT_FALSE(papier.Textes("NATAL").empty());
}

TEST_F(CommandesImpression, EveryPrintRowIsOn)
{
    for (const char* nom : {"FilePrintItemClick", "ImprimerA4Rgles1Click", "ImprimerA4Dignits1Click",
                            "ImprimerAlmutenDirections1Click", "ImprimerA5Click", "ImprimerThemeDeriveClick",
                            "MenuImpressionreduiteClick", "ImpressionZodiaqueviergeClick", "FileStyleImpressionClick"})
        EXPECT_TRUE(CommandeDisponible(nom, hote)) << nom;
    ImpressionCouleur = false;
    ExecuterGestionnaire("FileStyleImpressionClick", hote);
    EXPECT_TRUE(ImpressionCouleur);
    ExecuterGestionnaire("FileStyleImpressionClick", hote);
    EXPECT_FALSE(ImpressionCouleur);
}

// The two traditional pages: their guards, their refusal, and a cancelled print dialog that
// leaves the dignity files as they were (the scoring runs only once the dialog is confirmed).
TEST_F(CommandesImpression, TraditionalPagesKeepTheirGuards)
{
    const std::filesystem::path programme = NouveauDossierProgrammeEssai("cmddignites");
    const std::string avant = RepertoireProgramme;
    RepertoireProgramme = programme.string() + "/";
    OuvrirTheme();

    // No house system: the dignities command says why and does nothing else, not even the
    // read-back.
    SystemeMaisons = 0;
    const int relectures = hote.relectures;
    EffacerMessagesEnregistres();
    EXPECT_TRUE(ExecuterGestionnaire("ImprimerA4Dignits1Click", hote));
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Cette fonction n'est accessible que pour un thème domifié"});
    EXPECT_EQ(hote.relectures, relectures);
    EXPECT_TRUE(papier.Traces.empty());
    SystemeMaisons = 1;

    // Another kind than a birth chart: the almuten page refuses, and asks no printer.
    hote.type = "RS";
    EffacerMessagesEnregistres();
    EXPECT_TRUE(ExecuterGestionnaire("ImprimerAlmutenDirections1Click", hote));
    EXPECT_EQ(TextesMessages(),
              std::vector<std::string>{"Vous devez demander cette fonction  à partir d'un thème natal"});
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Information);
    EXPECT_TRUE(papier.Traces.empty());
    hote.type = "Natal";

    // The print dialog cancelled: the five files stay as they were.
    const char* const fichiers[] = {"AlmFiguris.dta", "Dignites.dta", "AlmutenDesPl.dta", "AlmutHouse.dta",
                                    "AlmutenDesMaisons.dta"};
    for (const char* nom : fichiers) EcrireFichierTravail(nom, {"avant"});
    qunsetenv("VESPRA_PRINT_PDF");
    for (const char* commande : {"ImprimerA4Dignits1Click", "ImprimerAlmutenDirections1Click"}) {
        QuandFenetreModale<QPrintDialog>([](QPrintDialog*) {});
        EXPECT_TRUE(ExecuterGestionnaire(commande, hote)) << commande;
        for (const char* nom : fichiers) {
            std::vector<std::string> lignes;
            ASSERT_TRUE(LireFichierTravail(nom, lignes));
            EXPECT_EQ(lignes, std::vector<std::string>{"avant"}) << commande << " " << nom;
        }
        EXPECT_TRUE(papier.Traces.empty()) << commande;
    }
    qputenv("VESPRA_PRINT_PDF", dossier.filePath("page.pdf").toUtf8());

    // Confirmed: both pages print, the scoring having rewritten the files.
    EffacerMessagesEnregistres();
    EXPECT_TRUE(ExecuterGestionnaire("ImprimerA4Dignits1Click", hote));
    EXPECT_FALSE(papier.Textes(QString::fromUtf8("Aspects triés")).empty());
    std::vector<std::string> octets;
    ASSERT_TRUE(LireFichierTravail("Dignites.dta", octets));
    ASSERT_EQ(octets.size(), 1u);
    EXPECT_EQ(octets[0].size(), 49u);
    papier.Effacer();
    EXPECT_TRUE(ExecuterGestionnaire("ImprimerAlmutenDirections1Click", hote));
    EXPECT_FALSE(papier.Textes("Parts arabes").empty());
    EXPECT_TRUE(MessagesEnregistres().empty()) << TextesMessages()[0];

    RepertoireProgramme = avant;
    std::filesystem::remove_all(programme);
}

// The dignity and almuten pages show the prenatal lunations, and a page writes nothing: the
// phase file "lunes.prv" that a window's command wrote stays as it was, the program folder
// unchanged, whichever page is printed.
TEST_F(CommandesImpression, PrenatalPagesWriteNoPhaseFile)
{
    const std::filesystem::path programme = NouveauDossierProgrammeEssai("cmdlunes");
    const std::string avant = RepertoireProgramme;
    RepertoireProgramme = programme.string() + "/";
    OuvrirTheme();
    for (const char* commande : {"ImprimerA4Dignits1Click", "ImprimerAlmutenDirections1Click"}) {
        SCOPED_TRACE(commande);
        EcrireFichierTravail("lunes.prv", {"avant"});
        const TEtatDossierEssai dossierAvant = EtatDossierEssai(programme);
        papier.Effacer();
        EXPECT_TRUE(ExecuterGestionnaire(commande, hote));
        EXPECT_FALSE(papier.Traces.empty());
        std::vector<std::string> lignes;
        ASSERT_TRUE(LireFichierTravail("lunes.prv", lignes));
        EXPECT_EQ(lignes, std::vector<std::string>{"avant"});
        EXPECT_TRUE(EtatDossierEssai(programme) == dossierAvant);
    }
    RepertoireProgramme = avant;
    std::filesystem::remove_all(programme);
}

TEST_F(CommandesImpression, AscensionTableFile)
{
    ASSERT_TRUE(Button1Click());
    std::string octets;
    ASSERT_TRUE(LireFichierOctets(CheminFichier("Ascensions.txt"), octets));
    const std::vector<std::string> lignes = DecouperLignes(octets);
    ASSERT_EQ(lignes.size(), 66u);
    EXPECT_EQ(std::count(octets.begin(), octets.end(), '\n'), 66);
    EXPECT_EQ(std::count(octets.begin(), octets.end(), '\r'), 66);
    EXPECT_EQ(lignes[44], "45\t16.19\t20.08\t28.01\t36.35\t39.73\t39.62\t");
    EXPECT_EQ(lignes[65].substr(0, 14), "66\t00.78\t01.49");
    EXPECT_EQ(lignes[0].substr(0, 2), "1\t");
}

// The A4 page's prenatal and Black Moon texts come from the chart window of the active chart,
// not from the one created last, and only onto its chart's page; with no chart window the places
// stay empty.
TEST(GrillesImprimees, ComeFromTheActiveChartWindow)
{
    ReinitialiserEtat();
    const std::filesystem::path dossier = NouveauDossierProgrammeEssai("grilles");
    const std::string avant = RepertoireProgramme;
    RepertoireProgramme = dossier.string() + "/";
    ForcerHauteurEcran(1000);
    ASSERT_TRUE(ChargerOptions());
    InitialiserCheminEphemerides();
    {
        TGrillesFenetreTheme vide;
        vide.Passion[0] = "?";
        TMainForm principale;
        ASSERT_EQ(MainForm, &principale);
        EXPECT_FALSE(LireGrillesFenetreTheme()(vide));
        EXPECT_EQ(vide.Passion[0], "?");

        auto ouvrir = [&](const char* nom, const char* date) {
            FicheCourante = TFicheClient{nom, "", date, "12h00m00", "Paris", "48.52", "2.20", "1.00.00", ""};
            TypeTheme = "Natal";
            CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
            return TFormAffSmpl::CreerFenetreTheme(principale.ZoneMdi());
        };
        TFormAffSmpl* premiere = ouvrir("Curie,Marie", "07/11/1867");
        TFormAffSmpl* derniere = ouvrir("Dupont,Jean", "15/03/1980");
        ASSERT_NE(premiere->GridPassion->Cells(1, 0), derniere->GridPassion->Cells(1, 0));
        principale.ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(premiere));

        TGrillesFenetreTheme g;
        ASSERT_TRUE(LireGrillesFenetreTheme()(g));
        for (int k = 0; k < 5; ++k) EXPECT_EQ(g.Passion[k], premiere->GridPassion->Cells(1, k)) << k;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(g.LilithTitres[k], premiere->GridLilith->Cells(0, k)) << k;
            EXPECT_EQ(g.LilithValeurs[k], premiere->GridLilith->Cells(1, k)) << k;
        }
        EXPECT_FALSE(g.Passion[0].isEmpty());
        // A page of another chart (a technique window's, the synastry's space-time chart) prints
        // none of the active window's grids.
        FicheCourante = TFicheClient{"Dupont,Jean", "", "15/03/1980", "12h00m00", "Paris", "48.52", "2.20", "1.00.00", ""};
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        TGrillesFenetreTheme autre;
        autre.Passion[0] = "?";
        EXPECT_FALSE(LireGrillesFenetreTheme()(autre));
        EXPECT_EQ(autre.Passion[0], "?");
        principale.ZoneMdi()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ForcerHauteurEcran(0);
    RepertoireProgramme = avant;
    std::filesystem::remove_all(dossier);
}

}  // namespace
