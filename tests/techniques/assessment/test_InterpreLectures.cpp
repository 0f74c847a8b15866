// The readings of the interpretation window: facts and keys on tables, then each reading over the
// 1980 birth at Paris with a source of texts whose body is the key, so that the document shows
// which keys were asked and in what order. Positions from swetest.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "core/Angles.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/TextesInterpretation.h"
#include "core/Varglob.h"
#include "FixtureNaissanceT1.h"
#include "techniques/assessment/InterpreLectures.h"

namespace {

// A source whose entries are the key itself, recording every (file, key) asked; the files named
// in `absents` are missing.
class TSourceCles : public TSourceTextes {
public:
    // Answers with one entry made of the key alone, so a composed paragraph shows which key
    // produced it. The mode is ignored, so a test sees the same answer whatever mode a reading
    // asks with.
    bool Entrees(const std::string& fichier, const std::string& cle, TModeEntrees, std::vector<TCorpsEntree>& entrees,
                 std::string* erreur) override
    {
        // Tested before the request is recorded: a file in `absents` leaves no trace in
        // `demandes`, which therefore holds only requests that were answered.
        if (absents.count(fichier)) {
            // The caller may pass a null pointer for the message. The file name is part of the
            // text because a test looks for it in the composition's error.
            if (erreur) *erreur = "Impossible de lire le fichier " + fichier;
            return false;
        }
        demandes.emplace_back(fichier, cle);
        entrees = {{cle}};
        return true;
    }
    // Reads the same set as Entrees, so the two agree on what is missing, and records nothing: an
    // existence test never counts as a key asked.
    bool Existe(const std::string& fichier) override { return !absents.count(fichier); }
    // Both file and key must match exactly. A request refused because its file is missing counts
    // as not asked.
    bool Demandee(const std::string& fichier, const std::string& cle) const
    {
        return std::find(demandes.begin(), demandes.end(), std::make_pair(fichier, cle)) != demandes.end();
    }
    // In order of asking, with duplicates kept. It is not cleared between compositions, so a test
    // that runs several readings on one source sees the requests of all of them.
    std::vector<std::pair<std::string, std::string>> demandes;
    // May be changed between two compositions on the same source, to run a reading again with
    // other files missing.
    std::set<std::string> absents;
};

// The copy keeps the paragraphs' order and count, so an index from RangLecture is valid in it too.
std::vector<std::string> TextesLecture(const TComposition& c)
{
    std::vector<std::string> t;
    for (const TParagraphe& p : c.Paragraphes) t.push_back(p.texte);
    return t;
}

// Returns the first paragraph with exactly this text, or null. The pointer goes into the
// composition's own list, so use it before anything more is composed.
const TParagraphe* ParagrapheLecture(const TComposition& c, const std::string& texte)
{
    for (const TParagraphe& p : c.Paragraphes)
        if (p.texte == texte) return &p;
    return nullptr;
}

// Index of the first paragraph with this text, used to check what follows it. Rule out npos before
// adding 1: the sum would wrap to 0 and point at the first paragraph.
size_t RangLecture(const TComposition& c, const std::string& texte)
{
    for (size_t i = 0; i < c.Paragraphes.size(); ++i)
        if (c.Paragraphes[i].texte == texte) return i;
    return std::string::npos;
}

// The functions under test work in radians, while the tests write their longitudes and orbs in
// degrees.
double RadLecture(double degres) { return degres * DegVersRad; }

// ---- Facts and keys ---------------------------------------------------------------------------

TEST(InterpreFaits, SignsKeysAndModalities)
{
    struct Cas {
        double longitude;
        int32_t signe;
    };
    // Signs count from 1, thirty degrees each: 280.2244 / 30 is 9.34, nine full signs, so sign 10.
    // Two cases sit just either side of 30°.
    for (const Cas& c : std::vector<Cas>{{0, 1}, {29.9999, 1}, {30.0001, 2}, {280.2244, 10}, {359.99, 12}})
        EXPECT_EQ(SigneLecture(RadLecture(c.longitude)), c.signe) << c.longitude;

    struct Croix {
        int32_t asc, mc;
        const char* cle;
        const char* ligne;
    };
    // The key and the sentence name the axes in opposite orders: the key puts the MC's modality
    // first, the sentence the Ascendant's. Ascendant 5 (fixed) with MC 1 (cardinal) gives
    // "_Card-Fixe", but "Asc-Dsc en signes Fixes" comes first in the line.
    for (const Croix& c : std::vector<Croix>{
             {3, 12, "_Mut-Mut", "Axe Asc-Dsc en signes Mutables et Axe MC-FC en signes Mutables"},
             {5, 1, "_Card-Fixe", "Axe Asc-Dsc en signes Fixes et Axe MC-FC en signes Cardinaux"},
             {1, 10, "_Card-Card", "Axe Asc-Dsc en signes Cardinaux et Axe MC-FC en signes Cardinaux"},
             {9, 2, "_Fixe-Mut", "Axe Asc-Dsc en signes Mutables et Axe Mc-FC en signes Fixes"},
         }) {
        EXPECT_EQ(CleCroixIncarnation(c.asc, c.mc), c.cle);
        EXPECT_EQ(LigneCroixIncarnation(c.asc, c.mc), c.ligne);
    }
    // The number is 1000 + 12 × (Sun's sign - 1) + Moon's sign: for Sun 10 and Moon 3, 1000 + 108
    // + 3 = 1111. Swapping the arguments would give 1034, so the order matters.
    EXPECT_EQ(CleSoleilLune(1, 1), "_1001");
    EXPECT_EQ(CleSoleilLune(12, 12), "_1144");
    EXPECT_EQ(CleSoleilLune(10, 3), "_1111");
    // Indexed by the aspect number that also ends a transit code: 0 is the conjunction, 5 the
    // trine, 8 the opposition.
    const char* familles[9] = {"CJN", "HAR", "DIS", "HAR", "DIS", "HAR", "DIS", "150", "DIS"};
    for (int n = 0; n <= 8; ++n) EXPECT_EQ(FamilleAspect(n), familles[n]) << n;
}

TEST(InterpreFaits, HousesOnPlainAndShiftedCusps)
{
    // The 1980 birth's Placidus cusps (swetest -house2.35,48.8667,P).
    const double degres[13] = {0,        26.4817620,  61.6547140,  83.0960056,  101.6401251, 122.3474253, 152.4220748,
                               206.4817620, 241.6547140, 263.0960056, 281.6401251, 302.3474253, 332.4220748};
    // Entry 0 is a filler, so that a house number indexes its own cusp. The cusps pass through
    // float while the tested longitudes stay double, so the case "on the first cusp" may differ
    // from it by a rounding and must still give house 1.
    float cuspides[13];
    for (int h = 0; h <= 12; ++h) cuspides[h] = static_cast<float>(RadLecture(degres[h]));
    double plain[13], decale[13];
    // The same cusps are prepared twice, without and with the shift that lets a point shortly
    // before a cusp count in the house it is about to enter.
    CuspidesLecture(cuspides, false, plain);
    CuspidesLecture(cuspides, true, decale);
    struct Cas {
        double x;
        bool decaler;
        int32_t maison;
    };
    // The Sun, 1.4° before the MC at 281.64°, stays in house 9 on plain cusps. The point at 20°
    // lies past cusp 12 (332.42°) and before cusp 1 (26.48°), so house 12 must be found across 0°.
    // The shifted cases place the MC's shift between 4° and 9°.
    const std::vector<Cas> cas = {
        {280.2244, false, 9},        // the Sun
        {89.7362, false, 3},         // the Moon
        {26.4817620, false, 1},      // on the first cusp
        {20.0, false, 12},
        {281.6401 - 4, false, 9},    // 4° before the MC
        {281.6401 - 4, true, 10},    // ... in house 10 once the cusps are shifted
        {281.6401 - 9, true, 9},     // 9° before it stays in 9
        {26.4817620 - 7.9, true, 1}, // within 8° of the Ascendant
    };
    for (const Cas& c : cas) {
        const double* cusp = c.decaler ? decale : plain;
        EXPECT_EQ(MaisonLecture(RadLecture(c.x), cusp, cusp[1]), c.maison) << c.x << (c.decaler ? " shifted" : "");
    }
    // A point exactly on a cusp belongs to the house that the cusp opens, shifted or not.
    for (int h = 1; h <= 12; ++h) {
        // The cusp is passed back exactly as it was computed, so no rounding enters and the test
        // is one of strict or inclusive comparison.
        EXPECT_EQ(MaisonLecture(plain[h], plain, plain[1]), h);
        EXPECT_EQ(MaisonLecture(decale[h], decale, decale[1]), h);
    }
}

TEST(InterpreFaits, AspectsWithinTheOrbAndTheLunarPhase)
{
    const double orbe = RadLecture(8);
    // The result is the distance from the exact aspect, in radians, and a negative value means
    // outside the orb. The limit itself is included; 8.01° apart is already out.
    EXPECT_EQ(EcartAspectLecture(orbe, 0, 0, orbe), orbe);  // at the limit: found
    EXPECT_LT(EcartAspectLecture(RadLecture(10), RadLecture(18.01), 0, orbe), 0);
    // The natal Sun and Jupiter are 120.0354426° apart; less the 120° of aspect 5, 0.0354426°
    // remains, about 2 minutes of arc. The natal reading prints the same gap as 00°02'.
    EXPECT_NEAR(EcartAspectLecture(RadLecture(280.2244310), RadLecture(160.1889884), 5, orbe), RadLecture(0.0354426), 1e-9);

    struct Cas {
        double elongation;
        int32_t phase, voisine;
    };
    // Phases are 45° wide, counted from 1, and `voisine` is the phase across a boundary that is
    // close, or 0. At 42° the phase is 1 and 45° is 3° away, so the neighbour is 2; exactly 180°
    // opens phase 5 with 4 as neighbour; 169.5° is over 10° from 180°, so none.
    for (const Cas& c : std::vector<Cas>{{42, 1, 2}, {3, 1, 8}, {180, 5, 4}, {169.5118, 4, 0}, {359, 8, 1}, {20, 1, 0}}) {
        // The Moon comes first, then the Sun. With the Sun at 100° the last elongations run past a
        // full turn (459° for 359°), so the difference has to be brought back into one circle.
        const TPhaseLunaire p = PhaseLunaireLecture(RadLecture(100 + c.elongation), RadLecture(100));
        EXPECT_EQ(p.phase, c.phase) << c.elongation;
        EXPECT_EQ(p.voisine, c.voisine) << c.elongation;
    }
}

TEST(InterpreFaits, TransitHitsAndTheirGroups)
{
    // A planet standing still far from every aspect point: no hit, no group.
    // Natal points that no longitude between 5° and 15° aspects but for the Sun at 10°.
    const double natal[6] = {0, RadLecture(10), RadLecture(50), RadLecture(200), RadLecture(260), RadLecture(320)};
    // 1 January 2025 at 0h, the middle of the scan and the month expected in the single-pass title
    // below.
    const double j0 = 2460676.5;
    // A state is a longitude and its rate per day. The rate of zero also checks that a body at a
    // standstill yields no false hit.
    auto immobile = [](int32_t, double) { return TEtatAngle{RadLecture(333), 0}; };
    EXPECT_TRUE(ChercherPassagesTransits(j0, natal, immobile).empty());
    EXPECT_TRUE(GrouperPassages({}).empty());

    // Jupiter going forward, back and forward again over the natal Sun (10°): three passes of one
    // conjunction, one group whose period runs from a month before the first to a month after
    // the last; the other planets stand still.
    auto station = [&](int32_t r, double t) {
        // Body 6 is Jupiter; holding the others at 333° leaves its passes as the only possible
        // hits.
        if (r != 6) return TEtatAngle{RadLecture(333), 0};
        const double d = t - j0;
        // Jupiter swings between 5° and 15° and is back at 10° every 40π days, about 125.7: the
        // passes fall at -125.7, 0 and +125.7 days, and the next at 251 is beyond its half year of
        // scan. The second value is the exact derivative of the first; change both together.
        return TEtatAngle{RadLecture(10 + 5 * std::sin(d / 40.0)), RadLecture(5 / 40.0 * std::cos(d / 40.0))};
    };
    const auto groupes = GrouperPassages(ChercherPassagesTransits(j0, natal, station));
    ASSERT_EQ(groupes.size(), 1u);
    EXPECT_EQ(groupes[0].size(), 3u);
    // A code is the transiting body × 1000, plus the natal point × 10, plus the aspect number:
    // 6010 is Jupiter (6), Sun (01), conjunction (0), and 10024 is Pluto (10), Moon (02), aspect
    // 4.
    EXPECT_EQ(groupes[0][0].code, 6010);
    // Jupiter's conjunction is looked up among the harmonious texts, although FamilleAspect(0)
    // gives CJN: a transit key does not simply follow the family table.
    EXPECT_EQ(CleTransit(groupes[0][0].code), "_JUP HAR SOL");
    EXPECT_EQ(TitreGroupeTransit(groupes[0]), "Jupiter Conjoint Soleil : " + JdVersMoisAnnee(groupes[0][0].jdUT - 30) +
                                                  " à " + JdVersMoisAnnee(groupes[0][2].jdUT + 30));
    // A single pass is titled by its own month, without the 30 days added on either side of a
    // longer group.
    EXPECT_EQ(TitreGroupeTransit({{7048, j0}}), "Saturne Opposé Vénus : JANVIER 2025");
    EXPECT_EQ(CleTransit(7048), "_SAT DIS VEN");
    EXPECT_EQ(CleTransit(10024), "_PLU DIS LUN");
}

TEST(InterpreFaits, PrintedPagesHoldOneLineLessThanTheirRows)
{
    struct Cas {
        int32_t lignes, parPage;
        std::vector<TPageImprimee> pages;
    };
    const std::vector<Cas> cas = {
        {0, 60, {}},
        {59, 60, {{0, 59}}},
        {60, 60, {{0, 59}, {59, 1}}},
        {118, 60, {{0, 59}, {59, 59}}},
        {119, 60, {{0, 59}, {59, 59}, {118, 1}}},
    };
    for (const Cas& c : cas) {
        const auto pages = PaginerLignes(c.lignes, c.parPage);
        // Must stop the test on a mismatch: the loop below indexes the expected pages by the
        // number of pages found.
        ASSERT_EQ(pages.size(), c.pages.size()) << c.lignes;
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].premiere, c.pages[i].premiere) << c.lignes;
            EXPECT_EQ(pages[i].nombre, c.pages[i].nombre) << c.lignes;
        }
    }
    // One unit of width per byte, so the limits below read as numbers of characters.
    auto mesure = [](const std::string& s) { return static_cast<int32_t>(s.size()); };
    // An empty line still gives one piece, so a blank line keeps its row on the page.
    EXPECT_EQ(CouperLigneImprimee("", 10, mesure), std::vector<std::string>{""});
    // The space stays at the end of its piece, so the pieces joined give back the line. "un deux "
    // takes 8 of 10 and "trois" would not fit; "trois " takes 6 and "quatre" would make 12.
    EXPECT_EQ(CouperLigneImprimee("un deux trois quatre", 10, mesure),
              (std::vector<std::string>{"un deux ", "trois ", "quatre"}));
    // A word wider than the line is cut wherever the width runs out, here after every 5
    // characters.
    EXPECT_EQ(CouperLigneImprimee("abcdefghijkl", 5, mesure), (std::vector<std::string>{"abcde", "fghij", "kl"}));
}

// ---- Readings over the 1980 birth ------------------------------------------------------------------

class LecturesT1 : public FixtureNaissanceT1 {
protected:
    // The base class goes first, because JourJulien is then read from the shared state to fill the
    // options.
    void SetUp() override
    {
        FixtureNaissanceT1::SetUp();
        options.jdNatal = JourJulien;
        options.equationNatale = static_cast<float>(CalculerEquationDuTemps(JourJulien));
    }
    // The text is what the readings print and `j0` is what they calculate from. Neither is derived
    // from the other, so a caller must give the same date in both forms.
    void Date(const char* texte, int j, int m, int a)
    {
        options.texteDate = texte;
        options.j0 = DateVersJd(j, m, a, 0);
    }
    TOptionsLecture options;
    // GoogleTest builds a new fixture object for each test, so the record of requests starts empty
    // every time.
    TSourceCles source;
};

TEST_F(LecturesT1, NatalReadingAsksThePrescribedKeys)
{
    TComposition c(source);
    const TEtatTheme natal = ThemeNatalLecture(fiche);
    LectureNatale(c, options, natal);
    const double swetest[11] = {0, 280.2244310, 89.7362078, 268.7205028, 312.0137818, 164.0564325,
                                160.1889884, 176.9922216, 234.0715469, 260.9408787, 201.6143411};
    // Within one second of arc. A wrong position stops the test here, since every sign, house and
    // aspect expected below depends on these longitudes.
    for (int p = 1; p <= 10; ++p) ASSERT_NEAR(natal.positions[p][6] * RadVersDeg, swetest[p], 1.0 / 3600) << p;

    const std::vector<std::string> t = TextesLecture(c);
    // Bodies go by house, and within a house by their number, not by longitude: in house VI Mars
    // (164°) comes before Jupiter (160°). The Sun, 1.4° before the MC, is listed in IX, so these
    // are the plain cusps.
    const std::vector<std::string> entete = {
        "Capricorne Ascendant Bélier", "M.C. en Capricorne", "",
        "Lune en maison III en Gémeaux", "Mars en maison VI en Vierge", "Jupiter en maison VI en Vierge",
        "Saturne en maison VI en Vierge", "Pluton en maison VI en Balance", "Uranus en maison VII en Scorpion",
        "Neptune en maison VIII en Sagittaire", "Soleil en maison IX en Capricorne",
        "Mercure en maison IX en Sagittaire", "Vénus en maison XI en Verseau"};
    const size_t debut = RangLecture(c, entete[0]);
    ASSERT_NE(debut, std::string::npos);
    // The lines must follow one another without a gap, and the blank one is blue like the rest.
    for (size_t i = 0; i < entete.size(); ++i) {
        EXPECT_EQ(t[debut + i], entete[i]);
        EXPECT_EQ(c.Paragraphes[debut + i].style.couleur, TCouleurLecture::Bleu) << entete[i];
    }
    EXPECT_EQ(t[0], "T1 Essai");  // the first name, then the name

    struct Attendu {
        const char* fichier;
        const char* cle;
    };
    // A three-digit ending is a sign and M with two digits a house: "_SOL 010" is the Sun in sign
    // 10, "_SOL M09" in house 9. "_G01 006" is the ruler of house 1 in sign 6, the Mars in Virgo
    // whose title is checked further on.
    for (const Attendu& a : std::vector<Attendu>{
             {"SunAndMoonInSigns.int", "_9999"}, {"SunAndMoonInSigns.int", "_1111"},
             {"PLinSign.int", "_SOL 010"}, {"PLinSign.int", "_LUN 003"}, {"MerInSign.int", "_MER 009"},
             {"MerInSign.int", "_MER 009 SOL 010"}, {"VenInSign.int", "_VEN 011 SOL 010"},
             {"PLinSign.int", "_ASC 001"}, {"PLinSign.int", "_M.C 010"}, {"PLinHouse.int", "_SOL M09"},
             {"PLinHouse.int", "_VEN M11"}, {"PLinHouse.int", "_PLU M06"}, {"Retrogradations.int", "_JUP RET"},
             {"AspInRadix.int", "_SOL HAR JUP"}, {"AspInRadix.int", "_MAR CJN JUP"},
             {"House_Ruler_in_Sign.int", "_G01 006"}, {"House_Ruler_in_Sign.int", "_G10 006"},
             {"Natal_House_Ruler_in_House.int", "_G01 M06"}, {"Croix_Incarnation.int", "_Card-Card"},
             // The door is point 26, half the arc from Uranus (234.07°) forward to Saturn (176.99°):
             // 25°32' Aries, just before the Ascendant (26°29').
             {"PorteInHouse.int", "_PIN M12"}, {"PorteInSign.int", "_PIN 001"}, {"Phases_Lune.int", "_PHASE 004"}})
        EXPECT_TRUE(source.Demandee(a.fichier, a.cle)) << a.fichier << " " << a.cle;
    // Only a retrograde planet has its text asked, and the Ascendant, which opens house 1 by
    // definition, has no house text.
    EXPECT_FALSE(source.Demandee("Retrogradations.int", "_SAT RET"));
    EXPECT_FALSE(source.Demandee("PLinHouse.int", "_ASC M01"));
    // Phase 4 alone, far from its boundaries.
    EXPECT_EQ(std::count_if(source.demandes.begin(), source.demandes.end(),
                            [](const auto& d) { return d.first == "Phases_Lune.int"; }),
              1);

    const TParagraphe* aspect = ParagrapheLecture(c, "Soleil Trigone  Jupiter (00°02')");
    // Needed before the style is read and before the next paragraph is reached by index.
    ASSERT_NE(aspect, nullptr);
    EXPECT_EQ(aspect->style.attribut, StyleGras);
    EXPECT_EQ(t[RangLecture(c, "Soleil Trigone  Jupiter (00°02')") + 1], "_SOL HAR JUP");
    EXPECT_NE(ParagrapheLecture(c, "Mars, maître de 1 en Vierge"), nullptr);
    EXPECT_NE(ParagrapheLecture(c, "Saturne, maître de 10 en Maison 6"), nullptr);
    const TParagraphe* croix = ParagrapheLecture(c, "Axe Asc-Dsc en signes Cardinaux et Axe MC-FC en signes Cardinaux");
    ASSERT_NE(croix, nullptr);
    EXPECT_EQ(croix->style.attribut, StyleGras);
    // 89.7362° - 280.2244° + 360° is 169.5118°, or 169°30.7': the minutes are cut, not rounded.
    // Being over 10° from the boundary at 180°, it brings no notice of a phase limit.
    EXPECT_NE(ParagrapheLecture(c, "Distance Lune-Soleil : 169°30'"), nullptr);
    EXPECT_EQ(ParagrapheLecture(c, "Angle Lune-Soleil à la limite d'une phase (- de 5°)"), nullptr);
    // The general Sun/Moon text: first line bold black; the pair's second line marked.
    EXPECT_EQ(ParagrapheLecture(c, "_9999")->style.attribut, StyleGras);
}

TEST_F(LecturesT1, AMissingFileStopsTheReadingKeepingWhatWasComposed)
{
    // Two kinds of missing file at once: the aspects file stops the reading and is the one named,
    // while the door's absence is not what the error reports.
    source.absents = {"AspInRadix.int", "PorteInHouse.int"};
    TComposition c(source);
    const TEtatTheme natal = ThemeNatalLecture(fiche);
    LectureNatale(c, options, natal);
    EXPECT_TRUE(c.Arretee());
    EXPECT_NE(c.Erreur().find("AspInRadix.int"), std::string::npos);
    EXPECT_NE(ParagrapheLecture(c, "Capricorne Ascendant Bélier"), nullptr);
    EXPECT_NE(ParagrapheLecture(c, "_SOL 010"), nullptr);
    // The heading of a later section is absent: nothing more is composed after the stop.
    EXPECT_EQ(ParagrapheLecture(c, "----------     La croix d'incarnation    ----------"), nullptr);

    // The invisible door's files alone are skipped without a word.
    source.absents = {"PorteInHouse.int", "PorteInSign.int"};
    // A new composition, because the first one is stopped. The set of missing files has just been
    // replaced, so the aspects file can be read again.
    TComposition sansPorte(source);
    LectureNatale(sansPorte, options, natal);
    EXPECT_FALSE(sansPorte.Arretee());
    EXPECT_EQ(ParagrapheLecture(sansPorte, "----------     Porte Invisible    ----------"), nullptr);
    EXPECT_NE(ParagrapheLecture(sansPorte, "Phase lunaire"), nullptr);
}

TEST_F(LecturesT1, MajorAspectsUseTheirOwnFamilies)
{
    TComposition c(source);
    LectureAspectsMajeurs(c, ThemeNatalLecture(fiche));
    EXPECT_TRUE(source.Demandee("AspectsMaj_in_Natal.int", "_CON GEN ERA"));
    EXPECT_TRUE(source.Demandee("AspectsMaj_in_Natal.int", "_SOL TRI JUP"));
    EXPECT_TRUE(source.Demandee("AspectsMaj_in_Natal.int", "_MAR CJN JUP"));
    // This file has its own family names, such as TRI for the trine that the natal reading asks as
    // HAR; a key with HAR would belong to the other file.
    for (const auto& d : source.demandes) EXPECT_EQ(d.second.find("HAR"), std::string::npos) << d.second;
    EXPECT_EQ(ParagrapheLecture(c, "_CON GEN ERA")->style.attribut, StyleItalique);
}

TEST_F(LecturesT1, TransitsOfTheFirstOfJanuary2025)
{
    Date("01.01.2025", 1, 1, 2025);
    TComposition c(source);
    LectureTransits(c, options, ThemeNatalLecture(fiche));
    // 180 days either side of 1 January 2025 for the faster two, and 360 for the slower three.
    EXPECT_NE(ParagrapheLecture(c, "Périodes étudiées - Jupiter et Saturne : du 05.07.2024 au 30.06.2025"), nullptr);
    EXPECT_NE(ParagrapheLecture(c, "Uranus, Neptune et Pluton : du 07.01.2024 au 27.12.2025"), nullptr);
    struct Groupe {
        const char* titre;
        const char* cle;
    };
    // A title may begin before the scan does: the first starts in June 2024 though the scan opens
    // on 5 July, because 30 days are taken off the first pass.
    for (const Groupe& g : std::vector<Groupe>{{"Jupiter Trigone Vénus : JUIN 2024 à MARS 2025", "_JUP HAR VEN"},
                                               {"Saturne Opposé Mars : SEPTEMBRE 2024 à JANVIER 2025", "_SAT DIS MAR"}}) {
        const size_t i = RangLecture(c, g.titre);
        ASSERT_NE(i, std::string::npos) << g.titre;
        EXPECT_EQ(c.Paragraphes[i].style.couleur, TCouleurLecture::Rouge);
        EXPECT_EQ(c.Paragraphes[i + 1].texte, g.cle);
    }
    // The node's house, then its text.
    const std::vector<std::string> t = TextesLecture(c);
    ASSERT_GE(t.size(), 2u);
    // The house is taken from the line itself and then used to rebuild both the line and the key,
    // so the test ties the two together without fixing the house. The key pads to two digits:
    // house 5 would give "_013 M05".
    const std::string maison = t[t.size() - 2].substr(std::string("Noeud Nord en maison ").size());
    EXPECT_EQ(t[t.size() - 2], "Noeud Nord en maison " + maison);
    EXPECT_EQ(t.back(), "_013 M" + std::string(maison.size() == 1 ? "0" : "") + maison);
}

TEST_F(LecturesT1, NewAndFullMoonsAfterTheDate)
{
    Date("25.03.2025", 25, 3, 2025);
    TComposition c(source);
    LectureLunaisons(c, options, ThemeNatalLecture(fiche));
    // Guards the indexes up to 5 used below. Each lunation takes three paragraphs, with the title
    // first and the text third.
    ASSERT_GE(c.Paragraphes.size(), 6u);
    // 9° Aries lies before the Ascendant at 26°29', hence house XII and the key "_NL12". The full
    // Moon at 203°19' is likewise short of cusp 7 at 206°29', hence house VI: the cusps are not
    // shifted here.
    EXPECT_EQ(c.Paragraphes[0].texte, "Nouvelle Lune du 29.03.2025 en maison XII à 09Bél00");
    EXPECT_EQ(c.Paragraphes[0].style.attribut, StyleGras);
    EXPECT_EQ(c.Paragraphes[2].texte, "_NL12");
    EXPECT_EQ(c.Paragraphes[3].texte, "Pleine Lune du 13.04.2025 en maison VI à 23Bal19");
    EXPECT_EQ(c.Paragraphes[5].texte, "_PL06");
    EXPECT_EQ(c.Paragraphes.size(), 11u * 3);
}

TEST_F(LecturesT1, ProgressedMoonAndBlackMoon)
{
    Date("01.01.2025", 1, 1, 2025);
    const TEtatTheme natal = ThemeNatalLecture(fiche);
    TComposition c(source);
    LectureLuneProgressee(c, options, natal);
    // 45 years after birth: the day of progression is 45 days later, 15 February 1980.
    EXPECT_EQ(c.Paragraphes[1].texte, "Pour la date du 01.01.2025");
    // Searching from position 0 only makes this a test of the beginning; the time of day that
    // follows is left open.
    EXPECT_EQ(c.Paragraphes[2].texte.rfind("Date de la progression correspondante 15.02.1980 - ", 0), 0u)
        << c.Paragraphes[2].texte;
    for (const auto& d : source.demandes)
        if (d.first == "LunPr_in_Aspects.int" && d.second.substr(d.second.size() - 3) == "LUN") {
            // An aspect of the progressed Moon to the natal Moon is asked under the one word ASP,
            // whatever the aspect, instead of a family name.
            EXPECT_EQ(d.second.substr(0, 9), "_LUN ASP ") << d.second;
        }

    TComposition n(source);
    LectureLuneNoire(n, options, natal);
    ASSERT_EQ(n.Paragraphes.size(), 4u);
    EXPECT_EQ(n.Paragraphes[0].texte.rfind("Lune Noire 01.01.2025 en maison ", 0), 0u);
    EXPECT_EQ(n.Paragraphes[3].texte.substr(0, 3), "_LN");
}

TEST_F(LecturesT1, SolarReturnOf2025AtParis)
{
    // Taken before the return is prepared, because that preparation rewrites the shared chart and
    // record.
    const TEtatTheme natal = ThemeNatalLecture(fiche);
    FicheCourante = fiche;
    // Works on FicheCourante, which must hold the birth beforehand. The return of year 2025 may
    // fall just before New Year, as here, so the record's date ends up in 2024.
    const double jdRS = PreparerRevolutionSolaire(2025, options.jdNatal);
    EXPECT_EQ(TypeTheme, "RSI");
    EXPECT_EQ(FicheCourante.Date, "31/12/2024");
    // swetest: the Sun back at 280.2244310° on 31.12.2024 at 10h07m55 UT.
    EXPECT_NEAR(jdRS, 2460675.5 + (10 + 7 / 60.0 + 55 / 3600.0) / 24, 1.5 / 86400);
    TComposition c(source);
    // TEtatTheme::Lire() takes the shared tables as they now stand, so it must come after
    // PreparerRevolutionSolaire to give the return's chart and not the natal one.
    LectureRevolutionSolaire(c, options, natal, TEtatTheme::Lire(), jdRS);
    EXPECT_EQ(c.Paragraphes[0].texte, "Révolution solaire pour  T1 Essai");
    EXPECT_EQ(c.Paragraphes[2].texte, "Paris : 48N52 - 002E21");
    struct Attendu {
        const char* fichier;
        const char* cle;
    };
    // The return's houses from swetest -house2.35,48.8667,P at that moment: Ascendant 328°22'
    // (Aquarius), MC 255°52' (Sagittarius), the Sun and the Moon in house 11, Jupiter 2°35' from
    // the IC; the return Ascendant falls in natal house 11; Mercury 1°48' from natal Neptune.
    for (const Attendu& a : std::vector<Attendu>{
             {"Asc_and_MC_RS_in_Sign.int", "_M01 011"}, {"Asc_and_MC_RS_in_Sign.int", "_M10 009"},
             {"Pl_in_Angle_RS.int", "_006"}, {"ASC_RS_in_Natal_Houses.int", "_M01 M11"},
             {"Sun_Moon_in_House_RS.int", "_001 M11"}, {"Pl_RS_in_House_RS.int", "_LUN M11"},
             {"CJN_PL_RS_to_PL_RADIX.int", "_003 009"}, {"Pl_in_Quartes.int", "_001 Q04"}})
        EXPECT_TRUE(source.Demandee(a.fichier, a.cle)) << a.fichier << " " << a.cle;
    EXPECT_NE(ParagrapheLecture(c, "Jupiter angulaire au fond du Ciel (02°35')"), nullptr);
    EXPECT_NE(ParagrapheLecture(c, "Mercure annuel conjoint Neptune natal (01°48')"), nullptr);
    EXPECT_NE(ParagrapheLecture(c, "Maison 11 : 2"), nullptr);  // the Sun and the Moon
    EXPECT_NE(ParagrapheLecture(c, "Maison 1 : 2"), nullptr);   // Saturn and Neptune
    EXPECT_EQ(ParagrapheLecture(c, "Maison 4 : 1"), nullptr);   // Jupiter, angular, is in 3
    // The return Sun is never held against natal points.
    for (const auto& d : source.demandes)
        if (d.first == "CJN_PL_RS_to_PL_RADIX.int") {
            // Keys here begin with the return planet's number and end with the natal one's: "_003
            // 009" is Mercury on Neptune, so "_001" at the start would be the return Sun.
            EXPECT_NE(d.second.substr(0, 4), "_001") << d.second;
        }
}

// Every reading over a few births: each key asked of a shipped text file is found there.
TEST_F(LecturesT1, EveryKeyAskedOfAShippedFileIsFoundThere)
{
    // Chosen to vary the keys: another date at Paris, a southern latitude, and a western longitude
    // with a negative time offset.
    const std::vector<TFicheClient> naissances = {
        fiche,
        TFicheClient{"Test", "", "01/01/2000", "12h00m00", "Paris", "48.52", "002.20", "0", ""},
        TFicheClient{"Sud", "", "21/06/1955", "03h30m00", "Sydney", "-33.52", "151.12", "10.00.00", ""},
        TFicheClient{"Ouest", "", "15/08/1969", "22h15m00", "New York", "40.43", "-074.00", "-4.00.00", ""},
    };
    for (const TFicheClient& f : naissances) {
        const TEtatTheme natal = ThemeNatalLecture(f);
        options.jdNatal = natal.jourJulien;
        Date("15.05.2026", 15, 5, 2026);
        // Each reading gets its own composition, so a stop in one cannot cut short the next, while
        // the shared source gathers the keys of all of them.
        auto lire = [&](auto lecture) {
            TComposition c(source);
            lecture(c);
        };
        lire([&](TComposition& c) { LectureNatale(c, options, natal); });
        lire([&](TComposition& c) { LectureAspectsMajeurs(c, natal); });
        lire([&](TComposition& c) { LectureLunaisons(c, options, natal); });
        lire([&](TComposition& c) { LectureLuneNoire(c, options, natal); });
        lire([&](TComposition& c) { LectureTransits(c, options, natal); });
        lire([&](TComposition& c) { LectureLuneProgressee(c, options, natal); });
        // Set for each birth just before its solar return, which starts from this shared record.
        FicheCourante = f;
        const double jdRS = PreparerRevolutionSolaire(2026, options.jdNatal);
        lire([&](TComposition& c) { LectureRevolutionSolaire(c, options, natal, TEtatTheme::Lire(), jdRS); });
    }
    // Each file is read once and kept, since many keys are asked of the same one.
    std::map<std::string, std::vector<std::string>> livres;
    int verifiees = 0;
    for (const auto& [fichier, cle] : source.demandes) {
        const std::filesystem::path chemin = std::filesystem::path(VESPRA_RESOURCES_DIR) / fichier;
        if (!std::filesystem::exists(chemin)) continue;  // a text file not shipped yet
        if (!livres.count(fichier)) {
            // The index creates the empty list that the read fills, which is why the presence test
            // comes first.
            ASSERT_TRUE(LireFichierTexte(chemin.string(), livres[fichier])) << fichier;
        }
        EXPECT_FALSE(EntreesDeCle(livres[fichier], cle, TModeEntrees::Toutes).empty()) << fichier << " " << cle;
        ++verifiees;
    }
    // Files not found in the resources folder are skipped, so without this the test would pass
    // having checked no key at all.
    EXPECT_GT(verifiees, 0);
}

}  // namespace
