// The chart the Duzeve windows are tested on: Paris, 15 June 1985 at 14h30 in zone 2 (12h30 UT),
// computed as their menu command computes it (glyph separation 9°) and kept as the reference.
#pragma once

#include "core/Angles.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/transits/FixtureTransits.h"

class FixtureDuzeve : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        CalculerNatalEssai(TFicheClient{"Paris, Test", "", "15/06/1985", "14h30m00", "Paris", "48.52", "002.20", "2.00.00", ""},
                           static_cast<float>(9 * DegVersRad));
    }
};
