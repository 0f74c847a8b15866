#include <gtest/gtest.h>

#include <cmath>

#include "core/Angles.h"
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
