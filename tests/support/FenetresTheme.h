// The chart windows a test opened: the one created last (the one the test's gesture has just
// opened), and all of them deleted at its end.
#pragma once

#include "app/AffSmpl.h"

inline TFormAffSmpl* DerniereFenetreTheme()
{
    const std::vector<TFormAffSmpl*>& ouvertes = FenetresTheme();
    return ouvertes.empty() ? nullptr : ouvertes.back();
}

inline void DetruireFenetresTheme()
{
    while (!FenetresTheme().empty()) delete FenetresTheme().back();
}
