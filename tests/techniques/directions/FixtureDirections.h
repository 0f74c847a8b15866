// The natal chart every direction window test starts from: the spring equinox of 2000 at
// Greenwich, computed at the separation the window's menu command uses, the answers ready.
#pragma once

#include <cmath>
#include <string>

#include "core/Angles.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "techniques/transits/FixtureTransits.h"

class FixtureDirections : public FixtureTransits {
protected:
    void OuvrirTheme(double separationDegres)
    {
        OuvrirFiche(TFicheClient{"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""},
                    separationDegres);
    }
    void OuvrirFiche(const TFicheClient& fiche, double separationDegres)
    {
        FicheCourante = fiche;
        TypeTheme = "Natal";
        NoeudsVrais = true;
        CalculerThemeCourant(static_cast<float>(separationDegres * DegVersRad));
        CopierRadix();
    }
    static bool MessageVu(const std::string& texte)
    {
        for (const auto& m : MessagesEnregistres())
            if (m.texte == texte) return true;
        return false;
    }
};
