// One read of the sync state over 5,001 remote-tracking refs, against the raw git runs that do the same listings from
// one shell (started in a session of its own, as Orvo starts git). Both report their CPU time as cpu_ms.
#include "BenchProcess.h"
#include "Infrastructure/Git/State/GitRefNameValidator.h"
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

struct ManyRemoteRefs {
    Tests::TestRepository bare = Tests::TestRepository::bare();
    Tests::TestRepository local;
    QString head;
    QString tracking;
};

// main pushed to origin and then amended (ahead 1, behind 1, rewritten), beside 5,000 more remote-tracking refs.
const ManyRemoteRefs& manyRemoteRefs()
{
    static const std::unique_ptr<ManyRemoteRefs> made = [] {
        Tests::installTestEnvironment();
        auto repository = std::make_unique<ManyRemoteRefs>();
        const Tests::TestRepository& local = repository->local;
        local.commitFile(u"a.txt"_s, "a\n", u"first"_s);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, repository->bare.root() });
        local.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"main"_s });
        local.git({ u"commit"_s, u"-q"_s, u"--amend"_s, u"-m"_s, u"first, amended"_s });
        QByteArray commands;
        for (int index = 0; index < 5000; ++index)
            commands += "create refs/remotes/origin/b" + QByteArray::number(index).rightJustified(4, '0') + " HEAD\n";
        local.git({ u"update-ref"_s, u"--stdin"_s }, commands);
        local.git({ u"pack-refs"_s, u"--all"_s });
        repository->head = local.head();
        repository->tracking = local.git({ u"rev-parse"_s, u"refs/remotes/origin/main"_s }).text();
        return repository;
    }();
    return *made;
}

void ourSyncState(benchmark::State& state)
{
    const ManyRemoteRefs& repository = manyRemoteRefs();
    const auto snapshot = Tests::fullRead(repository.local);
    const Infrastructure::PresetGitRunner runner(
        Tests::processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff());
    const Infrastructure::SyncStateReader reader(runner,
        Infrastructure::RemoteConfigurationReader(runner, Infrastructure::GitRefNameValidator(Tests::processRunner())),
        Infrastructure::GitRefNameValidator(Tests::processRunner()), nullptr);
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const auto read = reader.readState(snapshot, u"origin"_s, std::nullopt, {});
        if (read.branches.size() != 5001 || !read.rewritten || read.ahead != 1 || read.behind != 1)
            state.SkipWithError("the state was not read whole");
        benchmark::DoNotOptimize(read);
    }
}

// The same git runs from one shell: the remote's name check and configuration, its addresses, its mirror flag, the
// two mapping patterns, the remote-tracking listing, the counts and the branch's reflog.
void rawSyncState(benchmark::State& state)
{
    const ManyRemoteRefs& repository = manyRemoteRefs();
    const QByteArray git = "git --no-pager -c core.fsmonitor=false ";
    const QByteArray range = repository.head.toLatin1() + "..." + repository.tracking.toLatin1();
    const QByteArray command = "cd '" + repository.local.root().toLocal8Bit() + "' && (" + git
        + "check-ref-format refs/remotes/origin/check && " + git
        + "config --null --get-regexp "
          "'^(remote\\..*\\.(url|pushurl|fetch|mirror|uploadpack|receivepack|tagopt|prune|proxy|proxyauthmethod|"
          "lfsurl|lfspushurl)|core\\.sshcommand|ssh\\.variant|url\\..*\\.(insteadof|pushinsteadof))$' && "
        + git + "remote get-url --all -- origin && " + git + "remote get-url --push --all -- origin && " + git
        + "config --type=bool --get remote.origin.mirror; " + git
        + "check-ref-format --refspec-pattern 'refs/heads/*' && " + git
        + "check-ref-format --refspec-pattern 'refs/remotes/origin/*' && " + git
        + "for-each-ref --count=5001 '--format=%(refname)%00%(objectname)%00%(symref)' refs/remotes/origin/ && " + git
        + "rev-list --left-right --count " + range + " -- && " + git
        + "log -g --no-show-signature --format=%H --max-count=1000 refs/heads/main --) > /dev/null";
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Bench::runRaw(command) != 0)
            state.SkipWithError("a git run failed");
    }
}

} // namespace

BENCHMARK(rawSyncState)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ourSyncState)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
