// The life wheel: the natal chart drawn inside a logarithmic scale of the time of life, from
// conception through birth (on the Ascendant) to old age, with the table of the ages and dates at
// which the scale reaches each natal point and its aspect points.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class TCanvas;
class TImage;
class TKStringGrid;

// Scale angle (degrees from the Ascendant, in the order of the signs) of an age in years after
// birth, and of a number of months after conception.
double AngleAgeVie(double annees);
double AnglePrenatal(double mois);

struct TLigneAgeVie {
    std::string Points, Longitude, Age, Date, Cle;  // the five grid columns
};
// The rows of the age table for the natal longitudes l[1..15] (radians) and the birth's Julian
// day, ordered by the text of their key (rows before birth first, then birth, then the ages).
std::vector<TLigneAgeVie> CalculerAgesVie(const double l[16], double jourJulien);

class TFormLifeTime : public QWidget {
    Q_OBJECT
public:
    explicit TFormLifeTime(QWidget* parent = nullptr);

    TImage* Image1 = nullptr;
    TKStringGrid* NewGrid = nullptr;

    void CalculerAges();
    void Imprimer1Click();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void DessinerTheme(TCanvas& c, bool papier, int W, int H);
    double longitudes[16] = {};
    std::string titre, ligneDateHeure, lieu;
};
