// Branch deletions and detached checkouts through the router on real repositories: a branch is deleted only when
// git agrees (forced only at the tip the user saw), and the result names the commit it pointed at; a checkout
// detaches HEAD at exactly the resolved commit or leaves HEAD where it was.

#include "Infrastructure/Git/Branches/BranchDeleteWriter.h"

#include "BranchRepositories.h"

#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// The length at which the deletion message shortens a commit id; the checkout messages use seven
// characters.
QString eight(const QString& id)
{
    return id.left(8);
}

TEST(BranchDelete, MergedBranchIsDeletedWithItsSection)
{
    const TestRepository repository = branchRepository();
    // One commit behind main, so the branch has no commit of its own and git deletes it unforced.
    repository.git({ "branch", "done", "main~1" });
    // A setting in the branch's own section, to show that the section goes together with the
    // branch.
    repository.git({ "config", "branch.done.description", "finished" });
    // Read before the deletion, because afterwards the branch no longer leads to its commit.
    const QString tip = tipOf(repository, "done");

    // The blanks around the name are dropped: the branch is found, and the message below names it
    // without them.
    const GitWriteResult result = execute(branchRequest(repository, BranchAction::Delete, { .name = " done " }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Branch done deleted. It pointed at " + eight(tip) + ".");
    EXPECT_EQ(result.details, QString());
    EXPECT_EQ(tipOf(repository, "done"), QString());
    EXPECT_EQ(sectionKeys(repository, "done"), QString());
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

TEST(BranchDelete, UnmergedBranchNeedsTheTipItWasSeenAt)
{
    const TestRepository repository = branchRepository();
    repository.git({ "config", "branch.topic.description", "unfinished" });
    const QString tip = tipOf(repository, "topic");

    // Without forceAt git's own merge check decides. Its refusal comes back as NeedsResolution,
    // not Rejected, because the user can still confirm by sending the tip.
    const GitWriteResult unforced = execute(branchRequest(repository, BranchAction::Delete, { .name = "topic" }));

    EXPECT_EQ(unforced.outcome, GitWriteOutcome::NeedsResolution) << unforced.toString().toStdString();
    EXPECT_EQ(unforced.message,
        "Branch topic is not fully merged. Removing it discards commits that exist on no other branch.");
    EXPECT_TRUE(unforced.details.contains("not fully merged")) << unforced.details.toStdString();
    EXPECT_EQ(tipOf(repository, "topic"), tip);

    // The branch moved after the user saw it: a forced deletion at the old tip is asked about again.
    const QString seen = repository.git({ "rev-parse", "topic~1" }).text();
    const GitWriteResult moved
        = execute(branchRequest(repository, BranchAction::Delete, { .name = "topic", .forceAt = seen }));

    EXPECT_EQ(moved.outcome, GitWriteOutcome::NeedsResolution) << moved.toString().toStdString();
    EXPECT_EQ(tipOf(repository, "topic"), tip);

    // Now forceAt equals the present tip, so the deletion is carried out although the commits are
    // on no other branch.
    const GitWriteResult forced
        = execute(branchRequest(repository, BranchAction::Delete, { .name = "topic", .forceAt = tip }));

    EXPECT_EQ(forced.outcome, GitWriteOutcome::Succeeded) << forced.toString().toStdString();
    EXPECT_EQ(forced.message, "Branch topic deleted. It pointed at " + eight(tip) + ".");
    EXPECT_EQ(tipOf(repository, "topic"), QString());
    EXPECT_EQ(sectionKeys(repository, "topic"), QString());
    // The commit the result names can be found again.
    EXPECT_EQ(repository.git({ "rev-parse", eight(tip) }).text(), tip);
}

TEST(BranchDelete, BranchOfAnotherWorktreeIsKept)
{
    const TestRepository repository = branchRepository();
    QTemporaryDir folder;
    repository.git({ "worktree", "add", "--quiet", folder.filePath("wt"), "topic" });
    const QString tip = tipOf(repository, "topic");

    // The right tip is given, so neither missing merges nor a moved tip can be the reason: force
    // does not reach past a worktree that has the branch checked out.
    const GitWriteResult result
        = execute(branchRequest(repository, BranchAction::Delete, { .name = "topic", .forceAt = tip }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Branch topic is checked out in another worktree. Remove that worktree first.");
    EXPECT_TRUE(result.details.contains("used by worktree")) << result.details.toStdString();
    EXPECT_EQ(tipOf(repository, "topic"), tip);
}

TEST(BranchDelete, VanishedBranchIsRefusedBeforeGitRuns)
{
    const TestRepository repository = branchRepository();

    const GitWriteResult result = execute(branchRequest(repository, BranchAction::Delete, { .name = "gone" }));

    // The whole result is compared, so outcome and details are checked along with the message.
    EXPECT_EQ(result, GitWriteResult::rejected("This branch no longer exists. Refresh the branch list."));
}

TEST(BranchDelete, CurrentBranchIsRefusedBeforeGitRuns)
{
    const TestRepository repository = branchRepository();

    const GitWriteResult result = execute(branchRequest(repository, BranchAction::Delete, { .name = "main" }));

    EXPECT_EQ(result, GitWriteResult::rejected("Switch to another branch before deleting main."));
    EXPECT_NE(tipOf(repository, "main"), QString());
}

// One text from git and what refused has to make of it; the name becomes the test's name.
struct RefusalText {
    std::string name;
    QString text;
    GitWriteOutcome outcome;
    QString message;
};

void PrintTo(const RefusalText& test, std::ostream* out)
{
    *out << test.name;
}

class BranchDeleteRefusal : public testing::TestWithParam<RefusalText> { };

// The refusal is worked out from branch name and output alone, so these cases need no repository
// and can hold texts that are hard to provoke.
TEST_P(BranchDeleteRefusal, IsReadFromGitsOutput)
{
    const RefusalText& test = GetParam();

    const GitWriteResult result = BranchDeleteWriter::refused("topic", test.text);

    EXPECT_EQ(result.outcome, test.outcome);
    EXPECT_EQ(result.message, test.message);
    // The text is passed on unchanged, even where the message is a general one, so the user can
    // still read what git said.
    EXPECT_EQ(result.details, test.text);
}

// Capital letters in the first case show that letter case is ignored. With both phrases present
// the unmerged one wins, so the user is asked. The last case is the fallback for text with neither
// phrase.
INSTANTIATE_TEST_SUITE_P(Texts, BranchDeleteRefusal,
    testing::Values(RefusalText { "NotFullyMerged", "error: the branch 'topic' is NOT FULLY MERGED",
                        GitWriteOutcome::NeedsResolution,
                        "Branch topic is not fully merged. Removing it discards commits that exist on no other "
                        "branch." },
        RefusalText { "BothPhrases", "not fully merged; used by worktree", GitWriteOutcome::NeedsResolution,
            "Branch topic is not fully merged. Removing it discards commits that exist on no other branch." },
        RefusalText { "OtherWorktree", "error: cannot delete branch 'topic' used by worktree at '/w'",
            GitWriteOutcome::Rejected, "Branch topic is checked out in another worktree. Remove that worktree first." },
        RefusalText { "Anything", "fatal: something else", GitWriteOutcome::Rejected,
            "Git could not delete the branch. Review the details below." }),
    CaseName());

TEST(DetachedCheckout, RevisionWithBlanksDetachesAtTheResolvedCommit)
{
    const TestRepository repository = branchRepository();
    const QString target = repository.git({ "rev-parse", "topic" }).text();

    // Ten characters of the id with blanks before and a line feed after: the ends are trimmed, and
    // the abbreviation is resolved to the full id that HEAD must hold afterwards.
    const GitWriteResult result
        = execute(branchRequest(repository, BranchAction::Checkout, { .name = "  " + target.left(10) + "\n" }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Now at " + target.left(7) + ", not on a branch.");
    EXPECT_EQ(result.details, QString());
    // An empty ref means that HEAD names a commit directly and not a branch.
    EXPECT_EQ(headRef(repository), QString());
    EXPECT_EQ(repository.head(), target);
    EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

TEST(DetachedCheckout, CommitHeadIsDetachedAtSucceedsAtOnce)
{
    const TestRepository repository = branchRepository();
    repository.git({ "switch", "--quiet", "--detach", "topic" });
    const QString target = repository.head();
    // Git notes a move of HEAD in the reflog, so an equal reflog before and after shows that HEAD
    // was not written again.
    const QString reflog = repository.git({ "reflog", "--format=%H %gs" }).text();

    const GitWriteResult result
        = execute(branchRequest(repository, BranchAction::Checkout, { .name = target.left(7) }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "You are already on " + target.left(7) + ".");
    EXPECT_EQ(repository.git({ "reflog", "--format=%H %gs" }).text(), reflog);
}

TEST(DetachedCheckout, LocalChangesKeepHead)
{
    const TestRepository repository = branchRepository();
    const QString head = repository.head();
    // Topic has another version of b.txt than main, so the checkout would have to overwrite this
    // change.
    repository.write(QStringLiteral("b.txt"), "my change\n");

    const GitWriteResult result = execute(
        branchRequest(repository, BranchAction::Checkout, { .name = repository.git({ "rev-parse", "topic" }).text() }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    // Git's list of files is appended to the sentence on lines of its own, here just b.txt.
    EXPECT_EQ(result.message,
        "Git kept the current branch: your local changes to the listed files would be overwritten. Commit or stash "
        "them, then switch again.\nb.txt");
    EXPECT_FALSE(result.details.isEmpty());
    // Branch, commit and edited file are checked separately, since a checkout that stopped midway
    // could keep one and lose another.
    EXPECT_EQ(headRef(repository), "refs/heads/main");
    EXPECT_EQ(repository.head(), head);
    EXPECT_EQ(repository.read(QStringLiteral("b.txt")), "my change\n");
}

TEST(DetachedCheckout, CommitNoLongerAvailableIsRefused)
{
    const TestRepository repository = branchRepository();

    // Looks like an abbreviated id but names no commit here, so it is refused as unavailable and
    // HEAD stays on main.
    const GitWriteResult result
        = execute(branchRequest(repository, BranchAction::Checkout, { .name = "0123456789abcdef" }));

    EXPECT_EQ(result,
        GitWriteResult::rejected("This commit is no longer available. Refresh the history and choose it again."));
    EXPECT_EQ(headRef(repository), "refs/heads/main");
}

} // namespace
