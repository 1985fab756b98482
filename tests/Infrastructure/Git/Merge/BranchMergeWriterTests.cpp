// Merges of a branch through the router on real repositories: each outcome is proved by reading the repository
// again, and every refusal leaves HEAD and the index byte for byte as they were.

#include "Infrastructure/Git/Merge/BranchMergeWriter.h"

#include "MergeRepositories.h"
#include "Support/CaseNames.h"
#include "Support/LoggingGit.h"
#include "Support/StandInPrograms.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <csignal>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// What the fresh read after the merge must show.
enum class Proof { Unchanged, FastForward, MergeCommit, Pending };

// One way two branches can stand to each other, with the answer the user gets and the proof the
// repository must then give.
struct MergeCase {
    std::string name;
    Divergence divergence;
    // Asks for a merge commit even where moving the branch forward would do.
    bool noFastForward;
    GitWriteOutcome outcome;
    QString message;
    // Selects the group of checks the test runs after the merge; the outcome alone does not tell
    // them apart, since three of the four go with Succeeded.
    Proof proof;
};

void PrintTo(const MergeCase& test, std::ostream* out)
{
    *out << test.name;
}

class BranchMerge : public testing::TestWithParam<MergeCase> { };

// Takes HEAD, the incoming commit and the index bytes before the merge, runs it, and then asks git
// itself what the repository holds. The checks outside the switch hold for every outcome: main is
// still checked out, no lock or private index is left, and the repository reads back whole.
TEST_P(BranchMerge, EndsAsTheFreshReadProves)
{
    const MergeCase& test = GetParam();
    const TestRepository repository = mergeRepository(test.divergence);
    const QString before = repository.head();
    const QString incoming = featureHead(repository);
    // Must be taken before the merge: the unchanged case compares the index byte for byte, which
    // is stricter than comparing the entries in it.
    const QByteArray index = liveIndex(repository);

    const GitWriteResult result = execute(mergeFeature(repository, test.noFastForward));

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(repository.git({ "symbolic-ref", "HEAD" }).text(), "refs/heads/main");
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    const QString head = repository.head();
    switch (test.proof) {
    case Proof::Unchanged:
        EXPECT_EQ(head, before);
        EXPECT_EQ(liveIndex(repository), index);
        // The result carries a commit id only when the merge made a commit; a fast-forward leaves
        // it empty as well, although HEAD moves.
        EXPECT_FALSE(result.commitId.has_value());
        EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
        break;
    case Proof::FastForward:
        EXPECT_EQ(head, incoming);
        EXPECT_FALSE(result.commitId.has_value());
        // write-tree turns the live index into a tree id, so equal ids prove that the index holds
        // exactly the content of the incoming commit. An index left at the old head would show
        // here.
        EXPECT_EQ(repository.git({ "write-tree" }).text(), repository.git({ "rev-parse", "feature^{tree}" }).text());
        EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
        break;
    case Proof::MergeCommit:
        EXPECT_EQ(result.commitId, std::optional<QString>(head));
        // The parents in this order: the old head, then the incoming commit.
        EXPECT_EQ(repository.git({ "show", "-s", "--format=%P", "HEAD" }).text(), before + u' ' + incoming);
        EXPECT_EQ(repository.git({ "write-tree" }).text(), repository.git({ "rev-parse", "HEAD^{tree}" }).text());
        EXPECT_EQ(repository.git({ "show", "-s", "--format=%B", "HEAD" }).text(), "Merge branch 'feature'");
        // The merge leaves its own mark in the reflog, and the newest entry of HEAD must carry it.
        EXPECT_TRUE(repository.git({ "reflog", "-1", "--format=%gs", "HEAD" }).text().startsWith("orvo-merge-"));
        // A leftover MERGE_HEAD would make git treat the finished merge as still going on.
        EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("MERGE_HEAD"))));
        EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
        break;
    case Proof::Pending:
        // The branch has not moved, and MERGE_HEAD names the other parent, so the merge can still
        // be finished or aborted.
        EXPECT_EQ(head, before);
        EXPECT_EQ(repository.git({ "rev-parse", "MERGE_HEAD" }).text(), incoming);
        // The conflict stages are in the live index now.
        EXPECT_EQ(repository.git({ "diff", "--name-only", "--diff-filter=U" }).text(), "a.txt");
        EXPECT_FALSE(result.details.isEmpty());
        break;
    }
    EXPECT_TRUE(readsBackWhole(repository));
}

// FeatureAhead appears twice and differs only in the flag: without it HEAD moves to the incoming
// commit, with it the same history gets a merge commit with two parents. In the first row main
// already has the incoming commit, so success means that nothing was done.
INSTANTIATE_TEST_SUITE_P(Outcomes, BranchMerge,
    testing::Values(MergeCase { "AlreadyContained", Divergence::MainAhead, false, GitWriteOutcome::Succeeded,
                        "main already contains feature. Nothing was merged.", Proof::Unchanged },
        MergeCase { "FastForward", Divergence::FeatureAhead, false, GitWriteOutcome::Succeeded,
            "Merge completed as a fast-forward. No merge commit was created.", Proof::FastForward },
        MergeCase { "NoFastForward", Divergence::FeatureAhead, true, GitWriteOutcome::Succeeded,
            "Merge completed with a merge commit. Both parents and the staged tree were verified.",
            Proof::MergeCommit },
        MergeCase { "Diverged", Divergence::Diverged, false, GitWriteOutcome::Succeeded,
            "Merge completed with a merge commit. Both parents and the staged tree were verified.",
            Proof::MergeCommit },
        MergeCase { "Conflict", Divergence::Conflicting, false, GitWriteOutcome::NeedsResolution,
            "Merge left conflicts to resolve. Resolve and stage each file, then finish the merge; if no conflicts "
            "remain, review the hook or signing output and retry Finish merge.",
            Proof::Pending }),
    CaseName());

// A merge git leaves pending is proved on the state git left and on the conflict stages git reads back whole: the
// trees the other proofs compare (the private index's, which git cannot write with conflicts in it, and the incoming
// commit's) are not asked for, before the merge or after it.
TEST(BranchMergeWriterTest, AMergeLeftPendingIsProvedWithoutAskingForTrees)
{
    const TestRepository repository = mergeRepository(Divergence::Conflicting);
    const LoggingGit logging;

    const GitWriteResult result = execute(mergeFeature(repository), {}, processRunner(logging.executable()));

    EXPECT_EQ(result.outcome, GitWriteOutcome::NeedsResolution) << result.toString().toStdString();
    EXPECT_EQ(repository.git({ "rev-parse", "MERGE_HEAD" }).text(), featureHead(repository));
    const QStringList runs = logging.takeRuns();
    const std::string listed = runs.join(u'\n').toStdString();
    // The patterns end in $, so they match a run whose last argument is this one and not a longer
    // command that merely contains the words.
    EXPECT_EQ(runs.filter(QRegularExpression(QStringLiteral(" write-tree$"))).size(), 0) << listed;
    EXPECT_EQ(runs.filter(QRegularExpression(QStringLiteral(" rev-parse \\S+\\^\\{tree\\}$"))).size(), 0) << listed;
    // One read of the whole index is enough to prove the conflict stages; a second one would show
    // up here as a count of 2.
    EXPECT_EQ(runs.filter(QStringLiteral(" ls-files --stage -z")).size(), 1) << listed;
    // The added paths are those of the tree git's merge writes: one comparison with it.
    EXPECT_EQ(runs.filter(QStringLiteral(" --diff-filter=A ")).size(), 1) << listed;
}

// Keeps the progress lines of a write.
class RecordedWriteProgress : public IWriteProgress {
public:
    void report(const QString& text) override { lines << text; }
    QStringList lines;
};

// Pins the complete list of progress lines for a fast-forward, so an additional line fails the
// test just as a missing one does.
TEST(BranchMergeWriterTest, TheVerificationIsReportedAsProgress)
{
    const TestRepository repository = mergeRepository(Divergence::FeatureAhead);
    MergeRequest request = mergeFeature(repository);
    const auto progress = std::make_shared<RecordedWriteProgress>();
    // The test keeps its own pointer to the recorder, so the lines can still be read after the
    // write has ended.
    request.common.progress = progress;

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(progress->lines, QStringList { QStringLiteral("Verifying merge state, commit parents and index\u2026") });
}

// Covers the two ways an ignored file can block a merge: a file named build where the merge needs
// the folder of build/out.txt, and a file at the very path the merge adds.
TEST(BranchMergeWriterTest, IgnoredFilesInTheWayAreListedAndNothingChanges)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral(".gitignore"), "build\nlog*\n", QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "feature" });
    repository.write(QStringLiteral("build/out.txt"), "out\n");
    repository.write(QStringLiteral("logs/today.txt"), "today\n");
    repository.write(QStringLiteral("kept.txt"), "kept\n");
    // Without --force git refuses to add the first two paths, because the base commit ignores
    // them.
    repository.git({ "add", "--force", "build/out.txt", "logs/today.txt", "kept.txt" });
    repository.git({ "commit", "--quiet", "-m", "feature adds files under ignored names" });
    // Going back to main takes the files tracked on feature out of the working tree, which frees
    // their places for the user's ignored files.
    repository.git({ "switch", "--quiet", "main" });
    // An ignored file where the merge needs a folder, and an ignored file the merge would overwrite.
    repository.write(QStringLiteral("build"), "ignored build output\n");
    repository.write(QStringLiteral("logs/today.txt"), "ignored log\n");
    const QString before = repository.head();
    const QByteArray index = liveIndex(repository);

    const GitWriteResult result = execute(mergeFeature(repository));

    // The answer names build, the file in the way, and not build/out.txt, the path the merge wants
    // to write. kept.txt is not listed, as nothing stands in its place.
    EXPECT_EQ(result,
        GitWriteResult::rejected(QStringLiteral("The merge would overwrite ignored files in the working tree, so "
                                                "nothing was merged. Move the files listed below out of the way and "
                                                "try again."),
            QStringLiteral("build\nlogs/today.txt")))
        << result.toString().toStdString();
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_EQ(repository.read(QStringLiteral("build")), "ignored build output\n");
    EXPECT_EQ(repository.read(QStringLiteral("logs/today.txt")), "ignored log\n");
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// A merge whose tree is not the incoming commit's: the ignored files in the way are those the merged tree adds, not
// those the incoming commit alone holds.
struct DivergedIgnoredCase {
    std::string name;
    // Committed on main after feature branched off, besides its own file: logs/old.txt removed.
    bool mainRemovesTheOldLog;
    // Rejected also tells the test to check that nothing moved; otherwise it checks the finished
    // merge.
    GitWriteOutcome outcome;
    // The expected details of the answer; empty when no ignored file is in the way.
    QString ignored;
};

void PrintTo(const DivergedIgnoredCase& test, std::ostream* out)
{
    *out << test.name;
}

class DivergedIgnoredMerge : public testing::TestWithParam<DivergedIgnoredCase> { };

// The incoming commit holds logs/old.txt and logs/today.txt in both cases. When main has removed
// the old log and feature left it alone, the merged tree drops it and adds only today.txt, so the
// user's own logs/old.txt is not touched. Looking at the incoming commit alone would refuse that
// merge for no reason.
TEST_P(DivergedIgnoredMerge, AsksTheMergedTreeForTheIgnoredFilesInTheWay)
{
    const DivergedIgnoredCase& test = GetParam();
    TestRepository repository;
    repository.write(QStringLiteral("logs/old.txt"), "old\n");
    repository.commitFile(QStringLiteral(".gitignore"), "log*\n", QStringLiteral("base"));
    // The new .gitignore already covers logs, so tracking the file takes --force.
    repository.git({ "add", "--force", "logs/old.txt" });
    repository.git({ "commit", "--quiet", "-m", "base keeps an old log" });
    repository.git({ "switch", "--quiet", "-c", "feature" });
    repository.write(QStringLiteral("logs/today.txt"), "today\n");
    repository.git({ "add", "--force", "logs/today.txt" });
    repository.git({ "commit", "--quiet", "-m", "feature adds a log" });
    repository.git({ "switch", "--quiet", "main" });
    if (test.mainRemovesTheOldLog)
        repository.git({ "rm", "--quiet", "logs/old.txt" });
    // Gives main a commit feature lacks, which rules out a fast-forward and makes the merged tree
    // differ from the incoming one. The staged removal, if there is one, goes into this commit.
    repository.commitFile(QStringLiteral("main.txt"), "main\n", QStringLiteral("main moves on"));
    // Ignored files of the user's: one where the incoming commit adds a file, or one main no longer tracks.
    if (test.mainRemovesTheOldLog)
        repository.write(QStringLiteral("logs/old.txt"), "the user's own old log\n");
    else
        repository.write(QStringLiteral("logs/today.txt"), "the user's own log\n");
    const QString before = repository.head();

    const GitWriteResult result = execute(mergeFeature(repository));

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.details, test.ignored);
    if (test.outcome == GitWriteOutcome::Rejected) {
        EXPECT_EQ(repository.head(), before);
        EXPECT_EQ(repository.read(QStringLiteral("logs/today.txt")), "the user's own log\n");
    } else {
        // The first parent is the old main, so exactly one commit was put on top of it.
        EXPECT_EQ(repository.git({ "rev-parse", "HEAD^1" }).text(), before);
        // The merge leaves the ignored file with the user's text, although the incoming commit
        // tracks another text at the same path.
        EXPECT_EQ(repository.read(QStringLiteral("logs/old.txt")), "the user's own old log\n");
        EXPECT_EQ(repository.read(QStringLiteral("logs/today.txt")), "today\n");
    }
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// The same history up to main's last commit gives opposite answers: a refusal that lists the one
// file, and a merge with nothing to list.
INSTANTIATE_TEST_SUITE_P(Cases, DivergedIgnoredMerge,
    testing::Values(DivergedIgnoredCase { "TheIncomingLogIsInTheWay", false, GitWriteOutcome::Rejected,
                        QStringLiteral("logs/today.txt") },
        DivergedIgnoredCase { "ALogMainRemovedIsNotInTheWay", true, GitWriteOutcome::Succeeded, QString() }),
    CaseName());

// Asks directly, without a merge, which existing entry would block writing a given path. The
// answer is the first thing on the way that is not a real folder, or the file at the path itself,
// or nothing.
TEST(BranchMergeWriterTest, InTheWayListsFilesWhereFoldersAreNeededAndNeverFollowsLinks)
{
    TestRepository repository;
    repository.write(QStringLiteral("file"), "x\n");
    repository.write(QStringLiteral("folder/inside.txt"), "x\n");
    QTemporaryDir outside;
    // The folder behind the link really exists, so a check that follows links would take it for a
    // usable folder and report nothing.
    QDir().mkpath(outside.filePath(QStringLiteral("target")));
    QFile::link(outside.filePath(QStringLiteral("target")), repository.path(QStringLiteral("link")));

    const auto listed = [&](const char* path) {
        QStringList names;
        for (const GitPath& found : VerifiedMerge::inTheWay(repository.root(), GitPath::fromText(path)))
            names << found.display();
        return names;
    };
    // The blocking entry is reported by its own path: file has to give way before a or b.txt can
    // exist.
    EXPECT_EQ(listed("file/a/b.txt"), QStringList { "file" });
    EXPECT_EQ(listed("folder/inside.txt"), QStringList { "folder/inside.txt" });
    // The folder exists and the name in it is free, so nothing blocks the path.
    EXPECT_EQ(listed("folder/new.txt"), QStringList());
    // A link to a folder is in the way as itself; nothing behind it is looked at.
    EXPECT_EQ(listed("link/new.txt"), QStringList { "link" });
    // A missing folder is no obstacle either, since it can simply be created.
    EXPECT_EQ(listed("absent/new.txt"), QStringList());
}

TEST(BranchMergeWriterTest, UnrelatedHistoriesAreRejectedWithTheRepositoryUnchanged)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "main\n", QStringLiteral("main"));
    // An orphan branch starts without a parent, so the two branches have no common commit to merge
    // from.
    repository.git({ "switch", "--quiet", "--orphan", "feature" });
    repository.commitFile(QStringLiteral("b.txt"), "other\n", QStringLiteral("unrelated"));
    repository.git({ "switch", "--quiet", "main" });
    const QString before = repository.head();
    const QByteArray index = liveIndex(repository);

    const GitWriteResult result = execute(mergeFeature(repository));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Merge was rejected. The branch and working tree are unchanged.");
    // The details carry git's own reason, while the message above stays a general sentence.
    EXPECT_TRUE(result.details.contains(QStringLiteral("unrelated histories"))) << result.details.toStdString();
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

TEST(BranchMergeWriterTest, AMissingIncomingCommitIsNoLongerAvailable)
{
    const TestRepository repository = mergeRepository(Divergence::FeatureAhead);
    MergeRequest request = mergeFeature(repository);
    // A well-formed id that names no object, as when the commit has vanished between the user's
    // look and the merge.
    request.fromHead = QStringLiteral("1234567890123456789012345678901234567890");

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result,
        GitWriteResult::rejected(
            QStringLiteral("The commit to merge is no longer available. Review the branches and try again.")))
        << result.toString().toStdString();
}

// The merge could otherwise bring in LFS files that git cannot convert. It has to be refused
// before HEAD or the index changes.
TEST(BranchMergeWriterTest, IncomingLfsFilesWithoutLfsSetUpAreRefused)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "base\n", QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "feature" });
    repository.write(QStringLiteral(".gitattributes"), "*.bin filter=lfs diff=lfs merge=lfs -text\n");
    repository.write(QStringLiteral("data/x.bin"), "binary\n");
    repository.git({ "add", "." });
    repository.git({ "commit", "--quiet", "-m", "lfs files" });
    repository.git({ "switch", "--quiet", "main" });
    const MergeRequest request = mergeFeature(repository);
    // The case depends on a git without LFS set up. If the state says otherwise, the test stops
    // here and does not judge the wrong situation.
    ASSERT_FALSE(request.common.expected->lfsInstalled);
    const QByteArray index = liveIndex(repository);
    const QString before = repository.head();

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result,
        GitWriteResult::rejected(QStringLiteral("The incoming commits contain Git LFS files, and Git LFS is not set up "
                                                "for Git. Install Git LFS if it is missing, run git lfs install, then "
                                                "merge again.")))
        << result.toString().toStdString();
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(liveIndex(repository), index);
}

TEST(BranchMergeWriterTest, AStaleIndexLockRefusesTheMergeAndStays)
{
    const TestRepository repository = mergeRepository(Divergence::FeatureAhead);
    // The request is built before the lock appears, so the lock is met by the merge itself and not
    // by the reading of the state it expects.
    const MergeRequest request = mergeFeature(repository);
    const QString before = repository.head();
    writeFile(gitFile(repository, QStringLiteral("index.lock")), "");

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result,
        GitWriteResult::rejected(QStringLiteral(
            "The Git index is locked. If a Git program is still running, wait for it to finish; if none is, an "
            "interrupted one left index.lock in the repository's Git folder: remove that file, then try again. Orvo "
            "never removes it on its own.")))
        << result.toString().toStdString();
    // The lock may belong to a running git, so a refusal must leave it where it was found.
    EXPECT_TRUE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
    EXPECT_EQ(repository.head(), before);
}

TEST(BranchMergeWriterTest, ARepositoryThatMovedSinceItWasReadIsNotMerged)
{
    const TestRepository repository = mergeRepository(Divergence::FeatureAhead);
    // The request carries the state as read at this moment; the merge compares it with the
    // repository it finds.
    const MergeRequest request = mergeFeature(repository);
    // Someone else changed a tracked file after the user looked.
    repository.write(QStringLiteral("a.txt"), "changed meanwhile\n");
    // HEAD did not move with the edit above, so the changed working file alone has to be noticed.
    const QString before = repository.head();

    const GitWriteResult result = execute(request);

    EXPECT_EQ(
        result, GitWriteResult::rejected(QStringLiteral("The repository changed before merge. Review it and retry.")))
        << result.toString().toStdString();
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "changed meanwhile\n");
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// The histories have diverged without a conflict, so git merges the files and fails only when it
// makes the commit. The answer is then NeedsResolution although no file has a conflict.
TEST(BranchMergeWriterTest, AFailedSignatureLeavesTheMergeReadyToFinish)
{
    const TestRepository repository = mergeRepository(Divergence::Diverged);
    repository.git({ "config", "commit.gpgsign", "true" });
    // The standard program false does nothing but exit with an error, so signing fails without a
    // key or an agent.
    repository.git({ "config", "gpg.program", "false" });
    const QString before = repository.head();

    const GitWriteResult result = execute(mergeFeature(repository));

    EXPECT_EQ(result.outcome, GitWriteOutcome::NeedsResolution) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "Git could not sign the commit with your GPG key. Check that gpg and its agent can sign outside Orvo. The "
        "merge is ready: finish it once the key can sign, or abort it.");
    EXPECT_EQ(repository.head(), before);
    // MERGE_HEAD is still there: finishing can go on from the merged state and need not start
    // over.
    EXPECT_EQ(repository.git({ "rev-parse", "MERGE_HEAD" }).text(), featureHead(repository));
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// A pre-merge-commit hook moves HEAD to a commit of its own: git cannot finish, and nothing proves the merge.
TEST(BranchMergeWriterTest, AHookThatMovesHeadKeepsTheMergedIndexForReview)
{
    const TestRepository repository = mergeRepository(Divergence::Diverged);
    // The hook makes a commit with the tree and the parent of the current HEAD and points HEAD at
    // it. Git's own commit then finds HEAD at another commit than the one it started from.
    hook(repository, QStringLiteral("pre-merge-commit"),
        "#!/bin/sh\ngit update-ref HEAD \"$(git commit-tree -m 'moved by the hook' -p HEAD 'HEAD^{tree}')\"\n");
    const QString before = repository.head();
    const QByteArray index = liveIndex(repository);

    const GitWriteResult result = execute(mergeFeature(repository));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "Merge stopped with changes that need review. Check HEAD and the working tree before continuing.");
    EXPECT_FALSE(result.commitId.has_value());
    // The hook's commit has the old head as its only parent, so what HEAD shows now is not the
    // merge.
    EXPECT_EQ(repository.git({ "show", "-s", "--format=%s%n%P", "HEAD" }).text(), "moved by the hook\n" + before);
    // The live index is untouched; the merged index waits for review.
    EXPECT_EQ(liveIndex(repository), index);
    const QStringList kept = privateIndexes(repository);
    // Stops the test when there is no kept index, because the lines below take the first entry of
    // the list.
    ASSERT_EQ(kept.size(), 1);
    const QString recovery = QDir(repository.gitDir()).filePath(kept.first());
    EXPECT_EQ(result.details, "Recovery index: " + recovery);
    // merge-tree computes the same merge without touching the index or the working tree and prints
    // the tree's id. Equal ids prove that the kept index holds the full merge result.
    EXPECT_EQ(treeOfIndexFile(repository, recovery),
        repository.git({ "merge-tree", "--write-tree", before, featureHead(repository) }).text());
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
    EXPECT_TRUE(readsBackWhole(repository));
}

// The user stops a merge whose pre-merge-commit hook hangs: git's whole process group ends, the repository is
// verified, and the files git had already merged into the working tree are put back, so nothing is left half-way.
TEST(BranchMergeWriterTest, ACancelWhileAHookHangsEndsGitAndPutsTheWorkingFilesBack)
{
    const TestRepository repository = mergeRepository(Divergence::Diverged);
    const QString started = repository.gitDir() + QStringLiteral("/hook-started");
    // The marker file tells the test that the hook runs; the long sleep then holds git between
    // merging the files and committing them.
    hook(repository, QStringLiteral("pre-merge-commit"),
        "#!/bin/sh\ntouch '" + QFile::encodeName(started) + "'\nsleep 60\n");
    const QString before = repository.head();
    const QByteArray index = liveIndex(repository);
    const MergeRequest request = mergeFeature(repository);
    CancellationSource source;

    // The write blocks until git ends, so it runs on a second thread while this one waits for the
    // hook and cancels.
    auto running = std::async(std::launch::async, [&] { return execute(request, source.token()); });
    // Waits for the marker, or for the write to end early. Without the second condition a merge
    // that fails before its hook would leave the test waiting forever.
    while (!QFile::exists(started) && running.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) { }
    // f.txt comes from the incoming branch. It has to be here now, or its absence at the end would
    // not show that anything was put back.
    ASSERT_TRUE(QFile::exists(repository.path(QStringLiteral("f.txt")))) << "git merged before the hook ran";
    source.cancel();
    const GitWriteResult result = running.get();

    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Merge stopped; verification found the branch and working tree unchanged.");
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_FALSE(QFile::exists(repository.path(QStringLiteral("f.txt"))));
    // An empty status covers the other files as well: nothing modified, staged or left over.
    EXPECT_EQ(repository.git({ "status", "--porcelain" }).text(), "");
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(readsBackWhole(repository));
}

// Git is killed from elsewhere while its pre-merge-commit hook hangs, the hook's shell and its child still holding
// git's output open. The answer follows git's end: the hook ends with it, however long the runner would go on reading
// after an exit (ten minutes here), and the fresh read finds the merge undone with the working files put back.
TEST(BranchMergeWriterTest, GitKilledWhileAHookHangsIsAnsweredAsSoonAsGitEnds)
{
    const TestRepository repository = mergeRepository(Divergence::Diverged);
    const QString started = repository.gitDir() + QStringLiteral("/hook-started");
    const QString gitId = repository.gitDir() + QStringLiteral("/git-id");
    // The parent of the hook's shell is the git that runs it. The id is written under another name
    // and then renamed, so the marker appears with its content complete and the test cannot read
    // half a number.
    hook(repository, QStringLiteral("pre-merge-commit"),
        "#!/bin/sh\necho $PPID > '" + QFile::encodeName(gitId) + "'\nmv '" + QFile::encodeName(gitId) + "' '"
            + QFile::encodeName(started) + "'\nsleep 600\necho late\n");
    const QString before = repository.head();
    const QByteArray index = liveIndex(repository);
    const MergeRequest request = mergeFeature(repository);
    // With ten minutes of patience after git's exit, a runner that waited for the hook to close
    // the output would hold the answer back for a very long time.
    const auto runner = std::make_shared<const GitProcessRunner>(
        std::make_shared<GitExecutable>(), GitProcessRunner::defaultHardLimit, std::chrono::minutes(10));

    auto running = std::async(std::launch::async, [&] { return execute(request, {}, runner); });
    while (!QFile::exists(started) && running.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) { }
    ASSERT_TRUE(QFile::exists(started)) << "the merge ended before its hook ran";
    QFile idFile(started);
    ASSERT_TRUE(idFile.open(QIODevice::ReadOnly));
    const qint64 git = idFile.readAll().trimmed().toLongLong();
    // A text that is no number converts to 0, and kill with 0 or a negative id signals whole
    // groups of processes, the test's own among them. 1 is the system's first process.
    ASSERT_GT(git, 1);
    // SIGKILL cannot be caught, so git gets no chance to tidy up its lock or its working files
    // itself.
    ASSERT_EQ(::kill(static_cast<pid_t>(git), SIGKILL), 0);
    const GitWriteResult result = running.get();

    // The exact outcome is left open; what counts is that a killed merge is not reported as done
    // and that the checks below find the old state.
    EXPECT_NE(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
    EXPECT_TRUE(readsBackWhole(repository));
}

// A file the incoming commits change is edited after the write state was read and before git merges (a stand-in git
// makes the edit just before it runs the real merge): git refuses and names the file, and the answer says so, as a
// refusal, with HEAD, the index and the edit as they were.
TEST(BranchMergeWriterTest, ALocalEditGitRefusesToOverwriteIsNamedAndTheMergeIsRejected)
{
    const TestRepository repository = mergeRepository(Divergence::FeatureAhead);
    repository.git({ "switch", "--quiet", "feature" });
    // Feature now changes a file that main also tracks, so the merge has to write a.txt.
    repository.commitFile(QStringLiteral("a.txt"), "feature edit\n", QStringLiteral("feature changes a"));
    repository.git({ "switch", "--quiet", "main" });
    StandInPrograms programs;
    // Only the run whose arguments contain --no-overwrite-ignore makes the edit. Other runs pass
    // straight to the real git, so the checks before the merge still see a clean file.
    const auto git = programs.script(QStringLiteral("git"),
        "case \"$*\" in *--no-overwrite-ignore*) printf 'edited meanwhile\\n' > '"
            + QFile::encodeName(repository.path(QStringLiteral("a.txt"))) + "';; esac\nexec '"
            + QFile::encodeName(realGit()) + "' \"$@\"\n");
    const QString before = repository.head();
    const QByteArray index = liveIndex(repository);
    const MergeRequest request = mergeFeature(repository);

    const GitWriteResult result = execute(request, {}, processRunner(git));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    // The message is built from git's refusal: it names the file and tells the user what to do
    // with the changes.
    EXPECT_EQ(result.message,
        "Git did not merge: your local changes to a.txt would be overwritten. Git changed nothing; commit or stash "
        "those changes, then merge again.");
    EXPECT_TRUE(result.details.contains(QStringLiteral("a.txt"))) << result.details.toStdString();
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(liveIndex(repository), index);
    // The edit is the user's only copy, so its survival matters as much as the unchanged index.
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "edited meanwhile\n");
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// A stand-in git that sleeps before or after the real merge, so that a cancel lands on one side of it.
struct CancelCase {
    std::string name;
    // Shell text with two placeholders, @STARTED@ for the marker file and @GIT@ for the real git;
    // the test fills them in, as both paths are known only at run time.
    QByteArray script;
    bool noFastForward;
    QString message;
    GitWriteOutcome outcome;
    // Where HEAD is afterwards: the old head, the incoming commit, or a merge commit of both.
    Proof proof;
};

void PrintTo(const CancelCase& test, std::ostream* out)
{
    *out << test.name;
}

class CancelledMerge : public testing::TestWithParam<CancelCase> { };

// The answer to a cancel depends on what the repository holds and not on the cancel itself: if git
// had already moved HEAD, the write is a success.
TEST_P(CancelledMerge, IsJudgedByTheFreshRead)
{
    const CancelCase& test = GetParam();
    const TestRepository repository = mergeRepository(Divergence::FeatureAhead);
    StandInPrograms programs;
    const QString started = programs.path(QStringLiteral("started"));
    QByteArray script = test.script;
    // The paths go into the script in the encoding of file names, the form in which the shell uses
    // them.
    script.replace("@STARTED@", QFile::encodeName(started));
    script.replace("@GIT@", QFile::encodeName(realGit()));
    const auto git = programs.script(QStringLiteral("git"), script);
    const QString before = repository.head();
    const MergeRequest request = mergeFeature(repository, test.noFastForward);
    CancellationSource source;

    auto running = std::async(std::launch::async, [&] { return execute(request, source.token(), processRunner(git)); });
    // The marker shows that the script has reached its side of the merge, so the cancel below
    // comes at the intended moment. If the write ends early, the loop ends too.
    while (!QFile::exists(started) && running.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) { }
    source.cancel();
    const GitWriteResult result = running.get();

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    // The checks follow HEAD alone here; the clean status below covers the index and the working
    // files in all three cases.
    switch (test.proof) {
    case Proof::FastForward: EXPECT_EQ(repository.head(), featureHead(repository)); break;
    case Proof::MergeCommit:
        EXPECT_EQ(result.commitId, std::optional<QString>(repository.head()));
        EXPECT_EQ(
            repository.git({ "show", "-s", "--format=%P", "HEAD" }).text(), before + u' ' + featureHead(repository));
        break;
    default: EXPECT_EQ(repository.head(), before);
    }
    EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// In the first script the marker and the sleep come before the real git, so nothing has changed
// yet. In the other two git runs as a child without exec, so the script regains control after it
// and sleeps with the merge already done. The last row asks for a merge commit because this
// history would otherwise fast-forward.
INSTANTIATE_TEST_SUITE_P(Moments, CancelledMerge,
    testing::Values(
        CancelCase { "BeforeGitChangedAnything",
            "case \"$*\" in *--no-overwrite-ignore*) touch '@STARTED@'; sleep 60;; esac\nexec '@GIT@' \"$@\"\n", false,
            "Merge stopped; verification found the branch and working tree unchanged.", GitWriteOutcome::Cancelled,
            Proof::Unchanged },
        CancelCase { "AfterGitFastForwarded",
            "case \"$*\" in *--no-overwrite-ignore*) '@GIT@' \"$@\"; touch '@STARTED@'; sleep 60;; *) exec '@GIT@' "
            "\"$@\";; esac\n",
            false, "Fast-forward completed and was verified after interruption.", GitWriteOutcome::Succeeded,
            Proof::FastForward },
        CancelCase { "AfterGitCommittedTheMerge",
            "case \"$*\" in *--no-overwrite-ignore*) '@GIT@' \"$@\"; touch '@STARTED@'; sleep 60;; *) exec '@GIT@' "
            "\"$@\";; esac\n",
            true, "Merge commit completed and was verified after interruption.", GitWriteOutcome::Succeeded,
            Proof::MergeCommit }),
    CaseName());

} // namespace
