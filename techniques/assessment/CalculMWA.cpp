/*
 * Weighs the contacts between a chart's sensitive points and the midpoints of its first thirteen
 * points. CalculerValorisation fills the points and midpoints, tests each pair for a classical
 * aspect and for a harmonic, and adds up the weights on both sides. The two contact functions
 * expect a separation in radians already folded to 0..Pi. The last two functions stand apart and
 * deal with houses.
 */
#include "techniques/assessment/CalculMWA.h"

#include <cmath>

#include "core/Angles.h"
#include "core/FonctionFormats.h"
#include "core/Varglob.h"

namespace {

struct TAspectMWA {
    double angle, orbe;
    float facteur;
};
const TAspectMWA AspectsMWA[9] = {{0, 2, 3},       {30, 0.75, 1},  {45, 1, 1.5},  {60, 1, 1.5}, {90, 1.5, 2.5},
                                  {120, 1.5, 2},   {135, 1, 1.5},  {150, 0.75, 1}, {180, 2, 3}};

struct THarmoniqueMWA {
    int n;
    double orbe;
    float facteur;
};
const THarmoniqueMWA HarmoniquesMWA[14] = {{5, 1, 1.5},     {7, 1, 1.5},     {9, 0.75, 1},    {10, 0.75, 1},
                                           {11, 0.75, 1},   {13, 0.75, 1},   {14, 0.75, 1},   {15, 0.75, 1},
                                           {16, 0.75, 1},   {18, 0.5, 0.8f}, {20, 0.5, 0.8f}, {22, 0.5, 0.8f},
                                           {24, 0.5, 0.8f}, {25, 0.5, 0.8f}};

}  // namespace

// Accepts 0 to 18 with no check: 0 gives a blank, 1 to 13 give A to M, and 14 to 18 the rest.
char LettrePointMWA(int s)
{
    static const char lettres[] = " ABCDEFGHIJKLMXYZ[\\";
    return lettres[s];
}

int ContactClassique(double d, float& poids)
{
    for (int k = 0; k < 9; ++k) {
        const double angle = AspectsMWA[k].angle * DegVersRad, orbe = AspectsMWA[k].orbe * DegVersRad;
        const double ecart = std::fabs(d - angle);
        if (ecart <= orbe) {
            // The weight falls evenly from the full factor to 0 at the edge of the orb: 91 degrees
            // against 90 gives 2.5 * 0.5 / 1.5, about 0.83.
            poids = static_cast<float>(AspectsMWA[k].facteur * (orbe - ecart) / orbe);
            return k;
        }
    }
    return -1;
}

// The first harmonic in table order wins, and half steps count too: for 5 the step is 72, so 36 is
// a contact. On 0, `poids` is left as it was.
int ContactHarmonique(double d, float& poids)
{
    for (const THarmoniqueMWA& h : HarmoniquesMWA) {
        const double pas = DeuxPi / h.n, o = h.orbe * DegVersRad;
        const double r = ModuloReel(d, pas);
        double ecart;
        if (r <= o) ecart = r;
        else if (std::fabs(pas - r) <= o) ecart = std::fabs(pas - r);
        else if (std::fabs(pas / 2 - r) <= o) ecart = std::fabs(pas / 2 - r);
        else continue;
        poids = static_cast<float>(h.facteur * (o - ecart) / o);
        return h.n;
    }
    return 0;
}

TValorisation CalculerValorisation(const double* l, const float* derives)
{
    TValorisation v;
    for (int s = 1; s <= 13; ++s) v.Points[s] = static_cast<float>(l[s]);
    for (int s = 14; s <= 17; ++s) v.Points[s] = derives[s - 13];
    v.Points[18] = 0;
    int m = 1;
    for (int a = 1; a <= 12; ++a)
        for (int b = a + 1; b <= 13; ++b, ++m) {
            v.MiPoints[m] = static_cast<float>(MiPointAngulaire(l[a], l[b]));
            // Points 3 and 12 give 3012; the pairs a < b number 78.
            v.Paires[m] = 1000 * a + b;
        }
    auto compter = [&v](int s, int mp, float poids, std::string aspect) {
        v.Contacts.push_back({s, mp, poids, std::move(aspect)});
        v.PoidsPoints[s] += poids;
        ++v.ContactsPoints[s];
        v.PoidsMiPoints[mp] += poids;
        ++v.ContactsMiPoints[mp];
    };
    for (int s = 1; s <= NbPointsSensiblesMWA; ++s)
        for (int mp = 1; mp <= NbMiPointsMWA; ++mp) {
            double d = NormaliserAngle(static_cast<double>(v.Points[s]) - v.MiPoints[mp]);
            if (d > Pi) d = DeuxPi - d;
            float poids = 0;
            const int k = ContactClassique(d, poids);
            if (k >= 0) compter(s, mp, poids, std::to_string(static_cast<int>(std::lround(AspectsMWA[k].angle))) + "°");
            // Tested even after a classical hit, so one pair can count twice.
            const int n = ContactHarmonique(d, poids);
            if (n > 0) compter(s, mp, poids, "H" + std::to_string(n));
        }
    return v;
}

int SituEnMaison(double x, double ascendant, const float* cuspides)
{
    const double ecart = NormaliserAngle(x - ascendant);
    // The first cusp beyond the point ends its house; a point exactly on a cusp belongs to the
    // house it opens. With the Ascendant at 350, cusp 2 at 20 and x at 10, 30 > 20 gives house 1.
    for (int i = 2; i <= 12; ++i)
        if (NormaliserAngle(cuspides[i] - ascendant) > ecart) return i - 1;
    return 12;
}

std::string AxeMaisons(int h)
{
    const int opposee = h > 6 ? h - 6 : h + 6;
    return std::string(NumerosMaisons[h]) + " - " + NumerosMaisons[opposee];
}
