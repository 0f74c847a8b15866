// A chart window made the active one again, as a user who goes to another window and comes back to
// it: its frame is left, then chosen, and the frame's own activation runs what a chart window does
// when it becomes the active one.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/AffSmpl.h"

inline void RevenirSurFenetreTheme(TFormAffSmpl* theme)
{
    QMdiSubWindow* sous = TFormAffSmpl::SousFenetre(theme);
    QMdiArea* zone = sous ? sous->mdiArea() : nullptr;
    if (!zone) return;
    zone->setActiveSubWindow(nullptr);
    zone->setActiveSubWindow(sous);
}
