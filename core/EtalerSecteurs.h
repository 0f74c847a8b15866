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

// The same about `lignes` lines evenly around the circle from angle 0 (a wheel's houses of equal
// size), where a sector has too many points for its room: the points spread in their order over
// the circle less a band of `marge` each side of every line, a point pushed past a line standing
// beyond its band. False, the angles untouched, when even that has not the room.
bool EtalerHorsDesLignes(std::vector<double>& angles, double separation, int lignes, double marge);
