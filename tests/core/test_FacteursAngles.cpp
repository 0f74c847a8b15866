// Degrees and radians convert through the two factors of core/Angles.h, `DegVersRad` and
// `RadVersDeg`, never a factor written inline: the tree once held a dozen private spellings of
// them, some in single precision, and a reader could not tell a conversion from a formula. The
// test reads every C++ source of the tree (the program, its tests, bench and tools) and names
// each line that writes the factor out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "VespraChemins.h"
#include "support/SourcesProgramme.h"

namespace {

namespace fs = std::filesystem;

// Pi over 180 and 180 over Pi, spaced or not, 180 written as a whole number or with a decimal
// point, Pi as its names (Pi, M_PI) or its digits (3.14159…), the names and the numbers whole;
// and the factors' own values written out (0.0174532…, 57.29577…), whatever the digits after, where
// they stand as a factor or a value of their own (after an operator, a bracket or "="), rounded to
// seven digits too; a table of orbs that lists one degree among its values, comma after comma, is
// data.
const std::regex& FacteurEnLigne()
{
    static const std::regex motif(R"((^|[^\w.])(Pi|M_PI|3\.14159\d*)\s*/\s*180(\.0*)?($|[^\w.])|)"
                                  R"((^|[^\w.])180(\.0*)?\s*/\s*(Pi|M_PI|3\.14159\d*)($|\W)|)"
                                  R"(([*/=<>(]\s*|^\s*)(0\.01745329|0\.0174533(?!\d)|57\.29577|57\.2958(?!\d))\d*|)"
                                  R"((^|[^\w.])(0\.01745329|0\.0174533(?!\d)|57\.29577|57\.2958(?!\d))\d*f?\s*[*/])");
    return motif;
}

// The lines of the tree's C++ sources that write a factor inline, "file:line: text"; core/Angles.h,
// where the two factors are defined, is left out.
std::vector<std::string> FacteursEnLigne(const fs::path& racine)
{
    std::vector<std::string> trouves;
    const auto sources =
        SourcesProgramme(racine, {"app", "bench", "core", "data", "drawing", "platform", "techniques", "tests", "tools"});
    for (const SourceProgramme& s : sources) {
        if (s.nom == "core/Angles.h") continue;
        std::istringstream f(s.texte);
        int n = 0;
        for (std::string ligne; std::getline(f, ligne);) {
            ++n;
            if (std::regex_search(ligne, FacteurEnLigne()))
                trouves.push_back(s.nom + ":" + std::to_string(n) + ": " + ligne);
        }
    }
    return trouves;
}

TEST(FacteursAngles, TheRuleKnowsEveryInlineSpelling)
{
    struct Cas {
        const char* ligne;
        bool enLigne;
    };
    const Cas cas[] = {
        // Each line cut in two between the name and the number, so that this source does not
        // itself hold what it looks for.
        {"x = a * Pi" " / 180;", true},
        {"x = a * M_PI" "/180.0;", true},
        {"x = a * 180" " / Pi;", true},
        {"x = (a * 180.0" " / M_PI) / 15;", true},
        {"x = 180" "/Pi * a;", true},
        {"const double r = 3.14159265358979323846" " / 180;", true},
        {"x = 180.0" " / 3.14159;", true},
        {"CalculerThemeCourant(7 * 0.0174532" "92519943295f);", true},
        {"y = x * 57.2957" "7951308232;", true},
        {"x = 10.0174532" "9;", false},
        {"x = 3.14159" " / 18;", false},
        {"constexpr double UnDegre = 0.0174532" "92519943295;", true},
        {"} else if (ecart <= 0.0174532" "92) {", true},
        {"if (d < 0.017453" "3) return s;", true},
        {"x = a * 57.295" "8;", true},
        {"double Pas = 0.0174534" "67052868495;", false},
        {"const float Orbes[3] = {0.20943952f, 0.0174532" "9f, 0.02617994f};", false},
        {"x = a * DegVersRad;", false},
        {"x = a * RadVersDeg / 15;", false},
        {"x = DeuxPi" " / 1800;", false},
        {"x = 1180" " / Pi2;", false},
        {"x = Pi" " / 18;", false},
    };
    for (const Cas& c : cas) EXPECT_EQ(std::regex_search(std::string(c.ligne), FacteurEnLigne()), c.enLigne) << c.ligne;
}

TEST(FacteursAngles, NoSourceWritesTheFactorInline)
{
    const fs::path racine = fs::path(VESPRA_RESOURCES_DIR).parent_path();
    ASSERT_TRUE(fs::is_regular_file(racine / "core" / "Angles.h"));
    const std::vector<std::string> trouves = FacteursEnLigne(racine);
    std::string liste;
    for (const std::string& t : trouves) liste += "\n  " + t;
    EXPECT_TRUE(trouves.empty()) << trouves.size()
                                 << " lines write a degree-radian factor inline; use DegVersRad or RadVersDeg "
                                    "(core/Angles.h):"
                                 << liste;
}

}  // namespace
