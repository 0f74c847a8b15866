// A chart window on a laptop's desktop (1366 x 768, a task bar under it) shows every line it
// writes whole: each text's box lies inside its picture and inside the part of the picture its
// frame shows, down to the last line under the wheel ("Asc. profecté … Diviseur" of a solar
// return alone). Reached as a user reaches it: the natal chart, "Révolution Solaire", "OK",
// then "RS Seule".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/RevSol.h"
#include "tests/support/BureauGarde.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/app/PrincipaleEssai.h"

namespace {

const TFicheClient NatalLignesPied = {"Essai, Jean", "", "15/06/1985", "04h52m48", "Paris", "48.51", "2.21",
                                      "2.00.00", ""};

class LignesPiedTheme : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("lignes-pied", avant);
        // The laptop: its work area less a task bar 40 pixels high.
        ForcerEcranBureau(QRect(0, 0, 1366, 768));
        ForcerZoneBureau(QRect(0, 0, 1366, 728));
        // The chart window unit's own factory, in case an earlier test of the run replaced it.
        InstallerFabriqueFenetre(FenetreTheme::Theme, [] {
            CreerFenetreEnregistree("TFormAffSmpl", MainForm ? MainForm->ZoneMdi() : nullptr);
        });
        f = std::make_unique<TMainForm>();
        ASSERT_TRUE(f->FormCreate());
        f->setWindowState(Qt::WindowNoState);
        f->setGeometry(QRect(0, 22, 1366, 706));
        f->show();
        for (QWidget* w : QApplication::topLevelWidgets()) depart.insert(w);
    }
    void TearDown() override
    {
        FermerPrincipaleBureau(f, dossier, avant, depart);
    }
    // What of the chart window's texts is not shown whole.
    static std::string TextesCoupes(TFormAffSmpl* theme)
    {
        std::ostringstream s;
        TImage* image = theme->Image1;
        const TEncombrement* e = EncombrementDe(image->Canvas());
        if (!e) return "the picture does not remember its texts";
        // The part of the picture the frame shows, in the picture's coordinates.
        QRect vue = image->rect();
        for (QWidget* w = image->parentWidget(); w; w = w->parentWidget()) {
            const QRect r(image->mapFrom(w, QPoint(0, 0)), w->size());
            vue = vue.intersected(r);
            if (w == theme->window()) break;
        }
        const QRect bureau(image->mapFromGlobal(ZoneBureau().topLeft()), ZoneBureau().size());
        vue = vue.intersected(bureau);
        for (const QRect& b : e->BoitesTextes())
            if (!vue.contains(b))
                s << " [" << b.x() << "," << b.y() << " " << b.width() << "x" << b.height() << " outside "
                  << vue.x() << "," << vue.y() << " " << vue.width() << "x" << vue.height() << "]";
        return s.str();
    }
    std::filesystem::path dossier;
    std::string avant;
    TBureauGarde bureauDeDepart;  // the desktop given back after the test
    std::unique_ptr<TMainForm> f;
    std::set<QWidget*> depart;
};

TEST_F(LignesPiedTheme, TheSolarReturnAloneShowsItsLastLineWhole)
{
    QWidget* natal = OuvrirThemeEssai(*f, NatalLignesPied);
    ASSERT_NE(natal, nullptr);
    QCoreApplication::processEvents();
    auto* themeNatal = qobject_cast<TFormAffSmpl*>(natal);
    ASSERT_NE(themeNatal, nullptr);
    EXPECT_EQ(TextesCoupes(themeNatal), "");

    // The dialog runs modal: the year typed and "OK" clicked as the user does.
    QTimer::singleShot(0, [] {
        auto* dialogue = qobject_cast<TFormDataRS*>(QApplication::activeModalWidget());
        if (!dialogue) return;
        dialogue->MaskEdit1->selectAll();
        QTest::keyClicks(dialogue->MaskEdit1, "2026");
        QTest::mouseClick(dialogue->BitBtnOK, Qt::LeftButton);
    });
    TFormRS* rs = FenetreOuvertePar<TFormRS>([this] { CreerFenetreEnregistree("TFormDataRS", f.get()); });
    ASSERT_NE(rs, nullptr);
    QCoreApplication::processEvents();
    const QList<QMdiSubWindow*> avantRS = f->ZoneMdi()->subWindowList();
    rs->RSSeule1->trigger();
    QCoreApplication::processEvents();
    TFormAffSmpl* theme = nullptr;
    for (QMdiSubWindow* s : f->ZoneMdi()->subWindowList())
        if (!avantRS.contains(s)) theme = s->findChild<TFormAffSmpl*>();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(TypeTheme, "RS");
    // Its last line inside what it shows of its picture, on the desktop.
    EXPECT_EQ(TextesCoupes(theme), "");
}

}  // namespace
