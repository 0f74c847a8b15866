// The scores of the Almuten page: the almuten figuris (dignity points of each planet over five
// significators, plus the points of its house and of the day and hour rulers), the total over
// seven significators, the almuten of every planet's degree and of every cusp, and the Almudebit
// (the dignity points of each planet over twenty-eight points: the four angles, the Sun, the
// Moon, the Part of Fortune and the prenatal syzygy with their rulers).
//
// Everything is computed from a chart kept by value (`TThemeAlmuten`), taken once from the
// current-chart globals, so that a window redrawn later still shows the chart it was opened on
// whatever another command has computed since. The terms are read from TermesCourants, which the
// caller fills first (RemplirTermesCourants); the working cusps of the house placement stay in
// the result, never in the shared cusps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "techniques/traditional/OptionsMedieval.h"

// What the page reads of a chart; longitudes in radians.
struct TThemeAlmuten {
    // Sun, Moon, prenatal syzygy, Ascendant, Part of Fortune, the syzygy before it, MC: single
    // precision, as they are kept for the whole life of the window.
    std::array<float, 7> Significateurs{};
    std::array<double, 8> Planetes{};   // Sun .. Saturn [1..7], reference longitudes
    double SoleilCalcule = 0;           // the Sun and Ascendant as computed, for the sect
    double AscendantCalcule = 0;
    double Ascendant = 0, MC = 0, PartFortune = 0, Syzygie = 0;  // reference longitudes
    std::array<double, 13> Cuspides{};  // [1..12]
    uint8_t MaitreJour = 0, MaitreHeure = 0;  // planets 1..7 (0 none)
    // The texts of the page's head, as they stood when the chart was taken.
    std::string Titre, LigneDateHeure, Ville, Coordonnees, Domification, TypeLunaison;
};

// The chart of the current-chart globals, computed with houses and copied to the reference
// columns (the Moon's row holding the syzygies in columns 7 and 2). Refreshes the day and hour
// rulers (and JourSemaine) through the chart computation's own routine.
TThemeAlmuten ThemeAlmutenCourant();

// The five dignities in the order of the page, and their points.
enum TDignite { DigDomicile, DigExaltation, DigTriplicite, DigTerme, DigFace };
constexpr int PointsDignite[5] = {5, 4, 3, 2, 1};

// Which ruler scores the triplicity at a place.
enum class TModeTriplicite {
    Toutes,          // the three rulers of the sign
    SelonSecte,      // the sign's first ruler by day, its second by night
    ParElement,      // the element's ruler by day or by night (water by day after the option)
};

// The rulers of a place.
struct TRegentsAlmuten {
    uint8_t Domicile = 0, Exaltation = 0, Terme = 0, Face = 0;
    std::vector<uint8_t> Triplicites;  // one or three
    // The dignities planet p holds there, each as a bit (1 << TDignite).
    unsigned Dignites(int p) const;
    int Points(int p) const;
    // "5+3+1": the points of the dignities held, in the page's order; empty when none.
    std::string Detail(int p) const;
};

// The rulers of a longitude (radians) from its whole degree; the term from TermesCourants.
TRegentsAlmuten RegentsAlmuten(double longitude, TModeTriplicite mode, bool nuit, bool eauMarsToujours);
// Every planet reaching the highest points at the place, in planet order.
std::vector<uint8_t> AlmutensAlmuten(const TRegentsAlmuten& r);

// One of the twenty-eight Almudebit points.
struct TPointAlmudebit {
    std::string Libelle;
    char Lettre = ' ';  // glyph letter of the point's planet, blank for an angle or the syzygy
    double Longitude = 0;
    TRegentsAlmuten Regents;
};

struct TPageAlmuten {
    bool NaissanceNocturne = false;
    std::array<TRegentsAlmuten, 7> Significateurs;
    std::array<int, 8> TotalFiguris{};         // [1..7]
    std::array<int, 8> TotalSignificateurs{};  // [1..7]
    std::array<int, 8> TotauxAlmudebit{};      // [1..7]
    std::array<double, 13> CuspidesMaisons{};  // the cusps of the house placement, shifted or not
    std::array<int, 8> MaisonsPlanetes{};      // house of each planet, 0 in none
    std::array<TRegentsAlmuten, 8> Planetes;
    std::array<std::vector<uint8_t>, 8> AlmutensPlanetes;
    std::array<TRegentsAlmuten, 13> Maisons;
    std::array<std::vector<uint8_t>, 13> AlmutensMaisons;
    std::array<TPointAlmudebit, 28> Almudebit;
};

// The whole page of a chart with these options (the triplicities, the house shift and the ruler
// of water by day; the others change nothing here).
TPageAlmuten CalculerAlmuten(const TThemeAlmuten& theme, const TOptionsMedieval& options);
// The twenty-eight points and the totals alone (the triplicity is always that of the three rulers).
std::array<TPointAlmudebit, 28> PointsAlmudebit(const TThemeAlmuten& theme);
