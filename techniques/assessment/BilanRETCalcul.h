// The R.E.T. assessment of a chart: the ten planets (1 Sun .. 10 Pluto) scored by their nearness
// to the four angles (zones of domitude), their clusters in longitude and their aspects, ranked by
// that score (the HP order), and what the ranking gives: the aspects ordered by importance, the
// eight-letter formula and the weighted distributions over signs, seasons, houses and hemispheres.
// Pure computation on longitudes and domitudes; the window only shows the result.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Planets are indexed 1 to 10; index 0 is unused, as in the chart state.
using TParPlanete = std::array<float, 11>;

// The domitude (degrees, 0 Ascendant, 90 lower meridian, 180 Descendant, 270 MC) of a point
// from its right ascension and declination, the RAMC and the latitude (radians), by the share of
// its semi-arc. A point whose semi-arc collapses to nothing (never rising or never setting at a
// polar latitude) stands on the nearest angle instead of a division by zero.
float DomitudeRET(double ramc, float latitude, float ascDroite, float declinaison);

struct TAmasRET {
    std::vector<int> Planetes;  // in longitude order from the cluster's first planet
    float Etendue = 0;          // degrees, from the first planet to the last
    int Poids = 0;              // sum of 11 - natural rank (Moon 10, Sun 9 .. Pluto 1)
};

struct TAspectRET {
    int A = 0, B = 0;       // planets, A < B
    uint8_t Code = 0;       // 0 conjunction, 1 sextile, 2 square, 3 trine, 4 opposition
    uint8_t Points = 0;
    char Marque = ' ';      // '*' when either planet is angular
};

struct TSommeNommee {
    int Numero = 0;  // sign or house number (1..12), season 1..4
    int Somme = 0;
};

struct TBilanRET {
    TParPlanete Longitude{}, Domitude{}, Score{};
    std::array<uint8_t, 11> Zone{}, RangHP{};
    std::array<uint8_t, 11> OrdreHP{};  // the planet holding each HP place 1..10
    std::array<bool, 11> Angulaire{}, EnAmas{};
    int NbAngulaires = 0;

    std::vector<TAmasRET> Amas;  // every cluster, in the order found
    bool GrandAmasTrouve = false;
    TAmasRET GrandAmas;

    std::vector<TAspectRET> Aspects;  // the aspected pairs, by ascending points
    std::string Formule;              // eight letters, each followed by a blank

    std::vector<TSommeNommee> HierarchieSignes;  // non-zero sums, descending
    std::array<int, 9> Familles{};  // F+, F-, V+, V-, L+, L-, SC, SD, SE
    std::vector<TSommeNommee> Saisons;           // the four seasons, descending
    std::vector<TSommeNommee> HierarchieMaisons; // non-zero sums, descending
    // Diurnal (domitude >= 180), nocturnal, oriental (>= 270 or <= 90), occidental, then the
    // quadrants: up to 90, 90 to 180, 180 to 270, 270 to 360.
    std::array<int, 8> Hemispheres{};
};

// The whole assessment from the planets' longitudes and domitudes (degrees).
TBilanRET CalculerBilanRET(const TParPlanete& longitudes, const TParPlanete& domitudes);

// The steps, exposed for their own tests; each reads what the earlier ones left in `b`.
void ScoresDeZone(TBilanRET& b);
void BonifierAngles(TBilanRET& b);
void ChercherAmas(TBilanRET& b);
void EvaluerAspects(TBilanRET& b);
void ClasserHP(TBilanRET& b);
void ListerAspects(TBilanRET& b);
void CalculerFormule(TBilanRET& b);
void CalculerRepartitions(TBilanRET& b);

// The shell sort of the assessment over `cles[1..n]` with `suite[1..n]` carried along: gaps n/2,
// then halved; each gap repeats passes up to the last exchange of the previous pass. An exchange
// happens when `avant(cle[j + gap], cle[j])` (so equal keys are never exchanged directly).
template <typename Cle, typename Avant>
void TriShellRET(Cle* cles, int* suite, int n, Avant avant)
{
    for (int ecart = n / 2; ecart >= 1; ecart /= 2) {
        int limite = n - ecart;
        while (limite > 0) {
            int dernier = 0;
            for (int j = 1; j <= limite; ++j) {
                if (avant(cles[j + ecart], cles[j])) {
                    std::swap(cles[j], cles[j + ecart]);
                    std::swap(suite[j], suite[j + ecart]);
                    dernier = j;
                }
            }
            limite = dernier;
        }
    }
}

// The names the tables show.
extern const char* const NomsFamillesRET[9];
extern const char* const NomsSaisonsRET[5];  // [1..4]
