// Spreading the glyphs of a wheel apart: each displayed body gets a display angle that keeps it
// at least a given separation from its neighbours while staying near its true longitude.
// Two independent sets: the single or inner wheel (column 1 of the position table) and the
// outer wheel of a bi-wheel (any column). Points the ephemeris could not compute are left out.
#pragma once

#include <array>
#include <cstdint>

// The first set as a chart's computation spread it. A wheel drawn on a ring spreads that set again,
// in place, for the ring's size: a window that draws its wheel again at another size puts these
// back first, so that each drawing starts from the computation's places, not from the last size's.
struct TGlyphesCalcules {
    std::array<float, 30> angles{};
    std::array<uint8_t, 33> points{};
    static TGlyphesCalcules Lire();
    void Remettre() const;
};

// First set (AnglesGlyphes, PointsGlyphes, NbPointsAffiches) from column 1.
void EtalerAstresTheme1(float separation);
// Second set (AnglesGlyphesExt, PointsGlyphesExt) from the given column (1..7); the count,
// not kept in the chart state, is returned.
uint8_t EtalerAstresTheme2(uint8_t colonne, float separation);

// The first set's points spread about the longitudes of one column (1..7) into arrays of one's
// own ([1..n], room for every point), no pair closer than the separation when the ring has room
// for them, the shared sets left alone: a window draws the chart it opened on, not the spread of
// whichever wheel was drawn last. Returns n.
uint8_t EtalerAstresColonne(uint8_t colonne, float separation, float* angles, uint8_t* points);

// The same spreading on angles of one's own (labels, 1-based like the sets), repeated until no
// pair is closer than the separation or the passes run out: a label must clear its neighbour.
void EtalerAngles(float* angles, uint8_t* points, uint8_t n, float separation);

// Rotation of the widest gap to 0, sorting and pairwise spreading of the second set's first n
// entries.
void EtalerAnglesTheme2(uint8_t n, float separation);

// Shell sort of the second set by angle, point numbers moved along; equal angles keep their order.
void TrierAnglesTheme2(uint8_t n);
