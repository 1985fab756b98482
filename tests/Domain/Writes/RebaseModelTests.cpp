/*
 * Checks how a rebase is judged from the repository state before and after a command and from the
 * way the command ended. The parameterized suite starts each case from the same running rebase and
 * pairs it with a different later state, for which judge must pick the outcome and message.
 * Helpers build either a running rebase or a plain branch, and edited adjusts a copy for one case.
 * The other tests cover the start of a rebase, the preview's counts, the choice of branches and
 * the order of possible targets.
 */
#include "Domain/Presentation/Text/RebaseText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Domain/Writes/RebaseChoice.h"
#include "Domain/Writes/RebaseOptions.h"
#include "Domain/Writes/RebasePreview.h"
#include "Domain/Writes/RebaseStateCheck.h"
#include "Support/CaseNames.h"
#include "Support/Edited.h"

#include <gtest/gtest.h>

namespace RebaseModelTests {

using namespace Orvo::Domain;

namespace {

// The four ids differ, so a check that confuses the old tip, the target, the stopped step and the
// moved head fails.
const QString origHead = QStringLiteral("1111111111111111111111111111111111111111");
const QString ontoId = QStringLiteral("2222222222222222222222222222222222222222");
const QString stepHead = QStringLiteral("3333333333333333333333333333333333333333");
const QString newHead = QStringLiteral("4444444444444444444444444444444444444444");
const QString fallback = QStringLiteral("Git could not continue the rebase.");

// Everything that identifies the rebase is fixed except the branch, so passing another branch
// makes it a different rebase. A limitation with text marks a rebase that judge does not accept as
// a normal next state.
RepositoryRebase rebase(int linesDone, const QString& branch = QStringLiteral("main"), QString limitation = {})
{
    return RepositoryRebase { .branch = branch,
        .onto = ontoId,
        .origHead = origHead,
        .linesDone = linesDone,
        .stopped = stepHead,
        .message = std::nullopt,
        .fingerprint = QStringLiteral("F"),
        .limitation = std::move(limitation) };
}

// The snapshot's own branch stays unset because Git detaches HEAD during a rebase; the branch name
// is kept in s.rebase.
RepositorySnapshot rebasing(int linesDone, const QString& head = stepHead)
{
    return Orvo::Tests::edited(RepositorySnapshot {}, [&](auto& s) {
        s.root = QStringLiteral("/repo");
        s.head = head;
        s.operation = RepositoryOperation::Rebase;
        s.rebase = rebase(linesDone);
    });
}

RepositorySnapshot onBranch(const QString& head)
{
    return Orvo::Tests::edited(RepositorySnapshot {}, [&](auto& s) {
        s.root = QStringLiteral("/repo");
        s.branch = QStringLiteral("main");
        s.head = head;
    });
}

FileStatus conflicted()
{
    return FileStatus { .path = GitPath(QByteArray("a.txt")), .index = u'U', .worktree = u'U', .isConflict = true };
}

// The fields after, finished, output and stopped are inputs to judge, the last two are what it
// must return. No case sets both finished and stopped.
struct JudgeCase {
    const char* name;
    RepositorySnapshot after;
    bool finished;
    QString output;
    bool stopped;
    GitWriteOutcome outcome;
    QString message;
};

// GoogleTest calls this to show a parameter; without it a failure would print the raw bytes of the
// struct.
[[maybe_unused]] void PrintTo(const JudgeCase& test, std::ostream* out)
{
    *out << test.name;
}

class RebaseJudgeOfContinue : public testing::TestWithParam<JudgeCase> { };

TEST_P(RebaseJudgeOfContinue, SaysWhatTheCommandAchieved)
{
    const JudgeCase& test = GetParam();
    // The baseline is two lines done at stepHead. A later rebasing(2) therefore means no progress,
    // and rebasing(3, newHead) means that a step was made.
    const RebaseStateCheck check = RebaseStateCheck::of(rebasing(2));
    const GitWriteResult result
        = check.judge(test.after, test.finished, test.output, test.stopped, QStringLiteral("origin/main"), fallback);
    EXPECT_EQ(result.outcome, test.outcome);
    EXPECT_EQ(result.message, test.message);
    // The command's output is passed on unaltered, and judge attaches no snapshot, so a caller
    // that needs one has to add it.
    EXPECT_EQ(result.details, test.output);
    EXPECT_EQ(result.snapshot, nullptr);
}

// With the state untouched, the command's end decides: a stop gives Cancelled, otherwise Rejected
// with the fallback text. New conflicts at the same step already count as a change, so that stop
// is Uncertain. A different branch, a different rebase or a limitation is Uncertain even without a
// stop. After real progress, conflicts or a signing error give NeedsResolution. The text says
// "commit 0 of 0" because the sample rebase sets no step numbers; linesDone is not the number
// shown.
INSTANTIATE_TEST_SUITE_P(Cases, RebaseJudgeOfContinue,
    testing::Values(JudgeCase { "RefusedBeforeDoingAnything", rebasing(2), false, QStringLiteral("error"), false,
                        GitWriteOutcome::Rejected, fallback },
        JudgeCase { "StoppedBeforeDoingAnything", rebasing(2), false, QString(), true, GitWriteOutcome::Cancelled,
            RebaseText::stoppedBeforeChange() },
        JudgeCase { "StoppedWithConflictsShown",
            Orvo::Tests::edited(rebasing(2), [&](auto& s) { s.files = { conflicted() }; }), false, QString(), true,
            GitWriteOutcome::Uncertain, WriteOutcomeText::interrupted() },
        JudgeCase { "Finished", onBranch(newHead), true, QString(), false, GitWriteOutcome::Succeeded,
            QStringLiteral("Rebased main onto origin/main.") },
        JudgeCase { "AnotherBranchCheckedOut",
            Orvo::Tests::edited(onBranch(newHead), [&](auto& s) { s.branch = QStringLiteral("topic"); }), true,
            QString(), false, GitWriteOutcome::Uncertain, RebaseText::unexpectedState() },
        JudgeCase { "RebaseWithLimitation",
            Orvo::Tests::edited(rebasing(3, newHead),
                [&](auto& s) { s.rebase = rebase(3, QStringLiteral("main"), QStringLiteral("Unsupported.")); }),
            false, QString(), false, GitWriteOutcome::Uncertain, RebaseText::unexpectedState() },
        JudgeCase { "AnotherRebase",
            Orvo::Tests::edited(rebasing(3, newHead), [&](auto& s) { s.rebase = rebase(3, QStringLiteral("topic")); }),
            false, QString(), false, GitWriteOutcome::Uncertain, RebaseText::unexpectedState() },
        JudgeCase { "StoppedAfterMoving", rebasing(3, newHead), false, QString(), true, GitWriteOutcome::Uncertain,
            WriteOutcomeText::interrupted() },
        JudgeCase { "StoppedAtNextConflict",
            Orvo::Tests::edited(rebasing(3, newHead), [&](auto& s) { s.files = { conflicted() }; }), false, QString(),
            false, GitWriteOutcome::NeedsResolution,
            QStringLiteral("The rebase stopped at commit 0 of 0. Resolve its conflicts, then continue.") },
        JudgeCase { "SigningFailed",
            Orvo::Tests::edited(rebasing(3, newHead), [&](auto& s) { s.signing = CommitSigning::OpenPgp; }), false,
            QStringLiteral("error: gpg failed to sign the data\nfatal: failed to write commit object"), false,
            GitWriteOutcome::NeedsResolution,
            QStringLiteral("Git could not sign the commit with your GPG key. Check that gpg and its agent can sign "
                           "outside Orvo. The rebase stopped: continue it once the key can sign, or abort it.") }),
    Orvo::Tests::CaseName());

TEST(RebaseStateCheckTest, AStartIsUnchangedOnlyOnTheSameBranchAndHead)
{
    const RebaseStateCheck start {
        .branch = QStringLiteral("main"), .onto = ontoId, .origHead = origHead, .headBefore = origHead
    };
    // Before the first step an untouched start and an aborted rebase look the same: main at its
    // original head.
    EXPECT_TRUE(start.isUnchanged(onBranch(origHead)));
    EXPECT_TRUE(start.isAborted(onBranch(origHead)));
    EXPECT_FALSE(start.isUnchanged(onBranch(newHead)));
    EXPECT_FALSE(start.isUnchanged(
        Orvo::Tests::edited(onBranch(origHead), [&](auto& s) { s.branch = QStringLiteral("topic"); })));
}

TEST(RebasePreviewTest, EmptyPreviewIsNotReadAndCountsFollowTheLists)
{
    // An empty preview means nothing was read yet, so it must not pass for a branch that is up to
    // date.
    EXPECT_FALSE(RebasePreview::empty().isRead());
    EXPECT_FALSE(RebasePreview::empty().isUpToDate());
    EXPECT_FALSE(RebasePreview::empty().onlyMoves());

    // The list holds two commits while replayedCount says seven, as when only the first part of a
    // long list is loaded.
    const RebasePreview preview { .ontoHead = ontoId,
        .replayed = { HistoryCommit { .id = newHead }, HistoryCommit { .id = stepHead } },
        .replayedCount = 7,
        .ontoCount = 3,
        .merges = 1,
        .alreadyOnto = 2 };
    // The own commits are the replayed, merge and already present ones: 7 + 1 + 2 = 10.
    EXPECT_EQ(preview.ownCount(), 10);
    // Counted but not listed: 7 - 2 = 5.
    EXPECT_EQ(preview.moreCount(), 5);
    // False although both replayedCount and ontoCount are above zero, so the counts alone do not
    // decide it.
    EXPECT_FALSE(preview.hasBothSides());

    RebasePreview listed = preview;
    listed.replayedCount = 2;
    EXPECT_EQ(listed.moreCount(), 0);
}

TEST(RebaseChoiceTest, OneBranchOnBothSidesIsNotComplete)
{
    const BranchInfo main { .name = QStringLiteral("main"), .ref = QStringLiteral("refs/heads/main") };
    const BranchInfo topic { .name = QStringLiteral("topic"), .ref = QStringLiteral("refs/heads/topic") };
    // A choice needs both branches, and they must differ; the next line leaves one out.
    EXPECT_FALSE((RebaseChoice { .onto = main, .branch = main }.isComplete()));
    EXPECT_FALSE((RebaseChoice { .onto = main }.isComplete()));
    EXPECT_TRUE((RebaseChoice { .onto = main, .branch = topic }.isComplete()));
}

TEST(RebaseOptionsTest, LocalBranchesComeBeforeRemoteOnes)
{
    const BranchInfo topic { .name = QStringLiteral("topic"), .ref = QStringLiteral("refs/heads/topic") };
    const BranchInfo remote { .name = QStringLiteral("origin/main"),
        .ref = QStringLiteral("refs/remotes/origin/main"),
        .isRemote = true,
        .remote = QStringLiteral("origin") };
    BranchCatalog catalog;
    catalog.local = { topic };
    catalog.remoteGroups = { RemoteBranchGroup { .remote = QStringLiteral("origin"), .branches = { remote } } };
    // The catalog keeps local branches and remote groups apart; onto joins them into one flat
    // list.
    EXPECT_EQ(RebaseOptions::onto(catalog), (QList<BranchInfo> { topic, remote }));
}

} // namespace

} // namespace RebaseModelTests
