// Two rules on the event loop, read from the program's sources, beside the behaviour the actions
// show (test_EvenementsApresLAction.cpp):
// - No action turns the event loop on its own: what waits in the queue (a second click, Esc, a
//   click elsewhere) would run in the middle of the action, on half-done state. A long search
//   turns it through the progress road alone (platform/Avancement.cpp), which sets such input
//   aside; a box or a dialog through its one runner.
// - Every modal box or dialog runs through ExecuterAuPremierPlan (platform/Dialogues.h), which
//   keeps it above a window that stays on top, shown and active: a box run by another road opens
//   behind such a window, and the program looks frozen while it waits for an answer. Qt's static
//   boxes and pickers (QMessageBox::warning, QFileDialog::getOpenFileName, QColorDialog::getColor…)
//   run their own loop and are refused alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "VespraChemins.h"
#include "tests/support/CodeSansCommentaires.h"
#include "tests/support/SourcesProgramme.h"

namespace {

// The places where a loop is turned, with the road each one is.
const std::map<std::string, std::string> BouclesAdmises = {
    {"platform/Avancement.cpp", "the progress of a long search, which sets the user's input aside"},
};
const std::map<std::string, std::string> ModalesAdmises = {
    {"platform/Dialogues.cpp", "ExecuterAuPremierPlan itself"},
    {"app/main.cpp", "the program's own event loop, which every action runs from"},
};

std::vector<std::string> Trouvees(const std::string& texte, const std::regex& motif)
{
    std::vector<std::string> r;
    const std::string code = CodeSansCommentaires(texte);
    for (auto it = std::sregex_iterator(code.begin(), code.end(), motif); it != std::sregex_iterator(); ++it)
        r.push_back(it->str());
    return r;
}

// The event loop turned by hand: pending events run, posted events sent, a loop of one's own.
std::vector<std::string> BouclesTournees(const std::string& texte)
{
    static const std::regex motif(R"(\b(processEvents|sendPostedEvents|qWait\w*)\s*\(|\bQEventLoop\b)");
    return Trouvees(texte, motif);
}

// A modal loop run by another road than ExecuterAuPremierPlan: a dialog's, a menu's or the
// application's exec, and Qt's static boxes and pickers, which run one of their own.
std::vector<std::string> ModalesDirectes(const std::string& texte)
{
    static const std::regex motif(
        R"((\.|->|::)\s*exec\s*\(|)"
        R"(\bQMessageBox\s*::\s*(information|warning|critical|question|about\w*)\s*\(|)"
        R"(\bQ(File|Input|Color|Font)Dialog\s*::\s*get\w*\s*\(|\bQProgressDialog\b)");
    return Trouvees(texte, motif);
}

TEST(BoucleEvenementsSources, TheRulesSeeEachRoad)
{
    struct Cas {
        const char* code;
        size_t boucles, modales;
    };
    const Cas cas[] = {
        {"QCoreApplication::processEvents();", 1, 0},
        {"QApplication::processEvents(QEventLoop::AllEvents, 20);", 2, 0},
        {"qApp->sendPostedEvents(nullptr, QEvent::DeferredDelete);", 1, 0},
        {"QEventLoop boucle; boucle.exec();", 1, 1},
        {"QTest::qWait(50);", 1, 0},
        {"TAboutBox2 boite(this);\n    boite.exec();", 0, 1},
        {"ok = d.exec() == QDialog::Accepted;", 0, 1},
        {"dialogue->exec();", 0, 1},
        {"menu.exec(QCursor::pos());", 0, 1},
        {"return app.exec();", 0, 1},
        {"const QColor c = QColorDialog::getColor(Qt::red, this, QString());", 0, 1},
        {"QString f = QFileDialog::getOpenFileName(this, t, d, filtre);", 0, 1},
        {"QFileDialog::getSaveFileName(this);", 0, 1},
        {"QInputDialog::getText(this, t, l);", 0, 1},
        {"QMessageBox::warning(this, t, m);", 0, 1},
        {"QProgressDialog p(this);", 0, 1},
        // The one runner, and words that only look like a loop.
        {"if (ExecuterAuPremierPlan(f) != QDialog::Accepted) return false;", 0, 0},
        {"// boite.exec(); QCoreApplication::processEvents();\nExecuterAuPremierPlan(boite);", 0, 0},
        {"Executer(commande); ExecuterCommande(\"x.exec()\"); execute(1);", 0, 0},
        {"QMessageBox boite(this); QFileDialog f(this); QColorDialog d(c, this);", 0, 0},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(BouclesTournees(c.code).size(), c.boucles) << c.code;
        EXPECT_EQ(ModalesDirectes(c.code).size(), c.modales) << c.code;
    }
}

TEST(BoucleEvenementsSources, NoActionTurnsTheEventLoopButTheProgressRoad)
{
    size_t lues = 0;
    const std::vector<std::string> fautes =
        FautesDesSources(std::filesystem::path(VESPRA_RESOURCES_DIR).parent_path(), BouclesAdmises, BouclesTournees, lues);
    EXPECT_GT(lues, 300u);
    EXPECT_TRUE(fautes.empty()) << ::testing::PrintToString(fautes);
}

TEST(BoucleEvenementsSources, EveryModalBoxRunsThroughExecuterAuPremierPlan)
{
    size_t lues = 0;
    const std::vector<std::string> fautes =
        FautesDesSources(std::filesystem::path(VESPRA_RESOURCES_DIR).parent_path(), ModalesAdmises, ModalesDirectes, lues);
    EXPECT_GT(lues, 300u);
    EXPECT_TRUE(fautes.empty()) << ::testing::PrintToString(fautes);
}

}  // namespace
