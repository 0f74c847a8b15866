// The program's windows, opened as a user opens them on a natal chart, when what an action asks of
// the library fails (an allocation that fails at the library's door) or when a window is closed
// during its own long search: one French box, the program goes on, the tables hold the chart they
// held; a window closed while its search runs stops the search and goes once it has returned.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/ActionProtegee.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "platform/Image.h"
#include "tests/app/FenetresAPasEssai.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/BoutonsSansCalcul.h"
#include "tests/support/CommandeDialogue.h"
#include "tests/support/HorlogeFixe.h"
#include "techniques/commun/Controles.h"
#include "techniques/points/Cosmogram.h"
#include "techniques/progressions/TPDyn2.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/RevSol.h"
#include "techniques/returns/Revlun.h"
#include "techniques/returns/SolLune.h"
#include "techniques/transits/Trmobile.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ThemeEssai.h"
#include "tests/support/MessagesEssai.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimeZone>
#include <QTimer>


#include <cstdio>
#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const TFicheClient NatalEchecBibliotheque = FicheDurandParis1984();

QPushButton* BoutonEchecBibliotheque(QWidget* w, const QString& texte)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == texte && b->isVisibleTo(w)) return b;
    return nullptr;
}

class FenetresEchecBibliotheque : public TBalayageFenetresEssai {
protected:
    FenetresEchecBibliotheque() : TBalayageFenetresEssai("echec-bibliotheque") {}
    void SetUp() override
    {
        TBalayageFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        QWidget* w = OuvrirThemeEssai(*f, NatalEchecBibliotheque);
        ASSERT_NE(w, nullptr);
        theme = qobject_cast<TFormAffSmpl*>(w);
        ASSERT_NE(theme, nullptr);
        MontrerBoitesEnAttente();
        EffacerMessagesEnregistres();
    }
    void TearDown() override
    {
        EssaiPorteEphemeride = nullptr;
        EssaiEchecBibliotheque = nullptr;
        FixerHorloge({});
        MontrerBoitesEnAttente();
        FermerFenetresAjoutees(depart);
        TBalayageFenetresEssai::TearDown();
    }
    // The window a menu command opens, as the user opens it.
    QWidget* Ouvrir(const std::string& classe)
    {
        return FenetreOuverteParClasse(classe, [&] { ExecuterCommandeDeClasse(f->Hote(), classe); });
    }
    // The window a menu command opens, whatever its class says of itself.
    QWidget* OuvrirNouvelle(const std::string& gestionnaire)
    {
        std::set<QWidget*> avantOuverture = FenetresConnues();
        ExecuterGestionnaire(gestionnaire, f->Hote());
        return PremiereFenetreOuverteDepuis(avantOuverture);
    }
    // What the event loop delivers first once an event has returned: among it, the box of a
    // failure the event let through. No timer ticks meanwhile (the chart window's clock).
    static void MontrerBoitesEnAttente() { QCoreApplication::sendPostedEvents(); }
    // The next position asked of the library fails as an allocation fails.
    static void EchouerAuProchainAppel()
    {
        EssaiPorteEphemeride = [] {
            EssaiPorteEphemeride = nullptr;
            throw std::bad_alloc();
        };
    }

    // The program goes on after the failure: the same action, the library sound again, shows no
    // box; the window it was given closed after, unless it is the chart window.
    void RepriseSansBoiteEchec(const std::function<void(QWidget*)>& agir, QPointer<QWidget>& w)
    {
        EffacerMessagesEnregistres();
        agir(w);
        MontrerBoitesEnAttente();
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
        if (w && w != theme) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TFormAffSmpl* theme = nullptr;
};

// A click in a technique window, the chart window's F5 and a step of the clock, each meeting a
// failure at the library's door: one French box, the tables and flags as the action found them,
// the window's chart as it had it, and the same action again goes through.
TEST_F(FenetresEchecBibliotheque, AFailedLibraryCallGivesOneFrenchBoxAndTheProgramGoesOn)
{
    struct Cas {
        const char* action;
        std::function<QWidget*()> ouvrir;
        std::function<void(QWidget*)> agir;
    };
    const Cas cas[] = {
        {"the chart window's F5", [this]() -> QWidget* { return theme; },
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_F5); }},
        {"a step of the clock", [this] { return Ouvrir("TFormHorloge"); },
         [](QWidget* w) {
             QPushButton* plus = BoutonEchecBibliotheque(w, QStringLiteral("+"));
             ASSERT_NE(plus, nullptr);
             QTest::mouseClick(plus, Qt::LeftButton);
         }},
        {"a click in the exact transits' list", [this] { return Ouvrir("TFormTransitList"); },
         [](QWidget* w) {
             QPushButton* calculer = BoutonEchecBibliotheque(w, QStringLiteral("Calculer"));
             ASSERT_NE(calculer, nullptr);
             QTest::mouseClick(calculer, Qt::LeftButton);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.action);
        QPointer<QWidget> w = c.ouvrir();
        ASSERT_TRUE(w);
        const TEtatTheme tables = TEtatTheme::Lire();
        const TChoixTheme choix = TChoixTheme::Lire();
        const int32_t drapeaux = DrapeauxSwe;
        const TEtatTheme* garde = ThemeFenetre(w);
        const TEtatTheme avantFenetre = garde ? *garde : tables;
        EffacerMessagesEnregistres();
        EchouerAuProchainAppel();
        c.agir(w);
        EXPECT_EQ(EssaiPorteEphemeride, nullptr) << "the action never asked the library";
        // Caught inside the action or let through to the event loop, whose box comes once the
        // event has returned: one box either way.
        MontrerBoitesEnAttente();
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
        ASSERT_TRUE(w);
        EXPECT_EQ(TEtatTheme::Lire().Ecarts(tables), std::vector<std::string>{});
        EXPECT_EQ(TChoixTheme::Lire().Ecarts(choix), std::vector<std::string>{});
        EXPECT_EQ(DrapeauxSwe, drapeaux);
        if (const TEtatTheme* apres = ThemeFenetre(w)) {
            EXPECT_EQ(apres->Ecarts(avantFenetre), std::vector<std::string>{});
        }
        EXPECT_EQ(PretsOuverts(), 0u);
        RepriseSansBoiteEchec(c.agir, w);
    }
}

// A menu command whose computation throws (an allocation failing at the library's door), clicked in
// the main menu: a templated command that would open a window, and a handler of its own. One
// French box, no window opened, the tables and the settings as the click found them, no loan left
// open; the same command again goes through.
TEST_F(FenetresEchecBibliotheque, AMenuCommandWhoseComputationThrowsOpensNothingWithOneBox)
{
    for (const char* gestionnaire : {"Cosmogramme1Click", "ZodiaqueInverseClick"}) {
        SCOPED_TRACE(gestionnaire);
        QAction* a = f->Action(gestionnaire);
        ASSERT_NE(a, nullptr);
        std::set<QWidget*> avantClic = FenetresConnues();
        const int themes = f->ZoneMdi()->subWindowList().size();
        const TEtatTheme tables = TEtatTheme::Lire();
        const TChoixTheme choix = TChoixTheme::Lire();
        EffacerMessagesEnregistres();
        EchouerAuProchainAppel();
        a->trigger();
        EXPECT_EQ(EssaiPorteEphemeride, nullptr) << "the command never asked the library";
        EssaiPorteEphemeride = nullptr;
        MontrerBoitesEnAttente();
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
        for (QWidget* w : NouvellesFenetres(avantClic)) ADD_FAILURE() << "opened: " << w->metaObject()->className();
        EXPECT_EQ(f->ZoneMdi()->subWindowList().size(), themes);
        EXPECT_EQ(TEtatTheme::Lire().Ecarts(tables), std::vector<std::string>{});
        EXPECT_EQ(TChoixTheme::Lire().Ecarts(choix), std::vector<std::string>{});
        EXPECT_EQ(PretsOuverts(), 0u);
        EffacerMessagesEnregistres();
        a->trigger();
        MontrerBoitesEnAttente();
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
        FermerFenetresAjoutees(depart);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// What a failed library call makes the library say: an ephemeris file damaged, one the checks of
// the Moon's file leave alone.
constexpr const char* EchecEssaiSwe = "SwissEph file 'seas_18.se1' damaged";
// The body whose next call fails: the library's number, -1 (its SE_ECL_NUT) for the obliquity and
// nutation, CorpsEquationDuTemps.
int32_t CorpsEchecEssai = 0;

// Every picture a window shows, so that a step can be seen to have drawn nothing.
std::vector<QImage> ImagesEchecBibliotheque(QWidget* w)
{
    std::vector<QImage> images;
    for (const TImage* i : w->findChildren<TImage*>())
        if (i->isVisibleTo(w)) images.push_back(i->Picture());
    return images;
}

// A handler that computes, outside a button (a slider, a key, a step of the clock), meeting a
// library call that fails as on a damaged file (a position, the obliquity and nutation, the
// equation of time): one French box naming the file, nothing drawn from the failed call (no
// "☉ 00♈00" on a dial), and the same step again, without the failure, goes through.
TEST_F(FenetresEchecBibliotheque, EveryHandlerThatComputesStopsOnAFailedLibraryCallWithTheFilesBox)
{
    struct Cas {
        const char* action;
        int32_t corps;
        std::function<QWidget*()> ouvrir;
        std::function<void(QWidget*)> agir;
    };
    const auto pasHorloge = [](QWidget* w) {
        QPushButton* plus = BoutonEchecBibliotheque(w, QStringLiteral("+"));
        ASSERT_NE(plus, nullptr);
        QTest::mouseClick(plus, Qt::LeftButton);
    };
    const auto touche = [](QWidget* w) { QTest::keyClick(w, Qt::Key_F5); };
    const auto curseurAge = [](QWidget* w) {
        auto* age = w->findChild<QSlider*>();
        ASSERT_NE(age, nullptr);
        QTest::keyClick(age, Qt::Key_PageUp);
    };
    const Cas cas[] = {
        {"the cosmogram's age slider, the Sun", 0, [this] { return OuvrirNouvelle("Cosmogramme1Click"); }, curseurAge},
        {"the chart window's F5, the equation of time", CorpsEquationDuTemps, [this]() -> QWidget* { return theme; }, touche},
        {"the chart window's F5, the obliquity", -1, [this]() -> QWidget* { return theme; }, touche},
        {"a step of the clock, the obliquity and nutation", -1, [this] { return Ouvrir("TFormHorloge"); }, pasHorloge},
        {"a step of the clock, the Sun", 0, [this] { return Ouvrir("TFormHorloge"); }, pasHorloge},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.action);
        QPointer<QWidget> w = c.ouvrir();
        ASSERT_TRUE(w);
        const std::vector<QImage> avant = ImagesEchecBibliotheque(w);
        const TEtatTheme tables = TEtatTheme::Lire();
        EffacerMessagesEnregistres();
        CorpsEchecEssai = c.corps;
        EssaiEchecBibliotheque = [](int32_t corps) -> const char* {
            if (corps != CorpsEchecEssai) return nullptr;
            EssaiEchecBibliotheque = nullptr;
            return EchecEssaiSwe;
        };
        c.agir(w);
        EXPECT_EQ(EssaiEchecBibliotheque, nullptr) << "the step never asked the library";
        EssaiEchecBibliotheque = nullptr;
        MontrerBoitesEnAttente();
        const std::vector<std::string> erreurs = TextesErreurs();
        EXPECT_EQ(erreurs.size(), 1u) << (erreurs.empty() ? std::string("no box") : erreurs[0] + " / " + erreurs[1]);
        for (const std::string& t : erreurs) {
            EXPECT_NE(t.find("Le fichier d'éphémérides seas_18.se1 du dossier "), std::string::npos) << t;
            EXPECT_NE(t.find(" est endommagé."), std::string::npos) << t;
        }
        ASSERT_TRUE(w);
        EXPECT_TRUE(ImagesEchecBibliotheque(w) == avant) << "a picture drawn from the failed call";
        EXPECT_EQ(TEtatTheme::Lire().Ecarts(tables), std::vector<std::string>{});
        EXPECT_EQ(PretsOuverts(), 0u);
        RepriseSansBoiteEchec(c.agir, w);
    }
}

// What a window's controls show: its fields, sliders, spin boxes, lists and labels, in order.
std::vector<std::string> ControlesMontres(QWidget* w)
{
    std::vector<std::string> t{"titre " + w->windowTitle().toStdString()};
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(w)) continue;
        if (auto* e = qobject_cast<QLineEdit*>(c))
            t.push_back("champ " + e->text().toStdString());
        else if (auto* s = qobject_cast<QSlider*>(c))
            t.push_back("curseur " + std::to_string(s->value()));
        else if (auto* b = qobject_cast<QSpinBox*>(c))
            t.push_back("compteur " + std::to_string(b->value()));
        else if (auto* l = qobject_cast<QComboBox*>(c))
            t.push_back("liste " + std::to_string(l->currentIndex()));
        else if (auto* e2 = qobject_cast<QLabel*>(c))
            t.push_back("étiquette " + e2->text().toStdString());
    }
    return t;
}

// A step of a window that moves its moment (a slider, a step button, an arrow) meeting a failed
// library call: one box, and every control stays where the values the window still shows are; the
// next step goes on from there, as if the failed one had not been pressed.
TEST_F(FenetresEchecBibliotheque, AFailedStepLeavesTheControlsWhereTheShownValuesAre)
{
    modales.stop();
    // Windows that start from now start from one moment, however long the test takes.
    FixerHorloge(QDateTime(QDate(2026, 3, 10), QTime(10, 30), QTimeZone(3600)));
    const auto cosmogramme = [this]() -> QWidget* { return OuvrirNouvelle("Cosmogramme1Click"); };
    const auto retour = [this](const char* commande) {
        return [this, commande]() -> QWidget* {
            const TOuvertureParCommande r = OuvrirParCommande<TFormDataRS>(*f, commande);
            return r.fenetres.empty() ? nullptr : r.fenetres.front();
        };
    };
    const auto cliquer = [](auto bouton) {
        return [bouton](QWidget* w) {
            QAbstractButton* b = bouton(w);
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton);
        };
    };
    struct Cas {
        const char* action;
        std::function<QWidget*()> ouvrir;
        std::function<void(QWidget*)> agir;
    };
    const Cas cas[] = {
        {"the cosmogram's age slider", cosmogramme,
         [](QWidget* w) {
             auto* age = w->findChild<QSlider*>();
             ASSERT_NE(age, nullptr);
             QTest::keyClick(age, Qt::Key_PageUp);
         }},
        {"the cosmogram's + 1 an", cosmogramme,
         cliquer([](QWidget* w) -> QAbstractButton* { return dynamic_cast<TFormCosmo*>(w)->BtnPlus1An; })},
        {"the cosmogram's harmonic", cosmogramme,
         [](QWidget* w) {
             QComboBox* h = dynamic_cast<TFormCosmo*>(w)->ComboBoxHarmonic;
             h->setFocus();
             QTest::keyClick(h, Qt::Key_Down);
         }},
        {"the solar return's arrow", retour("RevolutionSolaireClick"),
         cliquer([](QWidget* w) -> QAbstractButton* { return dynamic_cast<TFormRS*>(w)->SpinButton2Haut; })},
        {"the lunar return's arrow", retour("RevolutionlunaireClick"),
         cliquer([](QWidget* w) -> QAbstractButton* { return dynamic_cast<TFormRL*>(w)->SpinButton1Haut; })},
        {"the dynamic progressed chart's + 1", [this] { return OuvrirNouvelle("Thmeprogressdynamique1Click"); },
         cliquer([](QWidget* w) -> QAbstractButton* { return dynamic_cast<TFormTPDyn2*>(w)->SpeedButton1; })},
        {"the soli-lunar chart's + 1 an", [this] { return Ouvrir("TFormSoliLune"); },
         cliquer([](QWidget* w) -> QAbstractButton* { return dynamic_cast<TFormSoliLune*>(w)->BtnPlus1an; })},
        {"the moving transits' + 1h", [this] { return Ouvrir("TFormTRMobile"); },
         cliquer([](QWidget* w) -> QAbstractButton* { return dynamic_cast<TFormTRMobile*>(w)->BtnPlus1H; })},
        {"the moving transits' + 1j", [this] { return Ouvrir("TFormTRMobile"); },
         cliquer([](QWidget* w) -> QAbstractButton* { return dynamic_cast<TFormTRMobile*>(w)->BtnPlus1; })},
        {"the moving transits' - 30 j", [this] { return Ouvrir("TFormTRMobile"); },
         cliquer([](QWidget* w) -> QAbstractButton* { return dynamic_cast<TFormTRMobile*>(w)->BtnMoins30; })},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.action);
        QPointer<QWidget> w = c.ouvrir();
        ASSERT_TRUE(w);
        MontrerBoitesEnAttente();
        EffacerMessagesEnregistres();
        const std::vector<std::string> avant = ControlesMontres(w);
        const std::vector<QImage> images = ImagesEchecBibliotheque(w);
        EchouerAuProchainAppel();
        c.agir(w);
        EXPECT_EQ(EssaiPorteEphemeride, nullptr) << "the step never asked the library";
        EssaiPorteEphemeride = nullptr;
        MontrerBoitesEnAttente();
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
        ASSERT_TRUE(w);
        EXPECT_TRUE(ImagesEchecBibliotheque(w) == images) << "the step drew after all";
        const std::vector<std::string> echec = ControlesMontres(w);
        ASSERT_EQ(echec.size(), avant.size());
        for (size_t i = 0; i < avant.size(); ++i) EXPECT_EQ(echec[i], avant[i]) << "control " << i;
        // The same step again goes through, once, from where the window stands.
        EffacerMessagesEnregistres();
        c.agir(w);
        MontrerBoitesEnAttente();
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
        const std::vector<std::string> apres = ControlesMontres(w);
        EXPECT_TRUE(apres != avant || ImagesEchecBibliotheque(w) != images) << "the step moved nothing";
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Where one step alone, without the failed one, leads.
        QPointer<QWidget> seul = c.ouvrir();
        ASSERT_TRUE(seul);
        c.agir(seul);
        MontrerBoitesEnAttente();
        EXPECT_EQ(ControlesMontres(seul), apres) << "the failed step counted";
        seul->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every step button of every window a menu command opens over a natal chart with its reference
// copy, found through the mark every such button carries, pressed once while the library's next
// call fails: one box, its fields, heading and picture those of the moment it shows, and the same
// step pressed again leads where a window that never met the failure goes with the same steps.
TEST_F(FenetresEchecBibliotheque, EveryStepButtonOfEveryWindowFailingChangesNothing)
{
    modales.stop();
    FixerHorloge(QDateTime(QDate(2026, 3, 10), QTime(10, 30), QTimeZone(3600)));
    std::set<std::string> classes;
    size_t boutons = 0;
    for (const TCommandeMenu& commande : TableCommandes()) {
        if (commande.copie == CopieReference::Aucune || commande.separation == 0) continue;
        SCOPED_TRACE(commande.gestionnaire);
        const auto ouvrir = [&] { return OuvrirFenetreAPasEssai(*f, modales, commande); };
        QPointer<QWidget> w = ouvrir();
        if (!w) continue;
        classes.insert(w->metaObject()->className());
        const size_t n = BoutonsPasEssai(w).size();
        std::vector<std::vector<std::string>> apres;
        for (size_t k = 0; k < n; ++k) {
            ASSERT_TRUE(w);
            const std::vector<QAbstractButton*> pas = BoutonsPasEssai(w);
            ASSERT_EQ(pas.size(), n);
            QAbstractButton* b = pas[k];
            SCOPED_TRACE(b->text().toStdString() + " " + b->toolTip().toStdString() + " #" + std::to_string(k));
            ++boutons;
            EffacerMessagesEnregistres();
            const std::vector<std::string> avant = ControlesMontres(w);
            const std::vector<QImage> images = ImagesEchecBibliotheque(w);
            EchouerAuProchainAppel();
            QTest::mouseClick(b, Qt::LeftButton);
            MontrerBoitesEnAttente();
            ASSERT_TRUE(w);
            if (EssaiPorteEphemeride == nullptr) {
                // The step asked the library: it failed, and nothing moved.
                EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
                EXPECT_TRUE(ImagesEchecBibliotheque(w) == images) << "the step drew after all";
                const std::vector<std::string> echec = ControlesMontres(w);
                ASSERT_EQ(echec.size(), avant.size());
                for (size_t i = 0; i < avant.size(); ++i) EXPECT_EQ(echec[i], avant[i]) << "control " << i;
                EffacerMessagesEnregistres();
                QTest::mouseClick(b, Qt::LeftButton);
                MontrerBoitesEnAttente();
            }
            EssaiPorteEphemeride = nullptr;
            EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
            apres.push_back(ControlesMontres(w));
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The same steps in a window that never met a failure.
        QPointer<QWidget> seul = ouvrir();
        ASSERT_TRUE(seul);
        for (size_t k = 0; k < n; ++k) {
            const std::vector<QAbstractButton*> pas = BoutonsPasEssai(seul);
            ASSERT_EQ(pas.size(), n);
            QTest::mouseClick(pas[k], Qt::LeftButton);
            MontrerBoitesEnAttente();
            ASSERT_TRUE(seul);
            EXPECT_EQ(ControlesMontres(seul), apres[k]) << "the failed step counted, step #" << k;
        }
        seul->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The windows the program builds with steps: a mark lost everywhere would leave nothing tried.
    EXPECT_GE(classes.size(), 11u) << boutons << " buttons";
    std::string noms;
    for (const std::string& c : classes) noms += " " + c;
    std::printf("[ pas ] %zu buttons in %zu windows:%s\n", boutons, classes.size(), noms.c_str());
}

// "Transits exacts (liste)", everything ticked, to 2036, "Calculer", then the window's × while its
// search runs: the search stops, the window goes once the click has returned, and nothing of it is

// An action a window lets through unguarded to the event loop (a menu item of the comparison
// window, clicked in its menu bar) that ends by an exception half-way, once it has written into the
// tables (the printed space-time chart computed again, its next library call failing as soon as a
// table differs from what the click found): the window keeps the chart it had, and the tables hold
// the chart they held before the click.
TEST_F(FenetresEchecBibliotheque, AnActionEndingByAnExceptionGivesTheWindowItsChartBack)
{
    qputenv("VESPRA_PRINT_PDF", (dossier / "page.pdf").string().c_str());
    PreparerReponses({ReponseMessage::Oui});  // the prenatal New Moon
    QPointer<QWidget> w = OuvrirNouvelle("Juxtaposeaunatal1Click");
    ASSERT_TRUE(w);
    auto* barre = w->findChild<QMenuBar*>();
    ASSERT_NE(barre, nullptr);
    const auto cliquer = [barre](const QString& texte) {
        for (QAction* a : barre->actions())
            if (a->text() == texte) {
                QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(a).center());
                return true;
            }
        return false;
    };
    ASSERT_TRUE(cliquer(QStringLiteral("Spatio-temp")));
    MontrerBoitesEnAttente();
    const TEtatTheme tables = TEtatTheme::Lire();
    const TChoixTheme choix = TChoixTheme::Lire();
    ASSERT_NE(ThemeFenetre(w), nullptr);
    const TEtatTheme sien = *ThemeFenetre(w);
    ASSERT_NE(sien.Ecarts(tables), std::vector<std::string>{});
    EffacerMessagesEnregistres();
    // The first call to the library once the action has changed the window's chart it was lent
    // fails as an allocation fails.
    static const TEtatTheme* trouvees = nullptr;
    trouvees = &sien;
    EssaiPorteEphemeride = [] {
        if (TEtatTheme::Lire().Ecarts(*trouvees).empty()) return;
        EssaiPorteEphemeride = nullptr;
        throw std::bad_alloc();
    };
    ASSERT_TRUE(cliquer(QStringLiteral("Imprimer")));
    EXPECT_EQ(EssaiPorteEphemeride, nullptr) << "the action never asked the library";
    MontrerBoitesEnAttente();
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
    EXPECT_EQ(TEtatTheme::Lire().Ecarts(tables), std::vector<std::string>{});
    EXPECT_EQ(TChoixTheme::Lire().Ecarts(choix), std::vector<std::string>{});
    ASSERT_TRUE(w);
    ASSERT_NE(ThemeFenetre(w), nullptr);
    EXPECT_EQ(ThemeFenetre(w)->Ecarts(sien), std::vector<std::string>{});
    EXPECT_EQ(PretsOuverts(), 0u);
}

// left in the tables.
TEST_F(FenetresEchecBibliotheque, TheExactTransitsListClosedDuringItsSearch)
{
    QPointer<QWidget> w = Ouvrir("TFormTransitList");
    ASSERT_TRUE(w);
    const TEtatTheme natal = TEtatTheme::Lire();
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Tout")) QTest::mouseClick(b, Qt::LeftButton);
    const QList<QSpinBox*> annees = w->findChildren<QSpinBox*>();
    ASSERT_GE(annees.size(), 2);
    // "Début", then "Fin".
    annees[1]->setValue(2036);
    ASSERT_LE(annees[0]->value(), 2036);
    QPushButton* calculer = BoutonEchecBibliotheque(w, QStringLiteral("Calculer"));
    ASSERT_NE(calculer, nullptr);
    bool fermeeEnCours = false;
    QTimer::singleShot(150, [w, &fermeeEnCours] {
        if (!w || !ActionEnCours(w)) return;
        fermeeEnCours = true;
        QCloseEvent croix;
        QApplication::sendEvent(w, &croix);
    });
    QElapsedTimer duree;
    duree.start();
    QTest::mouseClick(calculer, Qt::LeftButton);
    const qint64 ms = duree.elapsed();
    EXPECT_TRUE(fermeeEnCours);
    EXPECT_LT(ms, 5000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(TEtatTheme::Lire().Ecarts(natal), std::vector<std::string>{});
    EXPECT_EQ(PretsOuverts(), 0u);
}

}  // namespace

namespace {

// Every registered window, closed during each of its computing buttons' actions: at once as the
// button is released, inside the action, and again from the first event loop the action runs. No
// crash, the window goes once the action has returned, nothing of it is left in the tables and no
// loan stays open.
class FenetresFermeesEnAction : public FenetresEchecBibliotheque {};

TEST_F(FenetresFermeesEnAction, EveryWindowClosedDuringEachOfItsButtons)
{
    TEtatTheme natal = TEtatTheme::Lire();
    std::vector<std::string> restees, tables;
    int fermetures = 0;
    for (const std::string& classe : FenetresEnregistrees()) {
        if (classe == "TFormAffSmpl") continue;
        SCOPED_TRACE(classe);
        for (size_t n = 0;; ++n) {
            FermerFenetresAjoutees(depart);
            natal.Remettre();
            QPointer<QWidget> w = Ouvrir(classe);
            if (!w) break;
            std::vector<QAbstractButton*> boutons;
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (qobject_cast<QPushButton*>(b) && b->isVisibleTo(w) && b->isEnabled() &&
                    BoutonDeCalcul(b))
                    boutons.push_back(b);
            if (n >= boutons.size()) break;
            QPointer<QAbstractButton> b = boutons[n];
            const std::string nom = classe + " \"" + b->text().toStdString() + "\"";
            bool pendant = false;
            QObject::connect(b, &QAbstractButton::released, [w, &pendant] {
                if (!w || !ActionEnCours(w)) return;
                pendant = true;
                QTimer::singleShot(0, [w] {
                    if (w) w->close();
                });
                w->close();
            });
            QTimer::singleShot(0, b, [b] {
                b->click();
                QCoreApplication::exit(0);
            });
            QCoreApplication::exec();
            ++fermetures;
            EXPECT_TRUE(pendant) << nom;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (w && w->isVisible()) restees.push_back(nom);
            // A button that opened a chart of its own in a new chart window made that chart the
            // program's: the natal chart's window is opened again for the next one.
            // So did a window whose close shows a rectified record on the chart window: the tables
            // then hold the chart window's chart.
            if (f->ZoneMdi()->subWindowList().size() > 1 ||
                (!natal.EnPlace() && theme && theme->Theme().EnPlace())) {
                theme = qobject_cast<TFormAffSmpl*>(OuvrirThemeEssai(*f, NatalEchecBibliotheque));
                ASSERT_NE(theme, nullptr);
                natal = TEtatTheme::Lire();
            } else if (!natal.EnPlace()) {
                // The window, and the tables it left holding another chart than the program's.
                std::string ecarts;
                for (const std::string& e : natal.Ecarts(TEtatTheme::Lire())) ecarts += " " + e;
                tables.push_back(nom + ":" + ecarts);
            }
            EXPECT_EQ(PretsOuverts(), 0u) << nom;
            EffacerMessagesEnregistres();
        }
    }
    EXPECT_GT(fermetures, 50);
    EXPECT_EQ(restees, std::vector<std::string>{});
    EXPECT_EQ(tables, std::vector<std::string>{});
}

}  // namespace

namespace {

// The cosmogram's opening as the program runs it, for a profiler (`valgrind --tool=callgrind
// --toggle-collect='*OuvrirCosmoMesure*' … --gtest_also_run_disabled_tests
// --gtest_filter='*MesureOuvertureCosmo*'`): what the chart loan costs beside the window's own
// work. Left out of the ordinary runs.
void OuvrirCosmoMesure(const std::function<QWidget*()>& ouvrir)
{
    QPointer<QWidget> w = ouvrir();
    ASSERT_TRUE(w);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) QCoreApplication::processEvents();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FenetresEchecBibliotheque, DISABLED_MesureOuvertureCosmo)
{
    const TEtatTheme natal = TEtatTheme::Lire();
    OuvrirCosmoMesure([this] {
        QWidget* w = CreerFenetreEnregistree("TFormCosmo", f.get());
        if (w) w->show();
        return w;
    });
    EXPECT_TRUE(natal.EnPlace());
}

}  // namespace
