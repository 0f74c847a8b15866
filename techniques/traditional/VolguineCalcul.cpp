// The rating half of the master-of-the-nativity window: pure functions of the chart's numbers.
#include "techniques/traditional/Volguine.h"

#include <cmath>

#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/Angles.h"

namespace {


// Row 0 is each planet's polarity; rows 1..12 its value in Aries .. Pisces. Pluto's column comes
// from the valuation chosen.
constexpr int8_t ValeursSignes[13][11] = {
    {0, 1, -1, 0, -1, 1, 1, 0, 1, -1, 1},
    {0, 8, 0, 2, -2, 11, 5, -2, 3, 0, 8},
    {0, 0, 9, 3, 10, -3, 2, 6, -2, 3, -1},
    {0, 1, 0, 8, 2, 3, 1, 5, 5, 5, 3},
    {0, 0, 9, 3, 6, 1, 8, -3, 6, 5, 1},
    {0, 8, 0, 2, 2, 3, 6, 0, -5, 10, 5},
    {0, 1, 3, 13, 2, 2, -3, 5, 8, -5, 1},
    {0, -4, 1, 5, 8, -3, 6, 10, 6, 3, -1},
    {0, 1, -1, 2, 1, 10, 2, 2, 9, 6, 8},
    {0, 3, 1, -1, 2, 5, 10, 3, 3, 6, 5},
    {0, 1, -2, 2, 5, 7, 1, 10, 6, 3, 1},
    {0, -5, 1, 6, 3, 2, 5, 10, 9, -2, 3},
    {0, 0, 3, -3, 9, 6, 9, 2, 6, 8, -1},
};
// Slot 0 is unused, because ValeurSigne reads a polarity (s = 0) from ValeursSignes whatever the
// valuation. The choice of table can reverse a score: in sign 7 Pluto gets 8 here, 1 from
// PlutonJauniaux and -1 from PlutonModerne.
constexpr int8_t PlutonVolguine[13] = {0, -1, 2, -1, 1, 5, 1, 8, 1, 8, 1, 3, 1};
constexpr int8_t PlutonJauniaux[13] = {0, 2, -1, 1, 5, 1, 8, 1, 8, 1, 3, 1, -1};
constexpr int8_t PlutonModerne[13] = {0, 8, -1, 3, 1, 5, 1, -1, 8, 5, 1, 3, 1};

// Indexed by planet, then house, whereas ValeursSignes takes the sign first and the planet second.
constexpr int8_t ValeursMaisons[11][13] = {
    {},
    {0, 4, 0, 0, 0, 4, 0, -3, 0, 0, 0, -2, 0},
    {0, 0, 4, 0, 4, 0, 0, 0, -1, 0, -3, 0, 0},
    {0, 0, 0, 2, 0, 0, 3, 0, 0, -1, 0, 0, -2},
    {0, -1, 3, 0, 0, 0, -1, 2, -1, 0, 0, 0, 2},
    {0, 4, -1, 0, -1, 1, 0, -1, 2, 0, 3, 0, 0},
    {0, 0, 0, -1, 2, 0, -1, 0, 0, 2, 0, 0, 2},
    {0, -1, 0, 0, -2, -1, 0, 1, 0, 0, 3, 2, 0},
    {0, 0, -1, 0, 0, -2, 1, 0, 2, 0, 0, 2, 0},
    {0, 0, 0, 0, 0, 2, -1, 0, 0, 0, 0, -1, 2},
    {0, -1, 1, -1, 0, 0, 0, 2, 0, 2, 0, 0, 0},
};

// Lower and higher speed thresholds, radians per day, in single precision.
constexpr float VitessesSeuils[11][2] = {
    {0, 0},
    {0.0116872f, 0.017453f},
    {static_cast<float>(12.5 * DegVersRad), static_cast<float>(14 * DegVersRad)},
    {0.014544f, 0.029089f},
    {0.010472f, 0.017453f},
    {0.0058178f, 0.010763f},
    {0.00145544f, 0.0029088f},
    {0.00087266f, 0.0015999f},
    {0.00043633f, 0.00087267f},
    {0.000242241f, 0.00048481f},
    {0.000145444f, 0.000339369f},
};

// Degrees into [0, 360).
double Norm360(double x)
{
    x = std::fmod(x, 360.0);
    if (x < 0) x += 360.0;
    return x;
}

// Trunc gives an integer, so the division drops the remainder: 59.9 becomes 59, then 1, then sign
// 2. The longitude must already lie in [0, 360), since 360 would give sign 13, beyond the tables.
int32_t SigneDeVolguine(double degres) { return static_cast<int32_t>(Trunc(degres) / 30 + 1); }
int32_t ElementDe(int32_t signe) { return (signe - 1) % 4 + 1; }  // 1 fire .. 4 water
int32_t ModeDe(int32_t signe) { return (signe - 1) % 3 + 1; }     // 1 cardinal .. 3 mutable

int32_t ValeurDemeure(int p, double lambda)
{
    // The seventh of the quadrant that belongs to each planet, counted from the quadrant's start.
    static constexpr int Septieme[8] = {0, 1, 2, 4, 6, 3, 5, 7};  // Sun, Moon, Mercury, Venus, ...
    if (p > 7) return 0;
    const double q = 90.0 / 7.0;
    const double m = std::fmod(lambda, 90.0);
    const int k = Septieme[p];
    // The lower bound is excluded and the upper one included; the last seventh needs no upper
    // test, as m stays below 90. Planet 4 owns the sixth, about 64.3 to 77.1 degrees: at longitude
    // 160, m is 70 and it scores 5.
    const bool dedans = k == 7 ? m > 6 * q : (m > (k - 1) * q && m <= k * q);
    return dedans ? 5 : 0;
}

int32_t ValeurVitesse(int p, double v)
{
    const double v1 = VitessesSeuils[p][0], v2 = VitessesSeuils[p][1];
    if (p <= 2) return v < v1 ? 1 : v < v2 ? 3 : 5;
    // Retrograde limits are half the direct ones, the fastest tested first. Mercury at -0.01 is
    // not below -0.0145 but is below -0.0073, hence -3. Direct motion slower than a tenth of v1
    // scores 0.
    if (v < -v2 / 2) return -5;
    if (v < -v1 / 2) return -3;
    if (v <= 0) return -1;
    if (v < v1 / 10) return 0;
    if (v < v1) return 1;
    if (v < v2) return 3;
    return 5;
}

// The value of a planet's place within its house: thresholds in order, the first one above the
// distance decides.
int32_t ValeurMaisonSecteur(int h, double d, const std::array<double, 13>& D, const std::array<double, 13>& H)
{
    // D holds each cusp's distance from the Ascendant and H each house's size, so D[h + 1] less a
    // share of L marks a point inside house h. With house 2 from 30 to 60 degrees the limits are
    // 36, 42 and 48, and a distance of 45 scores 4.
    const double L = H[h];
    // Limits must be listed in ascending order, and a distance equal to one falls to the next
    // step. As d comes from column 6 and h from column 1, d may lie outside house h; it still gets
    // one of the listed values.
    auto palier = [d](std::initializer_list<std::pair<double, int>> seuils, int sinon) {
        for (const auto& [seuil, valeur] : seuils)
            if (d < seuil) return valeur;
        return sinon;
    };
    switch (h) {
    case 1: {
        const double M = H[1] - 5;
        return palier({{5, 11}, {5 + M / 3, 10}, {5 + 2 * M / 3, 9}}, 8);
    }
    case 2: return palier({{D[3] - 4 * L / 5, 7}, {D[3] - 3 * L / 5, 6}, {D[3] - 2 * L / 5, 4}}, 2);
    case 3: return palier({{D[4] - L / 2, 2}, {D[4] - L / 3, 4}, {D[4] - L / 6, 6}}, 8);
    case 4: return palier({{D[5] - 2 * L / 3, 10}, {D[5] - L / 3, 9}}, 8);
    case 5:
        return palier({{D[6] - 4 * L / 5, 7}, {D[6] - 3 * L / 5, 6}, {D[6] - 2 * L / 5, 4}, {D[6] - L / 5, 3}}, 2);
    case 6: return palier({{D[7] - 2 * L / 5, 2}, {D[7] - L / 5, 4}}, 7);
    case 7: return palier({{D[8] - L / 2, 10}, {D[8] - L / 4, 9}}, 8);
    case 8:
        return palier({{D[9] - 4 * L / 5, 7}, {D[9] - 3 * L / 5, 6}, {D[9] - 2 * L / 5, 4}, {D[9] - L / 5, 2}}, 4);
    case 9: return palier({{D[10] - 2 * L / 3, 5}, {D[10] - L / 3, 6}}, 8);
    case 10: {
        // With M the size less 10 degrees, D[11] - M lies 10 degrees past cusp 10: a house of 30
        // degrees changes value 10 and 20 degrees from its start.
        const double M = H[10] - 10;
        return palier({{D[11] - M, 10}, {D[11] - M / 2, 9}}, 8);
    }
    case 11: return palier({{D[12] - 2 * L / 3, 8}, {D[12] - L / 3, 7}}, 6);
    default:
        // House 12 ends at the Ascendant, whose D is 0, so its limits count back from 360. With a
        // size of 30 they are 335, 340, 345, 350 and 355, and a distance of 347 scores 4.
        return palier({{360 - 5 * L / 6, 4}, {360 - 2 * L / 3, 3}, {360 - L / 2, 2}, {360 - L / 3, 4},
                       {360 - L / 6, 6}},
                      8);
    }
}

// Shell sort on the totals, highest first, with the gaps 5, 2 and 1: a row moves only past a
// strictly higher total, and each pass stops at the row of the previous pass's last exchange.
void TrierForces(std::array<TLigneNativite, 11>& lignes)
{
    for (int ecart : {5, 2, 1}) {
        int limite = 10 - ecart;
        for (;;) {
            int dernier = 0;
            for (int s = 1; s <= limite; ++s)
                if (lignes[s].Valeurs[Tot] < lignes[s + ecart].Valeurs[Tot]) {
                    std::swap(lignes[s], lignes[s + ecart]);
                    dernier = s;
                }
            // A gap is finished only after a pass without exchange. At gap 1 that proves the whole
            // table ordered; the wider gaps just bring rows near their place sooner.
            if (dernier == 0) break;
            limite = dernier;
        }
    }
}

}  // namespace

int32_t ValeurSigne(int s, int p, TValorisationPluton pluton)
{
    if (p != 10 || s == 0) return ValeursSignes[s][p];
    switch (pluton) {
    case TValorisationPluton::Moderne: return PlutonModerne[s];
    case TValorisationPluton::Jauniaux: return PlutonJauniaux[s];
    default: return PlutonVolguine[s];
    }
}

int32_t MaisonNativite(double longitude, double ascendant, const std::array<double, 13>& cuspides)
{
    // Measuring from the Ascendant removes the jump from 360 to 0: with the Ascendant at 350 and
    // cusp 2 at 20, longitude 10 gives 20 against 30, so house 1. A point exactly on a cusp
    // belongs to the house that begins there.
    const double a = Norm360(longitude - ascendant);
    for (int k = 2; k <= 12; ++k)
        if (Norm360(cuspides[k] - ascendant) > a) return k - 1;
    return 12;
}

TNativite CalculerNativite(const TEntreeNativite& e)
{
    TNativite n;
    const double asc = e.Longitudes[11];
    for (int p = 1; p <= 10; ++p) n.MaisonsPlanetes[p] = MaisonNativite(e.Longitudes[p], asc, e.Cuspides);
    for (int p = 1; p <= 10; ++p) n.Distances[p] = Norm360(e.Reference[p] - e.AscendantReference);
    std::array<double, 13> D{}, H{};
    for (int k = 1; k <= 12; ++k) D[k] = Norm360(e.Cuspides[k] - e.Cuspides[1]);
    for (int k = 1; k <= 12; ++k) {
        H[k] = Norm360(e.Cuspides[k == 12 ? 1 : k + 1] - e.Cuspides[k]);
        // A span above 180 is replaced by its complement to 360, so 200 becomes 160.
        if (H[k] > 180) H[k] = 360 - H[k];
    }

    for (int p = 1; p <= 12; ++p) {
        const int32_t s = SigneDeVolguine(e.Longitudes[p]);
        n.SignesPoints[p] = s;
        n.ListesElements[ElementDe(s)][p] = static_cast<uint8_t>(p);
        n.ListesModes[ModeDe(s)][p] = static_cast<uint8_t>(p);
    }
    for (int p = 1; p <= 10; ++p) {
        const int32_t h = n.MaisonsPlanetes[p];
        n.ListesMaisons[(h - 1) % 3 + 1][p] = static_cast<uint8_t>(p);
        ++n.Quadrants[(h - 1) / 3 + 1];
    }

    const int32_t signeAsc = n.SignesPoints[11];
    // True in the last three whole degrees of a sign, 27 to 29. The next sign's value is then
    // added to Vas, with % 12 leading from sign 12 back to sign 1: an Ascendant at 358 adds the
    // values of signs 12 and 1.
    const bool finAsc = Trunc(asc) % 30 > 26;
    for (int p = 1; p <= 10; ++p) {
        TLigneNativite& l = n.ForcesNativite[p];
        l.Planete = static_cast<uint8_t>(p);
        l.Signe = n.SignesPoints[p];
        const double lambda = e.Longitudes[p];
        auto& v = l.Valeurs;
        v[Vas] = ValeurSigne(signeAsc, p, e.Pluton);
        if (finAsc) v[Vas] += ValeurSigne(signeAsc % 12 + 1, p, e.Pluton);
        v[Vsg] = ValeurSigne(l.Signe, p, e.Pluton);
        v[Afm] = ValeursMaisons[p][n.MaisonsPlanetes[p]];
        const int polarite = Trunc(lambda) % 60 < 30 ? 1 : -1;
        // Planets 3 and 7 have polarity 0, which matches neither 1 nor -1 and gives -3 here, so
        // the two lines below must follow to replace it: planet 7 gets 3 from 270 to 300 degrees
        // and 0 elsewhere, planet 3 gets 0.
        v[Sex] = polarite == ValeurSigne(0, p, e.Pluton) ? 3 : -3;
        if (p == 7) v[Sex] = (lambda >= 270 && lambda <= 300) ? 3 : 0;
        if (p == 3) v[Sex] = 0;
        v[Dem] = ValeurDemeure(p, lambda);
        v[Vit] = ValeurVitesse(p, e.Vitesses[p]);
        v[Vms] = ValeurMaisonSecteur(n.MaisonsPlanetes[p], n.Distances[p], D, H);
        v[Tot] = v[Vas] + v[Vsg] + v[Dem] + v[Vms] + v[Afm] + v[Sex] + v[Vit];
    }

    for (int p = 1; p <= 10; ++p) {
        const int32_t t = n.ForcesNativite[p].Valeurs[Tot];
        const int32_t s = n.SignesPoints[p], h = n.MaisonsPlanetes[p];
        n.TotauxElements[ElementDe(s)] += t;
        auto& g = n.StructuresGenerales;
        // Each total enters one slot of 1-2, one of 3-4 and one of 5-7, so the three groups have
        // equal sums. A total of 20 in sign 8 goes to slots 2, 4 and 6.
        g[s <= 6 ? 1 : 2] += t;
        g[s % 2 == 1 ? 3 : 4] += t;
        g[4 + ModeDe(s)] += t;
        auto& i = n.StructuresIndividuelles;
        i[h >= 7 ? 1 : 2] += t;
        i[(h >= 10 || h <= 3) ? 3 : 4] += t;
        i[4 + (h - 1) % 3 + 1] += t;
    }
    n.TotauxElements[5] = n.TotauxElements[1] + n.TotauxElements[2] + n.TotauxElements[3] + n.TotauxElements[4];
    // Sorting must wait until here: the loop above reads ForcesNativite[p] as planet p, while
    // afterwards the index is a rank and Planete tells which planet the row holds.
    TrierForces(n.ForcesNativite);
    for (int i = 1; i <= 7; ++i)
        n.BilanStructures[i] = static_cast<int16_t>(n.StructuresGenerales[i] + n.StructuresIndividuelles[i]);
    return n;
}

TEntreeNativite EntreeNativiteCourante(TValorisationPluton pluton)
{
    TEntreeNativite e;
    // Positions and Cuspides are in radians. Only the speeds stay so, because VitessesSeuils is in
    // radians per day.
    for (int p = 1; p <= 12; ++p) e.Longitudes[p] = Positions[p][1] * RadVersDeg;
    for (int p = 1; p <= 10; ++p) {
        e.Reference[p] = Positions[p][6] * RadVersDeg;
        e.Vitesses[p] = Positions[p][3];
    }
    e.AscendantReference = Positions[11][6] * RadVersDeg;
    for (int k = 1; k <= 12; ++k) e.Cuspides[k] = Cuspides[k] * RadVersDeg;
    e.Pluton = pluton;
    return e;
}

QString NoteMethodePluton(TValorisationPluton pluton)
{
    // Each note begins with two blanks because Afficher appends it directly to the page's title.
    switch (pluton) {
    case TValorisationPluton::Moderne:
        return QString::fromUtf8("  (Pluton valorisé selon méthode \"moderne\")");
    case TValorisationPluton::Jauniaux: return QString::fromUtf8("  (Pluton valorisé selon G. Jauniaux)");
    default: return QString::fromUtf8("  (Pluton valorisé selon A. Volguine)");
    }
}
