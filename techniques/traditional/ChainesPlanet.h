// The dispositor structure of a chart as a graph: one disc per planet and an arrow from each
// planet's domicile ruler to the planet. Discs are coloured by their part in the structure (in
// their own sign, in mutual reception, on a loop of rulers, at the end of a chain); the user
// drags them, restores the automatic layout, aligns the graph on a grid, prints and copies it.
// The structure and the layouts are functions of the planets' signs, testable without a window.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Canvas.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;

// Link codes between two planets a and b, kept both ways.
enum : uint8_t { LienAucun = 0, LienReception = 1, LienMaitre = 2 /* a rules b */, LienMaitrise = 3 /* b rules a */ };

constexpr TColor CouleurDomicile = 0x80FF80;
constexpr TColor CouleurReception = 0x00FFFF;
constexpr TColor CouleurBoucle = 0xCD9BFF;
constexpr TColor CouleurBoutChaine = 0xCAF0FF;
constexpr TColor CouleurSansDignite = 0xC8C8C8;

// The drawing is a square of this side; discs first stand on a circle of radius 280 around its
// middle.
constexpr int CoteChaines = 700;

// Rulers of Aries .. Pisces (index 1..12), planets numbered 1 Sun .. 10 Pluto; the modern ones,
// with Pluto, Uranus and Neptune for Scorpio, Aquarius and Pisces, are the statistics' table.
extern const uint8_t MaitresTraditionnels[13];
extern const uint8_t MaitresModernes[13];

struct TStructureChaines {
    int NbPlanetes = 7;
    std::array<std::array<uint8_t, 11>, 11> Liens{};
    std::array<TColor, 11> Couleurs{};
    std::array<int, 11> ElementsPlanetes{};  // sign mod 4: 1 fire, 2 earth, 3 air, 0 water
    std::vector<int> Boucle;                 // the loop found last, in ruling order
};

// Links, colours of domicile, reception and loops, and the loop, from the planets' signs
// (index 1..nbPlanetes).
TStructureChaines CalculerChaines(const std::array<int, 11>& signes, int nbPlanetes, const uint8_t* maitres);
// Disc k on the circle of radius 280, the Sun just below the left end of the horizontal diameter,
// the others counter-clockwise.
std::array<QPoint, 11> DispositionCercle(int nbPlanetes);
// The arrangement that ends the automatic layout: chain ends turn cream, discs in their own sign
// go to the top row from the left, discs in reception to the top row from the right, and the
// loop (three planets or more) to the inner circle. The centres are not yet aligned.
void ArrangerPastilles(TStructureChaines& s, std::array<QPoint, 11>& centres, int rayonPastille);
// Moves the bounding box of the centres to the middle of the drawing and snaps every coordinate
// to a grid of Round(1.5 × the disc radius).
void AlignerCentrer(std::array<QPoint, 11>& centres, int nbPlanetes, int rayonPastille);
// The point of a's rim facing b and the point of b's rim facing a.
void PointsDeContact(QPoint a, QPoint b, int rayon, QPoint& surA, QPoint& surB);
// A line with a filled head at its end (and one at its start with `deuxTetes`), pen width w.
void TracerFleche(TCanvas& c, QPoint debut, QPoint fin, bool deuxTetes, TColor couleur, int w);
// Every link as an arrow from the ruler to the planet it rules, a double-headed one for a
// reception.
void DessinerLiens(TCanvas& c, const TStructureChaines& s, const std::array<QPoint, 11>& centres, int rayon,
                   TColor couleur, int largeur);

class TFormChPlanet : public QWidget {
public:
    explicit TFormChPlanet(QWidget* parent = nullptr);
    ~TFormChPlanet() override;

    QWidget* PaintBox1 = nullptr;  // the 700 x 700 drawing
    QButtonGroup* RadioGroupNombre = nullptr;  // 0 "7 (personnel)", 1 "10 (collectif)"
    QPushButton* BtnRestaurer = nullptr;
    QPushButton* ButtonCentrer = nullptr;
    QPushButton* ButtonImprimer = nullptr;
    QPushButton* ButtonFermer = nullptr;
    QCheckBox* CheckCouleurs = nullptr;         // "Impression couleurs"

    TStructureChaines Structure;
    std::array<QPoint, 11> Centres{};
    std::array<int, 11> Signes{};
    int RayonPastille = 0;
    int PastilleChoisie = 0;
    QImage FondChaines, DessinChaines;

    void BtnRestaurerClick();
    void ButtonCentrerClick();
    void ButtonImprimerClick();
    // The discs drawn on `DessinChaines`, disc k on top (0: in planet order).
    void RedessinerPastilles(int k);
    // The picture the window shows: the discs and the red arrows.
    QImage ImageAffichee() const;
    void PresserSouris(QPoint p);
    void DeplacerSouris(QPoint p);
    void RelacherSouris(QPoint p);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

