// "Calculer" of the cycles table (28 pairs on the chart's birth: the event files read, 18 backward
// conjunction searches and the aspect texts) against the bare cost of the ephemeris calls it
// makes and of those it needs (see bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "VespraChemins.h"
#include "bench/Rejeu.h"
#include "core/Angles.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/periods/CyclesCalcul.h"
#include "tests/support/ThemeEssai.h"

namespace {

void CalculerTableCyclesNatale(benchmark::State& etat)
{
    namespace fs = std::filesystem;
    const fs::path dossier = banc::DossierProgramme("cycles");
    // The event files the table reads, beside the program.
    for (const fs::directory_entry& e : fs::directory_iterator(VESPRA_RESOURCES_DIR)) {
        const std::string nom = e.path().filename().string();
        if ((nom.rfind("Conj", 0) == 0 || nom.rfind("Opp", 0) == 0) && !fs::exists(dossier / nom))
            fs::copy_file(e.path(), dossier / nom);
    }
    PreparerCalculTheme({"Test", "", "01/01/2000", "12h00m00", "Paris", "48.52", "002.20", "0", ""});
    CalculerThemeCourant(SeparationGlyphes(7));
    CopierRadix();
    double natal[14] = {};
    for (int p = 1; p <= 13; ++p) natal[p] = Positions[p][6];
    const double reference = JourJulien;
    banc::Comparer(etat, [&] {
        const TTableCycles t = CalculerTableCycles(reference, 2 * DegVersRad, false, natal);
        benchmark::DoNotOptimize(t.lignes.size());
    }, banc::Plafonds(1.3 * 15639));
}
BENCHMARK(CalculerTableCyclesNatale)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
