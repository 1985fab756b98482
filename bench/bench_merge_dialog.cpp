// The merge dialog opening over catalogs of 5,000 and 10,000 branches (half local, half on origin): the branch list
// built, the form given the list (the options of both sides, the current branch as the target, a preselected source
// found by its reference), and the option lists the two selectors read. Every benchmark reports its CPU time as
// "cpu_ms".
#include "BenchProcess.h"
#include "ViewModels/Branches/BranchList.h"
#include "ViewModels/Merge/MergeDraft.h"
#include "ViewModels/Rebase/RebaseDraft.h"

#include <benchmark/benchmark.h>

using Orvo::Domain::BranchCatalog;
using Orvo::Domain::BranchInfo;
using Orvo::ViewModels::BranchList;

namespace {

BranchInfo branchOf(const QString& name, bool remote)
{
    return BranchInfo { .name = remote ? QStringLiteral("origin/") + name : name,
        .ref = (remote ? QStringLiteral("refs/remotes/origin/") : QStringLiteral("refs/heads/")) + name,
        .head = QString(40, u'a'),
        .isRemote = remote,
        .remote = remote ? std::optional(QStringLiteral("origin")) : std::nullopt,
        .upstream = {},
        .nameOnRemote = remote ? std::optional(name) : std::nullopt };
}

BranchCatalog catalogOf(int count)
{
    BranchCatalog catalog;
    catalog.current = branchOf(QStringLiteral("main"), false);
    Orvo::Domain::RemoteBranchGroup origin { .remote = QStringLiteral("origin"), .branches = {} };
    for (int index = 0; index < count / 2; ++index) {
        const QString name = QStringLiteral("feature/topic-%1").arg(index, 5, 10, QLatin1Char('0'));
        catalog.local.append(branchOf(name, false));
        origin.branches.append(branchOf(name, true));
    }
    catalog.remoteGroups.append(origin);
    return catalog;
}

// One opening per iteration: a fresh form, as the dialog resets its own, given the list with a source to find.
void openMergeSide(benchmark::State& state)
{
    const BranchCatalog catalog = catalogOf(static_cast<int>(state.range(0)));
    const QString source = QStringLiteral("refs/heads/feature/topic-01234");
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const BranchList::Pointer list = BranchList::of(catalog);
        Orvo::ViewModels::MergeDraft draft;
        draft.preselectSource(source);
        draft.update(*list, QStringLiteral("main"));
        benchmark::DoNotOptimize(draft.fromOptionRows()->count() + draft.intoOptionRows()->count());
        benchmark::DoNotOptimize(draft.message().size());
    }
}

void openRebaseSide(benchmark::State& state)
{
    const BranchCatalog catalog = catalogOf(static_cast<int>(state.range(0)));
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const BranchList::Pointer list = BranchList::of(catalog);
        Orvo::ViewModels::RebaseDraft draft;
        draft.preselectOnto(QStringLiteral("refs/remotes/origin/feature/topic-01234"));
        draft.update(*list);
        benchmark::DoNotOptimize(draft.ontoOptionRows()->count());
    }
}

} // namespace

BENCHMARK(openMergeSide)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(openRebaseSide)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
