// The sentences of pull, push and publish that only an unusual remote or repository brings out, each reached through
// the sync facade on real repositories with real bare remotes: a remote-tracking ref that is a symbolic ref, hooks of
// the remote and of the repository that act while git pushes, a configuration lock another git holds, a remote known
// only by its push address and a damaged index.

#include "Infrastructure/Git/Sync/GitSyncFacade.h"

#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/FetchPullSupport.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/RoutedWrites.h"
#include "Support/SnapshotReads.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::GitWriteRequest;
using Domain::GitWriteResult;
using Domain::SyncAction;

TEST(SyncSentenceTest, APullWhoseRemoteTrackingRefIsASymbolicRefFindsNoUpstreamAfterTheFetch)
{
    const SharedRemote remote;
    remote.peerCommits(u"b.txt"_s, "peer\n", u"peer"_s);
    // The upstream's remote-tracking ref only names another ref: it never holds a commit of its own.
    remote.local.git({ u"update-ref"_s, u"refs/remotes/origin/other"_s, remote.local.head() });
    remote.local.git({ u"symbolic-ref"_s, u"refs/remotes/origin/main"_s, u"refs/remotes/origin/other"_s });
    const QString head = remote.local.head();

    const GitWriteResult result = throughSyncFacade(GitWriteRequest(syncRequest(remote.local, SyncAction::Pull)));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(
        result.message, u"Fetch completed, but the selected upstream branch is unavailable. Choose another branch."_s);
    EXPECT_EQ(remote.local.head(), head);
    EXPECT_FALSE(remote.hasMergeHead());
    EXPECT_FALSE(QFile::exists(remote.local.path(u"b.txt"_s)));
}

TEST(SyncSentenceTest, AForcePushReportsThatItReplacesTheRemoteBranch)
{
    const SharedRemote remote;
    remote.local.git({ u"commit"_s, u"--amend"_s, u"-q"_s, u"-m"_s, u"base, reworded"_s });
    const auto progress = std::make_shared<RecordedWriteProgress>();

    const GitWriteResult result
        = throughSyncFacade(GitWriteRequest(syncRequest(remote.local, SyncAction::ForcePush, progress)));

    EXPECT_EQ(result.message, u"The remote branch was replaced and the destination commit was verified."_s);
    EXPECT_EQ(remote.remoteMain(), remote.local.head());
    EXPECT_TRUE(progress->texts().contains(u"Replacing the remote branch…"_s))
        << progress->texts().join(u" | "_s).toStdString();
    EXPECT_FALSE(progress->texts().contains(u"Pushing the displayed branch target…"_s));
}

// A hook that acts while git pushes, and the sentence the verification then gives.
struct PushHookCase {
    std::string name;
    // "post-receive" runs in the bare remote after it took the commit; "pre-push" in the local repository before
    // git sends anything. "<moved>" and "<other>" stand for folders of the test.
    QString hook;
    QByteArray script;
    QString sentence;
};

[[maybe_unused]] void PrintTo(const PushHookCase& test, std::ostream* out)
{
    *out << test.name;
}

class PushHookSentenceTest : public testing::TestWithParam<PushHookCase> { };

TEST_P(PushHookSentenceTest, EndsUncertainWithItsSentence)
{
    const PushHookCase& test = GetParam();
    const SharedRemote remote;
    const TestRepository other = TestRepository::bare();
    const QString moved = remote.bare.root() + u"-moved"_s;
    QByteArray script = test.script;
    script.replace("<moved>", QFile::encodeName(moved));
    script.replace("<other>", QFile::encodeName(other.root()));
    const QString hooks
        = test.hook == u"post-receive"_s ? remote.bare.root() + u"/hooks/"_s : remote.local.gitDir() + u"/hooks/"_s;
    QDir().mkpath(hooks);
    makeExecutable(hooks + test.hook, "#!/bin/sh\n" + script);
    const QString pushed = remote.local.commitFile(u"c.txt"_s, "local\n", u"local"_s);

    const GitWriteResult result = throughSyncFacade(GitWriteRequest(syncRequest(remote.local, SyncAction::Push)));
    QDir(moved).removeRecursively();

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain);
    EXPECT_EQ(result.message, test.sentence);
    EXPECT_EQ(remote.local.head(), pushed);
}

INSTANTIATE_TEST_SUITE_P(Hooks, PushHookSentenceTest,
    testing::Values(
        // The server's administrator moves the repository away as soon as it has taken the push.
        PushHookCase { "RemoteGoneAfterReceiving", u"post-receive"_s, "mv \"$PWD\" '<moved>'\n",
            u"Push stopped or completed, but its destination could not be verified. Check the remote in your Git "
            u"tools before retrying."_s },
        // The user's own hook points the remote elsewhere while git pushes to the address it read.
        PushHookCase { "RemoteAddressChangedByAHook", u"pre-push"_s, "git config remote.origin.url '<other>'\n",
            u"Push finished or stopped, but its configuration changed. Review the original destination before "
            u"retrying."_s },
        // A bot on the server commits on top of every push.
        PushHookCase { "ServerCommitsOnTop", u"post-receive"_s,
            "commit=$(git commit-tree refs/heads/main^{tree} -p refs/heads/main -m bot)\n"
            "git update-ref refs/heads/main \"$commit\"\n",
            u"The destination changed during push. Fetch and review it before sending again."_s }),
    CaseName());

// A repository whose main has never been published, and a real bare remote "origin" for it.
struct UnpublishedBranch {
    TestRepository bare = TestRepository::bare();
    TestRepository local;

    UnpublishedBranch()
    {
        local.commitFile(u"a.txt"_s, "a\n", u"first"_s);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, bare.root() });
    }
    QString config(const QString& key) const
    {
        return local.tryGit({ u"config"_s, u"--local"_s, u"--get"_s, key }).text();
    }
};

GitWriteResult publishedToOrigin(const TestRepository& local)
{
    return throughSyncFacade(GitWriteRequest(Domain::PublishRequest {
        .common = { .expected = plannedOn(local) },
        .publish = Domain::PublishOperation {
            .kind = Domain::PublishKind::ExistingRemote,
            .remoteName = u"origin"_s,
            .branch = u"main"_s,
            .push = true,
        },
    }));
}

TEST(PublishSentenceTest, AConfigurationLockAnotherGitHoldsLeavesTheUpstreamUnrecorded)
{
    const UnpublishedBranch place;
    const QString lock = place.local.gitDir() + u"/config.lock"_s;
    writeFile(lock, "");

    const GitWriteResult result = publishedToOrigin(place.local);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        u"The upstream could not be recorded. Check the repository configuration lock, then choose the upstream "
        u"branch in the sidebar."_s);
    EXPECT_TRUE(QFile::exists(lock));
    EXPECT_EQ(place.config(u"branch.main.remote"_s), QString());
    EXPECT_EQ(place.bare.tryGit({ u"rev-parse"_s, u"--verify"_s, u"-q"_s, u"refs/heads/main"_s }).text(), QString());
}

TEST(PublishSentenceTest, ARemoteKnownOnlyByItsPushAddressCannotBeReadAfterTheUpstreamWasRecorded)
{
    const UnpublishedBranch place;
    place.local.git({ u"config"_s, u"--unset"_s, u"remote.origin.url"_s });
    place.local.git({ u"config"_s, u"--unset"_s, u"remote.origin.fetch"_s });
    place.local.git({ u"config"_s, u"remote.origin.pushurl"_s, place.bare.root() });

    const GitWriteResult result = publishedToOrigin(place.local);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        u"main now tracks origin/main. The remote configuration could not be read. Review it in your Git tools."_s);
    EXPECT_EQ(place.config(u"branch.main.remote"_s), u"origin"_s);
    EXPECT_EQ(place.bare.tryGit({ u"rev-parse"_s, u"--verify"_s, u"-q"_s, u"refs/heads/main"_s }).text(), QString());
}

TEST(PublishSentenceTest, ADamagedIndexStopsThePublishBeforeAnythingChanges)
{
    const UnpublishedBranch place;
    const auto planned = plannedOn(place.local);
    writeFile(place.local.gitDir() + u"/index"_s, "not an index");

    const GitWriteResult result = throughSyncFacade(GitWriteRequest(Domain::PublishRequest {
        .common = { .expected = planned },
        .publish = Domain::PublishOperation {
            .kind = Domain::PublishKind::ExistingRemote,
            .remoteName = u"origin"_s,
            .branch = u"main"_s,
            .push = true,
        },
    }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        u"Publishing could not finish. Check the repository, the address, your network and Git credentials, then "
        u"refresh."_s);
    EXPECT_EQ(place.config(u"branch.main.remote"_s), QString());
    EXPECT_EQ(place.bare.tryGit({ u"rev-parse"_s, u"--verify"_s, u"-q"_s, u"refs/heads/main"_s }).text(), QString());
}

} // namespace
} // namespace Orvo::Tests
