// A missing mandatory file ends the program after its warning, but only once control is back in
// the event loop: the code that found it goes on, so that every missing file is reported in turn.
#pragma once

#include <functional>

// Asks the program to end. The window layer installs what ending means (leaving the event loop);
// without it the request is only recorded.
void DemanderTerminaison();
bool TerminaisonDemandee();
void InstallerTerminaison(std::function<void()> terminer);
// Forgets a request: tests, and a fresh start-up sequence.
void AnnulerTerminaison();
