/*
 * Calculations behind the measuring tools: rising times of the signs, divisions of the semi-arc,
 * topocentric altitudes, planetary hours and times of passage. The functions keep no state and
 * share a few helpers. Angles are mostly in radians, but the rising times come out in degrees and
 * the planetary hours in hours.
 */
#include "MesuresCalculs.h"

#include <cmath>

#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "techniques/synastry/SynastryDomitude.h"
#include "core/Angles.h"

namespace {
double AscDroiteLongitude(double lambda, double obliquite)
{
    // The arctangent covers only half the circle, so a negative cosine adds a half turn: longitude
    // 180° gives 0, then 180°.
    double a = std::atan(std::tan(lambda) * std::cos(obliquite));
    if (std::cos(lambda) < 0) a += Pi;
    return NormaliserAngle(a);
}

// The Chaldean sequence: position of planets 1..7, and back.
constexpr int32_t Sequence[8] = {0, 1, 4, 3, 2, 7, 6, 5};
constexpr int32_t Maitres[7] = {1, 2, 5, 3, 6, 4, 7};

int32_t PlaneteDePosition(int32_t position)
{
    // Positions run on past 7 and wrap: 14 leaves 0, read as 7, which is planet 5.
    int32_t p = position % 7;
    if (p == 0) p = 7;
    return Sequence[p];
}

}  // namespace

std::array<double, 13> DureesAscension(double phi, double obliquite)
{
    std::array<double, 13> d{};
    double cumul = 0;
    for (int o = 1; o <= 12; ++o) {
        const double lambda = 30 * o * DegVersRad;
        const double alpha = AscDroiteLongitude(lambda, obliquite);
        const double delta = ArcSinus(std::sin(obliquite) * std::sin(lambda));
        const double difference = ArcSinus(std::tan(phi) * std::tan(delta));
        // The oblique ascension of the sign's end, less what the earlier signs took. At the
        // equator, with an obliquity of 23.44°, the first sign takes about 27.9°. Entry 0 stays
        // unused.
        const double duree = NormaliserAngle(alpha - difference - cumul);
        cumul += duree;
        d[o] = duree / DegVersRad;
    }
    return d;
}

double ExtraireLongitude(double latgeo, double a, double obliquite)
{
    const double d = std::sin(a) * std::cos(obliquite) + std::tan(latgeo) * std::sin(obliquite);
    double lambda = std::atan(-std::cos(a) / d);
    // Picks the rising half of the ecliptic: at latitude 0 and a = 90° the arctangent gives 0 and
    // the result is 180°.
    if (d > 0) lambda += Pi;
    return NormaliserAngle(lambda);
}

std::array<double, 13> PointsDemiArcAscendant(double phi, double obliquite, double ramc, double declinaisonAsc)
{
    std::array<double, 13> l{};
    const double dsa = ArcCosinus(-std::tan(phi) * std::tan(declinaisonAsc));
    const double oa0 = NormaliserAngle(ramc + Pi / 2);
    double oa[13] = {};
    for (int k = 1; k <= 6; ++k) oa[k] = NormaliserAngle(k * dsa / 3 + oa0);
    // Starts from oa[6], so the first loop must be complete. With dsa = 105° the steps are 35°
    // then 25°, and the twelfth point is back at the ascendant.
    for (int k = 7; k <= 12; ++k) oa[k] = NormaliserAngle((k - 6) * (Pi - dsa) / 3 + oa[6]);
    for (int k = 1; k <= 12; ++k) l[k] = ExtraireLongitude(phi, NormaliserAngle(oa[k] - Pi / 2), obliquite);
    return l;
}

TPositionTopo PositionTopocentrique(int32_t corps, double jdTT, double longitudeLieu, double phi, double ramc,
                                   double alphaGeo, double deltaGeo)
{
    const TPlaceTopocentrique p = CalculerAstreTopocentrique(corps, jdTT, longitudeLieu, phi / DegVersRad);
    TPositionTopo t;
    t.ascDroite = p.ascDroite;
    t.declinaison = p.declinaison;
    t.longitude = NormaliserAngle(p.longitude);
    // Both altitudes use the same ramc and latitude, so they differ only through the coordinates
    // given.
    auto hauteur = [&](double a, double dec) {
        double h = NormaliserAngle(ramc - a);
        if (h > Pi) h = 2 * Pi - h;
        return ArcSinus(std::sin(dec) * std::sin(phi) + std::cos(dec) * std::cos(phi) * std::cos(h));
    };
    t.hauteurGeo = hauteur(alphaGeo, deltaGeo);
    t.hauteurTopo = hauteur(t.ascDroite, t.declinaison);
    return t;
}

int32_t PositionSequence(int32_t planete) { return Sequence[planete]; }

// The double modulo accepts negative days: -1 becomes 6, planet 7.
int32_t MaitreJour(int32_t jourSemaine) { return Maitres[((jourSemaine % 7) + 7) % 7]; }

THeuresPlanetaires CalculerHeuresPlanetaires(double midiDegres, double dsa, int32_t jourSemaine)
{
    THeuresPlanetaires h;
    const double dsaDeg = dsa / DegVersRad;
    const double jour = 2 * dsaDeg, nuit = 360 - jour;
    const int32_t p0 = PositionSequence(MaitreJour(jourSemaine));
    for (int o = 0; o < 12; ++o) {
        // Fifteen degrees make an hour. With noon at 180° and dsa at 105°, day hours start at 5 h
        // and last 70 minutes, night hours start at 19 h and last 50. Late ones pass 24 and are
        // not wrapped.
        h.debut[o] = midiDegres / 15 - dsaDeg / 15 + o * (jour / 12) / 15;
        h.debut[12 + o] = midiDegres / 15 + dsaDeg / 15 + o * (nuit / 12) / 15;
        h.maitre[o] = PlaneteDePosition(p0 + o);
        h.maitre[12 + o] = PlaneteDePosition(p0 + o + 12);
    }
    return h;
}

double AngleAiguille(double ramc, double alpha, double delta, double phi)
{
    return NormaliserAngle(DomitudeSynastrie(1, ramc, phi, alpha, delta) + Pi);
}

std::optional<double> InstantPassage(int32_t corps, int32_t evenement, double jdUT, double longitude, double latitude)
{
    double position[3] = {longitude, latitude, 0};
    double temps[10] = {};
    // A failed call and a time that is not positive both mean no passage.
    if (CalculerLeverCoucher(corps, evenement, position, jdUT, temps) != 0 || !(temps[0] > 0)) return std::nullopt;
    return temps[0];
}
