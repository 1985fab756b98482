// Opening a repository against raw git: the full snapshot read (a fresh reader's first read, a
// later read of the same reader, and a read right after one file was staged) next to the two git
// commands no read can do without, `git status --porcelain=v2 -z --untracked-files=all` and
// `git for-each-ref`, run in a session of their own as Orvo starts git. Every iteration times one
// raw pair and one read back to back, so the ratio is taken between neighbours on a machine whose
// load changes; the reported time is the read's, the counters are medians of the pairs, of wall
// time and of CPU time (this process and the programs it waited for).
//
// Repositories: generated ones with 10,000, 100,000 and 300,000 tracked files (plus 5,000
// untracked) and a small one with 100 (plus 10), kept in the cache folder once made.
#include "BenchProcess.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Support/LargeRepository.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <sys/resource.h>
#include <vector>

using namespace Orvo::Infrastructure;

namespace {

using Clock = std::chrono::steady_clock;

enum class Open { First, FirstInProcess, Later, AfterStaging };

QString repositoryFor(int tracked)
{
    return Orvo::Tests::largeRepository(tracked, tracked <= 100 ? 10 : 5000);
}

std::shared_ptr<const GitProcessRunner> runnerFor(const QString& program)
{
    return std::make_shared<const GitProcessRunner>(std::make_shared<GitExecutable>(program));
}

double seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The raw pair: status and the ref listing, one after the other.
void rawOpen(const QString& root)
{
    if (Orvo::Bench::runRaw("cd '" + QFile::encodeName(root)
            + "' && git status --porcelain=v2 -z --untracked-files=all >/dev/null && git for-each-ref >/dev/null")
        != 0)
        throw std::runtime_error("raw git failed");
}

// The first tracked file of the generated layout, staged with the content given.
void stage(const QString& root, const QByteArray& content)
{
    const QString path = QStringLiteral("src00/mod00/file000000.txt");
    QFile file(root + u'/' + path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    file.close();
    Orvo::Tests::TestRepository::runGit(root, { QStringLiteral("add"), QStringLiteral("--"), path });
}

long peakRssMegabytes(int who)
{
    struct rusage usage = {};
    ::getrusage(who, &usage);
    return usage.ru_maxrss / 1024;
}

void open(benchmark::State& state, Open kind)
{
    const QString root = repositoryFor(static_cast<int>(state.range(0)));
    const auto runner = runnerFor(QStringLiteral("git"));
    std::unique_ptr<RepositorySnapshotReader> reader = std::make_unique<RepositorySnapshotReader>(runner);
    reader->read(root, {});
    rawOpen(root);

    std::vector<double> raw;
    std::vector<double> read;
    std::vector<double> ratios;
    std::vector<double> rawCpu;
    std::vector<double> readCpu;
    std::vector<double> cpuRatios;
    bool changed = false;
    for (auto _ : state) {
        if (kind == Open::First)
            reader = std::make_unique<RepositorySnapshotReader>(runner);
        if (kind == Open::AfterStaging) {
            changed = !changed;
            stage(root, changed ? "changed\n" : "hello\n");
        }
        // Alternate which of the pair goes first, so neither always meets a warmer cache.
        const bool rawFirst = raw.size() % 2 == 0;
        Clock::duration rawTime {};
        Clock::duration readTime {};
        double rawSeconds = 0;
        double readSeconds = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const double cpu = Orvo::Bench::cpuSeconds();
            const Clock::time_point start = Clock::now();
            if ((turn == 0) == rawFirst) {
                rawOpen(root);
                rawTime = Clock::now() - start;
                rawSeconds = Orvo::Bench::cpuSeconds() - cpu;
            } else {
                benchmark::DoNotOptimize(reader->read(root, {}));
                readTime = Clock::now() - start;
                readSeconds = Orvo::Bench::cpuSeconds() - cpu;
            }
            if (kind == Open::AfterStaging && turn == 0) {
                // The second of the pair must also meet a just-staged index.
                changed = !changed;
                stage(root, changed ? "changed\n" : "hello\n");
            }
        }
        raw.push_back(seconds(rawTime));
        read.push_back(seconds(readTime));
        ratios.push_back(seconds(readTime) / seconds(rawTime));
        rawCpu.push_back(rawSeconds);
        readCpu.push_back(readSeconds);
        if (rawSeconds > 0)
            cpuRatios.push_back(readSeconds / rawSeconds);
        state.SetIterationTime(seconds(readTime));
    }
    if (changed)
        stage(root, "hello\n");
    state.counters["raw_ms"] = median(raw) * 1000;
    state.counters["read_ms"] = median(read) * 1000;
    state.counters["ratio"] = median(ratios);
    state.counters["raw_ms_cpu"] = median(rawCpu) * 1000;
    state.counters["read_ms_cpu"] = median(readCpu) * 1000;
    state.counters["cpu_ratio"] = median(cpuRatios);
    state.counters["peak_rss_MB"] = static_cast<double>(peakRssMegabytes(RUSAGE_SELF));
    state.counters["git_peak_rss_MB"] = static_cast<double>(peakRssMegabytes(RUSAGE_CHILDREN));
}

// How many git programs each kind of open starts, counted through a wrapper (the runner has no
// hook of its own); the raw pair starts 2. "first_in_process" is a new reader's first open after another
// reader of the same process opened.
void gitRuns(benchmark::State& state, Open kind)
{
    const QString root = repositoryFor(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("runs"));
    const QString wrapper = Orvo::Tests::makeExecutable(
        dir.filePath(QStringLiteral("git")), "#!/bin/sh\necho run >> '" + log.toLocal8Bit() + "'\nexec git \"$@\"\n");
    qsizetype runs = 0;
    const auto runner = runnerFor(wrapper);
    // A first open of a reader in a process where another reader opened before.
    if (kind == Open::FirstInProcess)
        RepositorySnapshotReader(runner).read(root, {});
    for (auto _ : state) {
        RepositorySnapshotReader reader(runner);
        if (kind != Open::First && kind != Open::FirstInProcess)
            reader.read(root, {});
        if (kind == Open::AfterStaging)
            stage(root, "changed\n");
        QFile::remove(log);
        reader.read(root, {});
        QFile counted(log);
        counted.open(QIODevice::ReadOnly);
        runs = counted.readAll().count('\n');
        if (kind == Open::AfterStaging)
            stage(root, "hello\n");
    }
    state.counters["git_runs"] = static_cast<double>(runs);
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100)->Arg(10000)->Arg(100000)->Arg(300000);
}

} // namespace

BENCHMARK_CAPTURE(open, first, Open::First)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(open, later, Open::Later)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(open, after_staging, Open::AfterStaging)
    ->Apply(sizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(gitRuns, first, Open::First)->Arg(100)->Iterations(1);
BENCHMARK_CAPTURE(gitRuns, first_in_process, Open::FirstInProcess)->Arg(100)->Iterations(1);
BENCHMARK_CAPTURE(gitRuns, later, Open::Later)->Arg(100)->Iterations(1);
BENCHMARK_CAPTURE(gitRuns, after_staging, Open::AfterStaging)->Arg(100)->Iterations(1);

BENCHMARK_MAIN();
