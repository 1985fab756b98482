#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/RepositorySyncState.h"
#include "Domain/Sync/SyncBranchChoice.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

const QString head = QString(40, u'a');
const QString tracking = QString(40, u'b');

SyncBranch mainBranch()
{
    return SyncBranch("refs/heads/main", QString("refs/remotes/origin/main"), false);
}

RepositorySyncState state(std::optional<int> ahead, std::optional<int> behind, bool rewritten = false,
    std::optional<SyncBranch> branch = mainBranch())
{
    return RepositorySyncState(
        SyncRemote("origin", QString("https://example.com/r.git"), std::nullopt, std::nullopt, QString()),
        { mainBranch() }, std::move(branch), ahead, behind, std::nullopt, tracking, std::nullopt, rewritten);
}

RepositorySnapshot snapshot(bool changed = false, bool unborn = false)
{
    QList<FileStatus> files;
    if (changed)
        files.append(FileStatus { .path = GitPath::fromText("a.txt"), .index = u'.', .worktree = u'M' });
    return RepositorySnapshot("/r", "2.47.3", QString("main"), unborn ? std::nullopt : std::optional<QString>(head),
        QString("origin/main"), QString("origin"), { RepositoryRemote("origin", "u", "u") }, RepositoryOperation::None,
        {}, files);
}

struct CountCase {
    std::optional<int> ahead;
    std::optional<int> behind;
    bool diverged;
    bool upstreamHasHead;
    int pushedAmongFive;
};

class RepositorySyncStateCounts : public testing::TestWithParam<CountCase> { };

TEST_P(RepositorySyncStateCounts, DeriveDivergenceAndPushedCommits)
{
    const CountCase& c = GetParam();
    const RepositorySyncState s = state(c.ahead, c.behind);
    EXPECT_EQ(s.hasDiverged(), c.diverged);
    EXPECT_EQ(s.upstreamHasHead(), c.upstreamHasHead);
    EXPECT_EQ(s.pushedAmong(5), c.pushedAmongFive);
}

INSTANTIATE_TEST_SUITE_P(Table, RepositorySyncStateCounts,
    testing::Values(CountCase { 0, 3, false, true, 5 }, CountCase { std::nullopt, 3, false, false, 0 },
        CountCase { 2, 1, true, false, 3 }, CountCase { 2, std::nullopt, false, false, 3 },
        CountCase { 5, 0, false, false, 0 }, CountCase { 7, 0, false, false, 0 }, CountCase { 0, 0, false, true, 5 }));

TEST(RepositorySyncStateTest, NewBranchHasNoUpstreamSoNoForcePush)
{
    const RepositorySyncState s = state(2, 1, true, SyncBranch("refs/heads/main", std::nullopt, true));
    EXPECT_TRUE(s.hasDiverged());
    EXPECT_FALSE(s.hasUpstream());
    EXPECT_FALSE(s.upstreamHasHead());
    EXPECT_EQ(s.pushedAmong(5), 0);
    EXPECT_FALSE(s.canForcePush(snapshot()));
    EXPECT_TRUE(s.isRewritten());
}

TEST(RepositorySyncStateTest, ChoicesAppendAChosenBranchThatIsNotOffered)
{
    const SyncBranch other("refs/heads/topic", QString("refs/remotes/origin/topic"), false);
    EXPECT_EQ(state(0, 0).choices(), QList<SyncBranch>({ mainBranch() }));
    EXPECT_EQ(state(0, 0, false, other).choices(), QList<SyncBranch>({ mainBranch(), other }));
    EXPECT_EQ(state(0, 0, false, std::nullopt).choices(), QList<SyncBranch>({ mainBranch() }));
}

TEST(RepositorySyncStateTest, UpstreamNameJoinsRemoteAndBranch)
{
    EXPECT_EQ(state(0, 0).upstreamName(), "origin/main");
    EXPECT_EQ(state(0, 0, false, std::nullopt).upstreamName(), "");
    EXPECT_EQ(
        state(0, 0, false, SyncBranch("refs/tags/v1", std::nullopt, false)).upstreamName(), "origin/refs/tags/v1");
    EXPECT_EQ(SyncBranch("refs/heads/a/b", std::nullopt, false).display(), "a/b");
}

TEST(RepositorySyncStateTest, PullAndForcePushRules)
{
    const RepositorySyncState plain = state(1, 1);
    EXPECT_TRUE(plain.canTransfer(snapshot()));
    EXPECT_TRUE(plain.canPull(snapshot()));
    EXPECT_EQ(plain.pullRefusal(snapshot()), std::nullopt);
    EXPECT_FALSE(plain.canForcePush(snapshot()));

    EXPECT_FALSE(plain.canTransfer(snapshot(false, true)));
    EXPECT_EQ(plain.pullRefusal(snapshot(true)),
        QString("Pull needs a clean working tree and index. Commit or handle your local changes in Git first."));

    const RepositorySyncState rewritten = state(1, 1, true);
    EXPECT_FALSE(rewritten.canPull(snapshot()));
    EXPECT_EQ(rewritten.pullRefusal(snapshot()),
        QString("This branch was rewritten after it was pushed, so a pull would merge its old commits back in. Force "
                "push it instead."));
    EXPECT_TRUE(rewritten.canForcePush(snapshot()));
    EXPECT_FALSE(rewritten.withTrackingHead(std::nullopt).canForcePush(snapshot()));

    const RepositorySyncState limited = plain.withRemote(plain.remote().withLimitation("No address."));
    EXPECT_FALSE(limited.canSynchronize());
    EXPECT_FALSE(limited.canTransfer(snapshot()));
    EXPECT_FALSE(state(1, 1, false, std::nullopt).canTransfer(snapshot()));
}

TEST(RepositorySyncStateTest, EmptyChoiceIsShared)
{
    EXPECT_TRUE(SyncBranchChoice::empty().branches().isEmpty());
    EXPECT_FALSE(SyncBranchChoice::empty().chosen().has_value());
    EXPECT_EQ(&SyncBranchChoice::empty(), &SyncBranchChoice::empty());
    EXPECT_FALSE(state(1, 2).toString().isEmpty());
}

} // namespace
