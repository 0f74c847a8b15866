// The program folder moved to a scratch folder of the test for as long as this lives: the folder
// the program had is given back after, and the scratch folder removed with what the test wrote.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "core/Varglob.h"
#include "support/DossierEssai.h"

class TRepertoireProgrammeEssai {
public:
    struct TDossierDonne {
        std::filesystem::path dossier;
    };
    // A new empty folder named after the running test and `prefixe`.
    explicit TRepertoireProgrammeEssai(const std::string& prefixe)
        : TRepertoireProgrammeEssai(TDossierDonne{NouveauDossierEssai(prefixe)})
    {
    }
    // A folder the test has made (a program folder holding the shipped files, say).
    explicit TRepertoireProgrammeEssai(TDossierDonne donne)
        : dossier(std::move(donne.dossier)), avant_(RepertoireProgramme)
    {
        RepertoireProgramme = this->dossier.string() + "/";
    }
    ~TRepertoireProgrammeEssai()
    {
        RepertoireProgramme = avant_;
        std::error_code e;
        std::filesystem::remove_all(dossier, e);
    }
    TRepertoireProgrammeEssai(const TRepertoireProgrammeEssai&) = delete;
    TRepertoireProgrammeEssai& operator=(const TRepertoireProgrammeEssai&) = delete;

    const std::filesystem::path dossier;

private:
    std::string avant_;
};
