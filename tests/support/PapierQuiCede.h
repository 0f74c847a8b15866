// Paper that gives way after a few strokes, as a page that fails midway: the recording surface
// takes `traits` strokes, and the next one throws.
#pragma once

#include <cstddef>
#include <stdexcept>

#include "platform/Canvas.h"

class TPapierQuiCede : public TCanvasEnregistreur {
public:
    TPapierQuiCede(size_t traits, int largeur = 1000, int hauteur = 1000)
        : TCanvasEnregistreur(largeur, hauteur), traits_(traits)
    {
    }

protected:
    void Tracer(const TTrace& trace) override
    {
        if (Traces.size() >= traits_) throw std::runtime_error("papier");
        TCanvasEnregistreur::Tracer(trace);
    }

private:
    size_t traits_;
};
