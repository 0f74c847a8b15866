// "Les 9 thèmes" of the persona window against what it cannot avoid: the nine Sun searches and
// the nine chart computations of its page. Its own extras are the scratch file and the chart
// given back to the screen afterwards.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/returns/Persona.h"
#include "tests/support/ThemeEssai.h"

namespace {

constexpr float Separation = 0.13962634f;

void PreparerNatal()
{
    PreparerCalculTheme({"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""});
    static const std::string dossier = [] {
        const auto d = std::filesystem::temp_directory_path() / "vespra-bench-persona";
        std::filesystem::create_directories(d);
        return d.string() + "/";
    }();
    RepertoireProgramme = dossier;
    CalculerThemeCourant(0.12217305f);
    CopierRadix();
}

// The work of "Les 9 thèmes", its page's drawing left out: moments and file, the nine charts,
// the screen's chart computed again.
void NeufThemesPersona(benchmark::State& etat)
{
    PreparerNatal();
    const double jd = JourJulien;
    const TFicheClient natale = FicheCourante;
    for (auto _ : etat) {
        std::array<double, 9> moments{};
        EcrireMomentsPersona(jd, moments);
        for (double m : moments) {
            FicheMomentPersona(m);
            CalculerThemeCourant(Separation);
        }
        FicheCourante = natale;
        CalculerThemeCourant(Separation);
        CalculerLeverEtEstPersona();
        benchmark::DoNotOptimize(Positions[1][1]);
    }
}
BENCHMARK(NeufThemesPersona)->Unit(benchmark::kMillisecond);

// The floor: nine Sun searches and nine chart computations.
void RecherchesEtNeufThemes(benchmark::State& etat)
{
    PreparerNatal();
    const double jd = JourJulien;
    for (auto _ : etat) {
        for (uint8_t p = 2; p <= 10; ++p) {
            FicheMomentPersona(MomentPersona(jd, p));
            CalculerThemeCourant(Separation);
        }
        benchmark::DoNotOptimize(Positions[1][1]);
    }
}
BENCHMARK(RecherchesEtNeufThemes)->Unit(benchmark::kMillisecond);

}  // namespace
