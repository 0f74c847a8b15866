// The traditional horary page: the modern page's design (Horaire.h) with the traditional
// differences. The points its wheel spreads and the rows it gives the nodes and the Part of Fortune
// are its own chart's, lent to the tables during its actions only: closing it has nothing to give
// back, and the program's settings are never reloaded behind the user's back.
#pragma once

#include "techniques/traditional/Horaire.h"

class TFormHoraire2 : public TFormHoraire {
    Q_OBJECT
public:
    explicit TFormHoraire2(QWidget* parent = nullptr);
};

