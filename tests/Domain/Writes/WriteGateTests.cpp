// The second gate of every write (WriteNeeds) and the records a write ends in.

#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Domain/Writes/CommitStateCheck.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/ResolutionOutcome.h"
#include "Domain/Writes/SigningWrites.h"
#include "Domain/Writes/WriteNeeds.h"
#include "Support/CaseNames.h"
#include "Support/Edited.h"
#include "Support/ObjectIds.h"

#include <gtest/gtest.h>

#include <functional>

namespace WriteGateTests {

using namespace Orvo::Domain;
using Orvo::Tests::sampleHeadId;

namespace {

// Used both as the incoming head of a merge and as a head that differs from sampleHeadId.
const QString incomingId = QStringLiteral("2222222222222222222222222222222222222222");
// Must not be empty: a commit planned on an empty fingerprint is refused, even when the current
// one is empty too.
const QString fingerprint = QString(64, u'A');

// The two letters follow Git's status columns, where a dot means unchanged: M and a dot is a
// change that is staged only.
FileStatus row(const char* name, char16_t index, char16_t worktree, bool submodule = false)
{
    return FileStatus {
        .path = GitPath(QByteArray(name)), .index = QChar(index), .worktree = QChar(worktree), .isSubmodule = submodule
    };
}

// A clean repository on main, with a git directory and a known index fingerprint.
RepositorySnapshot clean()
{
    // An ordinary commit passes the gate from this state, so a case that edits one field shows the
    // effect of that field. Both identities are set because a commit without an author is refused.
    return Orvo::Tests::edited(RepositorySnapshot {}, [&](auto& s) {
        s.root = QStringLiteral("/repo");
        s.gitDirectory = QStringLiteral("/repo/.git");
        s.commonDirectory = QStringLiteral("/repo/.git");
        s.branch = QStringLiteral("main");
        s.head = sampleHeadId;
        s.indexFingerprint = fingerprint;
        s.author = GitIdentity { .name = QStringLiteral("A"), .email = QStringLiteral("a@example.com") };
        s.committer = GitIdentity { .name = QStringLiteral("A"), .email = QStringLiteral("a@example.com") };
    });
}

// Keeps the directories, branch and identities of clean(), so only the running merge sets the two
// apart. The head still equals originalHead, meaning that no merge commit exists yet.
RepositorySnapshot merging()
{
    return Orvo::Tests::edited(clean(), [&](auto& s) {
        s.operation = RepositoryOperation::Merge;
        s.merge = RepositoryMerge { .incomingHead = incomingId,
            .originalHead = sampleHeadId,
            .message = QStringLiteral("Merge"),
            .fingerprint = QStringLiteral("F"),
            .limitation = QString() };
    });
}

// Copies the snapshot, so the request owns its expected state and later changes to the argument do
// not reach it.
WriteRequestBase on(const RepositorySnapshot& snapshot)
{
    return WriteRequestBase { .expected = std::make_shared<const RepositorySnapshot>(snapshot) };
}

// ---- Need codes -------------------------------------------------------------------------------

struct NeedCase {
    const char* name;
    // The requests in these cases carry no expected snapshot, since the need follows from the
    // request's type and flags alone.
    GitWriteRequest request;
    int need;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as NeedCase.
[[maybe_unused]] void PrintTo(const NeedCase& test, std::ostream* out)
{
    *out << test.name;
}

class WriteNeedsOf : public testing::TestWithParam<NeedCase> { };

TEST_P(WriteNeedsOf, NamesTheStateTheRequestNeeds)
{
    EXPECT_EQ(WriteNeeds::of(GetParam().request), GetParam().need);
}

// One request type can have several needs: a commit needs a running merge only with finishesMerge,
// staging needs a conflict only with resolution, and a sync request is told apart by its action.
INSTANTIATE_TEST_SUITE_P(Cases, WriteNeedsOf,
    testing::Values(NeedCase { "Commit", CommitRequest {}, WriteNeeds::ordinaryWrite },
        NeedCase { "CommitFinishingMerge", CommitRequest { .finishesMerge = true }, WriteNeeds::runningMerge },
        NeedCase { "MergeAbort", MergeAbortRequest {}, WriteNeeds::runningMerge },
        NeedCase { "RebaseSkip", RebaseSkipRequest {}, WriteNeeds::runningRebase },
        NeedCase { "PickContinue", PickContinueRequest {}, WriteNeeds::runningPick },
        NeedCase { "Stage", StageRequest {}, WriteNeeds::ordinaryWrite },
        NeedCase { "StageResolution", StageRequest { .resolution = true }, WriteNeeds::conflictResolution },
        NeedCase { "ConflictBlock", ConflictBlockRequest {}, WriteNeeds::conflictResolution },
        NeedCase { "Fetch", SyncRequest { .action = SyncAction::Fetch }, WriteNeeds::ordinaryWrite },
        NeedCase { "SelectAccount", SyncRequest { .action = SyncAction::SelectAccount }, WriteNeeds::nothing }),
    Orvo::Tests::CaseName());

TEST(WriteNeedsTest, AnAccountChoiceIsHeldBackByARunningMergeLikeAnOrdinaryWrite)
{
    // The need code for this action is nothing, yet a running merge still blocks it. That code
    // therefore does not mean that the action is allowed in every state.
    EXPECT_FALSE(WriteNeeds::stateAllows(SyncRequest { .action = SyncAction::SelectAccount }, merging()));
    EXPECT_TRUE(WriteNeeds::stateAllows(SyncRequest { .action = SyncAction::SelectAccount }, clean()));
}

// ---- The second gate ---------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    // Builds the request on the expected snapshot.
    std::function<GitWriteRequest(const RepositorySnapshot&)> request;
    // The state the write was planned on; current is the state read just before it runs. A
    // difference between them that matters to the write is a reason to refuse.
    RepositorySnapshot expected;
    RepositorySnapshot current;
    // No value means that the write may go ahead; otherwise this is the exact sentence for the
    // user.
    std::optional<QString> refusal;
};

[[maybe_unused]] void PrintTo(const RefusalCase& test, std::ostream* out)
{
    *out << test.name;
}

class WriteNeedsRefusal : public testing::TestWithParam<RefusalCase> { };

TEST_P(WriteNeedsRefusal, JudgesTheFreshState)
{
    const RefusalCase& test = GetParam();
    // The request is built here rather than stored, so that its expected snapshot is the one from
    // the same case.
    const std::optional<QString> refusal = WriteNeeds::refusal(test.request(test.expected), test.current);
    EXPECT_EQ(refusal, test.refusal) << refusal.value_or("absent").toStdString();
}

// Has the signature of RefusalCase::request, so cases can name it directly; deleteBranch takes a
// second argument and needs a lambda.
GitWriteRequest commit(const RepositorySnapshot& expected)
{
    return CommitRequest { .common = on(expected), .message = QStringLiteral("m") };
}

// The name is passed on as given, spaces included. The case with " main " shows that the gate
// trims it before comparing it with the current branch, and that the message uses the trimmed
// form.
GitWriteRequest deleteBranch(const RepositorySnapshot& expected, const char* name)
{
    return BranchRequest { .common = on(expected),
        .branch = BranchOperation { .name = QString::fromUtf8(name) },
        .action = BranchAction::Delete };
}

// What can be stashed depends on the rows of the current state. One submodule row with M leaves
// nothing to stash, while T, a type change, lets the stash go ahead, so the letter counts as well
// as the submodule flag.
GitWriteRequest stashPush(const RepositorySnapshot& expected)
{
    return StashRequest { .common = on(expected), .action = StashAction::Push };
}

// Many cases plan on clean() and edit only the current state, so the refusal comes from that one
// edit. Where both snapshots have the same edit, nothing changed in between and the state itself
// is the reason: no commit to stash on, or no branch to rebase. The empty fingerprint is the
// exception: both sides are equal, but an empty value cannot prove that the index is unchanged, so
// the answer is still that something changed outside.
INSTANTIATE_TEST_SUITE_P(Cases, WriteNeedsRefusal,
    testing::Values(RefusalCase { "CommitOnUnchangedState", commit, clean(), clean(), std::nullopt },
        RefusalCase { "FinishingMergeWithoutMerge",
            [](const RepositorySnapshot& s) {
                // Nothing changed between planning and running here; the refusal comes from the
                // missing merge that this flag requires.
                return GitWriteRequest(CommitRequest { .common = on(s), .finishesMerge = true });
            },
            clean(), clean(), WriteOutcomeText::stateUnavailable() },
        RefusalCase { "NoGitDirectory", commit, clean(),
            Orvo::Tests::edited(clean(), [&](auto& s) { s.gitDirectory = std::nullopt; }),
            WriteOutcomeText::stateUnavailable() },
        RefusalCase { "EmptyExpectedFingerprint", commit,
            Orvo::Tests::edited(clean(), [&](auto& s) { s.indexFingerprint = QString(); }),
            Orvo::Tests::edited(clean(), [&](auto& s) { s.indexFingerprint = QString(); }),
            WriteOutcomeText::changedOutside() },
        RefusalCase { "HeadMoved", commit, clean(), Orvo::Tests::edited(clean(), [&](auto& s) { s.head = incomingId; }),
            WriteOutcomeText::changedOutside() },
        RefusalCase { "NoIdentity", commit, clean(),
            Orvo::Tests::edited(clean(), [&](auto& s) { s.author = std::nullopt; }),
            WriteOutcomeText::identityMissing() },
        RefusalCase { "UserNameChangedAfterPlanning", commit, clean(),
            Orvo::Tests::edited(clean(),
                [&](auto& s) {
                    // Only the name goes from A to B while the address stays the same, which is
                    // enough to refuse; the commit would otherwise carry another author than the
                    // one planned.
                    s.author = GitIdentity { .name = QStringLiteral("B"), .email = QStringLiteral("a@example.com") };
                }),
            WriteOutcomeText::identityChanged() },
        RefusalCase { "DeletingTheCurrentBranch", [](const RepositorySnapshot& s) { return deleteBranch(s, " main "); },
            clean(), clean(), QStringLiteral("Switch to another branch before deleting main.") },
        RefusalCase { "DeletingAnotherBranch", [](const RepositorySnapshot& s) { return deleteBranch(s, "topic"); },
            clean(), clean(), std::nullopt },
        RefusalCase { "StashInCleanTree", stashPush, clean(), clean(), WriteOutcomeText::nothingToStash() },
        RefusalCase { "StashOnlyChangedSubmodule", stashPush, clean(),
            Orvo::Tests::edited(clean(), [&](auto& s) { s.files = { row("sub", u'M', u'.', true) }; }),
            WriteOutcomeText::onlySubmodulesToStash() },
        RefusalCase { "StashSubmoduleTypeChange", stashPush, clean(),
            Orvo::Tests::edited(clean(), [&](auto& s) { s.files = { row("sub", u'T', u'.', true) }; }), std::nullopt },
        RefusalCase { "StashWithoutCommits", stashPush,
            Orvo::Tests::edited(clean(), [&](auto& s) { s.head = std::nullopt; }),
            Orvo::Tests::edited(clean(), [&](auto& s) { s.head = std::nullopt; }),
            WriteOutcomeText::noCommitToStash() },
        RefusalCase { "MergeWithChanges",
            [](const RepositorySnapshot& s) { return GitWriteRequest(MergeRequest { .common = on(s) }); }, clean(),
            Orvo::Tests::edited(clean(), [&](auto& s) { s.files = { row("a", u'M', u'.') }; }),
            WriteOutcomeText::changesBeforeMerge() },
        RefusalCase { "RebaseDetached",
            [](const RepositorySnapshot& s) { return GitWriteRequest(RebaseRequest { .common = on(s) }); },
            Orvo::Tests::edited(clean(), [&](auto& s) { s.branch = std::nullopt; }),
            Orvo::Tests::edited(clean(), [&](auto& s) { s.branch = std::nullopt; }),
            WriteOutcomeText::noBranchToRebase() }),
    Orvo::Tests::CaseName());

// ---- Results -----------------------------------------------------------------------------------

TEST(GitWriteResultTest, StartedOnlyWhenTheOperationTookEffect)
{
    // NeedsResolution counts as started because the operation did begin and left work to finish.
    // The outcomes are listed by hand, so a new one is covered only once it is added here.
    for (const GitWriteOutcome outcome : { GitWriteOutcome::Succeeded, GitWriteOutcome::Rejected,
             GitWriteOutcome::Cancelled, GitWriteOutcome::Uncertain, GitWriteOutcome::NeedsResolution })
        EXPECT_EQ(GitWriteResult { .outcome = outcome }.started(),
            outcome == GitWriteOutcome::Succeeded || outcome == GitWriteOutcome::NeedsResolution)
            << gitWriteOutcomeName(outcome).toStdString();
}

TEST(GitWriteResultTest, AfterStopTurnsAStopThatChangedFilesIntoUncertain)
{
    const RepositorySnapshot expected = clean();
    // A copy with its own address, so the test passes only if afterStop compares the contents of
    // the snapshots and not the pointers.
    const auto same = std::make_shared<const RepositorySnapshot>(expected);
    // Head and branch stay the same; one staged file is the whole difference.
    const auto changed = std::make_shared<const RepositorySnapshot>(
        Orvo::Tests::edited(expected, [&](auto& s) { s.files = { row("a", u'M', u'.') }; }));
    const GitWriteResult cancelled { .outcome = GitWriteOutcome::Cancelled, .message = QStringLiteral("Stopped.") };

    // With no change since the start the stop was a true cancel, and the result comes back as it
    // was.
    GitWriteResult unchanged = cancelled;
    unchanged.snapshot = same;
    EXPECT_EQ(GitWriteResult::afterStop(unchanged, expected), unchanged);

    GitWriteResult moved = cancelled;
    moved.snapshot = changed;
    // Cancelled would claim that nothing happened, so both outcome and message are replaced. The
    // new snapshot is kept because it shows what did change.
    const GitWriteResult judged = GitWriteResult::afterStop(moved, expected);
    EXPECT_EQ(judged.outcome, GitWriteOutcome::Uncertain);
    EXPECT_EQ(judged.message, WriteOutcomeText::stoppedAfterChanges());
    EXPECT_EQ(judged.snapshot, changed);

    // Has the same changed snapshot, but a success is expected to change the repository and is
    // left alone.
    GitWriteResult succeeded = moved;
    succeeded.outcome = GitWriteOutcome::Succeeded;
    EXPECT_EQ(GitWriteResult::afterStop(succeeded, expected), succeeded);
}

TEST(GitWriteResultTest, WithoutFinalStatusAppendsTheSentenceAndDropsTheSnapshot)
{
    const GitWriteResult done { .outcome = GitWriteOutcome::Succeeded,
        .message = QStringLiteral("Done."),
        .commitId = sampleHeadId,
        .snapshot = std::make_shared<const RepositorySnapshot>(clean()) };
    // The sentence is added after the old message, so "Done." still tells what was achieved. The
    // commit id stays for the same reason, while the snapshot goes because it is not a confirmed
    // final state.
    const GitWriteResult result = GitWriteResult::withoutFinalStatus(done);
    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain);
    EXPECT_EQ(result.message, QStringLiteral("Done. The final status could not be read; refresh before continuing."));
    EXPECT_EQ(result.snapshot, nullptr);
    EXPECT_EQ(result.commitId, sampleHeadId);
}

TEST(CommitStateCheckTest, MergeCommitParentsAreHeadThenIncoming)
{
    // The order matters: in Git the first parent is the branch that was merged into. The result is
    // one string with a single space between the ids, so a comparison needs the same form.
    const CommitStateCheck check { .before = merging() };
    EXPECT_EQ(check.parents(), sampleHeadId + QLatin1Char(' ') + incomingId);
    // The check knows that this was a merge from the state before the commit, so before must be
    // taken while the merge is still running.
    EXPECT_EQ(check.successMessage(false), QStringLiteral("Merge commit created and both parents verified."));
    // With no head before it, the new commit is the first one and has no parents, which gives an
    // empty string.
    EXPECT_EQ(
        CommitStateCheck { .before = Orvo::Tests::edited(clean(), [&](auto& s) { s.head = std::nullopt; }) }.parents(),
        QString());
}

TEST(CommitStateCheckTest, CanUseAMovedHeadOnTheSameBranchAfterExitZero)
{
    // The head went from sampleHeadId to incomingId while the branch stayed main, as it does after
    // a commit.
    const CommitStateCheck moved { .before = clean(), .head = incomingId, .branch = QStringLiteral("main") };
    EXPECT_TRUE(moved.hasMoved());
    EXPECT_TRUE(moved.canUseHead(0));
    // A moved head is not enough. A failing exit code rules it out, and so does a missing one,
    // where it is unknown how the command ended.
    EXPECT_FALSE(moved.canUseHead(1));
    EXPECT_FALSE(moved.canUseHead(std::nullopt));
    EXPECT_TRUE(moved.matchesCommit(incomingId));
    CommitStateCheck otherBranch = moved;
    // On another branch the head may differ because of a checkout and not because of a new commit.
    otherBranch.branch = QStringLiteral("topic");
    EXPECT_FALSE(otherBranch.canUseHead(0));
}

TEST(CommitStateCheckTest, SigningFailureNamesTheKey)
{
    // The signing kind comes from the state before the commit; it decides whether the text speaks
    // of a certificate and which program to check.
    const CommitStateCheck check { .before
        = Orvo::Tests::edited(clean(), [&](auto& s) { s.signing = CommitSigning::X509; }) };
    EXPECT_EQ(check.refusal(QStringLiteral("error: gpgsm failed\nfatal: failed to write commit object")),
        QStringLiteral("Git could not sign the commit with your X.509 certificate. Check that gpgsm can sign outside "
                       "Orvo. Your message and staged changes are kept."));
    // The same fatal line appears here, but clean() sets no signing, so the text stays general and
    // names hooks as well.
    EXPECT_EQ(CommitStateCheck { .before = clean() }.refusal(QStringLiteral("fatal: failed to write commit object")),
        QStringLiteral("Git rejected the commit. Check the hook or signing output below. Your message and original "
                       "index are kept."));
}

TEST(SigningWritesTest, PassphraseSentenceOnlyForCancelledOpenPgpAndX509Writes)
{
    const GitWriteResult cancelled { .outcome = GitWriteOutcome::Cancelled, .message = QStringLiteral("Stopped.") };
    const RepositorySnapshot sshCommits
        = Orvo::Tests::edited(clean(), [&](auto& s) { s.signing = CommitSigning::Ssh; });
    // The commit would be signed with SSH, which this sentence does not cover, so the cancelled
    // result comes back unchanged.
    EXPECT_EQ(SigningWrites::described(CommitRequest { .common = on(sshCommits) }, cancelled), cancelled);

    // Tags have their own switch and key kind. The signing field, which the commit case above
    // uses, is not set here, so the key found for the tag must come from signingKey.
    const RepositorySnapshot gpgTags = Orvo::Tests::edited(clean(), [&](auto& s) {
        s.signsTags = true;
        s.signingKey = CommitSigning::OpenPgp;
    });
    const GitWriteRequest tag = TagRequest { .common = on(gpgTags) };
    EXPECT_EQ(SigningWrites::key(tag), CommitSigning::OpenPgp);
    // The sentence follows the original "Stopped." and does not replace it.
    EXPECT_EQ(SigningWrites::described(tag, cancelled).message,
        QStringLiteral(
            "Stopped. If a window still asks for your key's passphrase, close it: nothing waits for it any more."));
    // This snapshot signs both commits and tags, but staging creates neither, so there is no key
    // to report.
    EXPECT_EQ(SigningWrites::key(StageRequest {
                  .common = on(Orvo::Tests::edited(gpgTags, [&](auto& s) { s.signing = CommitSigning::OpenPgp; })) }),
        CommitSigning::None);
}

TEST(ResolutionOutcomeTest, NamesTheOneResolvedFileAndLeavesSeveralAlone)
{
    // The merge is still running, but a.txt now has a staged change and is no longer marked as a
    // conflict.
    const RepositorySnapshot after
        = Orvo::Tests::edited(merging(), [&](auto& s) { s.files = { row("a.txt", u'M', u'.') }; });
    const GitWriteResult done { .outcome = GitWriteOutcome::Succeeded,
        .message = QStringLiteral("Staged."),
        .snapshot = std::make_shared<const RepositorySnapshot>(after) };

    // With exactly one path the general "Staged." gives way to a sentence that names the file.
    const auto one = ResolutionOutcome::described(
        StageRequest { .paths = { GitPath(QByteArray("a.txt")) }, .resolution = true }, done);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->message, QStringLiteral("a.txt is resolved and staged."));

    // One file name could not describe two paths, so the whole result must come back equal to the
    // one passed in.
    const auto two = ResolutionOutcome::described(
        StageRequest { .paths = { GitPath(QByteArray("a.txt")), GitPath(QByteArray("b.txt")) }, .resolution = true },
        done);
    EXPECT_EQ(two, done);
    // The result is optional on both sides: if there is none yet, there is nothing to describe and
    // none is returned.
    EXPECT_EQ(ResolutionOutcome::described(StageRequest {}, std::nullopt), std::nullopt);
}

} // namespace

} // namespace WriteGateTests
