// The two-chart comparison window. Chart 1, the chart active when the comparison was asked for,
// waits in the reference columns (6 longitudes, 5 speeds) and CuspidesRadix of the chart the
// window opens on, and its title, record and moment (TPremierTheme) come as the window's opening
// value, handed on from the command through the list or entry window that chose chart 2; chart 2
// is the current chart when the window is created. The window keeps the columns with its chart,
// and chart 1 as its own, with every value it draws and prints from: two comparisons open or
// started at once never meet, and a page writes nothing another reads. The window moves
// chart 2 to columns 2 and 4 and makes the chart of the mean moment and place the current one
// while it is open; it gives chart 2's record back to FicheCourante when it closes.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/FicheClient.h"
#include "core/GardeTheme.h"
#include "core/PremierTheme.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"

class QAction;
class QButtonGroup;
class QPushButton;
class QRadioButton;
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
// chart 1.
TFicheClient FicheSpatioTemporelle(const TPremierTheme& premier);
// What a comparison window (or its domitude window) says when it is opened without a first chart:
// only a comparison's command, through the window where chart 2 is chosen, hands one.
extern const char* const MsgSansPremierTheme;

// The composite of two charts (radians): every cusp and point the midpoint of the two on the
// shorter arc. When the direct MC falls below the horizon (less than 180° after the Ascendant),
// `inversionMC` turns the MC and every point midpoint to the opposite side, otherwise the
// Ascendant alone is turned. Cusps 2, 3, 5 and 6 are kept in the half that follows the
// Ascendant; cusps 7 to 12 are opposite 1 to 6. Points [11] and [12] are the Ascendant and MC.
struct TComposite {
    float cuspides[13];
    double points[23];
    bool mcSousHorizon;
};
TComposite CompositeDeuxThemes(const float cuspides1[13], const float cuspides2[13], const double points1[23],
                               const double points2[23], bool inversionMC);

// A compared chart's moment and place (degrees, north and east positive), from which its cusps are
// cast again under the house system of the moment.
struct TMomentLieuSynastrie {
    double jdUT = 0, latitude = 0, longitude = 0;
};

// Midpoint trees on a dial (radians, 45° to 360°): the entries of one chart's midpoints and
// points against the other's planets, sorted by dial position.
struct TEntreeArbreMiPoints {
    float position;
    int16_t identifiant;  // 1000 a + b: the midpoint a/b (a < b), a point k alone (1001 k); a tree planet k
};
// `arbre`: the tree chart's points 1..13; `miPoints`: the other chart's points 1..13.
std::vector<TEntreeArbreMiPoints> TableMiPoints(const double arbre[14], const double miPoints[14], double echelle);
// The entries of the tree of a planet at dial position `position`, in sorted order, with the
// signed distance (radians) wrapped on the dial: the other chart's midpoints and single points
// (not the planet's own number), and the planet itself (identifier = its number).
struct TBrancheArbre {
    int16_t identifiant;
    double ecart;
};
std::vector<TBrancheArbre> ArbreMiPoints(const std::vector<TEntreeArbreMiPoints>& table, int planete, double position,
                                         double echelle, double orbe);
// The dial and orb chosen: 45° takes at most 1° of orb.
bool ChoixMiPointsAdmis(double echelle, double orbe);

// Line style (0 solid, 1 dashed, 2 dashed with dots) and dash lengths on screen and on paper of
// an aspect drawn as a line between two glyphs; false for the aspects that get no line.
struct TraitAspect {
    uint8_t style;
    int ecran, papier;
};
bool TraitDe(int n, TraitAspect& t);

// Sizes a comparison window to the screen's work area; returns the surface the menu leaves.
QSize OccuperEcran(QWidget* fenetre, QWidget* menu);

// --- The window ---------------------------------------------------------------------------------

class TFormSynastry : public QWidget {
    Q_OBJECT
public:
    TFormSynastry(QWidget* parent, const TPremierTheme& premier);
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
    void ThemesSeparesClick();
    void CompositeClick();
    void ArbresdesMiPoints1Click();
    void Options1Click();
    void Domitude1Click();

    // Drawing steps of the bi-wheel, screen and printer.
    void EtalerInterieur(uint8_t NbrePl, float Angle);
    void TrierInterieur(uint8_t NbrePl, float Angle);
    void PositionsInterieur();
    void PositionsExterieur();
    void AspectsIntExt(TCanvas& OutPut, int xc, int yc, int r1, int r2);
    void DessinerSpatioTemporel();
    void CalculRepetitionAspects();
    void ImprimerComparaison();

    // Composite chart.
    void CalculerComposite();
    void EtalerPosv3(float Angle);
    void TrierPosv3(uint8_t NbrePl, float Angle);
    void DessinerComposite(TCanvas& OutPut);
    void ImprimerThemeComposite();
    QWidget* PanelInversion = nullptr;
    QRadioButton *InversionDuMC = nullptr, *PlanetesDirectes = nullptr;
    QPushButton* Button1 = nullptr;
    void Button1Click();

    // Separate wheels.
    void DessinerThSepares(TCanvas& OutPut);
    void DessinerThemeIsole(TCanvas& Output, int xc, int yc, int r1, int r2, int PlIndex1, int PlIndex2, float Debut,
                            int ThemeNbr);
    void ImprimerThemesSepares();
    void ImprimerImage(TPrinterOrientation orientation, void (TFormSynastry::*dessiner)(TCanvas&));

    // Midpoint trees.
    QWidget* PanelChoix = nullptr;
    QButtonGroup *RadioGroupEchelle = nullptr, *RadioGroupOrbe = nullptr;
    QPushButton *ButtonImprimerMiPoints = nullptr, *ButtonAnnuler = nullptr;
    void ButtonImprimerMiPointsClick();
    void ButtonAnnulerClick();
    void ImprimerArbresMiPoints(double echelle, double orbe);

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
    // Every picture of the comparison drawn from the two charts the tables hold: the bi-wheel, its
    // grid and tables, the separate wheels, the space-time chart and the composite.
    void DessinerComparaison();
    // When the program's settings changed since the charts were computed: both charts computed
    // again from their records under them and every picture drawn again from them, the exchange
    // kept. False, its box shown, when a chart cannot be computed (the window then as it was).
    bool CalculerSelonReglages();
    // The two charts exchanged on the bi-wheel, its inner ring spread again.
    void PermuterThemes();
    void RemplirPositions();
    void MontrerImage(TImage* image);
    void DessinerExterieur(TCanvas& c);
    // The inner ring's degrees, each at the centre its ring wants: the outer chart's pointers
    // cross the inner ring, and the degrees are written once they are drawn, beside them.
    std::vector<std::pair<QPoint, QString>> degresInterieurs_;
    // The inner ring's glyphs' inks, each with its mark's, that its degrees are read beside.
    std::vector<QRect> encresInterieures_;
    TFicheClient ficheSpatioTemporelle;
    // Chart 1 as the command that started the comparison handed it.
    TPremierTheme premier_;
    std::string titreCourtPremier_, titreCourtSecond_;
    // The pages being drawn for paper (ImprimerImage, ImprimerComparaison), not for the screen.
    bool papier_ = false;
    bool themesPermutes_ = false;
    bool spatioTemporelAConstruire_ = true;
    int tailleMarqueMC_ = 10;
    // Chart 2's spread glyph set, and the composite's cusps and spread glyph set.
    float anglesGlyphesSecond_[21] = {};
    uint8_t pointsGlyphesSecond_[21] = {};
    uint8_t NbGlyphesSecond = 0;
    float cuspidesComposite_[13] = {};
    float anglesGlyphesComposite_[21] = {};
    uint8_t pointsGlyphesComposite_[21] = {};
    uint8_t nbGlyphesComposite_ = 0;
    bool inversionMC_ = true;
    // The two charts' moments and places: the composite casts their cusps under the house system
    // of the settings each time it is computed, so a print after the options change takes it.
    TMomentLieuSynastrie momentPremier_, momentSecond_;
    uint8_t systemeCuspides_ = 0;
    // The settings the two charts were last computed under, and the kind of chart they are.
    TChoixTheme reglages_{};
    std::string typeTheme_;
    int largeurCopie = 0, hauteurCopie = 0, coteCarre = 0;
    int droiteGrilleEcran = 0;  // right edge of the aspect grid as the screen draws it
    // The resonance and positions tables stand between the aspect grid and the wheel, scrolling
    // when that space is too small for them.
    void PlacerTables();
    // One of the two tables over the wheel shown or put away again, the other put away; nothing
    // while the wheel is not shown.
    void BasculerTableSynastrie(TKStringGrid* basculee, TKStringGrid* autre);
    bool construite = false;
};


