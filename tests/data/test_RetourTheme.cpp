// A record saved into a chart file comes back as the same chart through the browser and, from
// the one-chart file that the chart window leaves, through the saved-charts list.
#include "VespraChemins.h"
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QTableWidget>

#include <filesystem>
#include <unistd.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/ChartList.h"
#include "data/Dataload.h"
#include "data/FichiersThemes.h"
#include "platform/Canvas.h"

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

    auto* navigateur = new TFormLoadData;
    navigateur->FormCreate();
    ASSERT_EQ(navigateur->FileListBox1->findItems("Savants.thz", Qt::MatchExactly).size(), 1);
    navigateur->ChoisirFichier("Savants.thz");
    navigateur->GridData->setCurrentCell(0, 0);
    navigateur->BitBtnAfficheThemeClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(FormAffSmpl, nullptr);
    const double jj = JourJulien;
    double positions[13];
    for (int p = 1; p <= 12; ++p)
        positions[p] = Positions[p][1];
    EXPECT_EQ(FicheCourante.Nom, "Curie,Marie");
    while (FormAffSmpl)
        delete FormAffSmpl;

    // The chart window left its one-chart file; the list opens it again.
    ASSERT_TRUE(fs::exists(dossier / "Curie,Marie - Natal.cht"));
    ReinitialiserEtat();
    RepertoireProgramme = dossier.string() + "/";
    ASSERT_TRUE(ChargerOptions());
    auto* liste = new TFormChartList;
    liste->FormCreate();
    const auto items = liste->FileListBox1->findItems("Curie,Marie - Natal.cht", Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    liste->FileListBox1->setCurrentItem(items[0]);
    liste->FileListBox1DblClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(FormAffSmpl, nullptr);
    EXPECT_EQ(FicheCourante.Ville, "Varsovie");
    EXPECT_DOUBLE_EQ(JourJulien, jj);
    for (int p = 1; p <= 12; ++p)
        EXPECT_DOUBLE_EQ(Positions[p][1], positions[p]) << p;
    while (FormAffSmpl)
        delete FormAffSmpl;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ForcerHauteurEcran(0);
    ForcerLargeurEcran(0);
    RepertoireProgramme = avant;
    fs::remove_all(dossier);
    EffacerMessagesEnregistres();
}
