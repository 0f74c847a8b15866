// Two windows of a class open on two clients' charts, and an action of the first failing midway at
// the library's door (an allocation that fails) after it has rewritten the chart tables: one
// French box, the first window's chart as it had it, the second's untouched, and the tables
// holding the program's chart. The windows write the tables only inside their own actions, on the
// chart the registry lends them, and the loan gives everything back whatever the action does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "core/ActionProtegee.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "techniques/directions/Dirrythm.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/MessagesEssai.h"

namespace {

const TFicheClient DurandLyonPret = {"Durand,Marie", "", "15/06/1984", "14h08m00", "Lyon", "45.45", "4.51", "2", ""};
const TFicheClient MartinQuebecPret = {"Martin,Paul", "", "01/01/1980", "13h00m00", "Québec", "46.49", "-71.13", "-5", ""};

struct TActionQuiEchoue {
    const char* classe;
    const char* quoi;
    // Presses the action in the window as the user does; false when the window has no such control.
    std::function<bool(QWidget*)> presser;
};

const std::vector<TActionQuiEchoue>& ActionsQuiEchouent()
{
    static const std::vector<TActionQuiEchoue> actions = {
        {"TFormCartog", "Espace local", [](QWidget* w) { return ChoisirCommandeFenetre(w, "Espace local"); }},
        {"TFormDirRythm", "un an plus tard",
         [](QWidget* w) {
             auto* d = qobject_cast<TFormDirRythm*>(w);
             if (!d) return false;
             d->SpeedButton1->click();
             return true;
         }},
        {"TFormInterpret", "RS",
         [](QWidget* w) {
             PreparerReponses({ReponseMessage::Oui});  // "Calculer la RS pour : ... ?"
             return CliquerBoutonFenetre(w, "RS");
         }},
    };
    return actions;
}

class PretsEchecDeuxFenetres : public TBalayageFenetresEssai {
protected:
    PretsEchecDeuxFenetres() : TBalayageFenetresEssai("prets-echec") {}
    void TearDown() override
    {
        EssaiPorteEphemeride = nullptr;
        FermerFenetresAjoutees(depart);
        TBalayageFenetresEssai::TearDown();
    }
};

// The library call of the action that fails: the first one once the tables no longer hold the
// chart the action was lent (it has begun writing them).
const TEtatTheme* PreteALAction = nullptr;
void EchouerUneFoisLesTablesReecrites()
{
    EssaiPorteEphemeride = [] {
        if (TEtatTheme::Lire().Ecarts(*PreteALAction).empty()) return;
        EssaiPorteEphemeride = nullptr;
        throw std::bad_alloc();
    };
}

TEST_F(PretsEchecDeuxFenetres, AnActionFailingMidwayLeavesBothWindowsChartsAndTheTablesAsFound)
{
    for (const TActionQuiEchoue& a : ActionsQuiEchouent()) {
        SCOPED_TRACE(std::string(a.classe) + " : " + a.quoi);
        ASSERT_NE(ActiverThemeEssai(*f, DurandLyonPret, true, depart), nullptr);
        QPointer<QWidget> premiere = OuvrirParSaCommande(f->Hote(), a.classe);
        ASSERT_TRUE(premiere);
        ASSERT_NE(ActiverThemeEssai(*f, MartinQuebecPret, false, depart), nullptr);
        QPointer<QWidget> seconde = OuvrirParSaCommande(f->Hote(), a.classe);
        ASSERT_TRUE(seconde);
        ASSERT_NE(ThemeFenetre(premiere), nullptr);
        ASSERT_NE(ThemeFenetre(seconde), nullptr);
        const TEtatTheme tables = TEtatTheme::Lire();
        const TChoixTheme choix = TChoixTheme::Lire();
        const TEtatTheme sien = *ThemeFenetre(premiere), autre = *ThemeFenetre(seconde);
        ASSERT_NE(sien.Ecarts(autre), std::vector<std::string>{});
        EffacerMessagesEnregistres();

        PreteALAction = &sien;
        EchouerUneFoisLesTablesReecrites();
        ASSERT_TRUE(a.presser(premiere));
        EXPECT_EQ(EssaiPorteEphemeride, nullptr) << "the action never rewrote the tables before asking the library";
        EssaiPorteEphemeride = nullptr;
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
        EXPECT_EQ(TEtatTheme::Lire().Ecarts(tables), std::vector<std::string>{});
        EXPECT_EQ(TChoixTheme::Lire().Ecarts(choix), std::vector<std::string>{});
        ASSERT_TRUE(premiere);
        ASSERT_TRUE(seconde);
        EXPECT_EQ(ThemeFenetre(premiere)->Ecarts(sien), std::vector<std::string>{});
        EXPECT_EQ(ThemeFenetre(seconde)->Ecarts(autre), std::vector<std::string>{});
        EXPECT_EQ(PretsOuverts(), 0u);

        // The same action again goes through, on the first window's chart alone.
        EffacerMessagesEnregistres();
        ASSERT_TRUE(a.presser(premiere));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
        EXPECT_EQ(ThemeFenetre(seconde)->Ecarts(autre), std::vector<std::string>{});
    }
}

}  // namespace
