// Chart points in tables: the Arabic parts, the midpoint table, the midpoint trees, the sensitive
// degrees, the distances and separations and the midpoint weighting, on constructed longitudes
// and on a 1980 birth whose positions come from swetest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/assessment/CalculMWA.h"
#include "techniques/points/CalculPoints.h"
#include "FixtureT1.h"

namespace {

// swetest -b1.1.1980 -ut12:00 -p0123456789 -house2.35,48.8667,P -fPl: Sun to Pluto, Asc, MC.
const double LongitudesT1[13] = {0,           280.2244310, 89.7362078,  268.7205028, 312.0137818,
                                 164.0564325, 160.1889884, 176.9922216, 234.0715469, 260.9408787,
                                 201.6143411, 26.4817620,  281.6401251};

// Longitudes in radians for points 1 to 14, given in degrees; slot 0 stays zero because points
// count from 1. The default steps run from 33.7° for point 1 to 341.8° for point 14, so they fit
// in one turn and need no reduction. A test then overrides just the points whose contacts it wants
// to see.
struct TLongitudesPoints {
    double l[15] = {};
    explicit TLongitudesPoints(std::initializer_list<std::pair<int, double>> degres = {})
    {
        for (int p = 1; p <= 14; ++p) l[p] = (10 + 23.7 * p) * DegVersRad;  // nothing in contact by default
        for (auto [p, d] : degres) l[p] = d * DegVersRad;
    }
};

// The code is a Windows-1252 byte, so it goes through the UTF-8 conversion before it can be
// compared with the labels.
std::string Glyphe(unsigned char c) { return Cp1252VersUtf8(std::string(1, static_cast<char>(c))); }

// --- Arabic parts ------------------------------------------------------------------------------

TDonneesParts DonneesT1()
{
    TDonneesParts d;
    for (int p = 1; p <= 12; ++p) d.Longitudes[p] = LongitudesT1[p] * DegVersRad;
    d.Syzygie = 266.83 * DegVersRad;
    // Index 0 is filler, as cusps count from 1. Cusp 1 is the Ascendant and cusp 10 the Midheaven,
    // both rounded, and opposite cusps stand 180° apart (26.48 and 206.48).
    const double cuspides[13] = {0, 26.48, 61.65, 83.10, 101.64, 122.35, 152.42, 206.48, 241.65, 263.10, 281.64,
                                 302.35, 332.42};
    for (int i = 1; i <= 12; ++i) d.Cuspides[i] = static_cast<float>(cuspides[i] * DegVersRad);
    // In this mode a night chart reverses the parts; the birth is a day chart, so the factor stays
    // at 1 unless a test moves the Sun.
    d.ModePartFortune = 'o';
    return d;
}

TEST(PartsArabes, DayChartOfTheSwetestBirth)
{
    // Part 1 by hand: Ascendant + Sun - Moon = 26.48 + 280.22 - 89.74 = 216.97°, which is 6°58' of
    // the eighth sign, "06h58". Part 2 swaps Sun and Moon: -164.006° becomes 195.99°, "15g59", the
    // minutes being cut, not rounded.
    const TResultatParts r = CalculerParts(DonneesT1());
    EXPECT_TRUE(r.ThemeDiurne);
    EXPECT_EQ(r.Inversion, 1);
    struct Cas {
        int part;
        const char* texte;
    } cas[] = {{1, "06h58"}, {2, "15g59"}, {7, "29g23"}, {52, "27a53"}, {54, "05e15"}};
    for (const Cas& c : cas) EXPECT_EQ(FormaterLongitudeGlyphe(r.Longitudes[c.part]), c.texte) << c.part;
    // These pairs must agree to the last bit in a day chart, hence an equality without tolerance.
    for (auto [a, b] : {std::pair{15, 44}, {29, 30}, {31, 61}}) EXPECT_EQ(r.Longitudes[a], r.Longitudes[b]) << a;
}

TEST(PartsArabes, SectAndReversalByMode)
{
    // Sun 10° below the Ascendant: a night chart.
    TDonneesParts d = DonneesT1();
    d.Longitudes[1] = (26.4817620 + 10) * DegVersRad;
    // The fixture describes a day chart, so the night flag is set along with the Sun's new
    // position. The mode must not alter the sect found, just whether the formulas are reversed.
    d.Nocturne = true;
    struct Cas {
        char mode;
        int k;
    } cas[] = {{'n', 1}, {'m', 1}, {'o', -1}, {'p', -1}};
    for (const Cas& c : cas) {
        d.ModePartFortune = c.mode;
        const TResultatParts r = CalculerParts(d);
        EXPECT_FALSE(r.ThemeDiurne) << c.mode;
        EXPECT_EQ(r.Inversion, c.k) << c.mode;
        const double A = static_cast<float>(d.Longitudes[11]), S = d.Longitudes[1], L = d.Longitudes[2];
        // Reversal swaps the Sun and the Moon. With the Ascendant at 26.48°, the Sun at 36.48° and
        // the Moon at 89.74°, the plain form gives -26.77°, normalised to 333.23°, and the
        // reversed one 79.74°.
        const double p1 = c.k > 0 ? A + S - L : A + L - S;
        EXPECT_NEAR(r.Longitudes[1], NormaliserAngle(p1), 1e-6) << c.mode;
        // Part 3 is built on the stored part 2, part 54 changes its formula.
        const double p2 = r.Longitudes[2];
        // The factor flips both terms: A + part 2 - Mars becomes A - part 2 + Mars. Part 2 is read
        // back from the result, so this checks the dependency between the two parts, not part 2
        // itself.
        EXPECT_NEAR(r.Longitudes[3], NormaliserAngle(A + c.k * p2 - c.k * d.Longitudes[5]), 1e-6) << c.mode;
        // Here reversal changes the reference degree as well as the body: 19° and the Sun by day,
        // 33° and the Moon when reversed.
        const double p54 = c.k > 0 ? A + 19 * DegVersRad - S : A + 33 * DegVersRad - L;
        EXPECT_NEAR(r.Longitudes[54], NormaliserAngle(p54), 1e-5) << c.mode;
        // A fixed part never changes.
        EXPECT_NEAR(r.Longitudes[10], NormaliserAngle(A + d.Longitudes[3] - r.Longitudes[1]), 1e-6) << c.mode;
    }
}

TEST(PartsArabes, SectLineNamesAndNameOrder)
{
    // The lunation follows from Moon minus Sun: 89.74 - 280.22 gives 169.52° once reduced, less
    // than 180°, so the Moon is waxing and the last syzygy was a New Moon. Its degree, 266.82°,
    // reads 26°49' of Sagittarius.
    EXPECT_EQ(LigneSecteLunaison(true, 280.22 * DegVersRad, 89.74 * DegVersRad, 266.82 * DegVersRad),
              "Thème diurne, Nouvelle Lune précédente à 26Sag49");
    // A waning Moon, an exact opposition included, follows a Full Moon.
    EXPECT_EQ(LigneSecteLunaison(false, 10 * DegVersRad, 190 * DegVersRad, 100.5 * DegVersRad),
              "Thème nocturne, Pleine Lune précédente à  10Can30");
    // Searching backwards from position 0 can match at the very start alone, so this tests the
    // prefix and leaves the degree out.
    EXPECT_EQ(LigneSecteLunaison(false, 10 * DegVersRad, 250 * DegVersRad, 100.5 * DegVersRad).rfind("Thème nocturne, Pleine Lune précédente à ", 0),
              0u);

    std::vector<std::string> lignes(63, "x");
    lignes[0] = std::string(300, 'a');
    lignes.resize(3);
    const auto noms = NomsDesParts(lignes);
    EXPECT_EQ(noms[1].size(), 255u);
    EXPECT_EQ(noms[3], "x");
    EXPECT_EQ(noms[4], "");
    // Upper case before lower case, accented letters after all others, a prefix first.
    EXPECT_TRUE(NomAvant("Zèbre", "arbre"));
    EXPECT_TRUE(NomAvant("Part de l", "Part du"));
    EXPECT_TRUE(NomAvant("Part", "Part de"));
    // The accented letter is encoded above 127, so the bytes must be compared as unsigned; as
    // signed characters it would sort before "z".
    EXPECT_TRUE(NomAvant("Pz", "Pé"));
    EXPECT_FALSE(NomAvant("Pé", "Pz"));
}

TEST(PartsArabes, ShellSortPassByPassKeepsTies)
{
    // Equal keys are never exchanged: the second of two equal entries stays after the first.
    std::vector<std::pair<int, int>> t = {{0, 0}, {5, 1}, {3, 2}, {5, 3}, {1, 4}, {3, 5}, {0, 6}, {9, 7}};
    // The sort works on entries 1 to n, so entry 0 must stay where it is although its key is the
    // smallest. The second number of each pair is the starting index, which shows where equal keys
    // ended up. A Shell sort does not keep ties in general; the expected order holds for this
    // input.
    const int n = 7;
    TrierShell(n, [&](int a, int b) { return t[a].first > t[b].first; }, [&](int a, int b) { std::swap(t[a], t[b]); });
    std::vector<std::pair<int, int>> attendu = {{0, 0}, {0, 6}, {1, 4}, {3, 2}, {3, 5}, {5, 1}, {5, 3}, {9, 7}};
    EXPECT_EQ(t, attendu);
}

// --- Midpoint table ----------------------------------------------------------------------------

TEST(MiPoints, EntriesReductionAndLabels)
{
    // A code is the first point times 1000 plus the second, so 1002 is Sun/Moon, and a point alone
    // repeats its number. The 78 pairs come first, then the 13 points from entry 79. Entry 24 is
    // Mercury/Venus: 12 pairs start with the Sun and 11 with the Moon.
    TLongitudesPoints p({{1, 359}, {2, 1}, {3, 0}, {4, 180}});
    TTableMiPoints t = EntreesMiPoints(p.l, 1);
    EXPECT_EQ(t[1].Code, 1002);
    EXPECT_NEAR(t[1].Position, 0, 1e-6);  // 359° and 1°: 0°, not 180°
    EXPECT_NEAR(t[24].Position * RadVersDeg, 90, 1e-4);  // Mercury/Venus exactly 180° apart: the plain mean
    EXPECT_EQ(t[79].Code, 1001);
    EXPECT_EQ(t[91].Code, 13013);
    const TTableMiPoints h4 = EntreesMiPoints(p.l, 4);
    // Harmonic 4 reduces positions to a 90° dial: the Sun at 359° falls on 89°, and the Moon at 1°
    // stays there.
    EXPECT_NEAR(h4[79].Position * RadVersDeg, 89, 1e-4);
    EXPECT_NEAR(h4[80].Position * RadVersDeg, 1, 1e-4);
    // The table's cells: a point's label, a midpoint's, and the value by harmonic.
    TTableMiPoints cellules{};
    cellules[1] = {static_cast<float>(89.51 * DegVersRad), 1001};
    cellules[2] = {static_cast<float>(89.51 * DegVersRad), 12013};
    // The same 89.51° reads 89°30' on the dial and 29°30' of the third sign on the whole circle.
    // Labels and values sit in alternate columns, the column being the first index.
    const TCellulesMiPoints enH4 = CellulesMiPoints(cellules, 4), enH1 = CellulesMiPoints(cellules, 1);
    EXPECT_EQ(enH4[0][0], "  A");
    EXPECT_EQ(enH4[0][1], "L/M");
    EXPECT_EQ(enH4[1][0], "89°30'");
    EXPECT_EQ(enH1[1][0], "29c30");
    EXPECT_EQ(TitreMiPoints("T", 4), "T : Mi-Points à 90°00'00\" H4");
}

TEST(MiPoints, SortsAndColumnsOfTheSwetestBirth)
{
    double l[14] = {};
    for (int p = 1; p <= 12; ++p) l[p] = LongitudesT1[p] * DegVersRad;
    l[13] = 151.8697049 * DegVersRad;
    TTableMiPoints t = EntreesMiPoints(l, 1);
    // In planet order a point comes before its own midpoints. Sun/Moon averages to 184.98°, but
    // the shorter arc lies on the other side, so the table holds 4.98°, "04a58".
    TrierMiPointsParPlanete(t);
    TCellulesMiPoints c = CellulesMiPoints(t, 1);
    EXPECT_EQ(c[0][0], "  A");
    EXPECT_EQ(c[1][0], "10j13");
    EXPECT_EQ(c[0][1], "A/B");
    EXPECT_EQ(c[1][1], "04a58");
    EXPECT_EQ(c[6][20], "L/M");
    EXPECT_EQ(c[6][21], "  M");
    // The 91 entries fill three column pairs of 23 rows and leave 22 for the fourth, so its last
    // row is blank.
    EXPECT_EQ(c[6][22], "");
    TrierMiPointsParPosition(t);
    for (int i = 1; i < NbEntreesMiPoints; ++i) EXPECT_LE(t[i].Position, t[i + 1].Position) << i;
}

// --- Midpoint trees ----------------------------------------------------------------------------

TEST(ArbreMiPoints, ContactsAroundTheHeadOnTheDial)
{
    // H4: head Sun at 1°; Moon at 89.49° of the dial, Mercury at 182.51° (2.51°), Venus 2°05' away.
    TLongitudesPoints p({{1, 1}, {2, 359.49}, {3, 182.51}, {4, 93.0833}});
    const double orbe = OrbeArbreItem(23);
    const auto liste = ContactsArbre(p.l, 1, 90 * DegVersRad, orbe, false);
    // Finds the row of a point standing alone; midpoints holding the same letter are skipped, and
    // -1 means that it is not listed.
    auto rang = [&liste](const char* premiere) {
        for (size_t i = 0; i < liste.size(); ++i)
            if (liste[i].Premiere == premiere && liste[i].Seconde.empty()) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(rang("B"), 0);
    EXPECT_EQ(liste[rang("B")].Distance, "-1°30'");
    // The head is listed among its own contacts as "*", and the rows run from negative distances
    // through it to positive ones.
    EXPECT_EQ(liste[rang("*")].Cle, "010.0000");
    EXPECT_EQ(liste[rang("C")].Distance, "+1°30'");
    EXPECT_LT(rang("B"), rang("*"));
    EXPECT_LT(rang("*"), rang("C"));
    EXPECT_EQ(rang("D"), -1);
    // A midpoint holding the head is never listed.
    for (const auto& c : liste) EXPECT_FALSE(c.Premiere == "A" || c.Seconde == "A");
    auto pendu = [](const std::vector<TContactArbre>& l, const char* lettre) {
        for (const auto& c : l)
            if (c.Premiere == lettre && c.Seconde.empty()) return true;
        return false;
    };
    // A contact exactly at the orb with its margin counts, one just beyond does not.
    TLongitudesPoints q({{1, 0}, {5, orbe * RadVersDeg}});
    EXPECT_TRUE(pendu(ContactsArbre(q.l, 1, 90 * DegVersRad, orbe, false), "E"));
    // Set straight in radians: 1e-6 is about 0.2 arc second, so the margin at the limit has to be
    // smaller than that.
    q.l[5] = orbe + 1e-6;
    EXPECT_FALSE(pendu(ContactsArbre(q.l, 1, 90 * DegVersRad, orbe, false), "E"));
    // The indirect contacts stand at half the span.
    TLongitudesPoints r({{1, 1}, {6, 46}});
    // The point is 45° from the head, half of the 90° span: absent from the direct list, present
    // when indirect contacts are asked for.
    EXPECT_FALSE(pendu(ContactsArbre(r.l, 1, 90 * DegVersRad, orbe, false), "F"));
    EXPECT_TRUE(pendu(ContactsArbre(r.l, 1, 90 * DegVersRad, orbe, true), "F"));
}

TEST(ArbreMiPoints, OrbItemsClosestMidpointAndHeadLetters)
{
    // Each check goes from harmonic to list item to angle, so it ties the two tables together; the
    // orb narrows from 2° to 30' as the harmonic rises.
    EXPECT_EQ(FormaterAngleDM(1, OrbeArbreItem(ItemOrbePourHarmonique(4))), " 2°00'");
    EXPECT_EQ(FormaterAngleDM(1, OrbeArbreItem(ItemOrbePourHarmonique(6))), " 0°45'");
    EXPECT_EQ(FormaterAngleDM(1, OrbeArbreItem(ItemOrbePourHarmonique(8))), " 0°45'");
    EXPECT_EQ(FormaterAngleDM(1, OrbeArbreItem(ItemOrbePourHarmonique(9))), " 0°30'");
    EXPECT_EQ(FormaterAngleDM(1, OrbeArbreItem(ItemOrbePourHarmonique(16))), " 0°30'");
    EXPECT_EQ(LettreTete(14), '\\');
    // No midpoint within 2° of any head on the whole circle: nothing to show.
    double l[15] = {0, 219.7, 285.7, 87.2, 270.5, 248.5, 217.7, 340.2, 177.4, 10.2, 339.5, 1.9, 84.8, 179.8, 175.5};
    for (double& x : l) x *= DegVersRad;
    EXPECT_EQ(MiPointLePlusProche(l, 360 * DegVersRad, OrbeArbreItem(23), false), "");
    // Venus 0°06' from the Sun/North Node midpoint, closer than the Black Moon (0°30') and Mars
    // (1°) from the Sun/Venus midpoint.
    l[1] = 100 * DegVersRad, l[4] = 140 * DegVersRad, l[14] = 120.5 * DegVersRad, l[5] = 121 * DegVersRad;
    // The Sun at 100° and the North Node at 179.8° have their midpoint at 139.9°, and Venus is at
    // 140°. The smallest distance must win whatever the order in which heads are tried.
    EXPECT_EQ(MiPointLePlusProche(l, 360 * DegVersRad, OrbeArbreItem(23), false), "D=A/M");
    l[13] = 185 * DegVersRad;
    // Moving the node to 185° takes that midpoint to 142.5°, 2°30' from Venus and out of orb. The
    // Black Moon, 0°30' from Sun/Venus, wins next and is written "a" here, unlike the letter
    // LettreTete gives it.
    EXPECT_EQ(MiPointLePlusProche(l, 360 * DegVersRad, OrbeArbreItem(23), false), "a=A/D");
}

// --- Sensitive degrees -------------------------------------------------------------------------

TEST(DegresSensibles, TwentySixEntriesAPointSorted)
{
    TLongitudesPoints p;
    const auto v = DegresSensibles(p.l);
    ASSERT_EQ(v.size(), 312u);
    for (int n = 1; n <= 12; ++n) {
        int compte = 0;
        // A label ends with its point's letter, "A" being 65 for point 1, which is how the entries
        // are attributed.
        for (const auto& e : v) compte += e.Libelle.back() == static_cast<char>(64 + n);
        EXPECT_EQ(compte, 26) << n;
    }
    // The conjunction once, the septile on both sides.
    EXPECT_EQ(v[0].Libelle, FormaterLongitudeGlyphe(p.l[1]) + " " + Glyphe(186) + " A");
    EXPECT_NEAR(v[18].Longitude, p.l[1] + 2 * Pi / 7, 1e-6);
    // The Sun's default 33.7° minus 51.43° is negative, so a full turn is added: the entry stands
    // at 342.27°.
    EXPECT_NEAR(v[19].Longitude, p.l[1] - 2 * Pi / 7 + 2 * Pi, 1e-6);
    const auto t = DegresSensiblesTries(p.l);
    // The slack of 1e-5 radian, about two arc seconds, lets near-equal neighbours stand in either
    // order.
    for (size_t i = 1; i < t.size(); ++i) EXPECT_LE(t[i - 1].Longitude, t[i].Longitude + 1e-5) << i;
}

// --- Distances and separations -----------------------------------------------------------------

TEST(Distances, RedWithinOneDegreeOfTheSixteenAngles)
{
    struct Cas {
        double a, b;
        const char* texte;
        bool rouge;
    } cas[] = {
        {10, 130.9999, "120°59'", true}, {10, 131.0003, "121°00'", false}, {0, 180, "180°00'", true},
        {350, 10.01, "20°00'", false},   {0, 32.727, "32°43'", true},      {0, 36.99, "36°59'", true},
        {270, 10.01, "100°00'", false},  {0, 359.49, "00°30'", true},
    };
    // Distances take the shorter arc and cut the minutes: 0° to 359.49° is 0.51°, "00°30'". The
    // red flag must come from the unrounded value, as 120.9999° is red and 121.0003° is not.
    for (const Cas& c : cas) {
        const TDistance d = DistanceLongitude(c.a * DegVersRad, c.b * DegVersRad);
        EXPECT_EQ(d.Texte, c.texte) << c.a << " " << c.b;
        EXPECT_EQ(d.Exact, c.rouge) << c.a << " " << c.b;
    }
    double ad1, dec1, ad2, dec2;
    CoordonneesEcliptiques(100 * DegVersRad, 23.44 * DegVersRad, ad1, dec1);
    CoordonneesEcliptiques(100 * DegVersRad, 23.44 * DegVersRad, ad2, dec2);
    // The coordinates are in radians but the separation comes back in degrees. Identical and
    // opposite points are the two ends of its range, where an arccosine would fail if rounding
    // carried its argument past 1 or -1.
    EXPECT_NEAR(SeparationAngulaire(ad1, dec1, ad2, dec2), 0, 1e-6);
    CoordonneesEcliptiques(280 * DegVersRad, 23.44 * DegVersRad, ad2, dec2);
    EXPECT_NEAR(SeparationAngulaire(ad1, dec1, ad2, dec2), 180, 1e-6);
    // 90° of longitude on the ecliptic stay 90° apart on the sphere.
    CoordonneesEcliptiques(0, 23.44 * DegVersRad, ad1, dec1);
    CoordonneesEcliptiques(90 * DegVersRad, 23.44 * DegVersRad, ad2, dec2);
    EXPECT_NEAR(ad2 * RadVersDeg, 90, 1e-9);
    EXPECT_NEAR(dec2 * RadVersDeg, 23.44, 1e-9);
    EXPECT_NEAR(SeparationAngulaire(ad1, dec1, ad2, dec2), 90, 1e-6);
}

// --- Midpoint weighting ------------------------------------------------------------------------

TEST(ValorisationMiPoints, ClassicalAndHarmonicContacts)
{
    // No contact is -1 for the classical search but 0 for the harmonic one. Weights fall with the
    // distance from exactness: 72.6° is 0.6° past 72° and keeps 1.5 x (1 - 0.6) = 0.6, 1° from a
    // conjunction leaves a harmonic weight of 0, and 73.1° is out of reach.
    struct Cas {
        double d;  // degrees
        int classique;
        float poidsClassique;
        int harmonique;
        float poidsHarmonique;
    } cas[] = {
        {0, 0, 3.0f, 5, 1.5f},      {90, 4, 2.5f, 10, 1.0f},  {72.6, -1, 0, 5, 0.6f},
        {73.1, -1, 0, 0, 0},         {180, 8, 3.0f, 5, 1.5f},  {1, 0, 1.5f, 5, 0},
        {51.4286, -1, 0, 7, 1.5f},  {29.625, 1, 0.5f, 18, 0.2f},
    };
    for (const Cas& c : cas) {
        float p = -1;
        EXPECT_EQ(ContactClassique(c.d * DegVersRad, p), c.classique) << c.d;
        if (c.classique >= 0) { EXPECT_NEAR(p, c.poidsClassique, 1e-4) << c.d; }
        // Reset so that a weight left by the classical search cannot pass for the harmonic one.
        p = -1;
        EXPECT_EQ(ContactHarmonique(c.d * DegVersRad, p), c.harmonique) << c.d;
        if (c.harmonique > 0) { EXPECT_NEAR(p, c.poidsHarmonique, 2e-4) << c.d; }
    }
}

TEST(ValorisationMiPoints, HousesTotalsAndAxes)
{
    float cuspides[13] = {};
    // Equal houses from 200° wrap past 0° Aries: cusp 6 is at 350° and cusp 7 at 20°, so 10° lies
    // in house 6.
    for (int i = 1; i <= 12; ++i) cuspides[i] = static_cast<float>(NormaliserAngle((200 + 30 * (i - 1)) * DegVersRad));
    const double asc = cuspides[1];
    // The float cusp itself is passed, so the comparison is exact: a cusp belongs to the house it
    // opens.
    EXPECT_EQ(SituEnMaison(cuspides[4], asc, cuspides), 4);  // exactly on cusp 4
    EXPECT_EQ(SituEnMaison(210 * DegVersRad, asc, cuspides), 1);
    EXPECT_EQ(SituEnMaison(199 * DegVersRad, asc, cuspides), 12);
    EXPECT_EQ(SituEnMaison(10 * DegVersRad, asc, cuspides), 6);
    EXPECT_EQ(AxeMaisons(4), "IV - X");
    EXPECT_EQ(AxeMaisons(9), "IX - III");

    TLongitudesPoints p;
    const float derives[5] = {0, 1, 2, 3, 4};
    const TValorisation v = CalculerValorisation(p.l, derives);
    // The totals are cross-checked against the contact list: the counts by point must add up to
    // its length, and the weights by midpoint to its total weight. The tolerance absorbs the
    // rounding of long float sums.
    float somme = 0, sommeMP = 0;
    int contacts = 0;
    for (const auto& c : v.Contacts) somme += c.Poids;
    for (int s = 1; s <= 18; ++s) contacts += v.ContactsPoints[s];
    for (int m = 1; m <= 78; ++m) sommeMP += v.PoidsMiPoints[m];
    EXPECT_EQ(contacts, static_cast<int>(v.Contacts.size()));
    EXPECT_NEAR(somme, sommeMP, 1e-2);
    EXPECT_EQ(v.Paires[78], 12013);
    EXPECT_EQ(LettrePointMWA(17), '[');
    EXPECT_EQ(LettrePointMWA(18), '\\');
}

// --- The swetest birth through the chart computation -------------------------------------------

class PointsT1 : public FixtureT1 {
protected:
    void SetUp() override
    {
        // The chart has to be computed first, since the loop reads the global positions. Each must
        // be within one arc second of the reference, or the test body does not run.
        FixtureT1::SetUp();
        for (int p = 1; p <= 12; ++p) ASSERT_NEAR(Positions[p][1] * RadVersDeg, LongitudesT1[p], 1.0 / 3600) << p;
    }
};

TEST_F(PointsT1, PartsFromTheComputedChart)
{
    // The parts depend on this global setting, so it is pinned before the texts are compared with
    // those of the constructed data.
    EXPECT_EQ(ModePartFortune, 'o');
    const TResultatParts r = CalculerParts(DonneesPartsDuTheme());
    EXPECT_EQ(LigneSecteLunaison(r.ThemeDiurne, Positions[1][1], Positions[2][1], Positions[2][7]),
              "Thème diurne, Nouvelle Lune précédente à 26Sag49");
    EXPECT_EQ(FormaterLongitudeGlyphe(r.Longitudes[7]), "29g23");
    EXPECT_EQ(FormaterLongitudeGlyphe(r.Longitudes[1]), "06h58");
}

TEST_F(PointsT1, TreesSensitiveDegreesAndDistances)
{
    double l[15] = {};
    for (int p = 1; p <= 14; ++p) l[p] = Positions[p][1];
    bool lune = false;
    // On the 90° dial the Sun falls at 10.22° and the Midheaven at 11.64°, hence a contact of
    // +1°24'.
    for (const auto& c : ContactsArbre(l, 1, 90 * DegVersRad, OrbeArbreItem(23), false))
        lune |= c.Premiere == "L" && c.Seconde.empty() && c.Distance == "+1°24'";
    EXPECT_TRUE(lune);
    const auto v = DegresSensiblesTries(l);
    // Venus at 312.01° plus a septile of 51.43° passes 360° and lands on 3.44°, the lowest
    // longitude of the sorted list.
    EXPECT_EQ(v[0].Libelle, "03a26 " + Glyphe(196) + " D");
    struct Cas {
        int a, b;
        const char* texte;
        bool rouge;
    } cas[] = {{1, 6, "120°02'", true}, {4, 7, "135°01'", true}, {2, 3, "178°59'", false}, {1, 11, "106°15'", false}};
    // Moon to Mercury is 178.984°, a little over one degree short of the opposition, so it is not
    // red although its text reads 178°59'.
    for (const Cas& c : cas) {
        const TDistance d = DistanceLongitude(l[c.a], l[c.b]);
        EXPECT_EQ(d.Texte, c.texte) << c.a << "/" << c.b;
        EXPECT_EQ(d.Exact, c.rouge) << c.a << "/" << c.b;
    }
    // Above the diagonal: the Sun (latitude 0) and the Ascendant on the sphere.
    double adAsc = 0, decAsc = 0;
    CoordonneesEcliptiques(l[11], Obliquite, adAsc, decAsc);
    // Both points lie on the ecliptic, so the separation on the sphere must equal the longitude
    // difference found above for the same pair. Mixing up degrees and radians, or two obliquities,
    // would show here.
    EXPECT_EQ(FormaterDegresMinutes(SeparationAngulaire(AscDroites[1], Declinaisons[1], adAsc, decAsc)), "106°15'");
}

}  // namespace
