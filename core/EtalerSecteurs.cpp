#include "core/EtalerSecteurs.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double DeuxPiSecteurs = 2 * M_PI;

double NormaliserSecteur(double a)
{
    a = std::fmod(a, DeuxPiSecteurs);
    return a < 0 ? a + DeuxPiSecteurs : a;
}

// A run of neighbours written `separation` apart from its first one.
struct Grappe {
    size_t debut, n;
    double somme;  // sum over the run of (wanted angle - rank in the run x separation)
    double premier;
};

}  // namespace

bool EtalerEntreBarrieres(std::vector<double>& angles, double separation, std::vector<double> barrieres,
                          double marge)
{
    if (barrieres.empty()) return false;
    for (double& b : barrieres) b = NormaliserSecteur(b);
    std::sort(barrieres.begin(), barrieres.end());
    barrieres.erase(std::unique(barrieres.begin(), barrieres.end()), barrieres.end());
    const size_t nb = barrieres.size();
    std::vector<double> places = angles;
    for (size_t s = 0; s < nb; ++s) {
        const double debut = barrieres[s];
        const double largeur = nb == 1 ? DeuxPiSecteurs : NormaliserSecteur(barrieres[(s + 1) % nb] - debut);
        // The points of this sector, as offsets from its first line, in order.
        std::vector<size_t> ordre;
        std::vector<double> ecarts(angles.size());
        for (size_t i = 0; i < angles.size(); ++i) {
            ecarts[i] = NormaliserSecteur(angles[i] - debut);
            if (ecarts[i] < largeur) ordre.push_back(i);
        }
        if (ordre.empty()) continue;
        std::stable_sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) { return ecarts[a] < ecarts[b]; });
        const double bas = marge, haut = largeur - marge;
        const double n = static_cast<double>(ordre.size());
        if (haut - bas < (n - 1) * separation) return false;
        // Runs of points pushed together, each centred on its points' wishes and kept between the
        // sector's margins, merged with the run before while they would overlap it.
        std::vector<Grappe> grappes;
        for (size_t k = 0; k < ordre.size(); ++k) {
            grappes.push_back({k, 1, ecarts[ordre[k]], 0});
            for (;;) {
                Grappe& g = grappes.back();
                g.premier = std::clamp(g.somme / g.n, bas, haut - (g.n - 1) * separation);
                if (grappes.size() < 2) break;
                Grappe& avant = grappes[grappes.size() - 2];
                if (avant.premier + avant.n * separation <= g.premier) break;
                avant.somme += g.somme - static_cast<double>(g.n * avant.n) * separation;
                avant.n += g.n;
                grappes.pop_back();
            }
        }
        for (const Grappe& g : grappes)
            for (size_t r = 0; r < g.n; ++r)
                places[ordre[g.debut + r]] = NormaliserSecteur(debut + g.premier + r * separation);
    }
    angles = std::move(places);
    return true;
}

bool EtalerHorsDesLignes(std::vector<double>& angles, double separation, int lignes, double marge)
{
    if (angles.empty() || lignes < 1) return false;
    const double secteur = DeuxPiSecteurs / lignes, libre = secteur - 2 * marge;
    if (libre <= 0) return false;
    // The circle less a band of `marge` each side of every line, laid end to end: an angle in a
    // band counts as the band's nearer edge.
    const double tour = lignes * libre;
    std::vector<double> x(angles.size());
    for (size_t i = 0; i < angles.size(); ++i) {
        const double a = NormaliserSecteur(angles[i]);
        const int s = std::min(lignes - 1, static_cast<int>(std::floor(a / secteur)));
        x[i] = (s * libre + std::clamp(a - s * secteur - marge, 0.0, libre)) * DeuxPiSecteurs / tour;
    }
    // Spread on that shorter circle, cut in the middle of its widest empty stretch.
    std::vector<double> tries = x;
    std::sort(tries.begin(), tries.end());
    double coupe = 0, plusLarge = -1;
    for (size_t i = 0; i < tries.size(); ++i) {
        const double suivant = i + 1 < tries.size() ? tries[i + 1] : tries[0] + DeuxPiSecteurs;
        if (suivant - tries[i] > plusLarge) {
            plusLarge = suivant - tries[i];
            coupe = tries[i] + plusLarge / 2;
        }
    }
    const double pas = separation * DeuxPiSecteurs / tour;
    if (!EtalerEntreBarrieres(x, pas, {coupe}, pas / 2)) return false;
    for (size_t i = 0; i < angles.size(); ++i) {
        const double u = NormaliserSecteur(x[i]) * tour / DeuxPiSecteurs;
        const int s = std::min(lignes - 1, static_cast<int>(std::floor(u / libre)));
        angles[i] = s * secteur + marge + (u - s * libre);
    }
    return true;
}
