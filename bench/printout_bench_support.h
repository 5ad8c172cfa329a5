// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/program_faces.h"
#include "printing/page_model.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// What the printout benchmarks share: composing into a fresh page model per
// iteration, and a main that gives them the GUI application their texts need.
namespace kz::bench {

// Composes `compose(pages)` into a fresh page model per iteration; the page count of the last run.
template <typename Compose> int composeEveryIteration(benchmark::State &state, Compose compose)
{
    int pages = 0;
    for (auto _ : state) {
        kz::printing::PageDocument doc;
        compose(doc);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    return pages;
}

// The pages measure their texts, which takes a GUI application; offscreen unless a platform is set.
inline int runPrintoutBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kz::platform::useProgramFaces();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kz::bench
