// A window's paint reads what is in place and asks nothing of the library: what it draws was
// computed by the action that put it there, so a paint can neither fail as the library fails nor
// draw another moment's sky. Every registered window its menu command opens over a natal chart,
// painted again whole; and chart windows that took new charts while not seen ("Appliquer" with the
// main window hidden), drawn as they are shown and made active.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "app/Options.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/ThemeEssai.h"

namespace {

const TFicheClient FichesPeintures[3] = {
    FicheDurandParis1984(),
    FicheMartinMarseille1980(),
    FichePetitLille1975(),
};

// The requests the library received while the counter was on.
int64_t DemandesPeinture = 0;

// Counts the library's requests for the time of `action`: how many it received.
int64_t DemandesPendant(const std::function<void()>& action)
{
    DemandesPeinture = 0;
    EssaiDemandeBibliotheque = [] { ++DemandesPeinture; };
    action();
    EssaiDemandeBibliotheque = nullptr;
    return DemandesPeinture;
}

// The window and every widget of it painted again now, and what the paints queued run.
void RepeindreTout(QWidget* w)
{
    w->repaint();
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->isVisible()) c->repaint();
    QCoreApplication::sendPostedEvents();
}

class PeinturesSansBibliotheque : public TBalayageFenetresEssai {
protected:
    PeinturesSansBibliotheque() : TBalayageFenetresEssai("peintures-sans-bibliotheque") {}
    void SetUp() override
    {
        TBalayageFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        FixerHorloge(QDateTime(QDate(2026, 3, 10), QTime(10, 30), QTimeZone(3600)));
        f->show();
    }
    void TearDown() override
    {
        EssaiDemandeBibliotheque = nullptr;
        FixerHorloge({});
        QCoreApplication::sendPostedEvents();
        FermerFenetresAjoutees(depart);
        TBalayageFenetresEssai::TearDown();
    }
    // The options opened from the main menu, a house system clicked and "Appliquer" pressed, the
    // dialog closed.
    void Appliquer(int systeme)
    {
        QPointer<TFormOptions> options = FenetreOuvertePar<TFormOptions>([&] {
            f->Action("AspectsDomificationOrientationClick")->trigger();
            TournerBoucleEssai();
        });
        ASSERT_NE(options, nullptr);
        options->RadiogroupDomif->button(systeme)->click();
        QTest::mouseClick(options->BitBtn3, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        if (options) options->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Every registered window its first menu command opens over a natal chart (the chart window
// itself included), then painted again whole, each of its widgets too: the library hears nothing.
TEST_F(PeinturesSansBibliotheque, NoRegisteredWindowsPaintAsksTheLibrary)
{
    QWidget* natal = ActiverThemeEssai(*f, FichesPeintures[0], true, depart);
    ASSERT_NE(natal, nullptr);
    std::vector<std::string> fautes;
    size_t peintes = 0;
    ASSERT_EQ(DemandesPendant([&] { RepeindreTout(f.get()); }), 0) << "the main window and the natal chart";
    for (const std::string& classe : FenetresEnregistrees()) {
        SCOPED_TRACE(classe);
        FermerFenetresAjoutees(depart);
        QPointer<QWidget> w = OuvrirParSaCommande(f->Hote(), classe);
        if (!w || !w->isVisible()) continue;
        ++peintes;
        if (const int64_t n = DemandesPendant([&] { RepeindreTout(w); }); n > 0)
            fautes.push_back(classe + ": " + std::to_string(n) + " requests to the library while painted");
    }
    FermerFenetresAjoutees(depart);
    EXPECT_EQ(fautes, std::vector<std::string>{});
    // The windows a menu command opens: a sweep that opened few would prove little.
    EXPECT_GE(peintes, 60u);
}

// Three chart windows on three charts take new houses while the main window is hidden, so that
// none is drawn inside the action; shown again, each drawn as it is seen and made active asks
// the library nothing: what it draws (its lunar points, its prenatal degrees, its side views) was
// computed with its chart.
TEST_F(PeinturesSansBibliotheque, ChartWindowsDrawnAfterTheSettingsChangedAskTheLibraryNothing)
{
    std::vector<QPointer<QWidget>> themes;
    for (int i = 0; i < 3; ++i) themes.emplace_back(ActiverThemeEssai(*f, FichesPeintures[i], i == 0, depart));
    for (const QPointer<QWidget>& t : themes) ASSERT_TRUE(t);
    f->ZoneMdi()->tileSubWindows();
    TournerBoucleEssai();
    ASSERT_EQ(SystemeMaisons, 1);

    f->hide();
    Appliquer(2);
    ASSERT_EQ(SystemeMaisons, 2);
    for (const QPointer<QWidget>& t : themes) {
        ASSERT_TRUE(t);
        EXPECT_EQ(qobject_cast<TFormAffSmpl*>(t.data())->Memo1->toPlainText().split('\n').value(4),
                  QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(1)))
            << "drawn while not seen";
    }
    const int64_t n = DemandesPendant([&] {
        f->show();
        TournerBoucleEssai();
        for (const QPointer<QWidget>& t : themes) {
            f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(t));
            TournerBoucleEssai();
            RepeindreTout(t);
        }
    });
    EXPECT_EQ(n, 0);
    for (const QPointer<QWidget>& t : themes) {
        ASSERT_TRUE(t);
        const auto* theme = qobject_cast<TFormAffSmpl*>(t.data());
        EXPECT_EQ(theme->Memo1->toPlainText().split('\n').value(4),
                  QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(2)));
    }
    Appliquer(1);
}

}  // namespace
