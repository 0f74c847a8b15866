// "Modèle humaniste": the current chart as a wheel of twelve equal houses in which every body
// stands at its domitude without latitude (its place in the diurnal or nocturnal semi-arc of its
// ecliptic degree), the cusps' signs and degrees around it, the aspect lines inside, and beside it
// the complete aspect and parallel table; the same page on paper.
//
// The chart is computed once, when the window opens: the domitudes go to column 7 of its position
// table, and the window keeps that chart with the points shown and the house system of that
// moment. Its picture is drawn from what it keeps, at its opening and again at each of its sizes,
// and so is its page. Points 28 and 29 have no domitude and are left off the wheel.
#pragma once

#include <QWidget>

#include <cstdint>

#include "core/GardeTheme.h"

class QMenuBar;
class TCanvas;
class TImage;

// The domitude of an ecliptic degree taken with zero latitude (radians, 0 to 2 pi: 0 the
// Ascendant, pi/2 the lower meridian, pi the Descendant, 3 pi/2 the upper meridian), given the
// obliquity, the place's latitude and the RAMC, all in radians. A degree that never sets or never
// rises at that latitude has the diurnal semi-arc pi or 0.
double DomitudeSansLatitude(double longitude, double obliquite, double latitude, double ramc);

class TFormHumanist : public QWidget {
    Q_OBJECT
public:
    // The latitude (radians) is the birth record's, read and checked by the opening command.
    TFormHumanist(QWidget* parent, double latitude);
    ~TFormHumanist() override;

    QMenuBar* Barre = nullptr;
    TImage* Image1 = nullptr;

    // The domitude of a longitude of the current chart (radians).
    double DomitudeSansLatitude(double longit) const;
    // The page of the window's own chart on a surface of W x H pixels: the window's picture, or
    // the printer's page when the surface is the printer's (ImpressionEnCours set). The shared
    // tables hold that chart for the time of the drawing only.
    void DessinerTheme(TCanvas& c, int W, int H);
    // The 16 x 16 aspect and parallel table with its top-left corner at (x0, y0), and the aspect
    // lines inside the circle (xc, yc, r): aspects from the longitudes of columns p1 and p2, line
    // ends at the angles start + the values of columns p3 and p4.
    void AspectsComplets2Printer(TCanvas& Output, int xc, int yc, int r, int x0, int y0, uint8_t p1, uint8_t p2,
                                 uint8_t p3, uint8_t p4, uint8_t TaillePolice, float start);
    void Imprimer1Click();

    double Latitude() const { return latitude; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void CalculerDomitudes();
    void EtalerGlyphes(float ecart);
    void DessinerImage();
    void DessinerTables(TCanvas& c, int W, int H);
    double latitude = 0;
    int nbGlyphes = 0;
    // What the opening computed, which every drawing reads: the chart with its domitudes, the
    // points shown and the house system it was computed under.
    TEtatTheme theme_;
    TEnsembleOctets pointsAffiches_;
    uint8_t systemeMaisons_ = 0;
};

