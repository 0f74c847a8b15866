#include <gtest/gtest.h>

#include <cmath>

#include "core/Angles.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"

TEST(Varglob, ConstantTablesKeepTheirStoredValues)
{
    ReinitialiserEtat();
    // The quintile is a rounded radian constant, not 72 degrees to double precision.
    EXPECT_EQ(AnglesAspects[12], 1.256637);
    EXPECT_NE(AnglesAspects[12], 72.0 * DegVersRad);
    EXPECT_DOUBLE_EQ(AnglesAspects[9], M_PI);
    EXPECT_EQ(GlyphePoint[1], 'A');
    EXPECT_EQ(GlyphePoint[16], 'Q');
    EXPECT_EQ(GlyphePoint[23], '}');
    EXPECT_EQ(GlyphePoint[24], 0);
    EXPECT_STREQ(NomsSystemesMaisons[10], "Méridienne");
    EXPECT_STREQ(AbrevSignes[3], "Gém");
    EXPECT_EQ(AsteroidesSupp[20], 100482);
}

// The angles searches aim at are the aspects' own, in degrees as the options dialog names them,
// each within a tenth of an arc second of the stored constant the orb tests keep.
TEST(Varglob, ExactAspectAnglesAreTheAspectsOwnBesideTheStoredOnes)
{
    const double degres[NbAspects + 1] = {0,         0,          30,         45,         60,          90,
                                          120,       135,        150,        180,        40,          360.0 / 7,
                                          72,        108,        144,        720.0 / 7,  1080.0 / 7,  36,
                                          80,        160,        22.5,       15,         360.0 / 11,  720.0 / 11,
                                          1080.0 / 11, 1440.0 / 11, 1800.0 / 11, 140};
    for (int n = 1; n <= NbAspects; ++n) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(AnglesAspectsExacts[n] * RadVersDeg, degres[n], 1e-12);
        EXPECT_LT(std::fabs(AnglesAspectsExacts[n] - AnglesAspects[n]) * RadVersDeg * 3600, 0.1);
    }
    // The septile's stored constant is not its angle: 0.02" off, a minute of time for Pluto.
    EXPECT_GT(std::fabs(AnglesAspectsExacts[11] - AnglesAspects[11]) * RadVersDeg * 3600, 0.01);
}
