#include "OutilsThemeEtoiles.h"

#include <cmath>

#include "Ephemeride.h"
#include "FonctionFormats.h"
#include "Varglob.h"
#include "OutilsThemeRecherches.h"
#include "core/Angles.h"

namespace {
constexpr double SecondeArcVersRad = M_PI / 180.0 / 3600.0;

}  // namespace

void PositionApparenteEtoile(double& ascDroite, double& declinaison, double annee, double t,
                             double mouvementPropreAD, double mouvementPropreDecl)
{
    const double eps = Obliquite;
    const double y = annee - 2000;

    // Precession by annual rates, with the proper motion.
    const double m = 3.07496 + 0.00186 * t;
    const double n = 1.33621 - 0.00057 * t;
    ascDroite = NormaliserAngle(
        ascDroite +
        y * (m + n * std::sin(ascDroite) * std::tan(declinaison) + mouvementPropreAD) * 0.000072722);
    declinaison += y * (15 * n * std::cos(ascDroite) + mouvementPropreDecl) * 0.000004848;

    // Nutation.
    const double t2 = t * t;
    const double omega = (125.04452 - 1934.136261 * t + 0.0020708 * t2 + t2 * t / 450000) * DegVersRad;
    const double l = (280.46645 + 36000.76983 * t + 0.0003032 * t2) * DegVersRad;
    const double lp = (218.3165 + 481267.8813 * t) * DegVersRad;
    const double dpsi = -17.2 * std::sin(omega) - 1.32 * std::sin(2 * l) - 0.23 * std::sin(2 * lp) +
                        0.21 * std::sin(2 * omega);
    const double deps = 9.2 * std::cos(omega) + 0.57 * std::cos(2 * l) + 0.1 * std::cos(2 * lp) -
                        0.09 * std::cos(2 * omega);
    {
        const double a = ascDroite, d = declinaison;
        declinaison = d + (dpsi * std::sin(eps) * std::cos(a) + deps * std::sin(a)) * SecondeArcVersRad;
        ascDroite = a + (dpsi * (std::cos(eps) + std::sin(eps) * std::sin(a) * std::tan(d)) -
                         deps * std::cos(a) * std::tan(d)) *
                            SecondeArcVersRad;
    }

    // Annual aberration.
    const double ma = (357.5291 + 35999.0503 * t - 0.0001559 * t2 - 0.00000048 * t2 * t) * DegVersRad;
    const double c = (1.9146 - 0.004817 * t - 0.000014 * t2) * std::sin(ma) +
                     (0.019993 - 0.000101 * t) * std::sin(2 * ma) + 0.00029 * std::sin(3 * ma);
    const double soleil = l + c * DegVersRad;
    {
        const double a = ascDroite, d = declinaison;
        ascDroite = a + -20.49 *
                            (std::cos(eps) * std::cos(a) * std::cos(soleil) +
                             std::sin(a) * std::sin(soleil)) /
                            std::cos(d) * SecondeArcVersRad;
        declinaison = d + -20.49 *
                              (std::cos(eps) * std::cos(soleil) *
                                   (std::tan(eps) * std::cos(d) - std::sin(a) * std::sin(d)) +
                               std::cos(a) * std::sin(d) * std::sin(soleil)) *
                              SecondeArcVersRad;
    }
}

double ChercherPassageLongitude(uint8_t point, double jdUT, double longitude)
{
    const auto arc = [point, longitude](double t) {
        ColonneCalcul = 1;
        CalculerAstre(point, t);
        const double d = NormaliserAngle(longitude - Positions[point][1]);
        return d > M_PI ? -(2 * M_PI - d) : d;
    };
    // A body standing still (or one the ephemeris cannot give) has no step on its speed.
    const auto pas = [&arc, point](double t) {
        const double d = arc(t);
        return Positions[point][3] == 0 ? 0.0 : d / Positions[point][3];
    };
    // The Moon reaches any longitude within a month of the estimate; a slower body is stepped to
    // it from nearby. Nothing found: the estimate, as for a body without data.
    const auto t = AffinerInstant(jdUT, jdUT - 30, jdUT + 30, arc, pas);
    ColonneCalcul = 1;
    return t.value_or(jdUT);
}

TChampsEtoile DecouperLigneEtoile(const std::string& ligne)
{
    TChampsEtoile c;
    std::string reste = ligne;
    size_t tab = reste.find('\t');
    c[1] = tab == std::string::npos ? std::string() : reste.substr(0, tab);
    for (int k = 2; k <= 15; ++k) {
        // Once no TAB is left nothing more is deleted: the fields read empty and the rest of the
        // line stays for the magnitude.
        if (tab != std::string::npos) reste.erase(0, tab + 1);
        tab = reste.find('\t');
        c[k] = tab == std::string::npos ? std::string() : reste.substr(0, tab);
    }
    c[15] = reste;
    return c;
}
