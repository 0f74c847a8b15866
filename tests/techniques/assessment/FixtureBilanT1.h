// The chart the assessment windows are tried on: 1 January 1980, 13h00 at zone +1 (12h00 UT),
// 48°52'N 2°21'E, Placidus, computed as its opening command leaves it (glyph separation, then the
// reference copy); pages go to a PDF of the test's folder and are read back with pdftotext.
#pragma once

#include "core/Angles.h"
#include "core/OutilsThemeCalcul.h"
#include "techniques/transits/FixtureCurie.h"

class FixtureBilanT1 : public FixtureCurie {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        CalculerNatalEssai(TFicheClient{"T1", "", "01/01/1980", "13h00m00", "Paris", "48.52", "002.21", "1.00.00", ""},
                           static_cast<float>(Separation() * DegVersRad));
    }
};
