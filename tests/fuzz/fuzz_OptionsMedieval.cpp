// "OptionsMedieval.def" as it comes, read by the two readers that take it (the scoring of the
// dignities and the traditional windows' options): both see the same four choices they share, and
// the options written back read the same.
#include "FuzzCommun.h"

#include "core/Cp1252.h"
#include "core/Dignites.h"
#include "techniques/traditional/OptionsMedieval.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path dossier = DossierFuzz("medieval");
    EcrireBrut(dossier / "OptionsMedieval.def", Octets(data, size));

    TOptionsDignites d;
    TOptionsMedieval o;
    std::string erreur;
    FUZZ_VERIFIER(LireOptionsDignites(d, &erreur));
    FUZZ_VERIFIER(LireOptionsMedieval(o, &erreur));
    FUZZ_VERIFIER(d.tripliciteSimple == !o.TriplicitesMultiples);
    FUZZ_VERIFIER(d.termesPtolemee == o.TermesPtolemee);
    FUZZ_VERIFIER(d.cuspidesExactes == !o.DecalageMaisons);
    FUZZ_VERIFIER(d.venusEauDeJour == !o.EauMarsToujours);
    FUZZ_VERIFIER(OptionsDesLignes(LignesDesOptions(o)) == o);
    NomFridaires(o);
    NomTriplicites(o);
    return 0;
}
