// The triple wheel: the natal chart inside, its secondary progressions in the middle (one day of
// motion for each year of life, the progressed day keeping the natal apparent solar time) and the
// transits of a chosen moment outside, with the natal house axes and the progressed Ascendant and
// MC as two hands; one printed page with a small ring of the signs in the centre.
#pragma once

#include <QLineF>
#include <QRect>
#include <vector>

#include <QWidget>

#include <cstdint>

#include "core/GardeTheme.h"
#include "platform/Canvas.h"
#include "techniques/commun/RadixReglages.h"

class QLineEdit;
class QFrame;
class QPushButton;
class TImage;

// The progressed moment and angles of an age (years of 365.2421988 days): the progressed day
// JourNatal + n + (equation of time at birth - equation of time on day n) / 24 for the whole
// years n; the MC and Ascendant (radians) of the meridian advanced from that day's to the next
// day's over the fraction of the year, at the birth place (longitude in hours east, latitude in
// degrees).
struct TProgression {
    double JourProgresse;  // UT: the progressed day plus the fraction of the year
    double MC, Ascendant;  // radians
};
TProgression CalculerProgression(double jourNatal, double eqTempsNatal, double age, double longitudeHeures,
                                 double latitude);

// The small ring of the signs of the printed page on the printer's surface, in both variants of
// "Fonds des signes colorés".
void ImprimerPetitZodiaque(int xc, int yc, int r1, int r2, float Start, int TaillePolice);

class TFormTripleRoue : public QWidget {
    Q_OBJECT
public:
    explicit TFormTripleRoue(QWidget* parent = nullptr);

    void FormCreate();

    TImage* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QLineEdit* MaskEditHeure = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "+" 1 an
    QPushButton* BitBtn2 = nullptr;  // "-" 1 an
    QPushButton* BitBtn4 = nullptr;  // "+" 1 mois
    QPushButton* BitBtn3 = nullptr;  // "-" 1 mois
    QLineEdit* Edit1 = nullptr;      // the progressed moment
    QLineEdit* EditAge = nullptr;
    QPushButton* Actualiser_ = nullptr, *Maintenant_ = nullptr, *Imprimer_ = nullptr, *Fermer_ = nullptr;

    // The surface AfficherPositions draws on: the picture's, the printer's while printing, or a
    // test's recording surface.
    TCanvas* CanvasDessin = nullptr;

    double JourNatal = 0;
    float EqTempsNatal = 0;
    double JourTransit = 0;     // UT
    double JourProgresse = 0;   // UT
    double AgeAnnees = 0;
    float AngleDepart = 0;
    int cx = 0, cy = 0;
    int R1 = 0, R2 = 0, R3 = 0, R4 = 0, R5 = 0, R6 = 0, R7 = 0, R8 = 0, R9 = 0, R10 = 0, R11 = 0, Rcopy = 0;

    bool DateTextToJd();
    // Every action's one computation, before anything is drawn: the natal chart again when the
    // program's settings changed since it was computed (its ring, houses and Ascendant), then the
    // transits of the moment spread at `separation`.
    void Calculer(float separation);
    void PositionsTransits(float separation);
    void AfficherPositions();
    void Actualiser();
    void Maintenant();
    void BitBtn1Click(int Tag);
    void Imprimer();

    void DessinerPlanetesNatales(TCanvas& OutPut, int xc, int yc, int r1, int r2, int FontSize, TColor Trait,
                                 TColor Fond, float Start);
    void DessinerPlanetesTransit(TCanvas& OutPut, int xc, int yc, int r1, int r2, int FontSize, TColor Trait,
                                 TColor Fond, float Start, uint8_t Indice1, uint8_t Indice2);
    void ImprimerPlanetesNatales(TCanvas& OutPut, int xc, int yc, int r1, int r2, int FontSize, float Start);
    void ImprimerPlanetesTransit(TCanvas& OutPut, int xc, int yc, int r1, int r2, int FontSize, float Start,
                                 uint8_t Indice1, uint8_t Indice2);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // What one action computed for the wheel, which every drawing of it reads: the tables as the
    // natal and transit rings are drawn from them, then as the progressed ring is, each with the
    // count of the glyphs it spread, and the natal chart's start angle. The picture is drawn again
    // from it at each of its sizes.
    struct TRoueTriple {
        TEtatTheme transits, progresses;
        uint8_t nbTransits = 0, nbProgresses = 0;
        float angleDepart = 0;
    };
    TRoueTriple Roue;
    // The progressed angles, the transits (on paper those of the moment spread at 5°, and the
    // progressed day without the equation of time) and the progressed bodies of the moment.
    TRoueTriple CalculerRoue(bool papier);
    // The wheel of `roue` on `c` (the picture's, or the printer's page); it asks the library
    // nothing, and the tables get back what they held.
    void DessinerRoue(TCanvas& c, const TRoueTriple& roue);
    // The radii and centre of the wheel on the picture at its size.
    void MesurerRoue();
    // The picture drawn again, at its size, from what the last action computed.
    void RedessinerImage();
    // The natal chart the window opened on, computed again under the settings of each action.
    TRadixSelonReglages Natal;
    // The glyphs of the outer set (the transits', then the progressed ones') as last spread: the
    // bodies the settings select now, whatever the chart's own count held at the opening.
    uint8_t NbGlyphesExt = 0;
    // The natal chart under the settings of the moment: its reference columns, its cusps (the
    // chart's own, which the wheel's houses are drawn from) and the wheel's start angle.
    void NatalSelonReglages();
    // The progressed angles' degree labels: the rings' pointers pass behind them.
    std::vector<QRect> BoitesDegresAxes;
    // The radii of the circles that part the rings (natal, progressed, transits, signs) of the
    // wheel being drawn: its rings' labels keep off them.
    std::vector<int> CerclesAnneaux;
    // The outlines of the progressed Ascendant's arrowhead and of the MC's half disc on the wheel
    // being drawn: the degree labels keep off them as off the lines.
    std::vector<QLineF> PointesAiguilles;
    void Anneau(TCanvas& c, int xc, int yc, int r1, int r2, int taille, bool natal, uint8_t indice1,
                uint8_t indice2, bool papier);
    void MomentPresent();
};
