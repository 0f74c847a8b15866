// The chart "Test" (01/01/2000 12h00 UT, 48N52 2E20, Placidus) computed and saved as the
// reference copy, as the commands of the structure windows leave it; prints go to a PDF in the
// test's folder or to a recording surface put in the printer's place.
#pragma once

#include <cstdlib>

#include "core/OutilsThemeCalcul.h"
#include "platform/Canvas.h"
#include "techniques/transits/FixtureTransits.h"

inline const TFicheClient FicheEssaiStructures{"Test", "", "01/01/2000", "12h00m00", "Paris", "48.52", "002.20", "0", ""};

class FixtureStructures : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        FicheCourante = FicheEssaiStructures;
        TypeTheme = "Natal";
        CalculerThemeCourant(SeparationGlyphes(7));
        CopierRadix();
    }
    void TearDown() override
    {
        Printer().RemplacerCanvas(nullptr);
        unsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
};
