// "Mesures locales": the current chart seen from its place. For each of fifteen points its
// azimuth and altitude, semi-arcs, temporal hours, distance from the meridian, domitude, mixed
// ascension, pole and degree of passage, with the echo point of each body; and the same measures
// for the twelve cusps of the pole-based (Regiomontanus) division of the sphere.
//
// The measures of a point are a pure function of the RAMC, the latitude and the point's
// equatorial place; the window fills its grid from them and from the chart state.
#pragma once

#include <QWidget>

#include <cstdint>

class TKStringGrid;

// Angles in radians; DH in hours.
struct TMesuresLocales {
    double H = 0;        // hour angle from the upper meridian folded to [0, pi]
    double SA = 0, SN = 0;  // diurnal and nocturnal semi-arcs
    double Hauteur = 0;  // altitude
    double D = 0;        // distance from the nearer (upper when above, lower when below) meridian
    double Azimut = 0;   // from the south, westwards, [0, 2 pi)
    double AD = 0;       // ascensional difference
    double AO = 0;       // oblique ascension
    double Domitude = 0; // [0, 2 pi): 0 the eastern horizon, pi/2 the lower meridian
    double HT = 0;       // temporal hour
    double Pole = 0;
    double DH = 0;       // temporal hours from the meridian
    double AscMixte = 0;
    double Passage = 0;  // degree of passage, ecliptic longitude
};

// A point on the horizon counts as above it.
TMesuresLocales CalculerMesuresLocales(double ramc, double latitude, double ascDroite, double declinaison,
                                       double cosObliquite, double sinObliquite);
// The ecliptic point at the same temporal distance from the other side of the meridian.
double PointEcho(const TMesuresLocales& m, double ramc, double cosObliquite, double sinObliquite);

class TFormLocal : public QWidget {
public:
    explicit TFormLocal(QWidget* parent = nullptr);
    ~TFormLocal() override;

    TKStringGrid* NewGrid = nullptr;

    void AfficherPositions();
    void Imprimer1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate();
    double cosEps = 1, sinEps = 0, phi = 0;
};

