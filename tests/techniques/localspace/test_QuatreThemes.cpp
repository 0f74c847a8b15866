// The four spheres: the rules on numbers, the distances, stations and local coordinates against
// the library (swetest and swe_azalt), the page on the recording canvas, the printed page and the
// GIF export.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QScrollArea>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/SweTest.h"
#include "support/FenetresOuvertes.h"
#include "techniques/localspace/QuatreThemes.h"
#include "techniques/localspace/QuatreThemesCalculs.h"
#include "techniques/transits/FixtureTransits.h"
#include "tests/support/PapierQuiCede.h"
#include "tests/support/TextePdf.h"

#include <swephexp.h>  // last: it defines OK
#include "core/Angles.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/MessagesEssai.h"

namespace fs = std::filesystem;

namespace {


// Mercury alone retrograde; nothing retrograde; Mercury, Venus, Jupiter, Saturn and Pluto.
const TFicheClient MercureRetro{"Martin,Claire", "", "15/04/2024", "12h00m00", "Paris", "48.50", "2.20", "0", ""};
const TFicheClient SansRetro{"Durand,Paul", "", "01/03/2024", "12h00m00", "Paris", "48.50", "2.20", "0", ""};
const TFicheClient PlusieursRetro{"Petit,Luc", "", "20/06/2020", "12h00m00", "Lyon", "45.45", "4.51", "0", ""};

// swetest's numbers, without the body names.
std::vector<std::vector<double>> Swetest(const std::string& arguments) { return swetest::Executer(arguments, false); }

// Turns the record's "15/04/2024" and "12h00m00" into "-b15.04.2024 -ut12:00". The text is cut at
// fixed places, so day, month, hour and minute must have two digits. Seconds are dropped and the
// zone is not read, so a record used here must give its time in UT, on a whole minute.
std::string DateSwetest(const TFicheClient& f)
{
    return "-b" + f.Date.substr(0, 2) + "." + f.Date.substr(3, 2) + "." + f.Date.substr(6) + " -ut" +
           f.Heure.substr(0, 2) + ":" + f.Heure.substr(3, 2);
}

// The steps depend on globals: the chart has to be computed before the window is created, and the
// window, once open, leaves heliocentric places in the shared tables. A test that needs geocentric
// places afterwards reads them first or computes the chart again.
class QuatreSpheres : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        for (int p = 1; p <= NbPoints; ++p) PointsAffiches.set(p);
        TypeTheme = "Natal";
    }
    void TearDown() override
    {
        // Windows are closed before the base class takes its own state down. The printer then lets
        // go of its surface: that surface is a local of the test, and a failed ASSERT leaves the
        // test before its own reset.
        FermerFenetresOuvertes<TForm4Themes>();
        Printer().RemplacerCanvas(nullptr);
        FixtureTransits::TearDown();
    }
    // The chart as the opening command leaves it.
    void Theme(const TFicheClient& fiche)
    {
        FicheCourante = fiche;
        CalculerThemeCourant(static_cast<float>(6 * DegVersRad));
        CopierRadix();
    }
    TForm4Themes* Ouvrir(const TFicheClient& fiche)
    {
        // The chart comes first, since the window works from the current record and the global
        // positions.
        Theme(fiche);
        return CreerFenetrePretee<TForm4Themes>();
    }
    // The page drawn on a recording surface of the picture's size.
    void Dessiner(TForm4Themes& w, TCanvasEnregistreur& c)
    {
        // The window draws through this pointer, so the same drawing code runs on the recorder as
        // on the screen. The pointer goes back to the window's picture at the end because the
        // recorder belongs to the calling test and dies with it.
        w.CanevasSpheres = &c;
        w.PassageDessin = 1;
        w.Calculer(1600, 900);
        w.CanevasSpheres = &w.Image1->Canvas();
    }
    // Runs the pending deferred deletions at once. Without it, an object given to deleteLater
    // would wait for control to return to an event loop, and could still be there in the next part
    // of the test.
    static void Purger() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    TEtatSpheres Spheres;  // the passes' state, for the tests of the passes alone
};

// --- Rules on numbers --------------------------------------------------------------------------

TEST(ReglesSpheres, ApsisMarksByAnomaly)
{
    // The marks cover five degrees on either side of 0° and 180°: ">" when coming up to the point,
    // "<" from the point itself onwards. The limits 5, 175, 185 and 355 belong to the marked
    // bands, hence the pairs of values just inside and just outside.
    const struct { double a; const char* marque; } cas[] = {
        {0, "<"}, {5, "<"}, {5.01, ""}, {90, ""}, {174.99, ""}, {175, ">"}, {179.9, ">"},
        {180, "<"}, {185, "<"}, {185.01, ""}, {354.99, ""}, {355, ">"}, {359.9, ">"}};
    for (const auto& c : cas) EXPECT_EQ(MarqueApside(c.a), c.marque) << c.a;
}

// The mark is ">" when the body heads for the extreme on its side of the band and "<" when it
// leaves it. The Moon at 370000 km with a falling distance nears its least distance, so ">"; at
// 400000 km with a falling distance it leaves its greatest, so "<". At 381000 km it is inside the
// band, which starts near 380199 km, and has no mark.
TEST(ReglesSpheres, MoonAndMercuryMarksByDistanceBand)
{
    // Moon: middle 384424 km, band ±4225 km (0.6 of the half range, a third of it).
    const struct { double d, v; bool lune; const char* marque; } cas[] = {
        {370000, -1, true, ">"}, {370000, 1, true, "<"}, {400000, -1, true, "<"}, {400000, 1, true, ">"},
        {384424, -1, true, ""},  {381000, 1, true, ""},  {379000, 1, true, "<"},
        // Mercury: middle 1.0000145, band ±0.2899755.
        {0.6, -1, false, ">"},   {0.6, 1, false, "<"},   {1.4, 1, false, ">"},   {1.0, 1, false, ""}};
    // Indexed by the boolean of the case: 0 holds Mercury's limits in astronomical units, 1 the
    // Moon's in kilometres. The middle of the band is the mean of the two limits, (363298 +
    // 405550) / 2 = 384424.
    const double dMin[2] = {0.516719, 363298}, dMax[2] = {1.48331, 405550};
    for (const auto& c : cas)
        EXPECT_EQ(MarqueDistanceGeo(c.d, c.v, dMin[c.lune], dMax[c.lune], c.lune), c.marque) << c.d << " " << c.v;
}

TEST(ReglesSpheres, IntensityRunsFromHundredAtLeastToZeroAtGreatestWithThreeSizes)
{
    EXPECT_DOUBLE_EQ(IntensiteRelative(0.966752883, 0.966752883, 1.0337311161), 100);
    // An absolute tolerance here, since a comparison in units of the last place, as in the line
    // above, means nothing useful next to zero.
    EXPECT_NEAR(IntensiteRelative(1.0337311161, 0.966752883, 1.0337311161), 0, 1e-12);
    EXPECT_LT(IntensiteRelative(1.05, 0.966752883, 1.0337311161), 0);  // beyond the table: shown as such
    // The thresholds belong to the smaller size: 66.67 already gives 10 and 33.33 gives 8. A
    // negative intensity, from a distance beyond the greatest, still has to give the smallest
    // size.
    const struct { double ig; int taille; } cas[] = {{100, 14}, {66.68, 14}, {66.67, 10}, {50, 10}, {33.34, 10},
                                                     {33.33, 8}, {0, 8}, {-5, 8}};
    for (const auto& c : cas) EXPECT_EQ(ClasseTaille(c.ig), c.taille) << c.ig;
}

TEST(ReglesSpheres, GlyphsAtOneAngleEndAtLeastTheSeparationApartInsideTheCircle)
{
    const float sep = static_cast<float>(7.5 * DegVersRad);
    // The angles near 0° and 360° make the spread cross the seam. Five glyphs at 352° need four
    // gaps of 7.5°, or 30° in all, and cannot all stay on the same side of it if they remain
    // centred there.
    for (double angle : {0.0, 0.01, 90.0, 180.0, 352.0, 359.99}) {
        for (int nombre : {2, 3, 5}) {
            float a[12];
            uint8_t n[12];
            for (int k = 0; k < nombre; ++k) {
                a[k] = static_cast<float>(angle * DegVersRad);
                // The numbers travel with the angles, so the caller can tell which glyph ended at
                // which place.
                n[k] = static_cast<uint8_t>(k);
            }
            // The third argument is the last index, not the number of glyphs.
            EtalerLo(a, n, nombre - 1, sep);
            std::vector<double> v(a, a + nombre);
            std::sort(v.begin(), v.end());
            for (double x : v) {
                EXPECT_GE(x, 0) << angle;
                // The margin is needed because 2π stored in a float lies about 1.7e-7 above its
                // double value.
                EXPECT_LE(x, 2 * Pi + 1e-6) << angle;
            }
            for (int k = 0; k < nombre; ++k) {
                // The last gap runs across the seam: from the greatest angle to the smallest one a
                // turn later.
                const double suivant = k + 1 < nombre ? v[k + 1] : v[0] + 2 * Pi;
                EXPECT_GE(suivant - v[k], sep - 1e-5) << angle << "° x" << nombre << " gap " << k;
            }
            // After the spread the numbers must still be a permutation of 0 to nombre - 1, so no
            // glyph is lost or doubled.
            std::vector<int> places(n, n + nombre);
            std::sort(places.begin(), places.end());
            for (int k = 0; k < nombre; ++k) EXPECT_EQ(places[k], k);
        }
    }
}

TEST(ReglesSpheres, SpreadingKeepsDistantGlyphsWhereTheyStand)
{
    // The closest pair is 300° and 10°, 70° apart across the seam, so nothing needs to move.
    float a[4] = {static_cast<float>(10 * DegVersRad), static_cast<float>(100 * DegVersRad), static_cast<float>(200 * DegVersRad),
                  static_cast<float>(300 * DegVersRad)};
    // Numbers out of order on purpose: they must come back beside the same angles, not sorted by
    // themselves.
    uint8_t n[4] = {2, 0, 3, 1};
    EtalerLo(a, n, 3, static_cast<float>(7.5 * DegVersRad));
    const double attendu[4] = {10, 100, 200, 300};
    const int places[4] = {2, 0, 3, 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(a[k] / DegVersRad, attendu[k], 1e-4);
        EXPECT_EQ(n[k], places[k]);
    }
}

TEST(ReglesSpheres, RulerItemsEndAtLeastTheGapApartInOrder)
{
    // The cases give equal heights, unsorted heights, two separate groups, and items standing on
    // both limits of the 0 to 400 ruler.
    const struct { std::vector<float> y; float ecart; } cas[] = {
        {{100, 100}, 12}, {{50, 55, 52}, 10}, {{300, 10, 300, 301, 150}, 14}, {{0, 0, 0, 400, 400}, 20}};
    for (const auto& c : cas) {
        std::vector<float> y = c.y;
        std::vector<int> index, astres;
        for (size_t i = 0; i < y.size(); ++i) {
            index.push_back(static_cast<int>(i));
            // Ten is added so that a body number cannot be mistaken for an index, and the pairing
            // can be checked after the sort.
            astres.push_back(static_cast<int>(10 + i));
        }
        EtalerHauteursRegle(y, index, astres, c.ecart, 0, 400);
        // The difference is signed, so this proves the ascending order as well as the gap.
        for (size_t i = 0; i + 1 < y.size(); ++i) EXPECT_GE(y[i + 1] - y[i], c.ecart - 1e-3) << i;
        // Each item keeps its own slot and the place it had before sorting.
        for (size_t i = 0; i < y.size(); ++i) EXPECT_EQ(astres[i], 10 + index[i]);
    }
}

TEST(ReglesSpheres, LatitudeRulerScale)
{
    // Ordinates grow downwards, so a northern latitude gives a smaller y. With a ruler 340 high,
    // the first two degrees take 0.353 × 340 = 120.02 of the 170 pixels above the middle, and the
    // next fifteen share the remaining 49.98. Small latitudes are thus spread out, and 17° falls
    // practically at the end of the ruler.
    const double c = 500, E = 340;
    const struct { double l, y; } cas[] = {{0, 500}, {2, 500 - 0.353 * 340}, {-2, 500 + 0.353 * 340},
                                            {17, 500 - 120 - 0.147 * 340}, {-17, 500 + 120 + 0.147 * 340}};
    for (const auto& x : cas) EXPECT_NEAR(OrdonneeLatitude(x.l, c, E), x.y, 1e-9) << x.l;
}

TEST(ReglesSpheres, GifNameUsesTheFrenchMonthsAndAFileNameFormOfTheTitle)
{
    // Spaces, slashes and signs such as "!#&" are dropped from the title while dots stay, so
    // "../../etc" becomes "....etc" and can no longer name another folder. A title with nothing
    // left gives a name with an empty place before the dash. Day and time are padded with zeros: 9
    // h 5 min 7 s reads 090507.
    const struct { const char* titre; int j, m, a, h, mi, s; const char* nom; } cas[] = {
        {"Claire Martin", 3, 2, 2026, 9, 5, 7, "KRIO   ClaireMartin - 03 févr. 2026 090507.GIF"},
        {"Anne", 14, 8, 1999, 23, 59, 59, "KRIO   Anne - 14 août 1999 235959.GIF"},
        {"Luc", 1, 12, 2000, 0, 0, 0, "KRIO   Luc - 01 déc. 2000 000000.GIF"},
        {"../../etc", 1, 7, 2000, 0, 0, 0, "KRIO   ....etc - 01 juil. 2000 000000.GIF"},
        {"!#&", 5, 5, 2005, 1, 2, 3, "KRIO    - 05 mai 2005 010203.GIF"}};
    for (const auto& c : cas) EXPECT_EQ(NomFichierSpheres(c.titre, c.j, c.m, c.a, c.h, c.mi, c.s), c.nom) << c.titre;
}

// --- Against the library -----------------------------------------------------------------------

TEST_F(QuatreSpheres, DistancesAgreeWithTheLibraryToThePrintedDigits)
{
    // Two charts, so that the signs of the speeds and the ranks are not checked on one sky alone.
    for (const TFicheClient& fiche : {MercureRetro, PlusieursRetro}) {
        Theme(fiche);
        Spheres = TEtatSpheres{};
        Spheres.JourJulienSpheres = JourJulien;
        CalculDistances(Spheres, JourJulien);
        // A row holds the distance in astronomical units, then its daily change. The heliocentric
        // query below starts at Mercury and so has eight rows. The Moon is asked for again by
        // itself in kilometres, the unit in which the program keeps its distance.
        const auto geo = Swetest(DateSwetest(fiche) + " -p0123456789 -fRss");
        const auto helio = Swetest(DateSwetest(fiche) + " -p23456789 -fRss -hel");
        const auto lune = Swetest(DateSwetest(fiche) + " -p1 -fw");
        ASSERT_EQ(geo.size(), 10u);
        ASSERT_EQ(helio.size(), 8u);
        ASSERT_EQ(lune.size(), 1u);
        for (int p = 1; p <= 10; ++p) {
            // The program numbers the bodies from 1, the library from 0, so body p is row p - 1.
            const double d = geo[p - 1][0], v = geo[p - 1][1];
            if (p == 2)
                EXPECT_NEAR(Spheres.DistancesGeo[2], lune[0][0], 1.0);
            else
                EXPECT_EQ(FormatFloat("0.##0", Spheres.DistancesGeo[p]), FormatFloat("0.##0", d)) << p;
            // Only the direction matters for the page, which prints a sign and not the speed, so
            // the signs are compared and not the values.
            EXPECT_EQ(Spheres.VitessesDistanceGeo[p] < 0, v < 0) << p;
        }
        // The Earth seen from the Sun stands as far as the Sun from the Earth.
        for (int slot = 0; slot <= 8; ++slot) {
            // Slot 0 is the Earth and slots 1 to 8 run from Mercury to Pluto. The table has rows
            // for the ten geocentric bodies, with the Moon in row 1; the slots after 0 therefore
            // move down by one, and Venus, slot 2, is in row 3.
            const double d = slot == 0 ? geo[0][0] : helio[slot - 1][0];
            EXPECT_EQ(FormatFloat("0.##0", Spheres.DistancesHelio[slot]), FormatFloat("0.##0", d)) << slot;
            EXPECT_EQ(Spheres.GridData[slot == 0 ? 0 : slot + 1][4], FormatFloat("0.000000 UA", d)) << slot;
        }
        // Ranks by geocentric distance, the Moon nearest.
        std::vector<std::pair<double, int>> ordre;
        // The list takes the Moon's distance in astronomical units like the others. The kilometres
        // of DistancesGeo[2] could not be sorted together with them.
        for (int p = 1; p <= 10; ++p)
            ordre.push_back({geo[p - 1][0], p});
        // Pairs sort by their first member, the distance, so the position in the sorted list is
        // the expected rank, counted from 0.
        std::sort(ordre.begin(), ordre.end());
        for (int k = 0; k < 10; ++k) EXPECT_EQ(Spheres.RangDistanceTerre[ordre[k].second], k) << ordre[k].second;
    }
}

// The stations of a body by the library: the days where its speed changes sign, interpolated.
std::vector<double> StationsBibliotheque(int corps, double jdDebut, int jours)
{
    std::vector<double> r;
    // One row a day, with the Julian day and the speed in longitude. The given number of rows
    // makes one interval fewer, so 400 rows from jd - 200 reach jd + 199.
    const auto l = Swetest("-bj" + FormatFloat("0.000000", jdDebut) + " -ut -n" + std::to_string(jours) +
                           " -s1 -p" + std::to_string(corps) + " -fJs");
    for (size_t i = 0; i + 1 < l.size(); ++i) {
        const double t0 = l[i][0], v0 = l[i][1];
        const double t1 = l[i + 1][0], v1 = l[i + 1][1];
        // The speed is taken as linear within the day: from 0.03 to -0.01 the station falls at
        // 0.03 / 0.04, three quarters of the interval. The test on the signs lets through only
        // pairs of different values, so the divisor is not zero.
        if ((v0 < 0) != (v1 < 0)) r.push_back(t0 + (t1 - t0) * v0 / (v0 - v1));
    }
    return r;
}

double JourDuTexte(const std::string& t)  // "DD MM YY", years 19xx or 20xx
{
    const int j = std::stoi(t.substr(0, 2)), m = std::stoi(t.substr(3, 2)), a = std::stoi(t.substr(6, 2));
    // Years below 50 are taken as 20xx and the others as 19xx: "24" gives 2024 and "71" gives
    // 1971.
    return DateVersJd(j, m, a < 50 ? 2000 + a : 1900 + a, 0.5);
}

TEST_F(QuatreSpheres, RetrogradePeriodsMatchTheLibraryStations)
{
    for (const TFicheClient& fiche : {MercureRetro, PlusieursRetro}) {
        Theme(fiche);
        const double jd = JourJulien;
        std::vector<int> retro;
        // A negative speed in longitude is what makes a body retrograde. The loop starts at 3
        // because the Sun and the Moon are never retrograde.
        for (int b = 3; b <= 10; ++b)
            if (Positions[b][5] < 0) retro.push_back(b);
        // Without a retrograde body the loop below would check nothing and the test would pass for
        // no reason.
        ASSERT_FALSE(retro.empty());
        Spheres = TEtatSpheres{};
        Spheres.JourJulienSpheres = jd;
        CalculerPeriodesRetrogradations(Spheres);
        ASSERT_EQ(Spheres.NombreRetrogradations, static_cast<int>(retro.size()));
        for (size_t i = 0; i < retro.size(); ++i) {
            const int b = retro[i];
            // The periods are listed from row 11 on, without gaps and in the order of the bodies,
            // so the i-th retrograde body is in row 11 + i.
            const auto& ligne = Spheres.NewGrid[11 + i];
            // The letter stands for the body in the symbol font: body 3 is "C", body 4 is "D".
            EXPECT_EQ(ligne[0], std::string(1, static_cast<char>(64 + b)));
            const int corps = b == 3 ? 2 : b == 4 ? 3 : b - 1;
            // The 200 days on either side are enough to hold both ends of a retrograde period,
            // which lasts less than that even for the outer planets.
            const auto stations = StationsBibliotheque(corps, jd - 200, 400);
            // The station before the birth and the one after it.
            double avant = 0, apres = 0;
            // The stations come in order of time. The first variable is overwritten until the last
            // station before the birth remains; the second is filled once, by the first station
            // after it.
            for (double s : stations) {
                if (s <= jd) avant = s;
                if (s > jd && apres == 0) apres = s;
            }
            ASSERT_GT(avant, 0) << b;
            ASSERT_GT(apres, 0) << b;
            // The length is checked before JourDuTexte cuts the text at fixed places and converts
            // the pieces to numbers.
            ASSERT_EQ(ligne[1].size(), 8u) << b;
            ASSERT_EQ(ligne[3].size(), 8u) << b;
            // The date text keeps the day: the UT station's day, never a day off.
            EXPECT_LE(std::fabs(JourDuTexte(ligne[1]) - std::floor(avant + 0.5)), 1.0) << b << " " << ligne[1];
            // A Julian day begins at noon. Adding a half before rounding down gives the number of
            // the calendar day: 2460402.4, in the evening, and 2460401.6, before dawn, both give
            // 2460402.
            EXPECT_LE(std::fabs(JourDuTexte(ligne[3]) - std::floor(apres + 0.5)), 1.0) << b << " " << ligne[3];
        }
    }
}

TEST_F(QuatreSpheres, LocalSphereFollowsTheLibraryAzimuthsSouthUpEastLeft)
{
    Theme(PlusieursRetro);
    const double phi = LatitudeFicheCourante();
    // The library wants the longitude before the latitude, in degrees, then the height in metres.
    double geopos[3] = {LongitudeLieu, phi / DegVersRad, 0};
    for (int p = 1; p <= 10; ++p) {
        double xin[3] = {AscDroites[p] / DegVersRad, Declinaisons[p] / DegVersRad, 1}, xaz[3];
        swe_azalt(JourJulien, SE_EQU2HOR, geopos, 0, 0, xin, xaz);
        // The library counts azimuths from the south towards the west; half a turn more makes them
        // count from the north.
        const double azimutNord = NormaliserAngle((xaz[0] + 180) * DegVersRad);
        // The sidereal time is held in degrees and the right ascensions in radians, hence the
        // conversion of the first alone.
        const double H = TempsSideral * DegVersRad - AscDroites[p];
        const double angle = AngleSphereLocale(H, Declinaisons[p], phi);
        // The angle returned is 90° less the azimuth from the north: 0 for the east and -90° for
        // the south. The lines below take the shorter way round, so that a difference of 359.99°
        // counts as 0.01°.
        double ecart = std::fabs(NormaliserAngle(angle - (Pi / 2 - azimutNord)));
        if (ecart > Pi) ecart = 2 * Pi - ecart;
        EXPECT_LT(ecart / DegVersRad, 0.05) << p;
        // The library's second value is the true altitude, without refraction, which is what the
        // program computes.
        EXPECT_NEAR(HauteurLocale(H, Declinaisons[p], phi) / DegVersRad, xaz[1], 0.05) << p;
    }
    // A body due east stands at angle 0, drawn at the left (start angle π); due south at the top.
    EXPECT_NEAR(AngleSphereLocale(-Pi / 2, 0, 45 * DegVersRad), 0, 1e-9);
    EXPECT_NEAR(NormaliserAngle(Pi + AngleSphereLocale(0, -10 * DegVersRad, 45 * DegVersRad)), Pi / 2, 1e-9);
    // On the equator the latitude is not zero, and nothing divides by it.
    FicheCourante.Lat = "0.00";
    EXPECT_EQ(LatitudeFicheCourante(), 1e-10);
    EXPECT_TRUE(std::isfinite(AngleSphereLocale(0.3, 0, LatitudeFicheCourante())));
}

// --- The page ------------------------------------------------------------------------------------

TEST_F(QuatreSpheres, LocalWheelTicksStandAtTheBodiesAzimuths)
{
    auto* w = Ouvrir(PlusieursRetro);
    TCanvasEnregistreur c(1600, 900);
    Dessiner(*w, c);
    CalculerThemeCourant(static_cast<float>(6 * DegVersRad));  // the drawing leaves heliocentric places
    const int H = 900, W = 1600;
    // These proportions repeat the page's own layout and must change with it. For 1600 × 900 they
    // give s = 817, lw = 1536, K = 84, a centre at (437, 656) and a radius R1 of 74.
    const int s = static_cast<int>(Round(0.908 * H)), lw = static_cast<int>(Round(0.96 * W));
    const int gauche = static_cast<int>(Round(0.017 * W)), t = static_cast<int>(Round(0.0476 * H));
    const int K = static_cast<int>(Round(lw / 27.0 + gauche));
    const int xc = static_cast<int>(Round(K + 0.23 * lw)), yc = static_cast<int>(Round(t + 0.75 * s));
    const int R1 = static_cast<int>(Round(0.0825 * H));
    // The inner ticks of the local wheel, from R1 inwards, each at a body's true angle.
    std::vector<double> angles;
    for (const TTrace* l : c.DuType(TTypeTrace::Ligne)) {
        const QPoint a = l->Points[0], b = l->Points[1];
        // A tick is recognised by its ends: the first on the circle of radius R1, the second at
        // 0.93 of it, within 1.5 pixels for rounding. A line drawn from the inside outwards would
        // not be counted.
        if (std::abs(std::hypot(a.x() - xc, a.y() - yc) - R1) > 1.5) continue;
        if (std::abs(std::hypot(b.x() - xc, b.y() - yc) - 0.93 * R1) > 1.5) continue;
        // The ordinate changes sign because the screen's y grows downwards while the angles turn
        // anticlockwise.
        angles.push_back(std::atan2(-(a.y() - yc), a.x() - xc));
    }
    ASSERT_EQ(angles.size(), 10u);
    const double phi = LatitudeFicheCourante();
    double geopos[3] = {LongitudeLieu, phi / DegVersRad, 0};
    for (int p = 1; p <= 10; ++p) {
        double xin[3] = {AscDroites[p] / DegVersRad, Declinaisons[p] / DegVersRad, 1}, xaz[3];
        swe_azalt(JourJulien, SE_EQU2HOR, geopos, 0, 0, xin, xaz);
        const double azimutNord = (xaz[0] + 180) * DegVersRad;
        // East (90°) at the left (π), South (180°) at the top (π/2).
        const double attendu = Pi + Pi / 2 - azimutNord;
        // Starts above π, the greatest possible difference between two directions, so the first
        // tick replaces it.
        double meilleur = 10;
        for (double a : angles) {
            double e = std::fabs(NormaliserAngle(a - attendu));
            meilleur = std::min(meilleur, std::min(e, 2 * Pi - e));
        }
        // Ends of ticks are whole pixels, and at 74 pixels from the centre one pixel is already
        // worth about 0.8°.
        EXPECT_LT(meilleur / DegVersRad, 1.0) << p;
    }
    // The cardinal letters: South above the centre, East left of it.
    auto cardinal = [&](const char* l) -> const TTrace* {
        // The same letters are also drawn as glyphs in a symbol font, so the font and its size
        // pick out the compass letters.
        for (const TTrace* t : c.Textes(l))
            if (t->Font.Name == "Arial" && t->Font.Size == 8) return t;
        return nullptr;
    };
    ASSERT_TRUE(cardinal("S") && cardinal("E") && cardinal("N") && cardinal("O"));
    // A text's point is its upper left corner, not its middle, so the comparison is made a few
    // pixels above and to the left of the centre.
    EXPECT_LT(cardinal("S")->Points[0].y(), yc - 5);
    EXPECT_GT(cardinal("N")->Points[0].y(), yc - 5);
    EXPECT_LT(cardinal("E")->Points[0].x(), xc - 5);
    EXPECT_GT(cardinal("O")->Points[0].x(), xc - 5);
}

TEST_F(QuatreSpheres, LatitudeRulersReadZeroAtTheMiddleAndSeventeenAtTheTop)
{
    auto* w = Ouvrir(MercureRetro);
    TCanvasEnregistreur c(1600, 900);
    Dessiner(*w, c);
    const int s = static_cast<int>(Round(0.908 * 900)), t = static_cast<int>(Round(0.0476 * 900));
    // With s = 817 and t = 43 the ruler starts at y0 = 66 and is 362 high, which puts its zero at
    // 66 + 181 = 247.
    const int y0 = static_cast<int>(Round(s / 36.0 + t)), E = static_cast<int>(Round(0.443 * s));
    const auto zeros = c.Textes(QString::fromUtf8(" 0°00"));
    const auto hauts = c.Textes(QString::fromUtf8("+17°00"));
    ASSERT_EQ(zeros.size(), 2u);  // both latitude rulers
    ASSERT_EQ(hauts.size(), 2u);
    for (const TTrace* z : zeros) {
        // A spare canvas with the recorded font gives the text's height; half of it added to the
        // top edge gives the line on which the label is centred.
        TCanvasEnregistreur m;
        m.Font = z->Font;
        EXPECT_NEAR(z->Points[0].y() + m.TextHeight(z->Texte) / 2.0, y0 + E / 2.0, 1.5);
    }
    for (const TTrace* h : hauts) {
        TCanvasEnregistreur m;
        m.Font = h->Font;
        EXPECT_NEAR(h->Points[0].y() + m.TextHeight(h->Texte) / 2.0, y0, 1.5);
    }
}

TEST_F(QuatreSpheres, PanelShowsRetrogradePeriodsOnlyWhenThereAreAny)
{
    {
        auto* w = Ouvrir(SansRetro);
        TCanvasEnregistreur c(1600, 900);
        Dessiner(*w, c);
        EXPECT_TRUE(c.Textes(QString::fromUtf8("Rétrogradations")).empty());
        EXPECT_EQ(w->Spheres.NombreRetrogradations, 0);
        for (int r = 11; r < 22; ++r) EXPECT_TRUE(w->NewGrid->Cells(1, r).isEmpty()) << r;
        EXPECT_EQ(c.Textes(QString::fromUtf8("Distances à la Terre en UA")).size(), 1u);
        // The first window must be closed and gone before the second chart is computed: closing
        // restores its moment and recomputes its chart, which would overwrite the new one.
        w->close();
        Purger();
    }
    auto* w = Ouvrir(MercureRetro);
    TCanvasEnregistreur c(1600, 900);
    Dessiner(*w, c);
    ASSERT_EQ(c.Textes(QString::fromUtf8("Rétrogradations")).size(), 1u);
    const QString attendu = QString::fromStdString("du " + w->Spheres.NewGrid[11][1] + " au " + w->Spheres.NewGrid[11][3]);
    EXPECT_EQ(c.Textes(attendu).size(), 1u) << attendu.toStdString();
    // The expected text above comes from the window's own state; this fixed text also pins the
    // dates themselves.
    EXPECT_EQ(attendu.toStdString(), "du 01 04 24 au 25 04 24");
    // The Moon in kilometres, and the sign after each distance by the library's distance speed.
    const auto lune = Swetest(DateSwetest(MercureRetro) + " -p1 -fw");
    const long km = std::lround(lune[0][0]);
    char attenduKm[32];
    // The second group keeps its zeros: 370005 gives "370 005 km".
    std::snprintf(attenduKm, sizeof attenduKm, "%03ld %03ld km", km / 1000, km % 1000);
    EXPECT_EQ(c.Textes(QString::fromLatin1(attenduKm)).size(), 1u) << attenduKm;
    const auto geo = Swetest(DateSwetest(MercureRetro) + " -p0123456789 -fRss");
    std::vector<const TTrace*> gras;  // the signs after the distances: 9 from the Sun, then 10 from the Earth
    for (const TTrace* t : c.DuType(TTypeTrace::Texte))
        if ((t->Font.Style & fsBold) && t->Font.Name == "Arial Narrow") gras.push_back(t);
    // The ten signs for the Earth follow the nine for the Sun, so body p is at index 8 + p: the
    // Sun at 9, Pluto at 18.
    ASSERT_EQ(gras.size(), 19u);
    for (int p = 1; p <= 10; ++p)
        EXPECT_EQ(gras[8 + p]->Texte.left(1), geo[p - 1][1] <= 0 ? "-" : "+") << p;
}

TEST_F(QuatreSpheres, RulerWithOneItemDrawsItAtItsTrueOrdinate)
{
    auto* w = Ouvrir(MercureRetro);
    TCanvasEnregistreur c(1600, 900);
    // The letter gives the side of the ruler: "d" for a falling altitude, on the right, "m" for
    // the others. A single body on the right has no neighbour that could push it away.
    for (int k = 0; k <= 9; ++k) w->Spheres.SensHauteur[k] = 'm';
    w->Spheres.SensHauteur[4] = 'd';
    w->Spheres.HauteursLocales[4] = static_cast<float>(30 * DegVersRad);
    w->DessinerRegleHauteurs(c, 100, 50, 360, 180, 36, 5, 10);
    const auto lignes = c.DuType(TTypeTrace::Polyligne);
    ASSERT_EQ(lignes.size(), 10u);
    // The one body on the right (its altitude falls) first: 30° above the middle, not moved.
    const auto& seul = lignes[0]->Points;
    // The middle of the ruler is at 50 + 180 = 230. Thirty degrees take 60 pixels, which gives
    // 170.
    EXPECT_EQ(seul[0].y(), 50 + 180 - 60);
    // The line ends at the height where it starts, so the label has not been shifted.
    EXPECT_EQ(seul[2].y(), seul[0].y());
    EXPECT_GT(seul[2].x(), seul[0].x());
    EXPECT_EQ(c.Textes(QString::fromUtf8("+30°00'")).size(), 1u);
}

TEST_F(QuatreSpheres, HouselessChartDrawsTwelveCuspDotsAndBothAxes)
{
    // Set before the window opens, because the chart and the first drawing already depend on it.
    SystemeMaisons = 0;
    auto* w = Ouvrir(MercureRetro);
    TCanvasEnregistreur c(1600, 900);
    Dessiner(*w, c);
    int rouges = 0;
    for (const TTrace* e : c.DuType(TTypeTrace::Ellipse))
        if (e->Brush.Color == clRed && e->Brush.Style == bsSolid) ++rouges;
    EXPECT_EQ(rouges, 12);
    int axes = 0, fleches = 0;
    // The axes are recognised by a green pen two pixels wide, and their arrowheads by a green
    // filling.
    for (const TTrace* l : c.DuType(TTypeTrace::Ligne))
        if (l->Pen.Color == clGreen && l->Pen.Width == 2) ++axes;
    for (const TTrace* p : c.DuType(TTypeTrace::Polygone))
        if (p->Brush.Color == clGreen) ++fleches;
    EXPECT_EQ(axes, 4);
    EXPECT_EQ(fleches, 4);
}

TEST_F(QuatreSpheres, PrintedPageIsOneLandscapePageWithABoldTitle)
{
    auto* w = Ouvrir(MercureRetro);
    const fs::path pdf = dossier / "spheres.pdf";
    // While this variable is set the print job goes to the named file. It is removed right after
    // printing, before the assertions, so that a failure does not carry it into the next test.
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    EXPECT_TRUE(ChoisirCommandeFenetre(w, "Imprimer"));
    unsetenv("VESPRA_PRINT_PDF");
    ASSERT_TRUE(fs::exists(pdf));
    const std::string info = InfoPdf(pdf);
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    const size_t taille = info.find("Page size:");
    ASSERT_NE(taille, std::string::npos);
    double largeur = 0, hauteur = 0;
    // A space in the format matches a run of blanks of whatever length, so the alignment of the
    // report does not matter.
    std::sscanf(info.c_str() + taille, "Page size: %lf x %lf", &largeur, &hauteur);
    EXPECT_GT(largeur, hauteur);
    const std::string texte = TextePdf(pdf);
    for (const char* t : {"Sphère locale - Sujet", "Sphère géo-équatoriale - Objet", "Distances au Soleil en UA",
                          "Latitudes héliocentriques", "Claire Martin"})
        EXPECT_NE(texte.find(t), std::string::npos) << t;

    // On the printer's surface: the title in bold, and on a black print everything black but
    // the geo-ecliptic centre symbol.
    TCanvasEnregistreur papier(7000, 4900);
    // Makes the recorder count as a printer's surface.
    papier.Imprimante = true;
    Printer().RemplacerCanvas(&papier);
    ImpressionCouleur = false;
    setenv("VESPRA_PRINT_PDF", (dossier / "noir.pdf").c_str(), 1);
    EXPECT_TRUE(ChoisirCommandeFenetre(w, "Imprimer"));
    unsetenv("VESPRA_PRINT_PDF");
    // The printer must not keep a pointer to a recorder that disappears with this test.
    Printer().RemplacerCanvas(nullptr);
    bool titreGras = false;
    for (const TTrace* t : papier.DuType(TTypeTrace::Texte)) {
        if (t->Texte.startsWith(QString::fromStdString(TitreTheme + "  -  "))) titreGras = (t->Font.Style & fsBold) != 0;
        if (t->Texte == "#") {
            EXPECT_EQ(t->Font.Color, clMaroon);
            continue;
        }
        EXPECT_EQ(t->Font.Color, clBlack) << t->Texte.toStdString();
    }
    EXPECT_TRUE(titreGras);
    // Only the pens are compared here; the fillings are left out.
    for (TTypeTrace type : {TTypeTrace::Ligne, TTypeTrace::Polyligne, TTypeTrace::Polygone, TTypeTrace::Ellipse})
        for (const TTrace* l : papier.DuType(type)) EXPECT_EQ(l->Pen.Color, clBlack);
    // The window's own picture goes on with its colours.
    EXPECT_FALSE(w->ModeImpression);
    EXPECT_EQ(w->CanevasSpheres, &w->Image1->Canvas());
}


// A page that fails midway says so in one box and leaves the window drawing on its own picture in
// its own colours, no print flag set and no job open.
TEST_F(QuatreSpheres, APageThatFailsLeavesTheWindowOnItsPicture)
{
    auto* w = Ouvrir(MercureRetro);
    // The surface takes 20 strokes and then fails, which stops the page in the middle; the count
    // below confirms that it got that far.
    TPapierQuiCede papier(20, 7000, 4900);
    papier.Imprimante = true;
    Printer().RemplacerCanvas(&papier);
    setenv("VESPRA_PRINT_PDF", (dossier / "echec.pdf").c_str(), 1);
    // Clears what opening the window may have recorded, so that the single message counted below
    // comes from the print.
    EffacerMessagesEnregistres();
    EXPECT_TRUE(ChoisirCommandeFenetre(w, "Imprimer"));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    unsetenv("VESPRA_PRINT_PDF");
    Printer().RemplacerCanvas(nullptr);
    EXPECT_EQ(papier.Traces.size(), 20u) << "the page had begun";
    EXPECT_FALSE(w->ModeImpression);
    EXPECT_FALSE(ImpressionEnCours);
    EXPECT_EQ(w->CanevasSpheres, &w->Image1->Canvas());
    EXPECT_FALSE(Printer().Printing());
    // The page is printed in landscape, so portrait here shows that the setting was put back
    // despite the failure.
    EXPECT_EQ(Printer().Orientation(), poPortrait);
}

TEST_F(QuatreSpheres, GifExportWritesOneReadableFileAndChangesNothingElse)
{
    auto* w = Ouvrir(MercureRetro);
    const std::string titreAvant = TitreTheme;
    const QString fenetreAvant = w->windowTitle();
    const fs::path courant = fs::current_path();
    EXPECT_TRUE(ChoisirCommandeFenetre(w, "Exporter GIF"));
    ASSERT_EQ(TextesMessages().size(), 1u);
    EXPECT_EQ(TextesMessages()[0], "Image stockée dans le répertoire \"Images\" ");
    std::vector<fs::path> fichiers;
    for (const auto& e : fs::directory_iterator(dossier / "Images"))
        if (e.path().filename().string()[0] != '.') fichiers.push_back(e.path());  // not the writers' lock
    ASSERT_EQ(fichiers.size(), 1u);
    const std::string nom = fichiers[0].filename().string();
    // Only the start of the name is compared, as the rest holds the moment of the export.
    EXPECT_EQ(nom.rfind("KRIO   ClaireMartin - ", 0), 0u) << nom;
    EXPECT_EQ(nom.substr(nom.size() - 4), ".GIF");
    const QImage relue(QString::fromStdString(fichiers[0].string()));
    ASSERT_FALSE(relue.isNull());
    EXPECT_EQ(relue.size(), w->Image1->Picture().size());
    // A second reader besides Qt checks the file, so the test needs ImageMagick's identify
    // command. The quotes are needed for the spaces in the name. If the command is missing the
    // buffer stays empty and the comparison below fails.
    FILE* f = popen(("identify -format %wx%h '" + fichiers[0].string() + "' 2>/dev/null").c_str(), "r");
    char tampon[64] = {};
    if (f) {
        if (!fgets(tampon, sizeof tampon, f)) tampon[0] = 0;
        pclose(f);
    }
    EXPECT_EQ(std::string(tampon), std::to_string(relue.width()) + "x" + std::to_string(relue.height()));
    EXPECT_EQ(TitreTheme, titreAvant);
    EXPECT_EQ(w->windowTitle(), fenetreAvant);
    EXPECT_EQ(fs::current_path(), courant);
}

TEST_F(QuatreSpheres, GifThatCannotBeWrittenNamesTheFileAndLeavesTheWindowAsItWas)
{
    auto* w = Ouvrir(MercureRetro);
    {
        // The inner block closes the stream, so the file is complete before the export runs into
        // it.
        std::ofstream bloque(dossier / "Images");  // a file where the folder should be
        bloque << "x";
    }
    const QImage avant = w->Image1->Picture();
    const std::string titreAvant = TitreTheme;
    EXPECT_TRUE(ChoisirCommandeFenetre(w, "Exporter GIF"));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("Images"), std::string::npos) << MessagesEnregistres()[0].texte;
    EXPECT_EQ(w->Image1->Picture(), avant);
    EXPECT_EQ(TitreTheme, titreAvant);
    // The export must not delete or replace the file that stands in its way.
    EXPECT_TRUE(fs::is_regular_file(dossier / "Images"));
}

TEST_F(QuatreSpheres, ClosingPutsBackTheMomentAndRecomputesTheChart)
{
    Theme(MercureRetro);
    const double jd = JourJulien;
    double geo[11];
    for (int p = 1; p <= 10; ++p) geo[p] = Positions[p][1];
    // Opened here without Ouvrir, because the geocentric places had to be read between the
    // calculation and the opening.
    auto* w = CreerFenetrePretee<TForm4Themes>();
    // While open, the shared table holds the heliocentric places.
    EXPECT_GT(std::fabs(NormaliserAngle(Positions[3][1] - geo[3] + Pi) - Pi), 1 * DegVersRad);
    // Stands for a window that has been moved to another date: closing has to restore the day it
    // was opened with, not the current one.
    JourJulien = jd + 100;
    w->close();
    Purger();
    EXPECT_EQ(JourJulien, jd);
    for (int p = 1; p <= 10; ++p) EXPECT_NEAR(Positions[p][1], geo[p], 1e-9) << p;
    EXPECT_EQ(DrapeauxSwe, 256);
}

// The picture is what the window's view shows, whole, no higher than 9/16 of its width.
TEST_F(QuatreSpheres, WindowShowsItsWholePictureAndTheDataTable)
{
    auto* w = Ouvrir(MercureRetro);
    EXPECT_EQ(w->Defilement->widget(), w->Image1);
    EXPECT_FALSE(w->GridData->isVisible());
    w->show();
    // The layout gives the view its final size while events are processed, so the sizes are read
    // after that.
    QCoreApplication::processEvents();
    const QSize vue = w->Defilement->viewport()->size();
    EXPECT_EQ(w->Image1->width(), vue.width());
    EXPECT_LE(w->Image1->height(), vue.height());
    // One pixel is allowed for the whole-number division: a width of 1000 gives 562 where the
    // exact value is 562.5.
    EXPECT_LE(w->Image1->height(), vue.width() * 9 / 16 + 1);
    EXPECT_EQ(w->Image1->Picture().size(), w->Image1->size());
    EXPECT_TRUE(ChoisirCommandeFenetre(w, "Data"));
    EXPECT_TRUE(w->GridData->isVisible());
    EXPECT_EQ(w->GridData->RowCount(), 10);
    // Row 1 is the Moon, whose distance is shown in kilometres.
    EXPECT_EQ(w->GridData->Cells(5, 1).toStdString(), FormatFloat("000,000 km", w->Spheres.DistancesGeo[2]));
    EXPECT_EQ(w->GridData->Cells(0, 3), "D");
    // The same command hides the table again.
    EXPECT_TRUE(ChoisirCommandeFenetre(w, "Data"));
    EXPECT_FALSE(w->GridData->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), TitreTheme + " : 15/04/2024 - Les 4 sphères");
}

}  // namespace
