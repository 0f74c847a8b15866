// The menu commands in the real main window, with real chart windows.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Terminaison.h"
#include "core/Varglob.h"
#include "tests/app/PrincipaleEssai.h"

#include <QAction>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string MsgNatal = "Vous devez demander cette fonction  à partir d'un thème natal";
const std::string MsgTrop =
    "Il y a trop de fenêtres ouvertes en même temps... Fermez quelques fenêtres pour pouvoir "
    "poursuivre";

std::vector<std::string> Textes()
{
    std::vector<std::string> t;
    for (const MessageAffiche& m : MessagesEnregistres()) t.push_back(m.texte);
    return t;
}

class MenuPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("menus", avant);
        EnregistrerFenetre("TFormSymbol", [this](QWidget*) -> QWidget* {
            ++symboles;
            return nullptr;
        });
        f = std::make_unique<TMainForm>();
        ASSERT_TRUE(f->FormCreate());
        EffacerMessagesEnregistres();
    }
    void TearDown() override
    {
        f.reset();
        RetirerFenetre("TFormSymbol");
        RepertoireProgramme = avant;
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(dossier);
        AnnulerTerminaison();
        EffacerMessagesEnregistres();
    }
    // Stand-ins of chart windows: plain widgets in the frame.
    void Remplir(int n)
    {
        for (int i = 0; i < n; ++i) f->AjouterFenetreTheme(new QWidget);
    }

    bool Executer(const std::string& nom) { return ExecuterGestionnaire(nom, f->Hote()); }

    std::unique_ptr<TMainForm> f;
    fs::path dossier;
    std::string avant;
    int symboles = 0;
};

TEST_F(MenuPrincipal, TenChartWindowsProceedElevenAreRefused)
{
    Remplir(11);
    f->Action("DegressymbolClick")->trigger();
    EXPECT_EQ(Textes(), std::vector<std::string>{MsgTrop});
    EXPECT_EQ(symboles, 0);
    f->ZoneMdi()->subWindowList().first()->close();
    EffacerMessagesEnregistres();
    f->Action("DegressymbolClick")->trigger();
    EXPECT_TRUE(Textes().empty());
    EXPECT_EQ(symboles, 1);
}

TEST_F(MenuPrincipal, WithoutChartWindowCommandsDoNothingOrAskForANatalChart)
{
    f->Action("DegressymbolClick")->trigger();  // w R T: nothing at all
    EXPECT_EQ(symboles, 0);
    EXPECT_TRUE(Textes().empty());
    EXPECT_TRUE(Executer("NouvelleLunePostnataleNLP1Click"));
    EXPECT_EQ(Textes(), std::vector<std::string>{MsgNatal});
    EXPECT_EQ(f->NombreFenetresTheme(), 0);
}

// Until the chart window has its live clock, "Chrono" is disabled and leaves the chart windows,
// the clock and the current chart alone however it is reached.
TEST_F(MenuPrincipal, ChronoIsDisabledAndTouchesNothingUntilTheClockExists)
{
    PreparerSaisies({"2030", "2031"});
    PreparerReponses({ReponseMessage::Non, ReponseMessage::Non});
    ASSERT_TRUE(Executer("NL_AnnuelleClick"));
    ASSERT_TRUE(Executer("NL_AnnuelleClick"));
    ASSERT_EQ(f->NombreFenetresTheme(), 2);
    const std::string nom = FicheCourante.Nom;

    QAction* chrono = f->Action("Chrono1Click");
    ASSERT_NE(chrono, nullptr);
    emit f->menuBar()->findChild<QMenu*>("&Fichier")->aboutToShow();
    EXPECT_FALSE(chrono->isEnabled());
    chrono->trigger();
    EXPECT_FALSE(Executer("Chrono1Click"));
    EXPECT_EQ(f->NombreFenetresTheme(), 2);
    EXPECT_TRUE(HorlogeArretee);
    ASSERT_NE(FormAffSmpl, nullptr);
    EXPECT_FALSE(FormAffSmpl->PanelPendule->isVisibleTo(FormAffSmpl));
    EXPECT_EQ(FicheCourante.Nom, nom);
}

}  // namespace
