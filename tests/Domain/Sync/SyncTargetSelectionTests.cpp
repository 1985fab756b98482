#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/SyncTargetSelection.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

using Snapshot = std::shared_ptr<const RepositorySnapshot>;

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

Snapshot share(RepositorySnapshot snapshot)
{
    return std::make_shared<const RepositorySnapshot>(std::move(snapshot));
}

TEST(SyncTargetSelectionTest, ListsRemotesAndFindsTheChosenOne)
{
    const SyncTargetSelection selection(share(base()), QString("fork"));
    EXPECT_EQ(selection.remoteNames(), QStringList({ "fork", "origin" }));
    EXPECT_EQ(selection.remote(), (RepositoryRemote { .name = "fork", .fetchAddress = "f", .pushAddress = "f" }));
    EXPECT_EQ(SyncTargetSelection(share(base()), QString("gone")).remote(), std::nullopt);
    EXPECT_EQ(SyncTargetSelection(nullptr, QString("fork")).remote(), std::nullopt);
    EXPECT_TRUE(SyncTargetSelection::empty().remoteNames().isEmpty());
    EXPECT_EQ(SyncTargetSelection::empty().snapshot(), nullptr);
}

TEST(SyncTargetSelectionTest, SameBranchNeedsRootAndBranch)
{
    const SyncTargetSelection selection(share(base()), QString("origin"));
    EXPECT_TRUE(selection.isSameBranch(share([&] {
        auto copy = base();
        copy.head = QString(40, u'c');
        return copy;
    }())));
    EXPECT_FALSE(selection.isSameBranch(share([&] {
        auto copy = base();
        copy.branch = QString("topic");
        return copy;
    }())));
    EXPECT_FALSE(selection.isSameBranch(share([&] {
        auto copy = base();
        copy.root = "/R";
        return copy;
    }())));
    EXPECT_FALSE(selection.isSameBranch(Snapshot()));
    EXPECT_FALSE(SyncTargetSelection::empty().isSameBranch(share(base())));
    const SyncTargetSelection detached(share([&] {
        auto copy = base();
        copy.branch = std::nullopt;
        return copy;
    }()),
        std::nullopt);
    EXPECT_TRUE(detached.isSameBranch(share([&] {
        auto copy = base();
        copy.branch = std::nullopt;
        return copy;
    }())));
}

TEST(SyncTargetSelectionTest, RemotesMovedComparesRemoteRefs)
{
    const SyncTargetSelection selection(share(base()), QString("origin"));
    EXPECT_FALSE(selection.remotesMoved(share(base())));
    EXPECT_TRUE(selection.remotesMoved(share([&] {
        auto copy = base();
        copy.remoteRefs = "R2";
        return copy;
    }())));
    EXPECT_TRUE(selection.remotesMoved(nullptr));
    EXPECT_FALSE(SyncTargetSelection::empty().remotesMoved(share(base())));
}

TEST(SyncTargetSelectionTest, NeedsReadWhenAnythingTheStateUsesChanged)
{
    const SyncTargetSelection selection(share(base()), QString("origin"));
    EXPECT_FALSE(selection.needsRead(share([&] {
        auto copy = base();
        copy.remoteRefs = "other";
        return copy;
    }())));
    const QList<Snapshot> changed = { share([&] {
                                         auto copy = base();
                                         copy.head = QString(40, u'c');
                                         return copy;
                                     }()),
        share([&] {
            auto copy = base();
            copy.remotes = { RepositoryRemote { .name = "origin", .fetchAddress = "o", .pushAddress = "o" } };
            return copy;
        }()),
        share([&] {
            auto copy = base();
            copy.trackingRemote = QString("fork");
            return copy;
        }()),
        share([&] {
            auto copy = base();
            copy.upstreamBranchRef = QString("refs/heads/x");
            return copy;
        }()),
        share([&] {
            auto copy = base();
            copy.branch = QString("x");
            return copy;
        }()),
        nullptr };
    for (const Snapshot& other : changed)
        EXPECT_TRUE(selection.needsRead(other));
    EXPECT_TRUE(SyncTargetSelection::empty().needsRead(share(base())));
}

TEST(SyncTargetSelectionTest, WithSnapshotKeepsTheRemoteOnTheSameBranch)
{
    const SyncTargetSelection selection(share(base()), QString("fork"));
    const Snapshot newer = share([&] {
        auto copy = base();
        copy.head = QString(40, u'c');
        return copy;
    }());
    const SyncTargetSelection kept = selection.withSnapshot(newer);
    EXPECT_EQ(kept.snapshot(), newer);
    EXPECT_EQ(kept.remoteName(), QString("fork"));

    EXPECT_EQ(selection
                  .withSnapshot(share([&] {
                      auto copy = base();
                      copy.branch = QString("topic");
                      return copy;
                  }()))
                  .remoteName(),
        QString("origin"));
    EXPECT_EQ(selection
                  .withSnapshot(share([&] {
                      auto copy = base();
                      copy.remotes = { RepositoryRemote { .name = "origin", .fetchAddress = "o", .pushAddress = "o" } };
                      return copy;
                  }()))
                  .remoteName(),
        QString("origin"));
    EXPECT_EQ(selection
                  .withSnapshot(share([&] {
                      auto copy = base();
                      copy.remotes = {};
                      return copy;
                  }()))
                  .remoteName(),
        std::nullopt);
    EXPECT_EQ(selection
                  .withSnapshot(share([&] {
                      auto copy = base();
                      copy.branch = QString("t");
                      copy.trackingRemote = std::nullopt;
                      return copy;
                  }()))
                  .remoteName(),
        std::nullopt);
    EXPECT_EQ(selection.withSnapshot(nullptr), SyncTargetSelection::empty());
}

TEST(SyncTargetSelectionTest, KeepsBranchesForTheSameRemoteOnTheSameBranch)
{
    const Snapshot snapshot = share(base());
    const SyncTargetSelection selection(snapshot, QString("origin"));
    EXPECT_TRUE(selection.keepsBranches(SyncTargetSelection(share(base()), QString("origin"))));
    EXPECT_FALSE(selection.keepsBranches(SyncTargetSelection(snapshot, QString("fork"))));
    EXPECT_FALSE(selection.keepsBranches(SyncTargetSelection(snapshot, QString("gone"))));
    EXPECT_FALSE(selection.keepsBranches(SyncTargetSelection::empty()));
    EXPECT_FALSE(selection.keepsBranches(SyncTargetSelection(share([&] {
        auto copy = base();
        copy.branch = QString("x");
        return copy;
    }()),
        QString("origin"))));
}

TEST(SyncTargetSelectionTest, EqualityComparesSnapshotsByIdentity)
{
    const Snapshot snapshot = share(base());
    EXPECT_EQ(SyncTargetSelection(snapshot, QString("origin")), SyncTargetSelection(snapshot, QString("origin")));
    EXPECT_NE(SyncTargetSelection(snapshot, QString("origin")), SyncTargetSelection(share(base()), QString("origin")));
}

} // namespace
