// The settings files as they come, loaded as at start-up: each input replaces one of the files
// of a program folder holding the shipped settings (its first byte says which), and the load
// either succeeds or stops with its French error, never anything worse.
#include "FuzzCommun.h"

#include <string>

#include "VespraChemins.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "support/FichiersReglages.h"

constexpr size_t NbReglages = sizeof(FichiersReglages) / sizeof(FichiersReglages[0]);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace fs = std::filesystem;
    static const fs::path dossier = [] {
        const fs::path d = DossierFuzz("reglages");
        for (const char* nom : FichiersReglages)
            fs::copy_file(ResoudreSansCasse(VESPRA_RESOURCES_DIR, nom), d / nom);
        return d;
    }();
    if (size == 0) return 0;
    EffacerMessagesEnregistres();

    const fs::path fichier = dossier / FichiersReglages[data[0] % NbReglages];
    std::string origine;
    FUZZ_VERIFIER(LireFichierOctets(fichier.string(), origine));
    EcrireBrut(fichier, Octets(data + 1, size - 1));
    try {
        ChargerOptionsOuEchouer();
    } catch (const EErreurOptions& e) {
        FUZZ_VERIFIER(std::string(e.what()).find("Erreur de lecture du fichier ") == 0);
    }
    EcrireBrut(fichier, origine);
    return 0;
}
