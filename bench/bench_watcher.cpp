// The repository watcher: starting on a working tree of 20,000 folders (the watches it takes, against the user's
// limit), 10,000 writes in a burst, which must arrive as one full re-read, and the stop of a small repository's
// watchers that closing the repository waits for, one close every 50 ms. The first two report their CPU time as cpu_ms.
#include "BenchProcess.h"
#include "Infrastructure/Watching/RepositoryChangeSource.h"

#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <chrono>
#include <fstream>
#include <thread>

using namespace Orvo;
using namespace Orvo::Infrastructure;

namespace {

int userWatchLimit()
{
    std::ifstream limit("/proc/sys/fs/inotify/max_user_watches");
    int value = 0;
    limit >> value;
    return value;
}

Domain::RepositorySnapshot snapshotOf(const Tests::TestRepository& repository)
{
    return { .root = repository.root(), .gitDirectory = repository.gitDir(), .commonDirectory = repository.gitDir() };
}

void BM_WatcherStart20000Folders(benchmark::State& state)
{
    const Tests::TestRepository repository;
    for (int top = 0; top < 200; ++top) {
        for (int folder = 0; folder < 100; ++folder)
            QDir().mkpath(repository.path(QStringLiteral("t%1/f%2").arg(top).arg(folder)));
    }
    int watches = 0;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        RepositoryChangeSource source(snapshotOf(repository), {});
        watches = source.watchCount();
        if (source.isPolling())
            state.SkipWithError("the watcher fell back to polling");
    }
    state.counters["watches"] = watches;
    state.counters["user_limit"] = userWatchLimit();
}
BENCHMARK(BM_WatcherStart20000Folders)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Watcher10000WritesGiveOneFullReRead(benchmark::State& state)
{
    const Tests::TestRepository repository;
    QDir().mkpath(repository.path(QStringLiteral("burst")));
    RepositoryChangeSource source(snapshotOf(repository), {});
    source.read({});
    int round = 0;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        for (int file = 0; file < 10000; ++file) {
            QFile out(repository.path(QStringLiteral("burst/f%1").arg(file)));
            if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray::number(round)) <= 0)
                state.SkipWithError("cannot write");
        }
        const Domain::RepositoryChange change = source.read({});
        if (!change.reconcile)
            state.SkipWithError("the burst did not become one full re-read");
        ++round;
    }
}
BENCHMARK(BM_Watcher10000WritesGiveOneFullReRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_WatcherDispose(benchmark::State& state)
{
    const Tests::TestRepository repository;
    QDir().mkpath(repository.path(QStringLiteral("src")));
    for (auto _ : state) {
        RepositoryChangeSource source(snapshotOf(repository), {});
        const auto began = std::chrono::steady_clock::now();
        source.dispose();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        // At a person's pace: what the system still does after the stop is over before the next repository closes.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
BENCHMARK(BM_WatcherDispose)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace
BENCHMARK_MAIN();
