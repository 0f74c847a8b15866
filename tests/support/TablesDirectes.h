// A few of the chart's tables read straight from their globals, beside the guard's own list of
// them (TEtatTheme): a table missing from that list would be missing from its comparison too.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/Varglob.h"

struct TTablesDirectes {
    double positions[NbPoints + 1][8];
    float ascDroites[sizeof AscDroites / sizeof AscDroites[0]];
    float declinaisons[sizeof Declinaisons / sizeof Declinaisons[0]];
    float latitudes[sizeof Latitudes / sizeof Latitudes[0]];
    float cuspides[13];
    double cuspidesSwe[13];
    double jourJulien, obliquite, nutation;
    float eqTemps;
    uint8_t colonne;
    TFicheClient fiche;

    static TTablesDirectes Lire()
    {
        TTablesDirectes t;
        std::memcpy(t.positions, Positions, sizeof Positions);
        std::memcpy(t.ascDroites, AscDroites, sizeof AscDroites);
        std::memcpy(t.declinaisons, Declinaisons, sizeof Declinaisons);
        std::memcpy(t.latitudes, Latitudes, sizeof Latitudes);
        std::memcpy(t.cuspides, Cuspides, sizeof Cuspides);
        std::memcpy(t.cuspidesSwe, CuspidesSwe, sizeof CuspidesSwe);
        t.jourJulien = JourJulien;
        t.obliquite = Obliquite;
        t.nutation = NutationLongitude;
        t.eqTemps = EqTemps;
        t.colonne = ColonneCalcul;
        t.fiche = FicheCourante;
        return t;
    }

    // The names of the tables in which `o` differs from these, bit for bit.
    std::vector<std::string> Ecarts(const TTablesDirectes& o) const
    {
        std::vector<std::string> e;
        auto comparer = [&e](const char* nom, const void* a, const void* b, size_t n) {
            if (std::memcmp(a, b, n) != 0) e.emplace_back(nom);
        };
        comparer("Positions", positions, o.positions, sizeof positions);
        comparer("AscDroites", ascDroites, o.ascDroites, sizeof ascDroites);
        comparer("Declinaisons", declinaisons, o.declinaisons, sizeof declinaisons);
        comparer("Latitudes", latitudes, o.latitudes, sizeof latitudes);
        comparer("Cuspides", cuspides, o.cuspides, sizeof cuspides);
        comparer("CuspidesSwe", cuspidesSwe, o.cuspidesSwe, sizeof cuspidesSwe);
        comparer("JourJulien", &jourJulien, &o.jourJulien, sizeof jourJulien);
        comparer("Obliquite", &obliquite, &o.obliquite, sizeof obliquite);
        comparer("NutationLongitude", &nutation, &o.nutation, sizeof nutation);
        comparer("EqTemps", &eqTemps, &o.eqTemps, sizeof eqTemps);
        comparer("ColonneCalcul", &colonne, &o.colonne, sizeof colonne);
        if (!(fiche == o.fiche)) e.emplace_back("FicheCourante");
        return e;
    }
    // The same against the tables as they are now, as one text (" Positions Cuspides").
    std::string Ecarts() const
    {
        std::string s;
        for (const std::string& n : Ecarts(Lire())) s += " " + n;
        return s;
    }
};
