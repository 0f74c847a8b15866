// Spreading a wheel's glyphs inside the sectors its lines cut from the centre (axes, house
// lines): a glyph written across a line reads as standing in the neighbouring sector, and the
// line strikes its ink.
#pragma once

#include <vector>

// The angles (radians) at which to write the points wanted at `angles`: neighbours at least
// `separation` apart, each as near its wanted angle as that allows, and kept inside the sector
// between the `barrieres` (angles of lines from the centre) where it stands, `marge` away from
// both its lines. False, with `angles` unchanged, when a sector cannot hold its points so (or
// there is no line): the caller spreads them its usual way.
bool EtalerEntreBarrieres(std::vector<double>& angles, double separation, std::vector<double> barrieres,
                          double marge);
