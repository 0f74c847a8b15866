// The settings' whole road met by a failure at every call it makes: the planet selection's "OK"
// and the sign inversion, with five chart windows open, a library call refused and an allocation
// failing at each call of the action in turn, and the selection's files written on a full disk;
// then a natal ring computed again at a window's step that meets the library's refusal.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "app/AffSmpl.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "app/Preferences.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "platform/Image.h"
#include "tests/app/FenetresAPasEssai.h"
#include "tests/app/PrincipaleEssai.h"
#include "support/DossierEssai.h"
#include "tests/support/DisquePleinEssai.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/ThemeEssai.h"
#include "tests/support/MessagesEssai.h"
#include "tests/support/EchecAuRangEssai.h"

namespace fs = std::filesystem;

namespace {

const TFicheClient FichesReglagesEchec[5] = {
    FicheDurandParis1984(),
    FicheMartinMarseille1980(),
    FichePetitLille1975(),
    {"Roux,Jean", "", "11/11/1961", "22h45m00", "Lyon", "45.45", "4.51", "1", ""},
    // Under the tropics, the active one: the sign inversion turns the ring there.
    {"Tropique,Test", "", "02/01/2000", "00h00m00", "Lomé", "10.00", "2.20", "0", ""},
};

// What a window shows a user: its caption, its fields' and labels' texts, its pictures.
struct TVueReglagesEchec {
    QString titre;
    QStringList textes;
    std::vector<QImage> images;
    bool operator==(const TVueReglagesEchec&) const = default;
};

TVueReglagesEchec VueReglagesEchec(QWidget* w)
{
    TVueReglagesEchec v;
    v.titre = w->windowTitle();
    for (const QLineEdit* e : w->findChildren<QLineEdit*>()) v.textes << e->text();
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w)) v.textes << l->text();
    for (const TImage* i : w->findChildren<TImage*>())
        if (i->isVisibleTo(w)) v.images.push_back(i->Picture());
    return v;
}

class ReglagesAChaqueEchec : public TFenetresEssai {
protected:
    ReglagesAChaqueEchec() : TFenetresEssai("reglages-echec", false) {}
    void TearDown() override
    {
        RetirerEchecsEssai();
        TFenetresEssai::TearDown();
    }
    // Every file of the program folder with its size and the moment it was last written, read at
    // each press; the writers' lock left out.
    TEtatDossierEssai Dates() const
    {
        TEtatDossierEssai etat = EtatDossierEssai(dossier);
        etat.erase(NomFichierVerrou);
        return etat;
    }
};

// A gesture of the settings' road: what it prepares (a panel opened, a choice clicked), the button
// or menu item whose press runs the action, and the settings it changes.
struct TGesteReglagesEchec {
    const char* nom;
    std::function<void(TMainForm&)> preparer;
    std::function<void(TMainForm&)> presser;
    std::function<std::vector<double>()> reglages;
};

TPanelSelectionPlanetes* PanneauSeptPlanetesReglagesEchec(TMainForm& f)
{
    TPanelSelectionPlanetes* p = PanelSelectionPlanetes();
    if (!p || !p->isVisible()) {
        f.Action("SelectionDePlanetes1Click")->trigger();
        TournerBoucleEssai();
        p = PanelSelectionPlanetes();
    }
    if (p) QTest::mouseClick(p->RadioGroupJeuPL->button(0), Qt::LeftButton);
    return p;
}

// Five chart windows, the one under the tropics active. The planet selection's "OK" (seven planets)
// and the sign inversion, counted once with no window drawn, then pressed with the library's Sun
// refused, or an allocation failing at the library's door, at each call of the action in turn:
// each time one French box, the settings, their files, the tables, every window's chart, picture
// and its mark to draw again as they were. Then a full disk as the selection writes its files: one
// box, nothing else. Each action then goes through on every window.
TEST_F(ReglagesAChaqueEchec, TheSelectionAndTheInversionAreWholeAtEachFailingCall)
{
    std::vector<TFormAffSmpl*> themes;
    for (int i = 0; i < 5; ++i)
        themes.push_back(qobject_cast<TFormAffSmpl*>(ActiverThemeEssai(*f, FichesReglagesEchec[i], i == 0, depart)));
    for (TFormAffSmpl* t : themes) ASSERT_NE(t, nullptr);
    ASSERT_EQ(FenetreThemeActive(), themes.back());

    const std::vector<TGesteReglagesEchec> gestes = {
        {"Sélection des planètes, OK", [](TMainForm& m) { ASSERT_NE(PanneauSeptPlanetesReglagesEchec(m), nullptr); },
         [](TMainForm&) { QTest::mouseClick(PanelSelectionPlanetes()->BitBtn2, Qt::LeftButton); },
         [] {
             std::vector<double> v{static_cast<double>(NbPointsAffiches), AspectsAsteroides ? 1.0 : 0.0};
             for (size_t p = 0; p < PointsAffiches.size(); ++p) v.push_back(PointsAffiches.test(p));
             return v;
         }},
        {"Inverser les signes", [](TMainForm&) {},
         [](TMainForm& m) { m.Action("ZodiaqueInverseClick")->trigger(); },
         [] { return std::vector<double>{RotationSignes}; }},
    };
    // The failure set once the press has begun, so that it falls inside the action's own calls.
    // With `cache`, the main window hidden once the gesture is prepared: no chart window drawn.
    const auto presser = [this](const TGesteReglagesEchec& g, const std::function<void()>& poser, bool cache = false) {
        g.preparer(*f);
        if (cache) f->hide();
        if (poser) poser();
        g.presser(*f);
        RetirerEchecsEssai();
        TournerBoucleEssai();
        if (cache) f->show();
    };
    int essais = 0;
    for (const TGesteReglagesEchec& g : gestes) {
        SCOPED_TRACE(g.nom);
        std::map<GenreEchecEssai, int64_t> appels;
        for (GenreEchecEssai genre : {GenreEchecEssai::Bibliotheque, GenreEchecEssai::AllocationPorte}) {
            presser(g, [genre] { PoserEchecEssai(genre, CompterSeulementEchecEssai); }, true);
            appels[genre] = CompterSeulementEchecEssai - AppelsAvantEchecEssai;
            ASSERT_GT(appels[genre], 5);
            // Back to where the test starts, by the settings' own road.
            if (std::string(g.nom) == "Inverser les signes") {
                f->Action("ResetZodiaque1Click")->trigger();
            } else {
                ASSERT_NE(PanneauSeptPlanetesReglagesEchec(*f), nullptr);
                QTest::mouseClick(PanelSelectionPlanetes()->RadioGroupJeuPL->button(1), Qt::LeftButton);
                QTest::mouseClick(PanelSelectionPlanetes()->BitBtn2, Qt::LeftButton);
            }
            TournerBoucleEssai();
        }
        for (TFormAffSmpl* t : themes) {
            f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(t));
            TournerBoucleEssai();
        }
        ASSERT_EQ(FenetreThemeActive(), themes.back());
        std::vector<TEtatTheme> charts;
        std::vector<QImage> images;
        std::vector<QString> entetes;
        for (TFormAffSmpl* t : themes) {
            charts.push_back(t->Theme());
            images.push_back(t->Image1->Picture());
            entetes.push_back(t->Memo1->toPlainText());
        }
        const std::vector<double> reglages = g.reglages();
        const std::map<std::string, std::string> fichiers = OctetsDossierEssai(dossier);
        const TEtatDossierEssai dates = Dates();
        const TEtatTheme tables = TEtatTheme::Lire();
        const auto inchange = [&](const std::string& cas) {
            EXPECT_EQ(TextesErreurs().size(), 1u) << cas;
            EXPECT_EQ(MessagesEnregistres().size(), 1u) << cas << ": more than the failure's box";
            EXPECT_EQ(g.reglages(), reglages) << cas;
            EXPECT_TRUE(Dates() == dates) << cas << ": a file written";
            EXPECT_EQ(TEtatTheme::Lire().Ecarts(tables), std::vector<std::string>{}) << cas;
            for (size_t i = 0; i < themes.size(); ++i) {
                EXPECT_EQ(themes[i]->Theme().Ecarts(charts[i]), std::vector<std::string>{}) << cas << ", window " << i;
                EXPECT_EQ(themes[i]->Memo1->toPlainText(), entetes[i]) << cas << ", window " << i;
                EXPECT_TRUE(themes[i]->Image1->Picture() == images[i]) << cas << ", window " << i << " drawn again";
            }
        };
        for (GenreEchecEssai genre : {GenreEchecEssai::Bibliotheque, GenreEchecEssai::AllocationPorte})
            for (int64_t rang = 1; rang <= appels[genre]; ++rang) {
                const std::string cas = std::string(genre == GenreEchecEssai::Bibliotheque ? "library" : "allocation") +
                                        " at call " + std::to_string(rang);
                EffacerMessagesEnregistres();
                presser(g, [genre, rang] { PoserEchecEssai(genre, rang); });
                ASSERT_EQ(AppelsAvantEchecEssai, 0) << cas << ": the failure was never met";
                inchange(cas);
                ++essais;
                if (::testing::Test::HasFailure()) return;
            }
        EXPECT_TRUE(OctetsDossierEssai(dossier) == fichiers) << "a file changed by a failed press";
        if (std::string(g.nom) != "Inverser les signes") {
            EffacerMessagesEnregistres();
            {
                const TDisquePleinEssai plein;
                presser(g, {});
            }
            inchange("full disk");
            EXPECT_TRUE(OctetsDossierEssai(dossier) == fichiers) << "a file changed on the full disk";
            ASSERT_EQ(TextesErreurs().size(), 1u);
            EXPECT_NE(TextesErreurs()[0].find("SetOfPlanetes.def"), std::string::npos) << TextesErreurs()[0];
        }
        EffacerMessagesEnregistres();
        presser(g, {});
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
        EXPECT_TRUE(Dates() == dates || std::string(g.nom) != "Inverser les signes") << "a file written";
        EXPECT_NE(g.reglages(), reglages);
        EXPECT_FALSE(themes.back()->Image1->Picture() == images.back()) << "the active window not drawn again";
    }
    std::printf("[ reglages ] %d failing presses\n", essais);
}

// Every window with a natal ring a menu command opens (read from the commands the program
// registers), after "Lune noire moyenne" toggled in the menu: its first step meets the library's
// refusal of the Sun as the ring is computed again under the new setting, at the step's first
// position: one box, and the window's chart, caption, fields, labels and pictures as they were.
// The step then goes through.
TEST_F(ReglagesAChaqueEchec, ARefusedNatalRingLeavesTheStepUndone)
{
    ASSERT_NE(ActiverThemeEssai(*f, FichesReglagesEchec[0], true, depart), nullptr);
    int fenetres = 0;
    for (const TCommandeMenu& commande : TableCommandes()) {
        if (commande.copie == CopieReference::Aucune || commande.separation == 0) continue;
        SCOPED_TRACE(commande.gestionnaire);
        QPointer<QWidget> w = OuvrirFenetreAPasEssai(*f, modales, commande);
        if (!w) continue;
        f->Action("Lunenoiremoyenne1Click")->trigger();
        TournerBoucleEssai();
        EffacerMessagesEnregistres();
        const TEtatTheme* ouvert = ThemeFenetre(w);
        ASSERT_NE(ouvert, nullptr);
        const TEtatTheme avant = *ouvert;
        const TVueReglagesEchec vue = VueReglagesEchec(w);
        PoserEchecEssai(GenreEchecEssai::Bibliotheque, 1);
        QTest::mouseClick(BoutonsPasEssai(w).front(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        const bool rencontre = AppelsAvantEchecEssai == 0;
        RetirerEchecsEssai();
        ASSERT_TRUE(w);
        if (rencontre) {
            ++fenetres;
            EXPECT_EQ(TextesErreurs().size(), 1u);
            EXPECT_EQ(MessagesEnregistres().size(), 1u);
            EXPECT_EQ(ThemeFenetre(w)->Ecarts(avant), std::vector<std::string>{});
            EXPECT_TRUE(VueReglagesEchec(w) == vue) << "the window shows a part of the failed step";
            EffacerMessagesEnregistres();
            QTest::mouseClick(BoutonsPasEssai(w).front(), Qt::LeftButton);
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
            EXPECT_FALSE(VueReglagesEchec(w) == vue) << "the step did not go through";
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f->Action("Lunenoiremoyenne1Click")->trigger();
        TournerBoucleEssai();
    }
    std::printf("[ reglages ] %d natal rings refused\n", fenetres);
    EXPECT_GE(fenetres, 10);
}

}  // namespace
