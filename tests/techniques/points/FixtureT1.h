// The birth the chart-point tables are tried on: 1 January 1980, 13h00 in Paris (12h00 UT),
// computed as a birth chart with its reference copy; its Sun checked against swetest.
#pragma once

#include "core/Angles.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "../transits/FixtureCurie.h"
#include "support/ThemeEssai.h"

class FixtureT1 : public FixtureCurie {
protected:
    void SetUp() override
    {
        FixtureCurie::SetUp();
        CalculerNatalEssai(FicheEssaiT1(), static_cast<float>(7 * DegVersRad));
        // swetest -b1.1.1980 -ut12:00 -p0 -fPl
        ASSERT_NEAR(Positions[1][1] * RadVersDeg, 280.2244310, 1.0 / 3600);
    }
};
