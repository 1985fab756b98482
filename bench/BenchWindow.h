#pragma once

// What the window benchmarks share: the application object they run in (the views render in software on the
// offscreen platform, as the desktop tests run them), a benchmark body whose failure ends it with its message
// rather than the process, and waiting for the window's next frame.

#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <vector>

namespace Orvo::Bench {

// Ends the benchmark's body with the message when the condition does not hold.
inline void require(bool held, const char* what)
{
    if (!held)
        throw std::runtime_error(what);
}

// The window's next frame: the event loop runs until the window has swapped it, and ends right then (a loop that
// looked only every few milliseconds would add up to its period to every frame timed).
inline void awaitFrame(QQuickWindow& window)
{
    QEventLoop loop;
    bool drawn = false;
    const QMetaObject::Connection connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        drawn = true;
        loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(60000);
    window.update();
    loop.exec();
    QObject::disconnect(connection);
    require(drawn, "the window drew no frame within a minute");
}

// How many of a list view's rows have a delegate made: the rest are out of sight and cost nothing.
inline int madeRows(QQuickItem& list)
{
    int made = 0;
    const int count = list.property("count").toInt();
    for (int at = 0; at < count; ++at) {
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(&list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, at));
        made += row ? 1 : 0;
    }
    return made;
}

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

// The CPU time the calling (the UI) thread has spent, in milliseconds.
inline double threadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The value below which the share (0 to 1) of the values lies, by nearest rank; 0 for none.
inline double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(static_cast<std::size_t>(share * static_cast<double>(values.size() - 1)));
}

} // namespace Orvo::Bench
