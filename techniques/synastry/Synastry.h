// The two-chart comparison window. Chart 1, the chart active when the comparison was asked for,
// waits in the reference columns (6 longitudes, 5 speeds), CuspidesRadix, TitrePremierTheme and
// "premier.prv"; chart 2 is the current chart when the window is created. The window moves
// chart 2 to columns 2 and 4 and makes the chart of the mean moment and place the current one
// while it is open; it gives chart 2's record back to FicheCourante when it closes.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "core/FicheClient.h"

class QAction;
class QMenuBar;
class TCanvas;
class TImage;
class TKStringGrid;

// --- Computations on the shared chart state, testable without a window -------------------------

// The house (1-12) of a longitude among twelve cusps [1..12] (radians): a point exactly on a cusp
// belongs to the house it opens.
uint8_t MaisonParmiCuspides(double longitude, const float cuspides[13]);

// The aspect (index into AnglesAspects, 1-27) between two longitudes in the juxtaposed-chart set
// of the options, the first in order that holds; 0 for none.
int AspectJuxtapose(double l1, double l2);

// A pair of points aspected in both charts: its aspect in chart 2 (column 2) and in chart 1
// (column 6), indices into AnglesAspects.
struct TResonance {
    uint8_t p, q;
    int aspectSecond, aspectPremier;
};
std::vector<TResonance> ResonancesAspects();

// The record of the mean moment and place between chart 2 (JourJulien and FicheCourante) and
// chart 1 ("premier.prv"), into `fiche`. False, with the French cause naming the file, when
// "premier.prv" cannot be read; `fiche` is then untouched.
bool PreparerFicheSpatioTemporelle(TFicheClient& fiche, std::string* erreur);

// --- The window ---------------------------------------------------------------------------------

class TFormSynastry : public QWidget {
    Q_OBJECT
public:
    explicit TFormSynastry(QWidget* parent = nullptr);
    ~TFormSynastry() override;

    // False when the window could not be built (its error box shown); the window then closes.
    bool Construite() const { return construite; }

    TImage* Image1 = nullptr;
    TImage* ImageSpatioTemp = nullptr;
    TImage* ImageSepare = nullptr;
    TImage* ImageCompo = nullptr;
    TKStringGrid* GridPositions = nullptr;
    TKStringGrid* GridRepete = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction *Fermer1 = nullptr, *Imprimer1 = nullptr, *Themespatiotemporel1 = nullptr,
            *Themesjuxtaposs1 = nullptr, *ThemesSepares = nullptr, *Composite1 = nullptr,
            *ArbresdesMiPoints1 = nullptr, *RepetitionAspects = nullptr, *Positions1 = nullptr,
            *Permuter = nullptr, *Options1 = nullptr, *Domitude1 = nullptr;

    void SpeedButtonFermerClick();
    void MenuImprimerClick();
    void ThemeSpatioTemporelClick();
    void ThemesJuxtaposesClick();
    void RepetitionAspectsClick();
    void PositionsClick();
    void PermuterClick();

    // Drawing steps of the bi-wheel, screen and printer.
    void EtalerInterieur(uint8_t NbrePl, float Angle);
    void TrierInterieur(uint8_t NbrePl, float Angle);
    void PositionsInterieur();
    void PositionsExterieur();
    void AspectsIntExt(TCanvas& OutPut, int xc, int yc, int r1, int r2);
    void DessinerSpatioTemporel();
    void CalculRepetitionAspects();
    void ImprimerComparaison();

    // Geometry of the bi-wheel in pixels of Image1, and its start angle.
    int xc = 0, yc = 0, r1 = 0, r2 = 0;
    float AngleDepartBiRoue = 0;
    // Slots of chart 1's spread glyph set (AnglesGlyphesExt), at most NbPointsAffiches.
    uint8_t NbGlyphesInterieur = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void RemplirPositions();
    void MontrerImage(TImage* image);
    void DessinerExterieur(TCanvas& c);
    TFicheClient ficheSpatioTemporelle;
    uint8_t NbGlyphesSecond = 0;
    int largeurCopie = 0, hauteurCopie = 0, coteCarre = 0;
    bool construite = false;
};

extern TFormSynastry* FormSynastry;

// Unit state that other windows of the comparison read.
extern bool ThemesPermutes;
extern bool ImpressionSynastrie;
extern bool SpatioTemporelAConstruire;
extern int TailleMarqueMC;
extern std::string TitreCourtSecond, TitreCourtPremier;
extern float CuspidesSecondTheme[13];
extern float AnglesGlyphesSecond[21];
extern uint8_t PointsGlyphesSecond[21];
extern TFicheClient FicheSecondTheme;
