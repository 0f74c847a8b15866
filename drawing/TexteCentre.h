// A text written centred on a point, the way the wheels, graphs and tables of the technique
// windows label their marks: half its measured width to the left, half its height above.
#pragma once

#include <QPoint>
#include <QString>

#include "platform/Canvas.h"

// Writes t with the surface's current font and colour so that its box is centred on p.
void TexteCentre(TCanvas& c, QPoint p, const QString& t);
