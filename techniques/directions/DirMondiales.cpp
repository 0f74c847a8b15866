/*
 * Places each body on a house scale of 0 to 2π under Placidus, Regiomontanus or Campanus, then
 * measures arcs on that scale between bodies and aspect targets. DirectionsMondiales first
 * computes the positions of its 15 points and leaves out those without one, then runs a direct and
 * a converse search that share one target function and one period test. Direct entries come first
 * in the result, converse ones after, with no sort by date.
 */
#include "techniques/directions/DirMondiales.h"

#include <cmath>

#include "core/FonctionFormats.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"
#include "core/Angles.h"

// Values other than 2 and 3 read as Placidus, just as PositionMondialeMaison uses semi-arcs for
// them.
std::string TextePolesMondiaux(uint8_t systeme)
{
    if (systeme == 2) return "Regio";
    if (systeme == 3) return "Campanus";
    return "Placidus";
}

namespace {

// The mundane position of a body; false when it has none (on the meridian for Regiomontanus and
// Campanus, a zero semi-arc for Placidus).
bool PositionMondialeMaison(const TCadreMondial& c, double alpha, double delta, double& mu)
{
    const double phi = c.Latitude;
    double H = NormaliserAngle(c.RAMC - alpha);
    // Once folded, H is the distance from the upper meridian and no longer tells east from west,
    // so each branch below tests alpha against RAMC again.
    if (H > Pi) H = 2 * Pi - H;
    const double DSA = ArcCosinus(-std::tan(phi) * std::tan(delta));
    const double NSA = Pi - DSA;
    const double h = ArcSinus(std::sin(delta) * std::sin(phi) + std::cos(delta) * std::cos(phi) * std::cos(H));
    if (c.Systeme == 2 || c.Systeme == 3) {
        const double sinH = std::sin(H);
        if (sinH == 0) return false;
        const double num = c.Systeme == 2 ? std::tan(phi) * std::tan(delta) + std::cos(H)
                                          : std::sin(phi) * std::tan(delta) + std::cos(phi) * std::cos(H);
        // The arctangent covers half a circle, so altitude and side choose the quadrant. At
        // latitude 0, a body above the horizon and 30° east of the meridian has E = 60° and mu =
        // 300°.
        const double E = NormaliserAngle(std::atan(num / sinH));
        if (h > 0)
            mu = NormaliserAngle(alpha - c.RAMC) <= Pi ? NormaliserAngle(2 * Pi - E) : NormaliserAngle(E + Pi);
        else
            mu = NormaliserAngle(c.RAMC + Pi - alpha) < Pi ? 2 * Pi - E : NormaliserAngle(E - Pi);
        return true;
    }
    if (h > 0) {
        if (DSA == 0) return false;
        const double s = NormaliserAngle(c.RAMC - alpha) < Pi ? -1.0 : 1.0;
        // A share of the semi-arc becomes the same share of a quadrant: 45° west of the meridian
        // with a DSA of 90° gives 270° - 45° = 225°.
        mu = (H / DSA) * Pi / 2 * s + 3 * Pi / 2;
    } else {
        if (NSA == 0) return false;
        const double s = NormaliserAngle(c.RAMC + Pi - alpha) < Pi ? -1.0 : 1.0;
        mu = ((Pi - H) / NSA) * Pi / 2 * s + Pi / 2;
    }
    return true;
}

// The same for the ecliptic point of longitude `longit`.
bool DomitudeAspect(const TCadreMondial& c, double longit, double& mu)
{
    double alpha = std::atan(std::tan(longit) * c.CosE);
    // Puts alpha in the same half of the circle as the longitude, since the arctangent stops at
    // 90° either way.
    if (std::cos(longit) < 0) alpha += Pi;
    return PositionMondialeMaison(c, NormaliserAngle(alpha), ArcSinus(std::sin(longit) * c.SinE), mu);
}

}  // namespace

std::vector<TDirectionMondiale> DirectionsMondiales(const TCadreMondial& c, const TPointMondial points[16],
                                                    const bool dirigees[16], const bool natales[16],
                                                    const bool aspects[9], double ageDebut, double ageFin)
{
    double mu[16] = {};
    bool place[16] = {};
    for (int p = 1; p <= 15; ++p)
        place[p] = PositionMondialeMaison(c, points[p].AscDroite, points[p].Declinaison, mu[p]);
    // On this scale 0 is the rising horizon and 3 * Pi / 2 the upper meridian, where systems 2 and
    // 3 would find no position.
    mu[11] = 0;
    mu[12] = 3 * Pi / 2;
    place[11] = place[12] = true;

    // The target of natal point r for aspect k in the pass of sign s: its own place, the place
    // opposite, or the mundane place of the ecliptic aspect point; `sensLongitude` is +1 for the
    // direct search (aspect point s.angle + lambda) and -1 for the converse (lambda - s.angle).
    auto cible = [&](int r, int k, int s, int sensLongitude, double& t, double& pointAspect) {
        pointAspect = NormaliserAngle(points[r].Longitude + sensLongitude * s * AnglesAspectsExacts[k + 1]);
        if (k == 0) {
            t = mu[r];
            return true;
        }
        if (k == 8) {
            t = NormaliserAngle(mu[r] + Pi);
            return true;
        }
        return DomitudeAspect(c, pointAspect, t);
    };
    // A degree counts as a year. The start is excluded and the end included, so an arc of 30°
    // belongs to 20..30 and not to 30..40.
    auto dansLaPeriode = [&](double arc) {
        const double age = arc * RadVersDeg;
        return age > ageDebut && age <= ageFin;
    };

    std::vector<TDirectionMondiale> r;
    for (int p = 1; p <= 15; ++p) {
        if (!dirigees[p] || !place[p]) continue;
        for (int n = 1; n <= 15; ++n) {
            if (!natales[n] || !place[n]) continue;
            // The second sign skips k = 0 and 8, whose targets do not depend on it.
            for (int s : {1, -1})
                for (int k = s > 0 ? 0 : 1; k <= (s > 0 ? 8 : 7); ++k) {
                    double t, pa;
                    if (!aspects[k] || !cible(n, k, s, 1, t, pa)) continue;
                    if (NormaliserAngle(t - mu[p]) > Pi) continue;
                    const double arc = NormaliserAngle(t - mu[p]);
                    if (!dansLaPeriode(arc)) continue;
                    r.push_back({p, k, n, pa, points[n].Longitude, arc, arc * RadVersDeg, false});
                    break;  // one aspect a pass for the pair
                }
        }
    }
    // In the converse search the arc runs from the target to p, and a pass keeps each aspect that
    // fits, not just the first.
    for (int n = 1; n <= 15; ++n) {
        if (!natales[n] || !place[n]) continue;
        for (int p = 1; p <= 15; ++p) {
            if (!dirigees[p] || !place[p]) continue;
            for (int s : {1, -1})
                for (int k = s > 0 ? 0 : 1; k <= (s > 0 ? 8 : 7); ++k) {
                    double t, pa;
                    if (!aspects[k] || !cible(n, k, s, -1, t, pa)) continue;
                    if (NormaliserAngle(mu[p] - t) > Pi) continue;
                    const double arc = NormaliserAngle(mu[p] - t);
                    if (!dansLaPeriode(arc)) continue;
                    r.push_back({p, k, n, pa, points[p].Longitude, arc, arc * RadVersDeg, true});
                }
        }
    }
    return r;
}
