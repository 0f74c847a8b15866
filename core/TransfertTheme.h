// The active chart travels from the chart window that shows it to the commands of the main
// window as 20 rows of text: the window writes them when it is activated, and every command
// reads them back into the current-chart globals before it computes.
#pragma once

#include <array>
#include <string>

constexpr int NbLignesTransfert = 20;
using TLignesTransfert = std::array<std::string, NbLignesTransfert>;

// The rows of the current chart: 0 kind, 1 the Sun as text, 2-9 the record without its key,
// 10 Julian day, 11 equation of time, 12 the Sun in radians, and for a solar return ("RS") 13
// and 14 the profected and directed Ascendants (radians, as rows 10 to 12: the page of the chart
// writes them as its window does) and 15 the ruler of the directed Ascendant's term; rows 16-19 stay empty. Reals with '.' whatever the locale.
TLignesTransfert LignesTransfertThemeCourant();

// The read-back: the rows into TypeTheme, FicheCourante (its key Cle kept), JourJulien, EqTemps,
// the Sun's longitude and TitreTheme, and for "RS" the three return values; texts cut to their
// field's length. Recomputes nothing. A row that holds no number where one is expected throws
// EConvertError after the rows before it were taken.
void RelireLignesTransfert(const TLignesTransfert& lignes);
