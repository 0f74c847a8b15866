// The assessment windows whose picture follows their size (the humanist wheel, the Boehrer
// diagram), worked as tests/support/ImageRedimensionneeEssai.h works such a window.
#pragma once

#include "tests/support/ImageRedimensionneeEssai.h"

using TCasBilanRedimensionne = TCasImageRedimensionnee;

class BilansRedimensionnes : public TImageRedimensionneeEssai {
protected:
    BilansRedimensionnes() : TImageRedimensionneeEssai("bilans-redimensionnes") {}
};
