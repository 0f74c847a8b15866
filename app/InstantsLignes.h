// The exact instant of each row of a list whose row opens a chart. A Julian day written in a cell
// is rounded for display (at four decimals it is 4 s off, and the chart opened from it then no
// longer shows the listed moment), so the instant rides with the row itself, in the grid's row
// data: it follows the row through a sort and goes with it when the rows are cleared.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>

#include "app/kstrgrid.h"

// The row's instant, in UT. A Julian day of 0 (4713 BC at noon) is taken as "no instant".
inline void NoterInstantLigne(TKStringGrid& grille, int ligne, double jdUT)
{
    static_assert(sizeof(void*) == sizeof(double), "the instant is kept in the row's pointer");
    grille.SetRowData(ligne, reinterpret_cast<void*>(std::bit_cast<uintptr_t>(jdUT)));
}

// Nothing for a row out of range or one that lists no instant (a separator, a heading row).
inline std::optional<double> InstantLigne(const TKStringGrid& grille, int ligne)
{
    if (ligne < 0 || ligne >= grille.RowCount()) return std::nullopt;
    void* d = grille.RowData(ligne);
    if (!d) return std::nullopt;
    return std::bit_cast<double>(reinterpret_cast<uintptr_t>(d));
}
