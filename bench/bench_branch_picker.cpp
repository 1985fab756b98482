// The branch picker's list over catalogs of 5,000 and 10,000 branches (half local, half on origin): building the
// list when the picker opens, and filtering it per keystroke as a search is typed and erased again. The counter
// "new_rows" counts the rows a keystroke's list holds that the opened list did not (filtering builds none); every
// benchmark reports its CPU time as "cpu_ms".
#include "BenchProcess.h"
#include "ViewModels/Branches/BranchList.h"

#include <benchmark/benchmark.h>

#include <QSet>

using Orvo::Domain::BranchCatalog;
using Orvo::Domain::BranchInfo;
using Orvo::ViewModels::BranchList;

namespace {

BranchCatalog catalogOf(int count)
{
    BranchCatalog catalog;
    const QString head(40, u'a');
    catalog.current = BranchInfo { .name = QStringLiteral("main"),
        .ref = QStringLiteral("refs/heads/main"),
        .head = head,
        .isRemote = false,
        .remote = {},
        .upstream = {},
        .nameOnRemote = {} };
    Orvo::Domain::RemoteBranchGroup origin { .remote = QStringLiteral("origin"), .branches = {} };
    for (int index = 0; index < count / 2; ++index) {
        const QString name = QStringLiteral("feature/topic-%1").arg(index, 5, 10, QLatin1Char('0'));
        catalog.local.append(BranchInfo { .name = name,
            .ref = QStringLiteral("refs/heads/") + name,
            .head = head,
            .isRemote = false,
            .remote = {},
            .upstream = {},
            .nameOnRemote = {} });
        origin.branches.append(BranchInfo { .name = QStringLiteral("origin/") + name,
            .ref = QStringLiteral("refs/remotes/origin/") + name,
            .head = head,
            .isRemote = true,
            .remote = QStringLiteral("origin"),
            .upstream = {},
            .nameOnRemote = name });
    }
    catalog.remoteGroups.append(origin);
    return catalog;
}

void openPicker(benchmark::State& state)
{
    const BranchCatalog catalog = catalogOf(static_cast<int>(state.range(0)));
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(BranchList::of(catalog)->hasAny());
}

// One keystroke per iteration: "topic-0123" typed a character at a time, then erased, over and over.
void filterPerKeystroke(benchmark::State& state)
{
    const BranchList::Pointer all = BranchList::of(catalogOf(static_cast<int>(state.range(0))));
    QSet<const void*> opened;
    for (const auto& row : all->allRows())
        opened.insert(row.get());
    const QString typed = QStringLiteral("topic-0123");
    QStringList searches;
    for (qsizetype length = 1; length <= typed.size(); ++length)
        searches.append(typed.left(length));
    for (qsizetype length = typed.size() - 1; length >= 0; --length)
        searches.append(typed.left(length));
    qsizetype next = 0;
    double newRows = 0;
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const BranchList::Pointer shown = all->filter(searches.at(next));
        next = (next + 1) % searches.size();
        cpu.pause();
        for (const auto& row : shown->allRows())
            newRows += opened.contains(row.get()) ? 0 : 1;
        cpu.resume();
    }
    state.counters["new_rows"] = newRows;
}

} // namespace

BENCHMARK(openPicker)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(filterPerKeystroke)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
