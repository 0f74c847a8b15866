// The assessment windows whose picture follows their size (the humanist wheel, the Boehrer
// diagram), under the shared check of a picture drawn again at a new size
// (tests/support/ImageRedimensionneeEssai.h).
#pragma once

#include "tests/support/ImageRedimensionneeEssai.h"

using TCasBilanRedimensionne = TCasImageRedimensionnee;

class BilansRedimensionnes : public TImageRedimensionneeEssai {
protected:
    BilansRedimensionnes() : TImageRedimensionneeEssai("bilans-redimensionnes") {}
};
