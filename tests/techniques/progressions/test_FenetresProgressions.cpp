// The keys of the progression windows: F1 opens each one's own page, shipped with the program,
// and Escape closes the window.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPointer>
#include <QUrl>

#include <filesystem>
#include <functional>

#include "VespraChemins.h"
#include "core/OutilsThemeCalcul.h"
#include "platform/Aide.h"
#include "techniques/progressions/DecProg.h"
#include "techniques/progressions/NLPeriod.h"
#include "techniques/progressions/Pr_Asc.h"
#include "techniques/transits/FixtureTransits.h"

namespace fs = std::filesystem;

namespace {

class FenetresProgressions : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        fs::copy(fs::path(VESPRA_RESOURCES_DIR) / "help", dossier / "help", fs::copy_options::recursive);
        InstallerOuvreurAide([this](const QUrl& url) {
            ouvertes.push_back(url);
            return true;
        });
        FicheCourante = TFicheClient{"Equinoxe,Test", "", "20/03/2000", "08h35m00", "Paris", "48.52", "002.20", "1", ""};
        TypeTheme = "Natal";
        CalculerThemeCourant(0.12f);
        CopierRadix();
    }
    void TearDown() override
    {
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
    } cas[] = {{"DeclinaisonsProgressees.htm", [] { return new TFormDecProg; }},
               {"NoeudsLunairesProgresses.htm", [] { return new TFormNLPeriod; }},
               {"ProgressionsAscMC.htm", [] { return new TFormPr_Asc; }}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.page);
        ouvertes.clear();
        QPointer<QWidget> fenetre = c.creer();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(fenetre, &f1);
        ASSERT_EQ(ouvertes.size(), 1u);
        EXPECT_EQ(ouvertes[0].toLocalFile(), QString::fromStdString((dossier / "help" / c.page).string()));
        QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(fenetre, &echap);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fenetre.isNull());
    }
}

}  // namespace
