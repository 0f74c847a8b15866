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
#include "support/DossierEssai.h"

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
        ReinitialiserEtat();
        EffacerMessagesEnregistres();
        PreparerReponses({});
        PreparerSaisies({});
        AnnulerTerminaison();
        dossier = NouveauDossierProgrammeEssai("menus");
        avant = RepertoireProgramme;
        RepertoireProgramme = dossier.string() + "/";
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

TEST_F(MenuPrincipal, EveryItemIsWiredOrVisiblyDisabled)
{
    for (const TElementMenu& e : ArbreMenu()) {
        SCOPED_TRACE(e.gestionnaire);
        QAction* a = f->Action(e.gestionnaire);
        ASSERT_NE(a, nullptr);
        if (a->isEnabled()) EXPECT_TRUE(CommandeDisponible(e.gestionnaire, f->Hote()));
    }
    // Commands whose windows are not built are disabled; those built are not.
    EXPECT_FALSE(f->Action("TransitsClick")->isEnabled());
    EXPECT_TRUE(f->Action("DegressymbolClick")->isEnabled());
    EXPECT_TRUE(f->Action("NL_AnnuelleClick")->isEnabled());
    EXPECT_TRUE(f->Action("Chrono1Click")->isEnabled());
    EXPECT_FALSE(f->Action("Rvolutionmarsienne1Click")->isVisible());
}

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

TEST_F(MenuPrincipal, ChronoLeavesOneChartWindowWhoseClockRunsUntilTheNextCommand)
{
    // Two real chart windows, the second one active.
    PreparerSaisies({"2030", "2031"});
    PreparerReponses({ReponseMessage::Non, ReponseMessage::Non});
    ASSERT_TRUE(Executer("NL_AnnuelleClick"));
    ASSERT_TRUE(Executer("NL_AnnuelleClick"));
    ASSERT_EQ(f->NombreFenetresTheme(), 2);

    f->Action("Chrono1Click")->trigger();
    ASSERT_EQ(f->NombreFenetresTheme(), 1);
    EXPECT_FALSE(HorlogeArretee);
    ASSERT_NE(FormAffSmpl, nullptr);
    EXPECT_TRUE(FormAffSmpl->PanelPendule->isVisibleTo(FormAffSmpl));
    EXPECT_EQ(FicheCourante.Nom, "Chronomètre");

    // Any command reads the active chart back, which stops the clock.
    f->Action("DegressymbolClick")->trigger();
    EXPECT_TRUE(HorlogeArretee);
    EXPECT_EQ(symboles, 1);
}

}  // namespace
