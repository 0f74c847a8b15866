// The whole text swetest prints (rise and transit lines, house tables), for the checks that read
// more than its numbers. The data folder is the one the code under test uses.
#pragma once

#include <cstdio>
#include <string>

#include "core/SweTest.h"

inline std::string SortieSwetest(const std::string& arguments)
{
    const std::string commande = "swetest " + arguments + " -head '-edir" + swetest::DossierEphe() + "' 2>/dev/null";
    std::string texte;
    if (FILE* f = popen(commande.c_str(), "r")) {
        char ligne[512];
        while (fgets(ligne, sizeof ligne, f)) texte += ligne;
        pclose(f);
    }
    return texte;
}
