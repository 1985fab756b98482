/*
 * Checks the answers a RepositorySnapshot derives from its plain members: which operation is under
 * way, whether it can be finished here, which remote to use and when two snapshots count as the
 * same. Nearly all tests start from onBranch(), a quiet repository with one branch and a head, and
 * use edited to get a copy with a few members changed, so the original stays usable for
 * comparison. The helpers for rebases, submodule rows and steps supply nested records. The last
 * tests cover the rebase record on its own, the conflict operation derived from rows, and the time
 * limit derived from a snapshot.
 */
#include "Domain/Status/OperationTimeLimit.h"
#include "Domain/Status/RepositoryOperations.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Support/Edited.h"

#include "Support/ObjectIds.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::edited;
using Orvo::Tests::sampleHeadId;
using Orvo::Tests::sampleOtherId;

namespace {

// Separates the parts of an identity text. Neither a file path nor a Git ref name can contain this
// character, so joined parts cannot run into each other.
const QChar nul(u'\0');

// Members not named here keep their defaults, which the first test below pins. There are no
// remotes, files or limitations, so a test has to add what it needs.
RepositorySnapshot onBranch()
{
    return RepositorySnapshot { .root = QStringLiteral("/repo"),
        .gitVersion = QStringLiteral("2.47.3"),
        .branch = QStringLiteral("main"),
        .head = sampleHeadId,
        .operation = RepositoryOperation::None };
}

// The limitation is an optional on purpose of the checks: an absent one and a present but empty
// one give different answers in hasSupportedRebase(). The origHead equals the head of onBranch(),
// and linesDone starts at 1.
RepositoryRebase rebaseWithLimitation(std::optional<QString> limitation)
{
    return RepositoryRebase { .branch = QStringLiteral("topic"),
        .onto = sampleOtherId,
        .origHead = sampleHeadId,
        .linesDone = 1,
        .fingerprint = QStringLiteral("F"),
        .limitation = std::move(limitation) };
}

// The state characters are passed as index first, then working tree. The submodule flag matters to
// changedFiles(), which treats such rows differently from ordinary files.
FileStatus submoduleRow(const char* path, char16_t index, char16_t worktree)
{
    auto copy = FileStatus { .path = GitPath(QByteArray(path)), .index = QChar(index), .worktree = QChar(worktree) };
    copy.isSubmodule = true;
    return copy;
}

// Action and subject are the same for all steps, so two of them differ by id alone.
RebaseCommit step(const char* id)
{
    return RebaseCommit {
        .action = QStringLiteral("pick"), .id = QString::fromLatin1(id), .subject = QStringLiteral("s")
    };
}

} // namespace

TEST(RepositorySnapshotTest, DefaultsOfTheMembersSetByCopying)
{
    const RepositorySnapshot s = onBranch();
    EXPECT_FALSE(s.gitDirectory);
    EXPECT_TRUE(s.indexFingerprint.isEmpty());
    EXPECT_EQ(s.signing, CommitSigning::None);
    EXPECT_EQ(s.signingKey, CommitSigning::None);
    EXPECT_EQ(s.resolutions, MergeResolutions::empty());
    EXPECT_EQ(s.detachedCommits, 0);
    // A head is present, so the branch is not unborn; with no operation running and no limitation,
    // a new one may start.
    EXPECT_FALSE(s.isUnborn());
    EXPECT_TRUE(s.canStartOperation());
    EXPECT_FALSE(s.hasUnsupportedState());
    // No tracking remote is set, which is enough to ask for publishing even though there is no
    // remote to publish to.
    EXPECT_TRUE(s.needsPublish());
    EXPECT_FALSE(s.theirs());
}

TEST(RepositorySnapshotTest, CopyWithChangesOneMemberOnly)
{
    const RepositorySnapshot s = onBranch();
    const RepositorySnapshot changed = edited(s, [&](auto& copy) { copy.indexFingerprint = QStringLiteral("ABC"); });
    EXPECT_EQ(changed.indexFingerprint, QStringLiteral("ABC"));
    // Setting the member back to an empty text makes the copy equal to the start again, which
    // shows that nothing else was changed on the way.
    EXPECT_EQ(edited(changed, [&](auto& copy) { copy.indexFingerprint = QString(); }), s);
    EXPECT_NE(changed, s);
    EXPECT_EQ(edited(s, [&](auto& copy) { copy.files = { submoduleRow("m", u'.', u'M') }; }).files.size(), 1);
    // The copy received a file, while the snapshot it was made from still has none.
    EXPECT_TRUE(s.files.isEmpty());
}

TEST(RepositorySnapshotTest, DetachedStates)
{
    const RepositorySnapshot detached = edited(onBranch(), [&](auto& copy) {
        // Clearing the branch while keeping the head is what makes the state detached; an absent
        // head would mean unborn instead.
        copy.branch = std::nullopt;
        copy.detachedCommits = 3;
    });
    EXPECT_TRUE(detached.isDetached());
    EXPECT_TRUE(detached.isDetachedAtCommit());
    EXPECT_TRUE(detached.leavesCommitsBehind());
    EXPECT_TRUE(detached.hasUnsupportedState());
    EXPECT_FALSE(detached.canStartOperation());
    // With no branch there is nothing to publish, although the tracking remote is missing here
    // too.
    EXPECT_FALSE(detached.needsPublish());

    // Git detaches the head while it rebases, so the same three commits are not reported as left
    // behind once an operation explains the state.
    const RepositorySnapshot rebasing
        = edited(detached, [&](auto& copy) { copy.operation = RepositoryOperation::Rebase; });
    EXPECT_FALSE(rebasing.isDetachedAtCommit());
    EXPECT_FALSE(rebasing.leavesCommitsBehind());
    EXPECT_FALSE(edited(detached, [&](auto& copy) { copy.detachedCommits = 0; }).leavesCommitsBehind());
}

TEST(RepositorySnapshotTest, UnbornBranchCannotStartOrFinishAnything)
{
    const RepositorySnapshot unborn = edited(onBranch(), [&](auto& copy) { copy.head = std::nullopt; });
    EXPECT_TRUE(unborn.isUnborn());
    EXPECT_FALSE(unborn.canStartOperation());
    // The limitation is present but empty and an incoming head is given. The original head is left
    // unset, as is the snapshot's head, and the merge is still not supported: a missing head alone
    // rules it out.
    const RepositoryMerge merge { .incomingHead = sampleOtherId, .limitation = QString() };
    EXPECT_FALSE(edited(unborn, [&](auto& copy) {
        copy.operation = RepositoryOperation::Merge;
        copy.merge = merge;
    }).hasSupportedMerge());
}

TEST(RepositorySnapshotTest, SupportedMergeNeedsAnEmptyLimitationAndTheOriginalHead)
{
    const RepositorySnapshot merging
        = edited(onBranch(), [&](auto& copy) { copy.operation = RepositoryOperation::Merge; });
    // This record meets all the conditions together with the head from onBranch(). The checks
    // below spoil one condition at a time, so a failure points to the rule that changed.
    const RepositoryMerge merge { .incomingHead = sampleOtherId,
        .originalHead = sampleHeadId,
        .message = QStringLiteral("Merge"),
        .fingerprint = QStringLiteral("F"),
        .limitation = QString("") };
    EXPECT_TRUE(edited(merging, [&](auto& copy) { copy.merge = merge; }).hasSupportedMerge());
    EXPECT_TRUE(edited(merging, [&](auto& copy) { copy.merge = merge; }).hasSupportedResolution());
    // An absent limitation is not read as "no limitation". The text has to be present and empty
    // before the merge counts as supported.
    EXPECT_FALSE(edited(merging, [&](auto& copy) {
        copy.merge = edited(merge, [&](auto& inner) { inner.limitation = std::nullopt; });
    }).hasSupportedMerge());
    EXPECT_FALSE(edited(merging, [&](auto& copy) {
        copy.merge = edited(merge, [&](auto& inner) { inner.limitation = QStringLiteral("No."); });
    }).hasSupportedMerge());
    // The original head must equal the snapshot's current head; here it names another commit, so
    // the record no longer fits the repository.
    EXPECT_FALSE(edited(merging, [&](auto& copy) {
        copy.merge = edited(merge, [&](auto& inner) { inner.originalHead = sampleOtherId; });
    }).hasSupportedMerge());
    EXPECT_FALSE(edited(merging, [&](auto& copy) {
        copy.merge = edited(merge, [&](auto& inner) { inner.incomingHead = std::nullopt; });
    }).hasSupportedMerge());
    // Limitations of the snapshot as a whole count as well, even when the merge record itself is
    // in order.
    EXPECT_FALSE(edited(merging, [&](auto& copy) {
        copy.merge = merge;
        copy.limitations = { QStringLiteral("Sparse.") };
    }).hasSupportedMerge());
    // The operation says Merge but there is no merge record, so nothing can be confirmed.
    EXPECT_FALSE(merging.hasSupportedMerge());
    EXPECT_EQ(edited(merging, [&](auto& copy) { copy.merge = merge; }).theirs(), sampleOtherId);
}

TEST(RepositorySnapshotTest, SupportedRebasePickAndConflicts)
{
    // The branch is cleared because the head is detached during a rebase; the branch being rebased
    // is kept in the rebase record.
    const RepositorySnapshot rebasing = edited(onBranch(), [&](auto& copy) {
        copy.branch = std::nullopt;
        copy.operation = RepositoryOperation::Rebase;
    });
    EXPECT_TRUE(
        edited(rebasing, [&](auto& copy) { copy.rebase = rebaseWithLimitation(QString("")); }).hasSupportedRebase());
    // As with a merge, an absent limitation means not supported, and only the empty text is
    // accepted.
    EXPECT_FALSE(
        edited(rebasing, [&](auto& copy) { copy.rebase = rebaseWithLimitation(std::nullopt); }).hasSupportedRebase());
    EXPECT_FALSE(rebasing.hasSupportedRebase());

    const RepositorySnapshot picking
        = edited(onBranch(), [&](auto& copy) { copy.operation = RepositoryOperation::CherryPick; });
    // A pick needs the commit being picked. Without pickHead the operation alone is not enough.
    EXPECT_FALSE(picking.hasSupportedPick());
    EXPECT_TRUE(edited(picking, [&](auto& copy) { copy.pickHead = sampleOtherId; }).hasSupportedPick());
    EXPECT_TRUE(edited(picking, [&](auto& copy) {
        // A revert stores its commit in the same member as a cherry-pick, so both can be resolved
        // on the same condition.
        copy.operation = RepositoryOperation::Revert;
        copy.pickHead = sampleOtherId;
    }).hasSupportedResolution());

    // Conflicts without a running operation need no extra record, but a snapshot limitation still
    // blocks resolving them.
    const RepositorySnapshot conflicted
        = edited(onBranch(), [&](auto& copy) { copy.operation = RepositoryOperation::Conflict; });
    EXPECT_TRUE(conflicted.hasSupportedConflicts());
    EXPECT_TRUE(conflicted.hasSupportedResolution());
    EXPECT_FALSE(
        edited(conflicted, [&](auto& copy) { copy.limitations = { QStringLiteral("x") }; }).hasSupportedResolution());
    // With no operation there is nothing to resolve, so the answer is false for a quiet
    // repository.
    EXPECT_FALSE(onBranch().hasSupportedResolution());
}

TEST(RepositorySnapshotTest, ChangedFilesLeavesOutSubmodulesWithOnlyWorkingTreeChanges)
{
    const RepositorySnapshot onlySubmodules = edited(onBranch(), [&](auto& copy) {
        // Neither row has anything in the index: one is changed in the working tree and one not at
        // all. Both are submodules, so the count is 0 and hasChanges() is false.
        copy.files = { submoduleRow("a", u'.', u'M'), submoduleRow("b", u'.', u'.') };
    });
    EXPECT_EQ(onlySubmodules.changedFiles(), 0);
    EXPECT_FALSE(onlySubmodules.hasChanges());

    const FileStatus conflict
        = FileStatus { .path = GitPath(QByteArray("c")), .index = u'U', .worktree = u'U', .isConflict = true };
    const RepositorySnapshot mixed = edited(onlySubmodules, [&](auto& copy) {
        // The submodule now has an index change and therefore counts. With the ordinary file and
        // the conflict that makes 3.
        copy.files = { submoduleRow("a", u'M', u'.'),
            FileStatus { .path = GitPath(QByteArray("f")), .index = u'.', .worktree = u'M' }, conflict };
    });
    EXPECT_EQ(mixed.changedFiles(), 3);
    EXPECT_EQ(mixed.conflicts(), QList<FileStatus> { conflict });
}

TEST(RepositorySnapshotTest, IdentityTextsJoinTheirPartsWithNul)
{
    const RepositoryMerge merge {
        .incomingHead = sampleOtherId, .originalHead = sampleHeadId, .limitation = QString()
    };
    const RepositorySnapshot unbornMerge = edited(onBranch(), [&](auto& copy) {
        copy.head = std::nullopt;
        copy.merge = merge;
    });
    // The missing head leaves an empty part, so two separators stand side by side. The part is not
    // dropped, which keeps the incoming head in third place.
    EXPECT_EQ(unbornMerge.mergeIdentity(), QStringLiteral("/repo") + nul + nul + sampleOtherId);
    EXPECT_FALSE(onBranch().mergeIdentity());

    const RepositorySnapshot rebasing = edited(onBranch(), [&](auto& copy) {
        // The inner edit works on the rebase record and the outer one on the snapshot. The stopped
        // commit and linesDone set here appear in the stop identity only.
        copy.rebase = edited(rebaseWithLimitation(QString()), [&](auto& inner) {
            inner.stopped = sampleOtherId;
            inner.linesDone = 4;
        });
    });
    // The order is root, branch, onto, origHead. None of these changes as the rebase moves from
    // one commit to the next.
    const QString rebaseIdentity
        = QStringLiteral("/repo") + nul + QStringLiteral("topic") + nul + sampleOtherId + nul + sampleHeadId;
    EXPECT_EQ(rebasing.rebaseIdentity(), rebaseIdentity);
    // Adding linesDone and the stopped commit tells two stops of one rebase apart. Here the extra
    // parts are "4" and the stopped id.
    EXPECT_EQ(rebasing.rebaseStopIdentity(), rebaseIdentity + nul + QStringLiteral("4") + nul + sampleOtherId);
    // Without a rebase record there is no identity at all, rather than one made of empty parts.
    EXPECT_FALSE(onBranch().rebaseStopIdentity());

    // The head takes no part here, so the text consists of the root and the picked commit.
    EXPECT_EQ(edited(onBranch(), [&](auto& copy) { copy.pickHead = sampleOtherId; }).pickIdentity(),
        QStringLiteral("/repo") + nul + sampleOtherId);
    EXPECT_FALSE(onBranch().pickIdentity());
}

TEST(RepositorySnapshotTest, TheirsFollowsTheOperation)
{
    const RepositorySnapshot reverting
        = edited(onBranch(), [&](auto& copy) { copy.operation = RepositoryOperation::Revert; });
    // In Git, "C^" names the first parent of C. Reverting brings back the state before the commit,
    // so the incoming side is its parent and not the commit itself.
    EXPECT_EQ(
        edited(reverting, [&](auto& copy) { copy.pickHead = QStringLiteral("C"); }).theirs(), QStringLiteral("C^"));
    EXPECT_FALSE(reverting.theirs());
    EXPECT_EQ(edited(onBranch(),
                  [&](auto& copy) {
                      copy.operation = RepositoryOperation::CherryPick;
                      copy.pickHead = sampleOtherId;
                  })
                  .theirs(),
        sampleOtherId);
    // During a rebase the incoming side is the commit it stopped at, not the commit it is building
    // on.
    EXPECT_EQ(edited(onBranch(),
                  [&](auto& copy) {
                      copy.operation = RepositoryOperation::Rebase;
                      copy.rebase = edited(
                          rebaseWithLimitation(QString()), [&](auto& inner) { inner.stopped = sampleOtherId; });
                  })
                  .theirs(),
        sampleOtherId);
    EXPECT_FALSE(edited(onBranch(), [&](auto& copy) {
        // The operation decides which member is read. A pickHead that is set during a bisect is
        // ignored.
        copy.operation = RepositoryOperation::Bisect;
        copy.pickHead = sampleOtherId;
    }).theirs());
}

TEST(RepositorySnapshotTest, RemotesAndTheirChoice)
{
    const RepositoryRemote backup { .name = QStringLiteral("backup"),
        .fetchAddress = QStringLiteral("b-fetch"),
        .pushAddress = QStringLiteral("b-push") };
    const RepositoryRemote mirror {
        .name = QStringLiteral("mirror"), .fetchAddress = QStringLiteral("m"), .pushAddress = QStringLiteral("m")
    };
    const RepositoryRemote origin {
        .name = QStringLiteral("origin"), .fetchAddress = QStringLiteral("o"), .pushAddress = QStringLiteral("o-push")
    };

    // The remote named origin wins although it is listed second.
    EXPECT_EQ(edited(onBranch(), [&](auto& copy) { copy.remotes = { backup, origin }; }).preferredRemote(), origin);
    // Without an origin the first remote in the list is taken, so the order of the list matters.
    EXPECT_EQ(edited(onBranch(), [&](auto& copy) { copy.remotes = { backup, mirror }; }).preferredRemote(), backup);
    EXPECT_FALSE(onBranch().preferredRemote());
    EXPECT_EQ(edited(onBranch(), [&](auto& copy) { copy.remotes = { backup, origin }; }).origin(), origin);
    EXPECT_FALSE(edited(onBranch(), [&](auto& copy) { copy.remotes = { backup }; }).origin());
    // Names are compared with their case, so "Backup" does not find "backup".
    EXPECT_FALSE(edited(onBranch(), [&](auto& copy) { copy.remotes = { backup }; }).remote(QStringLiteral("Backup")));

    const RepositorySnapshot s = edited(onBranch(), [&](auto& copy) { copy.remotes = { backup, mirror }; });
    // The earlier choice is looked up by name, not by its addresses. The result is the snapshot's
    // own record, with its current fetch address instead of "old".
    EXPECT_EQ(s.keepRemote(edited(mirror, [&](auto& copy) { copy.fetchAddress = QStringLiteral("old"); })), mirror);
    // The chosen remote is gone from this snapshot, so the preferred one replaces it, here the
    // first in the list.
    EXPECT_EQ(s.keepRemote(origin), backup);
    // No earlier choice gives no remote, even though the snapshot has two to offer.
    EXPECT_FALSE(s.keepRemote(std::nullopt));
    EXPECT_FALSE(onBranch().keepRemote(origin));

    EXPECT_TRUE(s.needsPublish()); // the branch tracks no remote yet
    EXPECT_FALSE(edited(s, [&](auto& copy) { copy.trackingRemote = QStringLiteral("backup"); }).needsPublish());
    // The tracking remote must also exist in the snapshot. Here it is named but the list of
    // remotes is empty, so the branch still needs publishing.
    EXPECT_TRUE(edited(onBranch(), [&](auto& copy) { copy.trackingRemote = QStringLiteral("backup"); }).needsPublish());
}

TEST(RepositorySnapshotTest, BranchesKeyComparesItsFourParts)
{
    const RepositoryRemote origin {
        .name = QStringLiteral("origin"), .fetchAddress = QStringLiteral("f"), .pushAddress = QStringLiteral("p")
    };
    const RepositoryRemote other {
        .name = QStringLiteral("other"), .fetchAddress = QStringLiteral("f"), .pushAddress = QStringLiteral("q")
    };
    const RepositorySnapshot s = edited(onBranch(), [&](auto& copy) {
        copy.remotes = { origin, other };
        copy.localRefs = QStringLiteral("L");
    });
    // One line per remote holds the name, a tab and the push address. The fetch address is left
    // out, which is why both remotes can share "f" without affecting the key.
    EXPECT_EQ(s.branchesKey().remotes, QStringLiteral("origin\tp\nother\tq"));
    // Changed files do not alter the key, so a snapshot that differs only in them has the same
    // one.
    EXPECT_EQ(
        s.branchesKey(), edited(s, [&](auto& copy) { copy.files = { submoduleRow("x", u'M', u'.') }; }).branchesKey());
    EXPECT_NE(s.branchesKey(), edited(s, [&](auto& copy) { copy.remoteRefs = QStringLiteral("R"); }).branchesKey());
    EXPECT_NE(s.branchesKey(), edited(s, [&](auto& copy) {
        copy.remotes = { edited(origin, [&](auto& inner) { inner.pushAddress = QStringLiteral("z"); }), other };
    }).branchesKey());
    // The counterpart of the check above: a new push address changes the key, a new fetch address
    // does not.
    EXPECT_EQ(s.branchesKey(), edited(s, [&](auto& copy) {
        copy.remotes = { edited(origin, [&](auto& inner) { inner.fetchAddress = QStringLiteral("z"); }), other };
    }).branchesKey());
}

TEST(RepositorySnapshotTest, SameHistoryAndIdentity)
{
    // hasSameHistory accepts a shared pointer as well as a plain snapshot. A null pointer is
    // allowed and means there is no matching history.
    const auto shared = std::make_shared<const RepositorySnapshot>(onBranch());
    EXPECT_TRUE(onBranch().hasSameHistory(shared));
    EXPECT_FALSE(onBranch().hasSameHistory(std::shared_ptr<const RepositorySnapshot>()));
    // The index fingerprint is not part of history, so staging something does not make it
    // different. Head, branch and root are, and the root is compared with its case.
    EXPECT_TRUE(onBranch().hasSameHistory(
        edited(onBranch(), [&](auto& copy) { copy.indexFingerprint = QStringLiteral("X"); })));
    EXPECT_FALSE(onBranch().hasSameHistory(edited(onBranch(), [&](auto& copy) { copy.head = sampleOtherId; })));
    EXPECT_FALSE(onBranch().hasSameHistory(edited(onBranch(), [&](auto& copy) { copy.branch = std::nullopt; })));
    EXPECT_FALSE(
        onBranch().hasSameHistory(edited(onBranch(), [&](auto& copy) { copy.root = QStringLiteral("/Repo"); })));

    EXPECT_FALSE(onBranch().hasCommitIdentity());
    const GitIdentity me { .name = QStringLiteral("Me"), .email = QStringLiteral("me@example.com") };
    EXPECT_TRUE(edited(onBranch(), [&](auto& copy) {
        copy.author = me;
        copy.committer = me;
    }).hasCommitIdentity());
    // The text form writes an identity the way Git does, as the name followed by the email in
    // angle brackets.
    EXPECT_TRUE(edited(onBranch(), [&](auto& copy) { copy.author = me; })
                    .toString()
                    .contains(QStringLiteral("Author = Me <me@example.com>")));
}

TEST(RepositoryRebaseTest, DerivedStepsAndOntoText)
{
    // Three steps are done and two are waiting. The helper's linesDone stays at 1, so the 3
    // expected from step() comes from the length of the done list.
    const RepositoryRebase r = edited(rebaseWithLimitation(QString()), [&](auto& copy) {
        copy.done = { step("a1"), step("a2"), step("a3") };
        copy.todo = { step("b1"), step("b2") };
    });
    EXPECT_EQ(r.step(), 3);
    // The last step in the done list is the current one and is not counted as applied: 3 - 1 = 2.
    // With one step done the result is 0.
    EXPECT_EQ(r.applied(), 2);
    EXPECT_EQ(r.current(), step("a3"));
    EXPECT_EQ(r.total(), 5);
    EXPECT_EQ(edited(r, [&](auto& copy) { copy.done = { step("a1") }; }).applied(), 0);
    // With nothing done there is no current step, so the result is empty instead of reading past
    // an empty list.
    EXPECT_FALSE(edited(r, [&](auto& copy) { copy.done = {}; }).current());

    // When a fold was put back, the first waiting entry is left out, so "b1" goes and "b2"
    // remains. The total follows: 3 done plus 1 waiting is 4.
    EXPECT_EQ(edited(r, [&](auto& copy) { copy.foldPutBack = true; }).waiting(), QList<RebaseCommit> { step("b2") });
    EXPECT_EQ(edited(r, [&](auto& copy) { copy.foldPutBack = true; }).total(), 4);
    // If the plan was changed as well, the first entry is kept and both steps wait again.
    EXPECT_EQ(edited(r,
                  [&](auto& copy) {
                      copy.foldPutBack = true;
                      copy.foldPlanChanged = true;
                  })
                  .waiting(),
        (QList<RebaseCommit> { step("b1"), step("b2") }));
    // The list may be empty when the fold flag is set. Nothing is removed then.
    EXPECT_TRUE(edited(r,
        [&](auto& copy) {
            copy.todo = {};
            copy.foldPutBack = true;
        })
                    .waiting()
                    .isEmpty());

    // Without a name the text is the first seven characters of the onto id.
    EXPECT_EQ(r.ontoText(), QStringLiteral("2222222"));
    EXPECT_EQ(edited(r, [&](auto& copy) { copy.ontoName = QStringLiteral("origin/main"); }).ontoText(),
        QStringLiteral("origin/main"));
    EXPECT_EQ(edited(r,
                  [&](auto& copy) {
                      // An empty onto id takes precedence over the name, so "x" does not show up
                      // in the text.
                      copy.onto = QString();
                      copy.ontoName = QStringLiteral("x");
                  })
                  .ontoText(),
        QStringLiteral("the start of its history"));
}

TEST(RepositoryRebaseTest, RewordsOnlyWhileStoppedForAnEditWithAnotherMessage)
{
    const RepositoryRebase stopped = edited(rebaseWithLimitation(QString()), [&](auto& copy) {
        copy.message = QStringLiteral("Subject\r\n\r\nBody\n");
        copy.stoppedForEdit = true;
    });
    // The given message differs in trailing spaces and in its last line ending only, which does
    // not count as a new message.
    EXPECT_FALSE(stopped.rewords(QStringLiteral("Subject\r\n\r\nBody  \r\n")));
    EXPECT_TRUE(stopped.rewords(QStringLiteral("Subject\n\nOther body")));
    // The text is different, but the rebase did not stop for an edit, so there is nothing to
    // reword.
    EXPECT_FALSE(edited(stopped, [&](auto& copy) { copy.stoppedForEdit = false; }).rewords(QStringLiteral("Other")));
    // An absent message behaves like an empty one: "Text" is a change, while a text of blanks and
    // a line break is not.
    EXPECT_TRUE(edited(stopped, [&](auto& copy) { copy.message = std::nullopt; }).rewords(QStringLiteral("Text")));
    EXPECT_FALSE(edited(stopped, [&](auto& copy) { copy.message = std::nullopt; }).rewords(QStringLiteral(" \n")));
}

TEST(RepositoryOperationsTest, ConflictStandsForConflictedRowsWithoutAnOperation)
{
    const FileStatus conflict
        = FileStatus { .path = GitPath(QByteArray("c")), .index = u'A', .worktree = u'A', .isConflict = true };
    const FileStatus plain { .path = GitPath(QByteArray("p")), .index = u'M', .worktree = u'.' };
    // One conflicted row is enough, and it need not come first in the list.
    EXPECT_EQ(
        RepositoryOperations::with(RepositoryOperation::None, { plain, conflict }), RepositoryOperation::Conflict);
    EXPECT_EQ(RepositoryOperations::with(RepositoryOperation::None, { plain }), RepositoryOperation::None);
    // A running operation is kept as it is, because it says more about the state than the conflict
    // does.
    EXPECT_EQ(RepositoryOperations::with(RepositoryOperation::Merge, { conflict }), RepositoryOperation::Merge);
}

TEST(OperationTimeLimitTest, NoLimitWhereLfsOrSigningMayWaitForTheUser)
{
    using std::chrono::milliseconds;
    // The limit is 120000 milliseconds, which is two minutes. An empty optional in the table means
    // that no limit applies.
    const milliseconds limit(120000);
    struct Case {
        bool lfsFiles;
        CommitSigning signing;
        std::optional<milliseconds> expected;
    };
    // Either condition lifts the limit on its own. It remains only in the last case, with no LFS
    // files and no signing.
    const Case cases[] = {
        { true, CommitSigning::None, std::nullopt },
        { false, CommitSigning::Ssh, std::nullopt },
        { false, CommitSigning::OpenPgp, std::nullopt },
        { true, CommitSigning::X509, std::nullopt },
        { false, CommitSigning::None, limit },
    };
    for (const Case& c : cases) {
        const RepositorySnapshot s = edited(onBranch(), [&](auto& copy) {
            copy.hasLfsFiles = c.lfsFiles;
            copy.signing = c.signing;
        });
        EXPECT_EQ(OperationTimeLimit::of(s, limit), c.expected) << c.lfsFiles << static_cast<int>(c.signing);
    }
    // The signing key kind alone does not sign anything.
    EXPECT_EQ(
        OperationTimeLimit::of(edited(onBranch(), [&](auto& copy) { copy.signingKey = CommitSigning::Ssh; }), limit),
        limit);
}
