// A recorded page as comparable lines, primitive by primitive: the sweeps that print a chart
// window's pages before and after another window's work compare them line by line.
#pragma once

#include <QString>

#include <vector>

#include "platform/Canvas.h"

inline std::vector<QString> LignesPageEnregistree(const TCanvasEnregistreur& c)
{
    std::vector<QString> lignes;
    for (const TTrace& t : c.Traces) {
        QString l = QString::number(static_cast<int>(t.Type));
        for (const QPoint& p : t.Points) l += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
        l += QStringLiteral(" [%1 %2 %3 %4] '%5' %6 font %7/%8")
                 .arg(t.Boite.Left)
                 .arg(t.Boite.Top)
                 .arg(t.Boite.Right)
                 .arg(t.Boite.Bottom)
                 .arg(t.Texte)
                 .arg(t.Couleur)
                 .arg(t.Font.Name)
                 .arg(t.Font.Size);
        lignes.push_back(l);
    }
    return lignes;
}
