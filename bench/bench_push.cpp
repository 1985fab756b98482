// One push of a new commit to a local bare remote, with its reads of the remote tip before and after, against the
// raw "git push" of the same commit, started in a session of its own as Orvo starts git. Both report their CPU time
// (cpu_ms) beside the wall time.
#include "BenchProcess.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/GitTransport.h"
#include "Infrastructure/Git/Sync/PushOperation.h"
#include "Infrastructure/Git/Sync/RemoteConfigurationReader.h"
#include "Support/GitRunners.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Orvo;

namespace {

// Gives each benchmark its own bare remote and a local repository whose main is already pushed
// there. A round adds one commit with the CPU measurement paused, then pushes main, so each push
// that follows a successful one has one new commit to send.
struct Pushing {
    Tests::TestRepository bare = Tests::TestRepository::bare();
    Tests::TestRepository local;
    int commits = 0;

    // The first push creates refs/remotes/origin/main, which ourPush resolves in each round, and
    // -u makes it the upstream of main.
    Pushing()
    {
        local.commitFile(u"a.txt"_s, "a\n", u"first"_s);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, bare.root() });
        local.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"main"_s });
    }

    // The counter is the file's content ("1", then "2"), so n.txt differs in every round and there
    // is always a change to commit.
    void nextCommit()
    {
        ++commits;
        local.commitFile(u"n.txt"_s, QByteArray::number(commits), u"next"_s);
    }
};

Infrastructure::RemoteConfigurationReader configurations()
{
    return Infrastructure::RemoteConfigurationReader(
        Infrastructure::PresetGitRunner(Tests::processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff()),
        Infrastructure::GitRefNameValidator(Tests::processRunner()));
}

void ourPush(benchmark::State& state)
{
    Tests::installTestEnvironment();
    Pushing repository;
    const Infrastructure::PushOperation operation(
        std::make_shared<const Infrastructure::GitTransport>(Tests::processRunner(), nullptr, nullptr, std::nullopt),
        std::make_shared<const Infrastructure::RemoteConfigurationReader>(configurations()),
        Infrastructure::PresetGitRunner(Tests::processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff()),
        nullptr);
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        repository.nextCommit();
        // Taken after nextCommit, so that the state the request expects already includes the
        // commit to be pushed.
        const auto snapshot = Tests::plannedOn(repository.local);
        const auto configuration = configurations().read(*snapshot, u"origin"_s, {});
        // Read anew in each round, because a push to origin can move this ref; a value kept from
        // before the loop would go stale.
        const QString tracking = repository.local.git({ u"rev-parse"_s, u"refs/remotes/origin/main"_s }).text();
        const Domain::SyncRequest request {
            .common = { .expected = snapshot },
            .sync = { .remote = configuration.remote,
                .branch = Domain::SyncBranch { .sourceRef = u"refs/heads/main"_s,
                    .trackingRef = u"refs/remotes/origin/main"_s },
                .trackingHead = tracking },
            .action = Domain::SyncAction::Push,
        };
        cpu.resume();
        const auto result = operation.push(request, *snapshot, configuration, {});
        if (result.outcome != Domain::GitWriteOutcome::Succeeded)
            state.SkipWithError("the push did not arrive");
    }
}
// A fixed count, the same as for rawGitPush, since each round lengthens the history: both sides go
// from 1 commit to 31.
BENCHMARK(ourPush)->Unit(benchmark::kMillisecond)->Iterations(30);

void rawGitPush(benchmark::State& state)
{
    Tests::installTestEnvironment();
    Pushing repository;
    // Built once, as it names the branch and not a commit. With && a failed cd also gives a
    // non-zero exit code, which the loop reports.
    const QByteArray command = "cd '" + repository.local.root().toLocal8Bit() + "' && git push -q origin main";
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        repository.nextCommit();
        cpu.resume();
        if (Bench::runRaw(command) != 0)
            state.SkipWithError("git push failed");
    }
}
BENCHMARK(rawGitPush)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();
