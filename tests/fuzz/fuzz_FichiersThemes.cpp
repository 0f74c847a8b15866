// Chart files as they come, damaged or not: every whole record reads, every text stays within
// its field, and a record read then written reads back the same.
#include "FuzzCommun.h"

#include <vector>

#include "core/Cp1252.h"
#include "core/FicheClient.h"
#include "data/FichiersThemes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path fichier = DossierFuzz("themes") / "Clients.thz";
    EcrireBrut(fichier, Octets(data, size));

    std::vector<TFicheClient> fiches;
    std::string erreur;
    const bool entier = LireFichesThemes(fichier.string(), fiches, &erreur);
    FUZZ_VERIFIER(entier == (size % TailleFicheClient == 0));
    FUZZ_VERIFIER(entier == erreur.empty());
    FUZZ_VERIFIER(fiches.size() == size / TailleFicheClient);

    for (const TFicheClient& fiche : fiches) {
        const std::string* textes[] = {&fiche.Nom,  &fiche.Cle,  &fiche.Date,
                                       &fiche.Heure, &fiche.Ville, &fiche.Lat,
                                       &fiche.Long,  &fiche.Fuseau, &fiche.Comment};
        for (size_t k = 0; k < ChampsFicheClient.size(); ++k)
            FUZZ_VERIFIER(Utf8VersCp1252(*textes[k]).size() <= ChampsFicheClient[k].capacite);
        FUZZ_VERIFIER(CouperFicheClient(fiche) == fiche);
        const TOctetsFicheClient octets = FicheClientVersOctets(fiche);
        FUZZ_VERIFIER(LireFicheClient(octets.data()) == fiche);
        // The key the entry window derives from a name read from a file.
        FUZZ_VERIFIER(Utf8VersCp1252(CleDeNom(fiche.Nom)).size() <= 30);
    }
    if (fiches.size() >= 2) AnsiCompareStr(fiches[0].Cle, fiches[1].Cle);
    return 0;
}
