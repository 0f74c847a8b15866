// Tests press what a user presses: a test reaches a window's handlers through its events (QTest
// clicks and keys, menu actions), or calls them on a window it holds through the one helper that
// lends the window's chart (tests/support/FenetrePretee.h). A handler called on a window built
// outside the registry, or on a registered window whose chart is not lent, reads tables no click
// gives it. Read from the test sources, over every class the program registers:
//  - no test builds a registered window itself (`new T`, `std::make_unique<T>`, a `T` variable or
//    member): the registry builds it, with its chart, before any of its code runs;
//  - a window a test gets from `CreerFenetreEnregistree` and whose handlers it calls directly is
//    lent (`PreterThemeJusquAuRetrait`), or comes from `CreerFenetrePretee`.
// The chart window (TFormAffSmpl) is left out: it adopts the program's chart, its actions act on
// the chart windows' chart with or without a loan.
#include <gtest/gtest.h>

#include "VespraChemins.h"
#include "app/Fenetres.h"
#include "tests/support/CodeSansCommentaires.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const SuffixesGestionnaires = "(Click|DblClick|Change|KeyPress|KeyDown|KeyUp|MouseDown|MouseUp|MouseMove|Exit)";

// What breaks the rule in one test source, one line per fault.
std::vector<std::string> FautesEssai(const std::string& code, const std::vector<std::string>& classes)
{
    std::vector<std::string> fautes;
    for (const std::string& c : classes) {
        if (code.find(c) == std::string::npos) continue;
        const std::regex construit("(\\bnew\\s+" + c + "\\b|make_unique\\s*<\\s*" + c + "\\s*>|^[ \\t]*" + c +
                                   "\\s+\\w+\\s*[({;])",
                                   std::regex::multiline);
        for (auto it = std::sregex_iterator(code.begin(), code.end(), construit); it != std::sregex_iterator(); ++it)
            fautes.push_back("builds " + c + " outside the registry: " + it->str());
    }
    const std::regex enregistree("(\\w+)\\s*=[^;]*\\bCreerFenetreEnregistree\\s*\\(");
    std::set<std::string> variables;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), enregistree); it != std::sregex_iterator(); ++it)
        variables.insert((*it)[1]);
    for (const std::string& v : variables) {
        const std::regex appel("\\b" + v + "\\s*(->|\\.)\\s*\\w+" + SuffixesGestionnaires + "\\s*\\(");
        const std::regex prete("PreterThemeJusquAuRetrait\\s*\\(\\s*" + v + "\\b");
        std::smatch m;
        if (std::regex_search(code, m, appel) && !std::regex_search(code, prete))
            fautes.push_back("calls " + m.str() + " on a registered window whose chart it does not lend");
    }
    return fautes;
}

// The classes the program registers, read before any test runs: a test may stand in for a window
// or take its factory away for a while.
class TClassesAuDepart : public ::testing::Environment {
public:
    static std::vector<std::string>& Classes()
    {
        static std::vector<std::string> classes;
        return classes;
    }
    void SetUp() override { Classes() = FenetresEnregistrees(); }
};
[[maybe_unused]] ::testing::Environment* const EnvironnementClassesAuDepart =
    ::testing::AddGlobalTestEnvironment(new TClassesAuDepart);

TEST(EssaisPressentCommeLUtilisateur, NoTestCallsAHandlerOnAWindowWhoseChartIsNotLent)
{
    std::vector<std::string> classes;
    for (const std::string& c : TClassesAuDepart::Classes())
        if (c != "TFormAffSmpl") classes.push_back(c);
    ASSERT_GT(classes.size(), 80u);

    const fs::path racine = fs::path(VESPRA_RESOURCES_DIR).parent_path();
    const fs::path essais = racine / "tests";
    std::map<std::string, std::vector<std::string>> fautes;
    size_t lus = 0;
    for (const auto& e : fs::recursive_directory_iterator(essais)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(e.path());
        std::stringstream texte;
        texte << in.rdbuf();
        ++lus;
        const std::vector<std::string> f = FautesEssai(CodeSansCommentaires(texte.str()), classes);
        if (!f.empty()) fautes[fs::relative(e.path(), racine).generic_string()] = f;
    }
    ASSERT_GT(lus, 100u);

    for (const auto& [fichier, liste] : fautes) {
        std::string texte;
        for (const std::string& f : liste) texte += "\n  " + f;
        ADD_FAILURE() << fichier << ":" << texte;
    }
}

// The reading itself, on small sources: each way of building a window or calling it unlent is
// seen, and what the helper gives is not.
TEST(EssaisPressentCommeLUtilisateur, TheReadingSeesEachWayOfBreakingTheRule)
{
    const std::vector<std::string> classes = {"TFormDecennial"};
    const struct {
        const char* source;
        bool faute;
    } cas[] = {
        {"auto* f = new TFormDecennial;\nf->BtnCalculClick();", true},
        {"auto* f = new TFormDecennial(nullptr);", true},
        {"auto f = std::make_unique<TFormDecennial>();", true},
        {"  TFormDecennial fenetre;\n", true},
        {"auto* w = CreerFenetreEnregistree(\"TFormDecennial\", p);\nw->BtnCalculClick();", true},
        {"auto* w = CreerFenetreEnregistree(\"TFormDecennial\", p);\nPreterThemeJusquAuRetrait(w);\nw->BtnCalculClick();", false},
        {"auto* f = CreerFenetrePretee<TFormDecennial>();\nf->BtnCalculClick();", false},
        {"auto* f = qobject_cast<TFormDecennial*>(w);\n// new TFormDecennial\n", false},
        {"AfficherMessage(\"new TFormDecennial\");", false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(!FautesEssai(CodeSansCommentaires(c.source), classes).empty(), c.faute) << c.source;
}

}  // namespace
