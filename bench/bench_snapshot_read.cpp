// Opening a repository: the full snapshot read and the incremental read of a few paths on
// a generated repository with 100,000 tracked and 5,000 untracked files, against the raw
// git commands the read cannot do without (status and the ref listing), run in a session of their own as Orvo starts
// git. Each reports its CPU time (this process and the programs it waited for) as "cpu_ms".
#include "BenchProcess.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Support/LargeRepository.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Orvo::Infrastructure;

namespace {

const QString& repository()
{
    static const QString root = Orvo::Tests::largeRepository(100000, 5000);
    return root;
}

std::shared_ptr<const GitProcessRunner> runnerFor(const QString& program)
{
    return std::make_shared<const GitProcessRunner>(std::make_shared<GitExecutable>(program));
}

void rawStatusAndRefs(benchmark::State& state)
{
    const QByteArray command = "cd '" + repository().toLocal8Bit()
        + "' && git -c core.fsmonitor=false -c status.showUntrackedFiles=all status --porcelain=v2 -z"
          " --ignore-submodules=none --branch --no-ahead-behind > /dev/null && git for-each-ref '--format=%(refname) "
          "%(objectname)' > /dev/null";
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Orvo::Bench::runRaw(command) != 0)
            state.SkipWithError("git failed");
    }
}

// A reader made anew for every read: its first read, with every one-time probe.
void firstSnapshotRead(benchmark::State& state)
{
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        CliRepositoryReader reader(runnerFor(QStringLiteral("git")));
        benchmark::DoNotOptimize(reader.read(repository(), {}));
    }
}

// The same reader again: what every later refresh costs.
void laterSnapshotRead(benchmark::State& state)
{
    CliRepositoryReader reader(runnerFor(QStringLiteral("git")));
    reader.read(repository(), {});
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.read(repository(), {}));
}

void incrementalReadOfTenPaths(benchmark::State& state)
{
    CliRepositoryReader reader(runnerFor(QStringLiteral("git")));
    const auto last = reader.read(repository(), {});
    QStringList paths;
    for (int i = 0; i < 10; ++i)
        paths << QStringLiteral("src0%1/mod%2/file0%3.txt")
                     .arg(i)
                     .arg(i * 3, 2, 10, QLatin1Char('0'))
                     .arg(i * 10000 + i * 300);
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.reread(last, paths, {}));
}

// How many git programs one full read starts, counted through a wrapper.
void gitRunsPerRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("runs"));
    const QString real = QStringLiteral("git");
    const QString wrapper = Orvo::Tests::makeExecutable(dir.filePath(QStringLiteral("git")),
        "#!/bin/sh\necho run >> '" + log.toLocal8Bit() + "'\nexec " + real.toLocal8Bit() + " \"$@\"\n");
    qsizetype runs = 0;
    for (auto _ : state) {
        QFile::remove(log);
        CliRepositoryReader reader(runnerFor(wrapper));
        reader.read(repository(), {});
        QFile counted(log);
        counted.open(QIODevice::ReadOnly);
        runs = counted.readAll().count('\n');
    }
    state.counters["git_runs_first_read"] = static_cast<double>(runs);
}

} // namespace

BENCHMARK(rawStatusAndRefs)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(firstSnapshotRead)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(laterSnapshotRead)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(incrementalReadOfTenPaths)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(gitRunsPerRead)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
