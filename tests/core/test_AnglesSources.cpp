// An angle is written in degrees: a glyph separation through SeparationGlyphes, any other angle
// as degrees times DegVersRad, a whole turn as DeuxPi. A radian written out as a number hides the
// angle it stands for and drifts from its siblings (the same 7° was written with four different
// roundings). Help pages are named bare, the only form OuvrirAide takes. This check reads the
// program's sources and fails on either.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "VespraChemins.h"
#include "core/Angles.h"
#include "tests/support/CodeSansCommentaires.h"
#include "tests/support/SourcesProgramme.h"

namespace {

// The numbers of a source text, comments and strings left out, that are a round angle (a
// multiple of a quarter degree up to a whole turn) written in radians with enough digits to
// mean it: "0.12217305f" (7°), "6.2831855" (360°). Short decimals ("0.5", "1.25") are left alone:
// they are factors, not angles.
std::vector<std::string> RadiansEcrits(const std::string& texte)
{
    static const std::regex nombre(R"((^|[^\w.])(\d+\.\d{5,})[fF]?\b)");
    std::vector<std::string> r;
    // A stored table's rounded radian (the very value orb tests compare against) is marked
    // "as stored" on its line and kept.
    std::string gardees;
    for (size_t debut = 0; debut < texte.size();) {
        size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        const std::string ligne = texte.substr(debut, fin - debut);
        if (ligne.find("// as stored") == std::string::npos) gardees += ligne;
        gardees += '\n';
        debut = fin + 1;
    }
    const std::string code = CodeSansCommentaires(gardees);
    for (auto it = std::sregex_iterator(code.begin(), code.end(), nombre); it != std::sregex_iterator(); ++it) {
        const std::string ecrit = (*it)[2].str();
        const double v = std::stod(ecrit);
        if (v <= 0 || v > DeuxPi + 1e-5) continue;
        const double degres = v * RadVersDeg, quart = std::round(degres * 4) / 4;
        if (quart > 0 && std::fabs(degres - quart) < 1e-6 * std::max(1.0, quart) && std::fabs(v - Pi) > 1e-12)
            r.push_back(ecrit);
    }
    return r;
}

TEST(AnglesSources, RadiansOfARoundAngleAreFoundWhereverWritten)
{
    struct Cas {
        const char* code;
        size_t trouves;
    };
    const Cas cas[] = {
        {"CalculerThemeCourant(0.12217305f);", 1},
        {"constexpr float Separation = 0.1308997f;  // 7.5 degrees", 1},
        {"EtalerAstresTheme2(6, 0.1308997f); x = 0.0261799395f;", 2},
        {"if (a[i] > DeuxPi) a[i] = 6.2831855;", 1},
        {"constexpr double ArcMaximum = 6.265732014659643;", 1},
        {"constexpr double OrbeMiroir = 0.008726646;  // 0.5 degree", 1},
        {"CalculerThemeCourant(SeparationGlyphes(7)); x = 3 * DegVersRad;", 0},
        {"// 0.12217305f in a comment", 0},
        {"0.0,  1.256637,  // as stored", 0},
        {"0.0,  1.256637,  // 72 degrees", 1},
        {"const double a = 365.242198, b = 0.5, c = 0.016872f, k = 0.017453467052868495;", 0},
        {"inline constexpr double Pi = 3.14159265358979323846;", 0},
    };
    for (const Cas& c : cas) EXPECT_EQ(RadiansEcrits(c.code).size(), c.trouves) << c.code;
}

TEST(AnglesSources, NoAngleInRadiansAndNoOldHelpPrefixInTheProgram)
{
    size_t lues = 0;
    const std::vector<std::string> fautes = FautesDesSources(
        std::filesystem::path(VESPRA_RESOURCES_DIR).parent_path(), {},
        [](const std::string& texte) {
            std::vector<std::string> trouves = RadiansEcrits(texte);
            if (texte.find("VspHelp.chm") != std::string::npos) trouves.push_back("VspHelp.chm");
            return trouves;
        },
        lues);
    EXPECT_GT(lues, 300u);
    EXPECT_TRUE(fautes.empty()) << ::testing::PrintToString(fautes);
}

}  // namespace
