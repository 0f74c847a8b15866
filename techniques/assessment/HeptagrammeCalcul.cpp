/*
 * Turns seven longitudes into heptagram identities and searches for the exchanges that lead to a
 * polarised one. Longitudes become ranks, ranks read along a cycle become a seven-digit code, and
 * the code is matched against the catalogue under every shift and in both directions.
 * Repolarisations then exchanges two elements of a code and looks the result up again among
 * numbers 4 to 24. Codes are cyclic, so they are turned to begin with 1 before being compared. The
 * functions keep no state between calls.
 */
#include "techniques/assessment/HeptagrammeCalcul.h"

#include <algorithm>

#include "core/FonctionFormats.h"
#include "core/Angles.h"

// Indexed by heptagram number, with an empty entry 0 so that numbers start at 1. Every code begins
// with 1, the form TournerVersUn produces; an entry written otherwise could never be matched.
const char* const CodesHeptagrammes[55] = {
    "",
    "1234567", "1357246", "1473625", "1723456", "1246735", "1362574",
    "1725436", "1246753", "1473265", "1254367", "1642735", "1326574",
    "1324657", "1472536", "1267345", "1364257", "1235674", "1627345",
    "1732465", "1253674", "1345726", "1524637", "1472356", "1267543",
    "1752346", "1365427", "1427635", "1253746", "1265473", "1432675",
    "1256437", "1763245", "1675324", "1274653", "1362745", "1437526",
    "1342567", "1236457", "1274635", "1425376", "1457326", "1347265",
    "1734256", "1723645", "1275364", "1352476", "1326745", "1265734",
    "1725643", "1754236", "1674235", "1273564", "1263754", "1347625",
};

const uint32_t CouleurPhysique = 0xCEFFCD;
const uint32_t CouleurPhysiologique = 0xE7CEFF;
const uint32_t CouleurPsychique = 0xFFCACA;

namespace {

// One row for each TCycleHepta value, listing planets in joining order. Index 0 is a filler that
// keeps positions 1-based.
const std::array<int, 8> CyclesHepta[3] = {
    {0, 2, 5, 3, 6, 4, 7, 1},
    {0, 2, 3, 4, 1, 5, 6, 7},
    {0, 2, 3, 4, 1, 7, 6, 5},
};

// The first polarised heptagram, among 4..24, whose code is the string or its reversal.
int CiblePolarisee(const std::string& s)
{
    const std::string inverse = InverserCode(s);
    for (int t = 4; t <= 24; ++t)
        if (s == CodesHeptagrammes[t] || inverse == CodesHeptagrammes[t]) return t;
    return 0;
}

std::string Decaler(const std::string& code, int v) { return v == 0 ? code : DecalerChiffres(code, v); }

}  // namespace

const std::array<int, 8>& CycleHepta(TCycleHepta cycle) { return CyclesHepta[int(cycle)]; }

// Gives a cyclic code its comparable form without changing its order: "4712356" becomes "1235647".
// A code with no 1 comes back unchanged.
std::string TournerVersUn(const std::string& code)
{
    const size_t f = code.find('1');
    if (f == std::string::npos || f == 0) return code;
    return code.substr(f) + code.substr(0, f);
}

// The same closed line travelled the other way: "1234567" reversed is "7654321", then turned to
// "1765432".
std::string InverserCode(const std::string& code)
{
    return TournerVersUn(std::string(code.rbegin(), code.rend()));
}

// Adds v to each digit, wrapping within 1 to 7: shifting "1234567" by 3 gives "4567123". A single
// subtraction is enough only while v is at most 7; a shift of 7 gives the code back.
std::string DecalerChiffres(const std::string& code, int v)
{
    std::string s = code;
    for (char& c : s) {
        int d = (c - '0') + v;
        if (d > 7) d -= 7;
        c = char('0' + d);
    }
    return s;
}

// Exchanges two digit values wherever they stand, unlike PermuterPositions. The else matters:
// without it, an x just changed to y would be changed back.
std::string PermuterChiffres(const std::string& code, char x, char y)
{
    std::string s = code;
    for (char& c : s) {
        if (c == x) c = y;
        else if (c == y) c = x;
    }
    return s;
}

// Positions are 1-based and must lie within the code.
std::string PermuterPositions(const std::string& code, int a, int b)
{
    std::string s = code;
    std::swap(s[size_t(a - 1)], s[size_t(b - 1)]);
    return s;
}

// Result index is the planet and value its rank, 1 to 7, counted from the smallest longitude.
std::array<int, 8> RangsPlanetesHepta(const std::array<double, 8>& lon)
{
    int reference = 1;
    double minimum = DeuxPi;
    for (int p = 1; p <= 7; ++p)
        if (lon[p] < minimum) minimum = lon[p], reference = p;
    float distance[8];
    int sequence[8];
    for (int p = 1; p <= 7; ++p) {
        distance[p] = float(NormaliserAngle(lon[p] - lon[reference]));
        sequence[p] = p;
    }
    bool echange = true;
    while (echange) {
        echange = false;
        // The strict comparison leaves equal distances in planet order and lets the loop end.
        for (int j = 1; j <= 6; ++j)
            if (distance[j + 1] < distance[j]) {
                std::swap(distance[j], distance[j + 1]);
                std::swap(sequence[j], sequence[j + 1]);
                echange = true;
            }
    }
    std::array<int, 8> rangs{};
    // Inverts the sorted list: if planet 3 comes first in sequence, rangs[3] becomes 1.
    for (int i = 1; i <= 7; ++i) rangs[sequence[i]] = i;
    return rangs;
}

std::string TextePlaces(const std::array<int, 8>& rangs)
{
    std::string s;
    for (int p = 1; p <= 7; ++p) s += char('0' + rangs[p]);
    return s;
}

std::array<int, 8> ChargerPlaces(const std::string& places)
{
    std::array<int, 8> rangs{};
    for (int p = 1; p <= 7; ++p) rangs[p] = places[size_t(p - 1)] - '0';
    return rangs;
}

// Digit p is the place of the p-th planet of the cycle. Planets placed 1 to 7 in their own order
// give "2536471" for the first cycle.
std::string CodeCycle(const std::array<int, 8>& rangs, TCycleHepta cycle)
{
    std::string s;
    for (int p = 1; p <= 7; ++p) s += char('0' + rangs[CycleHepta(cycle)[p]]);
    return s;
}

// Tries shifts 0 to 6, each forwards and then reversed, and returns the first catalogue match with
// its number, the matched code and the shift. "2536471" matches nothing until shift 3, where
// "5162734" turns to "1627345", number 18. The shift later serves as the figure's rotation. With
// no match, an empty identity is returned.
TIdentiteHepta IdentifierHeptagramme(const std::string& code)
{
    std::string decale = code;
    for (int i = 0; i <= 6; ++i) {
        if (i > 0) decale = DecalerChiffres(decale, 1);
        const std::string s = TournerVersUn(decale);
        for (const std::string& essai : {s, InverserCode(s)})
            for (int n = 1; n <= 54; ++n)
                if (essai == CodesHeptagrammes[n]) return {n, essai, i};
    }
    return {};
}

// Up to 24 the plans alternate one by one, so 18 is Psychique; from 25 they go in pairs, so 25 and
// 26 are Physique, 27 and 28 Physiologique, 29 and 30 Psychique.
TPlanHepta DeterminerPlan(int numero)
{
    if (numero < 25) {
        const int r = numero % 3;
        return r == 1 ? TPlanHepta::Physique : r == 2 ? TPlanHepta::Physiologique : TPlanHepta::Psychique;
    }
    const int r = numero % 6;
    if (r == 1 || r == 2) return TPlanHepta::Physique;
    if (r == 3 || r == 4) return TPlanHepta::Physiologique;
    return TPlanHepta::Psychique;
}

const char* NomPlan(TPlanHepta plan)
{
    return plan == TPlanHepta::Physique ? "Physique" : plan == TPlanHepta::Physiologique ? "Physiologique" : "Psychique";
}

uint32_t CouleurPlan(TPlanHepta plan)
{
    return plan == TPlanHepta::Physique ? CouleurPhysique
           : plan == TPlanHepta::Physiologique ? CouleurPhysiologique
                                               : CouleurPsychique;
}

bool AdjacentsDansCycle(TCycleHepta cycle, int x, int y)
{
    const std::array<int, 8>& c = CycleHepta(cycle);
    for (int p = 1; p <= 7; ++p) {
        // The cycle is closed, so the last planet is also next to the first.
        const int q = p == 7 ? 1 : p + 1;
        if ((c[p] == x && c[q] == y) || (c[p] == y && c[q] == x)) return true;
    }
    return false;
}

// Tries the 21 pairs under 7 shifts each and keeps every hit, so one target can appear several
// times. Berthon exchanges two places in the canonical code; the other method exchanges two
// positions in K.
std::vector<TRepolarisation> Repolarisations(TMethodeRepolarisation methode, TCycleHepta cycle,
                                             const TIdentiteHepta& id, const std::string& K,
                                             const std::array<int, 8>& places)
{
    std::vector<TRepolarisation> liste;
    if (id.NumeroHepta <= 24) return liste;
    const std::array<int, 8>& T = CycleHepta(cycle);
    for (int x = 1; x <= 6; ++x)
        for (int y = x + 1; y <= 7; ++y) {
            const std::string echange = methode == TMethodeRepolarisation::Berthon
                                            ? PermuterChiffres(id.CodeCanonique, char('0' + x), char('0' + y))
                                            : PermuterPositions(K, x, y);
            for (int d = 0; d <= 6; ++d) {
                const int cible = CiblePolarisee(TournerVersUn(Decaler(echange, d)));
                if (cible == 0) continue;
                TRepolarisation r;
                r.Cible = cible, r.X = x, r.Y = y, r.Decalage = d;
                r.Etiquette = std::to_string(cible);
                r.Ordre = T;
                if (methode == TMethodeRepolarisation::Berthon) {
                    const std::string tournees = Decaler(TextePlaces(places), id.RotationHepta);
                    // The drawing adds RotationHepta again, so only the difference is applied
                    // here, brought into 1 to 7. With d = 2 and a rotation of 5, k = -3 becomes 4,
                    // and 4 + 5 = 9 is again a turn of 2.
                    int k = d - id.RotationHepta;
                    if (k < 1) k += 7;
                    r.Places = ChargerPlaces(
                        DecalerChiffres(PermuterChiffres(tournees, char('0' + x), char('0' + y)), k));
                    r.Rotation = id.RotationHepta;
                    // The planets that held the places x and y once turned.
                    const int px = int(tournees.find(char('0' + x))) + 1;
                    // Character i of tournees belongs to planet i + 1, hence the + 1. The star
                    // marks an exchange between two planets that are neighbours in the cycle.
                    const int py = int(tournees.find(char('0' + y))) + 1;
                    if (AdjacentsDansCycle(cycle, px, py)) r.Etiquette += "*";
                } else {
                    r.Places = places;
                    r.Rotation = d;
                    // Mirrors PermuterPositions on K: digit p of K is the place of planet
                    // Ordre[p], so exchanging two entries of the order draws the exchanged code.
                    std::swap(r.Ordre[x], r.Ordre[y]);
                }
                liste.push_back(r);
            }
        }
    return liste;
}
