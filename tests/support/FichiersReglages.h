// Every file the settings loader reads, the options files included: the files a settings test
// or the settings fuzz target puts in its scratch program folder; and the settings a load fills.
#pragma once

#include <string>

#include "core/Varglob.h"

inline const char* const FichiersReglages[] = {
    "ZoomFactor.def",  "OptionsMedieval.def", "DecansEgyptiens.def", "SetOfPlanetes.def",
    "Lune.bmp",        "OptName.def",         "ColorsScreen.txt",    "ColorsPrint.txt",
    "Aster.def",       "MnBMoon.def",         "TousAspects.opt",     "DefaultOptions.dft",
    "HouseColor.txt",  "AspAster.def",        "HouseSize.def",       "DessinGlyphesAspects.def",
    "FScreenSize.def", "FPrintSize.def",      "Hachurage.def"};

// The option globals a load fills, as one text: equal texts, equal settings.
inline std::string EtatReglagesEssai()
{
    std::string t = std::to_string(FacteurZoom) + "|" + std::to_string(TermesEgyptiens) + std::to_string(DecansEgyptiens) +
                    "|" + PointsAffiches.to_string() + "|" + std::to_string(NbPointsAffiches) + "|";
    for (int k = 1; k <= NbAspects; ++k)
        t += std::string(1, AspectsActifs[k]) + std::to_string(OrbesAspects[k]) + AspectsActifsJuxt[k] +
             std::to_string(OrbesAspectsJuxt[k]) + ",";
    t += "|" + std::to_string(SystemeMaisons) + Orientation + ModePartFortune + "|" + PointsParticuliers.to_string();
    t += "|" + std::to_string(CouleurFond) + "," + std::to_string(CouleurMaisons);
    for (int p = 1; p <= 29; ++p) t += "," + std::to_string(CouleurPointEcran[p]) + "/" + std::to_string(CouleurPointImpression[p]);
    for (int k = 1; k <= NbAspects; ++k) t += "," + std::to_string(CouleurAspectEcran[k]) + "/" + std::to_string(CouleurAspectImpression[k]);
    t += "|" + std::to_string(AspectsAsteroides) + std::to_string(GrandesMaisons) + std::to_string(LuneNoireMoyenne) +
         std::to_string(DessinerGlyphesAspects) + std::to_string(Hachurage) + "|" + std::to_string(TaillePlanetesEcran) +
         std::to_string(TailleSignesEcran) + std::to_string(PlanetesReliefEcran) + std::to_string(TaillePlanetesImpression) +
         std::to_string(TailleSignesImpression) + std::to_string(PlanetesReliefImpression);
    return t;
}
