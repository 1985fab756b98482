// Rebases and rewrites through the router on real repositories: each outcome is what a fresh read of the repository
// shows, and the plan folder of a rewrite lives exactly as long as git's own rebase.

#include "RebaseRepositories.h"

#include "Domain/Threading/CancellationToken.h"
#include "Support/CancelOnMarker.h"
#include "Support/LoggingGit.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Orvo::Domain;
using namespace Orvo::Tests;
using namespace Qt::StringLiterals;

namespace {

// Streamed into the outcome checks, so a failing one prints the whole result and not just the
// outcome that differed.
QString expectedText(const GitWriteResult& result)
{
    return result.toString();
}

// main with a.txt changed three times: "first" adds it, "second" and "third" change its one line in turn.
TestRepository lineChangedThrice()
{
    // All three commits edit the same single line, so leaving out "second" makes "third" conflict:
    // it changes 2 to 3, but the file then still holds 1. The tests below use this to stop a
    // rewrite on purpose.
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "1\n", QStringLiteral("first"));
    repository.commitFile(QStringLiteral("a.txt"), "2\n", QStringLiteral("second"));
    repository.commitFile(QStringLiteral("a.txt"), "3\n", QStringLiteral("third"));
    return repository;
}

// main with five commits after "base", the first two changing a.txt and b.txt; "other" changes both files from
// the same base, so rebasing main onto other stops at the first two commits.
TestRepository fiveCommitsAgainstOther()
{
    TestRepository repository;
    repository.write(QStringLiteral("a.txt"), "base a\n");
    repository.write(QStringLiteral("b.txt"), "base b\n");
    repository.commitAll(QStringLiteral("base"));
    // "other" branches off while main has only "base", so "base" is the merge base and main's five
    // later commits are the ones a rebase replays.
    repository.git({ "switch", "--quiet", "-c", "other" });
    repository.write(QStringLiteral("a.txt"), "other a\n");
    repository.write(QStringLiteral("b.txt"), "other b\n");
    repository.commitAll(QStringLiteral("other work"));
    repository.git({ "switch", "--quiet", "main" });
    repository.commitFile(QStringLiteral("a.txt"), "main a\n", QStringLiteral("main a"));
    repository.commitFile(QStringLiteral("b.txt"), "main b\n", QStringLiteral("main b"));
    // The last three commits add files that "other" does not have, so they replay without a stop.
    // A rebase onto "other" thus stops at 1 and 2 of 5 and then runs through to the end.
    repository.commitFile(QStringLiteral("c.txt"), "c\n", QStringLiteral("main c"));
    repository.commitFile(QStringLiteral("d.txt"), "d\n", QStringLiteral("main d"));
    repository.commitFile(QStringLiteral("e.txt"), "e\n", QStringLiteral("main e"));
    return repository;
}

TEST(RebaseWriterTest, RewordingTheMiddleCommitInAFolderWithBlanksQuotesAndDollarsEditsOnlyIt)
{
    const TestRepository repository = threeCommits(oddFolderName());
    const QStringList commits = commitsOf(repository);
    // An assertion and not an expectation, because the at() calls below need all three entries.
    // The list is oldest first: at(0) is the commit later found at HEAD~2.
    ASSERT_EQ(commits.size(), 3);
    // Rewording changes hashes and messages but no content, so the tree taken here must still be
    // the tree of HEAD after the rewrite.
    const QString tree = repository.git({ "rev-parse", "HEAD^{tree}" }).text();

    // The first commit is the base: it stays out of the steps, which list what comes after it,
    // oldest first. A step given without an action leaves its commit's message as it was.
    const GitWriteResult result = execute(rewriteOf(repository, commits.at(0),
        { stepOf(repository, commits.at(1), RewriteAction::Reword,
              QStringLiteral("second, 'reworded' for $HOME\n\nwith a body  \n\n")),
            stepOf(repository, commits.at(2)) }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << expectedText(result).toStdString();
    EXPECT_EQ(result.message, QStringLiteral("Edited the commits of main."));
    // The quotes and $HOME must arrive literally, which shows that no shell expanded the message
    // on its way to git. The end is tidied: the two blanks after "body" go, and the blank lines
    // shrink to one newline.
    EXPECT_EQ(messageOf(repository, QStringLiteral("HEAD~1")),
        QStringLiteral("second, 'reworded' for $HOME\n\nwith a body\n"));
    EXPECT_EQ(messageOf(repository, QStringLiteral("HEAD")), QStringLiteral("third\n"));
    // The base keeps its hash, so the rewrite began above it and did not recreate it.
    EXPECT_EQ(repository.git({ "rev-parse", "HEAD~2" }).text(), commits.at(0));
    EXPECT_EQ(repository.git({ "rev-parse", "HEAD^{tree}" }).text(), tree);
    // Git detaches HEAD while it rebases. A symbolic ref to main shows that the branch was put
    // back under HEAD, not just that the commits are right.
    EXPECT_EQ(repository.git({ "symbolic-ref", "HEAD" }).text(), QStringLiteral("refs/heads/main"));
    EXPECT_FALSE(QFileInfo::exists(planFolderOf(repository)));
    EXPECT_FALSE(rebaseRunning(repository));
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

TEST(RebaseWriterTest, RewritingFromTheFirstCommitRewordsIt)
{
    const TestRepository repository = threeCommits();
    const QStringList commits = commitsOf(repository);

    // A root commit has no parent to name as the base, so std::nullopt stands in for it and the
    // steps cover the whole history, the first commit included.
    const GitWriteResult result = execute(rewriteOf(repository, std::nullopt,
        { stepOf(repository, commits.at(0), RewriteAction::Reword, QStringLiteral("the very first")),
            stepOf(repository, commits.at(1)), stepOf(repository, commits.at(2)) }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << expectedText(result).toStdString();
    EXPECT_EQ(result.message, QStringLiteral("Edited the commits of main."));
    EXPECT_EQ(messageOf(repository, QStringLiteral("HEAD~2")), QStringLiteral("the very first\n"));
    // Still three commits: the reworded root replaced the old one and the other two were replayed
    // on it. A rewrite that kept the old root below would count four.
    EXPECT_EQ(repository.git({ "rev-list", "--count", "HEAD" }).text(), QStringLiteral("3"));
    EXPECT_FALSE(QFileInfo::exists(planFolderOf(repository)));
}

// One way for a plan to differ from the branch. The test uses main's first commit as the base, so
// the matching plan would be exactly indexes 1 and 2 with nothing foreign.
struct StalePlanCase {
    std::string name;
    // Which of main's three commits the plan lists, and whether it lists a commit of another branch too.
    QList<int> listed;
    // Adds the commit made on "side" after the listed ones, so the plan then holds one step more
    // than main has commits above the base.
    bool foreign = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StalePlanCase. A failing case then shows its name instead of the bytes of the struct.
void PrintTo(const StalePlanCase& stale, std::ostream* out)
{
    *out << stale.name;
}

// Holds no state of its own: the test body builds a new repository for each case.
class StalePlanTest : public testing::TestWithParam<StalePlanCase> { };

TEST_P(StalePlanTest, IsRefusedBeforeAnyFileIsWritten)
{
    const StalePlanCase& stale = GetParam();
    const TestRepository repository = threeCommits();
    const QStringList commits = commitsOf(repository);
    // "side" starts at main's first commit, so the foreign commit is a real one in the same
    // repository with the same base. What makes it wrong for the plan is that main does not
    // contain it.
    repository.git({ "switch", "--quiet", "-c", "side", commits.at(0) });
    const QString foreign = repository.commitFile(QStringLiteral("side.txt"), "side\n", QStringLiteral("side"));
    repository.git({ "switch", "--quiet", "main" });
    QList<RewriteStep> steps;
    // Indexes count from the oldest commit. Each listed step asks for a new message, so a plan
    // carried out by mistake would move the head and fail the check below.
    for (const int index : stale.listed)
        steps << stepOf(repository, commits.at(index), RewriteAction::Reword, QStringLiteral("changed"));
    if (stale.foreign)
        steps << stepOf(repository, foreign);
    const QString head = repository.head();

    // The base is the first commit in each case, also in the one that lists index 0 as a step.
    const GitWriteResult result = execute(rewriteOf(repository, commits.at(0), steps));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        QStringLiteral("The branch no longer has exactly the commits the plan lists. Refresh and try again."));
    // The refusal has to come before any effect: same head, no plan folder and no rebase begun.
    EXPECT_EQ(repository.head(), head);
    EXPECT_FALSE(QFileInfo::exists(planFolderOf(repository)));
    EXPECT_FALSE(rebaseRunning(repository));
}

// Against the matching plan of 1 and 2, { 2 } leaves out a commit, { 1, 2 } with the foreign one
// has a commit too many, and { 0, 1, 2 } repeats the base as a step.
INSTANTIATE_TEST_SUITE_P(RebaseWriterTest, StalePlanTest,
    testing::Values(StalePlanCase { .name = "a commit of the branch missing", .listed = { 2 } },
        StalePlanCase { .name = "a commit of another branch listed", .listed = { 1, 2 }, .foreign = true },
        StalePlanCase { .name = "the base itself listed", .listed = { 0, 1, 2 } }),
    [](const testing::TestParamInfo<StalePlanCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, and the names
        // must differ. "the base itself listed" becomes "the_base_itself_listed".
        std::string name;
        // The cast matters because std::isalnum is undefined for a negative char other than EOF,
        // and char is signed on many platforms.
        for (const char c : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(RebaseWriterTest, ARewriteStoppedAtAConflictKeepsItsPlanUntilTheAbortRemovesIt)
{
    const TestRepository repository = lineChangedThrice();
    const QStringList commits = commitsOf(repository);
    const QString head = repository.head();

    // With "second" dropped, "third" is applied to a file that holds 1 while its change expects 2,
    // so git stops there before the new message has been used.
    const GitWriteResult stopped = execute(rewriteOf(repository, commits.at(0),
        { stepOf(repository, commits.at(1), RewriteAction::Drop),
            stepOf(repository, commits.at(2), RewriteAction::Reword, QStringLiteral("third, reworded")) }));

    EXPECT_EQ(stopped.outcome, GitWriteOutcome::NeedsResolution) << expectedText(stopped).toStdString();
    // Only the ending is compared, which leaves the wording about where it stopped open.
    EXPECT_TRUE(stopped.message.endsWith(QStringLiteral(". Resolve its conflicts, then continue.")))
        << stopped.message.toStdString();
    EXPECT_TRUE(rebaseRunning(repository));
    // The new message has to outlive the call that planned it: the commit it belongs to is made
    // only when the rebase goes on, so the plan folder must stay while git is stopped.
    EXPECT_EQ(bytesOf(QDir(planFolderOf(repository)).filePath(QStringLiteral("1.txt"))), "third, reworded\n");
    EXPECT_TRUE(QFileInfo::exists(QDir(planFolderOf(repository)).filePath(QStringLiteral("todo"))));

    const GitWriteResult aborted = execute(abortOf(repository));

    EXPECT_EQ(aborted.outcome, GitWriteOutcome::Succeeded) << expectedText(aborted).toStdString();
    EXPECT_EQ(aborted.message, QStringLiteral("Rebase aborted. main is back where it was before the rebase."));
    // The same hash as before, so the branch holds its original commits again and not replayed
    // copies of them.
    EXPECT_EQ(repository.head(), head);
    EXPECT_FALSE(rebaseRunning(repository));
    // Git's own abort knows nothing of the plan folder, so this checks that the abort request
    // cleans it up as well.
    EXPECT_FALSE(QFileInfo::exists(planFolderOf(repository)));
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

TEST(RebaseWriterTest, ARewriteContinuedAfterItsConflictFinishesWithThePlannedMessage)
{
    const TestRepository repository = lineChangedThrice();
    const QStringList commits = commitsOf(repository);
    // The result is not looked at here. The assertion after it makes sure that the rewrite did
    // stop, since there would be nothing to continue otherwise.
    execute(rewriteOf(repository, commits.at(0),
        { stepOf(repository, commits.at(1), RewriteAction::Drop),
            stepOf(repository, commits.at(2), RewriteAction::Reword, QStringLiteral("third, reworded")) }));
    ASSERT_TRUE(rebaseRunning(repository));
    // Resolves the conflict to the content "third" had. Staging it is what marks the file as
    // resolved for git.
    repository.write(QStringLiteral("a.txt"), "3\n");
    repository.git({ "add", "a.txt" });

    // The continue carries the old message "third", yet the commit must end up with the one from
    // the plan, "third, reworded".
    const GitWriteResult result = execute(continueWith(repository, QStringLiteral("third")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << expectedText(result).toStdString();
    EXPECT_EQ(messageOf(repository, QStringLiteral("HEAD")), QStringLiteral("third, reworded\n"));
    // The parent is now the first commit, so "second" stayed out although the rewrite was
    // interrupted in between.
    EXPECT_EQ(repository.git({ "rev-parse", "HEAD~1" }).text(), commits.at(0));
    EXPECT_FALSE(QFileInfo::exists(planFolderOf(repository)));
    EXPECT_FALSE(rebaseRunning(repository));
}

TEST(RebaseWriterTest, AnAbortThatLeavesTheBranchElsewhereNeedsReview)
{
    const TestRepository repository = lineChangedThrice();
    const QStringList commits = commitsOf(repository);
    const QString head = repository.head();
    execute(rewriteOf(repository, commits.at(0),
        { stepOf(repository, commits.at(1), RewriteAction::Drop), stepOf(repository, commits.at(2)) }));
    // The hook goes in only once the rewrite has stopped. It acts a single time, and an earlier
    // install would have spent that on a ref update of the rewrite instead of the abort.
    ASSERT_TRUE(rebaseRunning(repository));
    // Moves the branch to the first commit at the abort's first ref update, once.
    hook(repository, QStringLiteral("reference-transaction"),
        "#!/bin/sh\n[ \"$1\" = committed ] || exit 0\n[ -e .git/moved ] && exit 0\ntouch .git/moved\n"
        "git update-ref refs/heads/main "
            + commits.at(0).toUtf8() + "\n");

    const GitWriteResult result = execute(abortOf(repository));

    // Git has ended its rebase, but the branch is not where it was before. Success would be a
    // false claim, and so would a refusal, because something did change.
    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << expectedText(result).toStdString();
    EXPECT_EQ(result.message,
        QStringLiteral("The rebase abort could not be verified. Review the branch and working files in your Git tools "
                       "before continuing."));
    EXPECT_EQ(repository.head(), commits.at(0));
    // Guards the check above: it would prove nothing if the first commit were also the head from
    // before the rewrite.
    EXPECT_NE(repository.head(), head);
    EXPECT_FALSE(rebaseRunning(repository));
}

TEST(RebaseWriterTest, StartingOntoACommitTheBranchHoldsRebasesNothing)
{
    const TestRepository repository = threeCommits();
    // "older" is main's own second commit, so main already contains it and has nothing to replay.
    repository.git({ "branch", "older", "HEAD~1" });
    const QString head = repository.head();

    const GitWriteResult result = execute(rebaseOnto(repository, QStringLiteral("older")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded);
    EXPECT_EQ(result.message, QStringLiteral("main already contains older. Nothing was rebased."));
    // An unchanged hash shows that the commits were not even recreated in place.
    EXPECT_EQ(repository.head(), head);
}

TEST(RebaseWriterTest, StartingRebasesTheBranchOntoTheOtherOne)
{
    TestRepository repository = threeCommits();
    // "other" starts at main's first commit, which leaves main two commits of its own to replay.
    // After the rebase the tip of "other" is therefore expected at HEAD~2.
    repository.git({ "switch", "--quiet", "-c", "other", "HEAD~2" });
    const QString other = repository.commitFile(QStringLiteral("other.txt"), "o\n", QStringLiteral("other"));
    repository.git({ "switch", "--quiet", "main" });

    const GitWriteResult result = execute(rebaseOnto(repository, QStringLiteral("other")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << expectedText(result).toStdString();
    EXPECT_EQ(result.message, QStringLiteral("Rebased main onto other."));
    EXPECT_EQ(repository.git({ "rev-parse", "HEAD~2" }).text(), other);
    EXPECT_FALSE(rebaseRunning(repository));
}

// A hook moves main onto the other branch at the rebase's first ref update, so git cannot detach HEAD and gives up;
// main then holds the other branch but none of its own commits, which is no rebase to claim.
TEST(RebaseWriterTest, ARebaseGitGaveUpOnAfterItsBranchMovedNeedsReview)
{
    TestRepository repository = threeCommits();
    const QString head = repository.head();
    repository.git({ "switch", "--quiet", "-c", "other", "HEAD~2" });
    const QString other = repository.commitFile(QStringLiteral("other.txt"), "o\n", QStringLiteral("other"));
    repository.git({ "switch", "--quiet", "main" });
    // Git runs this hook for each state of a ref transaction, and the script acts on "committed"
    // alone. Its own update-ref sets off the hook again, so the marker file must be there before
    // that call, or the script would call itself without end.
    hook(repository, QStringLiteral("reference-transaction"),
        "#!/bin/sh\n[ \"$1\" = committed ] || exit 0\n[ -e .git/moved ] && exit 0\ntouch .git/moved\n"
        "git update-ref refs/heads/main "
            + other.toUtf8() + "\n");

    const GitWriteResult result = execute(rebaseOnto(repository, QStringLiteral("other")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << expectedText(result).toStdString();
    EXPECT_EQ(result.message,
        QStringLiteral("The rebase ended in a state Orvo did not expect. Review the branch and working files in your "
                       "Git tools before continuing."));
    // main sits exactly on "other", so asking only whether main contains "other" would take this
    // for a finished rebase.
    EXPECT_EQ(repository.head(), other);
    // Nothing lost: main's own commits are where git keeps the head it started from.
    EXPECT_EQ(repository.git({ "rev-parse", "ORIG_HEAD" }).text(), head);
}

TEST(RebaseWriterTest, ContinuingWhileAResolvedFileHoldsMarkersIsRefused)
{
    const TestRepository repository = fiveCommitsAgainstOther();
    const GitWriteResult stopped = execute(rebaseOnto(repository, QStringLiteral("other")));
    // The setup depends on this stop: the conflict leaves git's markers in a.txt, which the next
    // step stages unchanged.
    ASSERT_EQ(stopped.outcome, GitWriteOutcome::NeedsResolution) << expectedText(stopped).toStdString();
    EXPECT_EQ(
        stopped.message, QStringLiteral("The rebase stopped at commit 1 of 5. Resolve its conflicts, then continue."));
    // Marked as resolved with git's markers still in it.
    repository.git({ "add", "a.txt" });
    // Taken at the stop and not before the rebase, since HEAD has already moved onto "other" by
    // now. The refused continue must not add a commit to it.
    const QString head = repository.head();

    const GitWriteResult result = execute(continueWith(repository, QStringLiteral("main a")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        QStringLiteral("Continue would commit conflict markers in a.txt. Mark the file as unresolved and resolve it "
                       "again."));
    EXPECT_EQ(repository.head(), head);
    EXPECT_TRUE(rebaseRunning(repository));
}

TEST(RebaseWriterTest, AContinueThatStopsAgainSaysWhichCommitOfHowMany)
{
    const TestRepository repository = fiveCommitsAgainstOther();
    ASSERT_EQ(execute(rebaseOnto(repository, QStringLiteral("other"))).outcome, GitWriteOutcome::NeedsResolution);
    repository.write(QStringLiteral("a.txt"), "resolved a\n");
    repository.git({ "add", "a.txt" });

    // The message differs from the original "main a", so the check of HEAD below can tell whether
    // the continue used the one it was given.
    const GitWriteResult result = execute(continueWith(repository, QStringLiteral("main a, resolved")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::NeedsResolution) << expectedText(result).toStdString();
    // The count runs over the whole rebase: the continue finished commit 1 and stopped at 2 of the
    // same 5, instead of starting again at 1 of 4.
    EXPECT_EQ(
        result.message, QStringLiteral("The rebase stopped at commit 2 of 5. Resolve its conflicts, then continue."));
    // At the second stop "main b" is not committed yet, so HEAD is the commit the continue has
    // just made.
    EXPECT_EQ(messageOf(repository, QStringLiteral("HEAD")), QStringLiteral("main a, resolved\n"));
    EXPECT_TRUE(rebaseRunning(repository));

    repository.write(QStringLiteral("b.txt"), "resolved b\n");
    repository.git({ "add", "b.txt" });
    const GitWriteResult finished = execute(continueWith(repository, QStringLiteral("main b")));

    EXPECT_EQ(finished.outcome, GitWriteOutcome::Succeeded) << expectedText(finished).toStdString();
    EXPECT_EQ(finished.message, QStringLiteral("Rebased main onto other."));
    // All five commits are above "other", so neither of the two resolved ones got lost.
    EXPECT_EQ(repository.git({ "rev-list", "--count", "other..main" }).text(), QStringLiteral("5"));
}

TEST(RebaseWriterTest, SkippingTheConflictedCommitGoesOnToTheNextStop)
{
    const TestRepository repository = fiveCommitsAgainstOther();
    ASSERT_EQ(execute(rebaseOnto(repository, QStringLiteral("other"))).outcome, GitWriteOutcome::NeedsResolution);

    // The expected state is read from the repository at the stop. Each later request reads it
    // again, because a skip or continue moves the rebase on.
    const GitWriteResult result = execute(RebaseSkipRequest { .common = { .expected = plannedOn(repository) } });

    EXPECT_EQ(result.outcome, GitWriteOutcome::NeedsResolution) << expectedText(result).toStdString();
    EXPECT_EQ(
        result.message, QStringLiteral("The rebase stopped at commit 2 of 5. Resolve its conflicts, then continue."));
    // HEAD is still the tip of "other": the skipped commit left nothing behind, not even an empty
    // commit.
    EXPECT_EQ(repository.head(), repository.git({ "rev-parse", "other" }).text());
}

// Every commit a skip left out is named when the rebase ends, whether a skip or a continue ends it; a rebase started
// again after an abort names none of the earlier one's.
TEST(RebaseWriterTest, TheEndOfARebaseNamesTheCommitsItsSkipsLeftOut)
{
    const TestRepository repository = fiveCommitsAgainstOther();
    // Read before the rebase, as main~4 and main~3 name other commits once main has moved. Counted
    // back from "main e" at 0, "main b" is 3 and "main a" is 4.
    const QString mainA = repository.git({ "rev-parse", "--short=7", "main~4" }).text();
    const QString mainB = repository.git({ "rev-parse", "--short=7", "main~3" }).text();
    ASSERT_EQ(execute(rebaseOnto(repository, QStringLiteral("other"))).outcome, GitWriteOutcome::NeedsResolution);
    ASSERT_EQ(execute(RebaseSkipRequest { .common = { .expected = plannedOn(repository) } }).outcome,
        GitWriteOutcome::NeedsResolution);

    // The second skip also ends the rebase, because the three commits left do not conflict. The
    // message must name both skipped commits, including the one from the earlier request.
    const GitWriteResult ended = execute(RebaseSkipRequest { .common = { .expected = plannedOn(repository) } });

    EXPECT_EQ(ended.outcome, GitWriteOutcome::Succeeded) << expectedText(ended).toStdString();
    EXPECT_EQ(ended.message, u"Rebased main onto other. Left out: "_s + mainA + u" main a, "_s + mainB + u" main b."_s);
    EXPECT_EQ(repository.git({ "log", "--format=%s", "other..main" }).text(), u"main e\nmain d\nmain c"_s);
    // Ignored files are listed too, so a note of the skipped commits left in the working folder
    // would show up here.
    EXPECT_EQ(repository.git({ "status", "--porcelain", "--ignored" }).text(), QString());

    // Once more from the same commits: skip the first, resolve the second and continue to the end.
    repository.git({ "reset", "--quiet", "--hard", "ORIG_HEAD" });
    // The reset to ORIG_HEAD gave main its original commits back, so the short hashes taken at the
    // top still name the commits that are skipped now.
    ASSERT_EQ(execute(rebaseOnto(repository, QStringLiteral("other"))).outcome, GitWriteOutcome::NeedsResolution);
    ASSERT_EQ(execute(RebaseSkipRequest { .common = { .expected = plannedOn(repository) } }).outcome,
        GitWriteOutcome::NeedsResolution);
    repository.write(QStringLiteral("b.txt"), "resolved b\n");
    repository.git({ "add", "b.txt" });
    const GitWriteResult continued = execute(continueWith(repository, QStringLiteral("main b")));
    EXPECT_EQ(continued.outcome, GitWriteOutcome::Succeeded) << expectedText(continued).toStdString();
    // "main b" was resolved and committed this time, so "main a" is the only one named, and
    // nothing carries over from the first rebase.
    EXPECT_EQ(continued.message, u"Rebased main onto other. Left out: "_s + mainA + u" main a."_s);

    // An abort leaves nothing to name.
    repository.git({ "reset", "--quiet", "--hard", "ORIG_HEAD" });
    ASSERT_EQ(execute(rebaseOnto(repository, QStringLiteral("other"))).outcome, GitWriteOutcome::NeedsResolution);
    // This skip gives the abort something to forget: without it the last check would pass even if
    // the abort kept old entries.
    ASSERT_EQ(execute(RebaseSkipRequest { .common = { .expected = plannedOn(repository) } }).outcome,
        GitWriteOutcome::NeedsResolution);
    ASSERT_EQ(execute(RebaseAbortRequest { .common = { .expected = plannedOn(repository) } }).outcome,
        GitWriteOutcome::Succeeded);
    // No reset is needed this time, as the abort has already put main back on its original
    // commits.
    ASSERT_EQ(execute(rebaseOnto(repository, QStringLiteral("other"))).outcome, GitWriteOutcome::NeedsResolution);
    repository.write(QStringLiteral("a.txt"), "resolved a\n");
    repository.git({ "add", "a.txt" });
    ASSERT_EQ(execute(continueWith(repository, QStringLiteral("main a"))).outcome, GitWriteOutcome::NeedsResolution);
    repository.write(QStringLiteral("b.txt"), "resolved b\n");
    repository.git({ "add", "b.txt" });
    const GitWriteResult whole = execute(continueWith(repository, QStringLiteral("main b")));
    EXPECT_EQ(whole.message, u"Rebased main onto other."_s);
}

// Stops the rebase of main's last two commits at the first for an edit, as an interactive rebase in a terminal would.
void stopForEdit(const TestRepository& repository)
{
    repository.git({ "-c", "sequence.editor=sed -i -e 1s/^pick/edit/", "rebase", "-i", "HEAD~2" });
}

TEST(RebaseWriterTest, ContinuingAnEditStopWithAnUnstagedChangeRunsNoGit)
{
    const TestRepository repository = threeCommits();
    stopForEdit(repository);
    repository.write(QStringLiteral("two.txt"), "changed\n");
    // Built after the file was changed, so the request already describes the repository with the
    // unstaged change in it.
    const RebaseContinueRequest request = continueWith(repository, QStringLiteral("second"));
    // Makes sure the stop is seen as an edit stop. One taken for a conflict would put a different
    // path of the continue to the test.
    ASSERT_TRUE(request.common.expected->rebase && request.common.expected->rebase->stoppedForEdit);
    const QString head = repository.head();
    const LoggingGit logging;

    // The empty braces pass a default cancellation token. The runner starts the logging executable
    // in place of git, so the runs of this one call can be read back afterwards.
    const GitWriteResult result = execute(request, {}, processRunner(logging.executable()));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        QStringLiteral("Git continues an edit stop only once every change is staged. Stage the changes that are not "
                       "staged, then continue."));
    const QStringList runs = logging.takeRuns();
    // Reading commands may well be in the log. What must be absent are "rebase" and "commit" as
    // separate words, the two that would change the repository; the log is added to the failure
    // text.
    EXPECT_TRUE(runs.filter(QStringLiteral(" rebase ")).isEmpty()) << runs.join(u'\n').toStdString();
    EXPECT_TRUE(runs.filter(QStringLiteral(" commit ")).isEmpty()) << runs.join(u'\n').toStdString();
    EXPECT_EQ(repository.head(), head);
    EXPECT_EQ(repository.read(QStringLiteral("two.txt")), "changed\n");
}

TEST(RebaseWriterTest, ContinuingAnEditStopWithAChangedMessageAmendsTheStoppedCommitWithIt)
{
    const TestRepository repository = threeCommits();
    stopForEdit(repository);

    // Two things could spoil this message: its Windows line ends and the line starting with #,
    // which git drops as a comment in its default cleanup of an edited message. The commit must
    // have plain newlines and keep that line.
    const GitWriteResult result
        = execute(continueWith(repository, QStringLiteral("second, edited\r\n\r\n# kept as written\r\n")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << expectedText(result).toStdString();
    // The rest is left open because this rebase was started onto HEAD~2 and not onto a named
    // branch.
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("Rebased main onto "))) << result.message.toStdString();
    EXPECT_EQ(messageOf(repository, QStringLiteral("HEAD~1")), QStringLiteral("second, edited\n\n# kept as written\n"));
    EXPECT_EQ(messageOf(repository, QStringLiteral("HEAD")), QStringLiteral("third\n"));
    EXPECT_FALSE(rebaseRunning(repository));
}

TEST(RebaseWriterTest, AHookThatChangesFilesDuringTheAmendStopsTheContinue)
{
    const TestRepository repository = threeCommits();
    stopForEdit(repository);
    // Git runs pre-commit for an amend too. The hook changes one.txt without staging it, so the
    // unstaged change appears after the continue has begun and a check made beforehand cannot see
    // it.
    hook(repository, QStringLiteral("pre-commit"), "#!/bin/sh\necho hooked >> one.txt\n");

    const GitWriteResult result = execute(continueWith(repository, QStringLiteral("second, edited")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        QStringLiteral("Changes that are not staged were made while the commit was amended, as a hook may make them. "
                       "Git continues an edit stop only once every change is staged: stage or discard them, then "
                       "continue."));
    // The rebase has to stay at its stop, so that the user can stage or discard the hook's change
    // and continue from there.
    EXPECT_TRUE(rebaseRunning(repository));
    // One "hooked" line means that the hook ran once and that its change was left in the file.
    EXPECT_EQ(repository.read(QStringLiteral("one.txt")), "1\nhooked\n");
}

TEST(RebaseWriterTest, CancellingAStartWhileAHookHangsChangesNothing)
{
    TestRepository repository = threeCommits();
    repository.git({ "switch", "--quiet", "-c", "other", "HEAD~2" });
    repository.commitFile(QStringLiteral("other.txt"), "o\n", QStringLiteral("other"));
    repository.git({ "switch", "--quiet", "main" });
    // The marker lies in the git folder, so it does not show up as an untracked file in the
    // working folder.
    const QString marker = QDir(repository.gitDir()).filePath(QStringLiteral("hook-started"));
    // Git runs pre-rebase before it moves anything. The hook first reports through the marker that
    // it is running, then sleeps for ten minutes, so the cancel arrives while git waits. The
    // quotes keep a path with blanks in one piece.
    hook(repository, QStringLiteral("pre-rebase"), "#!/bin/sh\ntouch '" + QFile::encodeName(marker) + "'\nsleep 600\n");
    const QString head = repository.head();
    const RebaseRequest request = rebaseOnto(repository, QStringLiteral("other"));

    CancellationSource source;
    GitWriteResult result;
    {
        // Must exist before execute, which returns only when the rebase has ended or been
        // cancelled. The inner scope destroys it before the checks start.
        const CancelOnMarker cancel(marker, source);
        result = execute(request, source.token());
    }

    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled) << expectedText(result).toStdString();
    EXPECT_EQ(result.message, QStringLiteral("The rebase was stopped before anything changed."));
    // The message claims that nothing changed, and these checks hold it to that: same head, HEAD
    // still on main, no rebase under way and no lock left by the stopped git.
    EXPECT_EQ(repository.head(), head);
    EXPECT_EQ(repository.git({ "symbolic-ref", "HEAD" }).text(), QStringLiteral("refs/heads/main"));
    EXPECT_FALSE(rebaseRunning(repository));
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// The end is proved by each commit's own change: a commit replayed beside a change of the base, so that the lines
// around its own differ, is still the planned one.
TEST(RebaseWriterTest, ACommitReplayedBesideAChangeOfTheBaseIsTheOneThePlanNamed)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "1\n2\n3\n4\n5\n6\n7\n8\n9\n", QStringLiteral("base"));
    repository.git({ "branch", "other" });
    repository.commitFile(QStringLiteral("a.txt"), "1\n2\n3\n4\n5\nsix\n7\n8\n9\n", QStringLiteral("six"));
    repository.git({ "switch", "--quiet", "other" });
    repository.commitFile(QStringLiteral("a.txt"), "1\n2\n3\nfour\n5\n6\n7\n8\n9\n", QStringLiteral("four"));
    repository.git({ "switch", "--quiet", "main" });

    const GitWriteResult result = execute(rebaseOnto(repository, QStringLiteral("other")));

    // Comparing whole patches, context included, would miss the planned commit here and could not
    // report success.
    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, QStringLiteral("Rebased main onto other."));
    // Both changes are in the file, so the replay kept the line from "other" and added main's own.
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "1\n2\n3\nfour\n5\nsix\n7\n8\n9\n");
}

} // namespace
