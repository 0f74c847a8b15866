// The dignity scoring on the chart of 1 January 2000, 12h00 UT at 48°52'N 2°20'E, Placidus.
// Expected values are worked out by hand from swetest's positions and cusps and the dignity,
// triplicity, terms and face tables:
//   Sun 280°22' (10°22' Capricorn), Moon 223°19' (13°19' Scorpio), Mercury 271°53',
//   Venus 241°34', Mars 327°58', Jupiter 25°15', Saturn 40°24'; Ascendant 26°45' Aries;
//   cusps 26.745 61.812 83.223 101.766 122.495 152.629 and their opposites; the Full Moon
//   before the chart (22 December 1999, 17h31 UT) at 90°25' (0°25' Cancer); the Part of Fortune
//   (Ascendant + Moon - Sun) at 329°42'. A Saturday: day ruler Saturn; the Sun 6.1 unequal hours
//   past its rising: seventh hour, the Moon's.
// Almuten figuris, by day, Egyptian terms, three triplicity rulers each:
//   Sun      1 (face of the Moon's place) + 7 (exaltation and triplicity of the Ascendant)
//            + 11 (house 10 once the cusp is moved back 8°)                                = 19
//   Moon     3 + 3 + 8 (syzygy's domicile and triplicity) + 1 + 10 (house 7) + 6 (hour)     = 31
//   Mercury  2 (Moon's term) + 3 (Fortune's triplicity) + 5 (house 9)                      = 10
//   Venus    3 + 3 + 4 + 1 + 4 (house 8)                                                   = 15
//   Mars     8 + 8 + 5 + 5 + 8 (house 11)                                                  = 34
//   Jupiter  2 + 4 + 3 + 3 + 12 (house 1)                                                  = 24
//   Saturn   5 + 5 + 10 + 12 (house 1) + 7 (day)                                           = 39
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/Cp1252.h"
#include "core/Datatp.h"
#include "core/Dignites.h"
#include "core/Fichiers.h"
#include "core/OutilsThemeCalcul.h"
#include "core/FichiersTravail.h"
#include "core/Varglob.h"
#include "support/DignitesEssai.h"
#include "support/ThemeEssai.h"
#include "core/Angles.h"

namespace {

namespace fs = std::filesystem;

class Dignites : public TDignitesEssai {
protected:
    Dignites() : TDignitesEssai("dignites", false) {}
    void SetUp() override
    {
        TDignitesEssai::SetUp();
        Options({"0", "0", "0", "0", "0", "0"});
        CalculerThemeCourant(0.12217305f);
        CopierRadix();
    }
    std::string Octets(const std::string& nom)
    {
        std::string o;
        for (const std::string& l : Lignes(nom)) o += l;
        return o;
    }
    std::vector<std::string> Lignes(const std::string& nom)
    {
        std::vector<std::string> l;
        EXPECT_TRUE(LireFichierTravail(nom, l)) << nom;
        return l;
    }
    static std::string Record(const std::string& octets, int p, int taille = 7)
    {
        std::string r;
        for (int k = 0; k < taille; ++k) r += (k ? " " : "") + std::to_string(static_cast<uint8_t>(octets[(p - 1) * taille + k]));
        return r;
    }
};

TEST_F(Dignites, TheFiveFilesOfTheTestChart)
{
    TDignitesAlmutens scoring;
    ASSERT_TRUE(CalculerDignitesAlmutens(nullptr, &scoring));
    const std::string dignites = Octets("Dignites.dta");
    ASSERT_EQ(dignites.size(), 49u);
    EXPECT_EQ(Record(dignites, 1), "7 5 4 6 5 6 2");  // Sun, Capricorn by day
    EXPECT_EQ(Record(dignites, 2), "5 0 5 3 1 2 4");  // Moon, 13° Scorpio
    EXPECT_EQ(Record(dignites, 6), "5 1 1 7 4 7 4");  // Jupiter, 25° Aries: Saturn's term, Venus's face

    const std::vector<std::string> pl = Lignes("AlmutenDesPl.dta");
    ASSERT_EQ(pl.size(), 7u);
    EXPECT_EQ(pl[0], "5\t7\t");  // Mars and Saturn tie at 5 on the Sun's place
    EXPECT_EQ(pl[1], "5\t");

    const std::string maisons = Octets("AlmutHouse.dta");
    ASSERT_EQ(maisons.size(), 60u);
    EXPECT_EQ(Record(maisons, 1, 5), "5 1 1 7 4");   // 26°45' Aries
    EXPECT_EQ(Record(maisons, 4, 5), "2 6 5 4 3");   // 11°46' Cancer
    EXPECT_EQ(Record(maisons, 10, 5), "7 5 4 6 5");  // 11°46' Capricorn, the computed cusp
    const std::vector<std::string> am = Lignes("AlmutenDesMaisons.dta");
    ASSERT_EQ(am.size(), 12u);
    EXPECT_EQ(am[0], "1\t");
    EXPECT_EQ(am[3], "2\t");
    EXPECT_EQ(am[9], "5\t7\t");

    EXPECT_EQ(Lignes("AlmFiguris.dta"), (std::vector<std::string>{"39", "19", "31", "10", "15", "34", "24", "39"}));
    EXPECT_EQ(scoring.maitreDuJour, 7);
    EXPECT_EQ(scoring.maitreDeLHeure, 2);
    EXPECT_EQ(scoring.jourSemaine, 6);
    // The readers spell the first file otherwise: one file.
    EXPECT_EQ(Lignes("Almfiguris.dta"), Lignes("AlmFiguris.dta"));
}

// The options' lines, one at a time and back: each changes the byte or score it governs.
TEST_F(Dignites, OptionLinesTurnTheirRulers)
{
    struct Cas {
        std::vector<std::string> options;
        std::string soleil, lune;
        int venus, mars, lune2;  // almuten figuris
    };
    const Cas cas[] = {
        {{"0", "0", "0", "0", "0", "0"}, "7 5 4 6 5 6 2", "5 0 5 3 1 2 4", 15, 34, 31},
        {{"0", "0", "0", "0", "0", "1"}, "7 5 4 6 5 6 2", "5 0 4 3 1 2 4", 15, 34, 31},  // Venus by day in water
        {{"0", "0", "0", "0", "0", "0"}, "7 5 4 6 5 6 2", "5 0 5 3 1 2 4", 15, 34, 31},  // back to Mars
        // Ptolemy: Mercury's term for the Sun; the Part of Fortune's term turns to Mars (+2).
        {{"0", "0", "1", "0", "0", "0"}, "7 5 4 3 5 6 2", "5 0 5 6 1 2 4", 15, 36, 31},
        // Simple triplicity: the first listed ruler alone scores, so the water signs of the Moon
        // and the syzygy score Venus whatever line 6 says; Mars loses 3 on the Sun, the Moon and
        // the syzygy, the Moon as much.
        {{"0", "1", "0", "0", "0", "0"}, "7 5 4 6 5 6 2", "5 0 5 3 1 2 4", 15, 25, 22},
        {{"0", "1", "0", "0", "0", "1"}, "7 5 4 6 5 6 2", "5 0 4 3 1 2 4", 15, 25, 22},
        // Cusps as computed: the Sun falls back into house 9 (5 points instead of 11), Venus,
        // 15' before cusp 8, into house 7 (10 instead of 4).
        {{"0", "0", "0", "1", "0", "0"}, "7 5 4 6 5 6 2", "5 0 5 3 1 2 4", 21, 34, 31},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.options[1] + c.options[2] + c.options[3] + c.options[5]);
        Options(c.options);
        TermesEgyptiens = true;  // as the settings loader sets it
        ASSERT_TRUE(CalculerDignitesAlmutens());
        const std::string d = Octets("Dignites.dta");
        EXPECT_EQ(Record(d, 1), c.soleil);
        EXPECT_EQ(Record(d, 2), c.lune);
        const std::vector<std::string> f = Lignes("AlmFiguris.dta");
        ASSERT_EQ(f.size(), 8u);
        EXPECT_EQ(f[4], std::to_string(c.venus));
        EXPECT_EQ(f[5], std::to_string(c.mars));
        EXPECT_EQ(f[2], std::to_string(c.lune2));
        EXPECT_EQ(f[1], c.options[3] == "1" ? "13" : "19");
        EXPECT_EQ(TermesEgyptiens, c.options[2] != "1");
    }
}

// The scoring keeps its shifted cusps to itself: a window holding the natal cusps finds them
// as they were.
TEST_F(Dignites, LeavesTheReferenceCuspsAsItFoundThem)
{
    float avantRadix[13], avantCourantes[13];
    std::copy(std::begin(CuspidesRadix), std::end(CuspidesRadix), avantRadix);
    std::copy(std::begin(Cuspides), std::end(Cuspides), avantCourantes);
    ASSERT_TRUE(CalculerDignitesAlmutens());
    for (int h = 1; h <= 12; ++h) {
        EXPECT_EQ(CuspidesRadix[h], avantRadix[h]) << h;
        EXPECT_EQ(Cuspides[h], avantCourantes[h]) << h;
    }
}

TEST_F(Dignites, FailuresNameTheFileAndTheFolderIsNeverWritten)
{
    fs::remove(dossier / "OptionsMedieval.def");
    std::string erreur;
    EXPECT_FALSE(CalculerDignitesAlmutens(&erreur));
    EXPECT_NE(erreur.find("OptionsMedieval.def"), std::string::npos) << erreur;

    // The five tables stay in the program's memory: a folder standing where a file of the
    // folder would go is no obstacle, and nothing is added.
    Options({"0", "0", "0", "0", "0", "0"});
    fs::create_directory(dossier / "Dignites.dta");
    std::vector<std::string> avant;
    for (const auto& e : fs::directory_iterator(dossier)) avant.push_back(e.path().filename().string());
    EXPECT_TRUE(CalculerDignitesAlmutens(&erreur)) << erreur;
    EXPECT_EQ(Octets("Dignites.dta").size(), 49u);
    std::vector<std::string> apres;
    for (const auto& e : fs::directory_iterator(dossier)) apres.push_back(e.path().filename().string());
    std::sort(avant.begin(), avant.end());
    std::sort(apres.begin(), apres.end());
    EXPECT_EQ(apres, avant);
}

// The edge cases of the house placement, on the routine itself (the sect is the Sun's altitude,
// tested against the library in test_Secte).
TEST(DignitesRegles, HousesAtTheirEdges)
{

    // Equal houses from 0° Aries, every cusp 30° on.
    double cuspides[13];
    for (int h = 1; h <= 12; ++h) cuspides[h] = (h - 1) * 30 * DegVersRad;
    double decalees[13];
    std::copy(std::begin(cuspides), std::end(cuspides), decalees);
    DecalerCuspides(decalees);
    struct Maison {
        double longitude;
        bool decalage;
        int maison;
    };
    const Maison cas[] = {
        {263, true, 10},   // 7° before cusp 10 (270°): house 10
        {262, true, 10},   // 8° before it: on the moved cusp, the house it opens
        {261.5, true, 9},  // farther: still house 9
        {294, true, 10},   // 6° before cusp 11 (300°): stays in house 10, that cusp moves 5°
        {296, true, 11},   // 4° before it: house 11
        {57.5, true, 3},   // 2.5° before cusp 3 (60°), which moves 3°
        {263, false, 9},
        {270, false, 10},  // exactly on a cusp: the house it opens
        {0, false, 1},
        {355, true, 1},    // 5° before the Ascendant
    };
    for (const Maison& m : cas)
        EXPECT_EQ(MaisonDuPoint(m.longitude * DegVersRad, m.decalage ? decalees : cuspides), m.maison) << m.longitude;
}

// The almutens of a place keep every tie.
TEST(DignitesRegles, AlmutensKeepEveryTie)
{
    struct Cas {
        TRegentsLieu r;
        std::vector<uint8_t> almutens;
    };
    const Cas cas[] = {
        {{7, 5, 4, 6, 5, 6, 2}, {5, 7}},  // Saturn 5, Mars 4 + 1
        {{5, 0, 5, 3, 1, 2, 4}, {5}},
        {{4, 2, 4, 6, 7, 0, 0}, {4}},
        {{6, 0, 1, 6, 1, 0, 0}, {6}},     // Jupiter 5 + 2, Sun 3 + 1
        {{3, 3, 7, 7, 7, 0, 0}, {3}},
        {{1, 0, 4, 4, 0, 0, 0}, {1, 4}},  // the Sun 5, Venus 3 + 2
        {{1, 0, 4, 4, 1, 0, 0}, {1}},     // the Sun 5 + 1 against Venus 5
    };
    for (size_t k = 0; k < std::size(cas); ++k) EXPECT_EQ(AlmutensDuLieu(cas[k].r), cas[k].almutens) << k;
}

}  // namespace
