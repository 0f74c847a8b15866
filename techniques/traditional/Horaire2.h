// The traditional horary page: the modern page's design (Horaire.h) with the traditional
// differences, which also gives back the settings its wheel changed however it closes.
#pragma once

#include "techniques/traditional/Horaire.h"

class TFormHoraire2 : public TFormHoraire {
    Q_OBJECT
public:
    explicit TFormHoraire2(QWidget* parent = nullptr);
    // However the window closes (Esc, "Fermer", the close box), the settings come back.
    void done(int resultat) override;
};

