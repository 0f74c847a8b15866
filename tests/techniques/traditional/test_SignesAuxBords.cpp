// Points at the edges of the signs (the last half degree of a sign, exactly on the cusp of two
// signs, a full circle) through the one sign routine and the techniques that read it: the sign
// itself, the dignities of a place, the ruler the medieval death grid names, and the reception of
// the horary judgment. A point in the last half degree of a sign is still in it (a rounding to
// the nearest degree would put it in the next), and a point on a cusp is in the sign the cusp
// opens, even as it comes back from radians a hair under it.
#include <gtest/gtest.h>

#include "core/Angles.h"
#include "core/Dignites.h"
#include "techniques/traditional/HoraireJugement.h"
#include "techniques/traditional/MedievalCalcul.h"

namespace {

struct TPointAuBord {
    double degres;  // the longitude, degrees, turned to radians as the program stores it
    int signe;      // 1 Aries to 12 Pisces
};

const TPointAuBord PointsAuxBordsDesSignes[] = {
    {29.5, 1},    {29.99, 1},   {30, 2},      {59.75, 2},   {60, 3},      {89.6, 3},  {90, 4},
    {119.6, 4},   {120, 5},     {149.9, 5},   {150, 6},     {210, 8},     {239.7, 8}, {240, 9},
    {299.99, 10}, {330, 12},    {359.6, 12},  {360, 1},     {0, 1},       {0.4, 1},
};

TEST(SignesAuxBords, EveryUserOfTheSignRoutineReadsTheSignThePointIsIn)
{
    for (const TPointAuBord& p : PointsAuxBordsDesSignes) {
        SCOPED_TRACE(p.degres);
        const double l = p.degres * DegVersRad;
        EXPECT_EQ(SigneDeLongitude(l), p.signe);

        // The dignities of the place: its domicile's ruler and its exile.
        const TRegentsLieu r = RegentsDuLieu(l, false);
        EXPECT_EQ(r.domicile, DomicileSigne[p.signe]);
        EXPECT_EQ(r.exil, ExilSigne[p.signe]);

        // The medieval death grid: the ruler of the Ascendant's sign and of the fourth cusp's.
        TThemeMedieval t;
        t.Positions[11][6] = l;
        t.Cuspides[4] = l;
        const TGrilleMort g = CalculerGrilleMort(t);
        EXPECT_EQ(g.Maitres[1], DomicileSigne[p.signe]);
        EXPECT_EQ(g.Maitres[5], DomicileSigne[p.signe]);

        // The horary reception: the Moon at the point, every other planet in Taurus, the Moon's
        // exaltation. The ruler of the Moon's sign receives her there (in Cancer she is in her own
        // domicile); of the others, only Venus, in her own domicile, counts a reception.
        TPlanetesHoraires h;
        for (int q = 1; q <= 7; ++q) h.longitude[q] = 45 * DegVersRad;
        h.longitude[2] = l;
        TTableauForces forces = {};
        ForcesPlanetaires(h, forces, true);
        const int maitre = DomicileSigne[p.signe];
        for (int q = 1; q <= 7; ++q) {
            const bool recoit = q == 2 || q == maitre || q == 4;
            EXPECT_EQ(forces[q][3], recoit ? 5 : 0) << "planète " << q;
        }
    }
}

}  // namespace
