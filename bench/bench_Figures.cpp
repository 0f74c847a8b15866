// The figure search over a chart file of 10,000 records for "Voilier", the costliest detector
// (ten sweeps of every five-planet tuple), against the bare cost of the ephemeris calls it makes
// (ten planets a record, see bench/Rejeu.h): reading, computing and testing every record.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "bench/Rejeu.h"
#include "core/Ephemeride.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "techniques/assessment/FiguresRecherche.h"

namespace {

const int NbFichesFigures = banc::Taille(10000);
constexpr uint8_t ItemVoilier = 32;

std::string FichierBancFigures()
{
    static std::string chemin;
    if (!chemin.empty()) return chemin;
    ReinitialiserEtat();
    InitialiserCheminEphemerides();
    const std::filesystem::path dossier = banc::DossierProgramme("figures");
    std::vector<TFicheClient> fiches;
    for (int i = 0; i < NbFichesFigures; ++i) {
        char nom[40], date[11], heure[16];
        std::snprintf(nom, sizeof nom, "Essai,Figure%05d", i);
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", 1 + i % 28, 1 + (i / 28) % 12, 1900 + i % 120);
        std::snprintf(heure, sizeof heure, "%02dh%02dm00", 1 + i % 22, (i * 7) % 60);
        fiches.push_back({nom, CleDeNom(nom), date, heure, "Paris", "48.52", "2.20", "1.00.00", ""});
    }
    fiches.push_back(FicheFinDeFichier());
    chemin = (dossier / "banc.thz").string();
    EcrireFichesThemes(chemin, fiches);
    return chemin;
}

void RechercheVoilier(benchmark::State& etat)
{
    const std::string chemin = FichierBancFigures();
    int trouves = 0;
    banc::Comparer(etat, [&] { trouves = RechercherFigureDansFichiers({chemin}, ItemVoilier, 10).NbTrouves; }, banc::Plafonds(1.3 * 5500 * banc::Echelle(10000)));
    etat.counters["fiches"] = NbFichesFigures;
    etat.counters["trouvés"] = trouves;
}
BENCHMARK(RechercheVoilier)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
