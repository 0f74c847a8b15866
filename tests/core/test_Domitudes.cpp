// Domitudes by the three divisions of the sphere, against the Swiss Ephemeris' own house
// position of a point (swe_house_pos): the oracle is the library, never our formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/Domitudes.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"

#include "support/DomitudeBibliotheque.h"
#include "core/Angles.h"

namespace {
constexpr double Eps = 23.4392911;

double DomitudeSwe(double armc, double phi, char systeme, double lambda, double beta)
{
    return ::DomitudeSwe(armc, phi, Eps, systeme, lambda, beta);
}

void Equatoriales(double lambda, double beta, double& alpha, double& delta)
{
    ::Equatoriales(lambda, beta, Eps, alpha, delta);
}

}  // namespace

TEST(Domitudes, SemiArcAndCircleDivisionsAgreeWithTheLibraryOnRandomPoints)
{
    std::mt19937 aleas(4520261214);
    std::uniform_real_distribution<double> tour(0, 360), latitude(-60, 60), beta(-5, 5);
    const struct { uint8_t methode; char systeme; } divisions[] = {{1, 'P'}, {2, 'R'}, {3, 'C'}};
    for (int essai = 0; essai < 20000; ++essai) {
        const double armc = tour(aleas), phi = latitude(aleas), lambda = tour(aleas), b = beta(aleas);
        double alpha, delta;
        Equatoriales(lambda, b, alpha, delta);
        for (const auto& d : divisions) {
            const double D = DomitudeParMethode(d.methode, armc * DegVersRad, phi * DegVersRad, alpha * DegVersRad,
                                                delta * DegVersRad) / DegVersRad;
            ASSERT_NEAR(Ecart(D, DomitudeSwe(armc, phi, d.systeme, lambda, b)), 0, 1e-6)
                << d.systeme << " armc " << armc << " phi " << phi << " lambda " << lambda << " beta " << b;
        }
    }
}

TEST(Domitudes, HorizonMeridianAndCircumpolarPoints)
{
    // RAMC 100°, latitude 45°: a point of declination 10° rises at hour angle -(90° + AD).
    const double ramc = 100 * DegVersRad, phi = 45 * DegVersRad, delta = 10 * DegVersRad;
    const double ad = std::asin(std::tan(phi) * std::tan(delta));
    struct Cas { const char* nom; double alpha, delta, attendu; };
    const Cas cas[] = {
        {"east horizon", ramc + M_PI / 2 + ad, delta, 0},
        {"west horizon", ramc - M_PI / 2 - ad, delta, 180},
        {"upper meridian", ramc, delta, 270},
        {"lower meridian", ramc + M_PI, delta, 90},
    };
    for (const Cas& c : cas)
        for (uint8_t m = 1; m <= 3; ++m) {
            const double D = DomitudeParMethode(m, ramc, phi, c.alpha, c.delta) / DegVersRad;
            EXPECT_NEAR(Ecart(D, c.attendu), 0, 1e-6) << c.nom << " method " << int(m);
        }
    // The horizon itself belongs to the lower half: exactly 0 on the east, not 360.
    const double est = DomitudeDemiArc(0, 0, M_PI / 2, 0);
    EXPECT_GE(est, 0);
    EXPECT_LT(est, 1e-9);
    // At 60° north a star at 40° never sets: it stays in the upper half at every hour (its lower
    // culmination touches the Ascendant, 0 = 360).
    for (int h = 0; h < 360; h += 15) {
        double D = DomitudeDemiArc(0, 60 * DegVersRad, h * DegVersRad, 40 * DegVersRad) / DegVersRad;
        if (D < 1e-9) D = 360;
        EXPECT_GE(D, 180 - 1e-9) << h;
        EXPECT_LE(D, 360 + 1e-9) << h;
    }
}

TEST(Domitudes, HourDistanceCountsFifteenDegreesOfDomitudeAnHour)
{
    struct Cas { double domitude; const char* heures; };
    const Cas cas[] = {{0, "6.00"}, {45, "3.00"}, {90, "0.00"}, {135, "3.00"}, {180, "6.00"},
                       {225, "3.00"}, {270, "0.00"}, {315, "3.00"}, {359.9, "5.99"}};
    for (const Cas& c : cas)
        EXPECT_EQ(FormatFloat("0.00", DistanceHoraireDomitude(c.domitude)), c.heures) << c.domitude;
}
