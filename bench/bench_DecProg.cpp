// One progressed-declination computation (the Moon and node series, the planet samples and the
// search of the Moon's conjunctions in parallel, without the drawing) against the bare cost of
// the ephemeris calls it makes and of those it needs (see bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/progressions/DecProg.h"
#include "tests/support/ThemeEssai.h"

namespace {

void PreparerDeclinaisons()
{
    banc::PreparerThemeBanc(0.1658063f);
}

void CalculDeclinaisons()
{
    TSeriesDeclinaisons s;
    s.JourDebut = JourJulien;
    CalculerDeclinaisonsProgressees(s);
    s.Conjonctions = ChercherConjonctionsParalleles(s.JourDebut);
    benchmark::DoNotOptimize(s.Lune[90]);
}

void DeclinaisonsProgressees(benchmark::State& etat)
{
    banc::DossierProgramme("decprog");
    PreparerDeclinaisons();
    banc::Comparer(etat, CalculDeclinaisons, banc::Plafonds(1.3 * 3983));
}
BENCHMARK(DeclinaisonsProgressees)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
