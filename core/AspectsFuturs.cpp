#include "core/AspectsFuturs.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeRecherches.h"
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

}  // namespace

std::vector<TAspectFutur> ChercherAspectsFuturs(double jd)
{
    const TEtatThemeGarde garde;
    // The day starts from the chart the tables hold and ends on the library; each pair's
    // separation (the first planet's longitude less the second's) goes through the one scan, so
    // that an aspect is found wherever it falls in the day. A first planet's own motion taken for
    // the pair's lost one aspect in ten, the Sun and the Moon's most of all.
    TEtatAngle debut[11], fin[11];
    for (int p = 1; p <= 10; ++p) debut[p] = {Positions[p][1], Positions[p][3]};
    for (int p = 1; p <= 10; ++p) fin[p] = EtatCorps(p, jd + 1);
    const std::vector<double> cibles(std::begin(AnglesFuturs), std::end(AnglesFuturs));
    std::vector<TAspectFutur> r;
    for (int s = 1; s <= 9; ++s)
        for (int j = s + 1; j <= 10; ++j) {
            const TCourseAngle course = CourseEcartCorps(j, s);
            const TEtatAngle e0{debut[s].angle - debut[j].angle, debut[s].vitesse - debut[j].vitesse};
            const TEtatAngle e1{fin[s].angle - fin[j].angle, fin[s].vitesse - fin[j].vitesse};
            for (const TPassageCible& p : PassagesDuPas(jd, e0, jd + 1, e1, cibles, course)) {
                const double R = p.instant;
                r.push_back({std::string{static_cast<char>(64 + s), LettreAspectFutur(static_cast<int>(p.cible)),
                                         static_cast<char>(64 + j)},
                             EcrireInstant(R, TDateInstant::Points, ", ", THeureInstant::HM),
                             EcrireDateInstant(jd + (R - jd) * 365.25, TDateInstant::Points, THeureInstant::Jour), R});
            }
        }
    std::stable_sort(r.begin(), r.end(), [](const TAspectFutur& a, const TAspectFutur& b) { return a.jd < b.jd; });
    // A pair touching an aspect as it turns reaches and leaves it within the minute: one row.
    GarderUneLigneParEvenement(r, [](const TAspectFutur& a) { return a.lettres; }, [](const TAspectFutur& a) { return a.jd; });
    return r;
}
