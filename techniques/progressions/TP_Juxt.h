// The progressed chart of the progressed chart dialog drawn around the natal chart: the sign ring
// in the middle, the natal chart just outside it, the progressed chart on the outer ring, their
// aspects within the one fixed orb as lines across the centre and in a 16 x 16 grid. "TP seul"
// replaces it by a chart window of the progressed moment; one page prints it.
#pragma once

#include <QWidget>

#include "techniques/commun/BiRoue.h"

class QFrame;
class QPushButton;
class TImage;

// The progressed bi-wheel: natal inside, progressed (column 1) outside, one orb for aspects 1 to
// 14 between every pair of points 1 to 16.
TVarianteBiRoue VarianteProgressions(float orbe);

class TFormTP_Juxt : public QWidget {
    Q_OBJECT
public:
    explicit TFormTP_Juxt(QWidget* parent = nullptr);
    ~TFormTP_Juxt() override;

    TImage* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* SpeedButtonFermer = nullptr;
    QPushButton* BitBtnImprimer = nullptr;
    QPushButton* BitBtnRoueSeule = nullptr;

    TBiRoue Roue;
    // Tests draw on a recording surface: while set, the drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    void Dessiner();
    void BitBtnImprimerClick();
    void BitBtnRoueSeuleClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

