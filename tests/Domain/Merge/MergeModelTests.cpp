/*
 * Exercises the value types that describe a merge before, during and after git runs: the chosen
 * branches, the preview counts, the kind of operation and the comparison of two repository
 * snapshots. Builders at the top produce branches, previews and snapshots with fixed ids, and each
 * test varies one or two details from there. The snapshot tests all start from the same state on
 * main and differ in what is found afterwards. No repository is touched; everything is built in
 * memory.
 */
#include "Domain/Merge/MergeChoice.h"
#include "Domain/Merge/MergeCommand.h"
#include "Domain/Merge/MergeKind.h"
#include "Domain/Merge/MergeOptions.h"
#include "Domain/Merge/MergePreview.h"
#include "Domain/Merge/MergeStateCheck.h"
#include "Support/Edited.h"

#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orvo::Domain;

namespace {

// The three ids play fixed roles: the head at the start, the head being merged in, and the head of
// a new merge commit. They must stay different, because the checks below tell outcomes apart by
// comparing them.
const QString before = QStringLiteral("1111111111111111111111111111111111111111");
const QString incoming = QStringLiteral("2222222222222222222222222222222222222222");
const QString merged = QStringLiteral("3333333333333333333333333333333333333333");

BranchInfo local(const char* name)
{
    return BranchInfo { .name = QString::fromUtf8(name),
        .ref = QStringLiteral("refs/heads/") + QString::fromUtf8(name) };
}

BranchInfo remote(const char* name)
{
    return BranchInfo { .name = QString::fromUtf8(name),
        .ref = QStringLiteral("refs/remotes/") + QString::fromUtf8(name),
        .isRemote = true,
        .remote = QStringLiteral("origin") };
}

// The conflict list is present but empty, which means "looked and found none". An absent list is a
// separate state, tested further down.
MergePreview read(int incomingCount, int ownCount)
{
    return MergePreview { .intoHead = before,
        .fromHead = incoming,
        .incomingCount = incomingCount,
        .ownCount = ownCount,
        .conflicts = QList<GitPath> {} };
}

// Snapshots built here share one index fingerprint, so two of them count as having the same index
// unless a test overrides it.
RepositorySnapshot snapshot(std::optional<QString> head)
{
    return Orvo::Tests::edited(RepositorySnapshot { .root = QStringLiteral("/repo"),
                                   .gitVersion = QStringLiteral("2.47.3"),
                                   .branch = QStringLiteral("main"),
                                   .head = std::move(head),
                                   .upstream = std::nullopt,
                                   .trackingRemote = std::nullopt,
                                   .operation = RepositoryOperation::None },
        [&](auto& s) { s.indexFingerprint = QStringLiteral("F00D"); });
}

// The default argument is an optional that holds an empty string, not an absent one.
// needsMetadataCleanup() depends on that difference, so pass std::nullopt explicitly to get the
// absent case.
RepositorySnapshot pending(std::optional<QString> limitation = QString())
{
    return Orvo::Tests::edited(snapshot(before), [&](auto& s) {
        s.operation = RepositoryOperation::Merge;
        s.merge = RepositoryMerge { .incomingHead = incoming,
            .originalHead = before,
            .message = std::nullopt,
            .fingerprint = std::nullopt,
            .limitation = std::move(limitation) };
    });
}

// The earlier snapshot and the incoming id are fixed; a test chooses just what was found
// afterwards.
MergeStateCheck check(const RepositorySnapshot& actual)
{
    return MergeStateCheck { .before = std::make_shared<const RepositorySnapshot>(snapshot(before)),
        .actual = std::make_shared<const RepositorySnapshot>(actual),
        .incomingHead = incoming };
}

} // namespace

TEST(MergeChoiceTest, SameBranchOnBothSidesIsNotComplete)
{
    EXPECT_FALSE((MergeChoice { .from = local("main"), .into = local("main") }.isComplete()));
    // A missing side is as incomplete as two equal sides.
    EXPECT_FALSE((MergeChoice { .into = local("main") }.isComplete()));
    EXPECT_TRUE((MergeChoice { .from = local("topic"), .into = local("main") }.isComplete()));
}

TEST(MergeChoiceTest, RemoteIncomingBranchCannotBeSwapped)
{
    // A swap would turn the remote branch into the receiving side, and MergeOptions::into() lists
    // no remote branches for that role.
    EXPECT_FALSE((MergeChoice { .from = remote("origin/topic"), .into = local("main") }.canSwap()));
    EXPECT_TRUE((MergeChoice { .from = local("topic"), .into = local("main") }.canSwap()));
    // With one side empty there is nothing to swap.
    EXPECT_FALSE((MergeChoice { .from = local("topic") }.canSwap()));
}

TEST(MergeChoiceTest, MergingIntoAnotherBranchSwitchesAndOffersNoRebase)
{
    // The receiving branch "release" differs from the current "main", so the merge has to switch
    // first. Rebasing applies to the current branch, hence no target is offered.
    const MergeChoice other { .from = local("topic"), .into = local("release"), .current = QStringLiteral("main") };
    EXPECT_TRUE(other.switchesBranch());
    EXPECT_EQ(other.rebaseOnto(), std::nullopt);

    const MergeChoice here { .from = local("topic"), .into = local("main"), .current = QStringLiteral("main") };
    EXPECT_FALSE(here.switchesBranch());
    // The rebase target is the incoming branch, since main would be replayed on top of topic.
    EXPECT_EQ(here.rebaseOnto(), local("topic"));

    // Detached: no current branch, so any receiving branch is a switch.
    EXPECT_TRUE((MergeChoice { .from = local("topic"), .into = local("main") }.switchesBranch()));
}

struct CreatesCommitCase {
    const char* name;
    MergePreview preview;
    bool noFastForward;
    bool expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of the struct. The attribute silences the unused warning for a static function
// that is not called directly.
[[maybe_unused]] static void PrintTo(const CreatesCommitCase& test, std::ostream* out)
{
    *out << test.name << (test.noFastForward ? " (no fast-forward)" : "");
}

class MergeChoiceCreatesCommitTest : public testing::TestWithParam<CreatesCommitCase> { };

TEST_P(MergeChoiceCreatesCommitTest, Decides)
{
    const MergeChoice choice {
        .from = local("topic"), .into = local("main"), .noFastForward = GetParam().noFastForward
    };
    // A commit results when there is something to merge and either our side has its own commits or
    // fast-forward is refused. read(2, 0) therefore gives false by itself and true with
    // noFastForward, while read(2, 1) gives true without it.
    EXPECT_EQ(choice.createsMergeCommit(GetParam().preview), GetParam().expected);
}

// The first two rows set noFastForward on purpose: the flag must not force a commit when the
// preview is unread or nothing is incoming.
INSTANTIATE_TEST_SUITE_P(Cases, MergeChoiceCreatesCommitTest,
    testing::Values(CreatesCommitCase { "Unread", MergePreview::empty(), true, false },
        CreatesCommitCase { "UpToDate", read(0, 3), true, false },
        CreatesCommitCase { "FastForward", read(2, 0), false, false },
        CreatesCommitCase { "FastForwardRefused", read(2, 0), true, true },
        CreatesCommitCase { "Diverged", read(2, 1), false, true }),
    Orvo::Tests::CaseName());

TEST(MergeOptionsTest, CurrentFirstThenLocalThenRemote)
{
    BranchCatalog catalog;
    catalog.current = local("main");
    catalog.local = { local("a"), local("b") };
    catalog.remoteGroups
        = { RemoteBranchGroup { .remote = QStringLiteral("origin"), .branches = { remote("origin/a") } } };
    EXPECT_EQ(MergeOptions::into(catalog), (QList<BranchInfo> { local("main"), local("a"), local("b") }));
    // The incoming side may also be a remote branch; these come last, after the current and the
    // local ones.
    EXPECT_EQ(
        MergeOptions::from(catalog), (QList<BranchInfo> { local("main"), local("a"), local("b"), remote("origin/a") }));

    // On a detached head there is no current entry, and the list simply starts with the local
    // branches.
    catalog.current.reset();
    EXPECT_EQ(MergeOptions::into(catalog), (QList<BranchInfo> { local("a"), local("b") }));
}

TEST(MergePreviewTest, EmptyIsNotReadAndHasAPresentEmptyConflictList)
{
    const MergePreview& empty = MergePreview::empty();
    EXPECT_FALSE(empty.isRead());
    EXPECT_FALSE(empty.isUpToDate());
    EXPECT_FALSE(empty.canFastForward());
    // ASSERT ends the test here if the list is absent, because the next line dereferences it.
    ASSERT_TRUE(empty.conflicts.has_value());
    EXPECT_TRUE(empty.conflicts->isEmpty());
    EXPECT_FALSE(empty.sharesNoCommit);
    // Comparing addresses proves that empty() hands out one shared instance and not a fresh copy
    // per call.
    EXPECT_EQ(&empty, &MergePreview::empty());
}

TEST(MergePreviewTest, CountsAndConflicts)
{
    // The total is 12 while the list holds 5 commits, so moreCount() is 12 - 5 = 7.
    MergePreview preview = read(12, 0);
    preview.incoming = QList<HistoryCommit>(5, HistoryCommit { .id = incoming });
    EXPECT_EQ(preview.moreCount(), 7);
    EXPECT_TRUE(preview.canFastForward());

    preview.incoming = QList<HistoryCommit>(5, HistoryCommit { .id = incoming });
    // The total is now below the list length; 3 - 5 would be -2, and the result is held at 0.
    preview.incomingCount = 3;
    EXPECT_EQ(preview.moreCount(), 0);

    // An absent list means the conflicts are not known, and that is not reported as having some.
    preview.conflicts.reset();
    EXPECT_FALSE(preview.hasConflicts());
    preview.conflicts = QList<GitPath> { GitPath(QByteArray("a.txt")) };
    EXPECT_TRUE(preview.hasConflicts());
    // Own commits do not matter for being up to date; zero incoming ones are enough.
    EXPECT_TRUE(read(0, 2).isUpToDate());
}

TEST(MergeKindTest, TwoInstancesWithTheirWords)
{
    EXPECT_EQ(MergeKind::merge().operation, QStringLiteral("merge"));
    EXPECT_EQ(MergeKind::merge().reflog, QStringLiteral("orvo-merge-"));
    EXPECT_EQ(MergeKind::merge().text, MergeOutcomeText::merge());
    EXPECT_EQ(MergeKind::pull().operation, QStringLiteral("pull"));
    EXPECT_EQ(MergeKind::pull().reflog, QStringLiteral("orvo-pull-"));
    // The pull wording says that the fetch completed, because the change is noticed after that
    // step.
    EXPECT_EQ(MergeKind::pull().text.changed,
        QStringLiteral("Fetch completed, but the branch, index, working tree or remote changed. Review the refreshed "
                       "state before pulling again."));
    EXPECT_NE(MergeKind::pull(), MergeKind::merge());
    // A command built without a kind is a merge, so code that pulls has to set the kind itself.
    EXPECT_EQ(MergeCommand {}.kind, MergeKind::merge());
}

TEST(MergeStateCheckTest, LeftPendingMergeOnlyWhenGitFailedUncancelled)
{
    const MergeStateCheck left = check(pending());
    EXPECT_TRUE(left.hasPendingMerge());
    // The first argument is git's exit code and the second tells whether the run was cancelled.
    // The result is true for a pending merge with a present, nonzero code and no cancellation;
    // each line below breaks one of these conditions.
    EXPECT_TRUE(left.leftPendingMerge(1, false));
    EXPECT_FALSE(left.leftPendingMerge(1, true));
    EXPECT_FALSE(left.leftPendingMerge(0, false));
    EXPECT_FALSE(left.leftPendingMerge(std::nullopt, false));
    EXPECT_FALSE(check(snapshot(before)).leftPendingMerge(1, false));
}

TEST(MergeStateCheckTest, MetadataCleanupNeedsAnEmptyLimitationThatIsPresent)
{
    // Three states are told apart: present and empty asks for cleanup, while an absent limitation
    // or one with text does not.
    EXPECT_TRUE(check(pending()).needsMetadataCleanup());
    EXPECT_FALSE(check(pending(std::nullopt)).needsMetadataCleanup());
    EXPECT_FALSE(check(pending(QStringLiteral("octopus"))).needsMetadataCleanup());
}

TEST(MergeStateCheckTest, FastForwardAndMergeCommit)
{
    const MergeStateCheck forward = check(snapshot(incoming));
    // The head now equals the incoming id and both tree values agree, which together mark a
    // fast-forward.
    EXPECT_TRUE(forward.isFastForward(QStringLiteral("T"), QStringLiteral("T")));
    EXPECT_FALSE(forward.isFastForward(QStringLiteral("T"), QStringLiteral("U")));
    // This is a weaker test than matchesCommit(): it holds even for a fast-forward, because the
    // head has moved and a tree is known.
    EXPECT_TRUE(forward.couldBeMergeCommit(QStringLiteral("T")));
    EXPECT_FALSE(forward.couldBeMergeCommit(QString()));
    EXPECT_FALSE(check(snapshot(before)).couldBeMergeCommit(QStringLiteral("T")));
    // Head and trees still fit, but the index fingerprint differs from the earlier one, and that
    // alone rules out a fast-forward.
    EXPECT_FALSE(check(Orvo::Tests::edited(snapshot(incoming), [&](auto& s) {
        s.indexFingerprint = QStringLiteral("BEEF");
    })).isFastForward(QStringLiteral("T"), QStringLiteral("T")));
}

TEST(MergeStateCheckTest, MatchesCommitNeedsBothParentsInOrder)
{
    const MergeStateCheck made = check(snapshot(merged));
    const QString tree = QStringLiteral("4444444444444444444444444444444444444444");
    // The first entry holds the parent ids separated by a space, the second the tree. The old head
    // must be the first parent and the incoming one the second; swapped, single or third parents
    // fail, and so does an extra entry.
    EXPECT_TRUE(made.matchesCommit({ before + QLatin1Char(' ') + incoming, tree }, tree));
    EXPECT_FALSE(made.matchesCommit({ incoming + QLatin1Char(' ') + before, tree }, tree));
    EXPECT_FALSE(made.matchesCommit({ before, tree }, tree));
    EXPECT_FALSE(made.matchesCommit({ before + QLatin1Char(' ') + incoming + QLatin1Char(' ') + merged, tree }, tree));
    EXPECT_FALSE(made.matchesCommit({ before + QLatin1Char(' ') + incoming, tree, tree }, tree));
}

TEST(MergeStateCheckTest, FinishedAndUnchanged)
{
    const MergeStateCheck made = check(pending());
    // The merge is pending in the check, and the argument is a later snapshot. It counts as
    // finished once no operation is left and the branch is the same; the head need not have moved,
    // as this line shows.
    EXPECT_TRUE(made.hasFinishedMerge(snapshot(before)));
    EXPECT_FALSE(made.hasFinishedMerge(pending()));
    EXPECT_FALSE(
        made.hasFinishedMerge(Orvo::Tests::edited(snapshot(before), [&](auto& s) { s.branch = std::nullopt; })));

    const MergeStateCheck still = check(snapshot(before));
    EXPECT_TRUE(still.isUnchanged(QStringLiteral("T"), QStringLiteral("T")));
    EXPECT_FALSE(still.isUnchanged(QStringLiteral("T"), QStringLiteral("U")));
    // Heads and trees are equal here, but a file modified in the working tree is enough to count
    // as a change.
    EXPECT_FALSE(check(Orvo::Tests::edited(snapshot(before), [&](auto& s) {
        s.files = { FileStatus { .path = GitPath(QByteArray("a")), .index = QChar(u'.'), .worktree = QChar(u'M') } };
    })).isUnchanged(QStringLiteral("T"), QStringLiteral("T")));
}

TEST(MergeStateCheckTest, DetachedHeadsShareTheirAbsentBranch)
{
    // Two absent branches must compare as equal, or a fast-forward on a detached head would look
    // like a change of branch. The check is assembled by hand because the helper always starts on
    // main.
    const RepositorySnapshot detached
        = Orvo::Tests::edited(snapshot(before), [&](auto& s) { s.branch = std::nullopt; });
    const MergeStateCheck forward { .before = std::make_shared<const RepositorySnapshot>(detached),
        .actual = std::make_shared<const RepositorySnapshot>(
            Orvo::Tests::edited(detached, [&](auto& s) { s.head = incoming; })),
        .incomingHead = incoming };
    EXPECT_TRUE(forward.isFastForward(QStringLiteral("T"), QStringLiteral("T")));
}
