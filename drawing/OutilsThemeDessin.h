// The drawing half of the chart tools: the parts of a chart wheel (sign ring, houses, axes,
// glyphs with their degree labels, aspect lines and aspect grids), small tables, and copies of a
// picture to the clipboard. The same routines draw on a window's picture and on the printer's page;
// they read the chart and the options from the chart state and leave pen, brush and font as they
// last set them.
//
// A longitude L at radius r of a wheel centred on (X, Y) with start angle s stands at
// (X + r cos(L + s), Y - r sin(L + s)), each coordinate rounded (halves to even): longitudes run
// counter-clockwise and angle 0 of the surface is at 3 o'clock.
#pragma once

#include <QLineF>
#include <QPoint>
#include <QSize>
#include <QRect>
#include <QString>
#include <utility>
#include <vector>
#include <cstdint>

#include "core/OutilsThemeCalcul.h"
#include "platform/Canvas.h"

class QTableWidget;

// Print the sign ring with sectors filled in the element colours ("Fonds des signes colorés").
extern bool FondsSignesColores;

// --- Conventions --------------------------------------------------------------------------------

// The canvas point of an angle (radians, start angle already added) at a radius.
QPoint PointRoue(int X, int Y, double rayon, double angle);
// The radius at which a label of size `etiquette`, centred along `angle`, clears a glyph of size
// `glyphe` centred at `rayonGlyphe` on the same angle: at the sides their half widths apart, at
// the top and bottom their half heights.
double RayonApresGlyphe(double rayonGlyphe, double angle, QSize glyphe, QSize etiquette);
// The point along the ray from (X, Y) through `P`, nearest to `P`, where the box `boite` (about
// the point) lies wholly between the circles of radius `interieur` and `exterieur`: a label of a
// ring kept off the ring's circles. Where the box fits nowhere, `P` itself (a label larger than
// its ring stands across it as it always did); `loge`, when given, says whether it fits.
QPoint CentreDansAnneau(int X, int Y, QPoint P, const QRect& boite, double interieur, double exterieur,
                        bool* loge = nullptr);
// The radius at which a box of size `boite`, centred along `angle`, reaches the circle of radius
// `rayon` about the same centre with its farthest corner: nearer in, the box lies inside it.
double RayonDansCercle(double rayon, double angle, QSize boite);
// Point p is on display: chosen among the points shown and available (its ephemeris answered).
bool PointAffiche(int p);
// A straight line between two points (a line ends one pixel short, as every canvas line does).
void Ligne(TCanvas& c, QPoint a, QPoint b);
void Ligne(TCanvas& c, int x1, int y1, int x2, int y2);
// The same line broken where it would run through one of the boxes (grown by `marge` pixels): a
// pointer that stops short of its own glyph, a line that passes behind the labels on its way.
void LigneHorsBoites(TCanvas& c, QPoint a, QPoint b, const std::vector<QRect>& boites, int marge);
// The same line kept out of the boxes (grown by `marge` pixels) without cutting it around a label:
// it stops short of a box it would start or end in (a pointer short of its own glyph) and bends
// round, beside it, a box it would run through, so that no piece of it runs on, in line, past the
// label's other side; only where both ways round would cross another text the surface already
// shows is it broken as LigneHorsBoites breaks it.
void LigneAutourBoites(TCanvas& c, QPoint a, QPoint b, const std::vector<QRect>& boites, int marge);
// The pieces of that line left to draw, for a line drawn in another style (dashed).
std::vector<std::pair<QPoint, QPoint>> MorceauxHorsBoites(QPoint a, QPoint b, const std::vector<QRect>& boites,
                                                          int marge);
// A line along the radius through an angle (start angle already added), from r1 to r2.
void LigneRadiale(TCanvas& c, int X, int Y, double r1, double r2, double angle);
// The start angle the option Orientation gives: the Ascendant on the left ("o", with houses),
// 0° Aries on the left ("o" without houses, "n") or on the right ("d").
float AngleDepartTheme(double ascendant);

// On the printer's surface: pen width 1, black, solid; brush white, clear.
void ReinitialiserCrayonImprimante();
void DessinerQuadrillage(TCanvas& canvas, int gauche, int haut, int taille, uint8_t nbColonnes,
                         uint8_t nbLignes);
void DessinerTraitsPlanetes(TCanvas& canvas, int X, int Y, int rayon, int epaisseur, float depart);

// A page's or a grid's font in one call (name, size, colour, style, upright), so that no text
// inherits a slant, a colour or a style left by the text drawn before.
void PolicePage(TCanvas& c, const QString& nom, int taille, TColor couleur = 0, TFontStyles style = 0);
// The product's footer of a page, in the canvas's font: the banner on the line whose top is `haut`,
// the author's line under it, both ending `retrait` letter widths short of `droite`. Each is a text
// of its own, a line apart, so that no page writes the two as one ("Vespra 8.6Vespra, AGPL-3.0").
void EcrirePiedDePage(TCanvas& c, int droite, int haut, int retrait = 3);

// --- Sign ring ----------------------------------------------------------------------------------

void DessinerCouronneSignes(TCanvas& canvas, int X, int Y, int rayonInterieur, int rayonExterieur,
                            float depart, uint8_t taillePolice);
// The same ring, its circles and glyphs in `trait`: a page with an ink of its own (black lines)
// draws with it, whatever ink the program's settings give the chart windows.
void DessinerCouronneSignes(TCanvas& canvas, int X, int Y, int rayonInterieur, int rayonExterieur,
                            float depart, uint8_t taillePolice, TColor trait);
// The boxes of the sign glyphs DessinerCouronneSignes (or, on the page, ImprimerCouronneSignes)
// last wrote on the canvas about (X, Y), for a pointer across the ring to pass behind them (none
// if that ring is not the last drawn there).
std::vector<QRect> BoitesSignesRoue(const TCanvas& c, int X, int Y);
void ImprimerCouronneSignes(int X, int Y, int rayonInterieur, int rayonExterieur, float depart,
                            uint8_t taillePolice);
void ImprimerCouronneSignesColoree(int X, int Y, int rayonInterieur, int rayonExterieur, float depart,
                                   uint8_t taillePolice);

// --- Houses and axes ----------------------------------------------------------------------------

// The names of the angles stand clear of the cusps' degree labels of size `degres` on the ring
// `rayonDegres` when one is given.
void DessinerRoueMaisons(TCanvas& canvas, int X, int Y, int rayonInterieur, int rayonCercle,
                         int taillePolice, TColor couleur, float depart, int rayonDegres = 0,
                         QSize degres = QSize());
// The boxes of the house numerals and of the names of the angles DessinerRoueMaisons writes about
// (X, Y) outside its circle `cercle` in its size `taille` (no cusp degrees given): for a page that
// keeps its other texts clear of them.
std::vector<QRect> BoitesRoueMaisons(TCanvas& canvas, int X, int Y, int rayonCercle, int taillePolice, float depart);
void DessinerRoueMaisonsDerivees(TCanvas& canvas, int X, int Y, int rayonInterieur, int rayonCercle,
                                 int taillePolice, TColor couleur, float depart, uint8_t premiereMaison);
void DessinerMaisonsChiffrees(TCanvas& canvas, int X, int Y, int secondRayon, int rayonCercle,
                              int taillePolice, TColor couleur, float depart);
void DessinerAxes(TCanvas& canvas, int X, int Y, int R, int r, int tailleMarque, float depart,
                  uint8_t drapeauCouleur);
void DessinerAxesBiRoue(TCanvas& canvas, int X, int Y, int R, int rayonVert, int rayonBleu,
                        int rayonInutilise, int tailleMarque, float depart, double ascendant, double mc);
// The Ascendant dart and the Descendant tail at radius R, in the current pen and brush.
void DessinerFlechesAscendant(TCanvas& canvas, int X, int Y, int R, double ascendant);
// The MC half disc of radius m centred at R - m (round side outward) and the IC disc of diameter m.
void DessinerMarquesMilieuDuCiel(TCanvas& canvas, int X, int Y, int R, int m, double mc);
// The outlines of the Ascendant's arrows and of the MC's and IC's marks DessinerAxesBiRoue draws
// at radius R (marks of size m), as the strokes a text beside them keeps clear of.
std::vector<QLineF> ContoursAxesBiRoue(int X, int Y, int R, int m, double ascendant, double mc);
void EcrireNomsAngles(TCanvas& canvas, int X, int Y, int rayon, float depart, int rayonDegres = 0,
                      QSize degres = QSize());

// --- Planet glyphs and degree labels ------------------------------------------------------------

// One ring's labels (angle, text), each a level box of half-sizes `hw` × `hh`, spread to clear
// each other and centred on the ring at radius `rayon`; `horsGlyphes` steps a label out of the
// glyphs and retrograde marks the wheel drew there.
void EcrireLabelsEtales(TCanvas& canvas, int X, int Y, int rayon, float depart, int hw, int hh,
                        std::vector<std::pair<float, QString>> labels, bool horsGlyphes);

void DessinerPlanetesRoue(TCanvas& canvas, int X, int Y, int rayonInutilise, int rayonE, int rayonD,
                          int rayonC, int rayonGlyphe, int taillePolice, TColor couleurTrait,
                          TColor couleurFond, float depart);
// The least radius of a ring whose items reach `portee` pixels from their point, that no glyph of
// DessinerPlanetesRoue at rayonGlyphes (nor its retrograde mark) touches, wherever both stand.
int RayonHorsGlyphes(TCanvas& canvas, int rayonGlyphes, int tailleGlyphes, double portee);
// The least glyph ring of DessinerPlanetesRoue on which the boxes of all the bodies shown stand
// clear of one another.
int RayonGlyphesSuffisant(TCanvas& canvas, int tailleGlyphes);
// The radius for EcrireDegresPlanetes' degree labels beside those glyphs: `voulu`, or further out
// when a label there could touch a glyph or a retrograde mark.
int RayonDegresPlanetes(TCanvas& canvas, int rayonGlyphes, int tailleGlyphes, int tailleDegres,
                        uint8_t avecMinutes, int voulu);
// For a wheel whose glyphs are drawn by other means: their boxes (glyphs and retrograde marks)
// about (X, Y), kept by the canvas (TCanvas::RetenirGlyphesRoue) for CentreLibreSurRoue to keep the
// labels off them.
void RetenirGlyphesRoue(TCanvas& canvas, int X, int Y, std::vector<QRect> boites);
void HachurerConjonctions(TCanvas& canvas, int X, int Y, int R, uint8_t pas, float depart);
void DessinerPlanetesStarLight(TCanvas& canvas, int X, int Y, int rayonInutilise, int rayonE,
                               int rayonD, int rayonC, int rayonGlyphe, int taillePolice,
                               TColor couleurTrait, TColor couleurFond, float depart);
void EcrireDegresPlanetes(TCanvas& canvas, int X, int Y, int rayonCuspides, int rayonPlanetes,
                          int taillePolice, TColor couleurPlanetes, TColor couleurCuspides,
                          TColor couleurBrosse, float depart, uint8_t avecMinutes);
void EcrireDegresFigure(TCanvas& canvas, int X, int Y, int rayon, TColor couleurPolice,
                        TColor couleurBrosse, float depart);
void EcrireDegresAnglesBiRoue(TCanvas& canvas, int X, int Y, int rayon1, int rayon2, float depart,
                              uint8_t colonne1, uint8_t colonne2);

// --- Aspects ------------------------------------------------------------------------------------

// Aspect n holds between two longitudes when their separation (folded to [0, pi]) lies within the
// orb of the aspect's angle (compared in single precision).
bool AspectTient(double l1, double l2, int n, const float* orbes);

// The line of aspect n as printed pages draw it (dash lengths for paper); false when the aspect
// has no line.
bool TracerLigneAspectImprimee(TCanvas& canvas, QPoint a, QPoint b, int n, TColor couleur, int epaisseur);
// The same as a window's wheel draws it (dash lengths for the screen).
bool TracerLigneAspectEcran(TCanvas& canvas, QPoint a, QPoint b, int n, TColor couleur, int epaisseur);

void DessinerGrilleAspects(TCanvas& canvas, int X, int Y, int R, int basGrille, int gaucheGrille,
                           uint8_t colonne1, uint8_t colonne2, int taillePolice, float depart);
// The aspect lines inside the wheel (column 1 of the positions), as the wheel's aspect grid draws
// them; with `seul` not 0, only the aspects of that point, to every point, without glyphs.
void DessinerLignesAspectsCentre(TCanvas& canvas, int X, int Y, int R, float depart, int seul);
void DessinerPetiteGrilleAspects(TCanvas& canvas, int X, int Y, int L, int T, int rayonLignes, int f,
                                 int B, uint8_t colonneColonnes, uint8_t colonneLignes,
                                 int tailleInutilisee, float depart);
void DessinerAspectsAsteroides(TCanvas& canvas, int X, int Y, int R, uint8_t colonnePlanetes,
                               uint8_t colonneAsteroides, float depart);
void ImprimerAspectsAsteroides(TCanvas& canvas, int X, int Y, int R, uint8_t colonnePlanetes,
                               uint8_t colonneAsteroides, float depart);

// --- Tables, columns and copies -----------------------------------------------------------------

// The element and quality table of the counts given (CompterElementsQualites).
void DessinerTableauElements(TCanvas& canvas, int x, int y, int c, int taillePolice, uint8_t inutilise,
                             const TRepartitionElements& RepartitionElements);
void DessinerColonneSignes(TCanvas& canvas, int x, int y, int largeur, int hauteur, uint8_t taillePolice,
                           uint8_t epaisseur, uint8_t couleurs);
// Plain table: columns 0 .. derniereColonne, the header row counted like the others.
void AjusterColonnesStringGrid(QTableWidget& grille, int derniereColonne, int largeurMinimum);

// The place of a label on a flat chart: where it is wanted, else moved up (then down) by whole
// heights until it covers none of the boxes already taken, inside `cadre`. The box is added to
// `prises`.
QRect PlacerEtiquetteLibre(QRect voulue, std::vector<QRect>& prises, const QRect& cadre);
// The same on a surface that remembers what it shows: the nearest place to `voulue`, within
// `portee` pixels, where the label's box meets none of `prises` and nothing already drawn (lines,
// frames, circles, discs, texts), inside `cadre`, so that no line runs on under it; failing one
// (or on a surface that does not remember), PlacerEtiquetteLibre's place. The box is added to
// `prises`.
// With `surFonds`, a filled shape (a sphere's face) counts by its outline only.
QRect PlacerEtiquetteDegagee(const TCanvas& canvas, QRect voulue, std::vector<QRect>& prises, const QRect& cadre,
                             int portee, bool surFonds = false);
void CopierCercle(TCanvas& canvas, int X, int Y, int R);
void CopierRectangleEchelle(TCanvas& canvas, const TRect& rect, int W, int H, float echelle);
void CopierRectangle(TCanvas& canvas, const TRect& rect, int W, int H);
