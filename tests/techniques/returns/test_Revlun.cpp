// The lunar return window: the moment found against swetest, the month field's refusals, the
// spins and "RL seule".
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cmath>

#include "platform/Image.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/SweTest.h"
#include "app/AffSmpl.h"
#include "data/EnterData.h"
#include "techniques/returns/RetoursParMenu.h"
#include "techniques/returns/Revlun.h"
#include "support/BiRoueEssai.h"
#include "support/EphemeridesAbimees.h"

namespace {

class FenetreRL : public FixtureRetoursMenu {
protected:
    // The lunar return as "Révolution lunaire" opens it over the natal chart, its dialog answered
    // "OK".
    TFormRL* Ouvrir() { return Commande("RevolutionlunaireClick").Fenetre<TFormRL>(); }
    // swetest's Moon (degrees) at an instant, Universal Time.
    static double LuneSwetest(double jdUT)
    {
        char t[64];
        std::snprintf(t, sizeof t, "-bj%.8f -ut -p1 -fl", jdUT);
        const auto r = swetest::Executer(t, false);
        return r.size() == 1 ? r[0][0] : -1;
    }
    // The natal Moon, 1°29'21" Libra.
    static double LuneNatale()
    {
        return LuneSwetest(swe_julday(2000, 3, 20, 7 + 35 / 60.0, SE_GREG_CAL));
    }
    // What the window's header shows: its title line and its moment line.
    struct TVueRL {
        std::string titre, ligne;
        double jdUT = NAN;
    };
    static TVueRL Vue(TFormRL* f)
    {
        const std::vector<std::string> e = EnteteRetourDessine(f, 5);
        TVueRL v;
        if (e.size() < 5) return v;
        v.titre = e[3];
        v.ligne = e[4];
        v.jdUT = LireLigneInstantRetour(e[4]).jdUT;
        return v;
    }
    static void Calculer(TFormRL* f, const QString& mois)
    {
        TaperChamp(f->MaskEditDate, mois);
        QTest::mouseClick(f->ButtonCalcul, Qt::LeftButton);
    }
};

TEST_F(FenetreRL, TheReturnPutsTheMoonOnItsNatalLongitude)
{
    TFormRL* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(RoueSuitSonImage(*f));
    struct Cas {
        const char* mois;
        const char* date;
    };
    // The returns of April 2024 and of the month "00" (December of the year before) at Greenwich.
    EXPECT_NEAR(LuneNatale(), 181 + 29 / 60.0 + 21 / 3600.0, 1.0 / 3600);
    for (const Cas& k : {Cas{"042024", ".04.2024"}, Cas{"002024", ".12.2023"}}) {
        SCOPED_TRACE(k.mois);
        Calculer(f, k.mois);
        const TVueRL v = Vue(f);
        EXPECT_EQ(v.ligne.substr(2, 8), k.date) << v.ligne;
        // At Universal Time, at the natal place.
        EXPECT_EQ(LireLigneInstantRetour(v.ligne).lieu, "Greenwich") << v.ligne;
        EXPECT_TRUE(v.titre.ends_with(" : Révolution lunaire")) << v.titre;
        // The header keeps whole seconds; the Moon moves half a second of arc in one.
        EXPECT_NEAR(LuneSwetest(v.jdUT), LuneNatale(), 1.0 / 3600) << v.ligne;
    }
    f->close();
}

TEST_F(FenetreRL, MonthOutOfRangeOrNotANumberIsRefused)
{
    TFormRL* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    const TVueRL avant = Vue(f);
    ASSERT_FALSE(std::isnan(avant.jdUT)) << avant.ligne;
    struct Cas {
        const char* mois;
        const char* message;
    };
    // The field's mask taken off, so that what no mask lets through reaches the button.
    f->MaskEditDate->setInputMask("");
    for (const Cas& k : {Cas{"13.2024", "Date incorrecte"}, Cas{"04.2a24", "'2a24' n'est pas une valeur entière correcte"}}) {
        SCOPED_TRACE(k.mois);
        EffacerMessagesEnregistres();
        Calculer(f, k.mois);
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].texte, k.message);
        EXPECT_EQ(Vue(f).ligne, avant.ligne);
    }
    f->close();
}

TEST_F(FenetreRL, SpinsStepFromReturnToReturnAndAloneGivesAChartOfKindRL)
{
    TFormRL* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    Calculer(f, "042024");
    const double jd = Vue(f).jdUT;
    QTest::mouseClick(f->SpinButton1Haut, Qt::LeftButton);
    QTest::mouseClick(f->SpinButton1Haut, Qt::LeftButton);
    const TVueRL deux = Vue(f);
    EXPECT_NEAR(deux.jdUT - jd, 2 * 27.32, 0.5);  // two sidereal months
    EXPECT_NEAR(LuneSwetest(deux.jdUT), LuneNatale(), 3.0 / 3600);
    // The month field follows the return shown.
    EXPECT_EQ(TFormEnterData::TexteMasque(f->MaskEditDate).toStdString(), deux.ligne.substr(3, 7));
    QTest::mouseClick(f->SpinButton1Bas, Qt::LeftButton);
    const TVueRL un = Vue(f);
    EXPECT_NEAR(un.jdUT - jd, 27.32, 0.5);
    // "RL seule": one chart window, of kind RL, on the return shown, at Universal Time.
    const int avant = principale->ZoneMdi()->subWindowList().size();
    QTest::mouseClick(f->BitBtnRoueSeule, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(principale->ZoneMdi()->subWindowList().size(), avant + 1);
    auto* theme = DerniereFenetreTheme(principale->ZoneMdi());
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->Theme().typeTheme, "RL");
    EXPECT_EQ(theme->Theme().ficheCourante.Fuseau, "0");
    EXPECT_EQ(theme->Theme().ficheCourante.Comment, "Révolution lunaire");
    EXPECT_NEAR((theme->Theme().jourJulien - un.jdUT) * 86400, 0, 1.0);
}

// The Moon's file found damaged under an open return: "Calculer", ▲ and ▼, pressed as a user
// presses them, each end on one box, an error naming that file.
TEST_F(FenetreRL, EachSearchOnADamagedMoonFileGivesOneBoxNamingIt)
{
    TFormRL* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    TaperChamp(f->MaskEditDate, "042024");
    const TEphemeridesAbimees abimees("rl-lune-abimee", {"semo_18.se1"});
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{f->ButtonCalcul, f->SpinButton1Haut, f->SpinButton1Bas}) {
        SCOPED_TRACE(b->toolTip().toStdString());
        EffacerMessagesEnregistres();
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
        EXPECT_NE(MessagesEnregistres()[0].texte.find(abimees.Endommage("semo_18.se1")), std::string::npos)
            << MessagesEnregistres()[0].texte;
    }
}

}  // namespace
