// The Almudebit of a chart: the dignity points of each planet over twenty-eight points, the four
// angles with their domicile and triplicity rulers, then the Sun, the Moon, the Part of Fortune
// and the prenatal syzygy with their domicile rulers, each ruler taken at its own place. With the
// scores that the medieval page shows (the almuten figuris, the seven significators, the almutens
// of degrees and cusps), it makes the Almuten page.
//
// Everything is computed from the chart a window keeps (`TThemeMedieval`), so that a later
// redrawing still shows the chart it was opened on. The terms are those of TermesCourants, which
// the medieval computation fills from TermesEgyptiens.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "techniques/traditional/MedievalCalcul.h"

// One of the twenty-eight points. Its triplicity is always that of the sign's three rulers.
struct TPointAlmudebit {
    std::string Libelle;
    char Lettre = ' ';  // glyph letter of the point's planet, blank for an angle or the syzygy
    double Longitude = 0;
    TRegentsMedievaux Regents;
};

struct TPageAlmuten {
    TCalculMedieval Scores;
    std::array<TPointAlmudebit, 28> Almudebit;
    std::array<int, 8> TotauxAlmudebit{};  // [1..7]
};

std::array<TPointAlmudebit, 28> PointsAlmudebit(const TThemeMedieval& theme);
// The scores of the medieval page with these options, and the Almudebit, which no option changes.
TPageAlmuten CalculerAlmuten(const TThemeMedieval& theme, const TOptionsMedieval& options);

// "5+3+1": the points of the dignities a planet holds at a place, in the order domicile,
// exaltation, triplicity, term, face; empty when it holds none.
std::string DetailDignites(const std::array<uint8_t, 5>& points);
