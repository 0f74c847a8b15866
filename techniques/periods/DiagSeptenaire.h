// The septenary diagram: seven concentric circles, one for each period of life ruled in turn by
// the Moon, Mercury, Venus, the Sun, Mars, Jupiter and Saturn (from the ages 0, 4, 14, 21, 28, 45
// and 65), each period's planet on its circle at its natal longitude, and the life line joining
// them in period order. A point of the line stands for an age between two period starts, in
// proportion to the way covered along its segment; the window lists, dated by age, the period
// starts and the points where the line crosses the circles, itself and the sign boundaries.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class TCanvas;
class TImage;
class TKStringGrid;
class QScrollArea;

// The geometry of one drawing: circle k has radius (k + 2) u; vertex k of the life line is the
// planet of period k on its circle, longitude λ at the screen angle λ + π (0° Aries on the left).
struct TGeometrieSeptenaire {
    int xc = 0, yc = 0, u = 0;
    std::array<int, 7> Rayons{};
    std::array<QPoint, 7> Sommets{};
    std::array<double, 7> Angles{};  // screen angles of the vertices, radians
};
// `longitudes` in radians, by period (Moon, Mercury, Venus, Sun, Mars, Jupiter, Saturn).
TGeometrieSeptenaire GeometrieSeptenaire(const std::array<double, 7>& longitudes, int xc, int yc, int u);
// The natal longitudes of the periods' planets (column 6 of the chart).
std::array<double, 7> LongitudesSeptenaire();

// The crossing of segments P1P2 and P3P4, ends included; false when they are parallel or do not
// meet.
bool InterSectionSegments(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, double& Nx, double& Ny);
// The points where the line through P1 and P2 meets the circle: both roots when det > 0, N1 alone
// when the line is tangent (det = 0); false when it misses the circle or P1 = P2.
bool InterSectionSegment_Cercle(int x1, int y1, int x2, int y2, int xc, int yc, int Rayon, double& Nx1, double& Ny1,
                                double& Nx2, double& Ny2, double& det);

struct TEvenementSeptenaire {
    std::string Texte, Age, Date, Jd;
};
// The list on the working geometry (u = 200), sorted by date: period starts, circle crossings
// (none within 5 units of a segment's end), self crossings (two rows each) and sign boundaries.
// Ages count from `jdNaissance` (UT) in years of 365.2421 days.
std::vector<TEvenementSeptenaire> CalculerIntersections(const std::array<double, 7>& longitudes, double jdNaissance);
// "17a05m" for 17 years and 5 months.
std::string TexteAgeSeptenaire(double age);

// The marks of a printed diagram: the circle crossings and the self crossings.
struct TMarquesSeptenaire {
    std::vector<QPointF> Cercles, Propres;
};
TMarquesSeptenaire MarquesSeptenaire(const TGeometrieSeptenaire& g);

// Where a diagram goes: the window's picture or the printer's page.
enum class TCibleSeptenaire { Ecran, Imprimante };
// Draws the diagram (heading, sign ring, circles, diameters, ages, the life line, the planets)
// on `c` with the geometry `g`; `vx` and `tr` are the two points drawn beside the ring (radians).
void DessinerDiagramme(TCanvas& c, TCibleSeptenaire cible, const TGeometrieSeptenaire& g, double vx, double tr,
                       int largeurPage);

class TFormDiagSeptenaire : public QWidget {
public:
    explicit TFormDiagSeptenaire(QWidget* parent = nullptr);
    ~TFormDiagSeptenaire() override;

    QScrollArea* Defilement = nullptr;
    TImage* Image2 = nullptr;
    TKStringGrid* GridTest = nullptr;

    std::array<double, 7> Longitudes{};
    std::array<float, 2> PointsVxTr{};
    double JourNaissance = 0;
    std::vector<TEvenementSeptenaire> Evenements;

    void DessinerEcran();
    void Imprimer1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

