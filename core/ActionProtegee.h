// A window's action (a button, a menu item, a step) guarded as the program reports a failed
// action: an ephemeris file the library cannot read stops it with one French box
// (ExecuterArreteSurEphemerideAbimee), any other failure shows its own cause; the program goes on.
#pragma once

#include <exception>

#include "core/GardeTheme.h"
#include "core/Messages.h"

template <typename F>
void ProtegerAction(F&& action)
{
    try {
        ExecuterArreteSurEphemerideAbimee(action);
    } catch (const std::exception& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
    } catch (...) {
        // Nothing may leave a window's handler: the event loop would end the program.
        AfficherMessage(TypeMessage::Erreur, "L'action a échoué sur une erreur inattendue.");
    }
}
