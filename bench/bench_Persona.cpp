// "Les 9 thèmes" of the persona window against what it cannot avoid: the nine Sun searches and
// the nine chart computations of its page. Its own extras are the scratch file and the chart
// given back to the screen afterwards. Both also against the bare library calls they make and
// need (see bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench/Rejeu.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/returns/Persona.h"
#include "tests/support/ThemeEssai.h"

namespace {

constexpr float Separation = SeparationGlyphes(8);

void PreparerNatalPersona()
{
    PreparerCalculTheme({"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""});
    banc::DossierProgramme("persona");
    CalculerThemeCourant(SeparationGlyphes(7));
    CopierRadix();
}

// The work of "Les 9 thèmes", its page's drawing left out: moments and file, the nine charts,
// the screen's chart computed again.
void NeufThemesPersona(benchmark::State& etat)
{
    PreparerNatalPersona();
    const double jd = JourJulien;
    const TFicheClient natale = FicheCourante;
    banc::Comparer(etat, [&] {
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
    }, banc::Plafonds(1.3 * 963));
}
BENCHMARK(NeufThemesPersona)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor: nine Sun searches and nine chart computations.
void RecherchesEtNeufThemes(benchmark::State& etat)
{
    PreparerNatalPersona();
    const double jd = JourJulien;
    banc::Comparer(etat, [&] {
        for (uint8_t p = 2; p <= 10; ++p) {
            FicheMomentPersona(MomentPersona(jd, p));
            CalculerThemeCourant(Separation);
        }
        benchmark::DoNotOptimize(Positions[1][1]);
    }, banc::Plafonds(1.3 * 886));
}
BENCHMARK(RecherchesEtNeufThemes)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
