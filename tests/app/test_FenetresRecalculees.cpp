// A window computed again is the window opened afresh. Every window a menu command opens with a
// button that computes it again (its first step, else its "Actualiser" or "Calculer"), opened on a
// natal chart; then, as a user changes them, another house system applied in the options, "Lune
// noire moyenne" turned in the menu, Chiron ticked or unticked in "Sélection des planètes" and
// another client's chart window made the active one; then that button pressed: its pictures, pixel
// for pixel, and its printed page, mark for mark, are those of the same window opened on the same
// chart under the new settings and pressed the same way. A window that kept a part of what it
// computed as it opened (its natal houses, the bodies of the old selection, one wheel of two)
// shows it here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "tests/app/FenetresAPasEssai.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/LignesPage.h"
#include "tests/support/OptionsEssai.h"
#include "tests/support/SelectionPlanetesEssai.h"

namespace {

const TFicheClient NatalRecalcul = {"Durand,Marie", "", "15/06/1984", "14h08m00", "Paris", "48.52", "2.20", "0", ""};
const TFicheClient AutreRecalcul = {"Martin,Paul", "", "01/01/1980", "13h00m00", "Marseille", "43.18", "5.24", "0", ""};

QString TexteBoutonRecalcul(const QAbstractButton* b)
{
    QString t = b->text().toLower();
    t.remove(QLatin1Char('&'));
    return t.trimmed();
}

// The button that makes the window compute again: its first step, else its "Actualiser",
// "Calculer" or "Recalculer"; nullptr when it has none.
QAbstractButton* BoutonRecalcul(QWidget* w)
{
    const std::vector<QAbstractButton*> pas = BoutonsPasEssai(w);
    if (!pas.empty()) return pas.front();
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(w) || !b->isEnabled()) continue;
        const QString t = TexteBoutonRecalcul(b);
        if (t == QStringLiteral("actualiser") || t == QStringLiteral("calculer") || t == QStringLiteral("calcul") ||
            t == QStringLiteral("recalculer"))
            return b;
    }
    return nullptr;
}

QAbstractButton* BoutonImprimerRecalcul(QWidget* w)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisibleTo(w) && b->isEnabled() && TexteBoutonRecalcul(b).startsWith(QStringLiteral("imprim"))) return b;
    return nullptr;
}

// What the window shows and prints after its button is pressed.
struct TVueRecalcul {
    std::vector<QImage> images;
    std::vector<QString> page;
};

class FenetresRecalculees : public TBalayageFenetresEssai {
protected:
    FenetresRecalculees() : TBalayageFenetresEssai("recalculees") {}

    // The window `commande` opens over the natal chart, its button pressed; then what it shows
    // and, printed, its page. Nothing when the command opens no window with such a button.
    QPointer<QWidget> Ouvrir(const TCommandeMenu& commande)
    {
        ActiverThemeEssai(*f, NatalRecalcul, true, depart);
        QPointer<QWidget> w = OuvrirFenetreAPasEssai(*f, modales, commande, [](QWidget* w) { return BoutonRecalcul(w) != nullptr; });
        // The window as the user meets it: shown at the size it takes on the screen (a maximised
        // one reaches it through the window system's events), before any button is pressed.
        QCoreApplication::processEvents();
        EffacerMessagesEnregistres();
        return w;
    }

    TVueRecalcul Presser(QWidget* w)
    {
        TVueRecalcul v;
        QAbstractButton* b = BoutonRecalcul(w);
        if (!b) return v;
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        for (const TImage* i : w->findChildren<TImage*>())
            if (i->isVisibleTo(w)) v.images.push_back(i->Picture());
        if (QAbstractButton* imprimer = BoutonImprimerRecalcul(w)) {
            TCanvasEnregistreur page(Printer().PageWidth(), Printer().PageHeight());
            Printer().RemplacerCanvas(&page);
            modales.start(20);
            QTest::mouseClick(imprimer, Qt::LeftButton);
            modales.stop();
            Printer().RemplacerCanvas(nullptr);
            v.page = LignesPageEnregistree(page);
        }
        EffacerMessagesEnregistres();
        return v;
    }

    // The settings turned to their other set, as a user turns them: the house system in the
    // options ("Appliquer"), the Black Moon in the menu, Chiron's tick in the planet selection
    // (whose "OK" opens a chart window); then another client's chart window opened and active.
    void ChangerReglages()
    {
        autres_ = !autres_;
        AppliquerSystemeMaisonsOptions(*f, autres_ ? 6 : 1);
        f->Action("Lunenoiremoyenne1Click")->trigger();
        TournerBoucleEssai();
        BasculerPlaneteSelection(*f, 13);
        if (HasFatalFailure()) return;
        ASSERT_EQ(SystemeMaisons, autres_ ? 6 : 1);
        ActiverThemeEssai(*f, AutreRecalcul, false, depart);
        EffacerMessagesEnregistres();
    }

    bool autres_ = false;
};

TEST_F(FenetresRecalculees, EveryWindowComputedAgainShowsAndPrintsWhatAFreshOneDoes)
{
    FixerHorloge(QDateTime(QDate(2026, 3, 10), QTime(10, 30), QTimeZone(3600)));
    ASSERT_EQ(SystemeMaisons, 1);
    std::set<std::string> vues;
    std::map<std::string, std::string> differentes;
    const char* seule = std::getenv("VESPRA_RECALCUL_FENETRE");  // one class, when looking into it
    for (const TCommandeMenu& commande : TableCommandes()) {
        if (commande.classe.empty() || commande.classe == "TFormAffSmpl" || !FenetreEnregistree(commande.classe)) continue;
        SCOPED_TRACE(commande.gestionnaire);
        QPointer<QWidget> w = Ouvrir(commande);
        if (!w) continue;
        const std::string classe = w->metaObject()->className();
        if ((seule && classe != seule) || !vues.insert(classe).second) continue;
        ChangerReglages();
        if (HasFatalFailure()) return;
        if (!w) {
            differentes[classe] = "closed";
            std::printf("[ recalcul ] %s (%s): closed as the settings changed\n", classe.c_str(), commande.gestionnaire.c_str());
            continue;
        }
        const TVueRecalcul recalculee = Presser(w);
        QPointer<QWidget> neuve = Ouvrir(commande);
        // A command may refuse under the new settings (a house system its technique cannot
        // reckon in), with its message: nothing fresh to compare with.
        if (!neuve) {
            std::printf("[ recalcul ] %s (%s): refused under the new settings\n", classe.c_str(), commande.gestionnaire.c_str());
            continue;
        }
        const TVueRecalcul fraiche = Presser(neuve);
        std::string ecarts;
        if (recalculee.images != fraiche.images) ecarts += " image";
        if (recalculee.page != fraiche.page) {
            ecarts += " page";
            for (size_t i = 0; i < std::max(recalculee.page.size(), fraiche.page.size()); ++i)
                if (i >= recalculee.page.size() || i >= fraiche.page.size() || recalculee.page[i] != fraiche.page[i]) {
                    std::printf("[ page ] %s, mark %zu:\n  %s\n  afresh: %s\n", classe.c_str(), i,
                                i < recalculee.page.size() ? recalculee.page[i].toStdString().c_str() : "(nothing)",
                                i < fraiche.page.size() ? fraiche.page[i].toStdString().c_str() : "(nothing)");
                    break;
                }
        }
        if (!ecarts.empty()) differentes[classe] = ecarts.substr(1);
        std::printf("[ recalcul ] %s (%s)%s\n", classe.c_str(), commande.gestionnaire.c_str(),
                    ecarts.empty() ? "" : (":" + ecarts).c_str());
    }
    ASSERT_EQ(SystemeMaisons, autres_ ? 6 : 1);
    // The quick ephemerides close as soon as another window becomes the active one, as they are
    // meant to: there is nothing left to compute again.
    EXPECT_EQ(differentes, (std::map<std::string, std::string>{{"TFormQuickEphem", "closed"}}));
    // A mark or a button lost everywhere would leave nothing tried.
    if (!seule) {
        EXPECT_GE(vues.size(), 10u);
    }
}

}  // namespace
