// The small computations behind the transit windows, on hand-worked cases: which aspect a pair
// of longitudes makes and the orb text the grid shows, and the spreading of heliocentric glyphs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/Varglob.h"
#include "techniques/transits/CalculsTransits.h"
#include "core/Angles.h"

namespace {
TEST(CalculsTransits, FirstAspectInOrbAndItsOrbText)
{
    char actifs[NbAspects + 1];
    std::memset(actifs, 'o', sizeof actifs);
    struct Cas {
        const char* nom;
        double separation;  // degrees, transit minus natal
        double limite;      // degrees
        int aspect;         // index, -1 none
        const char* orbe;
    };
    const Cas cas[] = {
        // 44° lies within 5° of both 45° (index 2) and 40° (index 9): the lower index shows.
        {"45 and 40 both in orb", 43.5, 5, 2, "-1°30'"},
        {"trine 3 degrees before exact", 117, 5, 5, "-3°00'"},
        {"trine 20 minutes before exact", 120 - 20.0 / 60, 5, 5, "-20'"},
        {"trine beyond the half circle", 243, 5, 5, " 3°00'"},
        {"tight orb keeps 5 minutes", 120 + 5.0 / 60, 10.0 / 60, 5, "5'"},
        {"tight orb drops 15 minutes", 120 + 15.0 / 60, 10.0 / 60, -1, ""},
        {"within a degree the orb is written in minutes", 90 + 59.9 / 60, 5, 4, "60'"},
        {"beyond a degree, degrees and minutes rounded", 90 + 61.0 / 60, 5, 4, " 1°01'"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        double orbe = 0;
        const double natal = 10 * DegVersRad;
        const int a = PremierAspect(natal + c.separation * DegVersRad, natal, actifs, c.limite * DegVersRad, orbe);
        EXPECT_EQ(a, c.aspect);
        if (a >= 0) {
            EXPECT_EQ(TexteOrbe(orbe), c.orbe);
        }
    }
    // An aspect switched off is skipped for the next one in order.
    actifs[3] = 'n';
    double orbe = 0;
    EXPECT_EQ(PremierAspect(53.5 * DegVersRad, 10 * DegVersRad, actifs, 5 * DegVersRad, orbe), 9);
     EXPECT_EQ(TexteOrbe(orbe), " 3°30'");
}

// Worked by hand from the spreading rule: the pair that is too close moves apart around its
// middle, once at the true angles and once turned by 90°.
TEST(CalculsTransits, HeliocentricGlyphsSpreadApart)
{
    struct Cas {
        const char* nom;
        double a, b;                 // the close pair, degrees
        double finA, finB;           // where they end
    };
    const Cas cas[] = {
        {"two bodies 3 degrees apart", 100, 103, 98.125, 103.9375},
        {"a pair across 0 Aries", 358, 1, 356.5, 1.75},
    };
    const double autres[9] = {20, 45, 150, 175, 200, 230, 260, 290, 320};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        float angles[NbPointsHelio + 1] = {};
        uint8_t points[NbPointsHelio + 1] = {};
        angles[1] = float(c.a * DegVersRad);
        angles[2] = float(c.b * DegVersRad);
        for (int i = 0; i < 9; ++i) angles[3 + i] = float(autres[i] * DegVersRad);
        for (int i = 1; i <= NbPointsHelio; ++i) points[i] = uint8_t(i);
        EtalerPosV(angles, points, float(6 * DegVersRad));
        for (int i = 1; i <= NbPointsHelio; ++i) {
            ASSERT_GE(angles[i], 0.0f);
            ASSERT_LT(angles[i], float(2 * M_PI));
            const double attendu = points[i] == 1 ? c.finA : points[i] == 2 ? c.finB : autres[points[i] - 3];
            EXPECT_NEAR(angles[i] / DegVersRad, attendu, 1e-3) << "point " << int(points[i]);
        }
    }
}

}  // namespace
