// Listing 5,000 local branches and 5,000 tags through the branch reader against the raw "for-each-ref" runs, and
// both as the application reads them against one raw "for-each-ref" of both.
#include "Infrastructure/Git/Branches/CliBranchReader.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace Orvo::Infrastructure;

namespace {

const Orvo::Tests::TestRepository& manyRefs()
{
    static const std::unique_ptr<Orvo::Tests::TestRepository> repository = [] {
        Orvo::Tests::installTestEnvironment();
        auto made = std::make_unique<Orvo::Tests::TestRepository>();
        made->commitFile("a.txt", "1\n", "first");
        QByteArray commands;
        for (int index = 1; index < 5000; ++index) {
            commands += "create refs/heads/branch-" + QByteArray::number(index) + " HEAD\n";
            commands += "create refs/tags/v" + QByteArray::number(index) + " HEAD\n";
        }
        made->git({ "update-ref", "--stdin" }, commands);
        made->git({ "pack-refs", "--all" });
        return made;
    }();
    return *repository;
}

void ourBranchList(benchmark::State& state)
{
    const QString root = manyRefs().root();
    const CliBranchReader reader(Orvo::Tests::processRunner());
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.readBranches(root, {}).local.size());
}

void rawBranchList(benchmark::State& state)
{
    const QByteArray command = "cd '" + manyRefs().root().toLocal8Bit()
        + "' && git --no-pager -c core.fsmonitor=false for-each-ref --count=5001 --sort=refname --sort=symref"
          " --sort=-HEAD '--format=%(refname)%00%(objectname)%00%(upstream)%00%(symref)%00%(HEAD)'"
          " refs/heads refs/remotes > /dev/null";
    for (auto _ : state) {
        if (std::system(command.constData()) != 0)
            state.SkipWithError("git for-each-ref failed");
    }
}

void ourTagList(benchmark::State& state)
{
    const QString root = manyRefs().root();
    const CliBranchReader reader(Orvo::Tests::processRunner());
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.readTags(root, {}).size());
}

void rawTagList(benchmark::State& state)
{
    const QByteArray command = "cd '" + manyRefs().root().toLocal8Bit()
        + "' && git --no-pager -c core.fsmonitor=false for-each-ref --count=5000 --sort=-v:refname"
          " '--format=%(refname)%00%(objecttype)%00%(objectname)%00%(*objecttype)%00%(*objectname)%00%(contents:"
          "subject)'"
          " refs/tags > /dev/null";
    for (auto _ : state) {
        if (std::system(command.constData()) != 0)
            state.SkipWithError("git for-each-ref failed");
    }
}

void ourBranchesAndTags(benchmark::State& state)
{
    const QString root = manyRefs().root();
    const CliBranchReader reader(Orvo::Tests::processRunner());
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.readBranches(root, {}).local.size());
        benchmark::DoNotOptimize(reader.readTags(root, {}).size());
    }
}

void rawBranchesAndTags(benchmark::State& state)
{
    const QByteArray command = "cd '" + manyRefs().root().toLocal8Bit()
        + "' && git --no-pager -c core.fsmonitor=false for-each-ref --sort=refname"
          " '--format=%(refname)%00%(objecttype)%00%(objectname)%00%(*objecttype)%00%(*objectname)%00%(contents:"
          "subject)%00%(upstream)%00%(symref)%00%(HEAD)'"
          " refs/heads refs/remotes refs/tags > /dev/null";
    for (auto _ : state) {
        if (std::system(command.constData()) != 0)
            state.SkipWithError("git for-each-ref failed");
    }
}

} // namespace

BENCHMARK(rawBranchList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ourBranchList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(rawTagList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ourTagList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(rawBranchesAndTags)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ourBranchesAndTags)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
