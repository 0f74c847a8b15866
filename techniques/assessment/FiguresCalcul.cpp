/*
 * Tells whether the first N planets of a chart form a given figure, and supplies the list texts
 * and drawn aspects for each figure number. The detector keeps the longitudes as sorted degrees,
 * and a test copies them into a single-precision working list before reading it. Aspect figures
 * are found by trying increasing index tuples against conditions on pairs of members; distribution
 * figures are read from the arcs between neighbours or from the sectors the planets fall in. Since
 * the sorted list starts at 0° Aries, many tests turn or re-measure it and sort again. The working
 * list is shared, so a test that calls others refills it before its own reading.
 */
#include "techniques/assessment/FiguresCalcul.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/Pascal.h"

// The index is the item number: the aspect sets below and the cases of LanceRecherche follow the
// same order, so an entry can't move alone. The texts also go into the names of the result files.
const char* const ItemsFigures[NbItemsFigures] = {
    "Doigt de Dieu",
    "Doigt du Monde",
    "Doigt de l'Homme",
    "Grand Trigone",
    "Rectangle mystique",
    "Grand Carré Cardinal",
    "Grand Carré Fixe",
    "Grand Carré Mutable",
    "Grand Carré Dissocié",
    "T  Carré Cardinal",
    "T Carré Fixe",
    "T Carré Mutable",
    "T Carré Dissocié",
    "Cerf-volant harmonieux",
    "Cerf-volant dissonant",
    "Enveloppe",
    "Maison",
    "Triangle mineur idéal",
    "Triangle mineur dynamique",
    "Eclaboussure",
    "-----------   Figures  -----------",
    "Coin",
    "Bol Lite",
    "Bol vrai",
    "Eventail",
    "Entonnoir",
    "Seau",
    "Balançoire",
    "Locomotive",
    "Trépied",
    "Enclume",
    "Brouette",
    "Voilier",
};

// Item 0, for example, gives bits 3 and 7, the sextile and the quincunx. The separator's entry is
// an empty list and an item past the table skips the loop, so both return an empty set.
std::bitset<14> CreerEnsembleaspects(uint8_t i)
{
    // Aspect indices drawn for each item, as bits 2..13.
    static const std::initializer_list<int> ensembles[NbItemsFigures] = {
        {3, 7},       {4, 6},       {11, 13},     {5},        {3, 5, 8},  {4, 8}, {4, 8}, {4, 8}, {4, 8},
        {4, 8},       {4, 8},       {4, 8},       {4, 8},     {3, 5, 8},  {2, 4, 6, 8},   {3, 5, 8},
        {3, 4, 5},    {3, 5},       {3, 5, 8},    {3, 5, 8},  {},         {5},    {8},    {8},    {8},
        {8},          {8},          {8},          {5},        {5},        {3, 4, 5},      {8},
        {3, 4, 5, 8},
    };
    std::bitset<14> e;
    if (i < NbItemsFigures)
        for (int a : ensembles[i]) e.set(a);
    return e;
}

namespace {

float NormaliserDegresFigure(float x)
{
    // fmod keeps the sign of its argument, so -30 stays -30 here and needs the added turn to
    // become 330.
    x = std::fmod(x, 360.0f);
    if (x < 0) x += 360.0f;
    return x;
}

// The order of the arguments matters: from 350° to 20° the arc is 30°, from 20° to 350° it is
// 330°.
float ArcAvantFigure(float x, float y) { return NormaliserDegresFigure(y - x); }

float SeparationFigure(float x, float y)
{
    // An arc above 180° is read the other way round, so 330° becomes 30° and the order of x and y
    // no longer counts.
    const float f = ArcAvantFigure(x, y);
    return f > 180.0f ? 360.0f - f : f;
}

// Both ends of the orb count: a trine with its 7° orb accepts 113° and 127°.
bool DansOrbeFigure(float v, float angle, float orbe) { return std::fabs(v - angle) <= orbe; }

// 0 cardinal, 1 fixed, 2 mutable.
int QualiteFigure(float degres) { return static_cast<int>((Trunc(degres) / 30) % 3); }

// A condition on members (a, b) with the aspect of figure-orb index `indice`.
constexpr TDetecteurFigures::TCondition ArcFig(uint8_t a, uint8_t b, int indice)
{
    return {true, a, b, AnglesFigures[indice], OrbesFigures[indice]};
}
constexpr TDetecteurFigures::TCondition SepFig(uint8_t a, uint8_t b, int indice)
{
    TDetecteurFigures::TCondition c = ArcFig(a, b, indice);
    c.avant = false;
    return c;
}

// Indices into AnglesFigures and OrbesFigures, not angles: 5 stands for 120° within 7°, 13 for
// 144° within 2°.
constexpr int FigSextile = 3, FigCarre = 4, FigTrigone = 5, FigSesqui = 6, FigQuinconce = 7, FigOpposition = 8,
              FigSemiCarre = 2, FigQuintile = 11, FigBiQuintile = 13;

}  // namespace

// N is capped at 10 because index 0 is unused and the arrays hold 11 entries. Sorting drops which
// planet is which; the tests only need positions.
TDetecteurFigures::TDetecteurFigures(const TLongitudesFigures& longitudes, uint8_t N) : N_(std::min<uint8_t>(N, 10))
{
    for (int k = 1; k <= N_; ++k) P_[k] = longitudes[k] * RadVersDeg;
    std::sort(P_.begin() + 1, P_.begin() + 1 + N_);
}

void TDetecteurFigures::TrierLo(uint8_t Taille)
{
    // Neighbours out of order are exchanged until a pass exchanges nothing; equal values stay.
    bool echange = true;
    while (echange) {
        echange = false;
        for (int k = 1; k < Taille; ++k)
            if (Lo[k] > Lo[k + 1]) {
                std::swap(Lo[k], Lo[k + 1]);
                echange = true;
            }
    }
}

void TDetecteurFigures::RemplirLo()
{
    for (int k = 1; k <= N_; ++k) Lo[k] = static_cast<float>(P_[k]);
    TrierLo(N_);
}

// Differences between planets survive the turn, but a planet passing 360° comes back at the front
// (350 + 30 gives 20), so the list must be sorted again for the index order to hold.
void TDetecteurFigures::Tourner(float pas)
{
    for (int k = 1; k <= N_; ++k) Lo[k] = NormaliserDegresFigure(Lo[k] + pas);
    TrierLo(N_);
}

// Starts again from the double-precision degrees rather than from the working list, so earlier
// turns and their rounding don't add up. An origin of -180 adds half a turn.
void TDetecteurFigures::MesurerDepuis(double origine)
{
    for (int k = 1; k <= N_; ++k) {
        double d = std::fmod(P_[k] - origine, 360.0);
        if (d < 0) d += 360.0;
        Lo[k] = static_cast<float>(d);
    }
    TrierLo(N_);
}

// The last planet's arc closes the circle: with the last at 200° and the first at 10° it is 170°.
// The N arcs together make 360°.
float TDetecteurFigures::Ecart(int i) const { return i < N_ ? Lo[i + 1] - Lo[i] : Lo[1] + 360.0f - Lo[N_]; }

// A `qualite` below 0 is ignored, 1 to 3 asks that every member be cardinal, fixed or mutable, and
// 0 asks that they not all share one quality. The fixed arrays limit a figure to five members and
// to eight conditions filed under one member.
bool TDetecteurFigures::ChercherTuples(int membres, const TCondition* conditions, int nb, int qualite)
{
    if (membres > N_) return false;
    // The strictly increasing tuples in order, the last index varying fastest; a condition is
    // tested as soon as both its members are chosen, so a first member that no second one fits
    // cuts every tuple that begins with it (the five-member figures test a tenth of the tuples).
    const TCondition* aTester[5][8];
    int nbATester[5] = {};
    for (int c = 0; c < nb; ++c) {
        // A condition is filed under its later member, since only then are both positions known.
        // Member 0 therefore has none and always passes.
        const int k = std::max(conditions[c].de, conditions[c].vers);
        aTester[k][nbATester[k]++] = &conditions[c];
    }
    const auto tient = [&](const int* m, int k) {
        for (int c = 0; c < nbATester[k]; ++c) {
            const TCondition& cd = *aTester[k][c];
            const float x = Lo[m[cd.de]], y = Lo[m[cd.vers]];
            if (!DansOrbeFigure(cd.avant ? ArcAvantFigure(x, y) : SeparationFigure(x, y), cd.angle, cd.orbe))
                return false;
        }
        return true;
    };
    // The quality depends on the sign, so it must be read at a turn that is a multiple of 90° from
    // the true longitudes.
    const auto qualiteTient = [&](const int* m) {
        if (qualite < 0) return true;
        const int q0 = QualiteFigure(Lo[m[0]]);
        bool memes = true;
        for (int k = 1; k < membres; ++k) memes = memes && QualiteFigure(Lo[m[k]]) == q0;
        return qualite == 0 ? !memes : memes && q0 == qualite - 1;
    };
    int m[5];
    int k = 0;
    m[0] = 0;
    // Leaves room for the members still to come: with 7 planets and 3 members, the first index
    // stops at 5, the second at 6 and the third at 7.
    for (;;) {
        // The next value of member k, or back to member k - 1 when none is left.
        if (++m[k] > N_ - (membres - 1 - k)) {
            if (--k < 0) return false;
            continue;
        }
        if (!tient(m, k)) continue;
        if (k == membres - 1) {
            if (qualiteTient(m)) return true;
            continue;
        }
        ++k;
        // Starts level with the previous member; the increment at the top of the loop then makes
        // the index strictly greater, so no planet is used twice.
        m[k] = m[k - 1];
    }
}

// A figure whose conditions name its members in sorted order is found only where the 0° Aries
// seam does not cut it: between sweeps the list is turned by `pas` to move the seam away.
// `balayages` 0 means N sweeps.
bool TDetecteurFigures::Balayer(int membres, std::initializer_list<TCondition> conditions, int balayages, float pas)
{
    // The sweep count includes the unturned reading, so 8 sweeps of 30° turn the list by 210° at
    // most.
    RemplirLo();
    const int n = balayages == 0 ? N_ : balayages;
    for (int r = 1; r <= n; ++r) {
        if (ChercherTuples(membres, conditions.begin(), static_cast<int>(conditions.size()))) return true;
        if (r < n) Tourner(pas);
    }
    return false;
}

// The sextile must be the first two members and the apex the last. With the apex at 10° and the
// base at 160° and 220°, the first reading fails; seven turns of 30° give 10, 70 and 220, which
// fits on the eighth sweep.
bool TDetecteurFigures::TestYod()
{
    return Balayer(3, {SepFig(0, 1, FigSextile), SepFig(1, 2, FigQuinconce), SepFig(0, 2, FigQuinconce)}, 8, 30);
}

bool TDetecteurFigures::TestDoigtDuMonde()
{
    return Balayer(3, {SepFig(0, 1, FigCarre), SepFig(1, 2, FigSesqui), SepFig(0, 2, FigSesqui)}, 12, 30);
}

// The apex is the middle member: in 10, 154, 298 the outer two are 288° apart, which folds to the
// 72° quintile.
bool TDetecteurFigures::TestDoigtDeLhomme()
{
    return Balayer(3, {SepFig(0, 1, FigBiQuintile), SepFig(1, 2, FigBiQuintile), SepFig(0, 2, FigQuintile)}, 2, 30);
}

// The three equal arcs go round the circle, so any member can come first and one sweep is enough:
// from 245° on to 5° is still 120°.
bool TDetecteurFigures::TestGrandTrigone()
{
    return Balayer(3, {ArcFig(0, 1, FigTrigone), ArcFig(1, 2, FigTrigone), ArcFig(2, 0, FigTrigone)}, 1, 0);
}

// The conditions want a trine first. Planets at 0, 60, 180 and 240 start with a sextile and fail
// until three turns of 45° give 15, 135, 195 and 315.
bool TDetecteurFigures::TestRectangleMystique()
{
    return Balayer(
        4, {SepFig(0, 1, FigTrigone), SepFig(1, 2, FigSextile), SepFig(2, 3, FigTrigone), SepFig(0, 3, FigSextile)}, 5, 45);
}

// The three trine points are members 0, 2 and 3, and member 1 halves the trine between 0 and 2, as
// in 0, 60, 120, 240. Only that starting point fits the order, hence the sweeps.
bool TDetecteurFigures::TestCerfVolantHarm()
{
    return Balayer(
        4, {ArcFig(0, 1, FigSextile), ArcFig(1, 2, FigSextile), ArcFig(2, 3, FigTrigone), ArcFig(3, 0, FigTrigone)}, 7, 45);
}

bool TDetecteurFigures::TestCerfVolantDiss()
{
    return Balayer(
        4,
        {SepFig(0, 1, FigSesqui), ArcFig(1, 2, FigSemiCarre), ArcFig(2, 3, FigSemiCarre), SepFig(0, 3, FigSesqui), ArcFig(1, 3, FigCarre)},
        6,
        45);
}

// The trine from member 2 to 4 is a limit of its own: two sextiles of 64° each are within orb, but
// their 128° exceeds the 127° allowed. The count of 0 asks for N sweeps.
bool TDetecteurFigures::TestEnveloppe()
{
    return Balayer(5,
                                    {ArcFig(0, 1, FigTrigone), ArcFig(1, 2, FigSextile), ArcFig(2, 3, FigSextile), ArcFig(3, 4, FigSextile),
                                     ArcFig(4, 0, FigSextile), ArcFig(2, 4, FigTrigone)},
                                    0,
                                    30);
}

bool TDetecteurFigures::TestMaison()
{
    return Balayer(
        5, {SepFig(0, 1, FigSextile), SepFig(1, 2, FigCarre), SepFig(2, 3, FigSextile), SepFig(3, 4, FigSextile), SepFig(0, 4, FigCarre)}, 0, 30);
}

// T = 0 takes squares that straddle signs: 29, 119, 209 and 301 are within orb, yet the last lies
// in a fixed sign and the others in cardinal ones.
bool TDetecteurFigures::TestGrandCarre(uint8_t T)
{
    // The four arcs close the circle: no turn is needed.
    static const TCondition c[] = {ArcFig(0, 1, FigCarre), ArcFig(1, 2, FigCarre), ArcFig(2, 3, FigCarre), ArcFig(3, 0, FigCarre)};
    RemplirLo();
    return ChercherTuples(4, c, 4, T);
}

// The apex must be the middle member. With an opposition at 10° and 190° and the apex at 280°, two
// quarter turns give 10, 100, 190, which fits.
bool TDetecteurFigures::TestTCarre(uint8_t T)
{
    // A quarter turn moves every planet by three signs and so keeps its quality.
    static const TCondition c[] = {SepFig(0, 1, FigCarre), SepFig(1, 2, FigCarre), SepFig(0, 2, FigOpposition)};
    RemplirLo();
    for (int r = 1; r <= 5; ++r) {
        if (ChercherTuples(3, c, 3, T)) return true;
        if (r < 5) Tourner(90);
    }
    return false;
}

bool TDetecteurFigures::TestTriangleMineurIdeal()
{
    static const TCondition c[] = {ArcFig(0, 1, FigSextile), ArcFig(1, 2, FigSextile), ArcFig(0, 2, FigTrigone)};
    RemplirLo();
    if (ChercherTuples(3, c, 3)) return true;
    // The figure spans 127° at most, so it can't be cut both at 0° and at 180°: 350, 50, 110 fails
    // above but reads 170, 230, 290 here.
    MesurerDepuis(-180.0);
    return ChercherTuples(3, c, 3);
}

bool TDetecteurFigures::TestTriangleMineurDynamique()
{
    // The two lists are mirror forms, with the middle planet nearer to one end of the opposition
    // or to the other.
    static const TCondition a[] = {ArcFig(0, 1, FigSextile), ArcFig(1, 2, FigTrigone), ArcFig(0, 2, FigOpposition)};
    static const TCondition b[] = {ArcFig(0, 1, FigTrigone), ArcFig(1, 2, FigSextile), ArcFig(0, 2, FigOpposition)};
    RemplirLo();
    if (ChercherTuples(3, a, 3) || ChercherTuples(3, b, 3)) return true;
    MesurerDepuis(-180.0);
    return ChercherTuples(3, a, 3) || ChercherTuples(3, b, 3);
}

bool TDetecteurFigures::TestEclaboussure()
{
    RemplirLo();
    if (N_ == 0) return false;
    for (int i = 1; i < N_; ++i)
        if (Lo[i + 1] - Lo[i] > 90.0f) return false;
    // Bounds the closing arc too: a spread of at least 270° leaves at most 90° between the last
    // planet and the first.
    return Lo[N_] - Lo[1] >= 270.0f;
}

bool TDetecteurFigures::EcartEntre(float bas, float haut, bool unSeulLarge)
{
    RemplirLo();
    if (N_ == 0) return false;
    int larges = 0;
    bool arc = false;
    for (int i = 1; i <= N_; ++i) {
        const float g = Ecart(i);
        // The arc being looked for is counted here as well. The callers that ask for a single wide
        // arc all set their lower bound above 60°, so that arc is the one allowed and the others
        // must be 60° or less.
        if (g > 60.0f) ++larges;
        arc = arc || (g >= bas && g <= haut);
    }
    return arc && (!unSeulLarge || larges <= 1);
}

// Angle selects a case and the test measures the empty arc: 230° or more empty puts the planets
// within 130°, 180° to 230° within 180°, and 170° to 180° within 190°. Shared bounds overlap, so
// an empty arc of exactly 180° satisfies both of the last two.
bool TDetecteurFigures::TestBol(int Angle)
{
    switch (Angle) {
    case 130: return EcartEntre(230, 360, false);
    case 180: return EcartEntre(180, 230, true);
    case 190: return EcartEntre(170, 180, true);
    default: return false;
    }
}

bool TDetecteurFigures::BolQuelconque() { return TestBol(130) || TestBol(180) || TestBol(190); }

bool TDetecteurFigures::TestLocomotive() { return EcartEntre(110, 130, true); }

bool TDetecteurFigures::TestSeau(int Angle)
{
    if (N_ < 3 || BolQuelconque()) return false;
    const float span = static_cast<float>(Angle == 190 ? Angle + 10 : Angle);
    const float h = Angle == 130 ? 85.0f : 70.0f;
    RemplirLo();
    // The first N - 1 planets of the sorted list form the bowl, the last one the handle; each
    // sweep measures from the next planet.
    for (int r = 1; r <= N_; ++r) {
        // The handle needs an arc of at least h on both sides; the last comparison is the side
        // that closes the circle. The bowl is narrower than 130° for 130, from 130° to under 180°
        // for 180, and from 180° to under 200° for 190.
        bool tient = Lo[N_ - 1] < Lo[1] + span && Lo[N_] - Lo[N_ - 1] >= h && Lo[N_] - Lo[1] <= 360.0f - h;
        if (Angle == 190) tient = tient && Lo[N_ - 1] - Lo[1] >= 180.0f;
        if (Angle == 180) tient = tient && Lo[N_ - 1] - Lo[1] >= 130.0f;
        for (int j = 1; j <= N_ - 2 && tient; ++j) tient = Lo[j + 1] - Lo[j] <= 60.0f;
        if (tient) return true;
        MesurerDepuis(P_[r]);
    }
    return false;
}

bool TDetecteurFigures::TestBalancoire()
{
    if (BolQuelconque() || TestSeau(130) || TestSeau(180) || TestSeau(190) || TestBrouette()) return false;
    // The bucket and wheelbarrow tests above may leave the list turned, so it has to be refilled.
    RemplirLo();
    for (int r = 1; r <= N_; ++r) {
        bool tient = true;
        for (int k = 2; k <= N_ && tient; ++k) {
            // Whole degrees decide: 90.9 truncates to 90 and is accepted, 91 is refused.
            const int64_t D = Trunc(Lo[k]);
            tient = !((D > 90 && D < 180) || (D > 270 && D < 360));
        }
        if (tient) return true;
        MesurerDepuis(P_[r]);
    }
    return false;
}

bool TDetecteurFigures::TestTrepied()
{
    RemplirLo();
    for (int r = 1; r <= N_; ++r) {
        int c1 = 0, c2 = 0, c3 = 0;
        for (int k = 1; k <= N_; ++k) {
            c1 += Lo[k] >= 0.0f && Lo[k] <= 60.0f;
            c2 += Lo[k] >= 120.0f && Lo[k] <= 180.0f;
            c3 += Lo[k] >= 240.0f && Lo[k] <= 300.0f;
        }
        // The three sectors don't overlap, so a total of N means that no planet lies between them.
        if (c1 >= 1 && c2 >= 1 && c3 >= 1 && c1 + c2 + c3 == N_) return true;
        MesurerDepuis(P_[r]);
    }
    return false;
}

bool TDetecteurFigures::TestEnclume()
{
    // Read from 0° Aries with no turn: an anvil cut by the seam is not recognised.
    if (N_ < 3 || !TestBol(130)) return false;
    RemplirLo();
    const int n = N_;
    // The two first and two last planets must form the shape: 10, 40, 100, 130 gives 120°, 90°,
    // 90° and 60°. Planets between them are limited only by the sorted order.
    return DansOrbeFigure(ArcAvantFigure(Lo[1], Lo[n]), 120, 7) &&
           DansOrbeFigure(ArcAvantFigure(Lo[1], Lo[n - 1]), 90, 6) &&
           DansOrbeFigure(ArcAvantFigure(Lo[2], Lo[n]), 90, 6) &&
           DansOrbeFigure(ArcAvantFigure(Lo[2], Lo[n - 1]), 60, 4);
}

bool TDetecteurFigures::TestBrouette()
{
    if (N_ < 4) return false;
    RemplirLo();
    const int n = N_;
    for (int r = 1; r <= n; ++r) {
        // The first n - 2 planets are the body and the last two a pair. A body from 0° to 150°
        // with the pair at 230° and 260° passes: 80° before the pair, 30° within it, and 100° back
        // to the start.
        bool tient = Lo[n - 2] - Lo[1] <= 190.0f && Lo[n - 1] - Lo[n - 2] > 75.0f && Lo[n] - Lo[n - 2] > 75.0f &&
                     Lo[n] - Lo[1] <= 285.0f && Lo[n - 1] - Lo[1] <= 285.0f && Lo[n] - Lo[n - 1] <= 50.0f;
        for (int j = 1; j <= n - 3 && tient; ++j) tient = Lo[j + 1] - Lo[j] <= 60.0f;
        if (tient) return true;
        // Turned back by what Lo[r] holds now, the same angle for every value.
        const float origine = Lo[r];
        for (int k = 1; k <= n; ++k) Lo[k] = NormaliserDegresFigure(Lo[k] - origine);
        TrierLo(N_);
    }
    return false;
}

bool TDetecteurFigures::TestBateau()
{
    // The arcs 60, 60, 60, 90 and 90 close the circle but fit only from one starting member, as in
    // 0, 60, 120, 180, 270, so the list is re-measured between attempts.
    static const TCondition c[] = {ArcFig(0, 1, FigSextile), ArcFig(1, 2, FigSextile), ArcFig(2, 3, FigSextile), ArcFig(3, 4, FigCarre),
                                   ArcFig(4, 0, FigCarre)};
    RemplirLo();
    for (int r = 1; r <= N_; ++r) {
        if (ChercherTuples(5, c, 5)) return true;
        MesurerDepuis(P_[r]);
    }
    return false;
}

// The detector is built afresh for each call, so nothing carries over between charts. The case
// numbers are the indices of ItemsFigures; the squares pass their quality as 1, 2, 3 and then 0
// for the dissociated item.
bool LanceRecherche(uint8_t Search, const TLongitudesFigures& longitudes, uint8_t N)
{
    TDetecteurFigures d(longitudes, N);
    switch (Search) {
    case 0: return d.TestYod();
    case 1: return d.TestDoigtDuMonde();
    case 2: return d.TestDoigtDeLhomme();
    case 3: return d.TestGrandTrigone();
    case 4: return d.TestRectangleMystique();
    case 5: return d.TestGrandCarre(1);
    case 6: return d.TestGrandCarre(2);
    case 7: return d.TestGrandCarre(3);
    case 8: return d.TestGrandCarre(0);
    case 9: return d.TestTCarre(1);
    case 10: return d.TestTCarre(2);
    case 11: return d.TestTCarre(3);
    case 12: return d.TestTCarre(0);
    case 13: return d.TestCerfVolantHarm();
    case 14: return d.TestCerfVolantDiss();
    case 15: return d.TestEnveloppe();
    case 16: return d.TestMaison();
    case 17: return d.TestTriangleMineurIdeal();
    case 18: return d.TestTriangleMineurDynamique();
    case 19: return d.TestEclaboussure();
    case 21: return d.TestBol(130);
    case 22: return d.TestBol(180);
    case 23: return d.TestBol(190);
    case 24: return d.TestSeau(130);
    case 25: return d.TestSeau(180);
    case 26: return d.TestSeau(190);
    case 27: return d.TestBalancoire();
    case 28: return d.TestLocomotive();
    case 29: return d.TestTrepied();
    case 30: return d.TestEnclume();
    case 31: return d.TestBrouette();
    case 32: return d.TestBateau();
    default: return false;  // the separator, and past the list
    }
}
