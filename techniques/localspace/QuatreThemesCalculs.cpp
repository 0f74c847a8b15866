/*
 * Computes what the four wheels and the data panel show for one chart: angles spread so that
 * glyphs stay apart, distances, latitudes, heights, retrograde periods and intensities.
 * PreparerSpheres resets a TEtatSpheres and makes a first pass without drawing; CalculerSpheres
 * can also take a callback that draws each wheel as soon as it is loaded. The wheels share
 * AngleAstre, CoordonneeAstre, NumeroAstre and DernierAstre, so each load overwrites the one
 * before. CalculerAstre hands its results over through globals such as ResultatSwe, Positions and
 * Declinaisons, which makes the order of calls matter.
 */
#include "techniques/localspace/QuatreThemesCalculs.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/Angles.h"


const char GlyphesGeo[13] = "ABCDEFGHIJMW";
const unsigned char GlyphesHelio[10] = {0xD7, 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 0};
// Place of each heliocentric slot outward from the Sun, counted from 0: slot 0 is the Earth, hence
// 2, while slots 1 and 2, Mercury and Venus, give 0 and 1.
const uint8_t RangOrbite[9] = {2, 0, 1, 3, 4, 5, 6, 7, 8};

namespace {

constexpr double KmParUA = 149597870;

// Least and greatest geocentric distances by point (the Moon in km).
const double DistanceGeoMin[11] = {0, 0.983236, 363298, 0.516719, 0.255351, 0.364444,
                                   3.933345, 8.024513, 18.184483, 28.692588, 27.684886};
const double DistanceGeoMax[11] = {0, 1.016726, 405550, 1.48331, 1.744677, 2.682725,
                                   6.475493, 11.140533, 21.094685, 31.416022, 51.373726};
// Squared perihelion and aphelion distances (AU²), heliocentric slots.
const double PerihelieCarre[9] = {0.966752883, 0.094550721, 0.51615043, 1.907628905, 24.50981603,
                                  81.743990098, 334.2705266, 882.6433012, 823.7825234};
const double AphelieCarre[9] = {1.0337311161, 0.2177008, 0.53034515, 2.775554855, 29.798143289,
                                102.4914731, 403.9633141, 924.1578671, 2535.82749};
// Least and greatest distances from the Earth, millions of km (Sun..Pluto).
const double DistanceMinMillionsKm[11] = {0, 147.09, 0.3633, 77.3, 38.2, 54.52, 588.42, 1200.45, 2720.36, 4292.35, 4141.6};
const double DistanceMaxMillionsKm[11] = {0, 152.01, 0.4055, 221.9, 261.0, 401.33, 968.72, 1666.6, 3155.72, 4699.77, 7685.4};
// Days a retrograde period lasts (Mercury..Pluto, by point) and the elongation at which the outer
// planets turn (Jupiter..Pluto).
const int DureeRetrogradation[11] = {0, 0, 0, 25, 45, 80, 125, 141, 156, 162, 166};
const int ElongationStation[11] = {0, 0, 0, 0, 0, 0, 117, 109, 103, 102, 102};

const char* const MoisFrancais[13] = {"",     "janv.", "févr.", "mars", "avr.", "mai", "juin",
                                       "juil.", "août", "sept.", "oct.", "nov.", "déc."};


std::string Glyphe(char c) { return std::string(1, c); }

// The Earth's glyph as UTF-8 text of the symbol font's letter 0xD7.
const std::string GlypheTerre = "\xC3\x97";

// A speed of exactly 0 counts as 'm'.
char Sens(double vitesse) { return vitesse < 0 ? 'd' : 'm'; }

}  // namespace

// --- Pure rules ---------------------------------------------------------------------------------

void TrierPosV(float* a, uint8_t* num, int dernier, float separation)
{
    // Shell sort into ascending order. `dernier` is the last index, not the count, and `num`
    // follows every swap so that num[k] still names the body shown at a[k].
    for (int ecart = (dernier + 1) / 2; ecart > 0; ecart /= 2)
        for (int i = ecart; i <= dernier; ++i)
            for (int j = i - ecart; j >= 0 && a[j] > a[j + ecart]; j -= ecart) {
                std::swap(a[j], a[j + ecart]);
                std::swap(num[j], num[j + ecart]);
            }
    // Bodies b - i places apart need that many separations between them. With a separation of
    // 0.10, neighbours at 1.00 and 1.04 have their middle at 1.02 and end at 0.97 and 1.07.
    for (int b = dernier; b >= 1; --b)
        for (int i = 0; i < b; ++i) {
            const double d = NormaliserAngle(a[b] - a[i]);
            const double besoin = separation * double(b - i);
            if (besoin <= d) continue;
            // Both move away from their middle, so that the pair ends `besoin` apart.
            const double milieu = (double(a[i]) + a[b]) / 2;
            a[i] = static_cast<float>(milieu - besoin / 2);
            a[b] = static_cast<float>(milieu + besoin / 2);
            if (a[i] < 0) a[i] = 0;
            if (a[b] > 2 * Pi) a[b] = static_cast<float>(2 * Pi);
        }
}

// Spreads angles around a full circle. TrierPosV works on a line, where 359° and 1° stand at
// opposite ends and look 358° apart. Turned by 45° they become 44° and 46°, so the second pass
// sees them as neighbours: with 7.5° they go to 41.25° and 48.75°, then back to 356.25° and 3.75°.
// The arrays keep the order of the turned circle, so the first entry need not be the smallest
// angle.
void EtalerLo(float* a, uint8_t* num, int dernier, float separation)
{
    TrierPosV(a, num, dernier, separation);
    for (int i = 0; i <= dernier; ++i) a[i] = static_cast<float>(NormaliserAngle(a[i] + Pi / 4));
    TrierPosV(a, num, dernier, separation);
    for (int i = 0; i <= dernier; ++i) a[i] = static_cast<float>(NormaliserAngle(a[i] - Pi / 4));
}

// Spreads positions along a straight ruler running from `borneInf` over `etendue`. The three
// vectors are sorted together by `y`, so `index` and `astres` need at least as many entries as
// `y`. Fewer than two positions are left untouched.
void EtalerHauteursRegle(std::vector<float>& y, std::vector<int>& index, std::vector<int>& astres, float ecart,
                         float borneInf, float etendue)
{
    const int n = static_cast<int>(y.size()) - 1;
    if (n < 1) return;
    for (int pas = (n + 1) / 2; pas > 0; pas /= 2)
        for (int i = pas; i <= n; ++i)
            for (int j = i - pas; j >= 0 && y[j] > y[j + pas]; j -= pas) {
                std::swap(y[j], y[j + pas]);
                std::swap(index[j], index[j + pas]);
                std::swap(astres[j], astres[j + pas]);
            }
    // A lone pair opens evenly about its middle, without regard to the ruler's ends.
    if (n == 1) {
        if (y[1] - y[0] < ecart) {
            const float milieu = (y[0] + y[1]) / 2;
            y[0] = milieu - ecart / 2;
            y[1] = milieu + ecart / 2;
        }
        return;
    }
    for (int c = n; c >= 1; --c)
        for (int i = 0; i < c; ++i) {
            const float besoin = ecart * float(c - i);
            if (besoin <= std::fabs(y[c] - y[i])) continue;
            // Only one of the two moves, towards the end with more room. On a ruler from 0 to 100
            // with a gap of 10, neighbours at 80 and 84 have 80 below and 16 above, so the lower
            // one drops to 74.
            if (std::fabs(y[i] - borneInf) > std::fabs(borneInf + etendue - y[c])) y[i] = y[c] - besoin;
            else y[c] = y[i] + besoin;
        }
}

// `a` is the angle in degrees, from 0 to 360, past the nearest point. ">" marks the last 5° before
// that point or the one opposite, "<" the first 5° after it; elsewhere the mark is empty. At
// exactly 180 both last tests hold and the later one wins, giving "<".
std::string MarqueApside(double a)
{
    std::string m;
    if (a <= 5) m = "<";
    if (a >= 355) m = ">";
    if (a >= 175 && a <= 180) m = ">";
    if (a >= 180 && a <= 185) m = "<";
    return m;
}

// ">" means heading for an extreme distance, "<" leaving one; only the sign of `vitesse` counts,
// and 0 is taken as receding. The middle zone without a mark covers 60% of the range, or 20% for
// the Moon: between 363298 and 405550 km the middle is 384424, so marks appear below about 380199
// and above 388649.
std::string MarqueDistanceGeo(double distance, double vitesse, double dMin, double dMax, bool lune)
{
    const double m = (dMax + dMin) / 2;
    double c = 0.6 * (dMax - m);
    if (lune) c /= 3;
    const double bas = m - c, haut = m + c;
    if (vitesse < 0) {
        if (distance < bas) return ">";
        if (distance > haut) return "<";
    } else {
        if (distance <= bas) return "<";
        if (distance > haut) return ">";
    }
    return "";
}

// Places 1/r² on a scale where the least distance gives 100 and the greatest 0. All three
// arguments are squared distances in one unit: with min2 1 and max2 4, an r2 of 2 gives 33.3.
// Distances outside the limits give results below 0 or above 100.
double IntensiteRelative(double r2, double min2, double max2)
{
    return 100 * (1 / r2 - 1 / max2) / (1 / min2 - 1 / max2);
}

uint8_t ClasseTaille(double ig)
{
    if (ig > 66.67) return 14;
    if (ig > 33.33) return 10;
    return 8;
}

// All angles are in radians. The result puts East at 0, North at a quarter turn, West at a half
// and South at three quarters. For latitude 45°, declination 0 and hour angle 0, the arctangent
// gives 0, the half turn makes it 180°, and the mirroring yields 270°.
double AngleSphereLocale(double H, double delta, double phi)
{
    const double d = std::sin(phi) * std::cos(H) - Tangente(delta) * std::cos(phi);
    double A = std::atan(std::sin(H) / d);
    // The arctangent covers only half a circle, so a negative denominator means the opposite
    // direction.
    if (d < 0) A += Pi;
    A = NormaliserAngle(A + Pi);
    return NormaliserAngle(2 * Pi - A + Pi / 2);
}

double HauteurLocale(double H, double delta, double phi)
{
    // Folding the hour angle into 0 to Pi leaves the height unchanged, since the cosine is the
    // same on both sides of the meridian; `H` may therefore come in unnormalised.
    double h = NormaliserAngle(H);
    if (h > Pi) h = 2 * Pi - h;
    return ArcSinus(std::sin(delta) * std::sin(phi) + std::cos(delta) * std::cos(phi) * std::cos(h));
}

double LatitudeFicheCourante()
{
    const double phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    // With latitude and declination both 0, the denominator in AngleSphereLocale would be 0, and
    // 0/0 for a body on the meridian; a tiny latitude avoids this.
    return phi == 0 ? 1e-10 : phi;
}

// Two scales on one ruler centred on `c`, with positive values towards smaller y. The first 2
// units take 35.3% of the length on each side, the next 15 only 14.7%. For a length of 1000
// centred on 500, l = 1 gives 323.5 and l = 17 gives 0, the very end.
double OrdonneeLatitude(double l, double c, double etendue)
{
    if (std::fabs(l) <= 2) return c - l * 0.353 * etendue / 2;
    if (l > 2) return c - Round(0.353 * etendue) - (l - 2) * 0.147 * etendue / 15;
    return c + Round(0.353 * etendue) + (std::fabs(l) - 2) * 0.147 * etendue / 15;
}

std::string NomFichierSpheres(const std::string& titre, int jour, int mois, int annee, int heure, int minute,
                              int seconde)
{
    // 36 characters of title plus the seven of the prefix make the 43 kept below. A month outside
    // 1 to 12 takes the empty entry instead of reading past the table.
    const std::string titreFichier = Copy(NomFichierValide(titre), 1, 36);
    char date[32], temps[16];
    std::snprintf(date, sizeof date, "%02d %s %04d", jour, MoisFrancais[mois < 1 || mois > 12 ? 0 : mois], annee);
    std::snprintf(temps, sizeof temps, "%02d%02d%02d", heure, minute, seconde);
    return Copy(Copy("KRIO   " + titreFichier, 1, 43) + " - " + date + " " + temps + ".GIF", 1, 150);
}

// --- Passes ---------------------------------------------------------------------------------------

namespace {

// The geocentric distances in order, and each body's rank among them.
void TrierDistancesTerre(TEtatSpheres& s)
{
    double d[10];
    int origine[10];
    for (int i = 0; i < 10; ++i) {
        d[i] = s.DistancesGeoTriees[i];
        origine[i] = i;
    }
    // The Moon's kilometres are compared in AU.
    d[1] /= KmParUA;
    for (int pas : {4, 2, 1})
        for (int i = pas; i < 10; ++i)
            for (int j = i - pas; j >= 0 && d[j] > d[j + pas]; j -= pas) {
                std::swap(d[j], d[j + pas]);
                std::swap(origine[j], origine[j + pas]);
            }
    for (int p = 1; p <= 10; ++p) {
        // The Moon goes through the same division as d[1], because the search below relies on
        // exact equality.
        const double v = p == 2 ? s.DistancesGeo[2] / KmParUA : s.DistancesGeo[p];
        // The first place that holds this value: equal distances share a rank.
        for (int k = 0; k < 10; ++k)
            if (d[k] == v) {
                s.RangDistanceTerre[p] = static_cast<uint8_t>(k);
                break;
            }
    }
    // From here on the sorted list is wholly in AU, the Moon included, and only RangDistanceTerre
    // links a body to its place, counted from 0.
    for (int i = 0; i < 10; ++i) s.DistancesGeoTriees[i] = d[i];
}

}  // namespace

// Fills both sets of distances, speeds and latitudes. Grid rows follow the points, row p - 1;
// heliocentric slot p - 2 therefore lands on row slot + 1, with the Earth on row 0. Mars, point 5,
// is slot 3 and row 4.
void CalculDistances(TEtatSpheres& s, double jd)
{
    const TEtatThemeGarde garde;
    s.GridData[0][0] = GlypheTerre;
    for (int r = 1; r <= 9; ++r) s.GridData[r][0] = Glyphe(static_cast<char>('A' + r));
    DrapeauxSwe = 256;
    ColonneCalcul = 1;
    for (int p = 1; p <= 10; ++p) {
        CalculerAstre(p, jd);
        s.DistancesGeo[p] = ResultatSwe[2];
        s.DistancesGeoTriees[p - 1] = ResultatSwe[2];
        s.VitessesDistanceGeo[p] = ResultatSwe[5];
        s.SensLatitudeGeo[p] = Sens(ResultatSwe[4]);
        s.Declinaisons[p] = Declinaisons[p];
        if (p == 2) {
            s.DistancesGeo[2] = static_cast<double>(Round(ResultatSwe[2] * KmParUA));
            s.DistancesGeoTriees[1] = s.DistancesGeo[2];
            s.GridData[1][5] = FormatFloat("000,000 km", s.DistancesGeo[2]);
        }
        if (p >= 3) s.GridData[p - 1][5] = FormatFloat("0.000000 UA", ResultatSwe[2]);
        s.GridData[p - 1][8] = FormaterAngleDMS(Declinaisons[p]);
    }
    TrierDistancesTerre(s);

    // The Sun is computed again because ResultatSwe now holds the last point of the loop. Seen
    // from the other end of the same line, its distance serves for the Earth and its latitude
    // changes sign.
    CalculerAstre(1, jd);
    s.DistancesHelio[0] = ResultatSwe[2];
    s.VitessesDistanceHelio[0] = ResultatSwe[5];
    s.LatitudesHelio[0] = -ResultatSwe[1] * DegVersRad;
    s.GridData[0][6] = FormatFloat("0.000 ", ResultatSwe[1] * -3600) + "\"";
    s.SensLatitudeGeo[1] = Sens(ResultatSwe[4]);
    // The Earth's heliocentric latitude is the negative of the Sun's geocentric one.
    s.SensLatitudeHelio[0] = s.SensLatitudeGeo[1] == 'd' ? 'm' : 'd';

    // The same CalculerAstre call now supplies the heliocentric slots; the flags return to 256 at
    // the end, as the geocentric readings expect.
    DrapeauxSwe = 264;
    for (int p = 3; p <= 10; ++p) {
        CalculerAstre(p, jd);
        const int slot = p - 2;
        s.DistancesHelio[slot] = ResultatSwe[2];
        s.VitessesDistanceHelio[slot] = ResultatSwe[5];
        s.SensLatitudeHelio[slot] = Sens(ResultatSwe[4]);
        s.LatitudesHelio[slot] = ResultatSwe[1] * DegVersRad;
        s.GridData[p - 1][6] = FormaterAngleDMS(ResultatSwe[1] * DegVersRad);
    }
    for (int slot = 0; slot <= 8; ++slot)
        s.GridData[slot == 0 ? 0 : slot + 1][4] = FormatFloat("0.000000 UA", s.DistancesHelio[slot]);
    DrapeauxSwe = 256;
}

// Expects AngleAstre to hold the heliocentric wheel and LongitudesPerihelie to be filled, which is
// why ChargerHelioEcliptique calls it last. It also sets the geocentric marks of points 4 to 10.
void CalculApprocheOuEcarteDesminiMaxiSoleil(TEtatSpheres& s)
{
    for (int slot = 0; slot <= 8; ++slot) {
        const double a = NormaliserAngle(s.AngleAstre[slot] - s.LongitudesPerihelie[slot]) / DegVersRad;
        const int r = slot == 0 ? 0 : slot + 1;
        s.GridData[r][3] = FormaterAngleDM(2, a * DegVersRad);
        s.GridData[r][1] = FormaterLongitudeGlyphe(s.AngleAstre[slot]);
        s.MarquesApsidesHelio[slot] = MarqueApside(a);
    }
    // Venus to Pluto are nearest the Earth at the Sun's conjunction (inner) or opposition (outer).
    for (int slot = 2; slot <= 8; ++slot)
        s.MarquesApsidesGeo[slot + 2] = MarqueApside(NormaliserAngle(s.AngleAstre[slot] - s.AngleAstre[0]) / DegVersRad);
}

void CalculApprocheOuEcarteDesminiMaxiTerre(TEtatSpheres& s)
{
    s.MarquesApsidesGeo[1] = s.MarquesApsidesHelio[0];
    s.VitessesDistanceHelio[0] = s.VitessesDistanceGeo[1];
    for (int p = 2; p <= 3; ++p)
        s.MarquesApsidesGeo[p] =
            MarqueDistanceGeo(s.DistancesGeo[p], s.VitessesDistanceGeo[p], DistanceGeoMin[p], DistanceGeoMax[p], p == 2);
    // Must follow the loop: it replaces the Moon's distance mark with one drawn from an angle.
    s.MarquesApsidesGeo[2] = MarqueApside(NormaliserAngle(Positions[2][6] - LongitudesNoeuds[3]) / DegVersRad);
}

// Needs the distances from CalculDistances; the limits are already squared, so only `r` is squared
// here. An Earth at 1 AU scores about 49 and gets size 10.
void CalculIGHelioRelatives(TEtatSpheres& s)
{
    for (int slot = 0; slot <= 8; ++slot) {
        const double r = s.DistancesHelio[slot];
        s.IGHelio[slot] = IntensiteRelative(r * r, PerihelieCarre[slot], AphelieCarre[slot]);
        s.TaillesGlyphesHelio[slot] = ClasseTaille(s.IGHelio[slot]);
        const int row = slot == 0 ? 0 : slot + 1;
        // The byte 0xD7 alone is not valid UTF-8, so the Earth uses its two-byte text instead of
        // Glyphe.
        s.NewGrid[row][0] = slot == 0 ? GlypheTerre + "B" : Glyphe(static_cast<char>(GlyphesHelio[slot]));
        s.NewGrid[row][1] = FormatFloat("0", s.IGHelio[slot]);
    }
}

void CalculIGGeoRelatives(TEtatSpheres& s)
{
    for (int p = 1; p <= 10; ++p) {
        const double r = p == 2 ? s.DistancesGeo[2] / KmParUA : s.DistancesGeo[p];
        // Brings the limits from millions of km to AU to match `r`: 147.09 becomes about 0.9832.
        const double d = DistanceMinMillionsKm[p] / 149.59787, D = DistanceMaxMillionsKm[p] / 149.59787;
        s.IGGeo[p] = IntensiteRelative(r * r, d * d, D * D);
        s.TaillesGlyphesGeo[p] = ClasseTaille(s.IGGeo[p]);
        s.NewGrid[p - 1][2] = Glyphe(GlyphesGeo[p - 1]);
        s.NewGrid[p - 1][3] = FormatFloat("0", s.IGGeo[p]);
    }
    // The two extra places have no intensity, so they take the middle size.
    s.TaillesGlyphesGeo[11] = s.TaillesGlyphesGeo[12] = 10;
}

void CalculerPeriodesRetrogradations(TEtatSpheres& s)
{
    const TEtatThemeGarde garde;
    s.NombreRetrogradations = 0;
    for (int r = 10; r < 22; ++r)
        for (auto& c : s.NewGrid[r]) c.clear();
    const double jd = s.JourJulienSpheres;
    // Incremented before use, so the first period goes to row 11 and row 10 stays blank.
    int ligne = 10;
    for (int b = 3; b <= 10; ++b) {
        if (!(Positions[b][5] < 0)) continue;
        ++s.NombreRetrogradations;
        ++ligne;
        double debut;
        // The scan starts before the first station. For the outer planets the Sun's advance of
        // about 1° a day turns degrees into days: with the Sun 150° ahead of Jupiter, 150 - 117 =
        // 33 days, plus a margin of 40, starts the scan 73 days back.
        if (b == 3) debut = jd - 25;
        else if (b == 4) debut = jd - 45;
        else if (b == 5) debut = jd - 85;
        else
            debut = jd - double(Round(NormaliserAngle(Positions[1][6] - (Positions[b][6] + ElongationStation[b] * DegVersRad)) / DegVersRad) + 40);
        const double fin = debut + DureeRetrogradation[b] + 135;
        // The period around the birth: its first station and the next one. The span runs past a
        // whole synodic cycle of Mercury, whose next period must not stand in for the end of
        // this one.
        int trouvees = 0;
        for (double t = debut; t <= fin && trouvees < 2; t += 1) {
            ColonneCalcul = 1;
            CalculerAstre(b, t);
            // Read before the next call, which writes the same cell.
            const double v0 = Positions[b][3];
            CalculerAstre(b, t + 1);
            const double v1 = Positions[b][3];
            // The day's station as every list finds one (the one scan's, on Universal Time).
            const auto station = StationDuPas(t, {0, v0}, t + 1, {0, v1}, CourseCorps(b));
            if (!station) continue;
            s.NewGrid[ligne][0] = Glyphe(static_cast<char>(64 + b));
            s.NewGrid[ligne][trouvees == 0 ? 1 : 3] = JdVersDateCourte(*station);
            ++trouvees;
            // Jumps over most of the period to reach its other station sooner. With the loop's own
            // step this makes 6 days for Mercury and 106 for Jupiter.
            t += DureeRetrogradation[b] - 20;
        }
    }
    ColonneCalcul = 1;
}

// Finds directions by recomputing each body slightly later and comparing; no change counts as 'm'.
// Declinaisons and AscDroites must hold the chart's values on entry.
void CalculVitessesHauteursEtDeclinaisons(TEtatSpheres& s)
{
    const TEtatThemeGarde garde;
    const double phi = LatitudeFicheCourante();
    // 0.0043633 radian is a quarter of a degree, the sky's turn in one minute, matching the 1/1440
    // day used for the heights.
    const double ts = TempsSideral * DegVersRad, tsPlus = NormaliserAngle(ts + 0.0043633);
    const double jd = s.JourJulienSpheres;
    ColonneCalcul = 1;
    for (int p = 1; p <= 10; ++p) {
        const double d0 = Declinaisons[p], a0 = AscDroites[p];
        const double h0 = HauteurLocale(ts - a0, d0, phi);
        // The Moon is compared after about an hour, the others after a day.
        CalculerAstre(p, jd + (p == 2 ? 0.042 : 1));
        s.SensDeclinaison[p] = Declinaisons[p] < d0 ? 'd' : 'm';
        CalculerAstre(p, jd + 1.0 / 1440);
        s.SensHauteur[p - 1] = HauteurLocale(tsPlus - AscDroites[p], Declinaisons[p], phi) < h0 ? 'd' : 'm';
        // Puts the globals back to the chart's moment, since the two trial calls overwrote them.
        CalculerAstre(p, jd);
    }
}

namespace {

void ChargerGeoEcliptique(TEtatSpheres& s)
{
    s.SphereCourante = 1;
    for (int k = 0; k <= 9; ++k) {
        s.AngleAstre[k] = static_cast<float>(Positions[k + 1][1]);
        s.CoordonneeAstre[k] = Latitudes[k + 1];
        s.MarquesRetrogradation[k] = Positions[k + 1][3] < 0 ? "R" : "";
        if (k >= 1) s.GridData[k][7] = FormaterAngleDMS(Latitudes[k + 1]);
    }
    ColonneCalcul = 1;
    // Slot 0 receives a fresh latitude from ResultatSwe, shown in arcseconds because the Sun's is
    // so small. The copy into LatitudesGeo has to come after it.
    CalculerAstre(1, s.JourJulienSpheres);
    s.CoordonneeAstre[0] = static_cast<float>(ResultatSwe[1] * DegVersRad);
    s.GridData[0][7] = FormatFloat("0.000", ResultatSwe[1] * 3600) + "\"";
    for (int k = 0; k <= 9; ++k) s.LatitudesGeo[k] = s.CoordonneeAstre[k];
    s.AngleAstre[10] = static_cast<float>(Positions[13][1]);
    s.CoordonneeAstre[10] = Latitudes[13];
    // Slot 11 is the point opposite slot 10, so its latitude changes sign too.
    s.AngleAstre[11] = static_cast<float>(NormaliserAngle(Positions[13][1] + Pi));
    s.CoordonneeAstre[11] = -Latitudes[13];
    s.MarquesRetrogradation[10] = s.MarquesRetrogradation[11] = Positions[13][3] < 0 ? "R" : "";
    s.DernierAstre = 11;
    CalculerApsidesPlanetes(false, s.JourJulienSpheres);
    CalculApprocheOuEcarteDesminiMaxiTerre(s);
}

void ChargerGeoEquatoriale(TEtatSpheres& s)
{
    s.SphereCourante = 3;
    s.DernierAstre = 9;
    for (int k = 0; k <= 9; ++k) {
        s.AngleAstre[k] = AscDroites[k + 1];
        s.CoordonneeAstre[k] = Declinaisons[k + 1];
        s.Declinaisons[k + 1] = Declinaisons[k + 1];
    }
}

void ChargerLocale(TEtatSpheres& s)
{
    s.SphereCourante = 2;
    const double phi = LatitudeFicheCourante();
    for (int k = 0; k <= 9; ++k) {
        // Hour angle is sidereal time less right ascension: 90° and 60° give 30°.
        const double H = TempsSideral * DegVersRad - AscDroites[k + 1], delta = Declinaisons[k + 1];
        s.AngleAstre[k] = static_cast<float>(AngleSphereLocale(H, delta, phi));
        s.CoordonneeAstre[k] = static_cast<float>(HauteurLocale(H, delta, phi));
        // Kept apart because the next wheel overwrites CoordonneeAstre.
        s.HauteursLocales[k] = s.CoordonneeAstre[k];
    }
    CalculVitessesHauteursEtDeclinaisons(s);
    s.DernierAstre = 9;
}

void ChargerHelioEcliptique(TEtatSpheres& s)
{
    s.SphereCourante = 0;
    DrapeauxSwe = 8;
    ColonneCalcul = 1;
    s.DernierAstre = 8;
    for (int p = 3; p <= 10; ++p) {
        CalculerAstre(p, JourJulien);
        s.AngleAstre[p - 2] = static_cast<float>(Positions[p][1]);
        s.CoordonneeAstre[p - 2] = static_cast<float>(ResultatSwe[1] * DegVersRad);
    }
    // Leaves the Earth's longitude in Positions[1][1], where the geocentric wheel reads the Sun's.
    CalculerTerreHeliocentrique(JourJulien);
    s.AngleAstre[0] = static_cast<float>(Positions[1][1]);
    s.CoordonneeAstre[0] = 0;
    DrapeauxSwe = 256;
    CalculerApsidesPlanetes(true, s.JourJulienSpheres);
    s.LongitudesPerihelie[0] = Positions[1][5];
    for (int p = 3; p <= 10; ++p) s.LongitudesPerihelie[p - 2] = Positions[p][5];
    for (int slot = 0; slot <= 8; ++slot)
        s.GridData[slot == 0 ? 0 : slot + 1][2] = FormaterLongitudeGlyphe(s.LongitudesPerihelie[slot]);
    CalculApprocheOuEcarteDesminiMaxiSoleil(s);
}

// AngleAstre keeps the true angles; only AngleAffiche is spread, and NumeroAstre tells which slot
// each spread angle belongs to.
void Etaler(TEtatSpheres& s, float separationDegres)
{
    for (int k = 0; k <= s.DernierAstre; ++k) {
        s.AngleAffiche[k] = s.AngleAstre[k];
        s.NumeroAstre[k] = static_cast<uint8_t>(k);
    }
    EtalerLo(s.AngleAffiche, s.NumeroAstre, s.DernierAstre, static_cast<float>(separationDegres * DegVersRad));
}

}  // namespace

// Loads, spreads and draws one wheel at a time, since `s` holds only one wheel's angles. The
// callback receives -1 before the first wheel, then 1, 3, 2 and 0 for the wheels, and 4 at the
// end; an empty callback means computing only.
void CalculerSpheres(TEtatSpheres& s, const std::function<void(int)>& dessiner)
{
    DrapeauxSwe = 256;
    CalculDistances(s, s.JourJulienSpheres);
    if (dessiner) {
        CalculerThemeCourant(static_cast<float>(6 * DegVersRad));
        dessiner(-1);
    }
    ChargerGeoEcliptique(s);
    Etaler(s, 7.5f);
    if (dessiner) dessiner(1);
    ChargerGeoEquatoriale(s);
    Etaler(s, 8.0f);
    if (dessiner) dessiner(3);
    ChargerLocale(s);
    Etaler(s, 7.5f);
    if (dessiner) dessiner(2);
    // Comes last because it overwrites the longitudes in Positions that ChargerGeoEcliptique reads
    // as geocentric.
    ChargerHelioEcliptique(s);
    Etaler(s, 7.5f);
    if (dessiner) dessiner(0);
    if (dessiner) dessiner(4);
}

// Starts from the global JourJulien, so the chart must already be computed. Its silent pass gives
// a later drawing pass the apsis marks that only the heliocentric load produces.
void PreparerSpheres(TEtatSpheres& s)
{
    s = TEtatSpheres{};
    s.JourJulienSpheres = JourJulien;
    s.TailleGlypheBase = 12;
    // Must precede CalculerSpheres: it reads the sign of Positions[b][5] to detect retrograde
    // bodies, while the heliocentric load later uses that column for perihelion longitudes.
    CalculerPeriodesRetrogradations(s);
    CalculerSpheres(s, {});
    // The intensities need the distances from the pass above, and CalculerSpheres does not refresh
    // them itself.
    CalculIGHelioRelatives(s);
    CalculIGGeoRelatives(s);
}
