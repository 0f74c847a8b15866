#include "VespraChemins.h"
#include <gtest/gtest.h>

#include "tests/support/HorlogeFixe.h"

#include <QTimeZone>

#include "app/CommandesDerivees.h"
#include "core/Ouvertures.h"
#include "app/PanneauxTheme.h"
#include "core/Angles.h"
#include "core/FichiersTravail.h"
#include "core/Cp1252.h"
#include "core/FonctionCalendrier.h"
#include "core/PremierTheme.h"
#include "core/SweTest.h"
#include "data/Dataload.h"
#include "data/EnterData.h"
#include "techniques/synastry/Synastry.h"
#include "tests/app/HoteCommandesEssai.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include "app/kstrgrid.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/InstantAttendu.h"
#include "tests/support/InstantsSwetest.h"

namespace {

// Born in Paris on 15 June 1985 at 14h30 summer time (12h30 UT).
const TFicheClient Natal = {"Durand,Marie", "", "15/06/1985", "14h30m00", "Paris",
                            "48.52",        "2.20", "2", ""};
// Mars at 5° Leo (29 May 2023, 9h UT).
const TFicheClient MarsLion = {"Leon,Paul", "", "29/05/2023", "11h00m00", "Paris",
                               "48.52",     "2.20", "2", ""};

// Longitude in degrees of a body (swetest number) at a Julian day UT.
double LongitudeSwe(int corps, double jdUT)
{
    const auto l = swetest::Executer("-bj" + swetest::JourSwetest(jdUT) + " -ut -p" + std::to_string(corps) + " -fPl");
    return l.at(0).at(0);
}

double Ecart360(double a, double b)
{
    double d = std::fmod(a - b + 720.0, 360.0);
    return d > 180 ? d - 360 : d;
}

// The Julian day UT of a record written in universal time (zone "0").
double JdFiche(const TFicheClient& f)
{
    EXPECT_EQ(f.Fuseau, "0");
    const int h = std::stoi(f.Heure.substr(0, 2)), m = std::stoi(f.Heure.substr(3, 2)),
              s = std::stoi(f.Heure.substr(6, 2));
    return DateVersJd(std::stoi(f.Date.substr(0, 2)), std::stoi(f.Date.substr(3, 2)),
                      std::stoi(f.Date.substr(6, 4)), (h + m / 60.0 + s / 3600.0) / 24);
}

// A program folder of the test's own, so that tests running together never see its files.
struct DossierPrive {
    std::string avant = RepertoireProgramme;
    std::filesystem::path chemin = std::filesystem::temp_directory_path() /
                                   ("vespra-derives-" + std::to_string(::getpid()));
    DossierPrive()
    {
        std::filesystem::create_directories(chemin);
        RepertoireProgramme = chemin.string() + "/";
    }
    ~DossierPrive()
    {
        RepertoireProgramme = avant;
        std::filesystem::remove_all(chemin);
    }
};

class Derives : public ::testing::Test {
protected:
    HoteEssai hote;
    void SetUp() override { PreparerEtatCommandes(); }
};

// The annual New Moon, then the question of another place: "Non" opens the chart where it is,
// "Oui" hands it to the return dialog in its place-only mode.
TEST_F(Derives, AnnualNewMoonIsTheSunOnTheNatalMoonInTheYearTyped)
{
    struct Cas {
        ReponseMessage reponse;
        int fenetresTheme;
        bool dialogue;
    };
    for (const Cas c : {Cas{ReponseMessage::Non, 1, false}, Cas{ReponseMessage::Oui, 0, true}}) {
        SCOPED_TRACE(c.dialogue ? "Oui" : "Non");
        PreparerEtatCommandes();
        HoteEssai h;
        h.disponibles.insert("TFormDataRS");
        h.Ouvrir(Natal);
        const double naissance = JourJulien;
        PreparerSaisies({"2030"});
        PreparerReponses({c.reponse});
        NL_AnnuelleClick(h);

        // The year's input box, then the question, which takes the answer prepared.
        const auto& boites = MessagesEnregistres();
        ASSERT_EQ(boites.size(), 2u);
        EXPECT_EQ(boites[0].titre, "Entrez l'année ");
        EXPECT_EQ(boites[1].texte, " Voulez-vous monter le thème pour un autre lieu  ?");
        EXPECT_EQ(boites[1].boutons, BoutonsMessage::OuiNon);
        EXPECT_EQ(h.fenetresCreees, c.fenetresTheme);
        if (c.dialogue) {
            EXPECT_EQ(h.creees, std::vector<std::string>{"TFormDataRS"});
            // The dialog is handed its place-only mode as it opens.
            ASSERT_EQ(h.ouvertures.size(), 1u);
            const auto* mode = std::any_cast<TModeRetour>(&h.ouvertures[0]);
            ASSERT_NE(mode, nullptr);
            EXPECT_EQ(*mode, TModeRetour::Relocalisation);
        } else {
            EXPECT_TRUE(h.creees.empty());
        }

        EXPECT_EQ(FicheCourante.Nom, "Marie Durand - NLa ");
        EXPECT_EQ(FicheCourante.Comment, "Nouvelle Lune annuelle pour 2030");
        EXPECT_EQ(TypeTheme, "");
        EXPECT_EQ(FicheCourante.Date.substr(6, 4), "2030");
        const double j = JdFiche(FicheCourante);
        // Within two seconds of time (the Sun moves 0.00002° in two): the record keeps whole
        // seconds.
        EXPECT_NEAR(Ecart360(LongitudeSwe(0, j), LongitudeSwe(1, naissance)), 0, 0.00003);
    }
}

TEST_F(Derives, AnnualNewMoonCancelledStillTakesTheCurrentYear)
{
    hote.Ouvrir(Natal);
    // The present as the program reads it, on a year no machine running this shows: the year the
    // box proposes is the program's present, never the machine's own clock.
    FixerHorloge(QDateTime(QDate(2061, 7, 28), QTime(12, 0), QTimeZone(3600)));
    // No answer prepared: the box is cancelled and the proposed year stands.
    NL_AnnuelleClick(hote);
    FixerHorloge({});
    EXPECT_EQ(FicheCourante.Comment, "Nouvelle Lune annuelle pour 2061");
    EXPECT_EQ(FicheCourante.Date.substr(6, 4), "2061");
    EXPECT_EQ(hote.fenetresCreees, 1);
}

TEST_F(Derives, PostnatalNewMoonIsTheFirstAfterBirth)
{
    hote.Ouvrir(Natal);
    const double naissance = JourJulien;
    NouvelleLunePostnataleNLP1Click(hote);
    ASSERT_EQ(hote.fenetresCreees, 1);
    EXPECT_EQ(TypeTheme, "NLP");
    EXPECT_EQ(FicheCourante.Comment, "Marie Durand - Nouvelle Lune postnatale");
    const double j = JdFiche(FicheCourante);
    EXPECT_NEAR(Ecart360(LongitudeSwe(1, j), LongitudeSwe(0, j)), 0, 0.01);
    // The elongation at birth tells how far the next New Moon is (12.19° a day).
    const double elongation = std::fmod(LongitudeSwe(1, naissance) - LongitudeSwe(0, naissance) + 720, 360);
    EXPECT_GT(j, naissance);
    EXPECT_NEAR(j - naissance, (360 - elongation) / 12.19, 1.5);
}

TEST_F(Derives, PostnatalNewMoonOfABirthAnHourAfterANewMoonIsTheNextOne)
{
    // New Moon of 20 May 2012 at 23h47 UT; birth one hour later.
    const TFicheClient f = {"Test,Un", "", "21/05/2012", "00h47m00", "Greenwich",
                            "51.29",   "0.00", "0", ""};
    hote.Ouvrir(f);
    const double naissance = JourJulien;
    ASSERT_NEAR(Ecart360(LongitudeSwe(1, naissance), LongitudeSwe(0, naissance)), 0.5, 0.3);
    NouvelleLunePostnataleNLP1Click(hote);
    const double j = JdFiche(FicheCourante);
    EXPECT_NEAR(j - naissance, 29.5, 0.5);
    EXPECT_NEAR(Ecart360(LongitudeSwe(1, j), LongitudeSwe(0, j)), 0, 0.01);
}

TEST_F(Derives, PostnatalNewMoonAcceptsRelocatedChartsAndRefusesReturns)
{
    hote.Ouvrir(Natal, "Relocalisation");
    NouvelleLunePostnataleNLP1Click(hote);
    EXPECT_EQ(hote.fenetresCreees, 1);
    hote.Ouvrir(Natal, "RS");
    NouvelleLunePostnataleNLP1Click(hote);
    EXPECT_EQ(hote.fenetresCreees, 1);
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{
                                    "Vous devez demander cette fonction  à partir d'un thème natal"});
    // With every chart window closed the natal chart still in the hand-over is refused too.
    hote.Ouvrir(Natal);
    hote.fenetres = 0;
    NouvelleLunePostnataleNLP1Click(hote);
    EXPECT_EQ(TextesMessages().size(), 2u);
}

// The synastry hands the active chart, as its first, to the window where the second is chosen.
TEST_F(Derives, SynastryHandsTheFirstChartToTheWindowThatChoosesTheSecond)
{
    hote.disponibles = {"TFormLoadData", "TFormEnterData"};
    // Does nothing without a chart window, even with a chart in the hand-over.
    hote.Ouvrir(Natal);
    hote.fenetres = 0;
    SynastrieClick(hote);
    EXPECT_TRUE(hote.creees.empty());

    TFicheClient f = Natal;
    f.Date = "01/01/2000";
    f.Heure = "12h00m00";
    f.Fuseau = "0";
    f.Lat = "-33.55";
    f.Long = "-70.40";
    hote.Ouvrir(f);
    ASSERT_DOUBLE_EQ(JourJulien, 2451545.0);
    PreparerReponses({ReponseMessage::Non});
    SynastrieClick(hote);
    EXPECT_EQ(hote.creees, std::vector<std::string>{"TFormEnterData"});
    // The entry window is opened blank for the synastry's second chart.
    ASSERT_EQ(hote.ouvertures.size(), 1u);
    const auto* saisie = std::any_cast<TOuvertureSaisie>(&hote.ouvertures[0]);
    ASSERT_NE(saisie, nullptr);
    ASSERT_TRUE(saisie->premier);
    EXPECT_EQ(saisie->mode, TModeSaisie::Vierge);
    EXPECT_EQ(saisie->premier->fiche, FicheCourante);
    EXPECT_EQ(saisie->premier->fiche.Lat, "-33.55");
    EXPECT_EQ(saisie->premier->titre, "Marie Durand");
    EXPECT_EQ(saisie->premier->jdUT, 2451545.0);
    // Nothing is left for a later window: no working file, no file of the program folder.
    std::vector<std::string> lignes;
    EXPECT_FALSE(LireFichierTravail("premier.prv", lignes));
    EXPECT_FALSE(FichierProgrammeExiste("premier.prv"));

    PreparerReponses({ReponseMessage::Oui});
    SynastrieClick(hote);
    EXPECT_EQ(hote.creees.back(), "TFormLoadData");
    ASSERT_EQ(hote.ouvertures.size(), 2u);
    const auto* liste = std::any_cast<TOuvertureListeThemes>(&hote.ouvertures[1]);
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(liste->premier);
    EXPECT_EQ(liste->premier->titre, "Marie Durand");
    EXPECT_EQ(liste->premier->jdUT, 2451545.0);
}

// The prenatal-syzygy comparison hands its window the natal chart as its first, as the ordinary
// one does, so that the domitude page names this comparison's first chart.
TEST_F(Derives, PrenatalSyzygyComparisonHandsTheNatalChartAsTheFirst)
{
    hote.disponibles = {"TFormSynastry"};
    hote.Ouvrir(Natal);
    PreparerReponses({ReponseMessage::Oui});
    Juxtaposeaunatal1Click(hote);
    EXPECT_EQ(hote.creees, std::vector<std::string>{"TFormSynastry"});
    ASSERT_EQ(hote.ouvertures.size(), 1u);
    const auto* premier = std::any_cast<TPremierTheme>(&hote.ouvertures[0]);
    ASSERT_NE(premier, nullptr);
    EXPECT_EQ(premier->fiche.Nom, Natal.Nom);
    EXPECT_EQ(premier->fiche.Date, Natal.Date);
    EXPECT_EQ(premier->titre, "Marie Durand");
    EXPECT_EQ(TitreTheme, "NLA");
    FermerFenetresOuvertes<TFormSynastry>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A comparison that stops before its second chart is asked for leaves none awaited, so that the
// next prenatal syzygy opens in a chart window as usual.
TEST_F(Derives, SynastryStoppedEarlyLeavesNoSecondChartAwaited)
{
    hote.disponibles = {"TFormLoadData", "TFormEnterData", "TFormSynastry"};
    DossierPrive prive;
    const std::string dossier = RepertoireProgramme;
    struct Cas {
        const char* cause;
        std::string repertoire;  // the program folder during the command
        int fenetres;
    } cas[] = {
        {"too many chart windows", dossier, 11},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cause);
        hote.Ouvrir(Natal);
        hote.fenetres = c.fenetres;
        hote.creees.clear();
        EffacerMessagesEnregistres();
        RepertoireProgramme = c.repertoire;
        SynastrieClick(hote);
        RepertoireProgramme = dossier;
        EXPECT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_TRUE(hote.creees.empty());
    }
}

TEST_F(Derives, PrenatalSyzygyAloneOpensAChartWindowForNatalChartsOnly)
{
    int fenetres = 0;
    InstallerFabriqueFenetre(FenetreTheme::Theme, [&] { ++fenetres; });
    hote.Ouvrir(Natal, "RS");
    Seule1Click(hote);
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{
                                    "Vous devez demander ce thème  à partir d'un thème natal"});
    hote.Ouvrir(Natal);
    PreparerReponses({ReponseMessage::Oui});
    Seule1Click(hote);
    EXPECT_EQ(fenetres, 1);
    InstallerFabriqueFenetre(FenetreTheme::Theme, nullptr);
}

// The command prepares the chart of the moment in a single chart window and hands it to the
// clock; any command's read-back stops the clock.
TEST_F(Derives, ChronoPreparesTheChartOfTheMomentAndStartsTheClock)
{
    hote.Ouvrir(Natal);
    hote.fenetres = 4;
    EXPECT_TRUE(ExecuterGestionnaire("Chrono1Click", hote));
    EXPECT_EQ(hote.fenetres, 1);
    EXPECT_TRUE(hote.horloge);
    EXPECT_FALSE(HorlogeArretee);
    EXPECT_EQ(FicheCourante.Nom, "Chronomètre");
    EXPECT_EQ(FicheCourante.Comment, "C H R O N O M E T R E ");
    EXPECT_EQ(FicheCourante.Ville, "Paris");
    EXPECT_EQ(TitreTheme, "Chronomètre");
    EXPECT_EQ(TypeTheme, "Natal");  // the kind stays

    hote.disponibles = {"TFormSymbol"};
    ExecuterCommande(*TrouverCommande("DegressymbolClick"), hote);
    EXPECT_TRUE(HorlogeArretee);
}

TEST(ConjonctionVenusMars, TakesTheLastConjunctionNotLaterThanBirthOrTheLastLine)
{
    const std::vector<std::string> lignes = {"2460000.5", "2459000.25", "2458000.0", ""};
    EXPECT_DOUBLE_EQ(ConjonctionAvant(lignes, 2459500, "Conj0405.dta"), 2459000.25);
    EXPECT_DOUBLE_EQ(ConjonctionAvant(lignes, 2459000.25, "Conj0405.dta"), 2459000.25);
    EXPECT_DOUBLE_EQ(ConjonctionAvant(lignes, 2400000, "Conj0405.dta"), 2458000.0);
    EXPECT_DOUBLE_EQ(ConjonctionAvant(lignes, 2470000, "Conj0405.dta"), 2460000.5);
}

// A damaged table is named with the line that failed; lines after the one taken are never read.
TEST(ConjonctionVenusMars, DamagedLineIsNamedWithItsFileAndNumber)
{
    const std::vector<std::string> lignes = {"2460000.5", "", "2459000.25", "24580OO.0", "2457000.0"};
    EXPECT_DOUBLE_EQ(ConjonctionAvant(lignes, 2459500, "Opp0910.dta"), 2459000.25);
    try {
        ConjonctionAvant(lignes, 2458500, "Opp0910.dta");
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "Erreur de lecture du fichier Opp0910.dta, ligne 4 : "
                                         "'24580OO.0' n'est pas une valeur à virgule flottante correcte");
    }
}

TEST_F(Derives, PrenatalVenusMarsConjunctionIsTheLastOneBeforeBirth)
{
    // The shipped table, whatever an earlier program folder holds.
    DossierPrive dossier;
    std::string table;
    ASSERT_TRUE(LireFichierOctets(std::string(VESPRA_RESOURCES_DIR) + "/Conj0405.dta", table));
    ASSERT_TRUE(EcrireFichierOctets(CheminFichier("Conj0405.dta"), table));
    hote.Ouvrir(Natal);
    const double naissance = JourJulien;
    ConjonctionVenusMarsprenatale1Click(hote);
    ASSERT_EQ(hote.fenetresCreees, 1) << (TextesMessages().empty() ? "" : TextesMessages()[0]);
    EXPECT_EQ(TypeTheme, "VMPN");
    EXPECT_EQ(FicheCourante.Comment, "Marie Durand : Conjonction Vénus-Mars prénatale");
    EXPECT_EQ(FicheCourante.Nom, Natal.Nom);
    EXPECT_EQ(FicheCourante.Date.substr(2, 1), ".");  // the date as JdVersDate writes it
    TFicheClient f = FicheCourante;
    f.Date = f.Date.substr(0, 2) + "/" + f.Date.substr(3, 2) + "/" + f.Date.substr(6, 4);
    const double j = JdFiche(f);
    EXPECT_LT(j, naissance);
    EXPECT_NEAR(Ecart360(LongitudeSwe(3, j), LongitudeSwe(4, j)), 0, 0.01);
}

// An empty table has no conjunction to give; a damaged one is named with the line that failed.
TEST_F(Derives, PrenatalVenusMarsConjunctionWithAnEmptyOrDamagedTableOpensNothing)
{
    const std::pair<const char*, const char*> cas[] = {
        {"", "Le fichier Conj0405.dta ne contient aucune conjonction"},
        {"2470000.5\r\n2469000,25\r\n",
         "Erreur de lecture du fichier Conj0405.dta, ligne 2 : '2469000,25' n'est pas une valeur à "
         "virgule flottante correcte"},
    };
    hote.Ouvrir(Natal);
    DossierPrive dossier;
    for (const auto& [table, message] : cas) {
        EffacerMessagesEnregistres();
        ASSERT_TRUE(EcrireFichierOctets(CheminFichier("Conj0405.dta"), table));
        ConjonctionVenusMarsprenatale1Click(hote);
        EXPECT_EQ(hote.fenetresCreees, 0);
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
        EXPECT_EQ(MessagesEnregistres()[0].texte, message);
    }
}

// ---- Panels ------------------------------------------------------------------------------------

// Instants at which Mars crosses a longitude, from swetest's daily positions interpolated.
std::vector<double> PassagesSwetest(double debut, int jours, double longitude)
{
    const auto l = swetest::Executer("-bj" + swetest::JourSwetest(debut) + " -ut -p4 -fPl -n" + std::to_string(jours + 1) + " -s1");
    std::vector<double> t;
    for (size_t i = 0; i + 1 < l.size(); ++i) {
        const double a = Ecart360(l[i][0], longitude), b = Ecart360(l[i + 1][0], longitude);
        if ((a < 0) != (b < 0) && std::fabs(a - b) < 10) t.push_back(debut + i + a / (a - b));
    }
    return t;
}

TEST_F(Derives, MarsReturnsIncludingTheRetrogradeLoopAgreeWithSwetest)
{
    hote.Ouvrir(MarsLion);
    const double naissance = JourJulien;
    const double marsNatal = LongitudeSwe(4, naissance);
    ASSERT_NEAR(marsNatal, 125, 0.5);

    TPanneauxTheme& p = TPanneauxTheme::De(hote);
    ASSERT_TRUE(ExecuterGestionnaire("Rvolutionmarsienne1Click", hote));
    EXPECT_TRUE(p.PanelRevMars->isVisibleTo(&hote.cadre));
    p.SpinEditAnnee->setValue(2024);
    QTest::mouseClick(p.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(MessagesEnregistres().empty());

    // Mars crosses 5° Leo direct in November 2024, retrograde in December, direct in April 2025.
    const auto attendus = PassagesSwetest(DateVersJd(1, 1, 2024, 0), 730, marsNatal);
    ASSERT_GE(attendus.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const double jx = p.GridRevMars->Cells(2, r).toDouble();
        EXPECT_NEAR(jx, attendus[r], 0.02);
        EXPECT_NEAR(Ecart360(LongitudeSwe(4, jx), marsNatal), 0, 0.001);
        EXPECT_EQ(p.GridRevMars->Cells(0, r).toStdString(), InstantAttendu(jx, "%d.%m.%Y"));
    }

    // The second return opens as a chart in universal time.
    CliquerCellule(p.GridRevMars, 1, 0, true);
    EXPECT_EQ(hote.fenetresCreees, 1);
    EXPECT_EQ(FicheCourante.Fuseau, "0");
    EXPECT_EQ(FicheCourante.Nom, "Paul Leon : Rév. Mars");
    EXPECT_EQ(FicheCourante.Date.substr(2, 1), "/");
    EXPECT_NEAR(JdFiche(FicheCourante), attendus[1], 0.02);
    // The chart is the listed moment, to the second.
    TFicheClient listee = FicheCourante;
    listee.Date = p.GridRevMars->Cells(0, 1).toStdString();
    listee.Heure = p.GridRevMars->Cells(1, 1).toStdString();
    EXPECT_NEAR(JdFiche(FicheCourante), JdFiche(listee), 1.01 / 86400);

    // There is no year 0 (the search would run in AD 1): refused as the Moon-phase window does,
    // the rows found before left as they were.
    const QString premiere = p.GridRevMars->Cells(2, 0);
    EffacerMessagesEnregistres();
    p.SpinEditAnnee->setValue(0);
    QTest::mouseClick(p.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Pas d'année zéro ! "});
    EXPECT_EQ(p.GridRevMars->Cells(2, 0), premiere);
}

TEST_F(Derives, MarsReturnSearchThatFindsNothingSaysSo)
{
    // A longitude no body reaches: no crossing, no row, and the user is told.
    hote.Ouvrir(MarsLion);
    TPanneauxTheme& p = TPanneauxTheme::De(hote);
    ASSERT_TRUE(ExecuterGestionnaire("Rvolutionmarsienne1Click", hote));
    p.LongitudeMarsNatale = std::nan("");
    p.SpinEditAnnee->setValue(2024);
    QTest::mouseClick(p.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{
                                    "Aucune révolution marsienne n'a été trouvée pour cette année"});
    EXPECT_TRUE(p.GridRevMars->Cells(0, 0).isEmpty());
    CliquerCellule(p.GridRevMars, 0, 0, true);
    EXPECT_EQ(hote.fenetresCreees, 0);
}

TEST_F(Derives, ProgressedDirectionsUnwrapTheSiderealTimeAcross360Degrees)
{
    // A birth at Greenwich whose local sidereal time is 359.6°: one day later it is 0.6°.
    TFicheClient f = {"Test,Deux", "", "21/09/2000", "00h00m00", "Greenwich", "51.29", "0.00", "0", ""};
    const double minuit = DateVersJd(21, 9, 2000, 0);
    const double ts0 = RamcApparent(minuit, 0);
    const double heures = std::fmod(359.6 - ts0 + 720, 360) / 15 / 1.0027379;
    char heure[16];
    const int s = static_cast<int>(std::lround(heures * 3600));
    std::snprintf(heure, sizeof heure, "%02dh%02dm%02d", s / 3600, s / 60 % 60, s % 60);
    f.Heure = heure;
    hote.Ouvrir(f);
    ASSERT_NEAR(TempsSideral, 359.6, 0.05);

    // Half a year of age: the progressed ARMC lies half a day's gain past 359.6°, at about 0.1°.
    TPanneauxTheme& p = TPanneauxTheme::De(hote);
    hote.cadre.show();  // the frame the user sees, which lays the panel out before "Ok" is pressed
    ASSERT_TRUE(ExecuterGestionnaire("Directionssecondaires1Click", hote));
    p.MaskEdit1->setText("21/03/2001");
    QTest::mouseClick(p.Button3, Qt::LeftButton);
    EXPECT_EQ(hote.fenetresCreees, 1);
    EXPECT_EQ(TypeTheme, "Dir Progr");
    // ARMC near 0° puts the MC near 0° Aries (tan MC = tan ARMC / cos ε), never near Libra.
    const double mc = Positions[12][1] * RadVersDeg;
    EXPECT_NEAR(Ecart360(mc, 0), 0, 1.0);
    EXPECT_NEAR(Ecart360(Cuspides[10] * RadVersDeg, 0), 0, 1.0);
    EXPECT_NEAR(AscMcSwe[2], 0.1, 0.5);  // the ARMC handed to the houses
}

TEST_F(Derives, ProgressedDirectionsCommentGivesTheAgeAsTyped)
{
    hote.Ouvrir(Natal);
    TPanneauxTheme& p = TPanneauxTheme::De(hote);
    hote.cadre.show();  // the frame the user sees, which lays the panel out before "Ok" is pressed
    ASSERT_TRUE(ExecuterGestionnaire("Directionssecondaires1Click", hote));
    // 10957 days after the birth date: 29.999 years, not 30.
    p.MaskEdit1->setText(QString::fromStdString(JdVersDateBarres(DateVersJd(15, 6, 1985, 0) + 10957)));
    QTest::mouseClick(p.Button3, Qt::LeftButton);
    EXPECT_EQ(FicheCourante.Comment, "Directions progressées pour l'âge de 29.999 ans");
    EXPECT_EQ(FicheCourante.Nom, "Marie Durand - Dir. Progr.");
    EXPECT_EQ(FicheCourante.Fuseau, "2");
}

}  // namespace
