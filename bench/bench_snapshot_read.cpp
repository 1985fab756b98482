// Opening a repository: the full snapshot read and the incremental read of a few paths on
// a generated repository with 100,000 tracked and 5,000 untracked files, against the raw
// git commands the read cannot do without (status and the ref listing), run in a session of their own as Orvo starts
// git. Each reports its CPU time (this process and the programs it waited for) as "cpu_ms". A watcher's batch of 64
// paths is read as the reader reads it (one status of the whole tree at this size) and limited to the paths, against
// raw git's status limited to those 64 literal paths and its whole status.
#include "BenchProcess.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Infrastructure/Git/Status/IncrementalStatusReader.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Support/LargeRepository.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <limits>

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

// 64 tracked paths spread over the whole index, as a watcher's batch of changes names them.
const QStringList& batchPaths()
{
    static const QStringList paths = [] {
        const QStringList all = QString::fromUtf8(
            Orvo::Tests::TestRepository::runGit(repository(), { QStringLiteral("ls-files") }).standardOutput)
                                    .split(u'\n', Qt::SkipEmptyParts);
        QStringList spread;
        for (qsizetype i = 0; i < 64; ++i)
            spread.append(all.at(i * all.size() / 64));
        return spread;
    }();
    return paths;
}

void rawStatusOf(benchmark::State& state, bool limited)
{
    QByteArray command = "cd '" + repository().toLocal8Bit()
        + "' && git -c core.fsmonitor=false -c status.showUntrackedFiles=all status --porcelain=v2 -z"
          " --ignore-submodules=none";
    if (limited) {
        command += " --";
        for (const QString& path : batchPaths())
            command += " ':(literal)" + path.toUtf8() + '\'';
    }
    command += " > /dev/null";
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Orvo::Bench::runRaw(command) != 0)
            state.SkipWithError("git failed");
    }
}

void rawStatusOfTheBatch(benchmark::State& state)
{
    rawStatusOf(state, true);
}

void rawWholeStatus(benchmark::State& state)
{
    rawStatusOf(state, false);
}

void batchRead(benchmark::State& state, std::uint64_t wholeTreeWork)
{
    const std::shared_ptr<const GitProcessRunner> runner = runnerFor(QStringLiteral("git"));
    RepositorySnapshotReader snapshots(runner);
    const IncrementalStatusReader reader(PresetGitRunner(runner, LocalGitPreset::plain()), snapshots, wholeTreeWork);
    const auto last = snapshots.read(repository(), {});
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.readPaths(last, batchPaths(), {}));
}

void incrementalReadOfABatch(benchmark::State& state)
{
    batchRead(state, IncrementalStatusReader::defaultWholeTreeWork);
}

// The same batch read by a status limited to its paths, as the reader did before it compared the two.
void pathLimitedReadOfABatch(benchmark::State& state)
{
    batchRead(state, std::numeric_limits<std::uint64_t>::max());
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
BENCHMARK(rawStatusOfTheBatch)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(rawWholeStatus)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(incrementalReadOfABatch)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(pathLimitedReadOfABatch)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(gitRunsPerRead)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
