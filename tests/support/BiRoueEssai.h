// Reading a bi-wheel back from a recording surface: the texts written in one cell of its aspect
// grid, and the lines of one colour.
#pragma once

#include <gtest/gtest.h>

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

// The bi-wheel follows its picture: the picture resized once its window is framed (as the frame's
// layout resizes it) is drawn again at its new height.
template <class Fenetre>
testing::AssertionResult RoueSuitSonImage(Fenetre& f)
{
    const int hauteur = f.Roue.H - 37;
    f.Image1->resize(f.Image1->width(), hauteur);
    if (f.Roue.H == hauteur) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the wheel is drawn " << f.Roue.H << " high in a picture " << hauteur
                                       << " high";
}
