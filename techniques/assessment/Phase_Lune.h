// The Moon as it looked at the moment of the active chart: the photograph "Lune.jpg" with its
// unlit part painted black, the chart's date and UT time, the lit percentage and whether the
// Moon was waxing or waning. Drawn once, when the window opens.
#pragma once

#include <QPainterPath>
#include <QString>
#include <QWidget>

class QLabel;
class TImage;

// The phase from the Sun's and the Moon's longitudes (radians): waxing while the Moon's
// elongation is below a half-turn; E, single precision, is the Moon's distance from the Full
// Moon, and the lit fraction k = (1 + cos E) / 2 goes from 0 at New Moon to 1 at Full Moon.
struct TEclairementLune {
    bool Croissante = true;
    float E = 0;
    double Fraction = 0;
};
TEclairementLune PhaseDeLune(double soleil, double lune);

// "Phase : 73.2 %".
QString TextePhase(double fraction);

// The dark part of a disc inscribed in (0, 0)-(W, H) lit to `fraction`: the dark half (the left
// one while waxing) bounded by the terminator, the half-ellipse of half-width
// Trunc(W × |fraction - 0.5|), which bulges towards the lit side before the quarter and towards
// the dark side after it. Empty from 0.99 on.
QPainterPath OmbreLune(int W, int H, double fraction, bool croissante);

class TFormPhaseLune : public QWidget {
public:
    explicit TFormPhaseLune(QWidget* parent = nullptr);
    ~TFormPhaseLune() override;

    TImage* Image1 = nullptr;
    QLabel* LabelDate = nullptr;
    QLabel* LabelHeure = nullptr;
    QLabel* LabelCroissance = nullptr;
    QLabel* LabelPhase = nullptr;
    TEclairementLune Phase;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

