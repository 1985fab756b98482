// Listing 5,000 local branches and 5,000 tags through the branch reader against the raw "for-each-ref" runs with
// the same fields, and both listings of one read against one raw "for-each-ref" that gives the data of both. The raw
// side starts in a session of its own, as the reader starts git; every benchmark reports its CPU time as "cpu_ms"
// (this process and the programs it waited for).
#include "BenchProcess.h"
#include "Infrastructure/Git/Branches/CliBranchReader.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Orvo::Infrastructure;

namespace {

// The leading arguments every read of the reader starts with, so that both sides run git alike.
const QByteArray git = "git --no-pager -c core.longpaths=true -c i18n.commitEncoding=UTF-8 --literal-pathspecs"
                       " -c core.fsmonitor=false ";
const QByteArray branchFields = "%(refname)%00%(objectname)%00%(upstream)%00%(symref)%00%(HEAD)";
const QByteArray tagFields
    = "%(refname)%00%(objecttype)%00%(objectname)%00%(*objecttype)%00%(*objectname)%00%(contents:subject)";

const QByteArray branchListing = "for-each-ref --count=5001 --sort=refname --sort=symref --sort=-HEAD '--format="
    + branchFields + "' refs/heads refs/remotes";
const QByteArray tagListing = "for-each-ref --count=5000 --sort=-v:refname '--format=" + tagFields + "' refs/tags";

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

// The command line runs in the repository's folder; its output goes nowhere.
void timeRaw(benchmark::State& state, const QByteArray& commandLine)
{
    const QByteArray command = "cd '" + manyRefs().root().toLocal8Bit() + "' && { " + commandLine + "; } > /dev/null";
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Orvo::Bench::runRaw(command) != 0)
            state.SkipWithError("git for-each-ref failed");
    }
}

void ourBranchList(benchmark::State& state)
{
    const QString root = manyRefs().root();
    const CliBranchReader reader(Orvo::Tests::processRunner());
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.readBranches(root, {}).local.size());
}

void rawBranchList(benchmark::State& state)
{
    timeRaw(state, git + branchListing);
}

void ourTagList(benchmark::State& state)
{
    const QString root = manyRefs().root();
    const CliBranchReader reader(Orvo::Tests::processRunner());
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.readTags(root, {}).size());
}

void rawTagList(benchmark::State& state)
{
    timeRaw(state, git + tagListing);
}

// Both listings as the repository's branch and tag lists read them together.
void ourBranchesAndTags(benchmark::State& state)
{
    const QString root = manyRefs().root();
    const CliBranchReader reader(Orvo::Tests::processRunner());
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const CliBranchReader::BranchesAndTags both = reader.readBranchesAndTags(root, {});
        benchmark::DoNotOptimize(both.branches.local.size() + both.tags.size());
    }
}

// One run with every field of both listings, over every namespace they read, tags in the tag listing's order.
void rawBranchesAndTags(benchmark::State& state)
{
    timeRaw(state,
        git + "for-each-ref --sort=-v:refname '--format=" + tagFields + "%00%(upstream)%00%(symref)%00%(HEAD)'"
            + " refs/heads refs/remotes refs/tags");
}

// The reader's two listings themselves, side by side.
void rawListingsSideBySide(benchmark::State& state)
{
    timeRaw(state, git + branchListing + " & " + git + tagListing + "; wait");
}

} // namespace

// Timed by the wall clock: most of the work is in git, whose CPU time this process's own clock does not see.
BENCHMARK(rawBranchList)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(ourBranchList)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(rawTagList)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(ourTagList)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(rawBranchesAndTags)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(rawListingsSideBySide)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(ourBranchesAndTags)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
