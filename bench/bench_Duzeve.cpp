// One Duzeve rectification of a two-hour window against the bare cost of the ephemeris calls it
// makes: the computation records its library calls once, and a second benchmark replays exactly
// those calls on the library, in the same order.
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include "bench/Rejeu.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/directions/Kundig.h"
#include "tests/support/ThemeEssai.h"

extern "C" int __real_swe_houses_armc(double armc, double geolat, double eps, int hsys, double* cusps,
                                      double* ascmc);

namespace {

void PreparerDuzeve()
{
    PreparerCalculTheme({"Paris, Test", "", "15/06/1985", "14h30m00", "Paris", "48.52", "002.20",
                         "2.00.00", ""});
    CalculerThemeCourant(0.15707964f);
    CopierRadix();
}

void RectificationDuzeve(benchmark::State& etat)
{
    PreparerDuzeve();
    for (auto _ : etat) {
        auto candidats = CalculerRectificationDuzeve(2.0 / 24);
        benchmark::DoNotOptimize(candidats.data());
    }
}
BENCHMARK(RectificationDuzeve)->Unit(benchmark::kMicrosecond);

void RectificationDuzeveAppelsSeuls(benchmark::State& etat)
{
    PreparerDuzeve();
    banc::appels.clear();
    banc::enregistrer = true;
    CalculerRectificationDuzeve(2.0 / 24);
    banc::enregistrer = false;
    etat.counters["appels"] = static_cast<double>(banc::appels.size());
    for (auto _ : etat)
        for (const auto& appel : banc::appels) appel();
}
BENCHMARK(RectificationDuzeveAppelsSeuls)->Unit(benchmark::kMicrosecond);

}  // namespace

// The houses of a given sidereal time, wrapped like the other library calls.
extern "C" int __wrap_swe_houses_armc(double armc, double geolat, double eps, int hsys, double* cusps,
                                      double* ascmc)
{
    if (banc::enregistrer)
        banc::appels.push_back([=] {
            double c[13], a[10];
            __real_swe_houses_armc(armc, geolat, eps, hsys, c, a);
            benchmark::DoNotOptimize(c[1]);
        });
    return __real_swe_houses_armc(armc, geolat, eps, hsys, cusps, ascmc);
}
