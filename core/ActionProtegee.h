// A window's action (a button, a menu item, a step) guarded as the program reports a failed
// action: an ephemeris file the library cannot read stops it with one French box
// (ExecuterArreteSurEphemerideAbimee), any other failure shows one French box saying what failed;
// the program goes on. The application object (TApplication::notify) shows the same box for what
// an action lets through unguarded. The guard puts back the chart, not what the action changed of
// its window before it failed (a member it set, a list it emptied, a field): a window's button
// runs its action inside ActionEntiere (techniques/commun/PasEntier.h), or computes before it
// changes anything, so that the window shows and keeps what it had.
#pragma once

#include <exception>
#include <string>

#include "core/GardeTheme.h"
#include "core/Messages.h"

// What the box of a failed action says: the program's own French text for its own failures (a
// damaged ephemeris file, a settings file, a value that is no number), « Mémoire insuffisante … »
// for an allocation that failed, and a French sentence for anything else: never the English text
// of a library.
std::string TexteEchecAction(std::exception_ptr echec);
inline constexpr const char* MemoireInsuffisante =
    "Mémoire insuffisante : l'action a été abandonnée, les thèmes sont tels qu'elle les a trouvés. "
    "Fermez des fenêtres avant de la reprendre.";

template <typename F>
void ProtegerAction(F&& action)
{
    try {
        ExecuterArreteSurEphemerideAbimee(action);
    } catch (...) {
        // Nothing may leave a window's handler: the event loop would end the program.
        AfficherMessage(TypeMessage::Erreur, TexteEchecAction(std::current_exception()));
    }
}
