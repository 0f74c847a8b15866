// The chart state from which the chart computation is tested and measured: the initial state,
// Placidus houses, the true node, Part of Fortune mode 'n', every point on display, and the given
// record as a birth chart.
#pragma once

#include "core/Ephemeride.h"
#include "core/FicheClient.h"
#include "core/Varglob.h"

inline void PreparerCalculTheme(const TFicheClient& fiche)
{
    ReinitialiserEtat();
    InitialiserCheminEphemerides();
    SystemeMaisons = 1;
    ModePartFortune = 'n';
    NoeudsVrais = true;
    for (int p = 1; p <= NbPoints; ++p) PointsAffiches.set(p);
    FicheCourante = fiche;
    TypeTheme = "Natal";
}
