// The medieval page of a natal chart: the firdaria on the left, the chart in the middle (square
// or circular), the aspects of the traditional points on the right, and below the chart the
// dignity table of seven significators, the planets' places and the cusps, with the almuten of
// the figure; on request, the grid of the almuten of the significators of death. The window keeps
// the chart it was opened on and computes from it (MedievalCalcul.h); the page is drawn by one
// routine on screen and on paper.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "techniques/traditional/MedievalCalcul.h"

class QAction;
class QFrame;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TCanvas;
class TImage;
class TKStringGrid;
class PanelOptions;

// The heading texts of the medieval pages, 29 lines of "names.txt" (missing lines empty). False,
// with a French message naming the file (and the line, for a damaged one), when it cannot be read.
bool LireNomsMedievaux(std::vector<std::string>& noms, std::string* erreur);

// The ten points of the page in longitude order, as a Shell sort with gaps 5, 2, 1 leaves them
// (equal longitudes keep their order): the indexes 1..10 of the points, sorted.
std::array<int, 11> TrierPointsMedievaux(const std::array<float, 11>& longitudes);

// The menu both traditional windows open with: "Fermer" (closes), "Imprimer" (off until a page
// is drawn), "Calculer", "Options" and the window's own last item.
struct TMenuTraditionnel {
    QAction* fermer;
    QAction* imprimer;
    QAction* calculer;
    QAction* options;
    QAction* propre;
};
TMenuTraditionnel CreerMenuTraditionnel(QWidget& fenetre, QVBoxLayout& racine, const QString& dernier);

class TFormMedieval : public QWidget {
public:
    explicit TFormMedieval(QWidget* parent = nullptr);
    ~TFormMedieval() override;

    QAction* Fermer1 = nullptr;
    QAction* Imprimer1 = nullptr;
    QAction* Calculer1 = nullptr;
    QAction* Options1 = nullptr;
    QAction* AlmutenSignifMort1 = nullptr;
    QScrollArea* Defilement = nullptr;
    TImage* Image1 = nullptr;
    PanelOptions* PanneauOptions = nullptr;
    QFrame* Panel1 = nullptr;  // the death grid
    TKStringGrid* GridMort = nullptr;
    QPushButton* BtnImprimerGrille = nullptr;
    QPushButton* BtnFermerGrille = nullptr;

    TThemeMedieval Theme;  // the chart the window was opened on
    TCalculMedieval Resultats;
    TGrilleMort GrilleMort;
    // The ten points: 1-7 the planets, 8 North Node, 9 South Node, 10 Part of Fortune.
    std::array<float, 11> PointsLongitudes{};
    std::array<uint8_t, 11> PointsNumeros{};  // glyph numbers 1-7, 13, 23, 15
    std::array<bool, 11> PointsRetrogrades{};
    std::array<int, 11> PointsMaisons{};
    std::array<int, 13> NbPointsMaisons{};
    std::array<int, 11> Ordre{};  // the sort index
    bool DejaCalcule = false;

    // Computes from the kept chart with the window's options and draws the page.
    void Calculer();
    // "Calculer": the points sorted, then Calculer.
    void CalculerClick();
    // The page on a surface `largeur` x `hauteur` (the image, or the printed page).
    void Afficher(TCanvas& c, int largeur, int hauteur, bool papier);
    void Imprimer1Click();
    void AlmutenSignifMort1Click();
    void BtnImprimerGrilleClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void DessinerFirdaria(TCanvas& c, int marge, int Y0, int T, bool papier);
    // Returns how far right the cusps, written upright along the square's right side, reach.
    int DessinerThemeCarre(TCanvas& c, int X0, int Y0, int L, int T, bool papier);
    void DessinerThemeCercle(TCanvas& c, int M, int Y0, int L, int largeur, bool papier);
    // The aspect list's box starts beyond `droiteCuspides` (0: nothing written right of the chart).
    void DessinerAspects(TCanvas& c, int X0, int Y0, int L, int R, bool papier, int droiteCuspides);
    void DessinerIdentification(TCanvas& c, int M, int Y0, int L, bool papier);
    bool DessinerTableDignites(TCanvas& c, int X0, int haut, int L, int largeur, bool papier);
};

