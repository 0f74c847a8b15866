// The natal chart as one wheel of 34 points: the ten planets, both lunar nodes, the mean and the
// osculating Black Moon and twenty minor bodies (centaurs, main-belt and trans-Neptunian), the
// aspects of the chart's points to the minor bodies, a declination table, and its printed page.
//
// A minor body whose ephemeris file is missing is left off the wheel, the aspects and the table,
// and named on one line under the title: never drawn at 0° Aries.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "core/Varglob.h"

class QAction;
class QMenuBar;
class QTableWidget;
class TCanvas;
class TImage;

// --- The arithmetic, free of windows -----------------------------------------------------------

// The library's body for a minor planet of the table (10000 + its number): Chiron and Pholus
// under the library's own numbers, whose file ships with the ephemeris; the others unchanged.
int32_t CorpsTotal(int32_t corps);
// The minor bodies' names, in the table's order [1..20], for the line naming those left out.
extern const char* const NomsCorpsTotal[21];

// Spreads glyph angles (radians) at least about `separation` apart near their longitudes: sorted
// ascending and pushed apart pair by pair, then again turned by 45° so that points on either side
// of 0° Aries part across it. `ordre` receives, for each spread angle, the index of its longitude.
void EtalerPositionsTotal(const std::vector<double>& longitudes, double separation, std::vector<double>& angles,
                          std::vector<int>& ordre);

// The aspect (index of `AnglesAspects`: 4 sextile, 5 square, 6 trine, 9 opposition) between a
// chart point and a minor body within 3°, 0 when none. The conjunction is never one.
int AspectTotal(double l1, double l2);

struct TPointTotal {
    double Longitude = 0;    // radians
    double Declinaison = 0;  // radians
    bool Retrograde = false;
    unsigned char Lettre = 'A';
    // Its colour: that of chart point `Couleur` (1 to 14), red for 0, the text colour for -1.
    int Couleur = -1;
};

// --- The window --------------------------------------------------------------------------------

class TFormTotal : public QWidget {
public:
    explicit TFormTotal(QWidget* parent = nullptr);
    ~TFormTotal() override;

    TImage* Image1 = nullptr;
    QMenuBar* Menu = nullptr;
    QAction *Fermer1 = nullptr, *Declinaisons1 = nullptr, *Imprimer1 = nullptr;
    QTableWidget* GridDeclinaisons = nullptr;

    // The points drawn, in the table's order (the unavailable minor bodies left out), and the
    // names of those left out.
    std::vector<TPointTotal> Points;
    QStringList Indisponibles;
    // Spread angles and, for each, the index of its point.
    std::vector<double> AnglesEtalesTotal;
    std::vector<int> OrdreTotal;
    // The 13 chart points the aspects start from (planets, Ascendant, MC, North Node).
    double PointsTheme[14] = {};

    void Declinaisons1Click();
    void Imprimer1Click();
    // The picture on any surface of W x H pixels, or the wheel and table of the printed page.
    void Afficher(TCanvas& c, int W, int H, bool papier);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool AvecMaisons = false;
    float Cusp[13] = {};
    QString Titre, DateHeure, Lieu, Coordonnees;
    double Chart[23] = {};
    QString LigneIndisponibles() const;
    void DessinerRoueTotal(TCanvas& c, int X, int Y, int r0, int R, bool papier);
};

