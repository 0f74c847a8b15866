// Labels of a wheel written where nothing is drawn yet: the wheels write their degree labels last,
// each at the nearest free place to the one its ring gives it.
#pragma once

#include <QPoint>
#include <QString>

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
