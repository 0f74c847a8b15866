// The heptagram of a chart: the order in longitude of the seven traditional planets (1 Sun,
// 2 Moon, 3 Mercury, 4 Venus, 5 Mars, 6 Jupiter, 7 Saturn) read against three fixed cycles of the
// same planets, each reading named as one of 54 heptagrams, and the repolarisations of a
// non-polarised heptagram: the exchanges of two planets that turn it into a polarised one.
// Codes are seven-character strings of the digits 1 to 7, each once. Pure computation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The three cycles (planet numbers in cycle order, [1..7]).
enum class TCycleHepta { Classique = 0, Cinetique = 1, Musical = 2 };
const std::array<int, 8>& CycleHepta(TCycleHepta cycle);

// The 54 canonical codes, [1..54].
extern const char* const CodesHeptagrammes[55];

// --- String operations on codes -----------------------------------------------------------------
std::string TournerVersUn(const std::string& code);
std::string InverserCode(const std::string& code);
std::string DecalerChiffres(const std::string& code, int v);
std::string PermuterChiffres(const std::string& code, char x, char y);
std::string PermuterPositions(const std::string& code, int a, int b);

// --- The chart's reading ------------------------------------------------------------------------
// The places 1..7 of planets 1..7 ([1..7]) in increasing longitude from the smallest (radians);
// on equal longitudes the lower planet number comes first.
std::array<int, 8> RangsPlanetesHepta(const std::array<double, 8>& longitudes);
// "6157324": the places of planets 1 to 7.
std::string TextePlaces(const std::array<int, 8>& rangs);
std::array<int, 8> ChargerPlaces(const std::string& places);
// Character p of the code is the place of the p-th planet of the cycle.
std::string CodeCycle(const std::array<int, 8>& rangs, TCycleHepta cycle);

struct TIdentiteHepta {
    int NumeroHepta = 0;        // 1..54
    std::string CodeCanonique;  // the matching canonical code
    int RotationHepta = 0;      // 0..6, the constant added to the digits before the match
};
TIdentiteHepta IdentifierHeptagramme(const std::string& code);

// The plan of a heptagram: "Physique", "Physiologique" or "Psychique", and its colour ($BBGGRR).
enum class TPlanHepta { Physique, Physiologique, Psychique };
TPlanHepta DeterminerPlan(int numero);
const char* NomPlan(TPlanHepta plan);
extern const uint32_t CouleurPhysique, CouleurPhysiologique, CouleurPsychique;
uint32_t CouleurPlan(TPlanHepta plan);

// True when planets x and y stand side by side in the cycle.
bool AdjacentsDansCycle(TCycleHepta cycle, int x, int y);

// --- Repolarisations ----------------------------------------------------------------------------
enum class TMethodeRepolarisation { Neroman, Berthon };

struct TRepolarisation {
    int Cible = 0;         // the polarised heptagram reached, 4..24
    int X = 0, Y = 0;      // the exchanged digits (Berthon) or positions (Néroman)
    int Decalage = 0;      // the shift d at which the target matched
    std::string Etiquette; // the target's number, "*" after it where a side of the figure was exchanged
    // The drawing: the planets' places, the rotation and the connection order (the cycle, or the
    // cycle with two planets exchanged).
    std::array<int, 8> Places{};
    int Rotation = 0;
    std::array<int, 8> Ordre{};
};

// The repolarisations of the chart's heptagram of one cycle (its identity and its code K), in
// the order of the pairs; `places` are the chart's places. Empty for a polarised heptagram.
std::vector<TRepolarisation> Repolarisations(TMethodeRepolarisation methode, TCycleHepta cycle,
                                             const TIdentiteHepta& identite, const std::string& codeK,
                                             const std::array<int, 8>& places);
