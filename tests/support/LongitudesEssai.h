// Longitudes a test writes in degrees, put in radians into a table of the program's kind from
// index `premier` on (the planets' tables count from 1, a period's from 0), the other rows zero.
#pragma once

#include <cstddef>
#include <vector>

#include "core/Angles.h"

template <class Table>
Table LongitudesRadiansEssai(const std::vector<double>& degres, std::size_t premier)
{
    Table l{};
    std::size_t i = premier;
    for (double d : degres) l[i++] = d * DegVersRad;
    return l;
}
