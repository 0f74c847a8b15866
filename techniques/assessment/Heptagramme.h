// The heptagram window: the chart's identity card (its classic, kinetic and musical heptagrams
// with their plans' colour gradients, and the Saturnian figure), on screen and on paper, and on
// request the page of repolarisations of one of its heptagrams. The colour intensity is kept in
// "Intensite.def". The computation is HeptagrammeCalcul.h.
#pragma once

#include <QWidget>

#include <array>
#include <string>
#include <vector>

#include "techniques/assessment/HeptagrammeCalcul.h"

class QButtonGroup;
class QFrame;
class QMenuBar;
class QScrollBar;
class TCanvas;
class TImage;

// One figure's drawing data: where it stands and how large, and what it shows.
struct TFigureHepta {
    int cx = 0, cy = 0, R = 0, R1 = 0, R2 = 0;
    std::array<int, 8> Places{};  // places 1..7 of planets 1..7
    std::array<int, 8> Ordre{};   // the connection order
    int Rotation = 0;
    uint32_t Couleur = 0;         // plan colour; 0 for none (no gradient)
    std::string Legende;          // plan caption under the figure; empty for none
    std::string Numero;           // written at the centre
    int PlumeLignes = 2;          // the star lines' pen
};

// The point of vertex k at radius r around (cx, cy); vertex 3 at the top, k counter-clockwise.
QPoint SommetHepta(int cx, int cy, int r, int k);

// The radial gradient: the ring of radius o (1 to R - plume) filled with each channel
// base - round(o x step).
void DessinerDegrade(TCanvas& c, int cx, int cy, int plume, int R, float pasR, float pasV, float pasB,
                     int baseR, int baseV, int baseB);
// One figure: circle (current pen), the plan's gradient when `couleurs`, letters, lines, caption
// and number. `pas` is the intensity step.
void DessinerHeptagramme(TCanvas& c, const TFigureHepta& f, float pas, bool couleurs);

struct TCarteHepta {
    std::array<int, 8> Places{};
    TIdentiteHepta Identites[3];
};
// The identity card on W x H (screen) or on the printer's page.
void DessinerCarteIdentite(TCanvas& c, const TCarteHepta& carte, int intensite, bool impression, int W, int H,
                           bool couleurs);
// The repolarisation page of one cycle; the chart's code K for that cycle.
void DessinerRepolarisations(TCanvas& c, const TCarteHepta& carte, TCycleHepta cycle,
                             const std::vector<TRepolarisation>& liste, int intensite, bool impression, int W,
                             int H, bool couleurs);
// "Repolarisation de l'heptagramme MUSICAL n° 34".
std::string TitreRepolarisation(TCycleHepta cycle, int numero);

class TFormHepta : public QWidget {
public:
    explicit TFormHepta(QWidget* parent = nullptr);
    ~TFormHepta() override;

    TCarteHepta Carte;
    int IntensiteCouleurs = 0;
    // The last repolarisation page asked for the screen, kept so that it is drawn again at each
    // size of its image; none until the first.
    bool PageRepolarisation = false;
    TCycleHepta CyclePage = TCycleHepta::Classique;
    std::vector<TRepolarisation> ListePage;

    QMenuBar* Barre = nullptr;
    TImage* Image1 = nullptr;  // the identity card
    TImage* Image2 = nullptr;  // the repolarisations
    QFrame* PanelIntensite = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QFrame* PanelRepolarisation = nullptr;
    QButtonGroup* RadioGroupCycle = nullptr;
    QButtonGroup* RadioGroupMethode = nullptr;
    QButtonGroup* RadioGroupVers = nullptr;

    void CalculerHeptagrammes();
    void DessinerCarte();
    void DessinerPageRepolarisation();
    void Imprimer1Click();
    void Intensitdescouleurs1Click();
    void Imprimerrepolaristaions1Click();
    void Button1Click();  // intensity "Ok"
    void Button3Click();  // repolarisation "Ok"
    void Button4Click();  // "Annuler"
    void Image1Click();
    void Image2Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};


// The intensity kept in "Intensite.def" (0 to 100); false, after a French box naming the file,
// when it cannot be read.
bool LireIntensite(int& intensite);
bool EcrireIntensite(int intensite);
