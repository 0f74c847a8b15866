// The computing half of the chart tools: the chart computation and what it leans on.
#pragma once

#include "OutilsThemeCalcul.h"      // CalculerThemeCourant, CopierRadix, chart figures, window hooks
#include "OutilsThemeRecherches.h"  // exact-time searches, lunations and syzygies
#include "OutilsThemeMundo.h"       // profection spaces, domitudes and poles
#include "OutilsThemeEtoiles.h"     // star places and longitude passage
