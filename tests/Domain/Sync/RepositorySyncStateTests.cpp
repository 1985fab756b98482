/*
 * Checks how a RepositorySyncState turns its counts, chosen branch, remote and rewritten flag into
 * the answers that gate pull, push and force push. The helpers state() and snapshot() build
 * matching values, both on main with the remote origin, so a test passes just the arguments it is
 * about. A parameter table covers the arithmetic on ahead and behind, and the separate tests cover
 * branch choices, names and refusal texts. Rules that depend on the working tree take the snapshot
 * as an argument, so one state is asked about several snapshots.
 */
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/RepositorySyncState.h"
#include "Domain/Sync/SyncBranchChoice.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

namespace RepositorySyncStateTests {

using namespace Orvo::Domain;

namespace {

const QString head = QString(40, u'a');
const QString tracking = QString(40, u'b');

SyncBranch mainBranch()
{
    return SyncBranch {
        .sourceRef = "refs/heads/main", .trackingRef = QString("refs/remotes/origin/main"), .isNew = false
    };
}

// The list of offered branches holds main whatever is passed as the chosen branch. Passing another
// branch therefore gives a choice that is not offered, and passing std::nullopt gives a state with
// nothing chosen.
RepositorySyncState state(std::optional<int> ahead, std::optional<int> behind, bool rewritten = false,
    std::optional<SyncBranch> branch = mainBranch())
{
    return RepositorySyncState { .remote
        = SyncRemote { .name = "origin", .fetchAddress = QString("https://example.com/r.git") },
        .branches = { mainBranch() },
        .branch = std::move(branch),
        .ahead = ahead,
        .behind = behind,
        .message = std::nullopt,
        .trackingHead = tracking,
        .accounts = std::nullopt,
        .rewritten = rewritten };
}

// An unborn snapshot keeps its branch name and loses only its head, as in a repository before its
// first commit. A changed one gets a single file that is modified in the working tree and
// unchanged in the index.
RepositorySnapshot snapshot(bool changed = false, bool unborn = false)
{
    QList<FileStatus> files;
    if (changed)
        files.append(FileStatus { .path = GitPath::fromText("a.txt"), .index = u'.', .worktree = u'M' });
    return RepositorySnapshot { .root = "/r",
        .gitVersion = "2.47.3",
        .branch = QString("main"),
        .head = unborn ? std::nullopt : std::optional<QString>(head),
        .upstream = QString("origin/main"),
        .trackingRemote = QString("origin"),
        .remotes = { RepositoryRemote { .name = "origin", .fetchAddress = "u", .pushAddress = "u" } },
        .operation = RepositoryOperation::None,
        .files = files };
}

struct CountCase {
    std::optional<int> ahead;
    std::optional<int> behind;
    // True only when both counts are known and above zero.
    bool diverged;
    // True only when ahead is known to be zero; an unknown count is not taken as zero.
    bool upstreamHasHead;
    // Expected answer for a list of five commits: five less the ahead count, never below zero. Two
    // ahead gives 3, seven ahead gives 0, and an unknown count gives 0.
    int pushedAmongFive;
};

// GoogleTest finds this overload through the namespace of CountCase, so the two must stay
// together. Without it a failure would show the raw bytes of the struct.
[[maybe_unused]] void PrintTo(const CountCase& test, std::ostream* out)
{
    *out << "ahead " << testing::PrintToString(test.ahead) << ", behind " << testing::PrintToString(test.behind);
}

class RepositorySyncStateCounts : public testing::TestWithParam<CountCase> { };

TEST_P(RepositorySyncStateCounts, DeriveDivergenceAndPushedCommits)
{
    const CountCase& c = GetParam();
    const RepositorySyncState s = state(c.ahead, c.behind);
    EXPECT_EQ(s.hasDiverged(), c.diverged);
    EXPECT_EQ(s.upstreamHasHead(), c.upstreamHasHead);
    EXPECT_EQ(s.pushedAmong(5), c.pushedAmongFive);
}

// The row with 2 ahead and an unknown behind still expects 3 pushed commits, because that answer
// needs the ahead count alone.
INSTANTIATE_TEST_SUITE_P(Table, RepositorySyncStateCounts,
    testing::Values(CountCase { 0, 3, false, true, 5 }, CountCase { std::nullopt, 3, false, false, 0 },
        CountCase { 2, 1, true, false, 3 }, CountCase { 2, std::nullopt, false, false, 3 },
        CountCase { 5, 0, false, false, 0 }, CountCase { 7, 0, false, false, 0 }, CountCase { 0, 0, false, true, 5 }),
    [](const testing::TestParamInfo<CountCase>& info) {
        // Test names may not hold punctuation or spaces, so a missing count is spelled as a word:
        // the second row becomes AheadUnknownBehind3. Two rows with the same pair of counts would
        // clash.
        const auto count
            = [](std::optional<int> value) { return value ? std::to_string(*value) : std::string("Unknown"); };
        return "Ahead" + count(info.param.ahead) + "Behind" + count(info.param.behind);
    });

TEST(RepositorySyncStateTest, NewBranchHasNoUpstreamSoNoForcePush)
{
    // With the same counts the table expects 3 pushed commits for an existing branch. Here the
    // branch has no tracking ref and is new, so nothing counts as pushed and even a rewritten
    // branch cannot be force pushed.
    const RepositorySyncState s = state(2, 1, true, SyncBranch { .sourceRef = "refs/heads/main", .isNew = true });
    EXPECT_TRUE(s.hasDiverged());
    EXPECT_FALSE(s.hasUpstream());
    EXPECT_FALSE(s.upstreamHasHead());
    EXPECT_EQ(s.pushedAmong(5), 0);
    EXPECT_FALSE(s.canForcePush(snapshot()));
    EXPECT_TRUE(s.isRewritten());
}

TEST(RepositorySyncStateTest, ChoicesAppendAChosenBranchThatIsNotOffered)
{
    const SyncBranch other {
        .sourceRef = "refs/heads/topic", .trackingRef = QString("refs/remotes/origin/topic"), .isNew = false
    };
    EXPECT_EQ(state(0, 0).choices(), QList<SyncBranch>({ mainBranch() }));
    // A chosen branch that is not offered goes after the offered ones, while main, offered and
    // chosen at once, is listed once.
    EXPECT_EQ(state(0, 0, false, other).choices(), QList<SyncBranch>({ mainBranch(), other }));
    EXPECT_EQ(state(0, 0, false, std::nullopt).choices(), QList<SyncBranch>({ mainBranch() }));
}

TEST(RepositorySyncStateTest, UpstreamNameJoinsRemoteAndBranch)
{
    EXPECT_EQ(state(0, 0).upstreamName(), "origin/main");
    EXPECT_EQ(state(0, 0, false, std::nullopt).upstreamName(), "");
    // Only the refs/heads/ prefix is dropped for display, so a tag ref stays whole behind the
    // remote name.
    EXPECT_EQ(state(0, 0, false, SyncBranch { .sourceRef = "refs/tags/v1", .isNew = false }).upstreamName(),
        "origin/refs/tags/v1");
    EXPECT_EQ((SyncBranch { .sourceRef = "refs/heads/a/b", .isNew = false }).display(), "a/b");
}

TEST(RepositorySyncStateTest, PullAndForcePushRules)
{
    // One commit on each side means the branch has diverged, yet pull stays allowed. Divergence
    // alone does not permit a force push either; that takes the rewritten flag.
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
    // Force push also needs the known tip of the tracking branch, so clearing that one field is
    // enough to forbid it.
    RepositorySyncState unknownTip = rewritten;
    unknownTip.trackingHead = std::nullopt;
    EXPECT_FALSE(unknownTip.canForcePush(snapshot()));

    RepositorySyncState limited = plain;
    // A limitation text on the remote blocks every transfer, although branch and counts are the
    // same as in the plain state.
    limited.remote.limitation = "No address.";
    EXPECT_FALSE(limited.canSynchronize());
    EXPECT_FALSE(limited.canTransfer(snapshot()));
    EXPECT_FALSE(state(1, 1, false, std::nullopt).canTransfer(snapshot()));
}

TEST(RepositorySyncStateTest, EmptyChoiceIsShared)
{
    EXPECT_TRUE(SyncBranchChoice::empty().branches.isEmpty());
    EXPECT_FALSE(SyncBranchChoice::empty().chosen.has_value());
    // Compares addresses, not contents: each call must hand out the same object.
    EXPECT_EQ(&SyncBranchChoice::empty(), &SyncBranchChoice::empty());
    EXPECT_FALSE(state(1, 2).toString().isEmpty());
}

} // namespace

} // namespace RepositorySyncStateTests
