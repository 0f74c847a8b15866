/*
 * Sorts label positions in place, then pushes crowded ones apart; the spreading relies on the
 * ascending order, because it takes the room a pair needs from the difference of their indices.
 */
#include "EtalementEtiquettes.h"

#include <utility>

void TrierValeurs(int* P, int n, int premierEcart, const std::function<void(int, int)>& echanger)
{
    for (int ecart = premierEcart; ecart >= 1; ecart /= 2) {
        int limite = n - 1 - ecart;
        while (limite >= 0) {
            int derniere = -1;
            for (int i = 0; i <= limite; ++i) {
                if (P[i + ecart] < P[i]) {
                    std::swap(P[i], P[i + ecart]);
                    if (echanger) echanger(i, i + ecart);
                    derniere = i;
                }
            }
            limite = derniere;
        }
    }
}

void EtalerValeurs(int* P, int n, int ecart, int bas, int haut)
{
    for (int i = n - 1; i >= 1; --i) {
        for (int j = 0; j < i; ++j) {
            const int besoin = ecart * (i - j);
            if (P[i] - P[j] < besoin) {
                // With ecart 10, bounds 0 and 100, positions 50 and 53: 50 exceeds 47, so the
                // first moves to 43.
                if (P[j] - bas > haut - P[i])
                    P[j] = P[i] - besoin;
                else
                    P[i] = P[j] + besoin;
            }
        }
    }
}
