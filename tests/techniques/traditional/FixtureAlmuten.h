// The chart "Test" as the Almuten command leaves it: the lunation file written (the syzygy before
// the last in the Moon's column 2), then the chart computed and copied to the reference columns,
// with the Egyptian terms in use.
#pragma once

#include <array>

#include "core/Datatp.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Varglob.h"
#include "techniques/traditional/FixtureStructures.h"

class FixtureAlmuten : public FixtureStructures {
protected:
    void SetUp() override
    {
        FixtureStructures::SetUp();
        LunesDuTheme();
        CalculerThemeCourant(SeparationGlyphes(7));
        CopierRadix();
        TermesEgyptiens = true;
        RemplirTermesCourants();
    }
};

// Totals of planets [1..7], index 0 unused.
using TotauxAlmuten = std::array<int, 8>;
inline TotauxAlmuten VersTotaux(const int (&t)[8])
{
    TotauxAlmuten a{};
    for (int p = 0; p < 8; ++p) a[p] = t[p];
    return a;
}
