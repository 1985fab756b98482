// The working-tree status read (git run, streamed parse, rows) against the raw command line it
// runs, on two generated repositories: 100,000 tracked and 5,000 untracked files, and 300,000
// committed files missing from the working tree, whose status (about 40 MB, one row per file) is
// far past the runner's 8 MiB output limit. The raw command runs in a session of its own, as Orvo starts git; both
// report their CPU time (this process and the programs it waited for) as "cpu_ms".
#include "BenchProcess.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"
#include "Support/LargeRepository.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace Orvo::Infrastructure;

namespace {

const QString& mixed()
{
    static const QString root = Orvo::Tests::largeRepository(100000, 5000);
    return root;
}

const QString& missing()
{
    static const QString root = Orvo::Tests::repositoryWithMissingFiles(300000);
    return root;
}

long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void ourStatusRead(benchmark::State& state, const QString& (*repository)())
{
    const QString& root = repository();
    const PresetGitRunner runner(
        std::make_shared<const GitProcessRunner>(std::make_shared<GitExecutable>()), LocalGitPreset::plain());
    const long before = peakKilobytes();
    qsizetype rows = 0;
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const StatusRecords records = WorkingTreeStatus::read(runner, root, {});
        rows = records.files.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["peak_growth_bytes_per_row"]
        = rows ? static_cast<double>(peakKilobytes() - before) * 1024.0 / static_cast<double>(rows) : 0.0;
}

void rawStatusCommand(benchmark::State& state, const QString& (*repository)())
{
    const QByteArray command = "cd '" + repository().toLocal8Bit()
        + "' && git --no-pager -c core.longpaths=true -c i18n.commitEncoding=UTF-8 -c core.fsmonitor=false"
          " -c status.showUntrackedFiles=all status --porcelain=v2 -z --ignore-submodules=none --branch"
          " --no-ahead-behind > /dev/null";
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Orvo::Bench::runRaw(command) != 0)
            state.SkipWithError("git status failed");
    }
}

} // namespace

BENCHMARK_CAPTURE(rawStatusCommand, mixed_105k, &mixed)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(ourStatusRead, mixed_105k, &mixed)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(rawStatusCommand, missing_300k, &missing)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(ourStatusRead, missing_300k, &missing)->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
