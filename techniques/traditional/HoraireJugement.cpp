#include "techniques/traditional/HoraireJugement.h"

#include <algorithm>
#include <cmath>

#include "core/Dignites.h"
#include "core/FonctionFormats.h"
#include "core/Angles.h"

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

const float SeuilVitesseLente[8] = {0, 0.016872f, 0.218166f, 0.014554f, 0.010472f, 0.0058178f, 0.0014544f, 0.00087266f};
const float SeuilVitesseRapide[8] = {0, 0.017453f, 0.244346f, 0.029089f, 0.017453f, 0.010763f, 0.0029088f, 0.0015999f};
const uint8_t SigneExaltationPlanete[8] = {0, 1, 2, 6, 12, 10, 4, 7};

namespace {


double Separation(double a, double b)
{
    double d = NormaliserAngle(a - b);
    return d > M_PI ? 2 * M_PI - d : d;
}

int SigneDe(double longitude) { return static_cast<int>(longitude / Degre) / 30 + 1; }

}  // namespace

void ForcesPlanetaires(const TPlanetesHoraires& t, TTableauForces forces, bool traditionnel)
{
    // 1. Reception by the ruler of one's sign standing in one's exaltation or domicile.
    for (int p = 1; p <= 7; ++p) {
        const int r = DomicileSigne[SigneDe(t.longitude[p])];
        const int s = SigneDe(t.longitude[r]);
        if (s == SigneExaltationPlanete[p]) forces[p][3] = forces[r][3] = 5;
        if (DomicileSigne[s] == p) forces[p][3] = 5;
        if (forces[p][1] == 5) forces[p][3] = 0;
    }
    // 2. Peregrine.
    for (int p = 1; p <= 7; ++p) {
        int somme = 0;
        for (int c = 1; c <= 8; ++c) somme += forces[p][c];
        if (somme == 0 && forces[p][3] == 0) forces[p][9] = -5;
    }
    // 3. House.
    static constexpr int8_t maisons[13] = {0, 5, 3, 1, 4, 3, -2, 4, -2, 2, 5, 4, -5};
    for (int p = 1; p <= 7; ++p)
        if (t.maison[p] >= 1 && t.maison[p] <= 12) forces[p][10] = maisons[t.maison[p]];
    // 4. Speed.
    for (int p = 1; p <= 7; ++p) {
        const double v = t.vitesse[p];
        const float lente = SeuilVitesseLente[p], rapide = SeuilVitesseRapide[p];
        int8_t f = 0;
        if (p <= 2) f = v < lente ? 1 : v < rapide ? 3 : 5;
        else if (v < 0) f = v < -rapide / 2 ? -5 : v < -lente / 2 ? -3 : v < -lente / 10 ? -1 : 0;
        else if (v > 0) f = v < lente / 10 ? 0 : v < lente ? 1 : v < rapide ? 3 : 5;
        forces[p][11] = f;
    }
    // 5 and 6. Oriental or occidental, combustion: the Sun has neither.
    for (int p = 2; p <= 7; ++p) {
        const float e = static_cast<float>(NormaliserAngle(2 * M_PI + t.longitude[p] - t.longitude[1]));
        const bool devant = e < static_cast<float>(M_PI);
        forces[p][12] = static_cast<int8_t>((p <= 4) == devant ? 2 : -2);
        const float d = static_cast<float>(Separation(t.longitude[p], t.longitude[1]));
        forces[p][13] = d < 0.004945f ? 5 : d < 0.148353f ? -5 : d < 0.296705f ? -4 : 5;
    }
    // 7. Aspects of the benefics and of the malefics, within 1°.
    auto angle = [&](double degres) {
        return traditionnel ? static_cast<double>(static_cast<float>(degres * Degre)) : degres * Degre;
    };
    struct Influence {
        int source;
        double angles[3];
        int8_t points[3];
        int cibles[5];
    };
    const Influence influences[4] = {
        {4, {angle(0), angle(60), angle(120)}, {5, 3, 4}, {1, 2, 3, 5, 7}},
        {6, {angle(0), angle(60), angle(120)}, {5, 3, 4}, {1, 2, 3, 5, 7}},
        {5, {angle(0), angle(90), angle(180)}, {-5, -3, -4}, {1, 2, 3, 4, 6}},
        {7, {angle(0), angle(90), angle(180)}, {-5, -3, -4}, {1, 2, 3, 4, 6}},
    };
    for (const Influence& i : influences)
        for (int p : i.cibles) {
            const double d = Separation(t.longitude[p], t.longitude[i.source]);
            for (int k = 0; k < 3; ++k)
                if (std::fabs(d - i.angles[k]) < 0.0174533) forces[p][14] = static_cast<int8_t>(forces[p][14] + i.points[k]);
        }
    // 8. Nodes.
    for (int p = 1; p <= 7; ++p) {
        if (Separation(t.longitude[p], t.noeud) < 0.0174533) forces[p][15] = 4;
        if (Separation(t.longitude[p], t.noeud + M_PI) < 0.0174533) forces[p][15] = -4;
    }
    // 9. Besieged between Mars and Saturn in one sign: the rank 5 stands for Jupiter in the
    // count, so Jupiter counts twice and Mars never.
    double distance[8] = {};
    for (int q : {1, 2, 3, 4, 6, 7}) distance[q] = NormaliserAngle(2 * M_PI + t.longitude[q] - t.longitude[5]);
    int entre = 0, dehors = 0, dernierEntre = 0, dernierDehors = 0;
    for (int e = 1; e <= 6; ++e) {
        const int q = e == 5 ? 6 : e;
        if (distance[q] < distance[7]) {
            ++entre;
            dernierEntre = e;
        } else {
            ++dehors;
            dernierDehors = e;
        }
    }
    const int signe = SigneDe(t.longitude[5]);
    if (signe == SigneDe(t.longitude[7])) {
        if (entre == 1 && SigneDe(t.longitude[dernierEntre]) == signe) forces[dernierEntre][17] = -5;
        if (dehors == 1 && SigneDe(t.longitude[dernierDehors]) == signe) forces[dernierDehors][17] = -5;
    }
    // 11. Total.
    for (int p = 1; p <= 7; ++p) {
        int total = 0;
        for (int c = 1; c <= 17; ++c) total += forces[p][c];
        forces[p][18] = static_cast<int8_t>(total);
    }
}
