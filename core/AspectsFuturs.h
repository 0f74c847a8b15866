// The aspects between a solar return's planets that become exact within the day after its instant,
// each standing for a date of the year (one day a year): listed by the return window and printed
// on the half-page of the return's chart, each from the chart it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TAspectFutur {
    std::string lettres;     // planet, aspect, planet in the symbol font
    std::string heure;       // date and UT time of the exact aspect
    std::string dateAnnee;   // the date of the year it stands for
    double jd;
};
// The aspects between the planets of the chart the tables hold (column 1, at jd) that become
// exact within the day after jd, in time order. The tables are left as found.
std::vector<TAspectFutur> ChercherAspectsFuturs(double jd);
