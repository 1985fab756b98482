// One fetch of 5,000 remote branches into remote-tracking refs that were all removed, against raw
// "git fetch --atomic" with the same refspec, started in a session of its own as Orvo starts git. Both report their
// CPU time (cpu_ms) beside the wall time.
#include "BenchProcess.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Merge/VerifiedMerge.h"
#include "Infrastructure/Git/State/GitRefNameValidator.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/FetchOperation.h"
#include "Infrastructure/Git/Sync/LfsTransfer.h"
#include "Infrastructure/Git/Sync/RemoteConfigurationReader.h"
#include "Infrastructure/Git/Sync/SyncStateReader.h"
#include "Support/GitRunners.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Orvo;

namespace {

// Branches made on the remote besides main. A complete fetch therefore leaves branchCount + 1
// tracking refs, 5,001, which is the number both benchmarks check for.
constexpr int branchCount = 5000;

// The bare repository plays the remote "origin" and the other one fetches from it. Both benchmarks
// use the same pair, so they fetch the same refs.
struct ManyBranches {
    Tests::TestRepository bare = Tests::TestRepository::bare();
    Tests::TestRepository local;
};

// A remote with main and 5,000 more branches (over 50 commits), every object already in the local repository.
const ManyBranches& manyBranches()
{
    // Built on the first call and kept until the program ends. Both benchmarks call this ahead of
    // their loops, so the setup is not part of an iteration.
    static const std::unique_ptr<ManyBranches> made = [] {
        Tests::installTestEnvironment();
        auto repository = std::make_unique<ManyBranches>();
        const Tests::TestRepository& local = repository->local;
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, repository->bare.root() });
        QStringList commits;
        // Each commit writes a different number to a.txt, and its id is kept for the branches to
        // point at.
        for (int commit = 0; commit < 50; ++commit)
            commits.append(
                local.commitFile(u"a.txt"_s, QByteArray::number(commit) + '\n', u"c"_s + QString::number(commit)));
        // The push has to come before the refs are created: it brings all 50 commits to the
        // remote, and update-ref can only create a branch on an object that is there.
        local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main"_s });
        QByteArray commands;
        // Branch names are padded to four digits and the commits are used in turn: index 123
        // becomes b0123 at commit 23 (123 % 50), so each commit carries 100 branches.
        for (int index = 0; index < branchCount; ++index)
            commands += "create refs/heads/b" + QByteArray::number(index).rightJustified(4, '0') + ' '
                + commits.at(index % commits.size()).toLatin1() + '\n';
        repository->bare.git({ u"update-ref"_s, u"--stdin"_s }, commands);
        // Puts the new refs into the one packed-refs file, so that reading the remote's branches
        // does not mean opening thousands of loose ref files.
        repository->bare.git({ u"pack-refs"_s, u"--all"_s });
        return repository;
    }();
    return *made;
}

// Removes every remote-tracking ref and its reflog, so that the next fetch writes all of them again.
void forgetTrackingRefs(const Tests::TestRepository& local)
{
    // The format turns each ref into an update-ref command such as "delete
    // refs/remotes/origin/b0123". The single quotes keep the shell from reading the parentheses
    // itself.
    const char* command = "git for-each-ref --format='delete %(refname)' refs/remotes/ | git update-ref --stdin";
    const QByteArray line = "cd '" + local.root().toLocal8Bit() + "' && " + command;
    // Stops the whole program, because a fetch that finds refs still in place has less to write
    // and its time would mean nothing.
    if (Bench::runRaw(line) != 0)
        std::abort();
}

int trackingRefCount(const Tests::TestRepository& local)
{
    // Prints one "x" a line for each ref instead of its name, so counting that letter counts the
    // refs.
    return static_cast<int>(
        local.git({ u"for-each-ref"_s, u"--format=x"_s, u"refs/remotes/origin/"_s }).text().count(u'x'));
}

void ourFetch(benchmark::State& state)
{
    const ManyBranches& repository = manyBranches();
    const auto runner = Tests::processRunner();
    const Infrastructure::PresetGitRunner local(runner, Infrastructure::LocalGitPreset::fsmonitorOff());
    const Infrastructure::RemoteConfigurationReader configurations(local, Infrastructure::GitRefNameValidator(runner));
    const auto transport = std::make_shared<const Infrastructure::GitTransport>(runner, nullptr, nullptr, std::nullopt);
    const Infrastructure::FetchOperation operation(*transport,
        Infrastructure::SyncStateReader(local, configurations, Infrastructure::GitRefNameValidator(runner), nullptr),
        configurations,
        Infrastructure::VerifiedMerge(std::make_shared<Infrastructure::RepositorySnapshotReader>(runner), local),
        Infrastructure::LfsTransfer(transport, local));
    // The snapshot, the configuration and the request are prepared once ahead of the loop, so the
    // measured part is operation.fetch and not these reads.
    const auto snapshot = Tests::fullRead(repository.local);
    const auto configuration = configurations.read(snapshot, u"origin"_s, {});
    const Domain::SyncRequest request { .common
        = { .expected = std::make_shared<const Domain::RepositorySnapshot>(snapshot) } };
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        // Deleting the refs is preparation. It stands between pause and resume to keep the git
        // processes it starts out of the fetch's CPU figure; the count after the fetch is
        // bracketed likewise.
        cpu.pause();
        forgetTrackingRefs(repository.local);
        cpu.resume();
        const auto result = operation.fetch(request, snapshot, configuration, {}, {});
        if (result.outcome != Domain::GitWriteOutcome::Succeeded)
            state.SkipWithError("the fetch failed");
        cpu.pause();
        if (trackingRefCount(repository.local) != branchCount + 1)
            state.SkipWithError("the tracking refs were not all written");
        cpu.resume();
    }
}

void rawFetch(benchmark::State& state)
{
    const ManyBranches& repository = manyBranches();
    // The empty --refmap makes git ignore the configured refspecs, so only the one given here
    // decides what is written: refs/heads/b0123 goes to refs/remotes/origin/b0123. --no-auto-gc
    // keeps maintenance from starting within a timed run, and the quotes stop the shell from
    // expanding the stars.
    const QByteArray command = "cd '" + repository.local.root().toLocal8Bit()
        + "' && git -c core.fsmonitor=false fetch --atomic --no-write-fetch-head --no-auto-gc --refmap= -q -- origin "
          "'+refs/heads/*:refs/remotes/origin/*'";
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        forgetTrackingRefs(repository.local);
        cpu.resume();
        if (Bench::runRaw(command) != 0)
            state.SkipWithError("git fetch failed");
        cpu.pause();
        if (trackingRefCount(repository.local) != branchCount + 1)
            state.SkipWithError("the tracking refs were not all written");
        cpu.resume();
    }
}

} // namespace

// Wall time decides the number of iterations, since much of the work happens in git's own
// processes. Each benchmark runs for at least two seconds.
BENCHMARK(rawFetch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ourFetch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
