// What every picture in memory and every printed page receives, seen from outside: a test that
// checks the layout of all windows at once watches the surfaces they draw on without each window
// having to offer its own.
#pragma once

#include <functional>

#include "platform/Canvas.h"

// Called with the surface (its pen, brush and font still those of the primitive) before the
// primitive is drawn. An empty function stops the watch.
using TEspionCanvas = std::function<void(const TCanvas& surface, const TTrace& trace)>;
void InstallerEspionCanvas(TEspionCanvas espion);
