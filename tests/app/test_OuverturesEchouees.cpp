// The windows whose command or dialog computes what it hands them as their opening value (the
// solar return's and Ibn Ezra's profection tables, the soli-lunar Moons, a return dialog's
// return), opened from the main menu beside two chart windows while a library call or an
// allocation fails at calls spread over the whole gesture: no window opens, half-made or not, one
// French box, the tables and the other windows as they were; then the same gesture opens it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimeZone>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "app/AffSmpl.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "platform/Image.h"
#include "techniques/returns/DataRS.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/CommandeDialogue.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/ThemeEssai.h"
#include "tests/support/MessagesEssai.h"
#include "tests/support/EchecAuRangEssai.h"

namespace {

const TFicheClient FichesOuverturesEchouees[2] = {
    FicheMartinMarseille1980(),
    FicheDurandParis1984(),
};

class OuverturesEchouees : public TFenetresEssai {
protected:
    OuverturesEchouees() : TFenetresEssai("ouvertures-echouees", false) {}
    void TearDown() override
    {
        RetirerEchecsEssai();
        FixerHorloge({});
        TFenetresEssai::TearDown();
    }
};

// The commands that hand their window what they computed, read from the program's commands: those
// that compute an opening value, and those whose return dialog computes the one its "OK" hands on.
TEST_F(OuverturesEchouees, AFailureWhileTheOpeningValueIsComputedOpensNoWindow)
{
    FixerHorloge(QDateTime(QDate(2026, 3, 10), QTime(10, 30), QTimeZone(3600)));
    std::vector<TFormAffSmpl*> themes;
    for (int i = 0; i < 2; ++i)
        themes.push_back(qobject_cast<TFormAffSmpl*>(ActiverThemeEssai(*f, FichesOuverturesEchouees[i], i == 0, depart)));
    for (TFormAffSmpl* t : themes) ASSERT_NE(t, nullptr);
    const auto fermerOuvertes = [this](const TOuvertureParCommande& r) {
        for (QWidget* w : r.fenetres) w->close();
        for (QWidget* t : r.themes) TFormAffSmpl::SousFenetre(t)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FermerFenetresAjoutees(depart);
    };
    int commandes = 0, essais = 0;
    for (const TCommandeMenu& c : TableCommandes()) {
        if (!c.ouvertureCalculee && c.classe != "TFormDataRS") continue;
        SCOPED_TRACE(c.gestionnaire);
        QAction* action = f->Action(c.gestionnaire);
        if (!action || !action->isEnabled()) continue;
        f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(themes.back()));
        TournerBoucleEssai();
        const auto geste = [&] { return OuvrirParCommande<TFormDataRS>(*f, c.gestionnaire); };
        // The calls the whole gesture asks, its window opened.
        PoserEchecEssai(GenreEchecEssai::AllocationPorte, CompterSeulementEchecEssai);
        TOuvertureParCommande r = geste();
        const int64_t appels = CompterSeulementEchecEssai - AppelsAvantEchecEssai;
        RetirerEchecsEssai();
        ASSERT_FALSE(r.fenetres.empty() && r.themes.empty()) << "nothing opened";
        fermerOuvertes(r);
        ++commandes;

        std::vector<TEtatTheme> charts;
        std::vector<QImage> images;
        for (TFormAffSmpl* t : themes) {
            charts.push_back(t->Theme());
            images.push_back(t->Image1->Picture());
        }
        const TEtatTheme tables = TEtatTheme::Lire();
        for (const bool bibliotheque : {false, true}) {
            // Twelve calls spread from the first to the last, each met once.
            for (int k = 0; k <= 12; ++k) {
                const int64_t rang = 1 + (appels - 1) * k / 12;
                const std::string cas = std::string(bibliotheque ? "library" : "allocation") + " at call " +
                                        std::to_string(rang) + " of " + std::to_string(appels);
                EffacerMessagesEnregistres();
                PoserEchecEssai(bibliotheque ? GenreEchecEssai::Bibliotheque : GenreEchecEssai::AllocationPorte, rang);
                r = geste();
                const bool rencontre = AppelsAvantEchecEssai == 0;
                RetirerEchecsEssai();
                QCoreApplication::sendPostedEvents();
                // The library's refusal is met only on the Sun's calls: past the last, nothing fails.
                if (!rencontre) {
                    EXPECT_TRUE(bibliotheque) << cas << ": the failure was never met";
                    fermerOuvertes(r);
                    continue;
                }
                ++essais;
                std::string ouvertes;
                for (QWidget* w : r.fenetres) ouvertes += std::string(" ") + w->metaObject()->className();
                for (QWidget* t : r.themes) ouvertes += " " + t->windowTitle().toStdString();
                EXPECT_EQ(ouvertes, "") << cas << ": a window opened";
                const std::vector<std::string> erreurs = TextesErreurs();
                EXPECT_EQ(erreurs.size(), 1u) << cas;
                // Beside the gesture's own questions (a daily chart's place), one box.
                std::string textes;
                size_t boites = 0;
                for (const MessageAffiche& m : MessagesEnregistres()) {
                    textes += " [" + m.texte + "]";
                    boites += m.type != TypeMessage::Confirmation;
                }
                EXPECT_EQ(boites, 1u) << cas << ":" << textes;
                EXPECT_EQ(TEtatTheme::Lire().Ecarts(tables), std::vector<std::string>{}) << cas;
                for (size_t i = 0; i < themes.size(); ++i) {
                    EXPECT_EQ(themes[i]->Theme().Ecarts(charts[i]), std::vector<std::string>{}) << cas << ", window " << i;
                    EXPECT_TRUE(themes[i]->Image1->Picture() == images[i]) << cas << ", window " << i << " drawn again";
                }
                fermerOuvertes(r);
                if (::testing::Test::HasFailure()) return;
            }
        }
        EffacerMessagesEnregistres();
        r = geste();
        EXPECT_FALSE(r.fenetres.empty() && r.themes.empty()) << "it no longer opens";
        for (const MessageAffiche& m : MessagesEnregistres()) EXPECT_EQ(m.type, TypeMessage::Confirmation) << m.texte;
        fermerOuvertes(r);
    }
    std::printf("[ ouvertures ] %d commands, %d failures met\n", commandes, essais);
    EXPECT_GE(commandes, 5);
}

}  // namespace
