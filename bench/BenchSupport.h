#pragma once

// What the benchmarks of the application layer share: the shell's real ports, waiting for a task on this thread,
// and a meter of the UI thread's longest turn.

#include "Application/Workspace/RepositoryWorkspace.h"
#include "BenchProcess.h"
#include "Desktop/Composition/ShellServices.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvo::Bench {

// The task's value, running this thread's event loop meanwhile; its failure is thrown.
template <typename T> T valueOf(QCoro::Task<T> task)
{
    Tests::Settled<T> settled = Tests::awaitOnThisThread(std::move(task));
    if (settled.failure)
        std::rethrow_exception(settled.failure);
    return std::move(*settled.value);
}

inline void finish(QCoro::Task<> task)
{
    const Tests::Settled<void> settled = Tests::awaitOnThisThread(std::move(task));
    if (settled.failure)
        std::rethrow_exception(settled.failure);
}

// One shell for the process, without a settings folder unless one is given on first use.
inline Desktop::ShellServices& shell(std::optional<QString> applicationData = std::nullopt)
{
    static Desktop::ShellServices composition = Desktop::ShellServices::create(
        Desktop::ShellSettings { .applicationData = std::move(applicationData), .memorySecrets = true });
    return composition;
}

// The main of a benchmark over the shell: runs the benchmarks asked for, then lets `beforeDispose` drop what the
// benchmarks kept and disposes the shell's workspace, both before the application object ends.
inline int runOverShell(int argc, char** argv, const std::function<void()>& beforeDispose = {})
{
    QCoreApplication application(argc, argv);
    Tests::installTestEnvironment();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeDispose)
        beforeDispose();
    finish(shell().workspace->disposeAsync());
    return 0;
}

// The longest gap between two turns of this thread's event loop while it runs: a precise timer ticks every
// millisecond the loop is free, so a gap is the time one piece of work held the thread, to within a millisecond.
// Not a zero-interval timer: that spins the loop, and the spinning's CPU (and the core it takes from the work
// measured) would count as the work's.
class UiTurnMeter {
public:
    UiTurnMeter()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }

    void start()
    {
        clock_.start();
        last_ = 0;
        timer_.start();
    }

    // Stops and returns the longest gap in milliseconds, including the one up to now.
    double stop()
    {
        tick();
        timer_.stop();
        return static_cast<double>(longest_) / 1e6;
    }

    // The longest gap of every run since construction, in milliseconds.
    double longest() const { return static_cast<double>(longest_) / 1e6; }

private:
    void tick()
    {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

} // namespace Orvo::Bench
