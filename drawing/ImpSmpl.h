// The printed chart pages: the A4 page with its aspect grid or its rulers, the reduced page, the
// A5 page, the bi-wheel of the technique windows, the empty sign wheel and the derived chart, with
// the printed aspect grid, aspect lines and ruler positions they share.
//
// Every page draws on Printer().Canvas() in printer pixels measured from the page size and from
// the text sizes of the printer's fonts; each opens and closes its own print job except the
// bi-wheel, whose caller owns the job. A page that fails after its job has begun aborts the job
// (nothing half printed reaches the printer) and then shows a French error box.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TCanvas;
struct TAspectFutur;

// What the A4 page prints of the chart window of the active chart: column 1 of its
// GridPassion (rows 0 to 4) and columns 0 and 1 of its GridLilith (rows 0 to 2).
struct TGrillesFenetreTheme {
    std::array<QString, 5> Passion;
    std::array<QString, 3> LilithTitres;
    std::array<QString, 3> LilithValeurs;
    // Columns 0 to 3 of every data row of its NewGrid: the directions of the Ascendant
    // through the terms.
    std::vector<std::array<QString, 4>> Directions;
};
// Set by the window layer: fills the texts from the chart window whose chart is active, when the
// chart printed is its chart; false (the places stay empty) when there is none. A function's own static, so that a unit's start-up
// code may set it whatever order the units are initialised in.
std::function<bool(TGrillesFenetreTheme&)>& LireGrillesFenetreTheme();

// --- Pages -------------------------------------------------------------------------------------

// The current chart on a portrait page: header, data block, wheel, and the aspect grid with its
// lines (or, with `regles`, the compact grid and the two rulers). `spatioTemporel`: the synastry's
// space-time chart, whose record's comment is the title, without the "NATAL" line.
void ImprimerA4(bool regles = false, bool spatioTemporel = false);
// The current chart in a square frame on the upper or lower half of the page ("Haut de page ?").
void ImprimerReduit();
// The current chart, computed again, on half a page, with a solar return's future aspects found
// from it.
void ImprimerA5();
// The chart the tables hold on half a page, with `futurs` under it when it is a solar return's.
void ImprimerA5(const std::vector<TAspectFutur>& futurs);
// The wheel half of a bi-wheel page inside a job opened by the caller: the reference chart
// (column 6, CuspidesRadix) inside, the second chart (column 1, Cuspides) outside, and the empty
// frame of a 16 x 16 aspect grid (none for a solar return "RS", nor when the caller draws a grid
// of its own: `avecGrille` false). `entete`, when not empty, is the box of the page's header lines,
// written after the wheel: its labels keep off it as off the grid.
void ImprimerBiRoue(int gauche, int haut, int R1, int R2, int rayonInutilise, int R3, int Rm, int X, int Y,
                    int b, float depart, bool avecGrille = true, const QRect& entete = {});
// An empty sign wheel with sign N (1 = Aries .. 12 = Pisces) at the left. Nothing outside 1..12.
void ImprimerRoueVierge(uint16_t N);
// The current chart derived on radical house N. False, printing nothing, outside 1..12.
bool ImprimerThemeDerive(uint8_t N);

// The traditional assessment of the current chart (computed with houses and copied to the
// reference columns) on a portrait page: wheel, degree ruler, declination scale, dignities and
// almutens from the dignity scoring's files, rulers of the year, day and hour, sorted aspects,
// prenatal syzygies and secondary points. The scoring runs first: when it fails (its options
// or its files) an error box names the file and nothing is printed.
void ImprimerA4Dignites();
struct TDignitesAlmutens;
// The five working files of the dignity scoring (core/Dignites.h), as the pages read them.
struct TFichiersDignites {
    std::string dignites;  // 49 bytes
    std::string maisons;   // 60 bytes
    std::vector<std::vector<uint8_t>> almutensPlanetes, almutensMaisons;
    std::vector<int> figuris;  // the highest score, then Sun to Saturn
};
// The tables of a scoring as the pages read them, from its value: what an action scored is what
// it draws, never read back through the working files.
TFichiersDignites FichiersDignites(const TDignitesAlmutens& scoring);
// The almuten panels of the traditional pages, on any surface: the dignities of the seven
// planets, the Ascendant and the Part of Fortune (ten rows of cells cw x rh, top at tPlanetes)
// and the almutens of the twelve houses (top at tMaisons), frames of pen `cadre`, inner lines of
// pen `lignes`.
void DessinerPanneauxAlmutens(TCanvas& c, const TFichiersDignites& f, int x, int tPlanetes, int tMaisons, int cw,
                              int rh, int cadre, int lignes);
// A natal chart for traditional work: wheel, directions of the Ascendant through the terms
// (from the chart window of the active chart), essential dignities of the planets, the
// Ascendant and the Part of Fortune, almutens of the houses, longitudes and antiscia, ten Arabic
// parts, the eclipses around the birth and a longitude ruler.
void ImprimerAlmutenDirections();

// The sorted aspect list of the dignities page: glyph text, orb text and sort key (separating
// aspects by their orb, then applying ones, each group closest first).
struct TAspectTrie {
    QString glyphes, orbe, cle;
};
// The aspects of planets 1 to 10 (column 1) that the page lists, sorted; with a canvas, their
// lines drawn inside the wheel of radius r about (cx, cy), rotated by E.
std::vector<TAspectTrie> AspectsDignites(TCanvas* c, int cx, int cy, int r, float E);
// Whether aspect n (separation diff, radians) between points i < j applies: point i is the moving
// one, except the Sun with Mercury or Venus (these move) and the Sun with the Moon, judged from
// column 6 with the Moon ahead of the Sun (luneDevant, the dignities page) or behind it (the A4
// aspect grid) taken as the separating side.
bool AspectAppliquant(int i, int j, int n, float diff, bool luneDevant);
// The year ruler's letter on the dignities page: the ruler of the natal Ascendant's sign for a
// natal chart (its sign read from column 6, the chart's reference copy), for a solar return the
// ruler of the sign of the profected natal Ascendant the page writes (`AscendantProfecte`); "-" for
// every other chart. Writes nothing.
QString LettreMaitreAnnee();

// --- Shared printed aspects and rulers ---------------------------------------------------------

// The compact 10 x 11 aspect grid at (gx, gy) and the aspect lines inside the wheel.
void ImprimerGrilleAspects(TCanvas& canvas, int gx, int gy, int X, int Y, int R, int inutilise1, int inutilise2,
                           float depart);
// The aspect lines of a column of Positions inside a printed wheel.
void ImprimerLignesAspects(TCanvas& canvas, int inutilise1, int inutilise2, int X, int Y, int R, uint8_t colonne,
                           uint8_t inutilise3, float depart);
// Ruler positions of points 1 to 15: mode 1 the degree within the sign times the scale plus the
// left offset; mode 4 column 4 of Positions as it stands. Also copied into AnglesGlyphes[1..15],
// with PointsGlyphesExt[p] = p. Pure apart from those arrays.
// Unspread ruler position of points 1 to 15, in pixels ([1..15]).
using TPositionsRegle = std::array<float, 16>;
TPositionsRegle CalculerPositionsRegle(int gauche, uint8_t mode, float echelle);
// Sorts AnglesGlyphes[1..15] (with PointsGlyphesExt) and pushes apart the positions closer than
// the gap, towards the side of the span that has more room.
void EtalerPositionsRegle(uint8_t ecart, int debut, int longueur);
