// The keys of the progression windows: F1 opens each one's own page, shipped with the program,
// and Escape closes the window; the step pairs of their bars in their two orders.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QPointer>
#include <QUrl>

#include <filesystem>
#include <functional>

#include "VespraChemins.h"
#include "core/OutilsThemeCalcul.h"
#include "platform/Aide.h"
#include "techniques/directions/Dirrythm.h"
#include "techniques/progressions/DecProg.h"
#include "techniques/progressions/FenetresProgressions.h"
#include "techniques/progressions/NLPeriod.h"
#include "techniques/progressions/Pr_Asc.h"
#include "techniques/progressions/TPDyn2.h"
#include "techniques/transits/FixtureTransits.h"
#include "tests/support/FenetrePretee.h"
#include "support/ThemeEssai.h"

namespace fs = std::filesystem;

namespace {

// Each window is built on a natal chart computed beforehand, and the page it asks for is caught by
// a recording opener instead of being shown. The key test sends F1, compares the recorded URL with
// the help copy in the scratch folder, then sends Escape and watches the window disappear. The
// step pair test needs none of this and reads the button order from a bare layout.
class FenetresProgressions : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        // Without the recursive option, subfolders of the help would be left out of the copy.
        fs::copy(fs::path(VESPRA_RESOURCES_DIR) / "help", dossier / "help", fs::copy_options::recursive);
        InstallerOuvreurAide([this](const QUrl& url) {
            ouvertes.push_back(url);
            return true;
        });
        FicheCourante = FicheEquinoxeParis2000();
        TypeTheme = "Natal";
        CalculerThemeCourant(0.12f);
        CopierRadix();
    }
    void TearDown() override
    {
        // The opener captures this fixture, so it is removed before the fixture and its list of
        // URLs are destroyed.
        InstallerOuvreurAide(nullptr);
        FixtureTransits::TearDown();
    }
    std::vector<QUrl> ouvertes;
};

TEST_F(FenetresProgressions, F1OpensTheWindowsOwnPageAndEscapeClosesIt)
{
    struct Cas {
        const char* page;
        std::function<QWidget*()> creer;
    } cas[] = {{"DeclinaisonsProgressees.htm", [] { return CreerFenetrePretee<TFormDecProg>(); }},
               {"NoeudsLunairesProgresses.htm", [] { return CreerFenetrePretee<TFormNLPeriod>(); }},
               {"ProgressionsAscMC.htm", [] { return CreerFenetrePretee<TFormPr_Asc>(); }},
               {"Progressions.htm", [] { return CreerFenetrePretee<TFormTPDyn2>(); }},
               {"DirectionsRythmEtSolaires.htm", [] { return CreerFenetrePretee<TFormDirRythm>(); }}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.page);
        // Emptied for each window, so that exactly one URL, at index 0, belongs to this F1.
        ouvertes.clear();
        // QPointer turns null when the widget is destroyed, which makes the closing observable; a
        // raw pointer would dangle.
        QPointer<QWidget> fenetre = c.creer();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(fenetre, &f1);
        ASSERT_EQ(ouvertes.size(), 1u);
        EXPECT_EQ(ouvertes[0].toLocalFile(), QString::fromStdString((dossier / "help" / c.page).string()));
        QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(fenetre, &echap);
        // Deferred deletions wait for an event loop, which the test does not run, so they are
        // delivered here for all objects; otherwise a window deleted that way would still exist at
        // the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fenetre.isNull());
    }
}

TEST(PairesDePas, CaptionBetweenOrBeforeTheButtons)
{
    // A width of 0 expects buttons with no maximum set, while 32 and 22 must come back as their
    // minimum width. With devant true the caption leads, then plus and minus; with false it stands
    // between minus and plus.
    struct Cas { bool devant; int largeur; const char* ordre; } cas[] = {
        {false, 0, "- 1 an +"}, {true, 32, "1 an + -"}, {false, 22, "- 1 an +"}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.ordre);
        QWidget barre;
        auto* ligne = new QHBoxLayout(&barre);
        QPushButton *plus = nullptr, *moins = nullptr;
        CreerPaireDePas(ligne, &barre, "1 an", plus, moins, k.largeur, k.devant);
        QStringList textes;
        // Texts are gathered in layout order, left to right. An item without a widget gives null,
        // which both casts pass over.
        for (int i = 0; i < ligne->count(); ++i) {
            QWidget* w = ligne->itemAt(i)->widget();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) textes << b->text();
            if (auto* l = qobject_cast<QLabel*>(w)) textes << l->text();
        }
        EXPECT_EQ(textes.join(' ').toStdString(), k.ordre);
        ASSERT_TRUE(plus && moins);
        EXPECT_EQ(plus->text(), "+");
        EXPECT_EQ(moins->text(), "-");
        for (QPushButton* b : {plus, moins})
            if (k.largeur > 0)
                EXPECT_EQ(b->minimumWidth(), k.largeur);
            else
                EXPECT_EQ(b->maximumWidth(), QWIDGETSIZE_MAX);
    }
}

}  // namespace
