/*
 * Keeps one pending request to end and the action it triggers, which runs on the first request
 * only.
 */
#include "Terminaison.h"

#include <utility>

namespace {
bool demandee = false;
std::function<void()>& Terminer()
{
    // Built at first use, so even start-up code elsewhere can install an action.
    static std::function<void()> terminer;
    return terminer;
}
}  // namespace

void DemanderTerminaison()
{
    const bool premiere = !demandee;
    // Set before the action runs, so a request made inside it does not start it again.
    demandee = true;
    if (premiere && Terminer()) Terminer()();
}

bool TerminaisonDemandee() { return demandee; }

void InstallerTerminaison(std::function<void()> terminer) { Terminer() = std::move(terminer); }

void AnnulerTerminaison() { demandee = false; }
