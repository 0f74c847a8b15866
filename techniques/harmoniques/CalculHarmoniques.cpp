/*
 * Computes harmonic data from a chart's longitudes, without touching any window or shared state.
 * Most of the work multiplies longitudes by a harmonic number, brings them back into the circle
 * and compares their separation with an orb. CalculerTableHarmoniques must run before
 * ListeMiPoints, which looks up a pair's cells in the finished table by its letter label. The
 * other functions stand alone: harmonic ages, labels, angular planets and pairs of midpoints that
 * coincide or oppose.
 */
#include "CalculHarmoniques.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/FonctionFormats.h"
#include "core/Angles.h"
#include "core/OutilsThemeRecherches.h"

namespace {

// Points count from 1, so 1 gives "A" and 10 gives "J"; Couple(1, 9) gives "A/I". ListeMiPoints
// finds table rows by these labels, so both must keep using the same form.
std::string LettrePoint(int p) { return std::string(1, static_cast<char>('A' + p - 1)); }
std::string Couple(int p, int q) { return LettrePoint(p) + "/" + LettrePoint(q); }

}  // namespace

// The index k ties this table to the two orb tables and the pen widths below: an aspect added or
// moved here must be added or moved in those too.
const double AnglesAspectsHarmoniques[9] = {0, 30 * DegVersRad, 45 * DegVersRad, 60 * DegVersRad, 90 * DegVersRad,
                                            120 * DegVersRad, 135 * DegVersRad, 150 * DegVersRad, 180 * DegVersRad};
const float OrbesHarmoniques[9] = {
    static_cast<float>(12 * DegVersRad),  static_cast<float>(1 * DegVersRad),   static_cast<float>(1.5 * DegVersRad),
    static_cast<float>(2 * DegVersRad),   static_cast<float>(3 * DegVersRad),   static_cast<float>(4 * DegVersRad),
    static_cast<float>(1.5 * DegVersRad), static_cast<float>(1 * DegVersRad),   static_cast<float>(6 * DegVersRad)};
const float OrbesSerres[9] = {
    static_cast<float>(2 * DegVersRad),     static_cast<float>(0.167 * DegVersRad), static_cast<float>(0.75 * DegVersRad),
    static_cast<float>(0.333 * DegVersRad), static_cast<float>(0.5 * DegVersRad),   static_cast<float>(0.667 * DegVersRad),
    static_cast<float>(0.75 * DegVersRad),  static_cast<float>(0.167 * DegVersRad), static_cast<float>(1 * DegVersRad)};
const int EpaisseursAspects[9] = {0, 2, 2, 2, 2, 2, 2, 1, 2};

// Aspects are tried in rising angle and the first that fits wins, not the closest. The default
// orbs do not overlap, so order matters just for wider ones. A separation of 92° misses k = 0 to
// 3, then returns 4 with orbe at 2° in radians. An orbe of 0 means either an exact aspect or none,
// so test the return value.
int AspectHarmonique(double l1, double l2, double& orbe, const float* orbes)
{
    const double d = EcartAngulaire(l1 + 2 * Pi - l2);
    for (int k = 0; k <= 8; ++k) {
        const double e = std::fabs(d - AnglesAspectsHarmoniques[k]);
        if (e <= static_cast<double>(orbes[k])) {
            orbe = e;
            return k;
        }
    }
    orbe = 0;
    return -1;
}

// Halving is an integer division: 7 gives 3, and 1 gives 0, which the clamp lifts back to 1.
// Doubling 200 gives 400, cut to 255. An unknown tag leaves n as it is, apart from the clamp.
int HarmoniqueApresBouton(int n, int tag)
{
    int r = n;
    switch (tag) {
    case 1: r = n + 1; break;
    case 2: r = n - 1; break;
    case 3: r = n * 2; break;
    case 4: r = n / 2; break;
    default: break;
    }
    return std::clamp(r, 1, 255);
}

// The switch holds the harmonics up to 24 whose arc is a whole number of degrees, plus 16 with its
// half degree. The rest up to 24 are computed, and beyond 24 the arc is dropped. n must be at
// least 1, since the arc divides by it.
std::string LibelleHarmonique(int n)
{
    switch (n) {
    case 1: return "H1 360°";
    case 2: return "H2 180°";
    case 3: return "H3 120°";
    case 4: return "H4  90°";
    case 5: return "H5  72°";
    case 6: return "H6  60°";
    case 8: return "H8  45°";
    case 9: return "H9  40°";
    case 10: return "H10  36°";
    case 12: return "H12  30°";
    case 15: return "H15  24°";
    case 16: return "H16  22°30'";
    case 18: return "H18  20°";
    case 20: return "H20  18°";
    case 24: return "H24  15°";
    default: break;
    }
    if (n > 24) return "H" + std::to_string(n);
    // The arc written to the truncated second; 13's label keeps a trailing blank.
    const long secondes = static_cast<long>(1296000.0 / n);
    char texte[64];
    std::snprintf(texte, sizeof texte, "H%d  %ld°%02ld'%02ld\"%s", n, secondes / 3600, secondes / 60 % 60,
                  secondes % 60, n == 13 ? " " : "");
    return texte;
}

std::set<int> PlanetesAngulairesNatales(const double* longitudes, double ascendant, double mc)
{
    // 8° exactly counts: a hair of tolerance keeps the decimal 8° inside after the conversion.
    const double limite = 8 * DegVersRad + 1e-12;
    // Being a set, it holds a planet once even if it lies near two of the four angles.
    std::set<int> angulaires;
    for (int p = 1; p <= 10; ++p)
        for (double angle : {ascendant, mc, mc + Pi, ascendant + Pi})
            if (EcartAngulaire(longitudes[p] - angle) <= limite) angulaires.insert(p);
    return angulaires;
}

double AgeHarmoniqueEnDate(double jdUTAge, double jdUTNatal, int agePlusUn)
{
    // With agePlusUn at 0, 3652.421988 days after birth give 10; with 1 they give 11.
    return (jdUTAge - jdUTNatal) / 365.2421988 + agePlusUn;
}

double MomentAgeRond(int age, int agePlusUn, double jdUTNatal, double soleilNatal,
                     const std::function<void(double, double&, double&)>& soleil)
{
    // For age 30 and agePlusUn at 0 the estimate falls 10957.25594 days after birth.
    double jd = (agePlusUn + age) * 365.242198 + jdUTNatal - 0.01;
    double longitude = 0, vitesse = 0;
    soleil(jd, longitude, vitesse);
    // A zero speed, which is also the starting value if the callback sets nothing, leaves the
    // estimate uncorrected.
    if (vitesse != 0) jd += CorrectionRetourSoleil(soleilNatal, longitude, vitesse);
    return jd;
}

const char* const TitresFamilles[12] = {"1", "2", "3", "5", "7", "11", "13", "17", "19", "23", "29", "31"};
const float MoyennesFamilles[12] = {2.7f, 8.96f, 12.34f, 11.27f, 8.18f, 4.36f, 4.6f, 3.01f, 2.95f, 2.82f, 3.09f, 2.89f};

// Dividing out each factor in rising order means the last divisor found is the largest prime: 12
// gives 2, 2, then 3, hence column 3. For 1 the loop does not run and the result is column 1. A
// prime outside the list, such as 37, gives 0.
int FamilleHarmonique(int w)
{
    static const int premiers[12] = {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31};
    int plusGrand = 1;
    int reste = w;
    for (int f = 2; f <= reste; ++f)
        while (reste % f == 0) {
            plusGrand = f;
            reste /= f;
        }
    for (int c = 0; c < 12; ++c)
        if (premiers[c] == plusGrand) return c + 1;
    return 0;
}

TTableHarmoniques CalculerTableHarmoniques(const double* longitudes)
{
    TTableHarmoniques t;
    // The starting value lies just above 12° (about 0.20944 rad), so the first graded conjunction
    // of a family is accepted whatever its separation.
    double meilleur[56][13];
    for (auto& ligne : meilleur)
        for (double& o : ligne) o = 0.20964895;
    int i = 0;
    for (int p = 1; p <= 9; ++p) {
        for (int q = p + 1; q <= 10; ++q) {
            t.Cellules[i][0] = Couple(p, q);
            for (int w = 1; w <= 32; ++w) {
                const double a = NormaliserAngle(w * longitudes[p]);
                const double b = NormaliserAngle(w * longitudes[q]);
                const double d = EcartAngulaire(a - b);
                const char* grade = d <= 2 * DegVersRad ? "t" : d <= 6 * DegVersRad ? "s" : d <= 12 * DegVersRad ? "w" : nullptr;
                if (!grade) continue;
                const int c = FamilleHarmonique(w);
                // On a tie the later harmonic replaces the earlier. The count grows at each
                // replacement, not once per filled cell: two bodies at the same longitude score 5
                // in family 2 (harmonics 2, 4, 8, 16, 32) and the cell ends as "32t".
                if (d <= meilleur[i][c]) {
                    t.Cellules[i][c] = std::to_string(w) + grade;
                    meilleur[i][c] = d;
                    ++t.Comptes[c];
                }
            }
            ++i;
        }
        // This extra step leaves an empty row after each first body: A's pairs fill rows 0 to 8
        // and B's start at row 10. The last pair, I/J, lands in row 52.
        ++i;
    }
    for (int c = 1; c <= 12; ++c) {
        t.Cellules[54][c] = std::to_string(t.Comptes[c]);
        char score[32];
        // The score is the count over the family's mean: 5 in family 2 gives 5 / 8.96, written
        // 0.56.
        std::snprintf(score, sizeof score, "%.2f", t.Comptes[c] / static_cast<double>(MoyennesFamilles[c - 1]));
        t.Cellules[55][c] = score;
    }
    return t;
}

std::vector<TLigneMiPoint> ListeMiPoints(const double* longitudes, const TTableHarmoniques& table)
{
    std::vector<TLigneMiPoint> lignes;
    auto ajouter = [&](int v, int p, int q, double orbe) {
        lignes.push_back({LettrePoint(v) + " =", Couple(p, q), FormaterAngleDM(2, orbe), ""});
    };
    for (int p = 1; p <= 9; ++p)
        for (int q = p + 1; q <= 10; ++q) {
            // A pair's axis has two ends, so a body is tested against the midpoint and the point
            // opposite it, with a 1° orb.
            const double m = MiPointAngulaire(longitudes[p], longitudes[q]);
            for (int v = 1; v <= 10; ++v) {
                if (v == p || v == q) continue;
                const double direct = EcartAngulaire(m - longitudes[v]);
                if (direct <= DegVersRad) ajouter(v, p, q, direct);
                const double oppose = EcartAngulaire(m + Pi - longitudes[v]);
                if (oppose <= DegVersRad) ajouter(v, p, q, oppose);
            }
        }
    // The stable sort keeps the bodies of one pair in rising point order.
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const TLigneMiPoint& a, const TLigneMiPoint& b) { return a.Couple < b.Couple; });
    // Cells are joined in column order, so "4s" from column 2 comes before "17t" from column 8.
    // Empty separator rows cannot match, as a pair label is never empty.
    for (TLigneMiPoint& l : lignes)
        for (int r = 0; r <= 52; ++r) {
            if (table.Cellules[r][0] != l.Couple) continue;
            for (int c = 1; c <= 12; ++c)
                if (!table.Cellules[r][c].empty()) l.Harmoniques += (l.Harmoniques.empty() ? "" : ",") + table.Cellules[r][c];
            break;
        }
    return lignes;
}

std::vector<TIsoTrapeze> IsoTrapezes(const double* longitudes)
{
    std::vector<TIsoTrapeze> liste;
    const float demiDegre = static_cast<float>(0.5 * DegVersRad);
    for (int i = 1; i <= 7; ++i)
        for (int j = i + 1; j <= 8; ++j)
            for (int k = j + 1; k <= 9; ++k)
                for (int l = k + 1; l <= 10; ++l) {
                    const float m1 = static_cast<float>(MiPointAngulaire(longitudes[i], longitudes[j]));
                    const float m2 = static_cast<float>(MiPointAngulaire(longitudes[k], longitudes[l]));
                    float e = static_cast<float>(NormaliserAngle(m2 - m1));
                    // The difference is folded to at most 180°: midpoints 359.8° apart become 0.2°
                    // apart and count as conjunct.
                    if (e > static_cast<float>(Pi)) e = static_cast<float>(2 * Pi) - e;
                    if (e <= demiDegre || std::fabs(e - static_cast<float>(Pi)) <= demiDegre) {
                        // Only values up to 0.5° or from 179.5° reach this line, so the 2° limit
                        // merely tells the two cases apart. The break ends the search for l alone:
                        // one match at most for a given i, j and k.
                        liste.push_back({Couple(i, j), e < static_cast<float>(2 * DegVersRad) ? "m" : "u", Couple(k, l)});
                        break;
                    }
                }
    return liste;
}
