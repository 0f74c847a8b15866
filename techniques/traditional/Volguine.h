// The master of the nativity after Volguine: each of the ten planets is rated by seven partial
// values (the rising sign's affinity, its own sign, its seventh of the quadrant, its place in its
// house, its house, its polarity, its speed), listed strongest first with the element totals, the
// sign and house families, the quadrants, the temperament and the structures. The rating is a
// function of the chart's numbers, so that it can be checked without a window.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class QAction;
class QScrollArea;
class TImage;
class TCanvas;

// Whose values Pluto takes in the signs.
enum class TValorisationPluton { Moderne, Volguine, Jauniaux };

// What the rating reads of a chart; angles in degrees. Index 0 unused.
struct TEntreeNativite {
    std::array<double, 13> Longitudes{};   // points 1..10 planets, 11 Ascendant, 12 MC (column 1)
    std::array<double, 11> Reference{};    // planets 1..10 as saved for the chart (column 6)
    double AscendantReference = 0;         // the Ascendant of column 6
    std::array<double, 11> Vitesses{};     // radians per day (column 3)
    std::array<double, 13> Cuspides{};     // cusps 1..12
    TValorisationPluton Pluton = TValorisationPluton::Volguine;
};

// The columns of a rated planet.
enum ColonneNativite { Vas, Vsg, Dem, Vms, Afm, Sex, Vit, Tot };

struct TLigneNativite {
    std::array<int32_t, 8> Valeurs{};  // Vas, Vsg, Dem, Vms, Afm, Sex, Vit, Tot
    uint8_t Planete = 0;
    int32_t Signe = 0;
};

struct TNativite {
    std::array<TLigneNativite, 11> ForcesNativite{};  // rows 1..10, strongest first
    std::array<int32_t, 13> SignesPoints{};            // 1..12
    std::array<int32_t, 11> MaisonsPlanetes{};         // 1..10
    std::array<double, 11> Distances{};                // degrees from the Ascendant (column 6)
    // Point number at the point's index when it belongs, else 0: elements 1..4 (points 1..12),
    // modes 1..3 (points 1..12), angular/succedent/cadent houses 1..3 (planets 1..10).
    std::array<std::array<uint8_t, 13>, 5> ListesElements{};
    std::array<std::array<uint8_t, 13>, 4> ListesModes{};
    std::array<std::array<uint8_t, 13>, 4> ListesMaisons{};
    std::array<int16_t, 5> Quadrants{};        // 1 houses 1-3, 2 4-6, 3 7-9, 4 10-12
    std::array<int32_t, 6> TotauxElements{};   // 1 fire .. 4 water, 5 their sum
    std::array<int16_t, 8> StructuresGenerales{};
    std::array<int16_t, 8> StructuresIndividuelles{};
    std::array<int16_t, 8> BilanStructures{};
};

// The value of planet p (1..10) in sign s (1..12) with Pluto's column taken from `pluton`;
// s = 0 gives the planet's polarity.
int32_t ValeurSigne(int s, int p, TValorisationPluton pluton);
// The house (1..12) of a longitude counted from the Ascendant against the cusps.
int32_t MaisonNativite(double longitude, double ascendant, const std::array<double, 13>& cuspides);
// Rates the ten planets and sorts them, strongest first (ties keep their order).
TNativite CalculerNativite(const TEntreeNativite& e);
// The input from the current chart's globals (Positions, Cuspides).
TEntreeNativite EntreeNativiteCourante(TValorisationPluton pluton);

// The caption's note for each valuation of Pluto.
QString NoteMethodePluton(TValorisationPluton pluton);

class TFormNativite : public QWidget {
public:
    explicit TFormNativite(QWidget* parent = nullptr);
    ~TFormNativite() override;

    TImage* Image1 = nullptr;
    QScrollArea* Defilement = nullptr;
    QAction* ValorModerne = nullptr;
    QAction* ValorVolguine = nullptr;
    QAction* ValorJauniaux = nullptr;
    QAction* Imprimer1 = nullptr;
    QAction* Quitter1 = nullptr;

    TValorisationPluton Pluton = TValorisationPluton::Volguine;
    TNativite Resultats;
    QString Note;  // after the caption and the title
    bool ImpressionNativite = false;

    void Recalculer();
    // The width the screen's page is laid out on: a screen-wide window's view.
    int LargeurPage = 0;
    // The page on the canvas given: `largeurPage` is the page's width on paper, LargeurPage on
    // screen; the page's lines fit in `hauteurPage`.
    void Afficher(TCanvas& c, int largeurPage, int hauteurPage);
    void Imprimer1Click();
    void ChoisirPluton(TValorisationPluton pluton);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

