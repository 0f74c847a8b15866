// The chart's position tables kept across a computation that samples bodies through them: the body
// routines write into the chart's columns, and what the chart window shows is put back as it was
// when the guard goes out of scope.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/Varglob.h"

class TEtatThemeGarde {
public:
    TEtatThemeGarde() : indisponibles(PointsIndisponibles), colonne(ColonneCalcul), eq(EqTemps)
    {
        std::memcpy(positions, Positions, sizeof positions);
        std::memcpy(declinaisons, Declinaisons, sizeof declinaisons);
        std::memcpy(ascDroites, AscDroites, sizeof ascDroites);
        std::memcpy(latitudes, Latitudes, sizeof latitudes);
    }
    ~TEtatThemeGarde()
    {
        std::memcpy(Positions, positions, sizeof positions);
        std::memcpy(Declinaisons, declinaisons, sizeof declinaisons);
        std::memcpy(AscDroites, ascDroites, sizeof ascDroites);
        std::memcpy(Latitudes, latitudes, sizeof latitudes);
        PointsIndisponibles = indisponibles;
        ColonneCalcul = colonne;
        EqTemps = eq;
    }
    TEtatThemeGarde(const TEtatThemeGarde&) = delete;
    TEtatThemeGarde& operator=(const TEtatThemeGarde&) = delete;

private:
    double positions[NbPoints + 1][8];
    float declinaisons[sizeof Declinaisons / sizeof Declinaisons[0]];
    float ascDroites[sizeof AscDroites / sizeof AscDroites[0]];
    float latitudes[sizeof Latitudes / sizeof Latitudes[0]];
    TEnsembleOctets indisponibles;
    uint8_t colonne;
    TEquationDuTemps eq;
};
