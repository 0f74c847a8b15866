// Two comparisons started in turn from two chart windows, as a user starts them: "Synastrie" from
// Durand's chart window opens its chart list, then "Synastrie" (or "Juxtaposée au natal") from
// Martin's, then the lists are answered in the other order. Each comparison window is headed with
// its own first chart, shows its places in column I and computes its space-time chart from it,
// whatever was started since. Oracle: swetest.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/kstrgrid.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "data/Dataload.h"
#include "data/FichiersThemes.h"
#include "support/InstantsSwetest.h"
#include "support/ListeThemesEssai.h"
#include "techniques/synastry/Synastry.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ThemeEssai.h"
#include "tests/support/ActiverTheme.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>

namespace {

// Durand 15/06/1984 14h08 Paris (+2: 12h08 UT), Martin 01/01/1980 13h00 Marseille (UT), and a
// third client of the same file, Petit 03/03/1990 08h30 Lyon (+1: 07h30 UT).
const TFicheClient DurandEnTour = FicheDurandParis1984("2");
const TFicheClient MartinEnTour = FicheMartinMarseille1980();
const TFicheClient PetitEnTour = {"Petit,Jeanne", "", "03/03/1990", "08h30m00", "Lyon", "45.45", "4.50", "1", ""};

struct ChartEnTour {
    const char* titre;
    double jdUT;
    double latitude, longitude;  // degrees, as the records' texts give them (dd.mm)
};
const ChartEnTour Durand{"Marie Durand", 0, 48 + 52 / 60.0, 2 + 20 / 60.0};
const ChartEnTour Martin{"Paul Martin", 0, 43 + 18 / 60.0, 5 + 24 / 60.0};
const ChartEnTour Petit{"Jeanne Petit", 0, 45 + 45 / 60.0, 4 + 50 / 60.0};

double JdEnTour(const ChartEnTour& c)
{
    if (&c == &Durand) return swe_julday(1984, 6, 15, 12 + 8 / 60.0, SE_GREG_CAL);
    if (&c == &Martin) return swe_julday(1980, 1, 1, 13, SE_GREG_CAL);
    return swe_julday(1990, 3, 3, 7.5, SE_GREG_CAL);
}

// A longitude cell "DDsMM" (s the sign letter 'a' Aries to 'l' Pisces), in degrees.
double LongitudeCelluleEnTour(const QString& t)
{
    return t.left(2).toInt() + 30 * (t.at(2).toLatin1() - 'a') + t.mid(3, 2).toInt() / 60.0;
}

class SynastriesEnTour : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OuvrirPrincipaleBureau("synastries-en-tour", f, dossier, avant, depart));
        ASSERT_TRUE(EcrireFichesThemes((dossier / "Clients.thz").string(), {DurandEnTour, MartinEnTour, PetitEnTour}));
        durand = qobject_cast<TFormAffSmpl*>(OuvrirThemeEssai(*f, DurandEnTour));
        ASSERT_NE(durand, nullptr);
        // Martin's chart opened from the chart list, beside Durand's.
        std::set<QWidget*> connues = Presentes();
        Activer(durand);
        Menu("FileOpen");
        TFormLoadData* ouvrir = NouvelleFenetre<TFormLoadData>(connues);
        ASSERT_NE(ouvrir, nullptr);
        ASSERT_TRUE(ChoisirFicheListe(*ouvrir, "Clients.thz", "Martin,Paul"));
        for (QMdiSubWindow* s : f->ZoneMdi()->subWindowList())
            if (auto* t = s->findChild<TFormAffSmpl*>(); t && t != durand) martin = t;
        ASSERT_NE(martin, nullptr);
        ASSERT_NE(martin, durand);
        ASSERT_EQ(f->NombreFenetresTheme(), 2);
    }
    void TearDown() override { FermerPrincipaleBureau(f, dossier, avant, depart); }

    static std::set<QWidget*> Presentes()
    {
        std::set<QWidget*> s = FenetresConnues();
        return s;
    }
    void Activer(TFormAffSmpl* w)
    {
        RevenirSurFenetreTheme(w);
    }
    void Menu(const char* gestionnaire)
    {
        QAction* a = f->Action(gestionnaire);
        ASSERT_NE(a, nullptr) << gestionnaire;
        ASSERT_TRUE(a->isEnabled()) << gestionnaire;
        a->trigger();
    }
    // "Synastrie" from a chart window, the chart list chosen: the list it opens.
    TFormLoadData* SynastrieDepuis(TFormAffSmpl* theme)
    {
        std::set<QWidget*> connues = Presentes();
        Activer(theme);
        PreparerReponses({ReponseMessage::Oui});  // " A partir de données sauvegardées  ?"
        Menu("SynastrieClick");
        return NouvelleFenetre<TFormLoadData>(connues);
    }
    // Petit's record chosen in a synastry's list: the comparison window it opens.
    TFormSynastry* RepondreListe(TFormLoadData* liste)
    {
        std::set<QWidget*> connues = Presentes();
        EXPECT_TRUE(ChoisirFicheListe(*liste, "Clients.thz", "Petit,Jeanne"));
        return NouvelleFenetre<TFormSynastry>(connues);
    }

    // The window headed with its two charts, chart 1's places in column I and chart 2's in
    // column II (the Sun, the Moon and Mars: swetest's within the minute shown), and its space-time
    // chart at the mean moment and place of the two.
    static void VerifierComparaison(TFormSynastry* w, const ChartEnTour& un, const std::string& titreDeux, double jdDeux,
                                    double latDeux, double lonDeux)
    {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(un.titre);
        EXPECT_EQ(w->windowTitle().toStdString(), std::string(un.titre) + " (I) / " + titreDeux + " (II)");
        EXPECT_EQ(w->GridPositions->Columns()[1]->Caption().toStdString(), un.titre);
        const double jdUn = JdEnTour(un);
        for (const auto& [ligne, corps] : {std::pair{0, '0'}, std::pair{1, '1'}, std::pair{4, '4'}}) {
            EXPECT_LT(swetest::EcartSecondesArc(LongitudeCelluleEnTour(w->GridPositions->Cells(1, ligne)),
                                                 swetest::LongitudeUT(corps, jdUn)),
                      61)
                << "chart I, row " << ligne;
            EXPECT_LT(swetest::EcartSecondesArc(LongitudeCelluleEnTour(w->GridPositions->Cells(2, ligne)),
                                                 swetest::LongitudeUT(corps, jdDeux)),
                      61)
                << "chart II, row " << ligne;
        }
        const TEtatTheme* theme = ThemeFenetre(w);
        ASSERT_NE(theme, nullptr);
        EXPECT_NEAR(theme->jourJulien, (jdUn + jdDeux) / 2, 1.0 / 86400);
        auto degres = [](const std::string& t) {
            const double v = std::stod(t);
            const double a = std::fabs(v);
            return std::copysign(std::trunc(a) + (a - std::trunc(a)) * 100 / 60, v);
        };
        EXPECT_NEAR(degres(theme->ficheCourante.Lat), (un.latitude + latDeux) / 2, 1.0 / 60);
        EXPECT_NEAR(degres(theme->ficheCourante.Long), (un.longitude + lonDeux) / 2, 1.0 / 60);
    }

    std::unique_ptr<TMainForm> f;
    std::filesystem::path dossier;
    std::string avant;
    std::set<QWidget*> depart;
    TFormAffSmpl* durand = nullptr;
    TFormAffSmpl* martin = nullptr;
};

TEST_F(SynastriesEnTour, TwoSynastriesStartedInTurnEachKeepItsFirstChart)
{
    TFormLoadData* listeDurand = SynastrieDepuis(durand);
    ASSERT_NE(listeDurand, nullptr);
    TFormLoadData* listeMartin = SynastrieDepuis(martin);
    ASSERT_NE(listeMartin, nullptr);
    ASSERT_NE(listeMartin, listeDurand);

    // Answered in the other order: Martin's list first, then Durand's.
    TFormSynastry* deMartin = RepondreListe(listeMartin);
    VerifierComparaison(deMartin, Martin, Petit.titre, JdEnTour(Petit), Petit.latitude, Petit.longitude);
    TFormSynastry* deDurand = RepondreListe(listeDurand);
    VerifierComparaison(deDurand, Durand, Petit.titre, JdEnTour(Petit), Petit.latitude, Petit.longitude);
    // The first window is still its own once the second is open.
    VerifierComparaison(deMartin, Martin, Petit.titre, JdEnTour(Petit), Petit.latitude, Petit.longitude);
    for (const auto& m : MessagesEnregistres()) EXPECT_NE(m.type, TypeMessage::Erreur) << m.texte;
}

// "Juxtaposée au natal" from Martin's chart window while Durand's synastry list waits: the
// juxtaposed window compares Martin with his prenatal New Moon, and Durand's list, answered
// after, still opens Durand's synastry.
TEST_F(SynastriesEnTour, JuxtaposedNatalStartedMeanwhileLeavesTheWaitingSynastryItsFirstChart)
{
    TFormLoadData* listeDurand = SynastrieDepuis(durand);
    ASSERT_NE(listeDurand, nullptr);

    std::set<QWidget*> connues = Presentes();
    Activer(martin);
    PreparerReponses({ReponseMessage::Oui});  // " Voulez-vous d'office la Nouvelle Lune prénatale  ?"
    Menu("Juxtaposeaunatal1Click");
    TFormSynastry* juxtaposee = NouvelleFenetre<TFormSynastry>(connues);
    ASSERT_NE(juxtaposee, nullptr);
    // Martin's prenatal New Moon, the library's: the last conjunction of the Sun and the Moon
    // before his birth.
    double jdNL = JdEnTour(Martin);
    jdNL -= std::fmod(swetest::LongitudeUT('1', jdNL) - swetest::LongitudeUT('0', jdNL) + 720, 360) / 12.19;
    for (int i = 0; i < 8; ++i) {
        const auto l = swetest::LongitudesVitesses("01", jdNL);
        ASSERT_EQ(l.size(), 2u);
        jdNL -= std::remainder(l[1][0] - l[0][0], 360) / (l[1][1] - l[0][1]);
    }
    VerifierComparaison(juxtaposee, Martin, "NLA", jdNL, Martin.latitude, Martin.longitude);

    TFormSynastry* deDurand = RepondreListe(listeDurand);
    VerifierComparaison(deDurand, Durand, Petit.titre, JdEnTour(Petit), Petit.latitude, Petit.longitude);
    VerifierComparaison(juxtaposee, Martin, "NLA", jdNL, Martin.latitude, Martin.longitude);
}

}  // namespace
