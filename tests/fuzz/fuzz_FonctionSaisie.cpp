// The texts of birth data as typed or as read from a record: latitudes, longitudes, dates,
// times and zones. Each check gives an answer (or the conversion error it lets through), never
// a crash; the zone texts it builds read back.
#include "FuzzCommun.h"

#include <cmath>

#include "core/FonctionSaisie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EffacerMessagesEnregistres();
    const std::string texte(Octets(data, size));

    const double x = TexteVersReel(texte);
    SexaVersDecimal(x);
    DecimalVersSexa(x);
    FuseauVersHeures(texte);
    VerifierLatitude(texte);
    VerifierLongitude(texte);
    try {
        int32_t j = 0, m = 0, a = 0;
        ControlerDateSaisie("Date", texte, j, m, a);
    } catch (const EConvertError&) {
    }
    try {
        VerifierHeure(texte);
    } catch (const EConvertError&) {
    }

    // The local mean time of an accepted longitude is a zone text of the record's form that the
    // zone reader takes back without a warning, within a minute of the longitude's hours.
    EffacerMessagesEnregistres();
    if (VerifierLongitude(texte)) {
        const std::string zone = FormaterLongitudeEnFuseau(texte);
        FUZZ_VERIFIER(zone.size() <= 9);
        const double heures = FuseauVersHeures(zone);
        FUZZ_VERIFIER(MessagesEnregistres().empty());
        FUZZ_VERIFIER(std::fabs(heures - SexaVersDecimal(x) / 15) < 1.0 / 3600);
    }
    return 0;
}
