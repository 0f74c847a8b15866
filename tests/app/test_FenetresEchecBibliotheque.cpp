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
#include "tests/app/PrincipaleEssai.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const TFicheClient NatalEchecBibliotheque = {"Durand,Marie", "", "15/06/1984", "14h08m00", "Paris",
                                             "48.52",        "2.20", "0",  ""};

std::vector<std::string> ErreursEchecBibliotheque()
{
    std::vector<std::string> t;
    for (const MessageAffiche& m : MessagesEnregistres())
        if (m.type == TypeMessage::Erreur) t.push_back(m.texte);
    return t;
}

QPushButton* BoutonEchecBibliotheque(QWidget* w, const QString& texte)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == texte && b->isVisibleTo(w)) return b;
    return nullptr;
}

class FenetresEchecBibliotheque : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("echec-bibliotheque", avant);
        PreparerBalayageFenetres(f, modales, depart);
        if (HasFatalFailure()) return;
        QWidget* w = OuvrirThemeEssai(*f, NatalEchecBibliotheque);
        ASSERT_NE(w, nullptr);
        theme = qobject_cast<TFormAffSmpl*>(w);
        ASSERT_NE(theme, nullptr);
        EffacerMessagesEnregistres();
    }
    void TearDown() override
    {
        EssaiPorteEphemeride = nullptr;
        FermerFenetresAjoutees(depart);
        TerminerBalayageFenetres(f, modales, depart);
        TerminerPrincipaleEssai(dossier, avant);
    }
    // The window a menu command opens, as the user opens it.
    QWidget* Ouvrir(const std::string& classe)
    {
        std::set<QWidget*> avantOuverture;
        for (QWidget* w : QApplication::topLevelWidgets()) avantOuverture.insert(w);
        for (const TCommandeMenu& c : TableCommandes())
            if (c.classe == classe) {
                ExecuterGestionnaire(c.gestionnaire, f->Hote());
                break;
            }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!avantOuverture.count(w) && w->isVisible() && w->inherits(classe.c_str())) return w;
        return nullptr;
    }
    // The next position asked of the library fails as an allocation fails.
    static void EchouerAuProchainAppel()
    {
        EssaiPorteEphemeride = [] {
            EssaiPorteEphemeride = nullptr;
            throw std::bad_alloc();
        };
    }

    std::unique_ptr<TMainForm> f;
    fs::path dossier;
    std::string avant;
    QTimer modales;
    std::set<QWidget*> depart;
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
        EXPECT_EQ(ErreursEchecBibliotheque(), std::vector<std::string>{MemoireInsuffisante});
        ASSERT_TRUE(w);
        EXPECT_EQ(TEtatTheme::Lire().Ecarts(tables), std::vector<std::string>{});
        EXPECT_EQ(TChoixTheme::Lire().Ecarts(choix), std::vector<std::string>{});
        EXPECT_EQ(DrapeauxSwe, drapeaux);
        if (const TEtatTheme* apres = ThemeFenetre(w)) EXPECT_EQ(apres->Ecarts(avantFenetre), std::vector<std::string>{});
        EXPECT_EQ(PretsOuverts(), 0u);
        // The program goes on: the same action, without the failure, shows no box.
        EffacerMessagesEnregistres();
        c.agir(w);
        EXPECT_EQ(ErreursEchecBibliotheque(), std::vector<std::string>{});
        if (w != theme) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "Transits exacts (liste)", everything ticked, to 2036, "Calculer", then the window's × while its
// search runs: the search stops, the window goes once the click has returned, and nothing of it is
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
