// Every date written with its time goes through EcrireInstant, which rounds the instant once: a
// date floored from a Julian day beside a time rounded from the same Julian day shows 23:59:50 as
// its own day's "00h00". This check reads the program's sources and fails on a function that
// hands one Julian-day expression both to a date writer and, through JdVersHeureTU, to an hour
// writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "VespraChemins.h"
#include "tests/support/CodeSansCommentaires.h"
#include "tests/support/SourcesProgramme.h"

namespace {

// The first argument of the call whose parenthesis opens at `ouvre`, blanks removed.
std::string PremierArgumentEcriture(const std::string& s, size_t ouvre)
{
    std::string a;
    int d = 0;
    for (size_t i = ouvre + 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '(' || c == '[') ++d;
        if ((c == ')' || c == ']') && d-- == 0) break;
        if (c == ',' && d == 0) break;
        if (c != ' ' && c != '\n' && c != '\t') a += c;
    }
    return a;
}

// The bodies of the functions of a file: the blocks opened where only namespaces and classes are
// open (a lambda or a nested block belongs to its function).
std::vector<std::string> CorpsDesFonctionsEcriture(const std::string& s)
{
    std::vector<std::string> corps;
    std::vector<bool> transparents;  // namespace or class: its blocks are functions
    size_t debutInstruction = 0, debutCorps = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ';') debutInstruction = i + 1;
        if (c == '{') {
            const std::string avant = s.substr(debutInstruction, i - debutInstruction);
            const bool dehors = std::all_of(transparents.begin(), transparents.end(), [](bool t) { return t; });
            const bool transparent =
                dehors && std::regex_search(avant, std::regex(R"(\b(namespace|class|struct|union|enum)\b[^()]*$)"));
            if (dehors && !transparent) debutCorps = i;
            transparents.push_back(transparent);
            debutInstruction = i + 1;
        } else if (c == '}') {
            if (transparents.empty()) continue;
            const bool etaitFonction =
                !transparents.back() &&
                std::all_of(transparents.begin(), transparents.end() - 1, [](bool t) { return t; });
            transparents.pop_back();
            if (etaitFonction) corps.push_back(s.substr(debutCorps, i - debutCorps));
            debutInstruction = i + 1;
        }
    }
    return corps;
}

// "file: expression" for each function that writes one Julian day's date and time apart.
std::vector<std::string> EcrituresSepareesEcriture(const std::string& fichier, const std::string& texte)
{
    static const std::regex date(R"(\b(JdVersDate|JdVersDateBarres|JdVersDateCourte|JdVersDateInversee|JdVersJourMois)\s*\()");
    static const std::regex heure(R"(\bFormaterHeure\w*\s*\(\s*JdVersHeureTU\s*\()");
    std::vector<std::string> fautes;
    for (const std::string& c : CorpsDesFonctionsEcriture(CodeSansCommentaires(texte))) {
        std::set<std::string> dates;
        for (auto m = std::sregex_iterator(c.begin(), c.end(), date); m != std::sregex_iterator(); ++m)
            dates.insert(PremierArgumentEcriture(c, size_t(m->position() + m->length() - 1)));
        for (auto m = std::sregex_iterator(c.begin(), c.end(), heure); m != std::sregex_iterator(); ++m) {
            const std::string jd = PremierArgumentEcriture(c, size_t(m->position() + m->length() - 1));
            if (dates.count(jd)) fautes.push_back(fichier + ": " + jd);
        }
    }
    return fautes;
}

}  // namespace

TEST(EcritureInstants, TheCheckFindsADateAndATimeWrittenApart)
{
    const std::string faute = R"(
namespace {
std::string Ligne(double jd)
{
    // JdVersDate(jd) in a comment is no call.
    return JdVersDate(jd) + " - " + FormaterHeureHM(JdVersHeureTU(jd));
}
}
void TFormX::Champs(double jd)
{
    MaskEditDate->setText(VersQ(JdVersDateBarres(Jour + 1)));
    auto f = [&] { MaskEditHeure->setText(VersQ(FormaterHeureHMS( JdVersHeureTU(Jour+1) ))); };
}
void Autres(double a, double b) { t = JdVersDate(a) + FormaterHeureHM(JdVersHeureTU(b)); }
void Juste(double a) { t = EcrireInstant(a, TDateInstant::Points, " - ", THeureInstant::HM); }
)";
    EXPECT_EQ(EcrituresSepareesEcriture("x.cpp", faute), (std::vector<std::string>{"x.cpp: jd", "x.cpp: Jour+1"}));
}

TEST(EcritureInstants, NoDateIsWrittenApartFromItsTime)
{
    const std::filesystem::path racine = std::filesystem::path(VESPRA_RESOURCES_DIR).parent_path();
    std::vector<std::string> fautes;
    const std::vector<SourceProgramme> sources = SourcesProgramme(racine);
    for (const SourceProgramme& s : sources) {
        // Only a file that takes an hour from a Julian day can write one apart from its date.
        if (s.texte.find("JdVersHeureTU") == std::string::npos) continue;
        for (const std::string& faute : EcrituresSepareesEcriture(s.nom, s.texte)) fautes.push_back(faute);
    }
    EXPECT_GT(sources.size(), 300u);
    EXPECT_TRUE(fautes.empty()) << ::testing::PrintToString(fautes);
}
