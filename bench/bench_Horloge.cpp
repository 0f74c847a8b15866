// One step of the rectification clock (its reduced chart computation, without the drawing)
// against the bare cost of the ephemeris calls it makes, replayed from a recording.
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/Horloge.h"
#include "tests/support/ThemeEssai.h"

namespace {

constexpr double Moment = 2442607.7395833;  // 14/07/1975 at 05h45 UT, 06h45 in zone 1

void PreparerHorloge()
{
    PreparerCalculTheme({"Durand, Claire", "DURANDCLAIRE", "14/07/1975", "06h45m00", "Lyon", "45.45",
                         "4.51", "1.00.00", ""});
    CalculerThemeCourant(0.1308997f);
}

void PasHorloge(benchmark::State& etat)
{
    PreparerHorloge();
    const std::string date = JdVersDate(Moment + 1.0 / 24);
    for (auto _ : etat) {
        RecalculerHorloge(Moment, date);
        benchmark::DoNotOptimize(Positions[1][1]);
    }
}
BENCHMARK(PasHorloge)->Unit(benchmark::kMicrosecond);

void PasHorlogeAppelsSeuls(benchmark::State& etat)
{
    PreparerHorloge();
    const std::string date = JdVersDate(Moment + 1.0 / 24);
    banc::appels.clear();
    banc::enregistrer = true;
    RecalculerHorloge(Moment, date);
    banc::enregistrer = false;
    etat.counters["appels"] = static_cast<double>(banc::appels.size());
    for (auto _ : etat)
        for (const auto& appel : banc::appels) appel();
}
BENCHMARK(PasHorlogeAppelsSeuls)->Unit(benchmark::kMicrosecond);

}  // namespace
