// Atlas files as they come (unsorted, cut short, any bytes) browsed as the entry and atlas windows
// browse them, and the default place file read as at start-up.
#include "FuzzCommun.h"

#include "core/Cp1252.h"
#include "core/FicheClient.h"
#include "data/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EffacerMessagesEnregistres();
    const std::filesystem::path dossier = DossierFuzz("atlas");
    // The first line is the text typed in the search field; the rest is the country file.
    std::string_view reste = Octets(data, size);
    const std::string cherche = Cp1252VersUtf8(CouperLigne(reste));

    const std::filesystem::path fichier = dossier / "Pays.cty";
    EcrireBrut(fichier, reste);
    TFichierAtlas atlas;
    FUZZ_VERIFIER(atlas.Ouvrir(fichier.string()));
    const int32_t n = atlas.NombreFiches();
    FUZZ_VERIFIER(static_cast<size_t>(n) == reste.size() / TailleFicheVille);

    const int32_t position = ChercherDansAtlas(atlas, cherche);
    FUZZ_VERIFIER(position >= 0 && position <= n);
    for (const int32_t lignes : {1, 7, 12}) {
        const int32_t premiere = PremiereFicheAffichee(position, 8, lignes, n);
        FUZZ_VERIFIER(premiere >= 0 && premiere <= n);
        const auto fiches = LireFichesAffichees(atlas, premiere, lignes);
        FUZZ_VERIFIER(static_cast<int32_t>(fiches.size()) == std::min(lignes, n - premiere));
        for (const TFicheVille& v : fiches) {
            FUZZ_VERIFIER(CouperFicheVille(v) == v);
        }
    }

    // The same bytes as the default place file.
    EcrireBrut(dossier / "Vildef.def", Octets(data, size));
    TVilleDefaut ville;
    FUZZ_VERIFIER(LireVilleDefaut(ville));
    return 0;
}
