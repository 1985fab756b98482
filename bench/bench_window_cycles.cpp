// Opening and closing a small real repository 50 times through the composed shell, its main window shown
// offscreen: each cycle opens the folder through the session, waits for the window to draw the opened repository,
// closes it with the shell's close command and waits for the window to draw the closed state. Every open and close
// presents a new repository root, for which the shell builds and the window binds a new feature set. Reported: the
// resident set size and the heap in use before the first cycle and after cycles 1, 10, 25 and 50 (flat after the
// first cycles is right), and the median wall and CPU time of one cycle (the CPU time of this process and the git
// programs it waited for).
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <malloc.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::awaitFrame;
using Bench::require;

namespace {

constexpr int cycles = 50;

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// What the heap holds in use (every arena), so that growth can be told from memory the allocator keeps but does not
// use.
double heapMegabytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

void cycle(Tests::ShellWindowRig& rig, const QString& folder)
{
    ViewModels::ShellViewModel& shell = rig.shell();
    Bench::finish(rig.composition->shell().workbench().session().loadAsync(folder, false));
    require(shell.repository()->hasRepository(), "the repository did not open");
    awaitFrame(rig.window().window());
    Bench::finish(shell.closeRepositoryCommand()->executeAsync());
    require(!shell.repository()->hasRepository(), "the repository did not close");
    awaitFrame(rig.window().window());
}

void openCloseCyclesIn(benchmark::State& state)
{
    Tests::TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
    repository.commitFile(QStringLiteral("b/c.txt"), "c\n", QStringLiteral("Second"));
    repository.write(QStringLiteral("changed.txt"), "changed\n");

    Tests::ShellWindowRig rig;
    rig.composition->show();
    awaitFrame(rig.window().window());
    // The shell starts after the first frame (the layout, the start check, no last repository): a second is plenty.
    const auto started = Bench::Clock::now();
    Tests::runUntil([&started] { return Bench::Clock::now() - started > std::chrono::seconds(1); });
    require(!rig.shell().repository()->hasRepository(), "a repository was open before the first cycle");

    const double before = residentMegabytes();
    const double heapBefore = heapMegabytes();
    std::vector<double> times;
    std::vector<double> cpuTimes;
    for (auto _ : state) {
        for (int round = 1; round <= cycles; ++round) {
            const double cpu = Bench::cpuSeconds();
            const auto start = Bench::Clock::now();
            cycle(rig, repository.root());
            times.push_back(Bench::seconds(Bench::Clock::now() - start));
            cpuTimes.push_back(Bench::cpuSeconds() - cpu);
            if (round == 1 || round == 10 || round == 25 || round == 50) {
                state.counters["rss_after_" + std::to_string(round) + "_mb"] = residentMegabytes();
                state.counters["heap_after_" + std::to_string(round) + "_mb"] = heapMegabytes();
            }
        }
    }
    state.SetIterationTime(Bench::median(times));
    state.counters["rss_before_mb"] = before;
    state.counters["heap_before_mb"] = heapBefore;
    state.counters["cycle_ms"] = Bench::median(times) * 1000;
    state.counters["cycle_ms_cpu"] = Bench::median(cpuTimes) * 1000;
}

void openCloseCycles(benchmark::State& state)
{
    Bench::skipOnFailure(state, openCloseCyclesIn);
}

} // namespace

BENCHMARK(openCloseCycles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    return Orvo::Bench::runWindowBenchmarks(argc, argv);
}
