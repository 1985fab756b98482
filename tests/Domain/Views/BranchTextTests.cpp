/*
 * Pins the exact wording shown for branches, for a detached head and for moving to another commit.
 * Fixed branches, one commit and three snapshot builders feed a table in which each case names
 * itself, builds its text and states the expected result. Cases with several texts join them with
 * a bar or a line break, so one comparison covers them all. The snapshots decide which wording
 * appears, since a merge, a rebase or changed files each block a move in their own words. A last
 * test checks the flags behind those texts.
 */
#include "Domain/Branches/BranchInfo.h"
#include "Domain/Presentation/Text/BranchOutcomeText.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/BranchText.h"
#include "Domain/Views/DetachedHead.h"
#include "Domain/Views/GoToSummary.h"
#include "Support/Edited.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

namespace BranchTextTests {

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// Every digit near the start differs from its neighbours, so a short id cut at the wrong length is
// noticed. The texts expect the first seven characters, 0123456.
const QString id = QStringLiteral("0123456789abcdef0123456789abcdef01234567");

const BranchInfo topic { .name = "topic", .ref = "refs/heads/topic", .head = id };
// The only branch here with an upstream, which is what adds the tracking part to its tooltip.
const BranchInfo tracking {
    .name = "main", .ref = "refs/heads/main", .head = id, .upstream = QString("refs/remotes/origin/main")
};
const BranchInfo remote { .name = "origin/topic",
    .ref = "refs/remotes/origin/topic",
    .head = id,
    .isRemote = true,
    .remote = QString("origin") };
// The same remote branch without the name of its remote, for the wording that has to say "the
// remote" instead of origin.
const BranchInfo nameless { .name = "origin/topic", .ref = "refs/remotes/origin/topic", .head = id, .isRemote = true };

// Passing std::nullopt as the branch gives a detached head. The operation is only a marker here:
// the merge or rebase record that goes with it is added by merging() and rebasing().
std::shared_ptr<const RepositorySnapshot> snapshot(std::optional<QString> branch,
    RepositoryOperation operation = RepositoryOperation::None, QList<FileStatus> files = {})
{
    return std::make_shared<const RepositorySnapshot>(RepositorySnapshot { .root = "/r",
        .gitVersion = "2.47.3",
        .branch = std::move(branch),
        .head = id,
        .upstream = std::nullopt,
        .trackingRemote = std::nullopt,
        .operation = operation,
        .files = std::move(files) });
}

// Builds a rebase in progress with the given numbers of finished and waiting steps. The total in
// the text is their sum, so 2 done and 3 waiting reads as commit 2 of 5.
std::shared_ptr<const RepositorySnapshot> rebasing(int done, int waiting)
{
    QList<RebaseCommit> doneSteps;
    QList<RebaseCommit> todo;
    for (int at = 0; at < done; ++at)
        doneSteps.append(RebaseCommit { .action = "pick", .id = "1111111", .subject = "a" });
    for (int at = 0; at < waiting; ++at)
        todo.append(RebaseCommit { .action = "pick", .id = "2222222", .subject = "b" });
    // The names of both sides come from this record: feature is the branch being rebased, and main
    // is the display name of a target that is otherwise known only by its id.
    const RepositoryRebase rebase { .branch = QString("feature"),
        .onto = id,
        .origHead = std::nullopt,
        .linesDone = done,
        .done = doneSteps,
        .todo = todo,
        .stopped = std::nullopt,
        .message = std::nullopt,
        .fingerprint = std::nullopt,
        .limitation = QString(),
        .ontoName = QString("main") };
    // Git detaches the head during a rebase, so the snapshot has no branch. The text can still say
    // feature because the rebase record keeps the name.
    return std::make_shared<const RepositorySnapshot>(
        Orvo::Tests::edited(*snapshot(std::nullopt, RepositoryOperation::Rebase), [&](auto& s) { s.rebase = rebase; }));
}

std::shared_ptr<const RepositorySnapshot> merging()
{
    // The snapshot supplies main, the branch merged into, while the record below describes the
    // incoming side.
    return std::make_shared<const RepositorySnapshot>(
        Orvo::Tests::edited(*snapshot(QString("main"), RepositoryOperation::Merge), [&](auto& s) {
            // The record has no field for the incoming branch name, only its id. The expected text
            // says feature, a name that occurs here only in the merge message, so changing that
            // message changes the sentence.
            s.merge = RepositoryMerge { .incomingHead = id,
                .originalHead = id,
                .message = QString("Merge branch 'feature'"),
                .fingerprint = std::nullopt,
                .limitation = QString() };
        }));
}

const HistoryCommit commit { .id = id, .subject = "Fix the parser" };

class BranchTexts : public Orvo::Tests::TextCaseTest { };

// The check itself lives in the shared base class; this body only runs it for each table entry.
TEST_P(BranchTexts, AreExactAndInvariant)
{
    check();
}

// The functions run when their case runs, not when the table is built. The first string becomes
// the test name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Branch, BranchTexts,
    testing::Values(
        TextCase { "DetachedOne",
            [] {
                // One commit takes the singular in the count, the card and the title. The warning
                // keeps "them" at the end even for a single commit, and the expected text records
                // that.
                const DetachedHead head { .id = id, .commits = 1 };
                return QStringList { head.countText(), head.cardText(), head.keepTitle(), head.warning() }.join("|");
            },
            "1 commit is|1 commit is not on a branch|Keep 1 commit?|Detached HEAD at 0123456. 1 commit is on no "
            "branch yet; create a branch to keep them." },
        TextCase { "DetachedNone",
            [] {
                // The commit count is left at its default and reads as zero. The card then drops
                // the number altogether, and the warning speaks of commits yet to be made.
                const DetachedHead head { .id = id };
                return QStringList { head.countText(), head.cardText(), head.keepTitle(), head.warning() }.join("|");
            },
            "0 commits are|Not on a branch|Keep 0 commits?|Detached HEAD at 0123456. Commits made here are on no "
            "branch until you create one." },
        TextCase { "DetachedMany", [] { return DetachedHead { .id = id, .commits = 1500 }.cardText(); },
            "1500 commits are not on a branch" },
        TextCase { "DetachedAbsent", [] { return DetachedHead {}.warning(); },
            "Detached HEAD at . Commits made here are on no branch until you create one." },
        TextCase { "GoToEmpty",
            [] {
                // Without a commit or a snapshot all texts are empty except the blocked title,
                // which falls back to the wording for uncommitted changes.
                const GoToSummary& none = GoToSummary::empty();
                return none.title() + "|" + none.subtitle() + "|" + none.tipText() + "|" + none.blockedText() + "|"
                    + none.blockedTitle();
            },
            "||||Commit or stash your changes first" },
        TextCase { "GoToCommit",
            [] {
                // No branch is given as the tip, so the title names the commit by its short id and
                // the subtitle is the commit's subject.
                const GoToSummary go { .commit = commit, .snapshot = snapshot(QString("main")) };
                return go.title() + "|" + go.subtitle();
            },
            "Go to 0123456|Fix the parser" },
        TextCase { "GoToTipOnBranch",
            [] {
                // With a tip the title offers to switch to that branch instead. The sentence about
                // main depends on the snapshot having a branch; the detached case that follows
                // ends after the first sentence.
                const GoToSummary go { .commit = commit, .tip = topic, .snapshot = snapshot(QString("main")) };
                return go.title() + "|" + go.tipText();
            },
            "Switch to topic|This commit is the tip of topic, so Orvo switches to that branch. You're on main now; it "
            "stays where it is." },
        TextCase { "GoToTipDetached",
            [] { return GoToSummary { .commit = commit, .tip = topic, .snapshot = snapshot(std::nullopt) }.tipText(); },
            "This commit is the tip of topic, so Orvo switches to that branch." },
        TextCase { "BlockedByChanges",
            [] {
                // Two changed files and no operation in progress. The sentence counts the files,
                // so the number in the expected text has to follow this list.
                const GoToSummary go { .commit = commit,
                    .snapshot = snapshot(QString("main"), RepositoryOperation::None,
                        { FileStatus { .path = GitPath::fromText("a"), .worktree = u'M' },
                            FileStatus { .path = GitPath::fromText("b"), .worktree = u'M' } }) };
                return go.blockedTitle() + "|" + go.blockedText();
            },
            "Commit or stash your changes first|2 files have uncommitted changes. Moving to another commit needs a "
            "clean working tree, so your edits are not carried along." },
        TextCase { "BlockedByMerge",
            [] {
                // An operation in progress replaces the wording about changes and adds the text of
                // a button that leads to its view.
                const GoToSummary go { .commit = commit, .snapshot = merging() };
                return go.blockedTitle() + "|" + go.blockedText() + "|" + go.operationViewText();
            },
            "Finish or abort the merge first|A merge of feature into main is still in progress. Moving to another "
            "commit waits until the merge is finished or aborted.|Open merge view" },
        TextCase { "BlockedByRebase",
            [] {
                // The position counts finished steps against all steps, here 2 of 5. When both
                // lists are empty, as in the next case, the position is left out rather than shown
                // as 0 of 0.
                const GoToSummary go { .commit = commit, .snapshot = rebasing(2, 3) };
                return go.blockedTitle() + "|" + go.blockedText() + "|" + go.operationViewText();
            },
            "Finish or abort the rebase first|A rebase of feature onto main is still in progress at commit 2 of 5. "
            "Moving to another commit waits until the rebase is finished or aborted.|Open rebase view" },
        TextCase { "BlockedByRebaseWithoutSteps",
            [] { return GoToSummary { .snapshot = rebasing(0, 0) }.blockedText(); },
            "A rebase of feature onto main is still in progress. Moving to another commit waits until the rebase is "
            "finished or aborted." },
        TextCase { "BranchDialogs",
            [] {
                // Only GitLab speaks of merge requests. A missing provider and a value outside the
                // enum, made by the cast, both get the pull request wording, so an unknown
                // provider still yields a usable label.
                return QStringList { BranchText::createRequest(AccountProvider::GitLab),
                    BranchText::createRequest(std::nullopt), BranchText::createRequest(static_cast<AccountProvider>(7)),
                    BranchText::alreadyOn("main"), BranchText::deleteTitle(remote), BranchText::deleteTitle(topic),
                    BranchText::renameSubtitle("topic"), BranchText::mergeTip(topic) }
                    .join("\n");
            },
            "Create merge request\nCreate pull request\nCreate pull request\nYou are already on main.\nDelete remote "
            "branch\nDelete branch\nGive topic a new name. Its commits and its upstream stay as they are.\nMerge "
            "topic into the current branch" },
        TextCase { "DeleteSentences",
            [] {
                // The three subtitles follow how much is known: a local branch, a remote branch
                // with its remote, and a remote branch whose remote has no name. The texts warn of
                // different losses, since a local branch can take unmerged commits with it and a
                // remote one disappears for everybody.
                return QStringList { BranchText::deleteSubtitle(topic), BranchText::deleteSubtitle(remote),
                    BranchText::deleteSubtitle(nameless), BranchText::deleteText(topic),
                    BranchText::deleteText(nameless) }
                    .join("\n");
            },
            "Remove the local branch topic.\nRemove origin/topic from origin.\nRemove origin/topic from the "
            "remote.\ntopic is not fully merged. Removing it discards commits that exist on no other branch; Git "
            "keeps them in the reflog for a while.\nThe branch is deleted on the remote for everyone who uses it. "
            "Local branches that track it keep their commits." },
        TextCase { "Tooltips",
            [] {
                // A remote branch shows its full ref, a local one its name, and a local one with
                // an upstream also shows that upstream without refs/remotes/. A null branch
                // pointer is allowed for the create subtitle and stands for the current branch.
                return QStringList { BranchText::tooltip(remote), BranchText::tooltip(topic),
                    BranchText::tooltip(tracking), BranchText::createSubtitle(&topic),
                    BranchText::createSubtitle(nullptr), BranchText::truncated() }
                    .join("\n");
            },
            "refs/remotes/origin/topic\ntopic\nmain · tracks origin/main\nCreate a local branch from topic.\nCreate a "
            "local branch from the current branch.\nShowing the first 5,000 branches." },
        TextCase { "Outcomes",
            [] {
                // The second argument of created() is the branch the user is still on;
                // std::nullopt means a detached head, worded as the current commit. The other
                // calls take plain names, or an id that is already shortened and appears as given.
                return QStringList { BranchOutcomeText::nameTaken("x"), BranchOutcomeText::createdAndOn("x"),
                    BranchOutcomeText::switched("x"), BranchOutcomeText::renamed("x", "y"),
                    BranchOutcomeText::created("x", QString("main")), BranchOutcomeText::created("x", std::nullopt),
                    BranchOutcomeText::deleteCurrent("x"), BranchOutcomeText::deleted("x", "0123456"),
                    BranchOutcomeText::deleteInterrupted("x"), BranchOutcomeText::notFullyMerged("x"),
                    BranchOutcomeText::inOtherWorktree("x"), BranchOutcomeText::detached("0123456") }
                    .join("\n");
            },
            "A branch named x already exists. Choose another name or switch to it.\nBranch x created. You are now on "
            "it.\nSwitched to x.\nBranch x renamed to y.\nBranch x created. You are still on main.\nBranch x created. "
            "You are still on the current commit.\nSwitch to another branch before deleting x.\nBranch x deleted. It "
            "pointed at 0123456.\nDeleting the branch was interrupted; x is unchanged.\nBranch x is not fully merged. "
            "Removing it discards commits that exist on no other branch.\nBranch x is checked out in another "
            "worktree. Remove that worktree first.\nNow at 0123456, not on a branch." }),
    Orvo::Tests::CaseName());

TEST(GoToSummaryTest, BlockerFlags)
{
    // The empty summary has a blocked title, as the table shows, but is not blocked. A caller has
    // to ask the flag and cannot go by whether the title is empty.
    EXPECT_FALSE(GoToSummary::empty().isBlocked());
    EXPECT_FALSE(GoToSummary::empty().isTip());
    EXPECT_TRUE((GoToSummary { .snapshot = merging() }.isBlockedByOperation()));
    // A merge blocks as an operation but must not be reported as a rebase, since the two lead to
    // different views.
    EXPECT_FALSE((GoToSummary { .snapshot = merging() }.isBlockedByRebase()));
    EXPECT_TRUE((GoToSummary { .snapshot = rebasing(1, 1) }.isBlockedByRebase()));
    // A snapshot without changes or an operation does not block, even though no commit was given.
    EXPECT_FALSE((GoToSummary { .snapshot = snapshot(QString("main")) }.isBlocked()));
}

} // namespace

} // namespace BranchTextTests
