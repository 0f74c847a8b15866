// The ".int" texts as they come, opened as the readings, the cosmogram and the figures window open
// them, and searched in both modes for the key of the input's first line and for a key of the
// file itself: either the file opens and every entry found lies within it, or it is refused with
// a French cause naming it.
#include "FuzzCommun.h"

#include "core/Cp1252.h"
#include "core/TextesInterpretation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EffacerMessagesEnregistres();
    const std::filesystem::path dossier = DossierFuzz("textes");
    std::string_view reste = Octets(data, size);
    const std::string cle = Cp1252VersUtf8(CouperLigne(reste));
    EcrireBrut(dossier / "Textes.int", reste);

    TFichierTextes textes;
    std::string erreur;
    if (!textes.Ouvrir("Textes.int", &erreur)) {
        FUZZ_VERIFIER(erreur.find("Textes.int") != std::string::npos);
        return 0;
    }
    const size_t n = textes.Lignes().size();
    std::vector<std::string> cles{cle};
    if (n > 0) cles.push_back(textes.Lignes()[0]);
    if (n > 1) cles.push_back(textes.Lignes()[n / 2]);
    for (const std::string& c : cles) {
        const auto premiere = textes.Entrees(c, TModeEntrees::Premiere);
        const auto toutes = textes.Entrees(c, TModeEntrees::Toutes);
        FUZZ_VERIFIER(premiere.size() <= 1 && premiere.size() <= toutes.size());
        if (!premiere.empty()) FUZZ_VERIFIER(premiere[0] == toutes[0]);
        size_t total = 0;
        for (const TCorpsEntree& corps : toutes) total += corps.size() + 1;
        FUZZ_VERIFIER(total <= n);
    }
    return 0;
}
