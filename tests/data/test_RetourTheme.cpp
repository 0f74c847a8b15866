// A record saved into a chart file comes back as the same chart through the browser and, from
// the one-chart file that the chart window leaves, through the saved-charts list.
#include "VespraChemins.h"
#include "tests/support/FenetresTheme.h"
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <unistd.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/ChartList.h"
#include "data/Dataload.h"
#include "data/FichiersThemes.h"
#include "platform/Canvas.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetrePretee.h"

namespace fs = std::filesystem;

TEST(RetourTheme, BrowserAndSavedListGiveTheChartOfTheSavedRecord)
{
    ReinitialiserEtat();
    EffacerMessagesEnregistres();
    const fs::path dossier = fs::temp_directory_path() / ("vespra-retour-" + std::to_string(::getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    for (const fs::directory_entry& e : fs::directory_iterator(VESPRA_RESOURCES_DIR))
        if (e.is_regular_file() && e.path().extension() != ".cty")
            fs::copy_file(e.path(), dossier / e.path().filename());
    const std::string avant = RepertoireProgramme;
    RepertoireProgramme = dossier.string() + "/";
    ForcerHauteurEcran(1000);
    ForcerLargeurEcran(1600);
    ASSERT_TRUE(ChargerOptions());
    InitialiserCheminEphemerides();
    // The chart window as the program opens it (other tests of the run may have replaced it).
    InstallerFabriqueFenetre(FenetreTheme::Theme, [] { CreerFenetreEnregistree("TFormAffSmpl", nullptr); });

    // Saved as the entry window saves a new file: the record and the end-of-file record.
    const TFicheClient fiche = {"Curie,Marie", "CURIEMARIE", "07/11/1867", "12h00m00", "Varsovie",
                                "52.13", "21.00", "1.24.00", "physicienne"};
    ASSERT_TRUE(CreerFichierThemes((dossier / "Savants.thz").string(), fiche));

    // The browser as the user works it: the file clicked, the record's row clicked, the chart's
    // button pressed; the chart window that opens shows the record's chart.
    auto* navigateur = CreerFenetrePretee<TFormLoadData>();
    ASSERT_NE(navigateur, nullptr);
    ASSERT_TRUE(CliquerElementListe(navigateur->FileListBox1, "Savants.thz"));
    ASSERT_EQ(navigateur->GridData->rowCount(), 1);
    CliquerCellule(navigateur->GridData, 0, 0);
    QTest::mouseClick(navigateur->BitBtnAfficheTheme, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(DerniereFenetreTheme(), nullptr);
    const TEtatTheme natal = DerniereFenetreTheme()->Theme();
    EXPECT_EQ(natal.ficheCourante.Nom, "Curie,Marie");
    EXPECT_EQ(natal.ficheCourante.Date, "07/11/1867");
    DetruireFenetresTheme();

    // The chart window left its one-chart file; the list opens it again on a double click.
    ASSERT_TRUE(fs::exists(dossier / "Curie,Marie - Natal.cht"));
    ReinitialiserEtat();
    RepertoireProgramme = dossier.string() + "/";
    ASSERT_TRUE(ChargerOptions());
    auto* liste = CreerFenetrePretee<TFormChartList>();
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(CliquerElementListe(liste->FileListBox1, "Curie,Marie - Natal.cht", true));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(DerniereFenetreTheme(), nullptr);
    const TEtatTheme rouvert = DerniereFenetreTheme()->Theme();
    EXPECT_EQ(rouvert.ficheCourante.Nom, "Curie,Marie");
    EXPECT_EQ(rouvert.ficheCourante.Ville, "Varsovie");
    EXPECT_DOUBLE_EQ(rouvert.jourJulien, natal.jourJulien);
    for (int p = 1; p <= 12; ++p)
        EXPECT_DOUBLE_EQ(rouvert.positions[p][1], natal.positions[p][1]) << p;
    DetruireFenetresTheme();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ForcerHauteurEcran(0);
    ForcerLargeurEcran(0);
    RepertoireProgramme = avant;
    fs::remove_all(dossier);
    EffacerMessagesEnregistres();
}
