// What the entry window shows when a list row hands over its instant (OuvrirSaisieSurInstant),
// for tests that stand in for the entry window in the registry: the row's name and comment, its
// date and time in Universal Time with zone "0", and the place it gives (empty: the default town).
#pragma once

#include "core/FicheClient.h"
#include "core/FonctionCalendrier.h"
#include "data/EnterData.h"
#include "tests/support/InstantAttendu.h"

namespace fixture {

// The record of the hand-over the entry window is opened with (its registry `ouverture`), or
// `sinon` when it is opened on no hand-over.
inline TFicheClient FicheDuRelais(const std::any& ouverture, const TFicheClient& sinon)
{
    const TOuvertureSaisie o = OuvertureSaisie(ouverture);
    if (!o.relais) return sinon;
    const TRelaisInstant* r = &*o.relais;
    TFicheClient f;
    f.Nom = r->nom;
    f.Comment = r->comment;
    // Date and time of the instant rounded once to the second, as the entry window writes them.
    const std::string instant = InstantAttendu(r->jdUT, "%d/%m/%Y %Hh%Mm%S");
    f.Date = instant.substr(0, 10);
    f.Heure = instant.substr(11);
    f.Fuseau = "0";
    if (r->lieu) {
        f.Ville = r->lieu->ville;
        f.Lat = r->lieu->lat;
        f.Long = r->lieu->lon;
    }
    return f;
}

}  // namespace fixture
