/*
 * Places chart points round a circle so that their marks do not overlap, working in radians on two
 * parallel arrays of angles and point numbers. Collecter fills the arrays from the displayed
 * points, then Etaler turns the circle, sorts, pushes close neighbours apart and turns it back.
 * Theme 1 and theme 2 each use their own global arrays, while EtalerAstresColonne works in the
 * caller's and repeats the spreading until the pairs are clear or the passes run out.
 */
#include "FonctionGlyphes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "FonctionFormats.h"
#include "Varglob.h"
#include "core/Angles.h"

namespace {
// Holds pointers without owning the arrays. Slot 0 is unused, so n points need n + 1 entries in
// each.
struct JeuGlyphes {
    float* angles;     // 1-based
    uint8_t* points;   // 1-based
};

const JeuGlyphes Jeu1{AnglesGlyphes, PointsGlyphes};
const JeuGlyphes Jeu2{AnglesGlyphesExt, PointsGlyphesExt};

// Points 1-10 and 13-29 in that order: the Ascendant and the MC have their own marks.
uint8_t Collecter(const JeuGlyphes& jeu, int colonne)
{
    uint8_t n = 0;
    for (int p = 1; p <= NbPoints; ++p) {
        if (p == 11 || p == 12) continue;
        if (!PointsAffiches.test(p) || PointsIndisponibles.test(p)) continue;
        ++n;
        jeu.angles[n] = static_cast<float>(Positions[p][colonne]);
        jeu.points[n] = static_cast<uint8_t>(p);
    }
    return n;
}

// Gapped exchange sort, ascending by angle. Each swap moves the point number too, or a mark would
// end up at another point's angle.
void Trier(const JeuGlyphes& jeu, int n)
{
    if (n < 2) return;
    for (int ecart = n / 2; ecart > 0; ecart /= 2) {
        int limite = n - ecart;
        while (true) {
            int dernierEchange = 0;
            for (int i = 1; i <= limite; ++i) {
                if (jeu.angles[i] > jeu.angles[i + ecart]) {
                    std::swap(jeu.angles[i], jeu.angles[i + ecart]);
                    std::swap(jeu.points[i], jeu.points[i + ecart]);
                    dernierEchange = i;
                }
            }
            if (dernierEchange == 0) break;
            // Pairs beyond the last exchange are already in order for this gap, so the next sweep
            // stops there.
            limite = dernierEchange;
        }
    }
}

// Needs angles sorted by Trier: points i and j must lie at least i - j separations apart, leaving
// room for those between them.
void Ecarter(const JeuGlyphes& jeu, int n, float separation)
{
    float* a = jeu.angles;
    for (int i = n; i >= 2; --i) {
        for (int j = 1; j <= i - 1; ++j) {
            const double d = NormaliserAngle(static_cast<double>(a[i]) - a[j]);
            const double besoin = (i - j) * static_cast<double>(separation);
            if (besoin > d) {
                a[j] = static_cast<float>(NormaliserAngle((static_cast<double>(a[j]) + a[i] - besoin) / 2));
                // Uses a[j] as just moved: angles 1.0 and 1.1 needing 0.3 become 0.9 and 1.15.
                a[i] = static_cast<float>(NormaliserAngle((static_cast<double>(a[j]) + a[i] + besoin) / 2));
            }
        }
    }
}

void Etaler(const JeuGlyphes& jeu, int n, float separation)
{
    if (n < 2) return;
    // The middle of the widest empty arc goes to 0, so a cluster across 0° Aries spreads as one.
    float tries[NbPoints + 1];
    std::copy(jeu.angles + 1, jeu.angles + n + 1, tries + 1);
    std::sort(tries + 1, tries + n + 1);
    double meilleur = -1, debut = 0;
    for (int k = 1; k <= n - 1; ++k) {
        const double ecart = static_cast<double>(tries[k + 1]) - tries[k];
        if (ecart > meilleur) { meilleur = ecart; debut = tries[k]; }
    }
    const double bouclage = static_cast<double>(tries[1]) + DeuxPi - tries[n];
    if (bouclage > meilleur) { meilleur = bouclage; debut = tries[n]; }
    // For 0.1 and 6.2 the widest gap is centred on 3.15; the turn of about 3.13 puts them near
    // 3.23 and 3.05, adjacent and clear of 0.
    const float rotation = static_cast<float>(NormaliserAngle(DeuxPi - (debut + meilleur / 2)));

    for (int i = 1; i <= n; ++i)
        jeu.angles[i] = static_cast<float>(NormaliserAngle(static_cast<double>(jeu.angles[i]) + rotation));
    Trier(jeu, n);
    Ecarter(jeu, n, separation);
    // Only the angles turn back; the arrays keep the order that starts after the widest gap, which
    // need not ascend from 0.
    for (int i = 1; i <= n; ++i)
        jeu.angles[i] = static_cast<float>(NormaliserAngle(static_cast<double>(jeu.angles[i]) - rotation));
}

}  // namespace

void EtalerAstresTheme1(float separation)
{
    NbPointsAffiches = Collecter(Jeu1, 1);
    Etaler(Jeu1, NbPointsAffiches, separation);
}

uint8_t EtalerAstresTheme2(uint8_t colonne, float separation)
{
    if (colonne < 1 || colonne > 7) return 0;
    const uint8_t n = Collecter(Jeu2, colonne);
    Etaler(Jeu2, n, separation);
    return n;
}

uint8_t EtalerAstresColonne(uint8_t colonne, float separation, float* angles, uint8_t* points)
{
    if (colonne < 1 || colonne > 7) return 0;
    const uint8_t n = Collecter(JeuGlyphes{angles, points}, colonne);
    EtalerAngles(angles, points, n, separation);
    return n;
}

void EtalerAngles(float* angles, uint8_t* points, uint8_t n, float separation)
{
    const JeuGlyphes jeu{angles, points};
    // Moving one pair can crowd another, so spreading repeats, at most 20 times; points too many
    // for the circle keep the last result.
    for (int passe = 0; passe < 20; ++passe) {
        Etaler(jeu, n, separation);
        bool libre = true;
        for (int i = 1; i <= n && libre; ++i)
            for (int j = i + 1; j <= n && libre; ++j) {
                double d = std::fabs(static_cast<double>(angles[i]) - angles[j]);
                // Takes the shorter way round, so 0.1 and 6.2 count as about 0.18 apart.
                d = std::min(d, DeuxPi - d);
                // A hair under: the single-precision angles of a pair spread exactly apart.
                libre = d >= 0.999 * separation;
            }
        if (libre) return;
    }
}

void EtalerAnglesTheme2(uint8_t n, float separation) { Etaler(Jeu2, n, separation); }
void TrierAnglesTheme2(uint8_t n) { Trier(Jeu2, n); }

TGlyphesCalcules TGlyphesCalcules::Lire()
{
    static_assert(sizeof AnglesGlyphes == sizeof(float) * 30 && sizeof PointsGlyphes == 33);
    TGlyphesCalcules g;
    std::copy(std::begin(AnglesGlyphes), std::end(AnglesGlyphes), g.angles.begin());
    std::copy(std::begin(PointsGlyphes), std::end(PointsGlyphes), g.points.begin());
    return g;
}

// Overwrites theme 1's angles and points with the copy Lire took; NbPointsAffiches is not restored
// here.
void TGlyphesCalcules::Remettre() const
{
    std::copy(angles.begin(), angles.end(), std::begin(AnglesGlyphes));
    std::copy(points.begin(), points.end(), std::begin(PointsGlyphes));
}
