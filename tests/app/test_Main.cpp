// The main window offscreen: its start-up sequence on a program folder of its own, the frame
// commands, the hand-over of the active chart and the road of the chart commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/ImgLoadBox.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "app/PanneauxTheme.h"
#include "core/Angles.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/Datatp.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Terminaison.h"
#include "core/Varglob.h"
#include "platform/Aide.h"
#include "tests/app/FenetreThemeEssai.h"
#include "platform/Dialogues.h"
#include "support/DossierEssai.h"
#include "support/EphemeridesAbimees.h"
#include "tests/support/MessagesEssai.h"
#include "tests/support/FichiersReglages.h"

namespace fs = std::filesystem;

namespace {

void ToucheMain(QWidget* w, Qt::Key touche, const QString& texte)
{
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(w, &appui);
}

void PurgerMain() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A program folder with the shipped files, the atlas left out.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        EffacerMessagesEnregistres();
        AnnulerTerminaison();
        dossier = NouveauDossierProgrammeEssai("main");
        avant = RepertoireProgramme;
        RepertoireProgramme = dossier.string() + "/";
        creations = 0;
        EnregistrerFenetre("TFormEssai", [this](QWidget*) -> QWidget* {
            ++creations;
            ficheVue = FicheCourante;
            return nullptr;
        });
    }
    void TearDown() override
    {
        RetirerFenetre("TFormEssai");
        RepertoireProgramme = avant;
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(dossier);
        AnnulerTerminaison();
        EffacerMessagesEnregistres();
    }
    // Chart windows stand-ins: plain widgets in the frame.
    void OuvrirFenetres(TMainForm& f, int n)
    {
        for (int i = 0; i < n; ++i) f.AjouterFenetreTheme(new QWidget);
    }
    // The program started again as a user starts it after the previous run: that run's state,
    // boxes and ending cleared, the main window built and started, then closed. Whether it started.
    static bool RedemarrerMain()
    {
        EffacerMessagesEnregistres();
        AnnulerTerminaison();
        ReinitialiserEtat();
        TMainForm f;
        return f.FormCreate();
    }
    TCommandeMenu Essai(std::vector<Etape> etapes)
    {
        TCommandeMenu c;
        c.gestionnaire = "EssaiClick";
        c.etapes = etapes;
        c.separation = 7;
        c.classe = "TFormEssai";
        return c;
    }

    fs::path dossier;
    std::string avant;
    int creations = 0;
    TFicheClient ficheVue;
};

TEST_F(MainFormTest, StartUpBuildsTheChartOfTheMoment)
{
    TMainForm f;
    ASSERT_TRUE(f.FormCreate());
    EXPECT_TRUE(TextesMessages().empty());
    EXPECT_FALSE(TerminaisonDemandee());
    EXPECT_EQ(f.windowTitle(), "  VESPRA VERSION 8.6");
    EXPECT_EQ(f.NombreFenetresTheme(), 0);
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    EXPECT_TRUE(f.isMaximized());
    EXPECT_EQ(FacteurZoom, 100);
    EXPECT_EQ(NomPoliceSymboles, "Vespra S");
    EXPECT_EQ(SystemeMaisons, 1);  // settings loaded

    EXPECT_EQ(TypeTheme, "Natal");
    EXPECT_EQ(FicheCourante.Nom, "Thème de l'heure");
    EXPECT_EQ(FicheCourante.Ville, "Paris");
    EXPECT_EQ(FicheCourante.Lat, "48.51");
    EXPECT_EQ(FicheCourante.Long, "2.21");
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char date[16];
    std::strftime(date, sizeof date, "%d/%m/%Y", &local);
    EXPECT_EQ(FicheCourante.Date, date);
    // The chart was computed: a Julian day of today and the Sun somewhere on the ecliptic.
    EXPECT_NEAR(JourJulien, 2440587.5 + t / 86400.0, 1.0);

    // Until a chart window is activated, the hand-over holds the chart of the moment.
    EXPECT_EQ(f.StringGrid1[2], "Thème de l'heure");
    EXPECT_EQ(f.StringGrid1[0], "Natal");
    EXPECT_FALSE(f.StringGrid1[10].empty());
}

// A command that reads the active chart back before any chart window was activated works on the
// chart of the moment rather than on an empty record.
TEST_F(MainFormTest, CommandBeforeAnyChartWindowUsesTheChartOfTheMoment)
{
    TMainForm f;
    ASSERT_TRUE(f.FormCreate());
    FicheCourante = {};
    TypeTheme.clear();
    ExecuterCommande(Essai({Etape::R, Etape::T, Etape::N}), f.Hote());
    EXPECT_TRUE(TextesMessages().empty());
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(ficheVue.Nom, "Thème de l'heure");
    EXPECT_EQ(ficheVue.Ville, "Paris");
}

TEST_F(MainFormTest, EachMissingFileIsReportedAndTheProgramEnds)
{
    fs::remove(dossier / "LocCities.dta");
    {
        TMainForm f;
        f.FormCreate();
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Le fichier LocCities.dta est manquant"});
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Avertissement);
        EXPECT_TRUE(TerminaisonDemandee());
        EXPECT_EQ(f.NombreFenetresTheme(), 0);
    }

    // Several missing files: each has its own warning, in the order of the list.
    AnnulerTerminaison();
    EffacerMessagesEnregistres();
    fs::remove(dossier / "DPDS.dta");
    fs::remove(dossier / "FSize.def");
    {
        TMainForm f;
        f.FormCreate();
        EXPECT_EQ(TextesMessages(), (std::vector<std::string>{"Le fichier FSize.def est manquant",
                                                      "Le fichier LocCities.dta est manquant",
                                                      "Le fichier DPDS.dta est manquant"}));
    }
}

TEST_F(MainFormTest, MissingZoomFileStopsTheStartUpAfterItsWarning)
{
    fs::remove(dossier / "ZoomFactor.def");
    fs::remove(dossier / "Lune.bmp");
    TMainForm f;
    EXPECT_FALSE(f.FormCreate());
    ASSERT_EQ(MessagesEnregistres().size(), 2u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Le fichier ZoomFactor.def est manquant");
    EXPECT_EQ(MessagesEnregistres()[1].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[1].texte.find("ZoomFactor.def"), std::string::npos);
    EXPECT_TRUE(TerminaisonDemandee());
}

// The boxes as the running program shows them, and its way of ending: each missing file's
// warning stays on the screen until the user presses OK, however many come.
TEST_F(MainFormTest, EveryMissingFileKeepsItsBoxUntilItIsAnswered)
{
    fs::remove(dossier / "FSize.def");
    fs::remove(dossier / "DPDS.dta");
    InstallerDialogues();
    InstallerTerminaisonProgramme();
    // Presses OK on every box that is still open when looked at, a while after it opened.
    std::vector<std::string> vues;
    QTimer regard;
    QObject::connect(&regard, &QTimer::timeout, [&] {
        if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            vues.push_back(boite->text().toStdString());
            boite->buttons().front()->click();
        }
    });
    regard.start(50);
    {
        TMainForm f;
        f.FormCreate();
    }
    regard.stop();
    InstallerAfficheurMessage(nullptr);
    InstallerTerminaison(nullptr);
    AnnulerTerminaison();
    // Whatever the request left waiting runs now and finds it withdrawn.
    QElapsedTimer attente;
    attente.start();
    while (attente.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    EXPECT_EQ(vues, (std::vector<std::string>{"Le fichier FSize.def est manquant",
                                          "Le fichier DPDS.dta est manquant"}));
}

// A zoom file whose value is out of range is damaged as any other: the program starts with the
// shipped size and one warning naming it, the file is set aside, and the next start says nothing;
// the chart window draws its wheel at that size.
TEST_F(MainFormTest, OutOfRangeZoomStartsWithTheShippedSize)
{
    for (const char* valeur : {"126", "0", "-100", "10", "2000000000"}) {
        SCOPED_TRACE(valeur);
        ASSERT_TRUE(EcrireFichierTexte((dossier / "ZoomFactor.def").string(), {valeur}));
        EffacerMessagesEnregistres();
        {
            TMainForm f;
            ASSERT_TRUE(f.FormCreate());
        }
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_NE(MessagesEnregistres()[0].type, TypeMessage::Confirmation);
        EXPECT_NE(MessagesEnregistres()[0].texte.find("ZoomFactor.def"), std::string::npos) << MessagesEnregistres()[0].texte;
        EXPECT_FALSE(TerminaisonDemandee());
        EXPECT_EQ(FacteurZoom, 100);
        bool misDeCote = false;
        for (const fs::directory_entry& e : fs::directory_iterator(dossier))
            if (e.path().filename().string().rfind("ZoomFactor.def.refuse-", 0) == 0) {
                misDeCote = true;
                fs::remove(e.path());
            }
        EXPECT_TRUE(misDeCote);
        EffacerMessagesEnregistres();
        {
            TMainForm f;
            ASSERT_TRUE(f.FormCreate());
        }
        EXPECT_EQ(MessagesEnregistres().size(), 0u) << MessagesEnregistres()[0].texte;
        EXPECT_EQ(FacteurZoom, 100);
    }
    TMainForm f;
    ASSERT_TRUE(f.FormCreate());

    QMdiArea zone;
    TFormAffSmpl* fenetre = OuvrirFenetreThemeDans(zone, 1600, 1000);
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(fenetre->RayonRoue, 170);  // 0.17 of the picture's 1000 pixels, as at 100 %
}

// The option globals a start leaves, as one text to compare two starts by: a load's, and the
// symbol font.
std::string EtatReglagesMain() { return EtatReglagesEssai() + "|" + NomPoliceSymboles; }

std::string OctetsMain(const fs::path& chemin)
{
    std::string octets;
    LireFichierOctets(chemin.string(), octets);
    return octets;
}

// Every settings file a start reads, damaged in turn (bytes no editor writes, or a folder where
// the file was): the program starts all the same, on the shipped settings, after one warning that
// names the file and the name it was set aside under; the damaged file is kept there, untouched,
// and the shipped one stands in its place. The files are those the loader itself reports having
// read on a clean start, the symbol-font file read before it and the default place read after.
TEST_F(MainFormTest, EachDamagedSettingsFileIsSetAsideAndTheProgramStartsOnTheShippedOne)
{
    std::string livre;
    std::vector<std::string> fichiers;
    {
        TMainForm f;
        ASSERT_TRUE(f.FormCreate());
        ASSERT_TRUE(MessagesEnregistres().empty());
        livre = EtatReglagesMain();
        fichiers = FichiersReglagesLus();
    }
    ASSERT_GE(fichiers.size(), 15u);
    ASSERT_NE(std::find(fichiers.begin(), fichiers.end(), "TousAspects.opt"), fichiers.end());
    fichiers.push_back("NomPolice.def");
    fichiers.push_back("Vildef.def");

    const std::string abime("\x00\x1b\x7f zz \x01\r\n\x02", 11);
    for (const std::string& nom : fichiers) {
        for (bool dossierALaPlace : {false, true}) {
            // A folder named like the options file is no options file: the loader takes the
            // shipped defaults for it, as for a missing one.
            if (dossierALaPlace && fs::path(nom).extension() == ".opt") continue;
            SCOPED_TRACE(nom + (dossierALaPlace ? " (a folder)" : " (damaged bytes)"));
            const fs::path chemin = CheminFichier(nom);
            const std::string sain = OctetsMain(chemin);
            fs::remove(chemin);
            if (dossierALaPlace)
                fs::create_directory(chemin);
            else
                std::ofstream(chemin, std::ios::binary) << abime;
            EXPECT_TRUE(RedemarrerMain());
            EXPECT_FALSE(TerminaisonDemandee());
            ASSERT_EQ(MessagesEnregistres().size(), 1u) << (MessagesEnregistres().empty() ? "" : MessagesEnregistres()[0].texte);
            const MessageAffiche& m = MessagesEnregistres()[0];
            EXPECT_EQ(m.type, TypeMessage::Avertissement);
            EXPECT_NE(MinusculesNomFichier(m.texte).find(MinusculesNomFichier(nom)), std::string::npos) << m.texte;
            EXPECT_NE(m.texte.find("livrés avec le programme sont utilisés"), std::string::npos) << m.texte;
            EXPECT_EQ(m.texte.find("En supprimant ce fichier"), std::string::npos) << m.texte;
            EXPECT_EQ(EtatReglagesMain(), livre);
            EXPECT_EQ(OctetsMain(chemin), sain);
            // The damaged file kept aside, under the name the box gives.
            int misDeCote = 0;
            for (const fs::directory_entry& e : fs::directory_iterator(dossier)) {
                const std::string n = e.path().filename().string();
                if (n.rfind(chemin.filename().string() + ".refuse-", 0) != 0) continue;
                ++misDeCote;
                EXPECT_NE(m.texte.find(n), std::string::npos) << m.texte;
                if (dossierALaPlace)
                    EXPECT_TRUE(fs::is_directory(e.path()));
                else
                    EXPECT_EQ(OctetsMain(e.path()), abime);
                fs::remove_all(e.path());
            }
            EXPECT_EQ(misDeCote, 1);
        }
    }
}

// Every settings file a start reads (the loader's own list), cut to half its lines, emptied, and
// the options file's house system put out of its range ("99", "-1"): the program starts on the
// shipped settings after one warning, its chart of the moment with houses, never one without
// houses (every cusp at 0, the Part of Fortune at 0° Aries) that nobody chose. A list that half
// its lines still make (the display set) is the user's, and loads without a word.
TEST_F(MainFormTest, EachSettingsFileCutOrOutOfRangeStartsOnTheShippedSettingsWithHouses)
{
    std::string livre;
    std::vector<std::string> fichiers;
    std::vector<size_t> exigees;
    {
        TMainForm f;
        ASSERT_TRUE(f.FormCreate());
        ASSERT_TRUE(MessagesEnregistres().empty());
        livre = EtatReglagesMain();
        fichiers = FichiersReglagesLus();
        for (const std::string& nom : fichiers) exigees.push_back(LignesReglagesExigees(nom));
    }
    ASSERT_GE(fichiers.size(), 15u);
    // The two files the start reads itself: the symbol font and the default place.
    fichiers.push_back("NomPolice.def");
    exigees.push_back(1);
    fichiers.push_back("Vildef.def");
    exigees.push_back(5);
    for (size_t i = 0; i < fichiers.size(); ++i) {
        const std::string& nom = fichiers[i];
        const fs::path chemin = CheminFichier(nom);
        std::vector<std::string> sain;
        ASSERT_TRUE(LireFichierTexte(chemin.string(), sain)) << nom;
        std::vector<std::pair<std::string, std::vector<std::string>>> variantes = {
            {"coupé de moitié", {sain.begin(), sain.begin() + static_cast<std::ptrdiff_t>(sain.size() / 2)}},
            {"vide", {}},
        };
        if (nom == "TousAspects.opt")
            for (const char* hors : {"99", "-1"}) {
                std::vector<std::string> l = sain;
                l[LignesFichierOptions - 8] = hors;  // the house system, after the two aspect sets
                variantes.push_back({std::string("domification ") + hors, l});
            }
        for (const auto& [quoi, lignes] : variantes) {
            SCOPED_TRACE(nom + " " + quoi);
            const bool accepte = lignes.size() >= exigees[i] && quoi == "coupé de moitié";
            ASSERT_TRUE(EcrireFichierTexte(chemin.string(), lignes));
            EXPECT_TRUE(RedemarrerMain());
            EXPECT_FALSE(TerminaisonDemandee());
            if (accepte) {
                EXPECT_TRUE(MessagesEnregistres().empty());
            } else {
                ASSERT_EQ(MessagesEnregistres().size(), 1u);
                const MessageAffiche& m = MessagesEnregistres()[0];
                EXPECT_EQ(m.type, TypeMessage::Avertissement);
                EXPECT_NE(MinusculesNomFichier(m.texte).find(MinusculesNomFichier(nom)), std::string::npos) << m.texte;
                EXPECT_EQ(EtatReglagesMain(), livre);
            }
            EXPECT_NE(SystemeMaisons, 0);
            int cuspidesNulles = 0;
            for (int k = 1; k <= 12; ++k) cuspidesNulles += Cuspides[k] == 0;
            EXPECT_EQ(cuspidesNulles, 0);
            ASSERT_TRUE(EcrireFichierTexte(chemin.string(), sain));
            for (const fs::directory_entry& e : fs::directory_iterator(dossier))
                if (e.path().filename().string().find(".refuse-") != std::string::npos) fs::remove_all(e.path());
        }
    }
}

// The planet or the Moon file of the years of today damaged alone: every box of the start names
// that file, and never the whole one beside it (the library blames the planet file for every
// planet when only the Moon's is damaged). The library quotes each file with its folder: a file is
// known by its own name, whatever the folder's holds ("semo", ".se1").
TEST_F(MainFormTest, ADamagedEphemerisFileIsTheOneTheStartNames)
{
    struct Cas {
        const char* abime;
        const char* entier;
        const char* dossier;
    };
    for (const Cas& c : {Cas{"semo_18.se1", "sepl_18.se1", "main-lune"}, Cas{"sepl_18.se1", "semo_18.se1", "main-planetes"},
                         Cas{"semo_18.se1", "sepl_18.se1", "main-semo"}, Cas{"sepl_18.se1", "semo_18.se1", "main-semo"},
                         Cas{"semo_18.se1", "sepl_18.se1", "main-sepl_18.se1"}}) {
        const char* abime = c.abime;
        const char* entier = c.entier;
        SCOPED_TRACE(std::string(abime) + " in " + c.dossier);
        const TEphemeridesAbimees abimees(c.dossier, {abime});
        EffacerMessagesEnregistres();
        {
            TMainForm f;
            f.FormCreate();
        }
        ASSERT_FALSE(MessagesEnregistres().empty());
        bool nomme = false;
        const std::string dossierAbime = abimees.Dossier().string();
        for (const MessageAffiche& m : MessagesEnregistres()) {
            nomme = nomme || m.texte.find(abimees.Endommage(abime)) != std::string::npos;
            // The whole file's name, outside the folder's own.
            std::string texte = m.texte;
            for (size_t i; (i = texte.find(dossierAbime)) != std::string::npos;) texte.erase(i, dossierAbime.size());
            EXPECT_EQ(texte.find(entier), std::string::npos) << m.texte;
        }
        EXPECT_TRUE(nomme);
        AnnulerTerminaison();
        ReinitialiserEtat();
    }
}

// An ephemeris folder without the asteroid files: the start goes on, after one warning.
TEST_F(MainFormTest, EphemerisFolderWithoutAsteroidFilesIsReportedOnceAtStartUp)
{
    const fs::path vide = dossier / "ephe";
    fs::create_directory(vide);
    setenv("VESPRA_EPHE", vide.c_str(), 1);
    bool demarre = false;
    {
        TMainForm f;
        demarre = f.FormCreate();
    }
    unsetenv("VESPRA_EPHE");
    InitialiserCheminEphemerides();
    EXPECT_TRUE(demarre);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Avertissement);
    EXPECT_NE(MessagesEnregistres()[0].texte.find(vide.string() + " ne contient pas le fichier seas_"),
              std::string::npos)
        << MessagesEnregistres()[0].texte;
    EXPECT_FALSE(TerminaisonDemandee());
}

TEST_F(MainFormTest, SymbolFontNamedByNomPolice)
{
    fs::remove(dossier / "NomPolice.def");
    {
        TMainForm f;
        ASSERT_TRUE(f.FormCreate());
        EXPECT_EQ(NomPoliceSymboles, "Vespra S");
    }
    ASSERT_TRUE(EcrireFichierTexte((dossier / "NomPolice.def").string(),
                                   {"Vespra F avec un nom bien trop long"}));
    TMainForm f;
    ASSERT_TRUE(f.FormCreate());
    EXPECT_EQ(NomPoliceSymboles, "Vespra F avec un nom bien");
}

TEST_F(MainFormTest, SettingsCheckTheirMenuItems)
{
    TMainForm f;
    ASSERT_TRUE(EcrireFichierTexte((dossier / "HouseSize.def").string(), {"1"}));
    ASSERT_TRUE(EcrireFichierTexte((dossier / "Hachurage.def").string(), {"o"}));
    ASSERT_TRUE(ChargerOptions());
    for (const char* nom : {"Grandesmaisons1Click", "Lunenoiremoyenne1Click",
                            "DessinerGlyphesAspects1Click", "DessinHachurageClick"})
        ASSERT_NE(f.Action(nom), nullptr) << nom;
    EXPECT_TRUE(f.Action("Grandesmaisons1Click")->isChecked());
    EXPECT_TRUE(f.Action("Lunenoiremoyenne1Click")->isChecked());
    EXPECT_FALSE(f.Action("DessinerGlyphesAspects1Click")->isChecked());
    EXPECT_TRUE(f.Action("DessinHachurageClick")->isChecked());
    ASSERT_TRUE(EcrireFichierTexte((dossier / "HouseSize.def").string(), {"0"}));
    ASSERT_TRUE(ChargerOptions());
    EXPECT_FALSE(f.Action("Grandesmaisons1Click")->isChecked());
}

TEST_F(MainFormTest, ReadBackStopsTheClockAndTakesTheActiveRows)
{
    TMainForm f;
    TypeTheme = "RS";
    FicheCourante.Nom = "Durand,Anne";
    JourJulien = 2451545.25;
    AscendantDirige = 1.5;
    MaitreTermeAscDirige = 3;
    f.RecevoirLignesTransfert(LignesTransfertThemeCourant());
    ReinitialiserEtat();
    HorlogeArretee = false;
    EXPECT_TRUE(f.RelireDonnees());
    EXPECT_TRUE(HorlogeArretee);
    EXPECT_EQ(TypeTheme, "RS");
    EXPECT_EQ(TitreTheme, "Anne Durand");
    EXPECT_DOUBLE_EQ(JourJulien, 2451545.25);
    EXPECT_EQ(MaitreTermeAscDirige, 3);

    // A damaged row: an error box, and the command is abandoned.
    TLignesTransfert abime = f.StringGrid1;
    abime[10] = "2451545,25";
    f.RecevoirLignesTransfert(abime);
    EXPECT_FALSE(f.RelireDonnees());
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
}

class CommandesTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        ASSERT_TRUE(ChargerOptions());
        TypeTheme = "Natal";
        FicheCourante = {"Dupont,Jean", "", "12/04/1961", "09h15m00", "Lyon",
                         "45.45",       "4.51", "1",       ""};
        JourJulien = 2437401.8;
    }
};

TEST_F(CommandesTest, WindowCountAndKindGuards)
{
    TMainForm f;
    f.RecevoirLignesTransfert(LignesTransfertThemeCourant());
    const TCommandeMenu essai = Essai({Etape::w, Etape::R, Etape::T, Etape::N});

    // No chart window: nothing at all.
    ExecuterCommande(essai, f.Hote());
    EXPECT_EQ(creations, 0);
    EXPECT_TRUE(TextesMessages().empty());

    // Ten windows: the command still opens its window, on the natal reference it computed.
    OuvrirFenetres(f, 10);
    ExecuterCommande(essai, f.Hote());
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(ficheVue.Nom, "Dupont,Jean");
    EXPECT_DOUBLE_EQ(Positions[1][6], Positions[1][1]);
    EXPECT_DOUBLE_EQ(Positions[27][5], Positions[27][3]);
    EXPECT_FLOAT_EQ(CuspidesRadix[1], Cuspides[1]);

    // Eleven: only the window-count message, even for a chart that is not natal.
    OuvrirFenetres(f, 1);
    TLignesTransfert rl = f.StringGrid1;
    rl[0] = "RL";
    f.RecevoirLignesTransfert(rl);
    ExecuterCommande(essai, f.Hote());
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{
                            "Il y a trop de fenêtres ouvertes en même temps... Fermez quelques "
                            "fenêtres pour pouvoir poursuivre"});
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Information);

    // Back to ten: the kind test refuses the lunar return with its message.
    EffacerMessagesEnregistres();
    f.ZoneMdi()->subWindowList().first()->close();
    PurgerMain();
    ExecuterCommande(essai, f.Hote());
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{
                            "Vous devez demander cette fonction  à partir d'un thème natal"});
    EXPECT_EQ(creations, 1);
}

TEST_F(CommandesTest, HouseSystemGuardAndAcceptedKinds)
{
    TMainForm f;
    f.RecevoirLignesTransfert(LignesTransfertThemeCourant());
    SystemeMaisons = 0;
    ExecuterCommande(Essai({Etape::h, Etape::R, Etape::T, Etape::N}), f.Hote());
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Cette fonction n'est accessible que pour un thème domifié"});
    EXPECT_EQ(creations, 0);
    EffacerMessagesEnregistres();

    TCommandeMenu rs = Essai({Etape::R, Etape::T, Etape::N});
    rs.typesAcceptes = {"Natal", "T.P."};
    rs.messageType = "Vous devez demander la révolution solaire à partir d'un thème natal ou "
                     "d'un thème progressé";
    TLignesTransfert tp = f.StringGrid1;
    tp[0] = "T.P.";
    f.RecevoirLignesTransfert(tp);
    ExecuterCommande(rs, f.Hote());
    EXPECT_EQ(creations, 1);
    tp[0] = "RL";
    f.RecevoirLignesTransfert(tp);
    ExecuterCommande(rs, f.Hote());
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{rs.messageType});
    EXPECT_EQ(creations, 1);
}

// A damaged hand-over row abandons the command with one error box.
TEST_F(CommandesTest, DamagedRowAbandonsTheCommand)
{
    TMainForm f;
    TLignesTransfert l = LignesTransfertThemeCourant();
    l[10] = "";
    f.RecevoirLignesTransfert(l);
    HorlogeArretee = false;
    ExecuterCommande(Essai({Etape::R, Etape::T, Etape::N}), f.Hote());
    EXPECT_TRUE(HorlogeArretee);
    EXPECT_EQ(creations, 0);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
}

TEST_F(CommandesTest, PartialCopyAndPreparations)
{
    TMainForm f;
    f.RecevoirLignesTransfert(LignesTransfertThemeCourant());
    std::vector<std::string> ordre;
    TCommandeMenu c = Essai({Etape::R});
    c.copie = CopieReference::Partielle;
    c.avantCalcul = [&] { ordre.push_back("avantCalcul"); };
    c.apresCalcul = [&] { ordre.push_back("apresCalcul"); };
    c.avantCreation = [&] { ordre.push_back("avantCreation"); };
    c.apresCreation = [&] { ordre.push_back("apresCreation"); };
    Positions[24][6] = 123;
    ExecuterCommande(c, f.Hote());
    EXPECT_EQ(creations, 1);
    EXPECT_DOUBLE_EQ(Positions[1][6], Positions[1][1]);
    EXPECT_DOUBLE_EQ(Positions[23][6], Positions[23][1]);
    EXPECT_EQ(Positions[24][6], 123);  // the partial copy stops at point 23
    EXPECT_EQ(ordre, (std::vector<std::string>{"avantCalcul", "apresCalcul", "avantCreation",
                                               "apresCreation"}));
}

TEST_F(CommandesTest, FrameCommandsInTheMenu)
{
    TMainForm f;
    QAction* rs = f.Action("RevolutionSolaireClick");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->text(), "Révolution Solaire");
    ASSERT_NE(f.Action("FileExit"), nullptr);
    ASSERT_NE(f.Action("HelpAbout"), nullptr);

    // "Mosaïque" and "Fermer fenêtres" run the main window's own handlers.
    OuvrirFenetres(f, 2);
    QAction* fermer = f.Action("Fermertout1Click");
    ASSERT_NE(fermer, nullptr);
    EXPECT_TRUE(fermer->isEnabled());
    fermer->trigger();
    PurgerMain();
    EXPECT_EQ(f.NombreFenetresTheme(), 0);
}

// "Gestion des fichiers" hands the program folder to the desktop; a desktop without a file
// manager gets a French error box naming the folder, not silence.
TEST_F(CommandesTest, FileManagementOpensTheProgramFolderOrSaysWhyNot)
{
    TMainForm f;
    QAction* gestion = f.Action("GestionFichiersClick");
    ASSERT_NE(gestion, nullptr);
    for (const bool bureauRepond : {true, false}) {
        std::vector<QUrl> demandes;
        InstallerOuvreurAide([&](const QUrl& url) {
            demandes.push_back(url);
            return bureauRepond;
        });
        EffacerMessagesEnregistres();
        gestion->trigger();
        InstallerOuvreurAide(nullptr);
        ASSERT_EQ(demandes.size(), 1u);
        EXPECT_EQ(demandes[0], QUrl::fromLocalFile(QString::fromStdString(RepertoireProgramme)));
        if (bureauRepond) {
            EXPECT_TRUE(MessagesEnregistres().empty());
        } else {
            ASSERT_EQ(MessagesEnregistres().size(), 1u);
            EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
            EXPECT_EQ(MessagesEnregistres()[0].texte,
                      "Impossible d'ouvrir le dossier « " + RepertoireProgramme +
                          " » : aucun gestionnaire de fichiers ne répond.");
        }
    }
}

// The main window's date and year panels open inside its client area, clear of the menu bar,
// even when the frame was small while the panels were built.
TEST_F(CommandesTest, ChartPanelsOpenInsideTheClientArea)
{
    TMainForm f;
    f.resize(300, 200);
    TPanneauxTheme& p = TPanneauxTheme::De(f.Hote());
    f.resize(1000, 700);
    f.show();
    QCoreApplication::processEvents();
    f.RecevoirLignesTransfert(LignesTransfertThemeCourant());
    SystemeMaisons = 1;
    const struct {
        void (TPanneauxTheme::*ouvrir)();
        QFrame* TPanneauxTheme::*panneau;
    } cas[] = {{&TPanneauxTheme::RetoursolaireinMundo1Click, &TPanneauxTheme::PanelRetourInMundo},
               {&TPanneauxTheme::Rvolutionmarsienne1Click, &TPanneauxTheme::PanelRevMars},
               {&TPanneauxTheme::Directionssecondaires1Click, &TPanneauxTheme::PanelDirSec}};
    const QRect client = f.centralWidget()->geometry();
    for (const auto& c : cas) {
        (p.*c.ouvrir)();
        QFrame* panneau = p.*c.panneau;
        ASSERT_TRUE(panneau->isVisible()) << panneau->objectName().toStdString();
        EXPECT_TRUE(client.contains(panneau->geometry())) << panneau->objectName().toStdString();
        EXPECT_FALSE(panneau->geometry().intersects(f.menuBar()->geometry()))
            << panneau->objectName().toStdString();
        panneau->hide();
    }
}

TEST_F(CommandesTest, CloseAllWindowsAndTheirMenus)
{
    TMainForm f;
    auto menu = [&f](const char* titre) {
        return f.menuBar()->findChild<QMenu*>(QString::fromUtf8(titre));
    };
    ASSERT_NE(menu("Prévisionnel"), nullptr);
    QAction* fermer = f.Action("Fermertout1Click");  // "Fermer fenêtres"
    ASSERT_NE(fermer, nullptr);

    // Nothing open: nothing changes, not even the menus.
    fermer->trigger();
    EXPECT_TRUE(menu("Prévisionnel")->isEnabled());

    OuvrirFenetres(f, 3);
    EXPECT_EQ(f.NombreFenetresTheme(), 3);
    EXPECT_TRUE(fermer->isEnabled());
    fermer->trigger();
    PurgerMain();
    EXPECT_EQ(f.NombreFenetresTheme(), 0);
    EXPECT_FALSE(f.Action("FilePrintItemClick")->isEnabled());
    EXPECT_FALSE(f.Action("ImprimerA5Click")->isEnabled());
    for (const char* m : {"Fenêtre", "Prévisionnel", "Calculs divers"})
        EXPECT_FALSE(menu(m)->isEnabled()) << m;
    EXPECT_TRUE(menu("Outils")->isEnabled());

    f.ActiverMenusTheme();
    for (const char* m : {"Fenêtre", "Prévisionnel", "Calculs divers"})
        EXPECT_TRUE(menu(m)->isEnabled()) << m;
}

TEST_F(CommandesTest, ChartWindowFactoryAndKeyO)
{
    TMainForm f;
    const TFabriqueFenetreQt fenetreTheme = FabriqueFenetre("TFormAffSmpl");
    RetirerFenetre("TFormAffSmpl");
    EXPECT_EQ(f.CreerFenetreTheme(), nullptr);  // no chart window unit
    EnregistrerFenetre("TFormAffSmpl", [](QWidget*) -> QWidget* { return new QWidget; });
    QWidget* w = f.CreerFenetreTheme();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(f.NombreFenetresTheme(), 1);
    RetirerFenetre("TFormAffSmpl");
    if (fenetreTheme) EnregistrerFenetre("TFormAffSmpl", fenetreTheme);

    int listes = 0;
    EnregistrerFenetre("TFormChartList", [&](QWidget*) -> QWidget* {
        ++listes;
        return nullptr;
    });
    ToucheMain(&f, Qt::Key_P, "p");
    EXPECT_EQ(listes, 0);
    ToucheMain(&f, Qt::Key_O, "o");
    ToucheMain(&f, Qt::Key_O, "O");
    EXPECT_EQ(listes, 2);
    RetirerFenetre("TFormChartList");
}

TEST_F(MainFormTest, StartUpPicture)
{
    {
        TImgLoadBox boite;
        ASSERT_TRUE(boite.FormCreate());
        EXPECT_EQ(boite.size(), QSize(640, 672));
        EXPECT_EQ(boite.windowTitle(), "VESPRA VERSION 8.4");
        boite.show();
        ToucheMain(&boite, Qt::Key_Space, " ");
        QCoreApplication::processEvents();
        EXPECT_FALSE(boite.isVisible());
    }
    // Never modal: the main window's menus answer while it shows. The first click anywhere closes
    // it and still reaches what it was aimed at; left alone, it closes by itself.
    TMainForm f;
    ASSERT_TRUE(f.FormCreate());
    f.show();
    {
        TImgLoadBox boite(&f);
        ASSERT_TRUE(boite.FormCreate());
        boite.show();
        EXPECT_FALSE(boite.isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        int clics = 0;
        QPushButton cible(&f);
        cible.show();
        QObject::connect(&cible, &QPushButton::clicked, [&] { ++clics; });
        QTest::mouseClick(&cible, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(clics, 1);
        EXPECT_FALSE(boite.isVisible());
    }
    {
        TImgLoadBox boite(&f);
        ASSERT_TRUE(boite.FormCreate());
        boite.show();
        ASSERT_TRUE(boite.Minuterie->isActive());
        EXPECT_GE(boite.Minuterie->interval(), 2000);
        EXPECT_LE(boite.Minuterie->interval(), 10000);
        boite.Minuterie->start(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boite.isVisible(); }, 2000));
    }
    fs::remove(dossier / "Vespra.jpg");
    TImgLoadBox boite;
    EXPECT_FALSE(boite.FormCreate());
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Le fichier Vespra.jpg est manquant"});
    EXPECT_TRUE(TerminaisonDemandee());
}

// F1 belongs to the window that has the keyboard: the main window and its chart windows open the
// general page, a technique window in a frame of its own opens its own page and nothing else.
TEST_F(CommandesTest, F1OpensTheHelpPageOfTheActiveWindow)
{
    TMainForm f;
    f.show();
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    CopierRadix();
    RemplirTermesCourants();
    // The scratch program folder may lack the pages: a page asked for is either opened or reported
    // missing by its name.
    QStringList ouvertes;
    InstallerOuvreurAide([&](const QUrl& url) {
        ouvertes << url.fileName();
        return true;
    });
    const auto demandees = [&] {
        QStringList pages = ouvertes;
        for (const auto& m : MessagesEnregistres()) {
            const QString texte = QString::fromStdString(m.texte);
            const int debut = texte.indexOf(QStringLiteral("« ")), fin = texte.indexOf(QStringLiteral(" »"));
            if (debut >= 0 && fin > debut) pages << texte.mid(debut + 2, fin - debut - 2);
        }
        return pages;
    };
    EffacerMessagesEnregistres();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_F1);
    EXPECT_EQ(demandees(), QStringList{"index.htm"});
    // The help menu's item opens the same general page.
    ouvertes.clear();
    EffacerMessagesEnregistres();
    QAction* aide = ActionMenu(f.menuBar(), "Aide1Click");
    ASSERT_NE(aide, nullptr);
    aide->trigger();
    EXPECT_EQ(demandees(), QStringList{"index.htm"});

    struct Cas { const char* classe; const char* page; } cas[] = {
        {"TFormSoliLune", "PhasesSoli-Lunaire.htm"},
        {"TFormLifeTime", "TempsdUneVie.htm"},
    };
    for (const auto& c : cas) {
        ouvertes.clear();
        EffacerMessagesEnregistres();
        QPointer<QWidget> w = CreerFenetreEnregistree(c.classe, nullptr);
        ASSERT_FALSE(w.isNull()) << c.classe;
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.data())) << c.classe;
        QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : w.data();
        QTest::keyClick(cible, Qt::Key_F1);
        EXPECT_EQ(demandees(), QStringList{c.page}) << c.classe;
        if (w) w->close();
        PurgerMain();
    }
    InstallerOuvreurAide(nullptr);
}

}  // namespace
