// Lunar houses and lunar mansions of the active chart: the natal wheel ringed by the 28 lunar
// houses, counted from the Moon's longitude at the New Moon that frames the birth, and by the 28
// mansions of the zodiac, each under a planet of the week; two tables list the starts of both
// divisions with the chart's points in longitude order, so that each point follows the start of
// the house or mansion that holds it. Computed and drawn once, when the window opens.
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class TCanvas;
class TImage;

// The New Moon that frames a birth at `jdUT`, from the Sun's and the Moon's longitudes at the
// birth (radians): the one before it while the Moon waxes (elongation below a half-turn), else
// the one after it. `JourUT` is the exact conjunction; `Legende` the caption that the Moon's
// longitude follows ("NL prénatale le 19.12.1979 à 08h23 (TU) à "). Computes with the ephemeris
// through the chart's tables, which are left as they were.
struct TNouvelleLuneCadre {
    bool Prenatale = true;
    double JourUT = 0;
    double LongitudeLune = 0;  // radians
    std::string Legende;
};
TNouvelleLuneCadre NouvelleLuneCadre(double jdUT, double soleil, double lune);

// Width of lunar house n (1 to 28) in degrees: 8.5° growing by half a degree to 14.5° at house
// 13, houses 14 and 15 of 30.5° on either side of the point opposite the start, then shrinking
// back to 8.5°.
double LargeurMaisonLunaire(int n);
// Starts 1 to 28 (radians, index 0 unused): the lunar houses from the New Moon's longitude, the
// mansions every 360°/28 from (nearly) 0° Aries.
using TDebutsLunaires = std::array<double, 29>;
TDebutsLunaires DebutsMaisonsLunaires(double longitudeNouvelleLune);
TDebutsLunaires DebutsDemeuresLunaires();
// The planet of the week that rules mansion k (1 to 28), as its symbol-font letter: the Sun,
// Moon, Mars, Mercury, Jupiter, Venus and Saturn in turn.
char LettreMaitreDemeure(int k);

// One row of a table: a start (its number) or a point (its glyph letter), the longitude as
// degrees, sign letter and minutes, and the sort key in degrees ("000.00000").
struct TLigneLunaire {
    QString Libelle;
    QString Longitude;
    QString Cle;
    bool Point = false;
};
// The 28 starts and the points of `longitudes` (index = point number, 1 to 15; those flagged
// in `absents` left out), sorted by key; rows of equal key keep starts before points.
std::vector<TLigneLunaire> TableLunaire(const TDebutsLunaires& debuts, const std::array<double, 16>& longitudes,
                                        const std::array<bool, 16>& absents);

class TFormMoonHouses : public QWidget {
public:
    explicit TFormMoonHouses(QWidget* parent = nullptr);
    ~TFormMoonHouses() override;

    QTableWidget *GridMaisons = nullptr, *GridDemeures = nullptr;
    TImage* Image1 = nullptr;
    QPushButton* ButtonPrint = nullptr;

    TNouvelleLuneCadre NouvelleLune;
    TDebutsLunaires Maisons{}, Demeures{};
    std::vector<TLigneLunaire> TableMaisons, TableDemeures;
    int xc = 0, yc = 0;
    int Unite = 0;  // the screen wheel's unit: every radius is a multiple of it

    void FormCreate();
    void CalculePosNL();
    // The wheel, lunar rings and tables on a surface: the screen's picture, or the page of
    // PW pixels wide (the printer's, or a test's).
    void DessinerTheme(TCanvas& c, int X, int Y, int u);
    void DessinerMaisonsLunaires(TCanvas& c, int X, int Y, int u);
    // A degree scale between two radii; the sign ring on screen (sectors filled as paths).
    static void DivisionEnDegres(TCanvas& c, int X, int Y, double depart, int exterieur, int interieur);
    static void DessinerZodiaque(TCanvas& c, int X, int Y, int taille, double depart, int interieur, int exterieur);
    void DessinerPage(TCanvas& c, int PW);
    void ButtonPrintClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

