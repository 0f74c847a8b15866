// The weighting of the 78 midpoints of points 1 to 13 by the contacts that 18 sensitive points
// make with them, through nine classical aspects and fourteen harmonics, apart from any window.
// Longitudes are radians.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int NbPointsSensiblesMWA = 18;
constexpr int NbMiPointsMWA = 78;

// The glyph letter of sensitive point s (1 to 18): 'A' to 'M', 'X', 'Y', 'Z', '[' and the backslash.
char LettrePointMWA(int s);

// The first classical aspect (index 0 to 8) whose orb holds the separation d (0 to pi), with its
// weight factor x (orb - |d - angle|) / orb; -1 when none does.
int ContactClassique(double d, float& poids);
// The first harmonic (5, 7, 9 ... 25) that holds d by its remainder, its full step or its half
// step, with its weight; 0 when none does.
int ContactHarmonique(double d, float& poids);

struct TContactMWA {
    int Point = 0;      // 1 to 18
    int MiPoint = 0;    // 1 to 78
    float Poids = 0;
    std::string Aspect; // "90°" or "H10"
};

struct TValorisation {
    std::array<float, NbPointsSensiblesMWA + 1> Points{};     // [1..18]
    std::array<float, NbMiPointsMWA + 1> MiPoints{};          // [1..78]
    std::array<int32_t, NbMiPointsMWA + 1> Paires{};          // 1000 a + b
    std::vector<TContactMWA> Contacts;                        // in computing order
    std::array<float, NbPointsSensiblesMWA + 1> PoidsPoints{};
    std::array<uint8_t, NbPointsSensiblesMWA + 1> ContactsPoints{};
    std::array<float, NbMiPointsMWA + 1> PoidsMiPoints{};
    std::array<uint8_t, NbMiPointsMWA + 1> ContactsMiPoints{};
};

// `longitudes` points 1 to 13 (column 6), `derives` the four derived angles [1..4].
TValorisation CalculerValorisation(const double* longitudes, const float* derives);

// The house (1 to 12) of a longitude measured from the Ascendant through cusps 2 to 12.
int SituEnMaison(double x, double ascendant, const float* cuspides);
// "IV - X": the midpoint's house and its opposite.
std::string AxeMaisons(int maison);
