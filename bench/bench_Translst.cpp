// Ten years of exact transits (all 13 transiting bodies, 17 natal points, 14 aspects) against
// the bare cost of the ephemeris calls the search needs: one position per body and day, and the
// five samples of each instant refined, replayed on the library with nothing of ours around them.
// A third benchmark replays every call the search actually makes (the day's obliquity with each
// position, the four lunar points behind the mean Black Moon).
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <vector>

#include "bench/Rejeu.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/transits/Translst.h"
#include "tests/support/ThemeEssai.h"

extern "C" int32 __real_swe_calc(double tjd, int32 ipl, int32 iflag, double* xx, char* serr);

namespace {

const std::vector<int32_t> Aspects = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr int32_t Jours = 3650;

std::vector<int32_t> Corps() { return {CorpsTransitListe, CorpsTransitListe + 13}; }
std::vector<int32_t> Points()
{
    std::vector<int32_t> p;
    for (int32_t k = 1; k <= 17; ++k) p.push_back(k);
    return p;
}

double PreparerNatal()
{
    banc::DossierProgramme("translst");
    PreparerCalculTheme({"Durand, Claire", "DURANDCLAIRE", "14/07/1975", "06h45m00", "Lyon", "45.45",
                         "4.51", "1.00.00", ""});
    CalculerThemeCourant(0.12217305f);
    CopierRadix();
    return DateVersJd(1, 1, 2025, 0);
}

int32_t NumeroSwe(int32_t corps)
{
    switch (corps) {
    case 1: return SE_SUN;
    case 13: return SE_TRUE_NODE;
    case 15: return SE_MEAN_APOG;
    case 16: return SE_CHIRON;
    case 18: return SE_CERES;
    default: return corps - 1;  // Mercury 3 .. Pluto 10
    }
}

void TransitsExactsDixAns(benchmark::State& etat)
{
    const double jd0 = PreparerNatal();
    size_t lignes = 0;
    banc::Comparer(etat, [&] {
        lignes = ChercherTransitsExacts(jd0, Jours, Corps(), Points(), Aspects).size();
        benchmark::DoNotOptimize(lignes);
    });
    etat.counters["lignes"] = static_cast<double>(lignes);
}
BENCHMARK(TransitsExactsDixAns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One call per body and day (and the day before the first), five per row found.
void AppelsNecessaires(benchmark::State& etat)
{
    const double jd0 = PreparerNatal();
    const auto trouves = ChercherTransitsExacts(jd0, Jours, Corps(), Points(), Aspects);
    struct Appel {
        double jd;
        int32_t corps;
    };
    std::vector<Appel> appels;
    for (int32_t d = 0; d <= Jours; ++d)
        for (int32_t b : Corps()) appels.push_back({jd0 + d + DeltaT(jd0 + d), NumeroSwe(b)});
    for (const TTransitExact& t : trouves)
        for (int i = -2; i <= 2; ++i) appels.push_back({t.Jour + i * 0.5, NumeroSwe(t.Corps)});
    etat.counters["appels"] = static_cast<double>(appels.size());
    for (auto _ : etat)
        for (const Appel& a : appels) {
            double r[6];
            char e[AS_MAXCH];
            __real_swe_calc(a.jd, a.corps, SEFLG_SPEED, r, e);
            benchmark::DoNotOptimize(r[0]);
        }
}
BENCHMARK(AppelsNecessaires)->Unit(benchmark::kMillisecond)->Iterations(3);

void AppelsFaits(benchmark::State& etat)
{
    const double jd0 = PreparerNatal();
    banc::appels.clear();
    banc::enregistrer = true;
    ChercherTransitsExacts(jd0, Jours, Corps(), Points(), Aspects);
    banc::enregistrer = false;
    etat.counters["appels"] = static_cast<double>(banc::appels.size());
    for (auto _ : etat)
        for (const auto& appel : banc::appels) appel();
    banc::appels.clear();
}
BENCHMARK(AppelsFaits)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
