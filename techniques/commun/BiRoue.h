// The natal chart inside, a chart of another moment outside (a solar or lunar return, a progressed
// or directed chart), their aspects as lines across the centre and in a 16 x 16 grid below the
// wheel. One drawing for every window that shows such a pair: each window hands its own numbers
// as a TVarianteBiRoue (radii, sizes, colours, labels, which aspects count) and the header lines
// it writes; the steps and their order stay the same everywhere.
//
// The inner chart is the reference chart: longitudes in column 6 of Positions, speeds in column 5,
// CuspidesRadix, the second glyph set (AnglesGlyphesExt / PointsGlyphesExt). The outer chart is
// either read from column 1 (speeds column 3), Cuspides and the first glyph set, or from a copy of
// them taken at the first drawing after a computation (columns 2 and 4 and the wheel's own copies
// of the cusps and glyphs) so that the charts can be exchanged and redrawn later.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/Varglob.h"

class TCanvas;
class TImage;

struct TVarianteBiRoue {
    // Geometry, from the picture's height H and width W.
    double facteurR0 = 0.13;        // R0 = Round(f H): aspect circle, inside of the sign ring
    double facteurR1 = 1.28;        // R1 = Round(f R0): outside of the sign ring
    double facteurCentre = 3.5;     // cx = Round(W - f R1)
    double facteurA = 2.3;          // A = Round(f R1): outside of the outer chart
    double facteurRg = 1.18;        // inner glyphs at Round(f R1)
    double facteurRp = 1.2;         // inner pointers end at Round(f R1)
    double facteurRd = 1.18;        // inner degree labels at Round(f Rg)
    double facteurCe = 1.15;        // outer glyphs at Round(f Rm); 0: at (Rm + A) div 2
    double facteurEe = 1.13;        // outer degree labels at Round(f Ce)
    bool pointeurExterieurMilieuEtiquette = false;  // outer pointers end at (Ce + Ee) div 2, else (Rm + Ce) div 2
    double facteurCopie = 2.55;     // Ctrl+C copies the square of half side Round(f R1)
    // Drawing.
    uint8_t tailleSignes = 11;      // sign glyphs of the ring
    uint8_t tailleGlyphesInterieur = 12, tailleGlyphesExterieur = 12;
    double arobaseInterieurBas = 0.01, arobaseExterieurBas = 0.02, arobaseDroite = 2.2;  // in half letter widths
    bool cercleMilieu = true;       // green circle at Rm
    bool pointRetrograde = false;   // a filled dot beside a retrograde point instead of "@"
    bool axesSansCuspides = false;  // cusps 1 and 10 left to the axes whatever the house system
    uint8_t tailleNumerosMaisons = 8;
    // Start angle from Orientation: 0 for 'd', pi - the inner Ascendant for 'o' with houses, else
    // pi (always pi - the inner Ascendant when false).
    bool departOrientation = false;
    TColor couleurMaisonsExterieur = 0x0000FF;  // red
    bool fondCouleurTheme = false;  // background CouleurFond and ink CouleurTrait, else white and black
    // The outer chart: copied at the first drawing after a computation, else read directly.
    bool copieExterieur = true;
    // Labels of the grid's rows (outer chart) and columns (inner chart), and while exchanged.
    QString etiquetteExterieur = QStringLiteral("RS  (Ext.)");
    QString etiquetteInterieur = QStringLiteral("Natal  (Int.)");
    QString etiquetteExterieurPermute = QStringLiteral("Natal  (Ext.)");
    QString etiquetteInterieurPermute = QStringLiteral("RS  (Int.)");
    // The row label written upwards beside the row letters, both labels in bold red.
    bool etiquetteVerticale = false;
    // Aspects: the juxtaposed set (else the natal set), aspects 1..dernierAspect of the table,
    // one orb for all when orbeUnique > 0 (radians), pairs of two points above 10 skipped,
    // only displayed points (and the Ascendant and MC) taken.
    bool aspectsJuxtaposes = true;
    int dernierAspect = NbAspects;
    float orbeUnique = 0;
    bool sauterPairesAngles = true;
    bool seulementAffiches = true;
    // The aspects tried, in this order, whatever the switches (indexes of AnglesAspects); empty:
    // the switched-on ones.
    std::vector<int> aspectsImposes;
    // No mark for a point against itself.
    bool sansDiagonale = false;
    // Lines across the wheel on screen only for the sextile, square, trine and opposition.
    bool lignesMajeuresSeules = false;
    // A point beyond the grid (above 16) that takes part in the aspects among the outer points
    // with its lines only, no grid cell; 0: none.
    int pointLignesSeules = 0;
    // Mark size of both charts' axes; the outer axes' mark at Round(f A) (0: at A).
    int tailleMarqueAxes = 20;
    double facteurMarqueAxesExterieur = 0;
    // The retrograde dot placed from the letter's corner by the measures of "a": 2.2 half widths
    // right, two half heights down (else 2.2 half widths of the letter both ways).
    bool pointMesureA = false;
    // The grid, its letters and aspect glyphs at size 8 on screens at most 599 pixels high.
    bool grillePetitEcran = false;
    // The 16 x 16 grid drawn with the wheel; a window that keeps a grid of its own turns it off.
    bool grilleBiRoue = true;
};

// The line of aspect n (index of AnglesAspects) across the wheel: its TracerLigne style and
// dash length on screen or on paper; false for the aspects drawn only in the grid.
bool TraitAspectBiRoue(int n, bool papier, uint8_t& style, int& tiret);

// The solar return's numbers, and the lunar return's differences.
TVarianteBiRoue VarianteRevolutionSolaire();
TVarianteBiRoue VarianteRevolutionLunaire();

// A ring's degree labels held back until the bi-wheel's last strokes and texts are drawn (the outer
// chart's cusps and axes, its glyphs, the house numerals): written then, each finds its place
// clear of them.
struct DegresAnneauBiRoue {
    const TCanvas* canvas = nullptr;
    int X = 0, Y = 0, rayon = 0, lw = 0, lh = 0;
    TColor encre = 0, fond = 0;
    std::vector<QRect> boites;
    std::vector<std::pair<double, QString>> libelles;  // the angle on the surface, the text
};

class TBiRoue;

// The top-left corner for a text of size `taille` wanted centred on the wheel's centre (cx, cy):
// there when the picture `image` still shows the aspect disc's white under it (the aspect lines
// cross there), else the nearest place inside the aspect circle of radius `rayon` where it does;
// nothing when the lines leave no such place.
std::optional<QPoint> CoinLibrePresDuCentreBiRoue(const QImage& image, int cx, int cy, int rayon, QSize taille);

// The window manager's frame changes a picture's size once its window is shown: once the wheel
// has been drawn, each new size of the picture draws it again through `dessiner`.
void RedessinerALaTaille(TImage& image, const TBiRoue& roue, std::function<void()> dessiner);

class TBiRoue {
public:
    explicit TBiRoue(const TVarianteBiRoue& variante);

    TVarianteBiRoue Variante;

    // Geometry in pixels of the picture last drawn on, and the start angle (the inner Ascendant
    // on the left).
    int H = 0, W = 0, R0 = 0, R1 = 0, cx = 0, cy = 0, Rc = 0, xEntete = 0, A = 0, Rm = 0, Rg = 0,
        Rp = 0, Rd = 0, Ce = 0, De = 0, Ee = 0, Rn = 0, Ai = 0, Ae = 0, Case = 0, gx = 0, gy = 0;
    float AngleDepart = 0;

    // A new outer chart waits to be copied (copied variant); set by every computation.
    bool CopieExterieurAFaire = true;
    // The two charts exchanged.
    bool Permute = false;

    // Slots of the inner glyph set (the second set) to draw.
    int NbGlyphesInterieur = 0;
    // Spreads the inner glyph set from column 6 as a window does when it opens.
    void EtalerInterieurInitial(float separation);
    // Spreads the outer chart drawn from column 1 into the wheel's own set, for a variant without
    // copies: the shared first set is that of whichever wheel was drawn last.
    void EtalerExterieurInitial(float separation);

    // Header lines of the window, written by PositionsInterieur after the geometry is known.
    std::function<void(TCanvas&, const TBiRoue&)> Entete;
    // The x, at most `voulu` and at least `gauche`, from which a header's lines, each given by the
    // top of its box and its width in the canvas's font, keep their ink more than 3 pixels clear
    // of all the wheel writes about itself: its rings and its labels, wherever their free places
    // took them. Beside a header's last word a degree would read as the header's.
    int XEntete(TCanvas& c, int voulu, int gauche, const std::vector<std::pair<int, int>>& lignes) const;

    // The drawing steps, in the order a window calls them.
    void PositionsInterieur(TCanvas& c);
    void PositionsExterieur(TCanvas& c);
    void AspectsIntExt(TCanvas& c);
    // The aspects among the outer points themselves (point i against the points after it), with
    // the natal set of aspects: lines on the aspect circle, glyphs in column i, row j.
    void AspectsExtExt(TCanvas& c);
    // Erases the aspect disc and the aspect grid before a recomputed chart is drawn.
    void Nettoyer(TCanvas& c);
    // Spreading of the inner glyph set from column 6 (after an exchange of the charts).
    void EtalerInterieur(uint8_t nbPoints, float separation);
    // Exchanges the inner and outer charts (copied variant only); the caller redraws.
    void Permuter();

    // The aspect (index 1..27 of AnglesAspects) that the wheel shows between an inner point and an
    // outer point, 0 for none: the first active one in table order within its orb.
    int AspectDuCouple(int interieur, int exterieur) const;

    // The outer chart as drawn.
    double LongitudeExterieure(int point) const;
    double VitesseExterieure(int point) const;
    const float* CuspidesExterieures() const;

private:
    void Geometrie(TCanvas& c);
    void CopierExterieur();
    void DessinerGrille(TCanvas& c);
    void TracerAspects(TCanvas& c, bool entreExterieurs);
    int AspectEntre(double a, double b, bool jeuJuxtapose) const;
    TColor Fond() const;
    TColor Encre() const;
    int TailleGrille() const;

    float cuspidesCopie[13] = {};
    float anglesCopie[30] = {};
    uint8_t pointsCopie[30] = {};
    int nbCopie = 0;
    bool exterieurEtale = false;  // the outer glyphs spread into the copies above
    // The spread glyph sets of the normal arrangement, kept while the charts are exchanged.
    float sauveAnglesInterieur[30] = {}, sauveAnglesExterieur[30] = {};
    uint8_t sauvePointsInterieur[30] = {}, sauvePointsExterieur[30] = {};
    int sauveNbInterieur = 0, sauveNbExterieur = 0;
    double sauveColonnes[28][4] = {};
    float sauveCuspides[2][13] = {};
    // The inner ring's degree labels, from PositionsInterieur until PositionsExterieur writes them.
    DegresAnneauBiRoue degresInterieurs_;
};
