// The name and heading files as they come, read as their windows read them: the Arabic parts'
// names ("parts2.dat"), the medieval pages' headings ("names.txt") and the headings of the two
// score windows ("titredom.txt", "TitrTemp.txt"). Each gives its count of names within their
// length, or a French message naming the file.
#include "FuzzCommun.h"

#include "core/Cp1252.h"
#include "core/Pascal.h"
#include "techniques/assessment/dominante.h"
#include "techniques/points/CalculPoints.h"
#include "techniques/traditional/Medieval.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EffacerMessagesEnregistres();
    const std::filesystem::path dossier = DossierFuzz("noms");
    for (const char* nom : {"parts2.dat", "names.txt", "titredom.txt", "TitrTemp.txt"})
        EcrireBrut(dossier / nom, Octets(data, size));

    std::vector<std::string> lignes;
    std::string erreur;
    if (LireFichierTexte((dossier / "parts2.dat").string(), lignes, &erreur)) {
        for (const std::string& n : NomsDesParts(lignes)) FUZZ_VERIFIER(Length(n) <= 255);
    }

    std::vector<std::string> noms;
    erreur.clear();
    if (LireNomsMedievaux(noms, &erreur))
        FUZZ_VERIFIER(noms.size() == 29);
    else
        FUZZ_VERIFIER(erreur.find("names.txt") != std::string::npos);

    std::vector<std::string> titres;
    if (LireTitresDominante(titres)) {
        FUZZ_VERIFIER(titres.size() == 19);
        for (const std::string& t : titres) FUZZ_VERIFIER(Length(t) <= 10);
    } else {
        FUZZ_VERIFIER(!MessagesEnregistres().empty());
    }
    EffacerMessagesEnregistres();
    if (LireTitresScores("TitrTemp.txt", 10, titres))
        FUZZ_VERIFIER(titres.size() == 10);
    else
        FUZZ_VERIFIER(!MessagesEnregistres().empty());
    return 0;
}
