// The star lists as they come: "EtFPerson.txt" naming the active list, the list itself, read at a
// birth epoch and carried through the times of rising, culmination and setting and the cells of
// the fixed-star window; and the star catalogue ("EtFixFull.cat") line by line as the domitude
// pass reads it. A damaged line stops the reading with a French message naming the file.
#include "FuzzCommun.h"

#include <cmath>

#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/FicheClient.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "techniques/domitudes/Domitude.h"
#include "techniques/points/EtoilesCalculs.h"
#include "support/ThemeEssai.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EffacerMessagesEnregistres();
    const std::filesystem::path dossier = DossierFuzz("etoiles");
    // Parts cut at NUL bytes: "EtFPerson.txt", the list "Liste.etf", the catalogue.
    std::string_view reste = Octets(data, size);
    EcrireBrut(dossier / "EtFPerson.txt", Couper(reste));
    EcrireBrut(dossier / "Liste.etf", Couper(reste));
    const std::string_view catalogue = reste;

    const TFicheClient fiche = FicheDurandParis1984();
    Obliquite = 23.44 * DegVersRad;
    const TEpoqueEtoiles ep = CalculerEpoqueEtoiles(fiche, Obliquite);
    const TListeEtoiles liste = LireListeEtoiles(ep, ep.JD0);
    if (!liste.Erreur.empty())
        FUZZ_VERIFIER(liste.Erreur.find("EtFPerson.txt") != std::string::npos ||
                      (!liste.Chemin.empty() && liste.Erreur.find(liste.Chemin) != std::string::npos));
    for (const TEtoile& e : liste.Etoiles) {
        FUZZ_VERIFIER(e.Placee);
        FormaterAngleDMS(e.Alpha);
        FormaterAngleDMS(e.Delta);
        FormaterAngleDMS(e.Beta);
        FormaterLongitudeGlyphe(e.Lambda);
        FormaterLongitudeAbrege(e.Lambda);
        FormaterAngleSigneDM(3, e.Alpha);
        FormatFloat("0.0000", e.Delta * RadVersDeg);
        CalculerTempsEtoile(e.Alpha, e.Delta, e.Visibilite, ep, ep.JD0);
    }

    for (const std::string& ligne : DecouperLignes(Cp1252VersUtf8(catalogue))) {
        try {
            const std::optional<TEtoileCatalogue> e = LireLigneCatalogue(ligne);
            if (!e) continue;
            double alpha = 0, delta = 0;
            PositionEtoileALaDate(*e, ep.JD0, alpha, delta);
            FormaterDegresMinutes(alpha / DegVersRad);
            FormatFloat("0.00", e->Magnitude);
        } catch (const EConvertError&) {
        }
    }
    return 0;
}
