#include "techniques/traditional/HoraireJugement.h"

#include <algorithm>
#include <cmath>

#include "core/FonctionFormats.h"

// The yearly changes of declination of Regulus and Spica are negative (precession carries both
// southward, about 17.6" and 18.7" a year): with the other sign their places drift 0.35° a
// century from the true ones.
const TEtoileHoraire EtoilesHoraires[4] = {
    {"", 0, 0, 0, 0, 0},
    {"Regulus", 2.654522f, 0.208867f, 3.2f, -17.5f, 6},
    {"Spica", 3.513311f, -0.194803f, 3.2f, -18.8f, 5},
    {"Algol", 0.821039f, 0.714814f, 3.9f, 13.8f, -5},
};

double LongitudeEtoileHoraire(int etoile, int32_t annee, double obliquite)
{
    const TEtoileHoraire& e = EtoilesHoraires[etoile];
    const int32_t n = annee - 2000;
    const float alpha = static_cast<float>(e.ascDroite + n * e.variationAscDroite * 7.272787e-5);
    const float delta = static_cast<float>(e.declinaison + n * e.variationDeclinaison * 4.848137e-6);
    double lambda = std::atan((std::sin(alpha) * std::cos(obliquite) + Tangente(delta) * std::sin(obliquite)) /
                              std::cos(alpha));
    if (std::cos(alpha) < 0) lambda += M_PI;
    if (lambda < 0) lambda += 2 * M_PI;
    return lambda;
}

uint8_t EtoileConjointe(double longitude, int32_t annee, double obliquite)
{
    for (uint8_t s = 1; s <= 3; ++s) {
        double d = NormaliserAngle(longitude - LongitudeEtoileHoraire(s, annee, obliquite));
        if (d > M_PI) d = 2 * M_PI - d;
        if (d < 0.0174533) return s;
    }
    return 0;
}

const char* const LibellesReceptions[6] = {"", "Dom", "Exa", "Tri", "Trm", "Déc"};

std::vector<std::string> LignesReceptions(const uint8_t maitres[8][8])
{
    std::vector<int> codes;
    std::vector<std::string> lignes;
    for (int p = 1; p <= 7; ++p)
        for (int k = 1; k <= 5; ++k) {
            const int r = maitres[p][k];
            if (r < 1 || r > 7 || r == p) continue;
            for (int l = 1; l <= 5; ++l) {
                if (maitres[r][l] != p) continue;
                const int code = 1000 * p + 100 * r + 10 * k + l;
                if (std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
                codes.push_back(code);
                codes.push_back(1000 * r + 100 * p + 10 * l + k);
                lignes.push_back(std::to_string(p) + " " + std::to_string(r) + " " + LibellesReceptions[k] + " " +
                                 LibellesReceptions[l]);
            }
        }
    return lignes;
}
