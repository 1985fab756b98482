// One re-query pass over 150 registered commands, each of which re-evaluates its guard and tells its one listener
// when its enabled state changed, as a view's command does; half of them change on every pass. Its CPU time is cpu_ms.
#include "Application/Coordination/Requery.h"
#include "Application/Coordination/RequeryTarget.h"
#include "BenchProcess.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Orvo;

namespace {

// Measures a pass over many targets whose guards depend on one shared pass counter. The benchmark
// raises the counter and then invalidates, and each command compares its new state with the stored
// one and emits only on a difference. The listeners add up these emissions to give the changes per
// pass.
class Command final : public QObject, public Application::RequeryTarget {
    Q_OBJECT

public:
    Command(const int& pass, int index)
        : pass_(pass)
        , index_(index)
    {
    }

    void notifyCanExecuteChanged() override
    {
        // An even index is always enabled, so it changes only once, from the initial false. An odd
        // index follows the parity of the pass: index 1 is enabled on pass 1 and disabled on pass
        // 2.
        const bool now = index_ % 2 == 0 || (pass_ + index_) % 2 == 0;
        if (now == enabled_)
            return;
        enabled_ = now;
        emit canExecuteChanged();
    }

signals:
    void canExecuteChanged();

private:
    const int& pass_;
    int index_;
    bool enabled_ = false;
};

void invalidate(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    // Declared before the commands, which hold a reference to it.
    int pass = 0;
    int heard = 0;
    std::vector<std::unique_ptr<Command>> commands;
    Application::Requery requery;
    for (int index = 0; index < count; ++index) {
        commands.push_back(std::make_unique<Command>(pass, index));
        QObject::connect(commands.back().get(), &Command::canExecuteChanged, [&heard] { ++heard; });
        requery.add({ commands.back().get() });
    }
    int suggested = 0;
    QObject::connect(&requery, &Application::Requery::suggested, [&suggested] { ++suggested; });
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        ++pass;
        requery.invalidate();
    }
    benchmark::DoNotOptimize(heard);
    state.counters["targets"] = count;
    // The first change of the even commands lifts the average slightly above half the targets. The
    // lower bound of 1 prevents a division by zero.
    state.counters["changes_per_pass"] = static_cast<double>(heard) / static_cast<double>(std::max(suggested, 1));
}

} // namespace

BENCHMARK(invalidate)->Arg(150)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "bench_requery.moc"
