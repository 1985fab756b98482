/*
 * Runs fetches and synchronization reads through the ports of a composed ShellServices, against a
 * shared remote with a local clone and a peer who can commit to it. The state read through the
 * sync port goes into the request that the writer port executes, as the two are used together in
 * the shell. Results are checked both in the returned value and in the clone's tracking reference.
 */
#include "Desktop/Composition/GitSyncPorts.h"

#include "Desktop/Composition/GitWriterPort.h"
#include "Desktop/Composition/ShellServices.h"
#include "Infrastructure/Git/Sync/FetchPullSupport.h"
#include "Support/TaskWaiting.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Orvo::Domain;
using Orvo::Desktop::ShellServices;
using Orvo::Tests::awaitOnThisThread;
using Orvo::Tests::SharedRemote;
using Orvo::Tests::syncRequest;

namespace {

TEST(ShellSynchronizationTest, TheWriterPortRunsAFetchThroughTheSyncFacade)
{
    const SharedRemote remote;
    // The peer's commit gives the fetch something to bring. The tracking reference must equal this
    // commit at the end, which shows that the fetch really ran.
    const QString commit = remote.peerCommits(u"b.txt"_s, "peer\n", u"peer"_s);
    const ShellServices shell = ShellServices::create();
    SyncRequest request = syncRequest(remote.local, SyncAction::Fetch);
    // The sync panel sends the state it read through the shell, the remote's account choice included.
    const auto read = awaitOnThisThread(
        shell.gitSync->readAsync(Orvo::Tests::fullRead(remote.local), u"origin"_s, std::nullopt, {}));
    ASSERT_TRUE(read.value);
    request.sync = *read.value;

    const auto settled = awaitOnThisThread(shell.gitWriter->executeAsync(request, {}));

    ASSERT_TRUE(settled.value);
    EXPECT_EQ(settled.value->outcome, GitWriteOutcome::Succeeded);
    EXPECT_EQ(settled.value->message, u"Fetch completed. Local branch references are up to date for this fetch."_s);
    EXPECT_EQ(settled.resumedOn, QThread::currentThread());
    EXPECT_EQ(remote.tracking(), commit);
}

TEST(ShellSynchronizationTest, TheSyncReaderPortReadsTheCurrentBranchAgainstTheRemote)
{
    const SharedRemote remote;
    // One local commit that the remote does not have, hence the expected ahead count of 1.
    remote.local.commitFile(u"mine.txt"_s, "mine\n", u"mine"_s);
    const ShellServices shell = ShellServices::create();

    const auto settled = awaitOnThisThread(
        shell.gitSync->readAsync(Orvo::Tests::fullRead(remote.local), u"origin"_s, std::nullopt, {}));

    ASSERT_TRUE(settled.value);
    ASSERT_TRUE(settled.value->branch.has_value());
    EXPECT_EQ(settled.value->branch->sourceRef, u"refs/heads/main"_s);
    EXPECT_EQ(settled.value->ahead, 1);
    EXPECT_EQ(settled.resumedOn, QThread::currentThread());
}

TEST(ShellSynchronizationTest, AWriteWhoseTokenIsCancelledStillRunsAndReportsTheCancellation)
{
    const SharedRemote remote;
    // Taken before the peer commits, so a fetch that got through would move the reference away
    // from this value.
    const QString tracking = remote.tracking();
    remote.peerCommits(u"b.txt"_s, "peer\n", u"peer"_s);
    const ShellServices shell = ShellServices::create();
    CancellationSource source;
    // The token is already cancelled when the write is started, so the outcome does not depend on
    // timing.
    source.cancel();

    const auto settled
        = awaitOnThisThread(shell.gitSync->executeAsync(syncRequest(remote.local, SyncAction::Fetch), source.token()));

    // A cancelled write still settles with a value: the cancellation is reported as an outcome
    // with a message, not as an exception. Callers have to look at the outcome.
    ASSERT_TRUE(settled.value);
    EXPECT_EQ(settled.value->outcome, GitWriteOutcome::Cancelled);
    EXPECT_EQ(settled.value->message,
        u"Synchronization canceled. Fetched references may already have changed; status is being refreshed."_s);
    EXPECT_EQ(remote.tracking(), tracking);
}

} // namespace
