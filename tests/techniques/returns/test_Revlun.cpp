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
#include "data/EnterData.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/FixtureRetours.h"
#include "techniques/returns/Revlun.h"
#include "support/EphemeridesAbimees.h"

namespace {

class FenetreRL : public FixtureRetours {
protected:
    TFormRL* Ouvrir()
    {
        PreparerNatal(8.5);
        TFormDataRS d(nullptr, TModeRetour::RevolutionLunaire);
        d.BitBtnOKClick();
        return qobject_cast<TFormRL*>(d.FenetreOuverte());
    }
    // swetest's Moon (degrees) at a record's moment, Universal Time.
    static double LuneSwetest(const std::string& date, const std::string& heure)
    {
        char t[64];
        std::snprintf(t, sizeof t, "-b%d.%d.%s -ut%s:%s:%s -p1 -fPl", StrToInt(Copy(date, 1, 2)),
                      StrToInt(Copy(date, 4, 2)), Copy(date, 7, 4).c_str(), Copy(heure, 1, 2).c_str(),
                      Copy(heure, 4, 2).c_str(), Copy(heure, 7, 2).c_str());
        const auto r = swetest::Executer(t);
        return r.size() == 1 ? r[0][0] : -1;
    }
    static double LuneSwetest() { return LuneSwetest(FicheCourante.Date, FicheCourante.Heure); }
    // The natal Moon, 1°29'21" Libra.
    static double LuneNatale() { return LuneSwetest(FicheEquinoxe.Date, FicheEquinoxe.Heure); }
};

TEST_F(FenetreRL, TheReturnPutsTheMoonOnItsNatalLongitude)
{
    TFormRL* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    // A picture resized once the window is framed is drawn again at its new size.
    const int hauteur = f->Roue.H - 37;
    f->Image1->resize(f->Image1->width(), hauteur);
    EXPECT_EQ(f->Roue.H, hauteur);
    struct Cas {
        const char* mois;
        const char* date;
    };
    // The returns of April 2024 and of the month "00" (December of the year before) at Greenwich.
    EXPECT_NEAR(LuneNatale(), 181 + 29 / 60.0 + 21 / 3600.0, 1.0 / 3600);
    for (const Cas& k : {Cas{"04.2024", ".04.2024"}, Cas{"00.2024", ".12.2023"}}) {
        SCOPED_TRACE(k.mois);
        TFormEnterData::DefinirTexteMasque(f->MaskEditDate, k.mois);
        f->ButtonCalculClick();
        EXPECT_EQ(Copy(FicheCourante.Date, 3, 8), k.date);
        EXPECT_EQ(FicheCourante.Fuseau, "0");
        EXPECT_EQ(FicheCourante.Comment, "Révolution lunaire");
        // The record keeps whole seconds; the Moon moves half a second of arc in one.
        EXPECT_NEAR(LuneSwetest(), LuneNatale(), 1.0 / 3600);
    }
    f->close();
}

TEST_F(FenetreRL, MonthOutOfRangeOrNotANumberIsRefused)
{
    TFormRL* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    const TFicheClient avant = FicheCourante;
    struct Cas {
        const char* mois;
        const char* message;
    };
    for (const Cas& k : {Cas{"13.2024", "Date incorrecte"}, Cas{"04.2a24", "'2a24' n'est pas une valeur entière correcte"}}) {
        SCOPED_TRACE(k.mois);
        EffacerMessagesEnregistres();
        f->MaskEditDate->setInputMask("");
        f->MaskEditDate->setText(k.mois);
        f->ButtonCalculClick();
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].texte, k.message);
        EXPECT_EQ(FicheCourante.Date, avant.Date);
    }
    f->close();
}

TEST_F(FenetreRL, SpinsStepFromReturnToReturnAndAloneGivesAChartOfKindRL)
{
    TFormRL* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    TFormEnterData::DefinirTexteMasque(f->MaskEditDate, "04.2024");
    f->ButtonCalculClick();
    const double jd = JourJulien;
    f->SpinButton1UpClick();
    f->SpinButton1UpClick();
    EXPECT_NEAR(JourJulien - jd, 2 * 27.32, 0.5);  // two sidereal months
    EXPECT_NEAR(LuneSwetest(), LuneNatale(), 3.0 / 3600);
    EXPECT_EQ(TFormEnterData::TexteMasque(f->MaskEditDate).toStdString(), Copy(FicheCourante.Date, 4, 7));
    f->SpinButton1DownClick();
    EXPECT_NEAR(JourJulien - jd, 27.32, 0.5);
    f->BitBtnRoueSeuleClick();
    EXPECT_EQ(fenetres, 1);
    EXPECT_EQ(TypeTheme, "RL");
    EXPECT_EQ(FicheCourante.Fuseau, "0");
    EXPECT_EQ(FicheCourante.Comment, "Révolution lunaire");
}

// The Moon's file found damaged under an open return: "Calculer", ▲ and ▼, pressed as a user
// presses them, each end on one box, an error naming that file.
TEST_F(FenetreRL, EachSearchOnADamagedMoonFileGivesOneBoxNamingIt)
{
    TFormRL* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    TFormEnterData::DefinirTexteMasque(f->MaskEditDate, "04.2024");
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
