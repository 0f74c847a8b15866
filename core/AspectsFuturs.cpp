#include "core/AspectsFuturs.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/Varglob.h"

namespace {

constexpr double AnglesFuturs[8] = {0, 60 * DegVersRad, 90 * DegVersRad, 120 * DegVersRad, 180 * DegVersRad,
                                    240 * DegVersRad, 270 * DegVersRad, 300 * DegVersRad};

char LettreAspectFutur(int c)
{
    static const int code[5] = {1, 4, 5, 6, 9};
    const int d = c <= 4 ? c : 8 - c;
    return static_cast<char>(108 + code[d]);
}

double SigneFutur(double d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); }

double EcartSigne(double x)
{
    const double a = NormaliserAngle(x);
    return a > Pi ? a - 2 * Pi : a;
}

}  // namespace

double AjusteHeureAspect(uint8_t pl1, uint8_t pl2, uint8_t n, double intervalle, double jdapprox)
{
    const TEtatThemeGarde garde;
    ColonneCalcul = 4;
    double y[5];
    for (int k = -2; k <= 2; ++k) {
        const double t = jdapprox + k * intervalle;
        CalculerAstre(pl1, t);
        const double l1 = Positions[pl1][4];
        CalculerAstre(pl2, t);
        y[k + 2] = EcartSigne(Positions[pl2][4] + AnglesFuturs[n] - l1);
    }
    const double a = y[1] - y[0], b = y[2] - y[1], c = y[3] - y[2], d = y[4] - y[3];
    const double e = b - a, f = c - b, g = d - c;
    const double h = f - e, j = g - f;
    const double k = j - h;
    double denominateur = 2 * (6 * b + 6 * c - h - j);
    if (denominateur == 0) denominateur = 1e-6;
    double x = 0;
    for (int i = 0; i < 5; ++i)
        x = (-24 * y[2] + (k - 12 * f) * x * x - 2 * (h + j) * x * x * x - k * x * x * x * x) / denominateur;
    return intervalle * x;
}

std::vector<TAspectFutur> ChercherAspectsFuturs(double jd)
{
    const TEtatThemeGarde garde;
    double A[11], B[11];
    for (int p = 1; p <= 10; ++p) A[p] = Positions[p][1];
    ColonneCalcul = 4;
    for (int p = 1; p <= 10; ++p) {
        CalculerAstre(p, jd + 1);
        B[p] = Positions[p][4];
    }
    std::vector<TAspectFutur> r;
    for (int s = 1; s <= 9; ++s) {
        const double m = EcartSigne(B[s] - A[s]);
        for (int j = s + 1; j <= 10; ++j)
            for (int c = 0; c <= 7; ++c) {
                const double K = EcartSigne(NormaliserAngle(B[j] + AnglesFuturs[c]) - A[s]);
                if (SigneFutur(K) != SigneFutur(m) || std::fabs(K) > std::fabs(m)) continue;
                const double decalage = AjusteHeureAspect(static_cast<uint8_t>(s), static_cast<uint8_t>(j),
                                                          static_cast<uint8_t>(c), 0.5, jd);
                if (decalage < 0 || decalage > 1) continue;
                const double R = jd + decalage;
                r.push_back({std::string{static_cast<char>(64 + s), LettreAspectFutur(c), static_cast<char>(64 + j)},
                             EcrireInstant(R, TDateInstant::Points, ", ", THeureInstant::HM),
                             JdVersDate(jd + decalage * 365.25), R});
                break;
            }
    }
    ColonneCalcul = 1;
    std::stable_sort(r.begin(), r.end(), [](const TAspectFutur& a, const TAspectFutur& b) { return a.jd < b.jd; });
    return r;
}
