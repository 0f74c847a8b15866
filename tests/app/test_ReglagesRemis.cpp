// A settings action that fails leaves every setting as memory held it, saved or not: with
// "Géocentrique" turned in the menu (topocentric positions, which no file gives back) and the
// screen colours the charts' computation left, the options' "Appliquer" and "Enregistrer", two menu
// toggles, the colours' save and the planet selection's "OK", each meeting the library's refusal,
// an allocation that fails or a full disk: every setting, every menu item's mark and caption, every
// window's chart and picture as they were, no file written, one box. And the options dialog,
// opened again after a save in the gestures that lead there, shows what was saved.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AffSmpl.h"
#include "app/BtnClr.h"
#include "app/Couleurs.h"
#include "app/Main.h"
#include "app/Options.h"
#include "app/Preferences.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Image.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/DisquePleinEssai.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ThemeEssai.h"

namespace fs = std::filesystem;

namespace {

const TFicheClient FichesReglagesRemis[2] = {
    FicheDurandParis1984(),
    FicheMartinMarseille1980(),
};

enum class EchecRemis { Bibliotheque, Allocation, DisquePlein };

// Set once the gesture is prepared, so that the failure falls inside the press's own calls: the
// library's first Sun refused as on a damaged file, or the first call at its door failing to
// allocate. A full disk lasts for the press.
bool EchecRemisRencontre = false;

void PoserEchecRemis(EchecRemis genre)
{
    EchecRemisRencontre = false;
    if (genre == EchecRemis::Bibliotheque) {
        EssaiEchecBibliotheque = [](int32_t corps) -> const char* {
            if (corps != 0) return nullptr;
            EssaiEchecBibliotheque = nullptr;
            EchecRemisRencontre = true;
            return "SwissEph file 'sepl_18.se1' damaged";
        };
    } else if (genre == EchecRemis::Allocation) {
        EssaiPorteEphemeride = [] {
            EssaiPorteEphemeride = nullptr;
            EchecRemisRencontre = true;
            throw std::bad_alloc();
        };
    }
}

void RetirerEchecRemis()
{
    EssaiEchecBibliotheque = nullptr;
    EssaiPorteEphemeride = nullptr;
}

// A radio button clicked on its caption, where a user clicks it (its box is wider than what takes
// the click).
void CliquerRadioRemis(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

template <class T>
T* FenetreVisibleRemis()
{
    for (T* t : FenetresOuvertes<T>())
        if (t->isVisible()) return t;
    return nullptr;
}

// What the main window's menu shows: every item's caption and mark.
std::vector<std::pair<QString, bool>> MenuRemis(const TMainForm& f)
{
    std::vector<std::pair<QString, bool>> v;
    for (const QAction* a : f.findChildren<QAction*>()) v.emplace_back(a->text(), a->isChecked());
    return v;
}

// A gesture that runs a settings action: what it opens and chooses, the press that runs the
// action, and how the user leaves what it opened once the action failed.
struct TGesteRemis {
    const char* nom;
    std::function<void(TMainForm&)> preparer;
    std::function<void(TMainForm&)> presser;
    std::function<void()> quitter;
};

void FermerOptionsRemis()
{
    if (TFormOptions* o = FenetreVisibleRemis<TFormOptions>()) QTest::mouseClick(o->BitBtnAnnuler, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void OuvrirOptionsRemis(TMainForm& f)
{
    f.Action("AspectsDomificationOrientationClick")->trigger();
    TournerBoucleEssai();
    TFormOptions* o = FenetreVisibleRemis<TFormOptions>();
    ASSERT_NE(o, nullptr);
    o->TabbedNotebook1->setCurrentIndex(1);
    CliquerRadioRemis(o->RadiogroupDomif->button(2));
}

const std::vector<TGesteRemis>& GestesRemis()
{
    static const std::vector<TGesteRemis> gestes = {
        {"Options, Appliquer", OuvrirOptionsRemis,
         [](TMainForm&) { QTest::mouseClick(FenetreVisibleRemis<TFormOptions>()->BitBtn3, Qt::LeftButton); },
         FermerOptionsRemis},
        {"Options, Enregistrer puis Valider",
         [](TMainForm& f) {
             OuvrirOptionsRemis(f);
             TFormOptions* o = FenetreVisibleRemis<TFormOptions>();
             QTest::mouseClick(o->BitBtnSauver, Qt::LeftButton);
             QTest::keyClicks(o->EditFileOUT, "Regio");
         },
         [](TMainForm&) { QTest::mouseClick(FenetreVisibleRemis<TFormOptions>()->BtnSauver, Qt::LeftButton); },
         FermerOptionsRemis},
        {"Grandes maisons", [](TMainForm&) {}, [](TMainForm& f) { f.Action("Grandesmaisons1Click")->trigger(); }, [] {}},
        {"Dessiner les glyphes des aspects", [](TMainForm&) {},
         [](TMainForm& f) { f.Action("DessinerGlyphesAspects1Click")->trigger(); }, [] {}},
        {"Couleurs, Enregistrer",
         [](TMainForm& f) {
             f.Action("Couleurs1Click")->trigger();
             TournerBoucleEssai();
             TFormCouleurs* c = FenetreVisibleRemis<TFormCouleurs>();
             ASSERT_NE(c, nullptr);
             CliquerRadioRemis(c->RadioGroupEnviro->button(2));
         },
         [](TMainForm&) { QTest::mouseClick(FenetreVisibleRemis<TFormCouleurs>()->ButtonEnregistrer, Qt::LeftButton); },
         [] {
             // Asked whether to save what it holds, the user says no.
             PreparerReponses({ReponseMessage::Non});
             if (TFormCouleurs* c = FenetreVisibleRemis<TFormCouleurs>()) c->BitBtnClose->click();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             PreparerReponses({});
         }},
        {"Sélection des planètes, OK",
         [](TMainForm& f) {
             f.Action("SelectionDePlanetes1Click")->trigger();
             TournerBoucleEssai();
             TPanelSelectionPlanetes* p = PanelSelectionPlanetes();
             ASSERT_TRUE(p && p->isVisible());
             CliquerRadioRemis(p->RadioGroupJeuPL->button(0));
         },
         [](TMainForm&) { QTest::mouseClick(PanelSelectionPlanetes()->BitBtn2, Qt::LeftButton); },
         [] {
             if (TPanelSelectionPlanetes* p = PanelSelectionPlanetes()) QTest::keyClick(p->BitBtn2, Qt::Key_Escape);
         }},
    };
    return gestes;
}

class ReglagesRemis : public TFenetresEssai {
protected:
    ReglagesRemis() : TFenetresEssai("reglages-remis", false) {}
    void TearDown() override
    {
        RetirerEchecRemis();
        PreparerReponses({});
        TFenetresEssai::TearDown();
    }
    // Every file of the program folder with its size and the moment it was last written.
    std::map<std::string, std::string> Fichiers() const
    {
        std::map<std::string, std::string> t;
        for (const fs::directory_entry& e : fs::directory_iterator(dossier)) {
            if (!e.is_regular_file() || e.path().filename() == NomFichierVerrou) continue;
            t[e.path().filename().string()] = std::to_string(e.file_size()) + " " +
                                               std::to_string(e.last_write_time().time_since_epoch().count());
        }
        return t;
    }
    std::vector<TFormAffSmpl*> OuvrirThemes()
    {
        std::vector<TFormAffSmpl*> themes;
        for (int i = 0; i < 2; ++i)
            themes.push_back(qobject_cast<TFormAffSmpl*>(ActiverThemeEssai(*f, FichesReglagesRemis[i], i == 0, depart)));
        TournerBoucleEssai();
        return themes;
    }
};

// Two chart windows, "Géocentrique" turned in the menu. The settings files would give back other
// values than memory holds (geocentric positions, the screen colours of the prenatal syzygies'
// Moons that the charts' computation left): each gesture, pressed with each failure, leaves every
// setting, the menu, each window's chart and picture and the files as they were, with one box,
// and so does leaving what the gesture opened.
TEST_F(ReglagesRemis, AFailedSettingsActionPutsBackWhatMemoryHeld)
{
    const std::vector<TFormAffSmpl*> themes = OuvrirThemes();
    for (TFormAffSmpl* t : themes) ASSERT_NE(t, nullptr);
    f->Action("Geocentrique1Click")->trigger();
    TournerBoucleEssai();
    ASSERT_TRUE(Topocentrique);
    ASSERT_EQ(f->Action("Geocentrique1Click")->text(), QStringLiteral("Topocentrique"));

    const TReglagesCharges reglages = TReglagesCharges::Lire();
    const TChoixTheme choix = TChoixTheme::Lire();
    {
        // What the files would give back differs from memory: the case this test is about.
        ASSERT_NO_THROW(ChargerOptionsOuEchouer());
        const std::vector<std::string> ecarts = TReglagesCharges::Lire().Ecarts(reglages);
        reglages.Remettre();
        choix.Remettre();
        ASSERT_NE(std::find(ecarts.begin(), ecarts.end(), "Topocentrique"), ecarts.end());
        ASSERT_NE(std::find(ecarts.begin(), ecarts.end(), "CouleurPointEcran"), ecarts.end());
        ASSERT_EQ(f->Action("Geocentrique1Click")->text(), QStringLiteral("Topocentrique"));
    }
    const auto menu = MenuRemis(*f);
    std::vector<TEtatTheme> charts;
    std::vector<QImage> images;
    for (TFormAffSmpl* t : themes) {
        charts.push_back(t->Theme());
        images.push_back(t->Image1->Picture());
    }
    const auto inchange = [&](const std::string& cas) {
        EXPECT_EQ(TReglagesCharges::Lire().Ecarts(reglages), std::vector<std::string>{}) << cas;
        EXPECT_EQ(TChoixTheme::Lire().Ecarts(choix), std::vector<std::string>{}) << cas;
        EXPECT_TRUE(MenuRemis(*f) == menu) << cas << ": a menu item's mark or caption changed";
        EXPECT_EQ(f->Action("Geocentrique1Click")->text(), QStringLiteral("Topocentrique")) << cas;
        for (size_t i = 0; i < themes.size(); ++i) {
            EXPECT_EQ(themes[i]->Theme().Ecarts(charts[i]), std::vector<std::string>{}) << cas << ", window " << i;
            EXPECT_TRUE(themes[i]->Image1->Picture() == images[i]) << cas << ", window " << i << " drawn again";
        }
    };
    const std::pair<EchecRemis, const char*> echecs[] = {
        {EchecRemis::Bibliotheque, "library"}, {EchecRemis::Allocation, "allocation"}, {EchecRemis::DisquePlein, "full disk"}};
    for (const TGesteRemis& g : GestesRemis())
        for (const auto& [genre, nomEchec] : echecs) {
            const std::string cas = std::string(g.nom) + ", " + nomEchec;
            SCOPED_TRACE(cas);
            g.preparer(*f);
            ASSERT_FALSE(HasFatalFailure());
            TournerBoucleEssai();
            // Read at each press: the colours dialog writes its glyph sizes as it closes.
            const std::map<std::string, std::string> fichiers = Fichiers();
            EffacerMessagesEnregistres();
            {
                std::optional<TDisquePleinEssai> plein;
                if (genre == EchecRemis::DisquePlein) plein.emplace();
                PoserEchecRemis(genre);
                g.presser(*f);
                RetirerEchecRemis();
            }
            TournerBoucleEssai();
            EXPECT_TRUE(genre == EchecRemis::DisquePlein || EchecRemisRencontre) << "the failure was never met";
            ASSERT_EQ(MessagesEnregistres().size(), 1u) << "one box";
            EXPECT_EQ(MessagesEnregistres().front().type, TypeMessage::Erreur);
            EXPECT_TRUE(Fichiers() == fichiers) << "a file written";
            inchange(cas);
            g.quitter();
            TournerBoucleEssai();
            inchange(cas + ", left");
            if (HasFailure()) return;
        }
}

// The options dialog opened from the menu, the one just opened.
TFormOptions* OuvrirOptionsDeNouveauRemis(TMainForm& f)
{
    return FenetreOuvertePar<TFormOptions>([&] {
        f.Action("AspectsDomificationOrientationClick")->trigger();
        TournerBoucleEssai();
    });
}

// Regiomontanus chosen on its page and "Appliquer" pressed: the dialog saves and closes.
void AppliquerRegiomontanusRemis(TFormOptions* o)
{
    ASSERT_NE(o, nullptr);
    o->TabbedNotebook1->setCurrentIndex(1);
    CliquerRadioRemis(o->RadiogroupDomif->button(2));
    QTest::mouseClick(o->BitBtn3, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AnnulerOptionsRemis(TFormOptions* o)
{
    ASSERT_NE(o, nullptr);
    QTest::mouseClick(o->BitBtnAnnuler, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Regiomontanus saved through "Appliquer" (or "Enregistrer" and a new name) in the gestures that
// lead a user there, from Placidus each time: a chart opened after it, a model loaded before it,
// the dialog opened and left in between, a second dialog left after it, topocentric positions
// turned before it, the dialog opened by a chart window's key, no chart window open. The dialog opened again shows Regiomontanus, as the program and the file that
// "OptName.def" names hold it, and every chart window computed again shows it.
TEST_F(ReglagesRemis, TheOptionsOpenedAgainShowWhatWasSaved)
{
    ASSERT_NE(OuvrirThemes().front(), nullptr);
    {
        std::vector<std::string> l;
        ASSERT_TRUE(LireFichierTexte((dossier / "TousAspects.opt").string(), l));
        ASSERT_EQ(l.size(), LignesFichierOptions);
        ASSERT_TRUE(EcrireFichierTexte((dossier / "Modele.opt").string(), l));
    }
    struct TCheminRemis {
        const char* nom;
        std::function<void(TMainForm&)> suivre;
    };
    const TCheminRemis chemins[] = {
        {"apply", [](TMainForm& f) { AppliquerRegiomontanusRemis(OuvrirOptionsDeNouveauRemis(f)); }},
        {"apply, open a chart",
         [this](TMainForm& f) {
             AppliquerRegiomontanusRemis(OuvrirOptionsDeNouveauRemis(f));
             ASSERT_NE(ActiverThemeEssai(f, FichesReglagesRemis[1], false, depart), nullptr);
         }},
        {"a model loaded, apply",
         [](TMainForm& f) {
             TFormOptions* o = OuvrirOptionsDeNouveauRemis(f);
             ASSERT_NE(o, nullptr);
             QTest::mouseClick(o->BitBtn2, Qt::LeftButton);
             ASSERT_TRUE(CliquerElementListe(o->FileListBoxIN, "Modele.opt"));
             AppliquerRegiomontanusRemis(o);
         }},
        {"a model loaded and left, apply",
         [](TMainForm& f) {
             TFormOptions* o = OuvrirOptionsDeNouveauRemis(f);
             ASSERT_NE(o, nullptr);
             ASSERT_TRUE(CliquerElementListe(o->FileListBoxIN, "Modele.opt"));
             AnnulerOptionsRemis(o);
             AppliquerRegiomontanusRemis(OuvrirOptionsDeNouveauRemis(f));
         }},
        {"apply, open and leave the dialog",
         [](TMainForm& f) {
             AppliquerRegiomontanusRemis(OuvrirOptionsDeNouveauRemis(f));
             AnnulerOptionsRemis(OuvrirOptionsDeNouveauRemis(f));
         }},
        {"two dialogs, apply in the second, leave the first",
         [](TMainForm& f) {
             TFormOptions* premier = OuvrirOptionsDeNouveauRemis(f);
             AppliquerRegiomontanusRemis(OuvrirOptionsDeNouveauRemis(f));
             AnnulerOptionsRemis(premier);
         }},
        {"topocentric turned, apply",
         [](TMainForm& f) {
             f.Action("Geocentrique1Click")->trigger();
             TournerBoucleEssai();
             AppliquerRegiomontanusRemis(OuvrirOptionsDeNouveauRemis(f));
         }},
        {"opened by the chart window's key, applied from the keyboard",
         [](TMainForm& f) {
             TFormOptions* o = FenetreOuvertePar<TFormOptions>([] {
                 QTest::keyClick(FenetresTheme().back(), 'p');
                 TournerBoucleEssai();
             });
             ASSERT_NE(o, nullptr);
             o->TabbedNotebook1->setCurrentIndex(1);
             CliquerRadioRemis(o->RadiogroupDomif->button(2));
             o->BitBtn3->setFocus();
             QTest::keyClick(o->BitBtn3, Qt::Key_Space);
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"saved under a new name",
         [](TMainForm& f) {
             TFormOptions* o = OuvrirOptionsDeNouveauRemis(f);
             ASSERT_NE(o, nullptr);
             o->TabbedNotebook1->setCurrentIndex(1);
             CliquerRadioRemis(o->RadiogroupDomif->button(2));
             QTest::mouseClick(o->BitBtnSauver, Qt::LeftButton);
             QTest::keyClicks(o->EditFileOUT, "Regio");
             QTest::mouseClick(o->BtnSauver, Qt::LeftButton);
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"every chart window closed, apply",
         [](TMainForm& f) {
             while (!FenetresTheme().empty()) {
                 TFormAffSmpl::SousFenetre(FenetresTheme().back())->close();
                 QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             }
             AppliquerRegiomontanusRemis(OuvrirOptionsDeNouveauRemis(f));
         }},
    };
    for (const TCheminRemis& c : chemins) {
        SCOPED_TRACE(c.nom);
        // Placidus saved first, as a user saves it.
        {
            TFormOptions* o = OuvrirOptionsDeNouveauRemis(*f);
            ASSERT_NE(o, nullptr);
            o->TabbedNotebook1->setCurrentIndex(1);
            CliquerRadioRemis(o->RadiogroupDomif->button(1));
            QTest::mouseClick(o->BitBtn3, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_EQ(SystemeMaisons, 1);
        EffacerMessagesEnregistres();
        c.suivre(*f);
        ASSERT_FALSE(HasFatalFailure());
        TournerBoucleEssai();
        EXPECT_EQ(MessagesEnregistres().size(), 0u);
        EXPECT_EQ(SystemeMaisons, 2) << "in memory";
        std::vector<std::string> nom, options;
        ASSERT_TRUE(LireFichierTexte((dossier / "OptName.def").string(), nom));
        ASSERT_FALSE(nom.empty());
        ASSERT_TRUE(LireFichierTexte(CheminFichier(nom.front()), options));
        ASSERT_GE(options.size(), 109u);
        EXPECT_EQ(options[108], "2") << nom.front();
        TFormOptions* o = OuvrirOptionsDeNouveauRemis(*f);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->RadiogroupDomif->checkedId(), 2) << "the dialog opened again";
        AnnulerOptionsRemis(o);
        EXPECT_EQ(SystemeMaisons, 2) << "the dialog left";
        for (TFormAffSmpl* t : FenetresTheme()) {
            QTest::keyClick(t, Qt::Key_F5);
            TournerBoucleEssai();
            EXPECT_EQ(t->Memo1->toPlainText().split('\n').value(4),
                      QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(2)))
                << t->windowTitle().toStdString();
        }
        if (HasFailure()) return;
    }
}

// With topocentric positions turned in the menu, the options dialog opened, a damaged model
// clicked, then a model loaded (its settings in force at once), and "Hachures" turned in the menu
// meanwhile: opening and the damaged model change nothing (one box for the model), and leaving
// without a save undoes the model alone; the toggle made since, the positions turned and the
// menu's captions stay as the user left them.
TEST_F(ReglagesRemis, TheOptionsDialogChangesNoSettingButAModelsOwn)
{
    ASSERT_NE(OuvrirThemes().front(), nullptr);
    {
        std::vector<std::string> l;
        ASSERT_TRUE(LireFichierTexte((dossier / "TousAspects.opt").string(), l));
        ASSERT_EQ(l.size(), LignesFichierOptions);
        l[0] = l[0] == "o" ? "n" : "o";
        l[109] = "n";
        ASSERT_TRUE(EcrireFichierTexte((dossier / "Modele.opt").string(), l));
        l[108] = "99";
        ASSERT_TRUE(EcrireFichierTexte((dossier / "Abime.opt").string(), l));
    }
    f->Action("Geocentrique1Click")->trigger();
    TournerBoucleEssai();
    ASSERT_TRUE(Topocentrique);
    ASSERT_NE(Orientation, 'n');
    const TReglagesCharges avant = TReglagesCharges::Lire();
    const auto menu = MenuRemis(*f);

    TFormOptions* o = OuvrirOptionsDeNouveauRemis(*f);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(TReglagesCharges::Lire().Ecarts(avant), std::vector<std::string>{}) << "the dialog opened";
    EXPECT_TRUE(MenuRemis(*f) == menu) << "the dialog opened";
    EffacerMessagesEnregistres();
    ASSERT_TRUE(CliquerElementListe(o->FileListBoxIN, "Abime.opt"));
    EXPECT_EQ(MessagesEnregistres().size(), 1u) << "the damaged model";
    EXPECT_EQ(TReglagesCharges::Lire().Ecarts(avant), std::vector<std::string>{}) << "the damaged model";
    ASSERT_TRUE(CliquerElementListe(o->FileListBoxIN, "Modele.opt"));
    ASSERT_EQ(Orientation, 'n') << "the model in force";
    f->Action("DessinHachurageClick")->trigger();
    TournerBoucleEssai();
    ASSERT_NE(Hachurage, avant.Hachurage);
    const auto menuHachures = MenuRemis(*f);
    EffacerMessagesEnregistres();
    AnnulerOptionsRemis(o);
    EXPECT_EQ(MessagesEnregistres().size(), 0u);
    EXPECT_EQ(TReglagesCharges::Lire().Ecarts(avant), std::vector<std::string>{"Hachurage"}) << "the dialog left";
    EXPECT_TRUE(MenuRemis(*f) == menuHachures) << "the dialog left";
    EXPECT_EQ(f->Action("Geocentrique1Click")->text(), QStringLiteral("Topocentrique"));
}

}  // namespace
