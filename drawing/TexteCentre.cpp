/*
 * Centres a string by measuring it on the surface before drawing.
 */
#include "drawing/TexteCentre.h"

void TexteCentre(TCanvas& c, QPoint p, const QString& t)
{
    c.TextOut(p.x() - c.TextWidth(t) / 2, p.y() - c.TextHeight(t) / 2, t);
}
