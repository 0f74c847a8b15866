// The Almuten page of a natal chart: the almuten figuris with the points each planet scores at
// five significators, its house, the day and the hour; the dignity rulers and the almutens of
// every planet's degree and of every cusp; the totals over seven significators and the Almudebit
// totals, whose twenty-eight points a grid details on request. The options are those of the
// traditional techniques, set on their panel. The window computes from the chart it was opened
// on, whatever another command computes meanwhile.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "techniques/traditional/AlmutenCalcul.h"

class QAction;
class QScrollArea;
class TImage;
class TKStringGrid;
class PanelOptions;

class TFormAlmuten : public QWidget {
public:
    explicit TFormAlmuten(QWidget* parent = nullptr);
    ~TFormAlmuten() override;

    QScrollArea* Defilement = nullptr;
    TImage* Image1 = nullptr;
    TKStringGrid* NewGrid = nullptr;  // the Almudebit detail, hidden until asked for
    PanelOptions* Options = nullptr;
    QAction* Fermer1 = nullptr;
    QAction* Imprimer1 = nullptr;
    QAction* Calculer1 = nullptr;
    QAction* Options1 = nullptr;
    QAction* DetailAlmudebit1 = nullptr;

    TThemeMedieval Theme;  // taken when the window opens
    TPageAlmuten Page;
    std::string NomTermes;  // "Egyptiens" or "Ptolémée"

    // The caption, the terms in use, the scores, the page on the picture; "Imprimer" once drawn.
    void Calculer();
    // The page on a canvas `largeur` x `hauteur` pixels (the picture's or the printed page's),
    // its table no lower than the canvas. Throws,
    // with a French message naming the file, when "names.txt" cannot be read: the page then
    // stops after the frame and the digit headings.
    void Afficher(TCanvas& c, bool papier, int largeur, int hauteur);
    // The twenty-eight points and the totals in the grid.
    void CalculeAlmudebit();
    void DetailAlmudebit1Click();
    void Imprimer1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
};

