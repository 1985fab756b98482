/*
 * Checks how a SyncTargetSelection, a shared snapshot paired with the name of a chosen remote,
 * reacts when a newer snapshot arrives. Each test starts from base(), which has two remotes and
 * tracks origin, and uses edited() to change the one field whose effect it asks about. The
 * questions differ in what they compare: the branch, the remote refs, or whatever the sync state
 * is read from. withSnapshot() then decides whether the chosen remote survives, and equality goes
 * by snapshot pointer. A null snapshot and the empty selection are tried along the way.
 */
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/SyncTargetSelection.h"
#include "Support/Edited.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::edited;

namespace {

using Snapshot = std::shared_ptr<const RepositorySnapshot>;

// The remotes are listed with fork first and origin, the tracked one, second. A fallback that took
// the first remote instead of the tracked one would therefore show up in the tests.
RepositorySnapshot base()
{
    return RepositorySnapshot { .root = "/r",
        .gitVersion = "2.47.3",
        .branch = QString("main"),
        .head = QString(40, u'a'),
        .upstream = QString("origin/main"),
        .trackingRemote = QString("origin"),
        .remotes = { RepositoryRemote { .name = "fork", .fetchAddress = "f", .pushAddress = "f" },
            RepositoryRemote { .name = "origin", .fetchAddress = "o", .pushAddress = "o" } },
        .operation = RepositoryOperation::None,
        .upstreamBranchRef = QString("refs/heads/main"),
        .remoteRefs = "R1" };
}

// Each call allocates a new object, so two results of share(base()) have equal contents but
// different pointers. The equality test at the end depends on this.
Snapshot share(RepositorySnapshot snapshot)
{
    return std::make_shared<const RepositorySnapshot>(std::move(snapshot));
}

TEST(SyncTargetSelectionTest, ListsRemotesAndFindsTheChosenOne)
{
    const SyncTargetSelection selection(share(base()), QString("fork"));
    EXPECT_EQ(selection.remoteNames(), QStringList({ "fork", "origin" }));
    EXPECT_EQ(selection.remote(), (RepositoryRemote { .name = "fork", .fetchAddress = "f", .pushAddress = "f" }));
    // A name that is not among the snapshot's remotes finds nothing, just as a selection without a
    // snapshot does.
    EXPECT_EQ(SyncTargetSelection(share(base()), QString("gone")).remote(), std::nullopt);
    EXPECT_EQ(SyncTargetSelection(nullptr, QString("fork")).remote(), std::nullopt);
    EXPECT_TRUE(SyncTargetSelection::empty().remoteNames().isEmpty());
    EXPECT_EQ(SyncTargetSelection::empty().snapshot(), nullptr);
}

TEST(SyncTargetSelectionTest, SameBranchNeedsRootAndBranch)
{
    const SyncTargetSelection selection(share(base()), QString("origin"));
    // A new commit moves the head but does not make it another branch.
    EXPECT_TRUE(selection.isSameBranch(share(edited(base(), [&](auto& copy) { copy.head = QString(40, u'c'); }))));
    EXPECT_FALSE(selection.isSameBranch(share(edited(base(), [&](auto& copy) { copy.branch = QString("topic"); }))));
    // The root is compared with case, so /R is a different repository from /r.
    EXPECT_FALSE(selection.isSameBranch(share(edited(base(), [&](auto& copy) { copy.root = "/R"; }))));
    EXPECT_FALSE(selection.isSameBranch(Snapshot()));
    EXPECT_FALSE(SyncTargetSelection::empty().isSameBranch(share(base())));
    // Two detached snapshots of the same root both lack a branch name, and that counts as the same
    // branch.
    const SyncTargetSelection detached(
        share(edited(base(), [&](auto& copy) { copy.branch = std::nullopt; })), std::nullopt);
    EXPECT_TRUE(detached.isSameBranch(share(edited(base(), [&](auto& copy) { copy.branch = std::nullopt; }))));
}

TEST(SyncTargetSelectionTest, RemotesMovedComparesRemoteRefs)
{
    const SyncTargetSelection selection(share(base()), QString("origin"));
    EXPECT_FALSE(selection.remotesMoved(share(base())));
    EXPECT_TRUE(selection.remotesMoved(share(edited(base(), [&](auto& copy) { copy.remoteRefs = "R2"; }))));
    // A missing newer snapshot counts as moved, whereas an empty selection has nothing to compare
    // with and reports no move.
    EXPECT_TRUE(selection.remotesMoved(nullptr));
    EXPECT_FALSE(SyncTargetSelection::empty().remotesMoved(share(base())));
}

TEST(SyncTargetSelectionTest, NeedsReadWhenAnythingTheStateUsesChanged)
{
    const SyncTargetSelection selection(share(base()), QString("origin"));
    // Changed remote refs alone do not ask for a new read; remotesMoved() is what reports them.
    EXPECT_FALSE(selection.needsRead(share(edited(base(), [&](auto& copy) { copy.remoteRefs = "other"; }))));
    // Each entry differs from base() in a single field, so a failure points to one comparison. The
    // null at the end must ask for a read too.
    const QList<Snapshot> changed = { share(edited(base(), [&](auto& copy) { copy.head = QString(40, u'c'); })),
        share(edited(base(),
            [&](auto& copy) {
                // Drops fork although origin is the selected remote: a change to the list matters
                // even when the chosen entry stays the same.
                copy.remotes = { RepositoryRemote { .name = "origin", .fetchAddress = "o", .pushAddress = "o" } };
            })),
        share(edited(base(), [&](auto& copy) { copy.trackingRemote = QString("fork"); })),
        share(edited(base(), [&](auto& copy) { copy.upstreamBranchRef = QString("refs/heads/x"); })),
        share(edited(base(), [&](auto& copy) { copy.branch = QString("x"); })), nullptr };
    for (const Snapshot& other : changed)
        EXPECT_TRUE(selection.needsRead(other));
    EXPECT_TRUE(SyncTargetSelection::empty().needsRead(share(base())));
}

TEST(SyncTargetSelectionTest, WithSnapshotKeepsTheRemoteOnTheSameBranch)
{
    // Starts on fork while the branch tracks origin, so a kept choice can be told from the
    // fallback to the tracked remote.
    const SyncTargetSelection selection(share(base()), QString("fork"));
    const Snapshot newer = share(edited(base(), [&](auto& copy) { copy.head = QString(40, u'c'); }));
    const SyncTargetSelection kept = selection.withSnapshot(newer);
    EXPECT_EQ(kept.snapshot(), newer);
    EXPECT_EQ(kept.remoteName(), QString("fork"));

    // Another branch discards the choice of fork and falls back to the remote that branch tracks.
    EXPECT_EQ(
        selection.withSnapshot(share(edited(base(), [&](auto& copy) { copy.branch = QString("topic"); }))).remoteName(),
        QString("origin"));
    // The branch is the same here, but fork is gone from the list, so the fallback applies again.
    EXPECT_EQ(selection
                  .withSnapshot(share(edited(base(),
                      [&](auto& copy) {
                          copy.remotes
                              = { RepositoryRemote { .name = "origin", .fetchAddress = "o", .pushAddress = "o" } };
                      })))
                  .remoteName(),
        QString("origin"));
    // The snapshot still names origin as its tracking remote, but the list is empty, and a remote
    // that is not listed is not chosen.
    EXPECT_EQ(selection.withSnapshot(share(edited(base(), [&](auto& copy) { copy.remotes = {}; }))).remoteName(),
        std::nullopt);
    // Two remotes are left and none is tracked. Nothing is picked on the user's behalf.
    EXPECT_EQ(selection
                  .withSnapshot(share(edited(base(),
                      [&](auto& copy) {
                          copy.branch = QString("t");
                          copy.trackingRemote = std::nullopt;
                      })))
                  .remoteName(),
        std::nullopt);
    EXPECT_EQ(selection.withSnapshot(nullptr), SyncTargetSelection::empty());
}

TEST(SyncTargetSelectionTest, KeepsBranchesForTheSameRemoteOnTheSameBranch)
{
    const Snapshot snapshot = share(base());
    const SyncTargetSelection selection(snapshot, QString("origin"));
    // Uses a second snapshot with equal contents, which shows that keeping the branches does not
    // depend on the pointer.
    EXPECT_TRUE(selection.keepsBranches(SyncTargetSelection(share(base()), QString("origin"))));
    EXPECT_FALSE(selection.keepsBranches(SyncTargetSelection(snapshot, QString("fork"))));
    EXPECT_FALSE(selection.keepsBranches(SyncTargetSelection(snapshot, QString("gone"))));
    EXPECT_FALSE(selection.keepsBranches(SyncTargetSelection::empty()));
    EXPECT_FALSE(selection.keepsBranches(SyncTargetSelection(
        share(edited(base(), [&](auto& copy) { copy.branch = QString("x"); })), QString("origin"))));
}

TEST(SyncTargetSelectionTest, EqualityComparesSnapshotsByIdentity)
{
    const Snapshot snapshot = share(base());
    EXPECT_EQ(SyncTargetSelection(snapshot, QString("origin")), SyncTargetSelection(snapshot, QString("origin")));
    // The contents match, but the snapshots are separate objects, so the selections are unequal.
    EXPECT_NE(SyncTargetSelection(snapshot, QString("origin")), SyncTargetSelection(share(base()), QString("origin")));
}

} // namespace
