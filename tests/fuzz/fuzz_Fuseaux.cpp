// The zone index and the legal-time database as they come, looked up as the entry window looks
// them up: the name of an atlas record, then the period in force at a typed date and time.
#include "FuzzCommun.h"

#include "core/Cp1252.h"
#include "core/FonctionSaisie.h"
#include "core/Pascal.h"
#include "data/Fuseaux.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EffacerMessagesEnregistres();
    const std::filesystem::path dossier = DossierFuzz("fuseaux");
    // Parts cut at NUL bytes: index, database, zone name, date, time, seconds, zone field text.
    std::string_view reste = Octets(data, size);
    EcrireBrut(dossier / "Zones_Numbers.tzn", Couper(reste));
    EcrireBrut(dossier / "TZDBVsp.tzb", Couper(reste));
    const std::string nom = Cp1252VersUtf8(Couper(reste));
    const std::string date(Couper(reste));
    const std::string heure(Couper(reste));
    const std::string secondes(Couper(reste));
    const std::string champ(Couper(reste));

    // A damaged index is refused, with a cause naming the index.
    std::string cle, cause;
    if (!CleDeZone(nom, cle, &cause)) FUZZ_VERIFIER(cause.find("Zones_Numbers.tzn") != std::string::npos);
    if (cle.empty()) cle = nom;

    // A line whose start or offset is not a number stops the lookup with an error naming the
    // database, which the entry window shows.
    const struct {
        const char* date;
        const char* heure;
        bool auDela;
    } dates[] = {{"01/01/0001", "00h00", false}, {"15/10/1582", "00h00", false}, {"01/01/1970", "00h00", false},
                 {"01/01/2000", "12h00", false}, {"31/12/2049", "12h00", false}, {"01/01/2050", "00h00", true},
                 {"31/12/9999", "23h59", true}};
    for (const auto& d : dates) {
        try {
            const TRegime r = RegimeDesChamps(cle, d.date, d.heure, "00");
            FUZZ_VERIFIER(r.etat != EtatRegime::Erreur ||
                          r.erreur.find("TZDBVsp.tzb") != std::string::npos);
            FUZZ_VERIFIER((r.etat == EtatRegime::AuDelaLimite) == d.auDela);
            if (r.etat == EtatRegime::Fuseau) FuseauVersHeures(r.fuseau);
        } catch (const EConvertError&) {
        }
    }
    try {
        RegimeDesChamps(cle, date, heure, secondes);
    } catch (const EConvertError&) {
    }
    VerifierTexteFuseau(champ, heure);
    return 0;
}
