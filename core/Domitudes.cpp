/*
 * Turns a point's equatorial position into its domitude by one of three divisions chosen by
 * number. Each first has Horaire fold the hour angle to a distance from the upper meridian and
 * find the altitude. The side of the horizon then picks the formula, and the side of the meridian
 * its sign or half-turn. Nothing is kept between calls.
 */
#include "Domitudes.h"

#include <cmath>

#include "FonctionFormats.h"
#include "core/Angles.h"

namespace {
struct THoraire {
    double brut;  // RAMC - alpha, in [0, 2pi)
    double H;     // distance from the upper meridian, in [0, pi]
    double altitude;
};

THoraire Horaire(double ramc, double phi, double alpha, double delta)
{
    THoraire t;
    t.brut = NormaliserAngle(ramc - alpha);
    // The fold loses east and west, so brut stays beside H: under pi the point is west of the
    // meridian.
    t.H = t.brut > Pi ? 2 * Pi - t.brut : t.brut;
    t.altitude = ArcSinus(std::sin(delta) * std::sin(phi) + std::cos(delta) * std::cos(phi) * std::cos(t.H));
    return t;
}

// Regiomontanus and Campanus differ only by the numerator of the pole's tangent.
double DomitudeParCercles(double numerateur, const THoraire& t, double ramc, double alpha)
{
    const double sinH = std::sin(t.H);
    // On the upper meridian a positive numerator gives A = pi/2, which the last return turns into
    // 3pi/2, the MC.
    const double A = std::fabs(sinH) < 1e-15 ? std::copysign(Pi / 2, numerateur) : std::atan(numerateur / sinH);
    const double E = NormaliserAngle(A);
    if (t.altitude <= 0) return NormaliserAngle(Pi + ramc - alpha) < Pi ? 2 * Pi - E : NormaliserAngle(E - Pi);
    return NormaliserAngle(alpha - ramc) > Pi ? NormaliserAngle(E + Pi) : NormaliserAngle(2 * Pi - E);
}

}  // namespace

double DemiArcDiurne(double latitude, double declinaison)
{
    // This is the H at which the altitude of Horaire is zero; at latitude 0 it is pi/2 for every
    // declination.
    return ArcCosinus(-Tangente(latitude) * Tangente(declinaison));
}

double DomitudeDemiArc(double ramc, double phi, double alpha, double delta)
{
    const THoraire t = Horaire(ramc, phi, alpha, delta);
    // Each semi-arc divides only on its own side of the horizon, since nsa is 0 for a point that
    // never sets.
    const double dsa = DemiArcDiurne(phi, delta), nsa = Pi - dsa;
    if (t.altitude <= 0) {
        const double s = NormaliserAngle(ramc + Pi - alpha) < Pi ? -1 : 1;
        return s * (Pi - t.H) / nsa * Pi / 2 + Pi / 2;
    }
    // West counts back from the MC: with dsa = pi/2 and H = pi/4 the result is 5pi/4.
    const double s = t.brut < Pi ? -1 : 1;
    // Rounding may lift a point of the eastern horizon just above it: it is still at 0, not 360.
    return NormaliserAngle(s * t.H / dsa * Pi / 2 + 3 * Pi / 2);
}

namespace {

double DomitudeRegiomontanus(double ramc, double phi, double alpha, double delta)
{
    const THoraire t = Horaire(ramc, phi, alpha, delta);
    return DomitudeParCercles(Tangente(phi) * Tangente(delta) + std::cos(t.H), t, ramc, alpha);
}

double DomitudeCampanus(double ramc, double phi, double alpha, double delta)
{
    const THoraire t = Horaire(ramc, phi, alpha, delta);
    // This numerator is the Regiomontanus one times cos(phi), so both divisions agree at latitude
    // 0.
    return DomitudeParCercles(std::sin(phi) * Tangente(delta) + std::cos(phi) * std::cos(t.H), t, ramc, alpha);
}

}  // namespace

double DomitudeParMethode(uint8_t methode, double ramc, double phi, double alpha, double delta)
{
    if (methode == 2) return DomitudeRegiomontanus(ramc, phi, alpha, delta);
    if (methode == 3) return DomitudeCampanus(ramc, phi, alpha, delta);
    return DomitudeDemiArc(ramc, phi, alpha, delta);
}

double DistanceHoraireDomitude(double d)
{
    // Expects 0 to 360: 200 gives 70 / 15, about 4.67 hours from the MC at 270.
    if (d <= 90) return (90 - d) / 15;
    if (d <= 180) return (d - 90) / 15;
    if (d <= 270) return (270 - d) / 15;
    return (d - 270) / 15;
}
