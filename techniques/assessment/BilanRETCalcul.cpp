/*
 * Ranks ten planets from their longitudes and domitudes in degrees, then derives an aspect list, a
 * letter formula and weighted distributions from that ranking. CalculerBilanRET passes one
 * TBilanRET through the steps: zones give base scores, and bonuses for angles, clusters and
 * aspects are added before ClasserHP turns the scores into ranks. The later steps read those
 * ranks, so they cannot run earlier. Planets are numbered 1 to 10, and index 0 of the planet
 * arrays is skipped. DomitudeRET stands apart: it takes radians and gives a domitude in degrees.
 */
#include "techniques/assessment/BilanRETCalcul.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/Domitudes.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"

const char* const NomsFamillesRET[9] = {"F+", "F-", "V+", "V-", "L+", "L-", "SC", "SD", "SE"};
const char* const NomsSaisonsRET[5] = {"", "Printemps", "Eté", "Automne", "Hiver"};

namespace {

// Indexed by planet number. A lower rank weighs more in PoidsPlanetes and adds slightly more in
// EvaluerAspects.
constexpr int RangNaturelRET[11] = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int RangChaldeenRET[11] = {0, 4, 1, 2, 3, 5, 6, 7, 8, 9, 10};
// Interval k runs from bound k to bound k + 1 and takes the zone at index k of
// ZonesIntervallesRET, so the two tables must change together. The arc from 340 through 0 to 15 is
// in neither; ZoneRET handles it.
constexpr float BornesZonesRET[14] = {0, 15, 20, 30, 75, 105, 165, 200, 240, 250, 290, 300, 330, 340};
constexpr uint8_t ZonesIntervallesRET[13] = {0, 7, 12, 13, 4, 11, 3, 10, 6, 2, 8, 9, 5};
constexpr float AnglesAspectsRET[5] = {0, 60, 90, 120, 180};
// Same order as AnglesAspectsRET: the aspect code indexes both.
constexpr float PoidsAspectsRET[5] = {7.0f, 0.02f, 0.42f, 0.1f, 1.7f};

// The formula's groups: R, E, T are the rows of the matrix, r, e, t its columns.
struct TGroupeRET {
    char Lettre;
    int Planetes[3];
    int Chiffre;  // breaks ties: P, R, e, E, t, r, T
};
// Rows and columns cross in nine cells, so each planet but the Moon (2) is in one row and one
// column; planet 5, for instance, is in E and e. CalculerFormule places the Moon's letter
// separately.
constexpr TGroupeRET GroupesRET[6] = {
    {'r', {1, 6, 8}, 6}, {'R', {1, 3, 4}, 2}, {'e', {4, 5, 9}, 3},
    {'E', {5, 6, 7}, 4}, {'t', {3, 7, 10}, 5}, {'T', {8, 9, 10}, 7},
};

// Shortest arc between two longitudes, 0 to 180: 350 and 10 give 20, whichever comes first.
float SeparationRET(float a, float b)
{
    float d = float(Normaliser360(double(b) - double(a)));
    return d > 180 ? 360 - d : d;
}

bool GroupeContient(const TGroupeRET& g, int p) { return g.Planetes[0] == p || g.Planetes[1] == p || g.Planetes[2] == p; }

// Points off a group's sum for planets on the angles.
int RetraitAngulaire(uint8_t zone) { return zone <= 2 ? 3 : zone <= 4 ? 2 : 0; }

// Rank 1 weighs 10 and rank 10 weighs 1: planets 1, 2 and 3 together give 9 + 10 + 8 = 27.
int PoidsPlanetes(const std::vector<int>& planetes)
{
    int poids = 0;
    for (int p : planetes) poids += 11 - RangNaturelRET[p];
    return poids;
}

// Sums by number 1..n, the non-zero ones by descending sum (ties keep the number order).
std::vector<TSommeNommee> Hierarchie(const std::vector<int>& sommes, bool garderZeros)
{
    std::vector<TSommeNommee> h;
    for (int k = 1; k < int(sommes.size()); ++k)
        if (garderZeros || sommes[k] != 0) h.push_back({k, sommes[k]});
    std::stable_sort(h.begin(), h.end(), [](const TSommeNommee& a, const TSommeNommee& b) { return a.Somme > b.Somme; });
    return h;
}

}  // namespace

// Only the sign of the altitude h is used: it tells which side of the horizon the planet is on
// when the semi-arc division has no usable answer.
float DomitudeRET(double ramc, float latitude, float alpha, float delta)
{
    const double dsa = DemiArcDiurne(latitude, delta);
    const double brut = NormaliserAngle(ramc - alpha);
    const double H = brut > Pi ? 2 * Pi - brut : brut;
    const double h = ArcSinus(std::sin(delta) * std::sin(latitude) + std::cos(delta) * std::cos(latitude) * std::cos(H));
    // A semi-arc of nothing leaves the planet on the meridian it never leaves: the MC above the
    // horizon, the lower meridian below it.
    constexpr double Vide = 1e-9;
    // Written as a negated comparison so that a NaN semi-arc also takes this exit.
    if (h > 0 && !(dsa > Vide)) return 270;
    if (h <= 0 && !(Pi - dsa > Vide)) return 90;
    const double d = DomitudeDemiArc(ramc, latitude, alpha, delta) * RadVersDeg;
    // A result that is not finite falls back to the meridian on the planet's side of the horizon.
    return std::isfinite(d) ? float(d) : (h > 0 ? 270.0f : 90.0f);
}

namespace {

// Zone 1 to 13 of a domitude (1 to 4 are the angular zones, 1 around the Ascendant).
uint8_t ZoneRET(float d)
{
    uint8_t zone = 0;
    if (d <= 15 || d >= 340) zone = 1;
    // There is no early exit, so on a shared bound the later interval wins: 15 ends in zone 7
    // rather than 1, 75 in zone 4 rather than 13, and 340 in zone 5 rather than 1.
    for (int k = 1; k <= 12; ++k)
        if (BornesZonesRET[k] <= d && d <= BornesZonesRET[k + 1]) zone = ZonesIntervallesRET[k];
    return zone;
}

// The orbs of an aspect code (0 conjunction .. 4 opposition) for a pair of planets, and the first
// code within orb, -1 when none. `lesDeuxAngulaires` widens the orbs to those of the fast planets
// (the aspect list does, the scores do not); `sextileLent` lets a sextile count when one planet is
// beyond Jupiter (the aspect list does, the scores do not).
int AspectRET(int a, int b, float la, float lb, bool lesDeuxAngulaires, bool sextileLent)
{
    const float sep = SeparationRET(la, lb);
    float orbes[3];  // conjunction and opposition, square and trine, sextile
    // Planets 1 to 5 count as fast. A pair of them gets the widest orbs, two planets from 6 up the
    // narrowest, and a mixed pair those in between.
    if (lesDeuxAngulaires || (a <= 5 && b <= 5)) {
        orbes[0] = 18, orbes[1] = 9, orbes[2] = 5;
    } else if (a >= 6 && b >= 6) {
        orbes[0] = 14, orbes[1] = 7, orbes[2] = 3;
    } else {
        orbes[0] = 16, orbes[1] = 8, orbes[2] = 4;
    }
    // Spreads the three orbs over the five codes. Even the widest do not overlap (sextile up to
    // 65, square from 81), so at most one code can match.
    const float orbeCode[5] = {orbes[0], orbes[2], orbes[1], orbes[1], orbes[0]};
    for (int code = 0; code <= 4; ++code) {
        if (std::fabs(sep - AnglesAspectsRET[code]) > orbeCode[code]) continue;
        if (code == 1 && !sextileLent && (a > 6 || b > 6)) return -1;
        return code;
    }
    return -1;
}

}  // namespace

void ScoresDeZone(TBilanRET& b)
{
    b.NbAngulaires = 0;
    for (int p = 1; p <= 10; ++p) {
        b.Zone[p] = ZoneRET(b.Domitude[p]);
        // Zones 1 to 5 start at 15000 down to 11000, the others at 0. The bonuses added later
        // total far less than 1000, so they order planets within a zone but never lift one past a
        // better zone among these five.
        b.Score[p] = b.Zone[p] <= 5 ? float((16 - b.Zone[p]) * 1000) : 0.0f;
        b.Angulaire[p] = b.Zone[p] <= 4;
        if (b.Angulaire[p]) ++b.NbAngulaires;
    }
}

// Ranks the planets of each angular zone by distance to its angle; the nearest gets 90 points, the
// next 80, and so on. It recognises a zone by its exact base score, so it must run after
// ScoresDeZone and before anything else changes Score.
void BonifierAngles(TBilanRET& b)
{
    if (b.NbAngulaires == 0) return;
    constexpr float Bases[5] = {0, 15000, 14000, 13000, 12000};
    constexpr float Angles[5] = {0, 0, 270, 180, 90};
    for (int k = 1; k <= 4; ++k) {
        float distances[11];
        int planetes[11];
        bool present = false;
        for (int p = 1; p <= 10; ++p) {
            planetes[p] = p;
            if (b.Score[p] == Bases[k]) {
                float d = float(Normaliser360(double(b.Domitude[p]) - Angles[k]));
                distances[p] = d > 180 ? 360 - d : d;
                present = true;
            } else {
                // Planets outside the zone get 30 or more, which sorts them behind its members and
                // fails the test under 20 below.
                distances[p] = float(30 * p);
            }
        }
        if (!present) continue;
        TriShellRET(distances, planetes, 10, [](float x, float y) { return x < y; });
        for (int i = 1; i <= 10; ++i)
            if (distances[i] < 20) b.Score[planetes[i]] += float(100 - 10 * i);
    }
}

// Finds runs of at least three planets close in longitude, gives their members points, then looks
// for one larger cluster. It needs Zone and Angulaire to be set already.
void ChercherAmas(TBilanRET& b)
{
    b.Amas.clear();
    b.GrandAmasTrouve = false;
    b.EnAmas.fill(false);
    float lon[11];
    int pl[11];
    for (int p = 1; p <= 10; ++p) lon[p] = b.Longitude[p], pl[p] = p;
    auto trier = [&] {
        bool echange = true;
        while (echange) {
            echange = false;
            for (int j = 1; j <= 9; ++j)
                if (lon[j + 1] < lon[j]) {
                    std::swap(lon[j], lon[j + 1]);
                    std::swap(pl[j], pl[j + 1]);
                    echange = true;
                }
        }
    };
    trier();
    // The widest empty arc ends where the circle is cut: the run of longitudes then never wraps.
    int apres = 1;
    float plusGrand = -1;
    for (int i = 1; i <= 10; ++i) {
        const int suivant = i == 10 ? 1 : i + 1;
        const float ecart = float(Normaliser360(double(lon[suivant]) - lon[i]));
        if (ecart > plusGrand) plusGrand = ecart, apres = suivant;
    }
    // Longitudes become distances from the planet after the widest gap, so a cluster across 0
    // Aries is contiguous and a plain subtraction measures its extent. The second sort restores
    // the order that the shift rotated.
    const float origine = lon[apres];
    for (int i = 1; i <= 10; ++i) lon[i] = float(Normaliser360(double(lon[i]) - origine));
    trier();
    auto etendue = [&](int i, int j) { return lon[j] - lon[i]; };

    std::array<int, 11> collectes{};
    int i = 1;
    while (i <= 8) {
        // True only for the trio 8, 9, 10, which must fit in 14 degrees instead of 18.
        const bool lent = pl[i] > 7 && pl[i + 1] > 7 && pl[i + 2] > 7;
        const float limite = lent ? 14.0f : 18.0f;
        if (etendue(i, i + 2) <= limite) {
            TAmasRET a;
            const int s = i;
            a.Planetes = {pl[s], pl[s + 1], pl[s + 2]};
            int dernier = s + 2;
            // Extends the trio with the planets that follow, measured from its first one. Each
            // planet added also advances i, so the next trio tried starts at this cluster's second
            // to last planet and two clusters can share members. For the slow trio, one planet
            // between 14 and 18 degrees is still taken before the loop stops.
            for (int m = s + 3; m <= 10; ++m) {
                const float e = etendue(s, m);
                if (e <= 18) {
                    a.Planetes.push_back(pl[m]);
                    dernier = m;
                    ++i;
                }
                if (e > limite) break;
            }
            a.Etendue = etendue(s, dernier);
            a.Poids = PoidsPlanetes(a.Planetes);
            for (int p : a.Planetes) b.EnAmas[p] = true;
            // Only the first four clusters hand out points.
            if (b.Amas.size() < 4)
                for (int p : a.Planetes)
                    if (b.Zone[p] > 5) collectes[p] = 4;
            b.Amas.push_back(std::move(a));
        }
        ++i;
    }
    if (!b.Amas.empty())
        for (int p = 1; p <= 10; ++p) {
            // The 4 points are assigned, not summed, so belonging to two clusters does not double
            // them. A member in zone 6 or beyond gets 54 if one of the first four clusters holds
            // it, one in zone 5 gets 50, and an angular one nothing.
            b.Score[p] += float(collectes[p]);
            if (b.EnAmas[p] && !b.Angulaire[p]) b.Score[p] += 50;
        }

    // Indexed by the number of planets: four within 15 degrees, up to seven within 30. The larger
    // sizes are tried first, and GrandAmas is filled only when GrandAmasTrouve is set.
    constexpr float Limites[8] = {0, 0, 0, 0, 15, 20, 25, 30};
    for (int n = 7; n >= 4 && !b.GrandAmasTrouve; --n)
        for (int d = 1; d <= 9 - n; ++d)
            if (etendue(d, d + n - 1) <= Limites[n]) {
                b.GrandAmasTrouve = true;
                b.GrandAmas.Planetes.assign(pl + d, pl + d + n);
                b.GrandAmas.Etendue = etendue(d, d + n - 1);
                b.GrandAmas.Poids = PoidsPlanetes(b.GrandAmas.Planetes);
                break;
            }
}

// Adds aspect points, first for planets aspected by an angular one, then weaker ones between
// planets that are not angular. A conjunction with one angular planet brings (7 x 20 + 30) / 10 =
// 17, plus 100 at the end; the same conjunction between two planets that no angular one touches
// brings 0.7 each.
void EvaluerAspects(TBilanRET& b)
{
    std::array<float, 11> somme{};
    std::array<bool, 11> touche{};
    const bool angulaires = b.NbAngulaires > 0;
    if (angulaires) {
        for (int x = 1; x <= 9; ++x)
            for (int y = x + 1; y <= 10; ++y) {
                if (!b.Angulaire[x] && !b.Angulaire[y]) continue;
                const int code = AspectRET(x, y, b.Longitude[x], b.Longitude[y], false, false);
                if (code < 0) continue;
                for (int p : {x, y})
                    if (!b.Angulaire[p]) somme[p] += PoidsAspectsRET[code] * 20, touche[p] = true;
            }
        for (int p = 1; p <= 10; ++p)
            if (touche[p]) somme[p] += 30;
    }
    for (int x = 1; x <= 9; ++x)
        for (int y = x + 1; y <= 10; ++y) {
            if (b.Angulaire[x] || b.Angulaire[y]) continue;
            const int code = AspectRET(x, y, b.Longitude[x], b.Longitude[y], false, false);
            if (code < 0) continue;
            // A planet already touched by an angular one gains nothing more here, though its
            // partner still can.
            for (int p : {x, y})
                if (!touche[p]) somme[p] += PoidsAspectsRET[code];
        }
    for (int p = 1; p <= 10; ++p) {
        // A small share for natural rank, 0.045 of a point for the Moon down to 0 for planet 10
        // once divided by ten, which separates planets that are otherwise equal.
        somme[p] += float(10 - RangNaturelRET[p]) / 20;
        b.Score[p] += somme[p] / 10;
        if (angulaires && touche[p]) b.Score[p] += 100;
    }
}

// Sorts by descending score and stores both directions: OrdreHP gives the planet at a rank, RangHP
// the rank of a planet.
void ClasserHP(TBilanRET& b)
{
    float scores[11];
    int planetes[11];
    for (int p = 1; p <= 10; ++p) scores[p] = b.Score[p], planetes[p] = p;
    TriShellRET(scores, planetes, 10, [](float x, float y) { return x > y; });
    for (int i = 1; i <= 10; ++i) {
        b.OrdreHP[i] = uint8_t(planetes[i]);
        b.RangHP[planetes[i]] = uint8_t(i);
    }
}

void ListerAspects(TBilanRET& b)
{
    b.Aspects.clear();
    auto famille = [&](int p) { return b.Zone[p] <= 4 ? 0 : b.Zone[p] <= 7 ? 1 : 2; };
    // Zone families A (angular), B (5 to 7), C (8 to 13): A-A 1, A-B 2, A-C 3, the others 4.
    constexpr int Facteurs[3][3] = {{1, 2, 3}, {2, 4, 4}, {3, 4, 4}};
    for (int x = 1; x <= 9; ++x)
        for (int y = x + 1; y <= 10; ++y) {
            // Two angular planets get the widest orbs whatever their speed, so this list can hold
            // aspects that EvaluerAspects did not count.
            const int code =
                AspectRET(x, y, b.Longitude[x], b.Longitude[y], b.Angulaire[x] && b.Angulaire[y], true);
            if (code < 0) continue;
            int q;
            if (b.NbAngulaires > 0)
                q = Facteurs[famille(x)][famille(y)];
            else
                q = b.OrdreHP[x] < 6 ? 1 : 2;
            TAspectRET a;
            a.A = x, a.B = y, a.Code = uint8_t(code);
            // Fewer points mean a stronger aspect: ranks 1 and 2, both angular, give 3. The
            // highest value, (9 + 10) x 4 = 76, fits in the byte.
            a.Points = uint8_t((b.RangHP[x] + b.RangHP[y]) * q);
            a.Marque = b.Angulaire[x] || b.Angulaire[y] ? '*' : ' ';
            b.Aspects.push_back(a);
        }
    std::stable_sort(b.Aspects.begin(), b.Aspects.end(),
                     [](const TAspectRET& u, const TAspectRET& v) { return u.Points < v.Points; });
}

// Sorts seven letters by ascending value, then inserts the Moon's. It reads the ranks and the
// aspect list, so both must be complete.
void CalculerFormule(TBilanRET& b)
{
    struct TValeur {
        char Lettre;
        int Valeur;
    };
    std::vector<TValeur> valeurs;
    for (const TGroupeRET& g : GroupesRET) {
        int v = 0;
        for (int p : g.Planetes) v += b.RangHP[p] - RetraitAngulaire(b.Zone[p]);
        // The rank sum fills the hundreds, aspects inside the group add tens (three at most) and
        // Chiffre the units, so each level only settles ties of the one before. Ranks 1, 2 and 3
        // without angular planets give R 602, or 612 with one internal aspect.
        v = v * 100 + g.Chiffre;
        for (const TAspectRET& a : b.Aspects)
            if (a.Points != 0 && GroupeContient(g, a.A) && GroupeContient(g, a.B)) v += 10;
        valeurs.push_back({g.Lettre, v});
    }
    const int P = b.RangHP[1] + b.RangHP[5] + b.RangHP[10] - RetraitAngulaire(b.Zone[1]);
    valeurs.push_back({'P', P * 100 + 1});
    std::stable_sort(valeurs.begin(), valeurs.end(), [](const TValeur& u, const TValeur& v) { return u.Valeur < v.Valeur; });
    std::string lettres;
    for (const TValeur& v : valeurs) lettres += v.Lettre;

    // The Moon's letter goes where its rank puts it; rank 10 puts it last.
    const int m = b.RangHP[2];
    const bool lune = b.Angulaire[2];
    int place;
    if (m == 1) place = 1;
    else if (m <= 3) place = lune ? 2 : 3;
    else if (m <= 5) place = lune ? 4 : 5;
    else if (m <= 7) place = lune ? 6 : 7;
    else if (m == 8) place = 7;
    else if (m == 9) place = 8;
    else place = 8;
    // Seven letters are present, so place 8 inserts at the very end, which is still a valid
    // position.
    lettres.insert(size_t(place - 1), 1, 'p');
    b.Formule.clear();
    for (char c : lettres) b.Formule += std::string(1, c) + " ";
}

void CalculerRepartitions(TBilanRET& b)
{
    std::vector<int> signes(13, 0), saisons(5, 0), maisons(13, 0);
    b.Familles.fill(0);
    b.Hemispheres.fill(0);
    for (int p = 1; p <= 10; ++p) {
        // Runs from 20, for the Moon ranked first, down to 2, for planet 10 ranked last.
        const int w = 22 - RangChaldeenRET[p] - b.RangHP[p];
        // Longitudes must be at least 0 and below 360: 360 itself would give sign 13, past the end
        // of signes.
        const int signe = int(Trunc(b.Longitude[p])) / 30 + 1;
        signes[signe] += w;
        // Same order as NomsFamillesRET. Each sign is in one of the first two families, one of the
        // next four and one of the last three, so a planet's weight counts three times in all.
        const bool familles[9] = {signe % 2 == 1, signe % 2 == 0, signe <= 3, signe >= 7 && signe <= 9,
                                  signe >= 4 && signe <= 6, signe >= 10,
                                  signe == 1 || signe == 6 || signe == 7 || signe == 12,
                                  signe == 2 || signe == 5 || signe == 8 || signe == 11,
                                  signe == 3 || signe == 4 || signe == 9 || signe == 10};
        for (int f = 0; f < 9; ++f)
            if (familles[f]) b.Familles[f] += w;
        saisons[(signe - 1) / 3 + 1] += w;

        const float d = b.Domitude[p];
        int maison = 12;
        // A domitude on a cusp goes to the house before it: 45 gives house 2, but 30 gives house
        // 1. Beyond 330 the default of 12 stands.
        if (d <= 330)
            for (int k = 2; k <= 12; ++k)
                if (30.0f * (k - 1) >= d) {
                    maison = k - 1;
                    break;
                }
        maisons[maison] += w;

        (d >= 180 ? b.Hemispheres[0] : b.Hemispheres[1]) += w;
        if (d >= 270 || d <= 90) b.Hemispheres[2] += w;
        if (d > 90 && d < 270) b.Hemispheres[3] += w;
        // The four quadrants share their bounds with the halves above: exactly 90 falls in the
        // first and 270 in the last, so entries 4 and 7 add up to entry 2, and 5 and 6 to entry 3.
        if (d <= 90) b.Hemispheres[4] += w;
        else if (d < 180) b.Hemispheres[5] += w;
        else if (d < 270) b.Hemispheres[6] += w;
        else b.Hemispheres[7] += w;
    }
    // Signs and houses without weight are dropped, while the four seasons are kept even at zero.
    b.HierarchieSignes = Hierarchie(signes, false);
    b.Saisons = Hierarchie(saisons, true);
    b.HierarchieMaisons = Hierarchie(maisons, false);
}

TBilanRET CalculerBilanRET(const TParPlanete& longitudes, const TParPlanete& domitudes)
{
    TBilanRET b;
    b.Longitude = longitudes;
    b.Domitude = domitudes;
    ScoresDeZone(b);
    BonifierAngles(b);
    ChercherAmas(b);
    EvaluerAspects(b);
    ClasserHP(b);
    ListerAspects(b);
    CalculerFormule(b);
    CalculerRepartitions(b);
    return b;
}
