// The probe's synchronisation words through the built executable, against a real bare remote: the state, counts and
// target lines, choosing the upstream branch, and fetch, pull and push pressed on the tool bar moving the refs as raw
// git would, a push the remote refuses leaving it unchanged, and the started and finished lines of "sync-start".

#include "Desktop/Diagnostics/ProbeRuns.h"
#include "Desktop/Diagnostics/UiProbeDriver.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// The object id the ref names, or empty.
// A repository whose main was pushed with -u to a bare origin, and a colleague's clone of that origin.
struct SyncedRepository {
    SyncedRepository()
    {
        local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.root() });
        local.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"main"_s });
        local.git({ u"branch"_s, u"dev"_s });
        local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"dev"_s });
        colleague.git({ u"pull"_s, u"-q"_s, remote.root(), u"main"_s });
    }

    // A colleague's commit reaches origin's main; returns its id.
    QString pushFromElsewhere(const QString& file)
    {
        const QString id = colleague.commitFile(file, "from elsewhere\n", u"Elsewhere"_s);
        colleague.git({ u"push"_s, u"-q"_s, remote.root(), u"HEAD:main"_s });
        return id;
    }

    TestRepository remote = TestRepository::bare();
    TestRepository local;
    TestRepository colleague;
};

TEST(UiProbeSync, FetchPullAndPushFromTheToolBarMoveTheRefsAsGitWould)
{
    SyncedRepository repository;
    UiProbeDriver probe;
    ASSERT_TRUE(probe.ask(u"open "_s + repository.local.root()).startsWith(u"ORVO_OPEN 1 "_s));
    EXPECT_EQ(probe.ask(u"sync-state"_s), u"ORVO_SYNC 0 0 1 1 1 origin refs/heads/main"_s);
    EXPECT_EQ(probe.ask(u"sync-poll"_s), u"ORVO_SYNC 0 0 1 1 1 origin refs/heads/main"_s);
    EXPECT_EQ(probe.ask(u"sync-counts"_s), u"ORVO_SYNC_COUNTS ↑ 0 ahead  ·  ↓ 0 behind"_s);
    EXPECT_EQ(probe.ask(u"sync-target"_s),
        u"ORVO_SYNC_TARGET "_s + probeBase64((u"main → refs/heads/main\n"_s + repository.remote.root()).toUtf8()));

    // Fetch brings the colleague's commit to origin/main only; pull then brings it to main.
    const QString theirs = repository.pushFromElsewhere(u"b.txt"_s);
    EXPECT_TRUE(probe.ask(u"sync-fetch"_s).startsWith(u"ORVO_SYNC_RESULT "_s));
    EXPECT_EQ(tipOf(repository.local, u"refs/remotes/origin/main"_s), theirs);
    EXPECT_NE(tipOf(repository.local, u"refs/heads/main"_s), theirs);
    EXPECT_EQ(probe.ask(u"sync-counts"_s), u"ORVO_SYNC_COUNTS ↑ 0 ahead  ·  ↓ 1 behind"_s);
    EXPECT_TRUE(probe.ask(u"sync-pull"_s).startsWith(u"ORVO_SYNC_RESULT "_s));
    EXPECT_EQ(tipOf(repository.local, u"refs/heads/main"_s), theirs);
    EXPECT_EQ(probe.ask(u"sync-counts"_s), u"ORVO_SYNC_COUNTS ↑ 0 ahead  ·  ↓ 0 behind"_s);

    // A local commit is pushed.
    const QString mine = repository.local.commitFile(u"c.txt"_s, "c\n", u"Local"_s);
    EXPECT_TRUE(probe.ask(u"refresh"_s).startsWith(u"ORVO_REFRESH"_s));
    EXPECT_EQ(probe.ask(u"sync-state"_s), u"ORVO_SYNC 0 0 1 1 1 origin refs/heads/main"_s);
    EXPECT_EQ(probe.ask(u"sync-counts"_s), u"ORVO_SYNC_COUNTS ↑ 1 ahead  ·  ↓ 0 behind"_s);
    EXPECT_TRUE(probe.ask(u"sync-push"_s).startsWith(u"ORVO_SYNC_RESULT "_s));
    EXPECT_EQ(tipOf(repository.remote, u"refs/heads/main"_s), mine);
    EXPECT_EQ(tipOf(repository.local, u"refs/remotes/origin/main"_s), mine);

    // The start and the end of a transfer, each on its own line.
    EXPECT_EQ(probe.ask(u"sync-start fetch"_s), u"ORVO_SYNC_STARTED"_s);
    EXPECT_EQ(probe.next().value_or(QString()), u"ORVO_SYNC_FINISHED"_s);

    // Choosing dev as the upstream: a push would go there.
    EXPECT_EQ(probe.ask(u"sync-branch "_s + probeBase64("refs/heads/dev")), u"ORVO_SYNC_SELECTION_OK"_s);
    EXPECT_EQ(probe.ask(u"sync-poll"_s), u"ORVO_SYNC 0 0 1 1 1 origin refs/heads/dev"_s);
    EXPECT_EQ(probe.ask(u"sync-remote "_s + probeBase64("origin")), u"ORVO_SYNC_SELECTION_OK"_s);
    // A name no row has: the choice fails and writes nothing; the next command answers.
    probe.send(u"sync-branch "_s + probeBase64("refs/heads/nowhere"));
    probe.send(u"sync-remote "_s + probeBase64("nowhere"));
    EXPECT_EQ(probe.ask(u"sync-poll"_s), u"ORVO_SYNC 0 0 1 1 1 origin refs/heads/dev"_s);
    EXPECT_EQ(probe.ask(u"quit"_s).left(19), u"ORVO_WINDOW_CLOSING"_s);
}

TEST(UiProbeSync, APushTheRemoteRefusesLeavesItUnchangedAndSaysToFetchFirst)
{
    SyncedRepository repository;
    const QString theirs = repository.pushFromElsewhere(u"b.txt"_s);
    const QString mine = repository.local.commitFile(u"c.txt"_s, "c\n", u"Local"_s);
    UiProbeDriver probe;
    ASSERT_TRUE(probe.ask(u"open "_s + repository.local.root()).startsWith(u"ORVO_OPEN 1 "_s));
    EXPECT_EQ(probe.ask(u"sync-state"_s), u"ORVO_SYNC 0 0 1 1 1 origin refs/heads/main"_s);
    const QString result = probe.ask(u"sync-push"_s);
    EXPECT_TRUE(result.contains(
        u"Push was rejected because the destination has commits you do not have. Fetch and review before pulling "
        "or pushing again."_s))
        << result.toStdString();
    EXPECT_EQ(probe.ask(u"sync-result"_s), result);
    EXPECT_EQ(tipOf(repository.remote, u"refs/heads/main"_s), theirs);
    EXPECT_EQ(tipOf(repository.local, u"refs/heads/main"_s), mine);
    // Without a repository nothing can be pressed.
    EXPECT_TRUE(probe.ask(u"close"_s).startsWith(u"ORVO_CLOSE"_s));
    EXPECT_EQ(probe.ask(u"sync-push"_s), u"ORVO_SYNC_DISABLED"_s);
}

} // namespace
} // namespace Orvo::Tests
