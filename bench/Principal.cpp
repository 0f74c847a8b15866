// The bench program's entry: the application object lives on this stack frame, so that it is
// gone before Qt's own data (a static one, destroyed after them, made the program end on a
// segmentation fault). The windows measured here draw offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/Rejeu.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return banc::echecsRapports == 0 ? 0 : 1;
}
