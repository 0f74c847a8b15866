// The bench program's entry: the application object lives on this stack frame, so that it is
// gone before Qt's own data (a static one, destroyed after them, made the program end on a
// segmentation fault). It is the program's own, so that a window's events go through what the
// program puts around them (its chart lent to the shared tables). The windows measured here draw
// offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <clocale>

#include "bench/Rejeu.h"
#include "platform/Application.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    // As the program: number texts with '.'.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return banc::echecsRapports == 0 ? 0 : 1;
}
