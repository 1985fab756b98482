// The shell view model over the head-less shell: 200 open/close cycles of one small repository through the shell
// (each open and each close presents a new root, and the composition builds and shows a new feature set). Reported:
// the resident set size before and after the cycles (after a warm-up of 20 cycles, so that caches and pools are
// already grown) and the feature sets of old roots still alive at the end (0 is right), and the cycles' CPU time as
// cpu_ms.
#include "BenchProcess.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/Shell/ShellRig.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <unistd.h>

using namespace Orvo;

namespace {

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void cycle(Tests::HeadlessShell& rig, const QString& folder)
{
    rig.open(folder);
    Tests::finish(rig.shell->closeRepositoryCommand()->executeAsync());
}

void openCloseCycles(benchmark::State& state)
{
    Tests::installTestEnvironment();
    Tests::TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
    Tests::HeadlessShell rig;
    for (int warmUp = 0; warmUp < 20; ++warmUp)
        cycle(rig, repository.root());
    const double before = residentMegabytes();
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < 200; ++round)
            cycle(rig, repository.root());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["rss_before_mb"] = before;
    state.counters["rss_after_mb"] = residentMegabytes();
    state.counters["old_sets_alive"] = rig.alive - 1;
    state.counters["sets_built"] = rig.built;
}

} // namespace

BENCHMARK(openCloseCycles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The session's coroutines resume on an event loop, which needs the application object.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
