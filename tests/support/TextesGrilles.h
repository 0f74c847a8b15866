// Every text a window's tables show (its string grids' and its table widgets' cells, empty cells
// left out), for a test that checks a step showed nothing new or the texts of a search.
#pragma once

#include <QString>
#include <QTableWidget>
#include <QWidget>

#include <exception>
#include <set>

#include "app/kstrgrid.h"

inline std::set<QString> TextesGrillesEssai(const QWidget& w)
{
    std::set<QString> textes;
    for (const TKStringGrid* g : w.findChildren<TKStringGrid*>())
        for (int r = 0; r < g->RowCount(); ++r)
            for (int c = 0; c < g->Columns().Count(); ++c)
                if (!g->Cells(c, r).isEmpty()) textes.insert(g->Cells(c, r));
    for (const QTableWidget* g : w.findChildren<QTableWidget*>())
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                if (g->item(r, c) && !g->item(r, c)->text().isEmpty()) textes.insert(g->item(r, c)->text());
    return textes;
}

// A string grid's row as one line, each cell followed by '|': a row shorter than the grid's
// columns ends where its cells end.
inline QString LigneGrilleEssai(const TKStringGrid& g, int r)
{
    QString l;
    for (int c = 0; c < g.Columns().Count(); ++c) {
        try {
            l += g.Cells(c, r) + QLatin1Char('|');
        } catch (const std::exception&) {
            break;
        }
    }
    return l;
}
