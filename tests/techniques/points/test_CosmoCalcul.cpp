// The cosmogram's arithmetic on constructed longitudes: the glyph spreading, the hit test, the
// midpoints on the pointer's axis (lines and tree), the isotrapezes, the solar arc, the zone of
// the moment, and the cardinal/fixed/mutable entries and series.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "techniques/points/CosmoCalcul.h"
#include "techniques/points/Cosmogram.h"

namespace {

// Fifteen longitudes 24° apart from 3°, then the changes a case asks for (degrees).
struct TLongitudesCosmo {
    // Points are numbered from 1, so entry 0 is never given a longitude and stays at the zero of
    // the initialiser.
    double l[NbPointsCosmo + 1] = {};
    TLongitudesCosmo()
    {
        // Point p stands at 3 + 24(p - 1) degrees: point 1 at 3°, point 5 at 99°, point 15 at
        // 339°. The cases below overwrite the few points they need and leave the others here.
        for (int p = 1; p <= NbPointsCosmo; ++p) l[p] = (3 + 24 * (p - 1)) * DegVersRad;
    }
};

// Builds a dial with ring 1 filled and slot k holding point k, true and spread positions being
// equal, which is the state TrierPositions is given directly below. H is recorded in Harmonique
// but the degrees are not multiplied by it, so they must already be dial angles.
TCadranCosmo CadranDe(const double degres[NbPointsCosmo + 1], int H = 1)
{
    TCadranCosmo c;
    c.Harmonique = H;
    for (int p = 1; p <= NbPointsCosmo; ++p) {
        // The value goes through float, which near 285° resolves about 0.00003°; that is why the
        // checks on spread positions allow 1e-4 of a degree.
        c.PositionsHarmoniques[p][1] = c.PositionsEtalees[p][1] = static_cast<float>(degres[p] * DegVersRad);
        c.OrdreEtale[p][1] = static_cast<uint8_t>(p);
    }
    return c;
}

// k1 and k2 are slots in dial order, not point numbers. The difference is signed and is not
// brought back across 360°, so both slots must lie on the same side of 0°.
double EcartSlots(const TCadranCosmo& c, int k1, int k2)
{
    return (c.PositionsEtalees[k2][1] - c.PositionsEtalees[k1][1]) * RadVersDeg;
}

}  // namespace

// Two glyphs closer than the wanted separation are pushed apart, though not to that full
// separation. With d = 1 and a need of 4 the gap becomes (1 + 12) / 4 = 3.25°; with d = 2 and a
// need of 5 it becomes 17 / 4 = 4.25°. A pair 10° apart keeps its 10°.
TEST(CosmoCalcul, SpreadingMovesAPairToAQuarterOfDPlusThreeNeeds)
{
    struct Cas {
        double bas, haut, separation, ecartAttendu;
    } cas[] = {
        {10, 11, 4, (1 + 3 * 4) / 4.0},    // moved: (d + 3 need) / 4
        {10, 12, 5, (2 + 3 * 5) / 4.0},
        {10, 20, 4, 10},                   // far enough: left alone
    };
    for (const Cas& k : cas) {
        // After the overwrites, points 3 to 14 stand from 120° to 340° and the last one at 355°,
        // 15° short of the pair at 10°. These gaps exceed the separations asked, so the pair is
        // the only place where glyphs have to move.
        double d[NbPointsCosmo + 1];
        for (int p = 1; p <= NbPointsCosmo; ++p) d[p] = 60 + 20 * p;  // 80° to 360°: 20° apart
        d[1] = k.bas;
        d[2] = k.haut;
        d[NbPointsCosmo] = 355;
        TCadranCosmo c = CadranDe(d);
        TrierPositions(c, 1, static_cast<float>(k.separation * DegVersRad));
        EXPECT_NEAR(EcartSlots(c, 1, 2), k.ecartAttendu, 1e-4) << k.bas << " " << k.haut;
        // Spreading must not swap the two points: the lower longitude keeps the lower slot.
        EXPECT_EQ(c.OrdreEtale[1][1], 1);
        EXPECT_EQ(c.OrdreEtale[2][1], 2);
    }
}

// The input runs downwards, so slots and point numbers cannot agree unless the sort carries the
// point numbers along with the angles. The group at 359°, 0.5° and 1° also has neighbours on both
// sides of the wrap, where a plain difference would read 358.5° instead of 1.5°.
TEST(CosmoCalcul, SpreadingSortsCarriesPointsAndSeparatesAGroupAcrossZero)
{
    double d[NbPointsCosmo + 1];
    for (int p = 1; p <= NbPointsCosmo; ++p) d[p] = 300 - 15 * p;  // descending: 285 .. 75
    d[3] = 359;  // a group around 0°
    d[7] = 0.5;
    d[11] = 1;
    TCadranCosmo c = CadranDe(d);
    EtalerPositions(c, 1, static_cast<float>(4 * DegVersRad));
    // Every point keeps a slot; the glyphs of the group lie apart and around 0°.
    std::string vus(NbPointsCosmo + 1, '-');
    // Each slot marks the point it holds. If a point were lost or held by two slots, a dash would
    // remain somewhere in the string and the comparison below would fail.
    for (int k = 1; k <= NbPointsCosmo; ++k) vus[c.OrdreEtale[k][1]] = 'x';
    EXPECT_EQ(vus.substr(1), std::string(NbPointsCosmo, 'x'));
    // After sorting, a point's number no longer gives its slot, so the slots are searched for it.
    // The angle comes back in degrees, or -1 when no slot holds the point.
    auto glyphe = [&](int point) {
        for (int k = 1; k <= NbPointsCosmo; ++k)
            if (c.OrdreEtale[k][1] == point) return c.PositionsEtalees[k][1] * RadVersDeg;
        return -1.0;
    };
    // Takes the shorter way round: for 359 and 0.5 the plain difference is 358.5, and 360 - 358.5
    // gives 1.5.
    auto ecart = [](double a, double b) {
        const double e = std::fabs(a - b);
        return std::min(e, 360 - e);
    };
    // The bound is below the 4° asked because spreading stops short of it: by the rule of the
    // first test, a lone pair 0.5° apart would end at (0.5 + 12) / 4 = 3.125°.
    EXPECT_GT(ecart(glyphe(3), glyphe(7)), 2.5);
    EXPECT_GT(ecart(glyphe(7), glyphe(11)), 2.5);
    EXPECT_LT(ecart(glyphe(3), 0), 6);
    EXPECT_LT(ecart(glyphe(11), 0), 6);
    // A lone point keeps its true place.
    EXPECT_NEAR(glyphe(1), 285, 1e-4);
}

// The glyphs stand 20° apart, so a 4° separation moves none and point p is still at 20p degrees.
// Clicks 2° off either side hit and clicks 4° off miss, which places the reach between the two; 0
// means no glyph. The click is passed in degrees, while the separation is in radians.
TEST(CosmoCalcul, ClickTwoDegreesBesideAGlyphSelectsItFourDegreesAwayNothing)
{
    double d[NbPointsCosmo + 1];
    for (int p = 1; p <= NbPointsCosmo; ++p) d[p] = 20 * p;
    TCadranCosmo c = CadranDe(d);
    EtalerPositions(c, 1, static_cast<float>(4 * DegVersRad));
    struct Cas {
        double clic;
        int point;
    } cas[] = {{100, 5}, {102, 5}, {98, 5}, {104, 0}, {96, 0}, {301, 15}, {358.5, 0}, {1, 0}, {299, 15}};
    for (const Cas& k : cas) EXPECT_EQ(PointSousClic(c, 1, k.clic), k.point) << k.clic;
    // Around 0°: a glyph at 359° is reached from a click at 1°.
    d[NbPointsCosmo] = 359;
    // The dial is rebuilt because CadranDe copied the earlier degrees. From 359° to the click at
    // 1° is 2° through zero, within reach.
    c = CadranDe(d);
    EtalerPositions(c, 1, static_cast<float>(4 * DegVersRad));
    EXPECT_EQ(PointSousClic(c, 1, 1), NbPointsCosmo);
}

namespace {

// The pair is matched in the order given, so a must be the line's A and b its B. The flag is
// written only when the pair is found, and the first matching line decides; callers therefore give
// it a value beforehand.
bool PaireTrouvee(const std::vector<TLigneMiPointCosmo>& lignes, int a, int b, bool* serre = nullptr)
{
    for (const TLigneMiPointCosmo& l : lignes)
        if (l.A == a && l.B == b) {
            if (serre) *serre = l.Serre;
            return true;
        }
    return false;
}

}  // namespace

// A line is accepted when the midpoint lies within the orb of the pointer or of the place half a
// sector away. On the fourth harmonic the sector is 90°: 0.3° is 0.5° past 89.8° through the end,
// inside the 35' orb, while 1.0° is 1.2° past it and too far.
TEST(CosmoCalcul, MidpointLinesAcrossTheSectorsEndAndHalfASectorAway)
{
    // Sun and Moon have their midpoint at 89.8° on the 90° dial (179.8° of longitude).
    TLongitudesCosmo t;
    t.l[1] = 159.8 * DegVersRad;
    t.l[2] = 199.8 * DegVersRad;
    // Both orbs are minutes of arc turned into radians. The case 0.8' from the midpoint falls
    // inside the tight orb of 1', the one at 30' only inside the wide one.
    const double orbe = 35.0 / 60 * DegVersRad, serre = 1.0 / 60 * DegVersRad;
    struct Cas {
        double pointeur;  // degrees within the 90° sector
        bool trouve, serre;
    } cas[] = {
        {0.3, true, false},          // 0.5° across the end of the sector
        {89.8 + 0.8 / 60, true, true},
        {1.0, false, false},         // 1.2°
        {44.8, true, true},          // half a sector away: second pass
        {45.3, true, false},         // 44.5° away: 0.5° from the half sector
        {46.0, false, false},        // 1.2° from it
        {89.0, false, false},
    };
    for (const Cas& k : cas) {
        bool s = false;
        const auto lignes = ChercherLignesMiPoints(t.l, k.pointeur * DegVersRad, 4, orbe, serre);
        EXPECT_EQ(PaireTrouvee(lignes, 1, 2, &s), k.trouve) << k.pointeur;
        // The tight flag means something only for a pair that was found, since PaireTrouvee leaves
        // it untouched otherwise.
        if (k.trouve) { EXPECT_EQ(s, k.serre) << k.pointeur; }
    }
}

TEST(CosmoCalcul, TreeListsMidpointsAndPointsSignedAndSortedByKey)
{
    TLongitudesCosmo t;
    t.l[1] = 159.8 * DegVersRad;
    t.l[2] = 199.8 * DegVersRad;
    t.l[5] = 90.1 * DegVersRad;   // a single point 0.2° past the pointer (0.3°) on the 90° dial
    t.l[9] = 360.9 * DegVersRad;  // 0.6° from the pointer: beyond the orb
    // The midpoint lies exactly half a degree from the pointer. The extra 1e-9 radian keeps
    // rounding from dropping it at the edge of the orb. The last argument is the point to leave
    // out, here the pointer's own.
    const auto lignes = LignesArbreCosmo(t.l, 0.3 * DegVersRad, 4, 0.5 * DegVersRad + 1e-9, 5);
    const TLigneArbreCosmo* mp = nullptr;
    for (const auto& l : lignes) {
        // An empty second letter marks a row for a single point. E may still appear in pairs; it
        // is the row for point 5 alone that must be absent.
        EXPECT_FALSE(l.Lettre2.empty() && l.Lettre1 == "E") << "the pointer's own point";
        if (l.A == 1 && l.B == 2) mp = &l;
    }
    // Asserted rather than expected, because the lines after it read through the pointer. The key
    // 09.5000 equals 10 minus the half degree, written at a fixed width, so comparing keys as text
    // puts them in numeric order.
    ASSERT_NE(mp, nullptr);
    // The midpoint (89.8°) minus the pointer (0.3°): half a degree before it, across the end.
    EXPECT_EQ(mp->Cle, "09.5000");
    EXPECT_EQ(mp->Lettre1, "A");
    EXPECT_EQ(mp->Lettre2, "B");
    EXPECT_TRUE(std::is_sorted(lignes.begin(), lignes.end(),
                               [](const auto& x, const auto& y) { return x.Cle < y.Cle; }));
    // Without excluding point 5, it is listed signed pointer minus point.
    const auto avecPoint = LignesArbreCosmo(t.l, 0.3 * DegVersRad, 4, 0.5 * DegVersRad + 1e-9, 0);
    // Without this flag the loop would pass even if the row for point 5 were missing.
    bool vu = false;
    for (const auto& l : avecPoint)
        if (l.Lettre1 == "E" && l.Lettre2.empty()) {
            vu = true;
            // Point 5 is at 0.1° on the dial, so 0.3 - 0.1 = 0.2° = 12'. The degree sign takes two
            // bytes in UTF-8, so the five bytes compared end with the first digit of the minutes
            // and tolerate a rounding to 11'.
            EXPECT_EQ(l.Ecart.substr(0, 5), "+0°1");  // +0°12'
            EXPECT_EQ(l.A, 0);
            EXPECT_EQ(l.B, 0);
        }
    EXPECT_TRUE(vu);
}

// Two pairs form an isotrapeze when their midpoints share an axis. 20° and 40.9° have theirs at
// 30.45°, 0.45° from 30°, and are accepted; 41.2° moves it to 30.6° and is refused. The flag tells
// midpoints at the same place from opposite ones such as 30° and 210°.
TEST(CosmoCalcul, IsotrapezesOfCoincidingAxes)
{
    struct Cas {
        double i, j, k, l;
        bool trouve, conjonction;
    } cas[] = {
        {10, 50, 20, 40, true, true},      // both midpoints at 30°
        {10, 50, 200, 220, true, false},   // 30° and 210°: opposite
        {10, 50, 20, 40.9, true, true},    // 0.45° apart
        {10, 50, 20, 41.2, false, false},  // 0.6°
    };
    for (const Cas& c : cas) {
        double n[NbPointsCosmo + 1];
        // The other planets far from any coincidence.
        const double autres[7] = {101, 117, 139, 163, 251, 283, 331};
        for (int p = 5; p <= 10; ++p) n[p] = autres[p - 5] * DegVersRad;
        n[1] = c.i * DegVersRad, n[2] = c.j * DegVersRad, n[3] = c.k * DegVersRad, n[4] = c.l * DegVersRad;
        bool trouve = false;
        // The other points may form trapezes of their own, so only the one made of 1, 2, 3 and 4,
        // in that order, is looked at.
        for (const TIsoTrapezeCosmo& t : ChercherIsoTrapezes(n))
            if (t.I == 1 && t.J == 2 && t.K == 3 && t.L == 4) {
                trouve = true;
                EXPECT_EQ(t.Conjonction, c.conjonction) << c.l;
            }
        EXPECT_EQ(trouve, c.trouve) << c.l;
    }
}

// The arc is progressed minus natal, brought into one turn: 10 - 350 + 360 = 20. A result half a
// degree below zero counts as no arc, while 1.5° below zero wraps to 358.5°. The progressed day
// advances one day per tropical year: 10958 days after birth give 30.0020097 days.
TEST(CosmoCalcul, SolarArcAndProgressedDay)
{
    struct Cas {
        double progresse, natal, arc;
    } cas[] = {{310.7687644, 280.2244310, 30.5443334}, {10, 350, 20}, {279.5, 280, 0}, {278.5, 280, 358.5}};
    for (const Cas& c : cas) EXPECT_NEAR(ArcSolaireCosmo(c.progresse * DegVersRad, c.natal * DegVersRad) * RadVersDeg, c.arc, 1e-6);
    EXPECT_NEAR(JourProgresseCosmo(2444240.0, 2455198.0), 2444270.002009724, 1e-8);
    // A moment before birth is accepted and runs backwards: one year earlier gives one day
    // earlier.
    EXPECT_NEAR(JourProgresseCosmo(2444240.0, 2444240.0 - AnneeTropicaleCosmo), 2444239.0, 1e-9);
}

// Longitudes and zones are written with minutes after the point, not decimals: 002.21 is 2°21' and
// 5.30 is five and a half hours. For the letter L the zone is the longitude divided by 15, so
// 2.35° gives about 0.157 hour; for a numeric zone the longitude has no effect.
TEST(CosmoCalcul, ZoneOfTheMomentAndOfTheMachine)
{
    struct Cas {
        const char *fuseau, *longitude;
        double heures;
    } cas[] = {{"L", "002.21", (2 + 21 / 60.0) / 15}, {"L", "-102.30", -(102.5 / 15)}, {"5.30", "077.00", 5.5},
               {"-3.30", "000.00", -3.5}, {"1.00.00", "002.21", 1}, {"0", "010.00", 0}};
    for (const Cas& c : cas) EXPECT_NEAR(FuseauMomentCosmo(c.fuseau, c.longitude), c.heures, 1e-9) << c.fuseau;

    const char* avant = std::getenv("TZ");
    // The text is copied because the setenv calls below can overwrite what getenv returned. The
    // pointer itself then serves just to tell whether TZ was set.
    const std::string sauve = avant ? avant : "";
    struct Zone {
        const char *tz, *texte;
    } zones[] = {{"Asia/Kolkata", "5.30"}, {"UTC", "0"}, {"Asia/Tokyo", "9"}, {"America/St_Johns", ""}};
    for (const Zone& z : zones) {
        setenv("TZ", z.tz, 1);
        // The C library rereads TZ here, so the zone just written takes effect.
        tzset();
        if (*z.texte) EXPECT_EQ(FuseauMachineCosmo(), z.texte) << z.tz;
        else EXPECT_EQ(FuseauMachineCosmo().substr(0, 2), "-3") << z.tz;  // -3.30 or -2.30 in summer
    }
    // An absent TZ and an empty one are different settings, so a variable that did not exist is
    // removed rather than written back empty.
    if (avant) setenv("TZ", sauve.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

// Thirteen points give 13 entries of their own, and their 78 pairs give two entries each, 45°
// apart: 13 + 156 = 169. The three series must hold these same 169 between them, in key order.
TEST(CosmoCalcul, CardinalFixedMutableEntriesAndSeries)
{
    double lon[14];
    const double degres[14] = {0, 10, 100, 215, 48, 167, 290, 333, 71, 152, 200, 25, 58, 122};
    for (int p = 1; p <= 13; ++p) lon[p] = degres[p] * DegVersRad;
    const auto entrees = EntreesCFM(lon);
    ASSERT_EQ(entrees.size(), 169u);
    EXPECT_TRUE(std::is_sorted(entrees.begin(), entrees.end(),
                               [](const TEntreeCFM& a, const TEntreeCFM& b) { return a.Cle < b.Cle; }));
    // Both entries of a pair carry the same label, 45° apart.
    std::vector<double> ab;
    for (const auto& e : entrees)
        if (e.Etiquette == "A/B") ab.push_back(std::atof(e.Cle.c_str()));
    ASSERT_EQ(ab.size(), 2u);
    EXPECT_NEAR(ab[1] - ab[0], 45, 1e-4);
    EXPECT_NEAR(ab[0], 10, 1e-4);  // midpoint of 10° and 100°: 55°, 55 - 45 on the second entry
    // The Sun at 10°: "10°00'" in the cardinal series.
    const auto rangs = RepartirCFM(entrees);
    size_t total = 0;
    for (int s = 0; s < 3; ++s) {
        double avant = -1;
        for (const auto& r : rangs)
            if (!r.Etiquette[s].empty()) {
                ++total;
                bool trouvee = false;
                // The two entries of a pair share their label, so the position text is compared as
                // well to find the entry a cell came from.
                for (const auto& e : entrees)
                    if (e.Etiquette == r.Etiquette[s] && e.Position == r.Position[s]) {
                        const double cle = std::atof(e.Cle.c_str());
                        // The fixed series owns both of its ends: exactly 30 and exactly 60 belong
                        // to it, below 30 is cardinal and above 60 is mutable.
                        EXPECT_TRUE(s == 0 ? cle < 30 : (s == 1 ? cle >= 30 && cle <= 60 : cle > 60)) << cle;
                        EXPECT_GE(cle, avant);
                        avant = cle;
                        trouvee = true;
                        break;
                    }
                EXPECT_TRUE(trouvee);
            }
    }
    EXPECT_EQ(total, 169u);
}

// One entry alone must give one row with a single filled column, which shows the series chosen for
// keys at and around 30 and 60. The second half then follows a midpoint at 45° whose second entry,
// 45 + 45, stays at 90 instead of returning to 0.
TEST(CosmoCalcul, EdgesOfTheSeries)
{
    struct Cas {
        const char* cle;
        int serie;
    } cas[] = {{"29.99999", 0}, {"30.00000", 1}, {"60.00000", 1}, {"60.00001", 2}, {"90.00000", 2}, {"00.00000", 0}};
    for (const Cas& c : cas) {
        const auto rangs = RepartirCFM({{"A", "x", c.cle}});
        ASSERT_EQ(rangs.size(), 1u);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(rangs[0].Etiquette[s].empty(), s != c.serie) << c.cle;
    }
    // A midpoint at exactly 45° gives a second entry at 90°, sorted last, mutable.
    double lon[14];
    // The other points run from 8.5° to 33.5°. Points 1 and 2 are then set to 30° and 60°, whose
    // midpoint is the 45° wanted.
    for (int p = 1; p <= 13; ++p) lon[p] = (1 + 2.5 * p) * DegVersRad;
    lon[1] = 30 * DegVersRad;
    lon[2] = 60 * DegVersRad;
    const auto entrees = EntreesCFM(lon);
    EXPECT_EQ(entrees.back().Cle, "90.00000");
    EXPECT_EQ(entrees.back().Etiquette, "A/B");
    // When the cardinal series is the longest, its last entry is still there.
    const auto rangs = RepartirCFM(entrees);
    // A last row with its three labels empty would mean a row too many.
    EXPECT_FALSE(rangs.back().Etiquette[0].empty() && rangs.back().Etiquette[1].empty() &&
                 rangs.back().Etiquette[2].empty());
}

// The Node goes ahead of the Ascendant and the M.C., in the key as in the title: 12 and 13 give
// "_NN. MC.". After a planet it stays second, as in "_PLU NN.". A pair containing 0, 14 or 15
// yields empty keys, and an apex of 0, 14 or 15 empties the apex key alone.
TEST(CosmoCalcul, MidpointTextKeysPutTheNodeFirstAndSkipPointsWithoutTexts)
{
    struct Cas {
        int a, b, sommet;
        const char *cle, *titre, *cleSommet, *titreSommet;
    } cas[] = {
        {1, 2, 5, "_SOL LUN", "Soleil/Lune", "_SOL LUN MAR", " = Mars"},
        {4, 6, 0, "_VEN JUP", "Vénus/Jupiter", "", ""},
        {12, 13, 3, "_NN. MC.", "Noeud Lune/M.C", "_NN. MC. MER", " = Mercure"},
        {11, 13, 12, "_NN. ASC", "Noeud Lune/Asc", "_NN. ASC MC.", " = M.C"},
        {10, 13, 13, "_PLU NN.", "Pluton/Noeud Lune", "_PLU NN. NN.", " = Noeud Lune"},
        {11, 12, 14, "_ASC MC.", "Asc/M.C", "", ""},
        {2, 9, 15, "_LUN NEP", "Lune/Neptune", "", ""},
        {0, 0, 1, "", "", "", ""},   // a single point
        {3, 14, 1, "", "", "", ""},  // the followed midpoint
        {13, 15, 1, "", "", "", ""}, // the Aries point
    };
    for (const Cas& c : cas) {
        const TClesMiPointCosmo k = ClesMiPointCosmo(c.a, c.b, c.sommet);
        const std::string nom = std::to_string(c.a) + "/" + std::to_string(c.b) + " " + std::to_string(c.sommet);
        EXPECT_EQ(k.Cle, c.cle) << nom;
        EXPECT_EQ(k.Titre, c.titre) << nom;
        EXPECT_EQ(k.CleSommet, c.cleSommet) << nom;
        EXPECT_EQ(k.TitreSommet, c.titreSommet) << nom;
        EXPECT_EQ(k.Valide(), *c.cle != 0) << nom;
    }
}

// An entry runs from a key line to "*end", and the key must match the whole line, so "_SOL LUNE"
// is not taken for "_SOL LUN". The pair's title is repeated before each of its entries. The pair's
// key inside the second list is ignored: that list is searched for the apex key.
TEST(CosmoCalcul, MidpointTextShowsEveryEntryUnderItsHeadingThenThePointersOwn)
{
    const std::vector<std::string> base = {"_SOL LUN", "Union", "*end", "_SOL LUNE", "Faux", "*end",
                                           "_SOL LUN", "Second", "texte", "*end"};
    const std::vector<std::string> interp = {"_SOL LUN", "Pas ici", "*end", "_SOL LUN MAR", "Action", "*end"};
    struct Cas {
        int sommet;
        std::vector<std::string> attendu;
    } cas[] = {
        {5, {"Soleil/Lune", "Union", "Soleil/Lune", "Second", "texte", "  ", " = Mars", "Action"}},
        {6, {"Soleil/Lune", "Union", "Soleil/Lune", "Second", "texte", "  "}},  // no text for Jupiter
        {0, {"Soleil/Lune", "Union", "Soleil/Lune", "Second", "texte"}},        // free pointer
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TexteMiPointCosmo(ClesMiPointCosmo(1, 2, c.sommet), base, interp), c.attendu) << c.sommet;
    // No text exists for pair 3/4, so neither title appears, but the blank separator still comes
    // because there is an apex. Keys that are not valid give nothing at all.
    EXPECT_EQ(TexteMiPointCosmo(ClesMiPointCosmo(3, 4, 5), base, interp), (std::vector<std::string>{"  "}));
    EXPECT_TRUE(TexteMiPointCosmo(ClesMiPointCosmo(0, 0, 5), base, interp).empty());
}

// An unsigned number receives a plus, a minus already typed is kept without another sign, the
// letter L gets none, and blanks around the zone are dropped.
TEST(PageCosmo, ZoneWrittenOnceWithItsOwnSign)
{
    struct Cas {
        const char *fuseau, *attendu;
    } cas[] = {
        {"1.00.00", "12h00 (GMT +1.00.00 )"},
        {"-5.00.00", "12h00 (GMT -5.00.00 )"},
        {" -3.30 ", "12h00 (GMT -3.30 )"},
        {"0", "12h00 (GMT +0 )"},
        {"L", "12h00 (GMT L )"},
    };
    for (const Cas& c : cas) EXPECT_EQ(HeureFuseauPageCosmo("12h00", c.fuseau), c.attendu) << c.fuseau;
}

// The height needed is 0.95 of the dial's width, 19 lines and the foot margin. On A4 that is 4712
// + 2090 + 80 = 6882, which fits in 7016, so the full width is kept. On its side the sheet leaves
// (4960 - 2170) / 0.95 = 2936.8, cut down to 2936 so that the sum still fits.
TEST(PageCosmo, DialAndTableShrinkOnlyOnAShortSheet)
{
    // Printer pixels at 600 per inch, a line of 110 pixels, a foot margin of 80.
    struct Cas {
        int largeur, hauteur, attendu;
    } cas[] = {
        {4960, 7016, 4960},  // A4: the page's width
        {5100, 6600, 4663},  // Letter: (6600 - 19 * 110 - 80) / 0.95
        {7016, 4960, 2936},  // a sheet on its side
    };
    for (const Cas& c : cas) {
        const int L = LargeurDessinPageCosmo(c.largeur, c.hauteur, 110, 80);
        EXPECT_EQ(L, c.attendu) << c.largeur << "x" << c.hauteur;
        EXPECT_LE(0.95 * L + 19 * 110 + 80, c.hauteur);
    }
}
