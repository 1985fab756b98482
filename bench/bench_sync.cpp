// One fetch of a single new commit into a 50,000-file repository through the sync facade (its fresh snapshot read,
// its configuration read, then the fetch itself), against raw "git fetch" with the same refspec; and the facade's
// reads alone, to tell how much of the facade's time they take.
//
// On the shared 8-core machine under a load of about 13: raw fetch 515 ms, through the facade 1240 ms (2.4x), the
// facade's reads alone 989 ms, about 80% of it: the fresh snapshot read of 50,000 files is what a fetch pays for the
// check that nothing moved.
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/State/GitRefNameValidator.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/GitSyncFacade.h"
#include "Infrastructure/Git/Sync/RemoteConfigurationReader.h"
#include "Infrastructure/Git/Sync/SyncStateReader.h"
#include "Support/GitRunners.h"
#include "Support/LargeRepository.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;
using namespace Orvo;

namespace {

// A bare copy of the 50,000-file repository as the remote, and a clone of it whose main tracks origin/main.
struct WideRemote {
    QTemporaryDir folder;
    QString bare;
    QString local;
    int commits = 0;

    // Puts one more commit (the same tree) on the remote's main.
    void commitOnRemote()
    {
        const QString next = Tests::TestRepository::runGit(bare,
            { u"commit-tree"_s, u"main^{tree}"_s, u"-p"_s, u"main"_s, u"-m"_s,
                u"remote "_s + QString::number(++commits) })
                                 .text();
        Tests::TestRepository::runGit(bare, { u"update-ref"_s, u"refs/heads/main"_s, next });
    }
    QString remoteMain() const { return Tests::TestRepository::runGit(bare, { u"rev-parse"_s, u"main"_s }).text(); }
    QString tracking() const
    {
        return Tests::TestRepository::runGit(local, { u"rev-parse"_s, u"refs/remotes/origin/main"_s }).text();
    }
};

WideRemote& wideRemote()
{
    static const std::unique_ptr<WideRemote> made = [] {
        Tests::installTestEnvironment();
        auto remote = std::make_unique<WideRemote>();
        const QString source = Tests::largeRepository(50000, 0);
        remote->bare = remote->folder.filePath(u"remote.git"_s);
        remote->local = remote->folder.filePath(u"local"_s);
        Tests::TestRepository::runGit(
            remote->folder.path(), { u"clone"_s, u"-q"_s, u"--bare"_s, source, remote->bare });
        Tests::TestRepository::runGit(remote->folder.path(), { u"clone"_s, u"-q"_s, remote->bare, remote->local });
        return remote;
    }();
    return *made;
}

// The fetch request as the sync panel plans it on the repository as it is now.
Domain::SyncRequest plannedFetch(const QString& root)
{
    const auto runner = Tests::processRunner();
    const Infrastructure::PresetGitRunner local(runner, Infrastructure::LocalGitPreset::fsmonitorOff());
    const Infrastructure::RemoteConfigurationReader configurations(local, Infrastructure::GitRefNameValidator(runner));
    const Infrastructure::SyncStateReader states(
        local, configurations, Infrastructure::GitRefNameValidator(runner), nullptr);
    auto snapshot = std::make_shared<const Domain::RepositorySnapshot>(
        Infrastructure::RepositorySnapshotReader(runner).read(root, {}));
    return Domain::SyncRequest { .common = { .expected = snapshot },
        .sync = states.readState(*snapshot, u"origin"_s, std::nullopt, {}),
        .action = Domain::SyncAction::Fetch };
}

void facadeFetch(benchmark::State& state)
{
    WideRemote& remote = wideRemote();
    const auto runner = Tests::processRunner();
    const Infrastructure::GitSyncFacade facade(
        runner, std::make_shared<Infrastructure::RepositorySnapshotReader>(runner));
    for (auto _ : state) {
        state.PauseTiming();
        remote.commitOnRemote();
        const Domain::SyncRequest request = plannedFetch(remote.local);
        state.ResumeTiming();
        const auto result = facade.execute(request, {});
        if (result.outcome != Domain::GitWriteOutcome::Succeeded)
            state.SkipWithError("the fetch failed");
        state.PauseTiming();
        if (remote.tracking() != remote.remoteMain())
            state.SkipWithError("the new commit did not arrive");
        state.ResumeTiming();
    }
}

// What the facade reads before the fetch: a fresh snapshot and the remote's configuration.
void facadeReads(benchmark::State& state)
{
    const WideRemote& remote = wideRemote();
    const auto runner = Tests::processRunner();
    Infrastructure::RepositorySnapshotReader snapshots(runner);
    const Infrastructure::RemoteConfigurationReader configurations(
        Infrastructure::PresetGitRunner(runner, Infrastructure::LocalGitPreset::fsmonitorOff()),
        Infrastructure::GitRefNameValidator(runner));
    snapshots.read(remote.local, {});
    for (auto _ : state) {
        const Domain::RepositorySnapshot snapshot = snapshots.read(remote.local, {});
        benchmark::DoNotOptimize(configurations.read(snapshot, u"origin"_s, {}));
    }
}

void rawFetch(benchmark::State& state)
{
    WideRemote& remote = wideRemote();
    const QByteArray command = "cd '" + remote.local.toLocal8Bit()
        + "' && git -c core.fsmonitor=false fetch --atomic --no-write-fetch-head --no-auto-gc --refmap= -q -- origin "
          "'+refs/heads/*:refs/remotes/origin/*'";
    for (auto _ : state) {
        state.PauseTiming();
        remote.commitOnRemote();
        state.ResumeTiming();
        if (std::system(command.constData()) != 0)
            state.SkipWithError("git fetch failed");
        state.PauseTiming();
        if (remote.tracking() != remote.remoteMain())
            state.SkipWithError("the new commit did not arrive");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(rawFetch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(facadeFetch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(facadeReads)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
