// Progressed declinations: one day after the start for one year of life, the declinations of the
// Moon and of the Sun to Pluto over 90 years (or the 90 days before birth for converse
// progressions), with the natal declinations, the out-of-bounds zones, the progressed lunar
// phases and the progressed Moon's conjunctions in parallel; a second graph of the lunar, nodal
// and mean phases; one printed page drawn by the same routines.
#pragma once

#include <QWidget>

#include <vector>

#include "core/OutilsThemeRecherches.h"
#include "platform/Canvas.h"

class QAction;
class QLineEdit;
class QMenuBar;
class QStackedLayout;
class TImage;
class TKStringGrid;

// A conjunction of the progressed Moon with a body whose declinations are within 1.21°.
struct TConjonctionParallele {
    int Astre = 0;
    double Jour = 0;         // UT
    double Declinaison = 0;  // the body's, degrees
};

// A nodal event of the phase graph: the Moon on its North Node (aspect 0), on its South Node
// (aspect 8), or 90° from them (aspect 4, on the waning side when Decroissante).
struct TEvenementNodal {
    int Aspect = 0;
    double Jour = 0;
    bool Decroissante = false;
};

// One computation, kept in memory: the page prints what the screen shows.
struct TSeriesDeclinaisons {
    double JourDebut = 0;
    bool Direct = true;
    double LuneDepart = 0;                      // degrees, the Moon curve's first point
    double Lune[91] = {};                       // [1..90] degrees, day JourDebut + i
    double Noeud[91] = {};                      // [1..90]
    double PlanetesDepart[11] = {};             // [1..10] degrees, the curves' first points
    double Planetes[31][11] = {};               // [1..30][1..10] degrees, day JourDebut + 3i
    std::vector<TPhaseProgressee> Phases;       // the progressed lunations' phases
    std::vector<TConjonctionParallele> Conjonctions;
};

// Fills the Moon, node and planet declinations of the series from its JourDebut (Julian days
// passed unchanged to the ephemeris). Uses column 1.
void CalculerDeclinaisonsProgressees(TSeriesDeclinaisons& s);
// Conjunctions of the Moon with Mercury to Pluto for the sample days 0..90 of the series.
std::vector<TConjonctionParallele> ChercherConjonctionsParalleles(double jourDebut);
// The nodal events from the natal moment over 90 days (days sampled, two skipped after an event).
std::vector<TEvenementNodal> ChercherEvenementsNodaux(double jourNatal);
// Years and months of progressed age of a moment: "90a06m".
std::string AgeProgresse(double jour, double jourNatal);

class TFormDecProg : public QWidget {
    Q_OBJECT
public:
    explicit TFormDecProg(QWidget* parent = nullptr);

    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    TKStringGrid* GridPhases = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction *Imprimer1 = nullptr, *ProgrDirectes = nullptr, *ProgrConverses = nullptr,
            *abledesphaseslunaires1 = nullptr, *Graphedesphases1 = nullptr, *Fermer1 = nullptr;

    // Tests draw on recording surfaces: while set, the screen drawings go there.
    TCanvas* CanvasRemplace1 = nullptr;
    TCanvas* CanvasRemplace2 = nullptr;

    // Geometry of the declination graph as drawn on the screen.
    int MargeGauche = 0, MargeHaut = 0, HauteurGraphe = 0, LargeurGraphe = 0, YZero = 0;
    float PixelsParDegre = 1, PixelsParAn = 1;
    double JourNatal = 0, JourDebut = 0;
    bool ModeDirect = true;
    int AnneeNaissance = 0;
    float DeclinaisonsNatales[11] = {};  // [1..10] degrees
    TSeriesDeclinaisons Series;           // the last computation

    void CalculerDirections();
    void DessinPhasesSolairesEtNodales();
    void ProgrDirectesClick();
    void ProgrConversesClick();
    void abledesphaseslunaires1Click();
    void Graphedesphases1Click();
    void Imprimer1Click();
    void Image1MouseMove(int X, int Y);
    void Image1MouseDown(int X, int Y);
    void Image2MouseDown(int X, int Y);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // The natal chart, taken when the window opens.
    double DeclinaisonAscendant = 0, DeclinaisonMC = 0, Obliquite_ = 0;
    double NatalSoleil = 0, NatalLune = 0, NatalNoeud = 0;
    std::string TitreThemeDP;
    QString Titre;
    double PositionsNatales[33] = {}, VitessesNatales[33] = {};  // [1..32]
    // The points the chart shows on its wheel, [1..NbGlyphesNatals].
    uint8_t GlyphesNatals[33] = {};
    int NbGlyphesNatals = 0;
    QStackedLayout* Pile = nullptr;
    TCanvas& Canevas1();
    TCanvas& Canevas2();
    void RemplirGrille();
};
