#pragma once

// What the window benchmarks share: the application object they run in (the views render in software on the
// offscreen platform, as the desktop tests run them) and a benchmark body whose failure ends it with its message
// rather than the process.

#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <exception>

namespace Orvo::Bench {

template <typename Body> void skipOnFailure(benchmark::State& state, Body body)
{
    try {
        body(state);
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
}

inline int runWindowBenchmarks(int argc, char** argv)
{
    Tests::installTestEnvironment();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace Orvo::Bench
