// The spreading of labels along one axis, shared by the declination graphs (natal glyphs at the
// left margin) and the harmonic graph (natal and transit glyphs, crossing glyphs along the edges):
// the positions are sorted with whatever travels with them, then every pair too close for its
// distance in the order is pushed apart towards the side with more room.
#pragma once

#include <functional>

// Ascending, by an exchange sort of diminishing gaps (premierEcart, then halved down to 1); for
// each gap, passes compare P[i] and P[i + gap] and exchange them when the second is smaller, each
// pass stopping at the last exchange of the previous one, until a pass exchanges nothing.
// `echanger`(i, j) is called for each exchange so that companion arrays follow the positions.
void TrierValeurs(int* P, int n, int premierEcart, const std::function<void(int, int)>& echanger);

// For i from the last down to 1 and j from 0 to i - 1: when P[i] - P[j] is less than
// (i - j) * ecart, label j moves to P[i] - (i - j) * ecart when it has more room above it (towards
// `bas`) than label i below it (towards `haut`), otherwise (ties too) label i moves to P[j] +
// (i - j) * ecart. `bas` is the low bound (top edge or left edge), `haut` the high bound.
void EtalerValeurs(int* P, int n, int ecart, int bas, int haut);
