// Opening and closing a repository 200 times in one run of the built executable, through the UI probe ("open" until
// its marker, then "close" until its marker): the resident set size of the process and the heap it holds in use (the
// probe's "memory") before the first cycle and after cycles 50, 100, 150 and 200, each read once the window has
// answered two round trips after the close. Flat from cycle 50 on is right (the first cycles fill caches: compiled
// QML, fonts, the pool's threads); "rss_growth_kb" and "heap_growth_kb" are the growth per cycle from cycle 50 to
// 200. The time column is the median of one cycle.
#include "BenchProbe.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Orvo::Bench::ProbeProcess;

constexpr int cycles = 200;
constexpr int every = 50;

struct Memory {
    double resident = 0;
    double heap = 0;
};

Memory memoryOf(ProbeProcess& probe)
{
    probe.expect(QStringLiteral("ping"), "ORVO_DISPATCH_ACK");
    probe.expect(QStringLiteral("ping"), "ORVO_DISPATCH_ACK");
    const QList<QByteArray> fields = probe.expect(QStringLiteral("memory"), "ORVO_MEMORY").split(' ');
    return Memory { probe.residentBytes(), fields.value(1).toDouble() };
}

void BM_ProbeOpenCloseCycles(benchmark::State& state)
{
    Orvo::Tests::TestRepository repository;
    for (int file = 0; file < 200; ++file)
        repository.write(QStringLiteral("src/file-%1.txt").arg(file), QByteArray("line\n").repeated(20));
    repository.commitAll(QStringLiteral("Start"));
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("Second"));
    repository.write(QStringLiteral("changed.txt"), "changed\n");

    for (auto _ : state) {
        ProbeProcess probe;
        std::vector<Memory> series { memoryOf(probe) };
        std::vector<double> times;
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            const Orvo::Bench::Clock::time_point start = Orvo::Bench::Clock::now();
            const QByteArray opened = probe.expect(QStringLiteral("open ") + repository.root(), "ORVO_OPEN");
            if (opened != "ORVO_OPEN 1 0 1 0")
                throw std::runtime_error("the repository did not open: " + opened.toStdString());
            const QByteArray closed = probe.expect(QStringLiteral("close"), "ORVO_CLOSE");
            if (closed != "ORVO_CLOSE 0 0 0 0")
                throw std::runtime_error("the repository did not close: " + closed.toStdString());
            times.push_back(Orvo::Bench::seconds(Orvo::Bench::Clock::now() - start));
            if (cycle % every == 0)
                series.push_back(memoryOf(probe));
        }
        state.SetIterationTime(Orvo::Bench::median(times));
        constexpr double megabyte = 1024.0 * 1024.0;
        for (size_t point = 0; point < series.size(); ++point) {
            const std::string cycle = std::to_string(point * every);
            state.counters["rss_" + cycle + "_mb"] = series[point].resident / megabyte;
            state.counters["heap_" + cycle + "_mb"] = series[point].heap / megabyte;
        }
        const double span = cycles - every;
        state.counters["rss_growth_kb"] = (series.back().resident - series[1].resident) / 1024.0 / span;
        state.counters["heap_growth_kb"] = (series.back().heap - series[1].heap) / 1024.0 / span;
    }
}
BENCHMARK(BM_ProbeOpenCloseCycles)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
