// The first chart of a two-chart comparison, as the command that starts the comparison hands it
// on: to the chart list or the entry window where the second chart is chosen, and from there to
// the comparison window, each through the registry's opening value, each keeping it as its own.
// It lives in the core, under every layer that carries it (data's windows, the application's
// commands, the synastry family), so that none of them imports a type from above.
#pragma once

#include <string>

#include "core/FicheClient.h"

struct TPremierTheme {
    std::string titre;    // the chart's title (TitreTheme)
    TFicheClient fiche;   // its record
    double jdUT = 0;      // its moment
};

// The chart the tables hold, as the first chart of a comparison: title, record and moment.
TPremierTheme PremierThemeCourant();
