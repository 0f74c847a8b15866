// The world map files ("vmap4.map", "map1.car") and the city files ("Cities.dta",
// "LocCities.dta") as they come, placed on the global frame and on a region centred on each city.
#include "FuzzCommun.h"

#include "core/Cp1252.h"
#include "techniques/localspace/CarteMonde.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path fichier = DossierFuzz("cartes") / "carte.dta";
    EcrireBrut(fichier, Octets(data, size));

    const TCadreGlobal global = CalculerCadreGlobal(1366, 768);
    const auto points = LireFichierCarte(fichier.string());
    FUZZ_VERIFIER(points.size() == size / 6);
    for (const TPointCarte& p : points) {
        TransformeLong(p.Longitude, global.xc, global.PPDLong);
        TransformeLat(p.Latitude, global.yc, global.PPDLat);
        CouleurTraitCarte(p.Code / 1000, false, false, true);
    }

    const auto villes = LireFichierVilles(fichier.string());
    FUZZ_VERIFIER(villes.size() == size / 26);
    for (const TVilleCarte& v : villes) {
        FUZZ_VERIFIER(Utf8VersCp1252(v.Nom).size() <= 21);
        const TCadreDetail cadre =
            CalculerCadreDetail(SecteurCentre(v.Latitude / 60, v.Longitude / 60), 1366, 768);
        double longitude = 0, latitude = 0;
        InverseDetail(cadre, cadre.x0 + cadre.Largeur / 2, cadre.y0 + cadre.Hauteur / 2, longitude,
                      latitude);
    }
    return 0;
}
