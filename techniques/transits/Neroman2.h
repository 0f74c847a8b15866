// The evolutive-transits window: the sky of a chosen moment around the natal chart, with houses
// cast for a sidereal time that runs back from the natal one by an arc growing with the logarithm
// of the age (three laws), the natal direct plexus, and a 14 x 14 grid of transit aspects; one
// printed page. The arc of the laws and the longitude of an evolutive MC or Ascendant are pure
// functions, shared with the ninety-year spiral.
#pragma once

#include <QRect>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "techniques/commun/RadixReglages.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class TImage;
class TKStringGrid;

// --- The evolutive laws ------------------------------------------------------------------------

// The arc in degrees, [0, 360), by which the evolutive sidereal time has run back from the natal
// one at the age (years) under the law: 0 "Dom Néroman", 1 "Armor", 2 "Duval". Each law is
// c ln(age + d) + e with e = -c ln(d), so the arc is 0 at birth.
double ArcEvolutif(uint8_t formule, double age);
// The longitude (radians, [0, 2 pi)) of the MC (fatum) or of the Ascendant of a RAMC (radians)
// at the latitude (radians) under the obliquity (radians); x is cos MARC, whose sign picks the
// quadrant.
double CalculLongitude(bool Fatum, double MARC, double x, double lat, double obliquite);

// The natal direct plexus: the points of the Sun and the Moon, then each planet's conjunction,
// square (both ways), trine and opposition points that fall in a sign the planet rules or is
// exalted in (once per matching sign), then each planet from Mercury on within 3° of such an
// aspect to the Ascendant, the MC, the North Node or the Black Moon. From column 6.
struct TLignePlexus {
    std::string Libelle;  // symbol-font text: aspect and planet letters
    double Longitude;     // radians
};
std::vector<TLignePlexus> PlexusDirect();

class TFormNeroman2 : public QWidget {
    Q_OBJECT
public:
    explicit TFormNeroman2(QWidget* parent = nullptr);

    void FormCreate();

    TImage* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QLineEdit* MaskEditHeure = nullptr;
    QLineEdit* MaskEditorbe = nullptr;
    QPushButton* SpeedButton12 = nullptr;  // "Maintenant"
    QPushButton* BitBtn2 = nullptr;        // calculate
    QPushButton* Pas[11] = {};             // stepping buttons by Tag 1..10
    QPushButton* BtnTransitNatal = nullptr;
    QPushButton* BtnTransitTransit = nullptr;
    QPushButton* BtnImprimer = nullptr;
    QPushButton* BtnOptions = nullptr;
    QPushButton* SpeedButton7 = nullptr;  // "Fermer"
    QFrame* PanelOptions = nullptr;
    QGroupBox* RadioGroupFormule = nullptr;
    QRadioButton* Formules[3] = {};
    QGroupBox* RadioGroupTransitNatal = nullptr;
    QRadioButton* TransitNatal[2] = {};
    QGroupBox* RadioGroupTransitTransit = nullptr;
    QRadioButton* TransitTransit[2] = {};
    QPushButton* Button1 = nullptr;  // "Ok"
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    TKStringGrid* GridNew = nullptr;
    TKStringGrid* GridPlexus = nullptr;

    // Tests draw on a recording surface: while set, the screen drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    uint8_t Formule = 0;         // 0 "Dom Néroman", 1 "Armor", 2 "Duval"
    uint8_t PremierTransit = 5;  // first transiting point of the aspect grids
    float OrbeAspects = 0;       // radians
    std::vector<float> Plexus;   // radians, in the order found
    uint8_t NbPlexus = 0;
    double JourTransit = 0;
    double TSEvolutif = 0;  // radians
    double ArcCourant = 0;  // degrees
    int r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0, r10 = 0, r11 = 0, r12 = 0;
    int xc = 0, yc = 0;
    float Depart = 0;
    int TailleCase = 0;
    TColor CouleurMaisonsNatales = 0;
    // The first grid column of the last grid drawn (5, 1 or 7), for tests and the page.
    int PremiereColonneGrille = 0;

    bool DateTextToJd();
    void PositionsTransit();
    void CalculerPlexus();
    // The wheel of the last computation, its aspect grid left empty: no grid drawn since.
    void Afficher();
    // The wheel's radii and centre for the picture's size.
    void MesurerRoue();
    // The wheel at the picture's size, the grid's empty frame under it.
    void DessinerRoue();
    // The grid the last action drew, if any, with its orb, over the empty frame.
    void DessinerGrilleNeroman();
    void NettoyerGrille();
    void AspectsTransitNatal();
    void AspectsTransitTransit();
    void AffichePointesAngles(TCanvas& Destination, int x, int y, int r, int rmais, int rmc, float Start1,
                              uint8_t Indice);
    void AfficherDegresAnglesNatals(TCanvas& Destination, int x, int y, int R, int Fontsize, float Start1);
    void AfficherDegresAnglesEvolutifs(TCanvas& Destination, int x, int y, int R, int Fontsize, float Start1);
    void DessinerPlanetesInterieur(TCanvas& Destination, int x, int y, int R2, int R3, int R4, int R5, int R6,
                                   int Fontsize, float Start1);
    void DessinerPlanetesTransit(TCanvas& Destination, int x, int y, int R2, int R3, int R4, int R5, int R6,
                                 int Fontsize, float Start1);
    void DessinerMaisonsEvolutives(TCanvas& Destination, int x, int y, int ra, int rb, int ArialFontSize,
                                   TColor PenCouleur, float Dep);
    void DessinerPlexus(TCanvas& Output, int x, int y, int r, float Start);
    void Imprimer();

    void BitBtn2Click();
    void SpeedButton1Click(int Tag);
    void SpeedButton12Click();
    void BtnOptionsClick();
    void Button1Click();
    void RadioGroupFormuleClick();
    void BtnTransitNatalClick();
    void BtnTransitTransitClick();
    void BtnImprimerClick();
    void Image1Click();
    void GridNewClick();
    void GridPlexusClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The natal chart the window opened on, computed again under the settings of each action.
    TRadixSelonReglages Natal;
    // The aspect grid the picture shows.
    enum class TGrilleNeroman { Aucune, TransitNatal, TransitTransit };
    TGrilleNeroman grilleAspects_ = TGrilleNeroman::Aucune;
    // The natal chart under the settings of the moment: its ring spread again, its cusps (the
    // chart's own, which the natal houses are drawn from), the wheel's start angle and the plexus.
    // True when it was computed again: the evolutive houses, written over the reference cusps,
    // are then to be computed again too.
    bool NatalSelonReglages();
    TCanvas& Dessin();
    // The grid of one kind (natal or transit rows) at the cells' origin on a surface.
    void AspectsGrille(TCanvas& c, bool natal, int X, int Y, int taille, int rLignes, int cx, int cy,
                       float depart, bool imprimante);
    void CadreGrille(TCanvas& c, int X, int Y, int taille, bool imprimante);
    void EtiquettesGrille(TCanvas& c, int X, int Y, int taille, bool natal);
    void DegresAngles(TCanvas& c, const float* cuspides, int x, int y, int R, int taille, float start,
                      TColor couleurImpression);
    void Recalculer(bool grille);
    void AnneauGlyphes(TCanvas& c, bool natal, int x, int y, int R2, int R3, int R4, int R5, int R6, int Fontsize,
                       float Start1);
    // The natal house numerals and the natal angles' degrees of the drawing under way, where the
    // transit chart's axes and pointers, drawn across the natal rings, go round them.
    std::vector<QRect> EcritsNatals;
};
