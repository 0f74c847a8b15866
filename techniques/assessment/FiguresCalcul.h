// Planetary figures of a chart: does it hold aspect figure k (Yod, grand trine, T-square, kites...)
// or distribution figure k (bowl, bucket, locomotive...) among its first N planets (7: Sun to
// Saturn, 10: Sun to Pluto)? One yes or no per figure; the planets that formed it are not kept.
// The figures window asks it of the chart on screen, the figure search of every record of a set
// of chart files. Pure computation on N ecliptic longitudes.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>

// The window's figure list, items 0..32 in their order; item 20 is a separator.
inline constexpr int NbItemsFigures = 33;
inline constexpr uint8_t ItemSeparateurFigures = 20;
extern const char* const ItemsFigures[NbItemsFigures];

// The figures' own orbs (degrees) by aspect index (the 0-based place of the aspect in
// `AnglesAspects`): 2 (45°) to 13 (144°); indices 0 and 1 unused. The user's orbs play no part.
inline constexpr float OrbesFigures[14] = {0, 0, 3, 4, 6, 7, 3, 2, 10, 0, 0, 2, 0, 2};
// The angle in degrees of aspect index 2..13.
inline constexpr float AnglesFigures[14] = {0, 0, 45, 60, 90, 120, 135, 150, 180, 40, 360.0f / 7, 72, 108, 144};

// The aspect indices that the window draws for item i; empty for the separator and past 32.
std::bitset<14> CreerEnsembleaspects(uint8_t i);

// Longitudes of points 1..N, radians, index 0 unused (the reference column of `Positions`).
using TLongitudesFigures = std::array<double, 11>;

// Runs the detector of list item `Search` on points 1..N (N is 7 or 10); the separator and any
// item above 32 answer no.
bool LanceRecherche(uint8_t Search, const TLongitudesFigures& longitudes, uint8_t N);

// The detectors, each refilling its working list from the longitudes as it starts.
// The working list holds single-precision degrees: a bound written in whole degrees is then met
// exactly (a largest empty arc of exactly 180° is one, whatever the rounding of radians).
class TDetecteurFigures {
public:
    TDetecteurFigures(const TLongitudesFigures& longitudes, uint8_t N);

    bool TestYod();
    bool TestDoigtDuMonde();
    bool TestDoigtDeLhomme();
    bool TestGrandTrigone();
    bool TestRectangleMystique();
    bool TestGrandCarre(uint8_t T);  // T: 1 cardinal, 2 fixed, 3 mutable, 0 dissociated
    bool TestTCarre(uint8_t T);
    bool TestCerfVolantHarm();
    bool TestCerfVolantDiss();
    bool TestEnveloppe();
    bool TestMaison();
    bool TestTriangleMineurIdeal();
    bool TestTriangleMineurDynamique();
    bool TestEclaboussure();
    bool TestBol(int Angle);   // 130 "Coin", 180 "Bol Lite", 190 "Bol vrai"
    bool TestSeau(int Angle);  // 130 "Eventail", 180 "Entonnoir", 190 "Seau"
    bool TestBalancoire();
    bool TestLocomotive();
    bool TestTrepied();
    bool TestEnclume();
    bool TestBrouette();
    bool TestBateau();

    // One condition on two members (0-based in the candidate tuple): the forward arc from the
    // first to the second, or their separation folded to [0°, 180°], within `orbe` of `angle`.
    struct TCondition {
        bool avant;
        uint8_t de, vers;
        float angle, orbe;
    };

private:
    uint8_t N_;
    std::array<double, 11> P_{};  // the input longitudes in degrees, sorted ascending
    float Lo[12]{};               // the working list, [1..N + 1]

    void RemplirLo();
    void TrierLo(uint8_t Taille);
    void Tourner(float pas);
    void MesurerDepuis(double origine);
    bool ChercherTuples(int membres, const TCondition* conditions, int nb, int qualite = -1);
    bool Balayer(int membres, std::initializer_list<TCondition> conditions, int balayages, float pas);
    // g(i): the arc from planet i to the next around the circle, i = 1..N.
    float Ecart(int i) const;
    // Some arc g(i) within [bas, haut] degrees and, when asked, at most one above 60°.
    bool EcartEntre(float bas, float haut, bool unSeulLarge);
    bool BolQuelconque();
};
