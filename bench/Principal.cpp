// The bench program's entry: the application object lives on this stack frame, so that it is
// gone before Qt's own data (a static one, destroyed after them, made the program end on a
// segmentation fault). It is the program's own, so that a window's events go through what the
// program puts around them (its chart lent to the shared tables). The windows measured here draw
// offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <iomanip>
#include <iostream>

#include <unistd.h>

#include "bench/Rejeu.h"
#include "platform/Application.h"

namespace {

// The console's report, and after each benchmark that compared, a line naming its comparison and
// the ceilings it states, for bench/RapportsCallgrind.py (see banc::TComparaisonFaite).
class TRapporteurComparaisons : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, as the library's own reporter.
    TRapporteurComparaisons() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        const banc::TComparaisonFaite c = banc::derniereComparaison;
        banc::derniereComparaison = {};
        if (!c.faite || runs.empty()) return;
        std::cout << "banc-comparaison\t" << c.numero << '\t' << runs.front().benchmark_name() << '\t'
                  << std::setprecision(12) << c.instructionsMax << '\t' << c.rapportMax << std::endl;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    // As the program: number texts with '.'.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRapporteurComparaisons rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    benchmark::Shutdown();
    banc::RetirerDossiersProgramme();
    return banc::echecsRapports == 0 ? 0 : 1;
}
