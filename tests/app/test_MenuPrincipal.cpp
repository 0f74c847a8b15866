// The menu commands in the real main window, with real chart windows.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "tests/support/FenetresTheme.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Terminaison.h"
#include "core/Varglob.h"
#include "techniques/returns/RevSol.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/MessagesEssai.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string MsgNatalMenuPrincipal = "Vous devez demander cette fonction  à partir d'un thème natal";
const std::string MsgTropMenuPrincipal =
    "Il y a trop de fenêtres ouvertes en même temps... Fermez quelques fenêtres pour pouvoir "
    "poursuivre";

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
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{MsgTropMenuPrincipal});
    EXPECT_EQ(symboles, 0);
    f->ZoneMdi()->subWindowList().first()->close();
    EffacerMessagesEnregistres();
    f->Action("DegressymbolClick")->trigger();
    EXPECT_TRUE(TextesMessages().empty());
    EXPECT_EQ(symboles, 1);
}

TEST_F(MenuPrincipal, WithoutChartWindowCommandsDoNothingOrAskForANatalChart)
{
    f->Action("DegressymbolClick")->trigger();  // w R T: nothing at all
    EXPECT_EQ(symboles, 0);
    EXPECT_TRUE(TextesMessages().empty());
    EXPECT_TRUE(Executer("NouvelleLunePostnataleNLP1Click"));
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{MsgNatalMenuPrincipal});
    EXPECT_EQ(f->NombreFenetresTheme(), 0);
}

// "Chrono" closes the chart windows and opens the chart of the moment alone with the clock
// running; the window's timer ticks through its handler list; any command stops the clock.
TEST_F(MenuPrincipal, ChronoRunsTheClockOfItsOwnWindowUntilACommand)
{
    PreparerSaisies({"2030", "2031"});
    PreparerReponses({ReponseMessage::Non, ReponseMessage::Non});
    ASSERT_TRUE(Executer("NL_AnnuelleClick"));
    ASSERT_TRUE(Executer("NL_AnnuelleClick"));
    ASSERT_EQ(f->NombreFenetresTheme(), 2);
    const QDateTime moment(QDate(2024, 6, 15), QTime(9, 30, 12));
    FixerHorloge(moment);

    QAction* chrono = f->Action("Chrono1Click");
    ASSERT_NE(chrono, nullptr);
    emit f->menuBar()->findChild<QMenu*>("&Fichier")->aboutToShow();
    ASSERT_TRUE(chrono->isEnabled());
    chrono->trigger();
    EXPECT_EQ(f->NombreFenetresTheme(), 1);
    ASSERT_NE(DerniereFenetreTheme(), nullptr);
    EXPECT_FALSE(HorlogeArretee);
    EXPECT_TRUE(DerniereFenetreTheme()->PanelPendule->isVisibleTo(DerniereFenetreTheme()));
    EXPECT_EQ(FicheCourante.Nom, "Chronomètre");
    DerniereFenetreTheme()->Timer1->start(1);
    QElapsedTimer attente;
    attente.start();
    while (DerniereFenetreTheme()->EditHorloge->text() == QStringLiteral("44:44:44") && attente.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(DerniereFenetreTheme()->EditHorloge->text(), QStringLiteral("09:30:12"));

    PreparerReponses({ReponseMessage::Non});
    Executer("NouvelleLunePostnataleNLP1Click");
    EXPECT_TRUE(HorlogeArretee);
    FixerHorloge({});
}

// A chart window opened from a technique window stops the clock as any new chart window does: the
// chrono window's pendulum panel goes with it, rather than keep its time standing still above
// "Arrêter". The solar return, open before "Chrono" (which closes only the chart windows), opens
// its return alone ("RS Seule").
TEST_F(MenuPrincipal, ChronosPanelGoesWithTheClockAChartWindowOpenedElsewhereStops)
{
    PreparerSaisies({"2030"});
    PreparerReponses({ReponseMessage::Non});
    ASSERT_TRUE(Executer("NL_AnnuelleClick"));
    QPointer<TFormRS> rs = qobject_cast<TFormRS*>(CreerFenetreEnregistree("TFormRS", f.get()));
    ASSERT_NE(rs, nullptr);
    emit f->menuBar()->findChild<QMenu*>("&Fichier")->aboutToShow();
    QAction* chrono = f->Action("Chrono1Click");
    ASSERT_TRUE(chrono && chrono->isEnabled());
    chrono->trigger();
    QPointer<TFormAffSmpl> horloge = DerniereFenetreTheme();
    ASSERT_NE(horloge, nullptr);
    ASSERT_FALSE(HorlogeArretee);
    ASSERT_TRUE(horloge->PanelPendule->isVisibleTo(horloge));

    rs->RSSeule1->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f->NombreFenetresTheme(), 2);
    EXPECT_TRUE(HorlogeArretee);
    ASSERT_NE(horloge, nullptr);
    EXPECT_FALSE(horloge->PanelPendule->isVisibleTo(horloge));
}

}  // namespace
