// Windows opened on a chart beyond the polar circle, Placidus asked: the library gives Porphyry's
// cusps there. Each window that draws houses or domitudes names what it draws and says once why it
// is not what was asked; within the polar circles it says nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <string>
#include <vector>

#include "app/MenuCommandes.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "techniques/domitudes/Domitude.h"
#include "techniques/localspace/VisualHorizon.h"
#include "techniques/periods/ThProfEzra.h"
#include "techniques/FixtureCommandesTheme.h"

namespace {

// Longyearbyen (78°13' N, 15°38' E), 15 June 1990 at noon UT.
const TFicheClient FicheLongyearbyen{"Nord,Essai", "", "15/06/1990", "12h00m00", "Longyearbyen", "78.13", "015.38", "0", ""};
const TFicheClient FicheParisPolaire{"Sud,Essai", "", "15/06/1990", "12h00m00", "Paris", "48.52", "002.20", "0", ""};

class FenetresPolaires : public FixtureCommandesTheme {
protected:
    template <class F>
    F* OuvrirPolaire(const char* commande, const TFicheClient& fiche)
    {
        return OuvrirCommandeSurTheme<F>(commande, fiche);
    }
    // The messages that say why the houses are not Placidus'.
    static int Raisons()
    {
        int n = 0;
        for (const auto& m : MessagesEnregistres())
            if (m.texte.find("Les maisons Placidus ne peuvent pas être calculées") != std::string::npos) ++n;
        return n;
    }
    static std::string TousLesTextes()
    {
        std::string t;
        for (const auto& m : MessagesEnregistres()) t += m.texte + "\n";
        return t;
    }
};

// Each window at 78° N and at Paris: the reason once at 78° N, and what the window then tells of
// its houses; nothing at Paris.
TEST_F(FenetresPolaires, EachWindowSaysOnceWhyItsHousesAreNotPlacidus)
{
    struct Cas {
        const char* commande;
        const char* explication;  // besides the chart's reason, "" when none
    };
    const Cas cas[] = {
        {"ThemeDomitudeClick", "Les domitudes Placidus de cette fenêtre suivent les demi-arcs"},
        {"PerspectiveHorizonClick", "Les domitudes Placidus de cette fenêtre suivent les demi-arcs"},
        {"ThemeprofectIbnEzraClick", ""},
    };
    for (const Cas& c : cas) {
        for (bool polaire : {true, false}) {
            QWidget* f = nullptr;
            const TFicheClient& fiche = polaire ? FicheLongyearbyen : FicheParisPolaire;
            const std::string commande = c.commande;
            if (commande == "ThemeDomitudeClick") f = OuvrirPolaire<TFormDomitude>(c.commande, fiche);
            if (commande == "PerspectiveHorizonClick") f = OuvrirPolaire<TFormVisualHorizon>(c.commande, fiche);
            if (commande == "ThemeprofectIbnEzraClick") f = OuvrirPolaire<TFormThProf_Ezra>(c.commande, fiche);
            ASSERT_NE(f, nullptr) << c.commande << " " << TousLesTextes();
            if (!polaire) {
                EXPECT_TRUE(MessagesEnregistres().empty()) << c.commande << " " << TousLesTextes();
            } else {
                EXPECT_EQ(SystemeMaisonsRefuse, 1) << c.commande;
                EXPECT_EQ(Raisons(), 1) << c.commande << " " << TousLesTextes();
                EXPECT_EQ(MessagesEnregistres().size(), 1u) << c.commande << " " << TousLesTextes();
                if (!MessagesEnregistres().empty()) {
                    const std::string& t = MessagesEnregistres()[0].texte;
                    EXPECT_NE(t.find("(78N13)"), std::string::npos) << t;
                    EXPECT_NE(t.find("Le thème est domifié en Porphyrius."), std::string::npos) << t;
                    if (*c.explication) {
                        EXPECT_NE(t.find(c.explication), std::string::npos) << t;
                    } else {
                        EXPECT_EQ(t, RaisonSystemeMaisonsRemplace());
                    }
                }
            }
            // Drawn again: not said again; the profected chart names its natal wheel's houses.
            if (auto* d = dynamic_cast<TFormDomitude*>(f)) d->Domitudes1->trigger();
            if (auto* e = dynamic_cast<TFormThProf_Ezra*>(f)) {
                TCanvasEnregistreur page(1300, 900);
                e->CanvasRemplace = &page;
                e->CalculerProfectionEzra();
                e->CanvasRemplace = nullptr;
                EXPECT_EQ(!page.Textes(QStringLiteral("Domification : Porphyrius")).empty(), polaire);
                EXPECT_TRUE(page.Textes(QStringLiteral("Domification : Placidus")).empty());
            }
            EXPECT_EQ(Raisons(), polaire ? 1 : 0) << c.commande;
            f->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Regiomontanus asked at 78° N: the chart keeps its houses, but the domitude wheel's semi-arcs
// still fail there, and the window says so once without speaking of Porphyry.
TEST_F(FenetresPolaires, TheDomitudeWheelSaysWhyInRegiomontanusToo)
{
    SystemeMaisons = 2;
    TFormDomitude* f = OuvrirPolaire<TFormDomitude>("ThemeDomitudeClick", FicheLongyearbyen);
    ASSERT_NE(f, nullptr) << TousLesTextes();
    EXPECT_EQ(SystemeMaisonsRefuse, 0);
    ASSERT_EQ(MessagesEnregistres().size(), 1u) << TousLesTextes();
    const std::string t = MessagesEnregistres()[0].texte;
    EXPECT_EQ(t.rfind("À la latitude de ce thème (78N13), au-delà du cercle polaire", 0), 0u) << t;
    EXPECT_NE(t.find("Les domitudes Placidus de cette fenêtre suivent les demi-arcs"), std::string::npos) << t;
    EXPECT_EQ(t.find("Porphyrius"), std::string::npos) << t;
    f->close();
}

}  // namespace
