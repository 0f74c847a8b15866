#include <gtest/gtest.h>

#include <QTest>
#include "VespraChemins.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetresTheme.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <unistd.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "data/FichiersThemes.h"
#include "platform/Application.h"
#include "platform/Bureau.h"
#include "core/GardeTheme.h"
#include "support/DossierEssai.h"
#include "support/EphemeridesAbimees.h"
#include "support/FenetreModale.h"
#include "support/ZoneMachineEssai.h"
#include "tests/support/MessagesEssai.h"

namespace fs = std::filesystem;

namespace {

bool Contient(const std::string& texte)
{
    for (const std::string& t : TextesMessages())
        if (t == texte) return true;
    return false;
}

// A program folder of its own: the default place Paris, the zone files and one country.
// The field left for another control of the window, as the Tab key leaves it.
void QuitterChampSaisie(QLineEdit* champ)
{
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(champ, &sortie);
}

class FenetreSaisie : public ::testing::Test {
protected:
    fs::path dossier;
    std::string repertoireAvant;
    int fenetresTheme = 0, fenetresSynastrie = 0;
    // The synastry window stands in counted, with the title of the first chart it was handed.
    std::string titrePremier;
    TFabriqueFenetreOuverte fabriqueSynastrie;

    void SetUp() override
    {
        repertoireAvant = RepertoireProgramme.empty() ? "" : RepertoireProgramme;
        const std::string source = CheminFichier("Vildef.def");
        const fs::path ressources = fs::path(source).parent_path();
        dossier = NouveauDossierEssai("saisie");
        for (const char* nom : {"Zones_Numbers.tzn", "TZDBVsp.tzb", "France.cty"})
            fs::copy_file(ressources / nom, dossier / nom);
        EXPECT_TRUE(EcrireFichierTexte((dossier / "Vildef.def").string(),
                                       {"Paris", "France", "48.51", "2.21", "Europe/Paris"}));
        RepertoireProgramme = dossier.string() + "/";

        ReinitialiserEtat();
        InitialiserCheminEphemerides();
        SystemeMaisons = 1;
        ModePartFortune = 'n';
        for (int p = 1; p <= 10; ++p) PointsAffiches.set(p);
        TypeTheme = "Natal";
        EffacerMessagesEnregistres();
        // The chart window as the program opens it, counted; the synastry window only counted.
        InstallerFabriqueFenetre(FenetreTheme::Theme, [this] {
            ++fenetresTheme;
            CreerFenetreEnregistree("TFormAffSmpl", nullptr);
        });
        fabriqueSynastrie = FabriqueFenetreOuverte("TFormSynastry");
        EnregistrerFenetre("TFormSynastry", [this](QWidget*, const std::any& ouverture) -> QWidget* {
            if (const auto* premier = std::any_cast<TPremierTheme>(&ouverture)) {
                ++fenetresSynastrie;
                titrePremier = premier->titre;
            }
            return nullptr;
        });
    }
    void TearDown() override
    {
        FermerThemes();
        // The chart window unit's own factory again (no main window here), for later tests.
        InstallerFabriqueFenetre(FenetreTheme::Theme,
                                 [] { CreerFenetreEnregistree("TFormAffSmpl", nullptr); });
        if (fabriqueSynastrie) EnregistrerFenetre("TFormSynastry", fabriqueSynastrie);
        EffacerMessagesEnregistres();
        RepertoireProgramme = repertoireAvant;
        fs::remove_all(dossier);
    }

    // The entry window opened as its commands open it, through the registry, and worked from
    // inside its own loop by `travail`, as a user works it; closed after.
    static void Travailler(TModeSaisie mode, const std::function<void(TFormEnterData&)>& travail,
                           std::optional<TPremierTheme> premier = std::nullopt)
    {
        EXPECT_TRUE(
            TravaillerFenetreModale<TFormEnterData>("TFormEnterData", TOuvertureSaisie{mode, {}, premier}, travail));
    }
    static void Travailler(const std::function<void(TFormEnterData&)>& travail) { Travailler(TModeSaisie::Vierge, travail); }
    // The chart the chart window opened by "Thème" shows (a failed expectation when none opened).
    static const TEtatTheme& ThemeOuvert()
    {
        static const TEtatTheme aucun{};
        EXPECT_NE(DerniereFenetreTheme(), nullptr);
        return DerniereFenetreTheme() ? DerniereFenetreTheme()->Theme() : aucun;
    }
    static void FermerThemes()
    {
        DetruireFenetresTheme();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Paris on 1 January 2000 at noon, winter time.
    // Each case in a window of its own, its fields filled with the default place's chart first;
    // the case named by `nom` in what fails.
    template <class Cas, class Nom, class Travail>
    void ParisChaqueCas(const Cas& cas, Nom nom, Travail travail)
    {
        for (const auto& c : cas) {
            SCOPED_TRACE(nom(c));
            Travailler([&](TFormEnterData& f) {
                Paris(f);
                travail(f, c);
            });
        }
    }
    void Paris(TFormEnterData& f)
    {
        f.EditNom->setText("Dupont,Jean");
        QuitterChampSaisie(f.EditNom);
        TFormEnterData::DefinirTexteMasque(f.MaskEditDate, "01/01/2000");
        TFormEnterData::DefinirTexteMasque(f.MaskEditHeure, "12h00");
        f.EditLat->setText("48.51");
        f.EditLong->setText("2.21");
        f.EditFuseau->setText("01.00.00");
    }

    // What the fields hold saved into a new chart file, as a user saves it: "Nouveau" pressed and
    // "Clients" answered for the file's name. The file's path.
    fs::path SauverDansNouveauFichier(TFormEnterData& f) const
    {
        PreparerSaisies({"Clients"});
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        return dossier / "Clients.thz";
    }

    // Strasbourg looked up in the atlas and chosen; its row, or -1 when the search misses it.
    static int ChoisirStrasbourg(TFormEnterData& f)
    {
        f.EditVilleCherchee->setText("stras");
        int ligne = -1;
        for (int l = 0; l < 20; ++l)
            if (f.GridAtlas->item(l, 0)->text() == "Strasbourg") ligne = l;
        if (ligne < 0) return ligne;
        CliquerCellule(f.GridAtlas, ligne, 0);
        return ligne;
    }

    std::string Lire(const fs::path& p)
    {
        std::string octets;
        LireFichierOctets(p.string(), octets);
        return octets;
    }
};

// Seconds of the day of a swetest time "HH:MM:SS.s" column, as this run prints it.
double SecondesSwetest(const std::string& arguments, size_t colonne)
{
    const std::string commande = "swetest " + arguments + " -head '-edir" +
                                 swetest::DossierEphe() + "' 2>/dev/null";
    FILE* f = popen(commande.c_str(), "r");
    char tampon[512] = {0};
    std::string ligne;
    while (fgets(tampon, sizeof tampon, f)) ligne += tampon;
    pclose(f);
    // Fields separated by blanks and tabs; the times are the fields with two colons.
    std::vector<std::string> heures;
    std::string champ;
    for (char c : ligne + " ") {
        if (c == ' ' || c == '\t' || c == '\n') {
            if (std::count(champ.begin(), champ.end(), ':') == 2) heures.push_back(champ);
            champ.clear();
        } else {
            champ += c;
        }
    }
    if (heures.size() <= colonne) return -1;
    const std::string& h = heures[colonne];
    return std::stoi(h.substr(0, 2)) * 3600 + std::stoi(h.substr(3, 2)) * 60 + std::stod(h.substr(6));
}

// A key typed into a field, as the keyboard would deliver it.
void Taper(QWidget* champ, Qt::Key touche, const QString& texte)
{
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(champ, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(champ, &relache);
}

double SecondesChamps(TFormEnterData& f)
{
    const std::string h = TFormEnterData::TexteMasque(f.MaskEditHeure).toStdString();
    return std::stoi(h.substr(0, 2)) * 3600 + std::stoi(h.substr(3, 2)) * 60 +
           std::stoi(TFormEnterData::TexteMasque(f.MaskEditSecondes).toStdString());
}

TEST_F(FenetreSaisie, NewEntryStartsFromTheDefaultPlaceAndTheZoneOfNow)
{
    Travailler([&](TFormEnterData& f) {
        EXPECT_EQ(f.windowTitle(), "Entrée des données ");
        EXPECT_EQ(f.EditVille->text(), "Paris");
        EXPECT_EQ(f.EditLat->text(), "48.51");
        EXPECT_EQ(f.EditLong->text(), "2.21");
        // Today in Paris, the default place, whatever the machine's own zone.
        const QDate paris = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("Europe/Paris")).date();
        EXPECT_EQ(f.MaskEditDate->text(), paris.toString("dd/MM/yyyy"));
        EXPECT_EQ(f.EditZoneName->text(), "Europe/Paris");
        EXPECT_TRUE(f.EditFuseau->text() == "01.00.00" || f.EditFuseau->text() == "02.00.00")
            << f.EditFuseau->text().toStdString();
        EXPECT_FALSE(f.BitBtnEnregistrer->isEnabled());
        EXPECT_FALSE(f.PanelSauver->isVisibleTo(&f));
        EXPECT_EQ(f.ListBoxCodesPays->count(), 252);
        // The first country is open, its first rows shown.
        EXPECT_EQ(f.FileListBoxDB->count(), 1);
        EXPECT_EQ(f.GridAtlas->item(0, 6)->text().left(2), "AB");
        EXPECT_TRUE(TextesMessages().empty());
    });
}

// In the entry window too, the keyboard opens the country it highlights in the atlas list.
TEST_F(FenetreSaisie, TheKeyboardOpensTheCountryItHighlights)
{
    fs::copy_file(fs::path(VESPRA_RESOURCES_DIR) / "Suisse.cty", dossier / "Suisse.cty");
    Travailler([&](TFormEnterData& f) {
        f.show();
        ASSERT_EQ(f.FileListBoxDB->count(), 2);
        ASSERT_EQ(f.EditPays->text(), "France");
        f.FileListBoxDB->setFocus();
        QTest::keyClick(f.FileListBoxDB, Qt::Key_Down);
        EXPECT_EQ(f.EditPays->text(), "Suisse");
        QTest::keyClick(f.FileListBoxDB, Qt::Key_Up);
        EXPECT_EQ(f.EditPays->text(), "France");
        f.FileListBoxDB->setCurrentRow(1);
        EXPECT_EQ(f.EditPays->text(), "France");
        QTest::keyClick(f.FileListBoxDB, Qt::Key_Enter);
        EXPECT_EQ(f.EditPays->text(), "Suisse");
    });
}

TEST_F(FenetreSaisie, OpeningModes)
{
    FicheCourante = {"Martin,Claire", "", "15/07/1990", " 9h05m30", "Lyon", "45.45", "4.51",
                     "5.00.00", "note"};
    Travailler(TModeSaisie::Modification, [](TFormEnterData& f) {
        EXPECT_EQ(f.EditNom->text(), "Martin,Claire");
        EXPECT_EQ(TFormEnterData::TexteMasque(f.MaskEditHeure), " 9h05");
        EXPECT_EQ(f.MaskEditSecondes->text(), "30");
        EXPECT_EQ(f.EditVille->text(), "Lyon");
        // The record keeps its zone; the zone name is the default place's.
        EXPECT_EQ(f.EditFuseau->text(), "5.00.00");
        EXPECT_EQ(f.EditZoneName->text(), "Europe/Paris");
    });
    Travailler(TModeSaisie::AvecVilleDefaut, [](TFormEnterData& f) {
        EXPECT_EQ(f.EditNom->text(), "Martin,Claire");
        EXPECT_EQ(f.EditVille->text(), "Paris");
        EXPECT_EQ(f.EditFuseau->text(), "0");
        EXPECT_EQ(f.LabelJour->text(), "Dimanche");
    });
}

// A record opened for modification (from the browser's "Modifier/Recopier" or the clock's
// "Enregistrer") keeps its own zone, here Rio de Janeiro's where the default place is Paris, and
// shows its weekday; leaving the hour field keeps the zone and "Thème" computes the record's
// instant. Only another zone name, from a town of the atlas, brings that zone's regime.
TEST_F(FenetreSaisie, ModificationKeepsTheRecordsZone)
{
    FicheCourante = {"Silva,Ana", "", "15/07/1990", "09h05m30", "Rio de Janeiro", "-22.54", "-043.14",
                     "-3.00.00", ""};
    Travailler(TModeSaisie::Modification, [](TFormEnterData& f) {
        EXPECT_EQ(f.EditFuseau->text(), "-3.00.00");
        EXPECT_EQ(f.LabelJour->text(), "Dimanche");
        QuitterChampSaisie(f.MaskEditHeure);
        EXPECT_EQ(f.EditFuseau->text(), "-3.00.00");
        PreparerReponses({ReponseMessage::Non, ReponseMessage::Non});
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(fenetresTheme, 1);
    EXPECT_EQ(ThemeOuvert().ficheCourante.Fuseau, "-3.00.00");
    EXPECT_NEAR(ThemeOuvert().jourJulien, DateVersJd(15, 7, 1990, (12 + 5 / 60.0 + 30 / 3600.0) / 24), 1e-7);
    FermerThemes();

    Travailler(TModeSaisie::Modification, [](TFormEnterData& g) {
        EXPECT_EQ(g.EditFuseau->text(), "-3.00.00");
        ASSERT_GE(ChoisirStrasbourg(g), 0);
        EXPECT_EQ(g.EditFuseau->text(), "02.00.00");
        QuitterChampSaisie(g.MaskEditHeure);
        EXPECT_EQ(g.EditFuseau->text(), "02.00.00");
    });
}

TEST_F(FenetreSaisie, DateTimeAndWeekday)
{
    Travailler([&](TFormEnterData& f) {
        TFormEnterData::DefinirTexteMasque(f.MaskEditDate, "01/01/2000");
        QuitterChampSaisie(f.MaskEditDate);
        EXPECT_EQ(f.LabelJour->text(), "Samedi");
        TFormEnterData::DefinirTexteMasque(f.MaskEditDate, "14/07/1789");
        QuitterChampSaisie(f.MaskEditDate);
        EXPECT_EQ(f.LabelJour->text(), "Mardi");
        EffacerMessagesEnregistres();
        // "Effacer" puts today's date back, with today's weekday.
        QTest::mouseClick(f.ButtonEffacer, Qt::LeftButton);
        const char* const jours[] = {"", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
        EXPECT_EQ(f.LabelJour->text(), jours[QDate::fromString(f.MaskEditDate->text(), "dd/MM/yyyy").dayOfWeek()]);
        TFormEnterData::DefinirTexteMasque(f.MaskEditDate, "29/02/1900");
        QuitterChampSaisie(f.MaskEditDate);
        EXPECT_EQ(f.LabelJour->text(), "");
        TFormEnterData::DefinirTexteMasque(f.MaskEditHeure, "24h00");
        QuitterChampSaisie(f.MaskEditHeure);
        EXPECT_EQ(TextesMessages(), (std::vector<std::string>{"Date naissance : 29/02/1900 : date incorrecte",
                                                      "24h00 : heure incorrecte"}));
        // A date of the zone database's end.
        EffacerMessagesEnregistres();
        f.EditFuseau->setText("01.00.00");
        TFormEnterData::DefinirTexteMasque(f.MaskEditDate, "01/01/2050");
        TFormEnterData::DefinirTexteMasque(f.MaskEditHeure, "00h00");
        QuitterChampSaisie(f.MaskEditHeure);
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Régime horaire non fourni au delà du 1 janvier 2050"});
        EXPECT_EQ(f.EditFuseau->text(), "01.00.00");
        // Before legal time in Paris: local mean time of the longitude.
        TFormEnterData::DefinirTexteMasque(f.MaskEditDate, "01/01/1880");
        QuitterChampSaisie(f.MaskEditHeure);
        EXPECT_EQ(f.EditFuseau->text(), "00.09.24");
        EXPECT_EQ(f.Edit1->text(), "Heure locale");
    });
}

// New York's summer time 2024 began at 2h00 on the winter clock, 3h00 on the summer one: a
// chart typed at 3h00 is summer time (7h00 UT, as the system's zones say), one typed at 2h30
// names a time no clock showed: the time field is named and nothing is computed or saved, until
// the time is corrected or a fixed zone is given.
TEST_F(FenetreSaisie, ClockTimesAtASpringChange)
{
    fs::copy_file(fs::path(VESPRA_RESOURCES_DIR) / "États-Unis.cty", dossier / "États-Unis.cty");
    Travailler([&](TFormEnterData& f) {
        f.show();
        f.EditNom->setText("Doe,John");
        QuitterChampSaisie(f.EditNom);
        TFormEnterData::DefinirTexteMasque(f.MaskEditDate, "10/03/2024");
        TFormEnterData::DefinirTexteMasque(f.MaskEditHeure, "03h00");
        TFormEnterData::DefinirTexteMasque(f.MaskEditSecondes, "00");
        // New York picked in the atlas as a user picks it: the country clicked, the town typed as
        // the atlas keys it (without its blank), its row clicked; its zone then gives the offset
        // of the moment typed.
        QString etatsUnis;
        for (int i = 0; i < f.FileListBoxDB->count(); ++i)
            if (f.FileListBoxDB->item(i)->text().startsWith(QString::fromUtf8("États-Unis"))) etatsUnis = f.FileListBoxDB->item(i)->text();
        ASSERT_TRUE(CliquerElementListe(f.FileListBoxDB, etatsUnis));
        QTest::keyClicks(f.EditVilleCherchee, "NewYork");
        int ligne = -1;
        for (int l = 0; l < f.GridAtlas->rowCount() && ligne < 0; ++l)
            if (f.GridAtlas->item(l, 0) && f.GridAtlas->item(l, 0)->text() == "New York City" &&
                f.GridAtlas->item(l, 5)->text() == "America/New_York")
                ligne = l;
        ASSERT_GE(ligne, 0);
        CliquerCellule(f.GridAtlas, ligne, 0);
        EXPECT_EQ(f.EditZoneName->text(), "America/New_York");
        f.EditLat->setText("40.43");
        f.EditLong->setText("-74.00");
        EXPECT_EQ(f.EditFuseau->text(), "-04.00.00");
        QuitterChampSaisie(f.MaskEditHeure);
        EXPECT_EQ(f.EditFuseau->text(), "-04.00.00");

        EffacerMessagesEnregistres();
        TFormEnterData::DefinirTexteMasque(f.MaskEditHeure, "02h30");
        QuitterChampSaisie(f.MaskEditHeure);
        const std::string attendu =
            "Heure : 02h30 n'existe pas le 10/03/2024 à ce fuseau horaire : les horloges ont avancé "
            "de 02h00 à 03h00.\r\nCorrigez l'heure ; le thème n'est pas calculé.";
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{attendu});
        EffacerMessagesEnregistres();
        JourJulien = 0;
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
        EXPECT_EQ(fenetresTheme, 0);
        EXPECT_EQ(JourJulien, 0);
        EXPECT_TRUE(Contient(attendu));
        EffacerMessagesEnregistres();
        QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
        EXPECT_TRUE(Contient(attendu));
        EXPECT_TRUE(f.FichiersTHRBox->isHidden());

        EffacerMessagesEnregistres();
        TFormEnterData::DefinirTexteMasque(f.MaskEditHeure, "03h00");
        QuitterChampSaisie(f.MaskEditHeure);
        EXPECT_TRUE(TextesMessages().empty());
        PreparerReponses({ReponseMessage::Non});
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(fenetresTheme, 1);
    EXPECT_EQ(ThemeOuvert().ficheCourante.Fuseau, "-04.00.00");
    EXPECT_NEAR(ThemeOuvert().jourJulien, DateVersJd(10, 3, 2024, 7 / 24.0), 1e-7);
}

TEST_F(FenetreSaisie, LatitudeLongitudeAndZoneChecks)
{
    Travailler([&](TFormEnterData& f) {
        EffacerMessagesEnregistres();
        f.EditLat->setText("90.00");
        EXPECT_EQ(f.EditLat->text(), "");
        f.EditLat->setText("45.60");
        EXPECT_EQ(f.EditLat->text(), "");
        f.EditLong->setText("-180.30");
        EXPECT_EQ(f.EditLong->text(), "");
        EXPECT_EQ(TextesMessages(),
                  (std::vector<std::string>{
                      "Erreur : latitude supérieure à 90° !",
                      "Latitude : 45.60 :  valeur incorrecte, nombre de minutes doit être inférieur à 60 !",
                      "Longitude : -180.30 :  valeur incorrecte !"}));

        EffacerMessagesEnregistres();
        f.EditLat->setText("4");
        f.EditLat->setFocus();
        f.EditLat->setCursorPosition(1);
        Taper(f.EditLat, Qt::Key_A, "a");
        Taper(f.EditLat, Qt::Key_Minus, "-");
        Taper(f.EditLat, Qt::Key_5, "5");
        EXPECT_EQ(f.EditLat->text(), "45");
        EXPECT_EQ(TextesMessages(), (std::vector<std::string>{"N'entrez que des chiffres ou le point",
                                                      "Signe moins uniquement en première place"}));

        EffacerMessagesEnregistres();
        f.EditLong->setText("-122.25");
        // Held in single precision, 122°25' is a hair short of 8h09m40s, still shown as that second.
        EXPECT_EQ(TFormEnterData::TexteMasque(f.MaskEditLongH), "-08h09m40s");
        f.EditFuseau->setText("l");
        EXPECT_EQ(f.EditFuseau->text(), "-08.09.40");
        // A refused text leaves the field as it was before it.
        f.EditFuseau->setText("1,5");
        EXPECT_EQ(f.EditFuseau->text(), "-08.09.40");
        f.EditFuseau->setText(".5");
        EXPECT_EQ(f.EditFuseau->text(), "-08.09.40");
        f.EditFuseau->setText("-5.30");
        EXPECT_EQ(f.EditFuseau->text(), "-5.30");
        EXPECT_EQ(TextesMessages(), (std::vector<std::string>{
                                "N'entrez que des chiffres et des \".\"  ",
                                "N'entrez que la lettre L ou des chiffres, séparés par des points"}));
    });
}

// A letter typed into the zone field costs nothing of what was typed; a zone that is empty or
// does not read as one stops "Thème" with its warning, before any chart is computed.
TEST_F(FenetreSaisie, ZoneFieldKeepsItsTextAndThemeRefusesAnUnreadableZone)
{
    Travailler([&](TFormEnterData& f) {
        Paris(f);
        EffacerMessagesEnregistres();
        f.EditFuseau->setFocus();
        f.EditFuseau->end(false);
        Taper(f.EditFuseau, Qt::Key_A, "a");
        EXPECT_EQ(f.EditFuseau->text(), "01.00.00");
        EXPECT_EQ(TextesMessages(), (std::vector<std::string>{"N'entrez que des chiffres et des \".\"  "}));

        const std::string vide = "Vous n'avez pas entré/sélectionné de valeur pour le fuseau. Entrez 0\r\n"
                                 "pour calculer le thème pour l'heure GMT.\r\n\r\n";
        const std::string illisible = "Erreur dans l'écriture du fuseau";
        const struct {
            const char* fuseau;
            const std::string& message;
        } cas[] = {{"", vide}, {"-", illisible}, {"1-30", illisible}, {"1 30", illisible},
                   {"1..", illisible}};
        for (const auto& c : cas) {
            f.EditFuseau->setText(c.fuseau);
            ASSERT_EQ(f.EditFuseau->text(), c.fuseau);
            EffacerMessagesEnregistres();
            JourJulien = 0;
            PreparerReponses({ReponseMessage::Non});
            QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
            EXPECT_EQ(TextesMessages(), std::vector<std::string>{c.message}) << c.fuseau;
            EXPECT_EQ(JourJulien, 0) << c.fuseau;
            EXPECT_EQ(fenetresTheme, 0) << c.fuseau;
            EXPECT_NE(f.result(), QDialog::Accepted) << c.fuseau;
        }
    });
}

// "Thème" computes nothing from a date that does not exist or lies outside the ephemeris (the
// year 9999 record), nor from a place field left empty or emptied by its own check (latitude 95):
// each refusal names its field, and no chart reaches a window. The same fields then pass.
TEST_F(FenetreSaisie, ThemeRefusesBadDatesAndEmptyPlaceFields)
{
    Travailler([&](TFormEnterData& f) {
        const std::string hors = " : date hors des éphémérides (du 01/01/-5400 au 31/12/5399)";
        const struct {
            const char* date;
            const char* lat;
            const char* lon;
            std::vector<std::string> messages;
        } cas[] = {
            {"01/01/9999", "48.51", "2.21", {"Date naissance : 01/01/9999" + hors}},
            {"01/01/5400", "48.51", "2.21", {"Date naissance : 01/01/5400" + hors}},
            {"31/04/2000", "48.51", "2.21", {"Date naissance : 31/04/2000 : date incorrecte"}},
            {"29/02/2001", "48.51", "2.21", {"Date naissance : 29/02/2001 : date incorrecte"}},
            {"01/01/2000", "95", "2.21",
             {"Erreur : latitude supérieure à 90° !", "Latitude : champ vide, veuillez entrer une valeur !"}},
            {"01/01/2000", "", "2.21", {"Latitude : champ vide, veuillez entrer une valeur !"}},
            {"01/01/2000", "48.51", "", {"Longitude : champ vide, veuillez entrer une valeur !"}},
            {"01/01/2000", "48.51", "  ", {"Longitude : champ vide, veuillez entrer une valeur !"}},
        };
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.date) + " " + c.lat + " " + c.lon);
            Paris(f);
            EffacerMessagesEnregistres();
            TFormEnterData::DefinirTexteMasque(f.MaskEditDate, c.date);
            f.EditLat->setText(c.lat);
            f.EditLong->setText(c.lon);
            JourJulien = 0;
            PreparerReponses({ReponseMessage::Non});
            QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
            EXPECT_EQ(TextesMessages(), c.messages);
            EXPECT_EQ(JourJulien, 0);
            EXPECT_EQ(fenetresTheme, 0);
            EXPECT_NE(f.result(), QDialog::Accepted);
        }
        // The saves refuse the same fields before any file is touched.
        EffacerMessagesEnregistres();
        QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Longitude : champ vide, veuillez entrer une valeur !"});
        Paris(f);
        EffacerMessagesEnregistres();
        PreparerReponses({ReponseMessage::Non});
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(fenetresTheme, 1);
    EXPECT_NEAR(ThemeOuvert().jourJulien, 2451545.0 - 1.0 / 24, 1e-9);
}

// On a screen smaller than the window's fields and atlas, the window still lies on the desktop
// and "Thème", "Quitter" and "Aide" stay in it, the save panel open or not.
TEST_F(FenetreSaisie, ButtonsStayOnScreenWhateverTheScreenSize)
{
    Travailler([&](TFormEnterData& f) {
        f.show();
        QApplication::processEvents();
        const QRect bureau = ZoneBureau();
        for (const int panneau : {0, 1, 2}) {
            if (panneau == 1) {
                f.EditNom->setText("Dupont,Jean");
                QuitterChampSaisie(f.EditNom);
                QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
                ASSERT_TRUE(f.PanelSauver->isVisible());
            }
            if (panneau == 2) {
                QTest::mouseClick(f.BtnShowListBox, Qt::LeftButton);
                ASSERT_TRUE(f.ListBoxCodesPays->isVisible());
            }
            QApplication::processEvents();
            EXPECT_TRUE(bureau.contains(f.frameGeometry())) << panneau;
            for (QPushButton* b : {f.BitBtn2, f.BitBtnQuitter, f.BitBtnAide}) {
                const QRect r(b->mapTo(&f, QPoint(0, 0)), b->size());
                EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
                EXPECT_TRUE(f.rect().contains(r)) << b->text().toStdString() << " " << panneau;
            }
        }
    });
}

TEST_F(FenetreSaisie, LongitudeFromHours)
{
    Travailler([&](TFormEnterData& f) {
        EffacerMessagesEnregistres();
        TFormEnterData::DefinirTexteMasque(f.MaskEditLongH, "+00h17m24s");
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(f.EditLong->text(), "4.21");
        TFormEnterData::DefinirTexteMasque(f.MaskEditLongH, "+12h00m01s");
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(f.EditLong->text(), "4.21");
        TFormEnterData::DefinirTexteMasque(f.MaskEditLongH, "-13h00m00s");
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(TextesMessages(), (std::vector<std::string>{"La longitude en heures ne peut dépasser 12h00!",
                                                      "Le nombre d'heures doit être inférieur à 12  !"}));
    });
}

TEST_F(FenetreSaisie, TrueNoonAndSunriseAgreeWithSwetest)
{
    Travailler([&](TFormEnterData& f) {
        Paris(f);
        QTest::mouseClick(f.BitBtnMidi, Qt::LeftButton);
        EXPECT_EQ(f.MaskEditDate->text(), "01/01/2000");
        const double midi = SecondesSwetest("-b1.1.2000 -ut0 -p0 -metr -geopos2.35,48.85,0 -n1", 0);
        ASSERT_GT(midi, 0);
        EXPECT_NEAR(SecondesChamps(f), midi + 3600, 1.5);

        QTest::mouseDClick(f.MaskEditHeure, Qt::LeftButton);
        EXPECT_EQ(f.MaskEditDate->text(), "01/01/2000");
        const double lever =
            SecondesSwetest("-b1.1.2000 -ut0 -p0 -rise -norefrac -disccenter -geopos2.35,48.85,0 -n1", 0);
        ASSERT_GT(lever, 0);
        EXPECT_NEAR(SecondesChamps(f), lever + 3600, 1.5);
        EXPECT_EQ(FicheCourante.Date, "01/01/2000");

        // Far east of Greenwich the sunrise of the typed local date is found, not the next one.
        f.EditLat->setText("35.41");
        f.EditLong->setText("139.41");
        f.EditFuseau->setText("09.00.00");
        TFormEnterData::DefinirTexteMasque(f.MaskEditDate, "01/01/2000");
        QTest::mouseDClick(f.MaskEditHeure, Qt::LeftButton);
        EXPECT_EQ(f.MaskEditDate->text(), "01/01/2000");
        const double tokyo = SecondesSwetest(
            "-b31.12.1999 -ut12 -p0 -rise -norefrac -disccenter -geopos139.6833333,35.6833333,0 -n1", 0);
        ASSERT_GT(tokyo, 0);
        EXPECT_NEAR(SecondesChamps(f), std::fmod(tokyo + 9 * 3600, 86400), 1.5);
    });
}

// The Sun's noon, its rise and the equation of time, asked of the library on a date its damaged
// file cannot give: each press says so in one box naming the file, and the date, the time and
// the equation's field keep what they showed (no noon silently left out, no equation of 0 s).
TEST_F(FenetreSaisie, SunsNoonRiseAndEquationOfTimeOnADamagedFileNameIt)
{
    const TEphemeridesAbimees abimees("saisie-ephe");
    Travailler([&](TFormEnterData& f) {
        Paris(f);
        TFormEnterData::DefinirTexteMasque(f.MaskEditDate, "15/06/1900");
        const struct {
            const char* geste;
            std::function<void()> presser;
        } cas[] = {{"Midi", [&] { QTest::mouseClick(f.BitBtnMidi, Qt::LeftButton); }},
                   {"Lever", [&] { QTest::mouseDClick(f.MaskEditHeure, Qt::LeftButton); }},
                   {"Equation", [&] { QTest::mouseClick(f.BitBtnEquatTps, Qt::LeftButton); }}};
        for (const auto& c : cas) {
            SCOPED_TRACE(c.geste);
            EffacerMessagesEnregistres();
            const QString date = f.MaskEditDate->text(), heure = f.MaskEditHeure->text(),
                          secondes = f.MaskEditSecondes->text(), equation = f.Edit1->text();
            c.presser();
            ASSERT_EQ(MessagesEnregistres().size(), 1u);
            EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
            EXPECT_NE(MessagesEnregistres()[0].texte.find(abimees.Endommage("sepl_18.se1")), std::string::npos)
                << MessagesEnregistres()[0].texte;
            EXPECT_EQ(f.MaskEditDate->text(), date);
            EXPECT_EQ(f.MaskEditHeure->text(), heure);
            EXPECT_EQ(f.MaskEditSecondes->text(), secondes);
            EXPECT_EQ(f.Edit1->text(), equation);
        }
        EffacerMessagesEnregistres();
    });
}

// The "Nouveau" button's box asking for the file's name has a title: it had a blank one.
TEST_F(FenetreSaisie, NewFileBoxHasATitle)
{
    Travailler([&](TFormEnterData& f) {
        Paris(f);
        f.EditNom->setText("Nom,Prénom");
        QuitterChampSaisie(f.EditNom);
        EffacerMessagesEnregistres();
        PreparerSaisies({"Titres"});
        f.Button1->click();
        ASSERT_FALSE(MessagesEnregistres().empty());
        const MessageAffiche& boite = MessagesEnregistres().front();
        EXPECT_EQ(boite.texte, "Entrez le nom du nouveau fichier, sans extension ");
        EXPECT_EQ(boite.titre, "Nouveau fichier de thèmes");
        EXPECT_TRUE(fs::exists(dossier / "Titres.thz"));
    });
}

TEST_F(FenetreSaisie, SavingIntoNewAndExistingChartFiles)
{
    Travailler([&](TFormEnterData& f) {
        Paris(f);
        f.EditNom->setText("  Nom , Prénom  ");
        QuitterChampSaisie(f.EditNom);
        TFormEnterData::DefinirTexteMasque(f.MaskEditHeure, " 9h05");
        TFormEnterData::DefinirTexteMasque(f.MaskEditSecondes, "30");
        EffacerMessagesEnregistres();
        const fs::path chemin = SauverDansNouveauFichier(f);
        ASSERT_EQ(Lire(chemin).size(), 530u);
        std::vector<TFicheClient> fiches;
        ASSERT_TRUE(LireFichesThemes(chemin.string(), fiches));
        EXPECT_EQ(fiches[0].Nom, "Nom , Prénom");
        EXPECT_EQ(fiches[0].Cle, "NOMPRENOM");
        EXPECT_EQ(fiches[0].Heure, " 9h05m30");
        EXPECT_EQ(fiches[0].Comment, "");
        EXPECT_EQ(fiches[1], FicheFinDeFichier());
        EXPECT_TRUE(Contient("Thème de :   Nom , Prénom  \r\n\r\nDonnées sauvées dans le fichier : "
                             "\r\n\r\nClients.thz"));

        // The same name again: the user is asked before the file and its records are replaced.
        const std::string avant = Lire(chemin);
        EffacerMessagesEnregistres();
        PreparerSaisies({"clients"});
        PreparerReponses({ReponseMessage::Non});
        f.EditNom->setText("Autre");
        QuitterChampSaisie(f.EditNom);
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        EXPECT_EQ(Lire(chemin), avant);
        EXPECT_EQ(MessagesEnregistres().back().boutons, BoutonsMessage::OuiNon);
        // An empty name, twice, is refused: no ".thz" file.
        EffacerMessagesEnregistres();
        PreparerSaisies({"", "  "});
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        EXPECT_FALSE(fs::exists(dossier / ".thz"));
        const std::vector<std::string> textes = TextesMessages();
        EXPECT_EQ(std::count(textes.begin(), textes.end(),
                             std::string("Le nom du fichier ne peut être vide !\r\n\r\n")),
                  2);

        // Insertion through the save panel.
        EffacerMessagesEnregistres();
        f.EditNom->setText("Dupont,Jean");
        QuitterChampSaisie(f.EditNom);
        QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
        EXPECT_TRUE(f.PanelSauver->isVisibleTo(&f));
        ASSERT_EQ(f.FichiersTHRBox->count(), 1);
        // Nothing selected: the warning, and nothing saved.
        f.FichiersTHRBox->clearSelection();
        QTest::mouseClick(f.BitBtnSauver, Qt::LeftButton);
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Veuillez d'abord sélectionner un fichier !"});
        EXPECT_EQ(Lire(chemin), avant);
        // The only file of the list, shown selected when the panel opens, is the one saved into.
        QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
        ASSERT_TRUE(f.FichiersTHRBox->item(0)->isSelected());
        QTest::mouseClick(f.BitBtnSauver, Qt::LeftButton);
        EXPECT_EQ(Lire(chemin).size(), 795u);
        EXPECT_EQ(Lire(dossier / "Clients.thz.bak"), avant);
        ASSERT_TRUE(LireFichesThemes(chemin.string(), fiches));
        EXPECT_EQ(fiches[0].Nom, "Dupont,Jean");
        EXPECT_FALSE(f.PanelSauver->isVisibleTo(&f));

        // Saved: "Thème" no longer asks whether to save, and opens the chart.
        EffacerMessagesEnregistres();
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
        for (const std::string& t : TextesMessages()) EXPECT_EQ(t.find("pas sauvé"), std::string::npos) << t;
        EXPECT_EQ(fenetresTheme, 1);
    });
}

TEST_F(FenetreSaisie, TypedFileNamesGiveListedChartFiles)
{
    Travailler([&](TFormEnterData& f) {
        Paris(f);
        f.EditNom->setText("Martin,Claire");
        QuitterChampSaisie(f.EditNom);
        struct Cas {
            const char* tape;
            const char* fichier;  // empty: refused with the warning
            const char* avertissement;
        } cas[] = {
            {"Clients.", "Clients.thz", ""},
            {"Amis . . ", "Amis.thz", ""},
            {".Caches", "", "Le nom du fichier ne peut commencer par un point !\r\n\r\n"},
            {"...", "", "Le nom du fichier ne peut être vide !\r\n\r\n"},
        };
        for (const Cas& c : cas) {
            EffacerMessagesEnregistres();
            PreparerSaisies({c.tape});
            QTest::mouseClick(f.Button1, Qt::LeftButton);
            if (*c.fichier) {
                EXPECT_EQ(Lire(dossier / c.fichier).size(), 530u) << c.tape;
                // The box that says the record is saved names the file.
                ASSERT_FALSE(TextesMessages().empty()) << c.tape;
                EXPECT_TRUE(TextesMessages().back().ends_with(std::string("\r\n\r\n") + c.fichier)) << TextesMessages().back();
            } else {
                EXPECT_EQ(TextesMessages().back(), c.avertissement) << c.tape;
            }
        }
        // Hidden files are in no list; the save panel lists what the browser lists.
        ASSERT_TRUE(CreerFichierThemes((dossier / ".cache.thz").string(), FicheFinDeFichier()));
        ASSERT_TRUE(CreerFichierThemes((dossier / "Maj.THZ").string(), FicheFinDeFichier()));
        QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
        QStringList liste;
        for (int i = 0; i < f.FichiersTHRBox->count(); ++i) liste << f.FichiersTHRBox->item(i)->text();
        EXPECT_EQ(liste, (QStringList{"Amis.thz", "Clients.thz", "Maj.THZ"}));
    });
}

// Keys typed into a field as a keyboard types them, letters of any script included.
void TaperTexte(QWidget* champ, const QString& texte)
{
    for (const QChar c : texte) {
        if (c.unicode() < 0x80)
            QTest::keyClick(champ, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

TEST_F(FenetreSaisie, ANameOutsideTheCodePageIsWarnedOfOnceAndConfirmedAsStored)
{
    const struct {
        const char* nom;
        const char* tape;
        const char* stocke;
    } cas[] = {
        {"Greek letters among Latin ones", "ZoéΩ,ΩΩ", "Zoé?,??"},
        {"Cyrillic", "Иванов,Пётр", "??????,????"},
        {"Hebrew", "כהן,דוד", "???,???"},
    };
    ParisChaqueCas(cas, [](const auto& c) { return std::string(c.nom); }, [&](TFormEnterData& f, const auto& c) {
        f.EditNom->clear();
        EffacerMessagesEnregistres();
        f.EditNom->setFocus();
        TaperTexte(f.EditNom, QString::fromUtf8(c.tape));
        EXPECT_EQ(f.EditNom->text(), QString::fromUtf8(c.tape));
        ASSERT_EQ(TextesMessages().size(), 1u) << "one box per letter";
        EXPECT_EQ(TextesMessages()[0].rfind("Nom : ", 0), 0u) << TextesMessages()[0];
        // Emptied and typed again: a new edit, told again once.
        f.EditNom->selectAll();
        QTest::keyClick(f.EditNom, Qt::Key_Backspace);
        TaperTexte(f.EditNom, QString::fromUtf8(c.tape));
        EXPECT_EQ(TextesMessages().size(), 2u);

        ASSERT_TRUE(CreerFichierThemes((dossier / "Clients.thz").string(), FicheFinDeFichier()));
        EffacerMessagesEnregistres();
        QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
        QTest::mouseClick(f.BitBtnSauver, Qt::LeftButton);
        EXPECT_TRUE(Contient(std::string("Thème de : ") + c.stocke +
                             "\r\n\r\nDonnées sauvées dans le fichier : \r\n\r\nClients.thz"));
        fs::remove(dossier / "Clients.thz");
    });
}

// Text pasted into a field as a user pastes it: the clipboard, then Ctrl+V.
void CollerTexte(QLineEdit* champ, const QString& texte)
{
    QGuiApplication::clipboard()->setText(texte);
    champ->setFocus();
    champ->selectAll();
    QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
}

// The comment is held in the chart file's code page as the name is: an emoji or a letter the code
// page lacks pasted into either is told once, naming its field, and the record keeps "?" for it.
TEST_F(FenetreSaisie, TheCommentWarnsOfCharactersOutsideTheCodePageAsTheNameDoes)
{
    const struct {
        const char* quoi;
        bool commentaire;
        QString colle;
        std::string avertissement;
        const char* stocke;
    } cas[] = {
        {"an emoji in the comment", true, QString::fromUtf8("Né un jour de fête 😀"),
         "Commentaire : le commentaire contient des caractères que les fichiers de thèmes ne peuvent pas "
         "enregistrer : « 😀 ».\r\nIls y seront remplacés par « ? ».",
         "Né un jour de fête ?"},
        {"a Polish letter in the comment", true, QString::fromUtf8("Ami de Łukasz"),
         "Commentaire : le commentaire contient des caractères que les fichiers de thèmes ne peuvent pas "
         "enregistrer : « Ł ».\r\nIls y seront remplacés par « ? ».",
         "Ami de ?ukasz"},
        {"an emoji in the name", false, QString::fromUtf8("Dupont,Jean 😀"),
         "Nom : le nom contient des caractères que les fichiers de thèmes ne peuvent pas enregistrer : "
         "« 😀 ».\r\nIls y seront remplacés par « ? ».",
         "Dupont,Jean ?"},
    };
    ParisChaqueCas(cas, [](const auto& c) { return std::string(c.quoi); }, [&](TFormEnterData& f, const auto& c) {
        EffacerMessagesEnregistres();
        QLineEdit* champ = c.commentaire ? f.EditComment : f.EditNom;
        CollerTexte(champ, c.colle);
        ASSERT_EQ(champ->text(), c.colle);
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{c.avertissement});
        // A further key in the same text is not told again.
        QTest::keyClick(champ, Qt::Key_A);
        EXPECT_EQ(TextesMessages().size(), 1u);
        QTest::keyClick(champ, Qt::Key_Backspace);

        ASSERT_TRUE(CreerFichierThemes((dossier / "Clients.thz").string(), FicheFinDeFichier()));
        QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
        QTest::mouseClick(f.BitBtnSauver, Qt::LeftButton);
        std::vector<TFicheClient> fiches;
        ASSERT_TRUE(LireFichesThemes((dossier / "Clients.thz").string(), fiches));
        ASSERT_FALSE(fiches.empty());
        EXPECT_EQ(Trim(c.commentaire ? fiches[0].Comment : fiches[0].Nom), c.stocke);
        fs::remove(dossier / "Clients.thz");
    });
}

// A control character or an invisible one pasted into the name, the town or the comment (a NUL
// among them, which cut the chart window's title to « Nul Ess »; a line break or a bell in the
// town; a byte-order mark or a direction mark, which show nothing yet make two names differ) is
// refused by "Thème" and by every save with one warning naming the field: no chart computed,
// nothing written.
TEST_F(FenetreSaisie, AControlOrInvisibleCharacterInATextOfTheRecordIsRefusedNamingTheField)
{
    const struct {
        const char* quoi;
        QLineEdit* TFormEnterData::*champ;
        QString colle;
        std::string message;
    } cas[] = {
        {"a NUL in the name", &TFormEnterData::EditNom, QStringLiteral("Nul") + QChar(0) + QStringLiteral("Essai,Jean"),
         "Nom : le nom contient un caractère de contrôle (U+0000) : retirez-le."},
        {"an escape in the name", &TFormEnterData::EditNom, QStringLiteral("Dupont\x1B[2J,Jean"),
         "Nom : le nom contient un caractère de contrôle (U+001B) : retirez-le."},
        {"a C1 control in the name", &TFormEnterData::EditNom, QStringLiteral("Dupont") + QChar(0x85) + QStringLiteral(",Jean"),
         "Nom : le nom contient un caractère de contrôle (U+0085) : retirez-le."},
        {"a byte-order mark in the name", &TFormEnterData::EditNom, QChar(0xFEFF) + QStringLiteral("Dupont,Jean"),
         "Nom : le nom contient un caractère invisible (U+FEFF) : retirez-le."},
        {"a tab in the comment", &TFormEnterData::EditComment, QStringLiteral("ami\tde Zoé"),
         "Commentaire : le commentaire contient un caractère de contrôle (U+0009) : retirez-le."},
        {"a NUL in the comment", &TFormEnterData::EditComment, QStringLiteral("ami") + QChar(0),
         "Commentaire : le commentaire contient un caractère de contrôle (U+0000) : retirez-le."},
        {"a byte-order mark in the comment", &TFormEnterData::EditComment, QString::fromUtf8("ami\uFEFF de Zoé"),
         "Commentaire : le commentaire contient un caractère invisible (U+FEFF) : retirez-le."},
        {"a right-to-left mark in the comment", &TFormEnterData::EditComment, QString::fromUtf8("Ami\u200F de Zoé"),
         "Commentaire : le commentaire contient un caractère invisible (U+200F) : retirez-le."},
        {"a NUL in the town", &TFormEnterData::EditVille, QStringLiteral("Paris") + QChar(0),
         "Ville : la ville contient un caractère de contrôle (U+0000) : retirez-le."},
        {"a line break in the town", &TFormEnterData::EditVille, QStringLiteral("Paris\r\nFrance"),
         "Ville : la ville contient un caractère de contrôle (U+000D) : retirez-le."},
        {"a bell in the town", &TFormEnterData::EditVille, QStringLiteral("Par\x07is"),
         "Ville : la ville contient un caractère de contrôle (U+0007) : retirez-le."},
        {"a DEL in the town", &TFormEnterData::EditVille, QStringLiteral("Paris\x7F"),
         "Ville : la ville contient un caractère de contrôle (U+007F) : retirez-le."},
        {"a zero-width space in the town", &TFormEnterData::EditVille, QString::fromUtf8("Pa\u200Bris"),
         "Ville : la ville contient un caractère invisible (U+200B) : retirez-le."},
    };
    ParisChaqueCas(cas, [](const auto& c) { return std::string(c.quoi); }, [&](TFormEnterData& f, const auto& c) {
        QLineEdit* champ = f.*c.champ;
        CollerTexte(champ, c.colle);
        ASSERT_EQ(champ->text(), c.colle);
        ASSERT_TRUE(CreerFichierThemes((dossier / "Clients.thz").string(), FicheFinDeFichier()));
        const std::string avant = Lire(dossier / "Clients.thz");

        EffacerMessagesEnregistres();
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(fenetresTheme, 0);
        EXPECT_TRUE(f.isVisible());

        EffacerMessagesEnregistres();
        QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{c.message});
        EXPECT_FALSE(f.PanelSauver->isVisibleTo(&f));

        EffacerMessagesEnregistres();
        PreparerSaisies({"Autres"});
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        EXPECT_EQ(TextesMessages(), (std::vector<std::string>{"Entrez le nom du nouveau fichier, sans extension ", c.message}));
        EXPECT_FALSE(fs::exists(dossier / "Autres.thz"));
        EXPECT_EQ(Lire(dossier / "Clients.thz"), avant);
        fs::remove(dossier / "Clients.thz");
    });
}

// A latitude or longitude typed key by key past a valid value is told once, as the field is left,
// naming the field; the field is emptied then, not under the user's next keys.
TEST_F(FenetreSaisie, APlaceTypedPastItsDigitsIsToldOnceAsTheFieldIsLeft)
{
    const struct {
        const char* champ;
        const char* tape;
        const char* lu;
    } cas[] = {
        {"Latitude", "4.69696", "4.6969"},
        {"Longitude", "2.69696969", "2.69696"},
        {"Longitude", "18555", "18555"},
    };
    const auto nom = [](const auto& c) { return std::string(c.champ) + " " + c.tape; };
    ParisChaqueCas(cas, nom, [&](TFormEnterData& f, const auto& c) {
        QLineEdit* champ = std::string(c.champ) == "Latitude" ? f.EditLat : f.EditLong;
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        champ->setFocus();
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_Backspace);
        EffacerMessagesEnregistres();
        TaperTexte(champ, QString::fromUtf8(c.tape));
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{}) << "a box under the typing";
        EXPECT_EQ(champ->text(), QString::fromUtf8(c.lu));
        QTest::keyClick(champ, Qt::Key_Tab);
        ASSERT_EQ(TextesMessages().size(), 1u);
        EXPECT_EQ(TextesMessages()[0].rfind(std::string(c.champ) + " : " + c.lu + " :  valeur incorrecte", 0), 0u)
            << TextesMessages()[0];
        EXPECT_EQ(champ->text(), "");
    });
}

// An allocation that fails inside the toolkit's paint while a chart is being typed: the program
// ends rather than go on with its painting left halfway, after saving the typed fields in a
// recovery file of the program folder, UTF-8 with LF line ends as any editor here reads it, which
// its French message names; where the file cannot be written (the folder gone) the message says
// that the entry is lost, and why. (A full disk cannot be shown here: the test's error output,
// which the message goes to, is a file that a limit on files' size would cut.)
TEST_F(FenetreSaisie, AnAllocationFailingInsideAPaintEndsTheProgramAfterSavingTheEntry)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The program that ends runs this test again from its start: it works in this one's folder.
    ::setenv("VESPRA_ESSAI_DOSSIER_SECOURS", dossier.string().c_str(), 0);
    const fs::path dossierEssai = ::getenv("VESPRA_ESSAI_DOSSIER_SECOURS");
    const std::string recuperee = (dossierEssai / "Saisie r").string() + ".+cup.+e\\.txt";
    const struct {
        bool perdu;
        std::string message;
    } cas[] = {
        {false, "insuffisante pendant l'affichage d'une fen.+tre : Vespra doit se fermer\\. Ce qui .+tait en cours de "
                "saisie est enregistr.+ dans .+ " + recuperee + " .+\\.\n"},
        {true, "Vespra doit se fermer\\. Ce qui .+tait en cours de saisie n'a pas pu .+tre enregistr.+ et sera perdu : "
               "Impossible d'.+crire le fichier " + (dossierEssai / "disparu" / "Saisie r").string() +
               ".+cup.+e\\.txt : fichier ou dossier introuvable\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.perdu ? "the folder gone" : "the folder there");
        EXPECT_EXIT(
            {
                if (dossier != dossierEssai) {
                    fs::remove_all(dossier);
                    RepertoireProgramme = dossierEssai.string() + "/";
                }
                Travailler([&](TFormEnterData& f) {
                    Paris(f);
                    f.EditNom->clear();
                    f.EditNom->setFocus();
                    TaperTexte(f.EditNom, QString::fromUtf8("Martin,Zoé"));
                    struct TPeintureSansMemoire : QObject {
                        bool eventFilter(QObject*, QEvent* e) override
                        {
                            if (e->type() == QEvent::Paint) throw std::bad_alloc();
                            return false;
                        }
                    } panne;
                    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
                    if (c.perdu) RepertoireProgramme = (dossierEssai / "disparu").string() + "/";
                    f.EditNom->installEventFilter(&panne);
                    f.EditNom->repaint();
                    f.EditNom->removeEventFilter(&panne);
                });
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(CodeFinSurEchecPeinture), c.message);
    }
    // Read once both programs have ended: a program that ends runs this test again up to its own end.
    ::unsetenv("VESPRA_ESSAI_DOSSIER_SECOURS");
    std::string octets;
    ASSERT_TRUE(LireFichierOctets((dossier / "Saisie récupérée.txt").string(), octets));
    EXPECT_EQ(octets.find('\r'), std::string::npos) << "CR LF line ends";
    EXPECT_EQ(octets.rfind("Nom : Martin,Zoé\nDate : ", 0), 0u) << octets;
    EXPECT_NE(octets.find("\nVille : Paris\n"), std::string::npos) << octets;
    EXPECT_NE(octets.find("\nLatitude : 48.51\n"), std::string::npos) << octets;
    EXPECT_FALSE(fs::exists(dossier / "disparu"));
}

TEST_F(FenetreSaisie, ThemeComputesAndHandsTheChartOver)
{
    Travailler([&](TFormEnterData& f) {
        Paris(f);
        // Yes to the unsaved-data question keeps the window as it was.
        PreparerReponses({ReponseMessage::Oui});
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
        EXPECT_EQ(fenetresTheme, 0);
        EXPECT_EQ(f.EditNom->text(), "Dupont,Jean");

        QTest::mouseClick(f.BitBtnTU, Qt::LeftButton);
        PreparerReponses({ReponseMessage::Non});
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
        EXPECT_EQ(fenetresTheme, 1);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    // The chart window shows the chart typed.
    const TEtatTheme& theme = ThemeOuvert();
    EXPECT_EQ(theme.ficheCourante.Nom, "Dupont,Jean");
    EXPECT_EQ(theme.ficheCourante.Heure, "12h00m00");
    EXPECT_EQ(theme.ficheCourante.Fuseau, "0");
    EXPECT_EQ(theme.ficheCourante.Comment,
              "Fiche créée le  " + QDate::currentDate().toString("dd/MM/yyyy").toStdString());
    EXPECT_EQ(theme.jourJulien, 2451545.0);  // J2000.0: noon UT of 1 January 2000

    // Opened for a synastry's second chart, "Thème" opens the synastry with the first chart the
    // window was handed.
    Travailler(
        TModeSaisie::Vierge,
        [&](TFormEnterData& g) {
            Paris(g);
            PreparerReponses({ReponseMessage::Non});
            QTest::mouseClick(g.BitBtn2, Qt::LeftButton);
        },
        TPremierTheme{"Anne Premier", {}, 2451545.0});
    EXPECT_EQ(fenetresSynastrie, 1);
    EXPECT_EQ(titrePremier, "Anne Premier");
    EXPECT_EQ(fenetresTheme, 1);
}

TEST_F(FenetreSaisie, AtlasRowFillsThePlaceAndItsZone)
{
    Travailler([&](TFormEnterData& f) {
        TFormEnterData::DefinirTexteMasque(f.MaskEditDate, "15/07/1990");
        TFormEnterData::DefinirTexteMasque(f.MaskEditHeure, "12h00");
        const int ligne = ChoisirStrasbourg(f);
        ASSERT_GE(ligne, 0);
        EXPECT_EQ(f.EditVille->text(), "Strasbourg");
        EXPECT_EQ(f.EditZoneName->text(), "Europe/Paris");
        EXPECT_EQ(f.EditFuseau->text(), "02.00.00");
        EXPECT_EQ(f.EditLat->text(), f.GridAtlas->item(ligne, 2)->text());
        // Scrolling shows the records from the scroll position on.
        f.ScrollBarAtlas->setValue(0);
        EXPECT_EQ(f.GridAtlas->item(0, 6)->text().left(2), "AB");
    });
}

// A list row hands over its instant (10h30 UT on 15/07/1990): a town picked then shows that
// instant in the town's legal time. Once the user has typed another time, the typed time stands
// whatever town is picked next, with the town's zone at that date and time. Keys typed into the
// time field, the town looked up and clicked in the atlas, as a user does.
TEST_F(FenetreSaisie, ATimeTypedAfterARowsHandOverStandsWhenATownIsPicked)
{
    TRelaisInstant relais;
    relais.nom = "Liste,Essai";
    relais.jdUT = DateVersJd(15, 7, 1990, 10.5 / 24);
    for (const bool tape : {false, true}) {
        SCOPED_TRACE(tape ? "time typed" : "nothing typed");
        std::string heureOuverte, heure, fuseau, ville;
        QuandFenetreModale<TFormEnterData>([&](TFormEnterData* d) {
            heureOuverte = TFormEnterData::TexteMasque(d->MaskEditHeure).toStdString();
            QMetaObject::invokeMethod(
                d,
                [&, d] {
                    if (tape) {
                        d->MaskEditHeure->setFocus();
                        QTest::keyClick(d->MaskEditHeure, Qt::Key_Home);
                        QTest::keyClicks(d->MaskEditHeure, "1645");
                    }
                    QTest::keyClicks(d->EditVilleCherchee, "stras");
                    for (int l = 0; l < d->GridAtlas->rowCount(); ++l) {
                        QTableWidgetItem* item = d->GridAtlas->item(l, 0);
                        if (!item || item->text() != "Strasbourg") continue;
                        const QRect r = d->GridAtlas->visualItemRect(item);
                        QTest::mouseClick(d->GridAtlas->viewport(), Qt::LeftButton, {}, r.center());
                        break;
                    }
                    ville = d->EditVille->text().toStdString();
                    heure = TFormEnterData::TexteMasque(d->MaskEditHeure).toStdString();
                    fuseau = d->EditFuseau->text().toStdString();
                },
                Qt::QueuedConnection);
        });
        OuvrirSaisieSurInstant(relais, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(heureOuverte, "10h30");  // the row's instant in UT
        ASSERT_EQ(ville, "Strasbourg");
        EXPECT_EQ(fuseau, "02.00.00");
        // The row's instant in summer time, or the time typed.
        EXPECT_EQ(heure, tape ? "16h45" : "12h30");
    }
}

TEST_F(FenetreSaisie, ThemeOpensTheChartWindowOnTheTypedChart)
{
    Travailler([&](TFormEnterData& f) {
        Paris(f);
        PreparerReponses({ReponseMessage::Non});
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    });
    ASSERT_EQ(fenetresTheme, 1);
    ASSERT_NE(DerniereFenetreTheme(), nullptr);
    EXPECT_EQ(DerniereFenetreTheme()->windowTitle().toStdString(), "Jean Dupont - Natal");
    EXPECT_EQ(DerniereFenetreTheme()->Theme().ficheCourante.Nom, "Dupont,Jean");
    EXPECT_EQ(DerniereFenetreTheme()->Theme().ficheCourante.Ville, "Paris");
}


// The instant the date, time, seconds and zone fields name, in seconds since 1970 UT.
double InstantDesChamps(TFormEnterData& f)
{
    int32_t j = 0, m = 0, a = 0;
    LireDateTexte(TFormEnterData::TexteMasque(f.MaskEditDate).toStdString(), j, m, a);
    double fuseau = 0;
    EXPECT_TRUE(LireFuseauHeures(f.EditFuseau->text().toStdString(), fuseau)) << f.EditFuseau->text().toStdString();
    const double jd = DateVersJd(j, m, a, (SecondesChamps(f) / 3600.0 - fuseau) / 24.0);
    return (jd - 2440587.5) * 86400.0;
}

// "Nouveau" proposes now in the default place's legal time (Paris), whatever zone the machine's
// clock runs in: the time with the zone shown beside it is the current instant, to the minute
// the time field keeps. "Effacer" writes now in the zone the field holds, the same way.
TEST_F(FenetreSaisie, NewEntryProposesNowInTheDefaultPlacesLegalTime)
{
    for (const char* zone : {"UTC", "Europe/Paris", "America/New_York"}) {
        SCOPED_TRACE(zone);
        TZoneMachineEssai machine(zone);
        const double avant = std::floor(QDateTime::currentMSecsSinceEpoch() / 1000.0);
        Travailler([&](TFormEnterData& f) {
            const double apres = QDateTime::currentMSecsSinceEpoch() / 1000.0;
            EXPECT_TRUE(f.EditFuseau->text() == "01.00.00" || f.EditFuseau->text() == "02.00.00")
                << f.EditFuseau->text().toStdString();
            // The minute is kept, its seconds dropped.
            const double propose = InstantDesChamps(f);
            EXPECT_GE(propose, avant - 60);
            EXPECT_LE(propose, apres);

            // A record's zone kept by "Effacer": New York's winter offset, typed.
            f.EditFuseau->setText("-05.00.00");
            const double avantEffacer = std::floor(QDateTime::currentMSecsSinceEpoch() / 1000.0);
            QTest::mouseClick(f.ButtonEffacer, Qt::LeftButton);
            const double apresEffacer = QDateTime::currentMSecsSinceEpoch() / 1000.0;
            EXPECT_EQ(f.EditFuseau->text(), "-05.00.00");
            const double efface = InstantDesChamps(f);
            EXPECT_GE(efface, avantEffacer - 60);
            EXPECT_LE(efface, apresEffacer);
            EXPECT_TRUE(TextesMessages().empty());
        });
    }
}

// A save checks every field "Thème" checks, through the same routine: a zone of 25 hours or a
// time of 25h00 that "Thème" refuses is refused by "Enregistrer données", "Sauver" and
// "Nouveau" alike, with the same warning, and no chart file is written or changed.
TEST_F(FenetreSaisie, SavesRefuseWhatThemeRefuses)
{
    Travailler([&](TFormEnterData& f) {
        Paris(f);
        const fs::path chemin = SauverDansNouveauFichier(f);
        const std::string avant = Lire(chemin);
        ASSERT_EQ(avant.size(), 530u);

        const struct {
            const char* quoi;
            const char* heure;
            const char* fuseau;
            std::string message;
        } cas[] = {
            {"zone 25", "12h00", "25", "Erreur dans l'écriture du fuseau"},
            {"zone -14.30", "12h00", "-14.30", "Erreur dans l'écriture du fuseau"},
            {"time 25h00", "25h00", "01.00.00", "25h00m00 : heure incorrecte"},
            {"time 12h60", "12h60", "01.00.00", "12h60m00 : heure incorrecte"},
        };
        for (const auto& c : cas) {
            SCOPED_TRACE(c.quoi);
            Paris(f);
            TFormEnterData::DefinirTexteMasque(f.MaskEditHeure, c.heure);
            f.EditFuseau->setText(c.fuseau);
            ASSERT_EQ(f.EditFuseau->text(), c.fuseau);

            // The record typed first is saved: "Thème" asks nothing before its checks.
            EffacerMessagesEnregistres();
            JourJulien = 0;
            QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
            EXPECT_EQ(TextesMessages(), std::vector<std::string>{c.message});
            EXPECT_EQ(fenetresTheme, 0);

            EffacerMessagesEnregistres();
            QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
            EXPECT_EQ(TextesMessages(), std::vector<std::string>{c.message});
            EXPECT_FALSE(f.PanelSauver->isVisibleTo(&f));

            // The panel open on fields that were right, then the field changed: "Sauver" checks again.
            const QString fuseau = f.EditFuseau->text(), heure = TFormEnterData::TexteMasque(f.MaskEditHeure);
            f.EditFuseau->setText("01.00.00");
            TFormEnterData::DefinirTexteMasque(f.MaskEditHeure, "12h00");
            QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
            ASSERT_TRUE(f.PanelSauver->isVisibleTo(&f));
            f.EditFuseau->setText(fuseau);
            TFormEnterData::DefinirTexteMasque(f.MaskEditHeure, heure);
            EffacerMessagesEnregistres();
            QTest::mouseClick(f.BitBtnSauver, Qt::LeftButton);
            EXPECT_EQ(TextesMessages(), std::vector<std::string>{c.message});

            EffacerMessagesEnregistres();
            PreparerSaisies({"Autres"});
            QTest::mouseClick(f.Button1, Qt::LeftButton);
            EXPECT_EQ(TextesMessages(), (std::vector<std::string>{"Entrez le nom du nouveau fichier, sans extension ", c.message}));
            EXPECT_FALSE(fs::exists(dossier / "Autres.thz"));
            EXPECT_EQ(Lire(chemin), avant);
            f.PanelSauver->hide();
        }
    });
}

// A save that fails (here a chart file made read-only; a full disk takes the same road) says
// that the chart was not saved, beside the file and the cause, and claims nothing saved.
TEST_F(FenetreSaisie, AFailedSaveSaysTheChartWasNotSaved)
{
    Travailler([&](TFormEnterData& f) {
        Paris(f);
        const fs::path chemin = SauverDansNouveauFichier(f);
        const std::string avant = Lire(chemin);
        fs::permissions(chemin, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        f.EditNom->setText("Martin,Paul");
        QuitterChampSaisie(f.EditNom);
        QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
        ASSERT_EQ(f.FichiersTHRBox->count(), 1);
        EffacerMessagesEnregistres();
        QTest::mouseClick(f.BitBtnSauver, Qt::LeftButton);
        fs::permissions(chemin, fs::perms::owner_all);
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        const std::string& texte = MessagesEnregistres()[0].texte;
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
        EXPECT_NE(texte.find("Clients.thz"), std::string::npos) << texte;
        EXPECT_NE(texte.find("Le thème de Martin,Paul n'a pas été sauvé dans le fichier Clients.thz."),
                  std::string::npos)
            << texte;
        EXPECT_EQ(Lire(chemin), avant);
    });
}

// An allocation failing once the record is written, as its box is made: the action ends with the
// program's one box, and the form, greyed while it saved, is the user's again.
TEST_F(FenetreSaisie, ASaveThatFailsMidwayGivesTheFormBack)
{
    Travailler([&](TFormEnterData& f) {
        Paris(f);
        SauverDansNouveauFichier(f);
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.EditNom->setFocus();
        f.EditNom->selectAll();
        QTest::keyClicks(f.EditNom, "Martin,Paul");
        QTest::keyClick(f.EditNom, Qt::Key_Tab);
        ASSERT_TRUE(f.BitBtnEnregistrer->isEnabled());
        QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
        ASSERT_TRUE(f.PanelSauver->isVisibleTo(&f));
        ASSERT_EQ(f.FichiersTHRBox->count(), 1);
        EffacerMessagesEnregistres();
        bool echoue = false;
        InstallerAfficheurMessage([&](const MessageAffiche& m) {
            if (!echoue && m.texte.find("Données sauvées") != std::string::npos) {
                echoue = true;
                throw std::bad_alloc();
            }
            return ReponseMessage::OK;
        });
        QTest::mouseClick(f.BitBtnSauver, Qt::LeftButton);
        // The program's box comes once the failed action has returned.
        QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
        InstallerAfficheurMessage(nullptr);
        ASSERT_TRUE(echoue);
        EXPECT_TRUE(f.isEnabled());
        EXPECT_TRUE(f.BitBtnEnregistrer->isEnabled());
        EXPECT_EQ(std::count_if(MessagesEnregistres().begin(), MessagesEnregistres().end(),
                                [](const MessageAffiche& m) { return m.type == TypeMessage::Erreur; }),
                  1)
            << ::testing::PrintToString(TextesMessages());
    });
}

}  // namespace
