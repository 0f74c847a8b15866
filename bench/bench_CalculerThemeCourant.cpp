// The chart computation against the bare cost of the ephemeris calls it makes.
//
// The library calls of the core are wrapped at link time (see the bench target): one chart
// computation records every call with its arguments, and a second benchmark replays exactly
// those calls on the library, in the same order, with nothing of ours around them.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include <swephexp.h>

#include "core/Ephemeride.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "bench/Rejeu.h"
#include "tests/support/ThemeEssai.h"

extern "C" {
int32 __real_swe_calc(double tjd, int32 ipl, int32 iflag, double* xx, char* serr);
void __real_swe_cotrans(double* xpo, double* xpn, double eps);
int __real_swe_houses(double tjd_ut, double geolat, double geolon, int hsys, double* cusps,
                      double* ascmc);
int32 __real_swe_time_equ(double tjd, double* te, char* serr);
}

namespace banc {
bool enregistrer = false;
std::vector<std::function<void()>> appels;
}  // namespace banc

namespace {

using banc::appels;
using banc::enregistrer;

void Enregistrer(std::function<void()> appel)
{
    if (enregistrer) appels.push_back(std::move(appel));
}

void PreparerTheme()
{
    PreparerCalculTheme({"Durand, Claire", "DURANDCLAIRE", "14/07/1975", "06h45m00", "Lyon", "45.45",
                         "4.51", "1.00.00", ""});
}

void CalculerThemeCourantComplet(benchmark::State& etat)
{
    PreparerTheme();
    for (auto _ : etat) {
        CalculerThemeCourant(0.12217305f);
        benchmark::DoNotOptimize(Positions[1][1]);
    }
}
BENCHMARK(CalculerThemeCourantComplet)->Unit(benchmark::kMicrosecond);

void AppelsEphemerideSeuls(benchmark::State& etat)
{
    PreparerTheme();
    appels.clear();
    enregistrer = true;
    CalculerThemeCourant(0.12217305f);
    enregistrer = false;
    etat.counters["appels"] = static_cast<double>(appels.size());
    for (auto _ : etat)
        for (const auto& appel : appels) appel();
}
BENCHMARK(AppelsEphemerideSeuls)->Unit(benchmark::kMicrosecond);

}  // namespace

// The wrapped library calls: every call of the core goes through here.
extern "C" {
int32 __wrap_swe_calc(double tjd, int32 ipl, int32 iflag, double* xx, char* serr)
{
    Enregistrer([=] {
        double r[6];
        char e[AS_MAXCH];
        __real_swe_calc(tjd, ipl, iflag, r, e);
        benchmark::DoNotOptimize(r[0]);
    });
    return __real_swe_calc(tjd, ipl, iflag, xx, serr);
}

void __wrap_swe_cotrans(double* xpo, double* xpn, double eps)
{
    const double entree[3] = {xpo[0], xpo[1], xpo[2]};
    Enregistrer([=] {
        double e[3] = {entree[0], entree[1], entree[2]}, s[3];
        __real_swe_cotrans(e, s, eps);
        benchmark::DoNotOptimize(s[0]);
    });
    __real_swe_cotrans(xpo, xpn, eps);
}

int __wrap_swe_houses(double tjd_ut, double geolat, double geolon, int hsys, double* cusps,
                      double* ascmc)
{
    Enregistrer([=] {
        double c[13], a[10];
        __real_swe_houses(tjd_ut, geolat, geolon, hsys, c, a);
        benchmark::DoNotOptimize(c[1]);
    });
    return __real_swe_houses(tjd_ut, geolat, geolon, hsys, cusps, ascmc);
}

int32 __wrap_swe_time_equ(double tjd, double* te, char* serr)
{
    Enregistrer([=] {
        double t;
        char e[AS_MAXCH];
        __real_swe_time_equ(tjd, &t, e);
        benchmark::DoNotOptimize(t);
    });
    return __real_swe_time_equ(tjd, te, serr);
}
}
