// Labels of a wheel written where nothing is drawn yet: the wheels write their degree labels last,
// each at the nearest free place to the one its ring gives it.
#pragma once

#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Canvas.h"

// The centre for a label `texte` of half size (hw, hh) (its own size in the surface's font when
// larger, since it is written from the box's corner) wanted at `rayon` along `angle` about
// (X, Y): there, or the nearest place out along its radius and aside along its ring where its box
// meets nothing already drawn on the surface (texts, glyphs and retrograde marks, axes, cusp
// lines, arrowheads, rings and discs) and stays inside it. On a surface that does not remember
// what it shows, or failing such a place, stepped out along its radius until it leaves free every
// glyph and retrograde mark of the wheel the surface keeps about that centre
// (TCanvas::GlyphesRoue).
QPoint CentreLibreSurRoue(const TCanvas& canvas, int X, int Y, int rayon, double angle, int hw, int hh,
                          const QString& texte);

// The centre for a text of half size (hw, hh) wanted at `rayon` along `angle` about (X, Y): the
// nearest place along its ring, then a little in or out, where its ink meets nothing the surface
// already shows (the axes and cusp lines that cross a ring: a crowded house leaves its labels
// beside them, not on them); failing one, CentreLibreSurRoue. `etendue`, when not empty, is the
// ink's box about the centre (a glyph with its retrograde mark), else the text's box from
// (-hw, -hh). The box keeps out of the disc of radius `dedans` about the centre (where a ring's
// pointers end: a pointer drawn later then crosses none of its labels), at each place along the
// ring just clear of it too where the steps out miss the narrow band beyond it.
QPoint PlaceLibreSurAnneau(const TCanvas& canvas, int X, int Y, int rayon, double angle, int hw, int hh,
                           const QString& texte, QRect etendue = {}, double dedans = 0);

// Whether the box lies wholly on one side of the line through (X, Y) along the surface angle `phi`
// (counted anticlockwise, 0 to the right), `marge` pixels from it at least.
bool BoiteHorsLigne(int X, int Y, const QRect& boite, double phi, double marge);

// The centre for a text of half size (hw, hh) wanted at `rayon` along `angle` about (X, Y): the
// nearest place along its ring, then a little in or out, where its box stays clear of the
// `lignes` through the centre (as angles on the surface) and of the texts already written (and
// from a number beside it on its line, which would read as one with it); a house crowded about an
// axis leaves its labels beside the axis, not on it. Made for wheels whose rings are filled discs,
// which leave CentreLibreSurRoue no place free. `etendue`, when not empty, is the ink's box about
// the centre (a glyph with its retrograde mark), else the text's box from (-hw, -hh). `traits` are
// strokes of any direction it keeps clear of too (the pointers of another ring that run across
// this one), and the disc of radius `dedans` about the centre (where a ring's pointers end: a
// pointer drawn later then crosses none of its labels). Failing such a place, the wanted one.
QPoint PlaceLibreHorsLignes(const TCanvas& canvas, int X, int Y, int rayon, double angle, int hw, int hh,
                            const QString& texte, const std::vector<double>& lignes, QRect etendue = {},
                            const std::vector<QLineF>& traits = {}, double dedans = 0);

// What a house numeral keeps off besides its house's cusps and its band's circles: the `traits`
// (the hands that cross the house), `marge` pixels off them and off the cusps (none given: two at
// the surface's scale), `blanc` pixels about its ink from every text (a numeral a blank from a
// degree reads with it: « IX 09° »), and with `horsDessin` every stroke the surface shows so far,
// a filled shape by its outline (a ring's pointers, an axis's arrowhead, a cusp of another chart
// that stops at its own ring).
struct TRetraitNumeral {
    std::vector<QLineF> traits;
    double marge = 0;
    int blanc = 0;
    bool horsDessin = false;
};

// The centre for a house numeral whose ink is `encre` about it, wanted at `rayon` in the middle of
// its house, the sector from `debut` anticlockwise to `fin` (angles on the surface): the nearest
// place to the middle along its ring, and at each step in or out of it, where its ink stays inside
// the sector off both cusps, between the circles of radii `dedans` and `dehors` (two pixels off
// them at the surface's scale), inside the surface, clear of what `retrait` names and of the texts
// already written (a number beside it too; `versCoin` leads from the centre to the text's
// corner). Read in a neighbouring house, a numeral names the wrong house: nothing when its house
// leaves it no such place.
std::optional<QPoint> PlaceNumeralDansSecteur(const TCanvas& canvas, int X, int Y, int rayon, double debut, double fin,
                                              const QRect& encre, const QString& texte, QPoint versCoin,
                                              const TRetraitNumeral& retrait, double dedans, double dehors);

// Where a house too narrow leaves its numeral no such place: the nearest to its middle, in the
// same band, clear of the texts, whose ink's centre stays inside its house; failing one, its
// middle.
QPoint PlaceNumeralPresDuMilieu(const TCanvas& canvas, int X, int Y, int rayon, double debut, double fin,
                                const QRect& encre, const QString& texte, QPoint versCoin, double dedans, double dehors);

// The top-left corner nearest to `voulu`, within `portee` pixels, where a text of size `taille`
// meets nothing the surface already shows and stays inside `zone`: a graph's letters and marks
// stand beside its curves and grid lines, not on them. Up first, then round both ways. `voulu`
// itself on a surface that does not remember what it shows; nothing when no such place lies
// within reach.
std::optional<QPoint> CoinLibrePres(const TCanvas& c, QPoint voulu, QSize taille, const QString& texte,
                                    const QRect& zone, int portee);

// The gap between two inks' nearest points (0 where they meet).
double EcartEncres(const QRect& a, const QRect& b);

// Whether a label whose ink is `encre` stands nearer the glyph `glyphes[sien]` (its ink, with its
// retrograde mark's) than any other of `glyphes`, by more than the pixel or two an ink's measure
// shifts by (a sixth of the label's height at least): read beside it, not beside a neighbour.
bool PresDeSonGlyphe(const QRect& encre, const std::vector<QRect>& glyphes, size_t sien);

// Where a ring crowded about a glyph leaves its label `texte` no place along the ring nearer its
// glyph than its neighbours: the free place whose ink (in the surface's font) stands nearest the
// ink of `glyphes[sien]`, all round it, that PresDeSonGlyphe gives to that glyph, the nearest the
// wanted centre `voulu` among equals. Its box `etendue` (about the centre) keeps beyond the radius
// `dedans` about (X, Y) (where the pointers, drawn after, end) and within `dehors` (the ring's
// outer circle), inside the surface and off everything drawn. Nothing on a surface that does not
// remember what it shows, or when no such place lies within a few of the label's heights.
std::optional<QPoint> PlacePresDeSonGlyphe(const TCanvas& c, int X, int Y, double dedans, double dehors,
                                           const std::vector<QRect>& glyphes, size_t sien, QPoint voulu,
                                           const QString& texte, const QRect& etendue);

// The same places in the same order, each handed to `retenir` until it keeps one (returns true):
// labels placed together keep off each other's places too.
void ParcourirPlacesPresDeSonGlyphe(const TCanvas& c, int X, int Y, double dedans, double dehors,
                                    const std::vector<QRect>& glyphes, size_t sien, QPoint voulu, const QString& texte,
                                    const QRect& etendue, const std::function<bool(QPoint)>& retenir);
