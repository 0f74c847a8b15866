// The R.E.T. assessment window: the planets ranked by the assessment (BilanRETCalcul.h), its
// tables (domitudes and clusters, HP column with the distributions, aspects by points), the
// lozenge picture with the HP column and the hemisphere disc, the individual matrix, and the
// printed page with the explanations of "ExplanationsRET.txt".
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

#include "techniques/assessment/BilanRETCalcul.h"

class TCanvas;
class TImage;
class TKStringGrid;
class QMenuBar;

// The picture of the lozenge, stretched to the control with its proportions kept; a right click
// copies it.
class TImageLosange : public QWidget {
public:
    TImageLosange(const QImage& image, QWidget* parent) : QWidget(parent), picture(image) {}
    std::function<void()> OnClicDroit;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    const QImage& picture;
};

// The planets' longitudes and domitudes of the reference chart (column 6, its right ascensions
// and declinations, the RAMC) at a latitude in radians.
void EntreesBilanRET(float latitude, TParPlanete& longitudes, TParPlanete& domitudes);

// The lozenge picture (HP column, formula, lozenge, hemisphere disc) on a canvas of W x H.
void DessinerLosangeRET(TCanvas& c, const TBilanRET& b, int W, int H);
// The individual matrix: on screen (pen 2, q = 30 on a picture of the matrix's own size, smaller
// on a smaller one, at 0.3 W and 0.45 H of the canvas) or on
// the printed page (pen 3, q = 90, placed by the width of "a" in Arial 9, with its title).
// Returns the bottom of the matrix.
int DessinerMatriceRET(TCanvas& c, const TBilanRET& b, bool impression, int W, int H);

class TFormRET : public QWidget {
public:
    explicit TFormRET(QWidget* parent = nullptr);
    ~TFormRET() override;

    // The lozenge picture's own size: it is stretched, keeping its proportions, to its control.
    static constexpr int LargeurLosange = 520, HauteurLosange = 850;
    // The individual matrix's picture at most, which its screen figure fills.
    static constexpr int LargeurMatrice = 280, HauteurMatrice = 300;

    float Latitude = 0;  // radians
    TBilanRET Bilan;
    QImage Losange;
    QMenuBar* Barre = nullptr;
    TImageLosange* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TKStringGrid* GridDomitAmas = nullptr;
    TKStringGrid* GridFinal = nullptr;
    TKStringGrid* GridAspects = nullptr;

    void CalculerBilan();
    void DessinerLosange();
    // A right click on the picture: the lozenge to the clipboard.
    void Image1MouseDown();
    void Imprimer1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Places the picture, the tables and the matrix in the window as it is; returns the width the
    // tables beside the picture need.
    int Disposer();
    // What the tables beside the picture need across (`barre` the aspect list's scroll bar).
    int LargeurTablesRET(int barre) const;
    static int LargeurGrilleRET(const TKStringGrid* g);
    // The least size a user may give the window: every table whole beside some of the picture.
    QSize TailleMinimaleRET() const;
    void RemplirTables();
};

