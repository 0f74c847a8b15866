// The main window keeps, for the active chart window, the rows of its chart (app/Main.h), and knows
// which chart window is the active one (FenetreThemeActive, app/AffSmpl.h). Both name the window
// the user looks at now, which is the one a command was started from only at the command's start:
// a technique's or a data window's action runs later, from a window opened on a chart of its own,
// while another chart window may be the active one. A window that read those rows or that window
// then would compute, mark or give the focus to another client's chart.
// The menu's commands read them once as they start (app/MenuCommandes.cpp, the print and derived
// commands of app/) and hand what a window needs as its opening value. This check reads every unit
// of techniques/ and data/ and fails on one that names the main window (its object, its header),
// the active chart window, or a read of the rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "VespraChemins.h"
#include "tests/support/CodeSansCommentaires.h"
#include "tests/support/SourcesProgramme.h"

namespace {

// What names the main window's rows or the active chart window in a unit's code, comments and
// literals aside; its include read from the raw text.
std::vector<std::string> LecturesDuCadre(const std::string& texte)
{
    static const std::regex lectures(
        R"(\b(MainForm|FenetreThemeActive|RelireDonnees|RelireDonneesPrincipales|RelireLignesTransfert|TMainForm)\b)");
    static const std::regex entete(R"(^\s*#\s*include\s*["<]app/Main\.h[">])");
    std::vector<std::string> trouves;
    const std::string code = CodeSansCommentaires(texte);
    std::istringstream lignesCode(code), lignesTexte(texte);
    std::string ligne;
    for (int n = 1; std::getline(lignesCode, ligne); ++n)
        for (auto m = std::sregex_iterator(ligne.begin(), ligne.end(), lectures); m != std::sregex_iterator(); ++m)
            trouves.push_back(std::to_string(n) + ": " + (*m)[1].str());
    for (int n = 1; std::getline(lignesTexte, ligne); ++n)
        if (std::regex_search(ligne, entete)) trouves.push_back(std::to_string(n) + ": app/Main.h");
    return trouves;
}

// The rule on a plant: each road a unit could take is found, in code only.
TEST(LignesDuCadre, TheCheckFindsEachRoadInCodeOnly)
{
    const struct {
        const char* texte;
        size_t trouves;
    } cas[] = {
        {"void f() { if (MainForm) MainForm->RelireDonnees(); }", 3},
        {"roue_ = FenetreThemeActive();", 1},
        {"RelireLignesTransfert(lignes);", 1},
        {"#include \"app/Main.h\"\nint x;", 1},
        {"  #include <app/Main.h>", 1},
        {"CreerFenetreEnregistree(\"TFormSynDom\", MainForm, ouverture);", 1},
        // A comment or a message may name them; another word that holds them is not them.
        {"// the active one (FenetreThemeActive) as the command found it\nint x;", 0},
        {"Informer(\"MainForm\");", 0},
        {"/* RelireDonnees */ int MainFormat = 0; TFormAffSmpl* FenetreThemeActiveeX;", 0},
        {"#include \"app/MainWindow.h\"", 0},
    };
    for (const auto& c : cas) EXPECT_EQ(LecturesDuCadre(c.texte).size(), c.trouves) << c.texte;
}

TEST(LignesDuCadre, NoTechniqueOrDataUnitReadsTheMainWindowsRowsOrItsActiveChartWindow)
{
    const std::filesystem::path racine = std::filesystem::path(VESPRA_RESOURCES_DIR).parent_path();
    const std::vector<SourceProgramme> sources = SourcesProgramme(racine, {"techniques", "data"});
    ASSERT_GT(sources.size(), 100u) << racine;
    std::map<std::string, std::vector<std::string>> fautes;
    for (const SourceProgramme& s : sources) {
        std::vector<std::string> t = LecturesDuCadre(s.texte);
        if (!t.empty()) fautes[s.nom] = std::move(t);
    }
    EXPECT_EQ(fautes, (std::map<std::string, std::vector<std::string>>{}))
        << "units of techniques/ or data/ that reach the main window's rows or its active chart window: "
           "a window takes its chart window or its values from its opening value";
}

}  // namespace
