// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/program_faces.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace kz::bench {

// The benchmarks of one program on the offscreen platform, with the program's faces.
inline int runOffscreen(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes would stand between the results.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    kz::platform::useProgramFaces();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kz::bench
