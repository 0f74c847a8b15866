#include "techniques/traditional/Horaire2.h"

#include "app/Fenetres.h"


// A modal window: the registry runs it on the chart its command prepared.
static const bool enregistrementHoraire2 = EnregistrerFenetre("TFormHoraire2", [](QWidget* proprietaire) -> QWidget* {
    return DialogueModal(new TFormHoraire2(proprietaire));
});

TFormHoraire2::TFormHoraire2(QWidget* parent) : TFormHoraire(parent, true) {}
