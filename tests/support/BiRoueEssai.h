// Reading a bi-wheel back from a recording surface: the texts written in one cell of its aspect
// grid, and the lines of one colour.
#pragma once

#include <QStringList>

#include "platform/Canvas.h"
#include "techniques/commun/BiRoue.h"

// The texts whose top-left corner lies in the grid's cell of column i and row j (from 1).
inline QStringList TextesDansCase(const TCanvasEnregistreur& c, const TBiRoue& r, int i, int j)
{
    QStringList t;
    for (const TTrace& x : c.Traces) {
        if (x.Type != TTypeTrace::Texte) continue;
        const QPoint p = x.Points[0];
        const int x0 = r.gx + (i - 1) * r.Case, y0 = r.gy + (j - 1) * r.Case;
        if (p.x() >= x0 && p.x() < x0 + r.Case && p.y() >= y0 && p.y() < y0 + r.Case) t << x.Texte;
    }
    return t;
}

inline int LignesDeCouleur(const TCanvasEnregistreur& c, TColor couleur)
{
    int n = 0;
    for (const TTrace& x : c.Traces)
        if (x.Type == TTypeTrace::Ligne && x.Pen.Color == couleur) ++n;
    return n;
}
