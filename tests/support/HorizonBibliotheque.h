// The reference of the tests of the local horizon: places, instants and stars drawn at random
// (a seed of the test's own draws the same ones each run), each with where the library sees the
// star there and then.
#pragma once

#include <random>
#include <vector>

// Last in every test that includes it: the library header defines OK and ERR as macros.
#include <swephexp.h>

struct TVueHorizonBibliotheque {
    double jd;                            // UT
    double longitude, latitude;           // of the place, degrees east and north
    double armc;                          // its sidereal time, degrees
    double ascensionDroite, declinaison;  // of the star, degrees
    double azimut, hauteur;               // the library's: the azimuth from the south through the west
};

inline std::vector<TVueHorizonBibliotheque> VuesHorizonBibliotheque(unsigned graine, int nombre,
                                                                     double declinaisonMax = 80)
{
    std::mt19937 gen(graine);
    std::uniform_real_distribution<double> jd(2415020.5, 2488070.5), lon(-180, 180), lat(-89, 89), ra(0, 360),
        dec(-declinaisonMax, declinaisonMax);
    std::vector<TVueHorizonBibliotheque> vues;
    for (int n = 0; n < nombre; ++n) {
        TVueHorizonBibliotheque v{};
        v.jd = jd(gen);
        v.longitude = lon(gen);
        v.latitude = lat(gen);
        v.ascensionDroite = ra(gen);
        v.declinaison = dec(gen);
        double geo[3] = {v.longitude, v.latitude, 0}, xin[2] = {v.ascensionDroite, v.declinaison}, xaz[3];
        v.armc = swe_degnorm(swe_sidtime(v.jd) * 15 + v.longitude);
        swe_azalt(v.jd, SE_EQU2HOR, geo, 0, 0, xin, xaz);
        v.azimut = xaz[0];
        v.hauteur = xaz[1];
        vues.push_back(v);
    }
    return vues;
}
