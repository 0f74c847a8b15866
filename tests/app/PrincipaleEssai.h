// The start of a test of the real main window: the state of a fresh run, no answer waiting, and a
// scratch program folder of the test's own.
#pragma once

#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Terminaison.h"
#include "core/Varglob.h"
#include "support/DossierEssai.h"

#include <filesystem>
#include <string>

// Returns the scratch folder, now the program folder; `avant` keeps the previous one.
inline std::filesystem::path PreparerPrincipaleEssai(const std::string& prefixe, std::string& avant)
{
    ReinitialiserEtat();
    EffacerMessagesEnregistres();
    PreparerReponses({});
    PreparerSaisies({});
    AnnulerTerminaison();
    const std::filesystem::path dossier = NouveauDossierProgrammeEssai(prefixe);
    avant = RepertoireProgramme;
    RepertoireProgramme = dossier.string() + "/";
    return dossier;
}
