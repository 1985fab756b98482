// Writes through the router on real repositories: the commit, whole-file staging and partial patches.

#include "Infrastructure/Git/Write/GitWriteRouter.h"

#include "Domain/Presentation/Diff/HunkPatch.h"
#include "Domain/Presentation/Text/CommitOutcomeText.h"
#include "Domain/Presentation/Text/IndexOutcomeText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Index/GitEditorResolver.h"
#include "Infrastructure/Git/Index/IndexStagingWriter.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/RealWriteStateReader.h"
#include "Support/RoutedWrites.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <future>
#include <vector>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// The snapshot is read at the moment of the call, so the request agrees with the repository. Tests
// that need an outdated snapshot build their request themselves. Note that amend comes before
// finishesMerge in the parameters, while the initializers below must follow the order of the
// fields.
GitWriteResult commit(
    const TestRepository& repository, const QString& message, bool amend = false, bool finishesMerge = false)
{
    return execute(CommitRequest { .common = { .expected = plannedOn(repository) },
        .message = message,
        .finishesMerge = finishesMerge,
        .amend = amend });
}

// Like commit(), this plans on the state at the time of the call, so a refusal comes from the
// paths and not from an outdated snapshot.
GitWriteResult stage(const TestRepository& repository, const QStringList& paths)
{
    QList<GitPath> gitPaths;
    for (const QString& path : paths)
        gitPaths << GitPath::fromText(path);
    return execute(StageRequest { .common = { .expected = plannedOn(repository) }, .paths = gitPaths });
}

// Follows one commit from end to end: the stored message, the parent, the reflog entry and the
// traces that must be gone afterwards.
TEST(GitWriteRouterCommitTest, ACrLfMessageCommitsExactlyWithTheMarkedReflogSubject)
{
    const TestRepository repository = stagedChange();
    const QString before = repository.head();

    // The message has Windows line ends, an empty line and a line that starts with #, which git's
    // usual cleanup of an edited message would remove.
    const GitWriteResult result = commit(repository, QStringLiteral("Subject\r\n\r\n# kept\r\n"));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, CommitOutcomeText::created());
    EXPECT_EQ(result.commitId, repository.head());
    // The line ends became LF and the # line survived. The stored message ends with one newline
    // and git log adds another, hence the two at the end.
    EXPECT_EQ(repository.git({ "log", "-1", "--format=%B" }).standardOutput, QByteArray("Subject\n\n# kept\n\n"));
    EXPECT_EQ(repository.git({ "rev-parse", "HEAD^" }).text(), before);
    const QString subject = repository.git({ "reflog", "-1", "--format=%gs" }).text();
    // The reflog subject carries a marker with 32 hexadecimal digits in front of the commit's own
    // subject. The digits are matched by shape, because their value is not known to the test.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^orvo-commit-[0-9a-f]{32}: Subject$")).match(subject).hasMatch())
        << subject.toStdString();
    // Neither a private index nor the lock may outlive the write, and the real index must agree
    // with the new commit.
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(repository.gitDir()).filePath("index.lock")));
    EXPECT_TRUE(staged(repository).isEmpty());
}

TEST(GitWriteRouterCommitTest, AStaleIndexLockIsNamedAndLeftAsItIs)
{
    const TestRepository repository = stagedChange();
    const QString lock = QDir(repository.gitDir()).filePath("index.lock");
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text lets the test notice if the lock was replaced by another one of the same name,
    // which a check for existence would miss.
    file.write("left by a crash");
    file.close();
    // The bytes are compared instead of a listing, so even a rewrite with the same entries would
    // show.
    const QByteArray index = bytesOf(QDir(repository.gitDir()).filePath("index"));

    const GitWriteResult result = commit(repository, QStringLiteral("Change"));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message, WriteOutcomeText::indexLocked());
    EXPECT_TRUE(result.message.endsWith(QStringLiteral("Orvo never removes it on its own.")));
    EXPECT_EQ(bytesOf(lock), QByteArray("left by a crash"));
    EXPECT_EQ(bytesOf(QDir(repository.gitDir()).filePath("index")), index);
}

TEST(GitWriteRouterCommitTest, ARefusingCommitMsgHookShowsItsOutputWithTokensHidden)
{
    const TestRepository repository = stagedChange();
    const QString before = repository.head();
    // A made-up value in the form of a GitHub token, a prefix and 36 characters, so that the
    // redaction has something to recognise.
    const QByteArray token = "ghp_" + QByteArray(36, 'x');
    // The hook writes the token to its error output and then fails, so the text takes the path by
    // which hook output reaches the user.
    hook(repository, "commit-msg", "#!/bin/sh\necho \"rejected: " + token + "\" >&2\nexit 1\n");
    const QByteArray index = bytesOf(QDir(repository.gitDir()).filePath("index"));

    const GitWriteResult result = commit(repository, QStringLiteral("Change"));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        "Git rejected the commit. Check the hook or signing output below. Your message and original index are kept.");
    EXPECT_TRUE(result.details.contains(QStringLiteral("[redacted]"))) << result.details.toStdString();
    // Finding the placeholder is not enough, since the token could still appear elsewhere in the
    // details.
    EXPECT_FALSE(result.details.contains(QString::fromLatin1(token)));
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(bytesOf(QDir(repository.gitDir()).filePath("index")), index);
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
}

// The write runs on a second thread and is cancelled only once the hook is known to run.
// Afterwards the hook process, the private index and the lock must be gone, and HEAD and the index
// must be as before.
TEST(GitWriteRouterCommitTest, CancellingDuringALongPreCommitHookLeavesNothingRunning)
{
    const TestRepository repository = stagedChange();
    const QString before = repository.head();
    const QString started = repository.path("hook-started");
    // The hook writes its process id to a temporary name and then renames the file. When the final
    // name appears its content is therefore complete, and the long sleep keeps the hook busy for
    // the cancellation.
    hook(repository, "pre-commit",
        "#!/bin/sh\necho $$ > '" + QFile::encodeName(started) + ".tmp'\nmv '" + QFile::encodeName(started) + ".tmp' '"
            + QFile::encodeName(started) + "'\nsleep 30\n");
    // A refresh can rewrite the index with new file times. Doing it before the bytes are read
    // keeps that from looking like a change made by the write.
    repository.git({ "update-index", "--refresh" });
    const QByteArray index = bytesOf(QDir(repository.gitDir()).filePath("index"));
    const auto expected = plannedOn(repository);
    CancellationSource source;

    // The policy async makes sure a thread is started; a deferred call would not run until get().
    // The lambda uses locals by reference, which holds because get() is called before they go out
    // of scope.
    auto running = std::async(std::launch::async, [&] {
        return execute(
            CommitRequest { .common = { .expected = expected }, .message = QStringLiteral("Change") }, source.token());
    });
    // Each round waits up to 20 ms for the result. The loop also ends when the write finishes
    // early, so a hook that was never started leads to a failed check and not to an endless wait.
    while (!QFile::exists(started) && running.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) { }
    source.cancel();
    const GitWriteResult result = running.get();

    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
    EXPECT_EQ(result.message, CommitOutcomeText::canceledWithoutCommit());
    const pid_t hookProcess = bytesOf(started).trimmed().toInt();
    // This has to stop the test: kill with process id 0 addresses the caller's own process group
    // and would succeed, which says nothing about the hook.
    ASSERT_GT(hookProcess, 0);
    // Signal 0 is not delivered and only asks whether the process exists. A nonzero answer here
    // means that it is gone.
    EXPECT_NE(::kill(hookProcess, 0), 0);
    EXPECT_EQ(repository.head(), before);
    EXPECT_FALSE(QFile::exists(QDir(repository.gitDir()).filePath("index.lock")));
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
    EXPECT_EQ(bytesOf(QDir(repository.gitDir()).filePath("index")), index);
}

TEST(GitWriteRouterCommitTest, FinishingAMergeRecordsBothParentsInOrder)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.git({ "switch", "-c", "side" });
    const QString incoming = repository.commitFile("b.txt", "1\n", "side");
    repository.git({ "switch", "main" });
    // The commit on main makes the two branches diverge, so the merge has two different parents to
    // record.
    const QString before = repository.commitFile("c.txt", "1\n", "main");
    // With --no-commit the merge stops just before its commit and leaves MERGE_HEAD for the router
    // to finish.
    repository.git({ "merge", "--no-ff", "--no-commit", "side" });

    const GitWriteResult result = commit(repository, QStringLiteral("Merge side"), false, true);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, CommitOutcomeText::mergeCommitCreated());
    // The branch's own commit must come first and the merged one second, since git reads the first
    // parent as the line the branch followed.
    EXPECT_EQ(repository.git({ "log", "-1", "--format=%P" }).text(), before + " " + incoming);
    // A leftover MERGE_HEAD would make git treat the merge as still in progress.
    EXPECT_FALSE(QFile::exists(QDir(repository.gitDir()).filePath("MERGE_HEAD")));
}

TEST(GitWriteRouterCommitTest, FinishingAMergeWithAConflictLeftIsRefused)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.git({ "switch", "-c", "side" });
    // Both branches change the same line of a.txt, which the merge cannot resolve.
    repository.commitFile("a.txt", "side\n", "side");
    repository.git({ "switch", "main" });
    const QString before = repository.commitFile("a.txt", "main\n", "main");
    // The merge is expected to fail with a conflict, so it is run through tryGit, which hands back
    // the exit code.
    repository.tryGit({ "merge", "side" });

    const GitWriteResult result = commit(repository, QStringLiteral("Merge side"), false, true);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message, WriteOutcomeText::mergeConflictsLeft());
    EXPECT_EQ(repository.head(), before);
}

// The last commit of a shallow clone has a parent that the clone does not hold. The amendment is
// refused with a sentence about that, and neither HEAD nor the reflog may move.
TEST(GitWriteRouterCommitTest, AmendingAcrossAShallowBoundaryIsRefusedBeforeGitRuns)
{
    const TestRepository origin;
    origin.commitFile("a.txt", "1\n", "first");
    origin.commitFile("a.txt", "2\n", "second");
    QTemporaryDir folder;
    const QString clone = folder.filePath("clone");
    TestRepository::runGit(folder.path(), { "clone", "--depth", "1", "file://" + origin.root(), clone });
    // The clone takes the place of a fresh repository, so that the helpers drive it.
    TestRepository shallow;
    // The folder has to go first, since a rename does not replace an existing directory.
    QDir(shallow.root()).removeRecursively();
    ASSERT_TRUE(QDir().rename(clone, shallow.root()));
    const QString before = shallow.head();
    // The reflog is kept as well: an amendment that was made and then undone would leave HEAD
    // equal but add entries here.
    const QString reflog = shallow.git({ "reflog" }).text();

    const GitWriteResult result = commit(shallow, QStringLiteral("Rewritten"), true);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message, CommitOutcomeText::shallowAmend());
    EXPECT_EQ(shallow.head(), before);
    EXPECT_EQ(shallow.git({ "reflog" }).text(), reflog);
}

TEST(GitWriteRouterCommitTest, AmendingKeepsTheParentsOfTheLastCommit)
{
    const TestRepository repository;
    const QString first = repository.commitFile("a.txt", "1\n", "first");
    repository.commitFile("a.txt", "2\n", "second");
    repository.write("b.txt", "new\n");
    // A newly staged file makes the amendment change the tree too, not just the message.
    repository.git({ "add", "b.txt" });

    const GitWriteResult result = commit(repository, QStringLiteral("Second, amended"), true);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, CommitOutcomeText::amended());
    // The parent is the first commit and not the replaced second one, so the amendment took its
    // place instead of being added on top.
    EXPECT_EQ(repository.git({ "log", "-1", "--format=%P" }).text(), first);
    EXPECT_EQ(repository.git({ "show", "HEAD:b.txt" }).text(), "new");
}

TEST(GitWriteRouterCommitTest, OutputPastTheLimitKeepsTheIndex)
{
    const TestRepository repository = stagedChange();
    const QString before = repository.head();
    // The hook writes 200000 bytes and then fails. That is about three times the limit of 65536
    // given to the runner below.
    hook(repository, "pre-commit", "#!/bin/sh\nhead -c 200000 /dev/zero | tr '\\0' x >&2\nexit 1\n");
    const QByteArray index = bytesOf(QDir(repository.gitDir()).filePath("index"));

    const GitWriteResult result = execute(
        CommitRequest { .common = { .expected = plannedOn(repository) }, .message = QStringLiteral("Change") }, {},
        processRunner(std::make_shared<GitExecutable>(), 65536));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    // The hook also exits with 1, yet the message is the one about the amount of output and not
    // the one for a refusing hook.
    EXPECT_EQ(result.message,
        "Git produced too much output. The original index is unchanged; review your Git tools before retrying.");
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(bytesOf(QDir(repository.gitDir()).filePath("index")), index);
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
}

// Read as a git pattern, star*.txt matches both files. Both are changed, so a name passed on as a
// pattern would stage starX.txt as well.
TEST(GitWriteRouterStageTest, AStarInANameStagesOnlyThatFile)
{
    const TestRepository repository;
    repository.write("star*.txt", "1\n");
    repository.write("starX.txt", "1\n");
    repository.commitAll("first");
    repository.write("star*.txt", "2\n");
    repository.write("starX.txt", "2\n");

    const GitWriteResult result = stage(repository, { "star*.txt" });

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, IndexOutcomeText::wholeFilesStaged());
    EXPECT_EQ(repository.git({ "-c", "core.quotePath=false", "diff", "--cached", "--name-only" }).text(), "star*.txt");
}

// Only the index goes back to the last commit; the changed content of a.txt must stay on disk.
TEST(GitWriteRouterStageTest, UnstagingKeepsTheWorkingFile)
{
    const TestRepository repository = stagedChange();

    const GitWriteResult result = execute(
        UnstageRequest { .common = { .expected = plannedOn(repository) }, .paths = { GitPath::fromText("a.txt") } });

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, IndexOutcomeText::filesUnstaged());
    EXPECT_TRUE(staged(repository).isEmpty());
    EXPECT_EQ(repository.read("a.txt"), QByteArray("2\n"));
}

TEST(GitWriteRouterStageTest, ASubmoduleWithOnlyInnerEditsIsNamed)
{
    const TestRepository inner;
    inner.commitFile("in.txt", "1\n", "inner");
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    // Git refuses file addresses for submodules by default, so the permission is given for this
    // one command.
    repository.git({ "-c", "protocol.file.allow=always", "submodule", "--quiet", "add", inner.root(), "sub" });
    repository.git({ "commit", "-m", "add sub" });
    // The edit is not committed inside the submodule, so its HEAD still equals the recorded
    // commit. The superproject has nothing it could stage for sub, and the user is told where the
    // change can be committed.
    QFile edited(repository.path("sub/in.txt"));
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("2\n");
    // Closing writes out the buffered bytes, so git sees the change when the request runs.
    edited.close();
    const QByteArray index = bytesOf(QDir(repository.gitDir()).filePath("index"));

    const GitWriteResult result = stage(repository, { "sub" });

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        "Only files inside these submodules changed: sub. Open each to stage and commit them there; the original "
        "index is unchanged.");
    EXPECT_EQ(bytesOf(QDir(repository.gitDir()).filePath("index")), index);
}

// The attribute names a filter that has no configuration. Git would then add the file's full
// content without an error, so the refusal has to come from the application.
TEST(GitWriteRouterStageTest, FilesForAnLfsFilterGitDoesNotHaveAreRefused)
{
    const TestRepository repository;
    repository.write(".gitattributes", "*.bin filter=lfs\n");
    repository.commitAll("attributes");
    repository.write("a.bin", "large\n");
    const QByteArray index = bytesOf(QDir(repository.gitDir()).filePath("index"));

    const GitWriteResult result = stage(repository, { "a.bin" });

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message, IndexOutcomeText::lfsNotSetUp());
    EXPECT_EQ(bytesOf(QDir(repository.gitDir()).filePath("index")), index);
}

TEST(GitWriteRouterStageTest, ANestedRepositoryNotListedAsSubmoduleIsRefusedAfterAdd)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    TestRepository::runGit(repository.root(), { "init", "-q", "-b", "main", "nested" });
    // The nested repository needs a commit, because git can add it as a gitlink only when there is
    // one to record.
    TestRepository::runGit(repository.path("nested"), { "commit", "-q", "--allow-empty", "-m", "inner" });
    const QByteArray index = bytesOf(QDir(repository.gitDir()).filePath("index"));

    // The trailing slash is the form in which git's status lists an untracked nested repository.
    const GitWriteResult result = stage(repository, { "nested/" });

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, IndexOutcomeText::nestedRepository());
    EXPECT_EQ(bytesOf(QDir(repository.gitDir()).filePath("index")), index);
    // The result of the add stays in a private index, which has to be removed when the outcome is
    // refused.
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
}

// Calls the staging writer directly with a transaction of its own. Since a.txt is already staged
// as it is on disk, adding it again changes nothing, and the writer must report that instead of
// success.
TEST(GitWriteRouterStageTest, StagingWhatIsAlreadyStagedPublishesNothing)
{
    const TestRepository repository = stagedChange();
    repository.git({ "update-index", "--refresh" });
    const RepositorySnapshot state = *plannedOn(repository);
    // The writer is put together from a runner for git and a publisher that compares the
    // repository with the expected state.
    const IndexStagingWriter writer(WriteCommandRunner(PresetGitRunner(processRunner(), LocalGitPreset::plain())),
        IndexPublisher(ExpectedStateCheck(Orvo::Tests::realWriteStateReader())));
    const std::unique_ptr<IndexTransaction> transaction = IndexTransaction::tryBegin(repository.gitDir());
    // tryBegin may give nothing, and the next line uses the pointer.
    ASSERT_TRUE(transaction);
    // The copy comes before the staging, so the writer works on the present index content within
    // the transaction.
    transaction->copy({});

    const GitWriteResult result = writer.stage({ GitPath::fromText("a.txt") }, true, state, *transaction, {});

    // The whole result is compared, so any extra details would fail the test too.
    EXPECT_EQ(result, GitWriteResult::rejected(WriteOutcomeText::indexNotVerified()))
        << result.toString().toStdString();
}

// Before the first commit there is no HEAD to take the old entry from. Unstaging must drop the
// entry from the index altogether and leave the file alone.
TEST(GitWriteRouterStageTest, UnstagingBeforeTheFirstCommitKeepsTheFile)
{
    const TestRepository repository;
    repository.write("a.txt", "1\n");
    repository.git({ "add", "a.txt" });

    const GitWriteResult result = execute(
        UnstageRequest { .common = { .expected = plannedOn(repository) }, .paths = { GitPath::fromText("a.txt") } });

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_TRUE(repository.git({ "ls-files" }).text().isEmpty());
    EXPECT_EQ(repository.read("a.txt"), QByteArray("1\n"));
}

// The path is fixed, so patches passed in must be for f.txt. The flag lines says whether single
// lines or a whole hunk were chosen, and the wording of the answer follows it.
GitWriteResult applyPatch(const TestRepository& repository, const QString& patch, PatchAction action, bool lines)
{
    return execute(PatchRequest { .common = { .expected = plannedOn(repository) },
        .path = GitPath::fromText("f.txt"),
        .patch = patch,
        .action = action,
        .lines = lines });
}

TEST(GitWriteRouterPatchTest, StagingOneAddedLineLeavesTheWorkingFile)
{
    const TestRepository repository;
    repository.commitFile("f.txt", "a\n", "first");
    repository.write("f.txt", "b\n");
    const DiffPresentation shown = workingDiff(repository, "f.txt");
    // The diff removes a and adds b, but only the added row is chosen. The removal is left out of
    // the patch, so a stays as context.
    const QString patch
        = HunkPatch::forRows(shown.lines, rowsOf(shown, { "+b" }), GitPath::fromText("f.txt"), PatchAction::Stage);

    const GitWriteResult result = applyPatch(repository, patch, PatchAction::Stage, true);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Lines staged; the rest of the file is unchanged.");
    // The index now holds a followed by b, a content that exists neither in the last commit nor on
    // disk. This shows that the chosen line was staged and not the file.
    EXPECT_EQ(repository.git({ "show", ":f.txt" }).standardOutput, QByteArray("a\nb\n"));
    EXPECT_EQ(repository.read("f.txt"), QByteArray("b\n"));
}

TEST(GitWriteRouterPatchTest, ASelectionSpanningTwoHunksStagesBoth)
{
    QByteArray before;
    QByteArray after;
    for (int line = 1; line <= 20; ++line) {
        before += QByteArray::number(line) + "\n";
        after += (line == 2 || line == 18 ? QByteArray("changed ") : QByteArray()) + QByteArray::number(line) + "\n";
    }
    const TestRepository repository;
    repository.commitFile("f.txt", before, "first");
    repository.write("f.txt", after);
    const DiffPresentation shown = workingDiff(repository, "f.txt");
    const QString patch = HunkPatch::forRows(shown.lines, rowsOf(shown, { "+changed 2", "+changed 18", "-2", "-18" }),
        GitPath::fromText("f.txt"), PatchAction::Stage);

    const GitWriteResult result = applyPatch(repository, patch, PatchAction::Stage, true);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    // Every changed row was chosen, so the staged content must equal the whole new file.
    EXPECT_EQ(repository.git({ "show", ":f.txt" }).standardOutput, after);
}

TEST(GitWriteRouterPatchTest, AStaleHunkIsRefusedAndTheIndexKept)
{
    const TestRepository repository;
    repository.commitFile("f.txt", "a\n", "first");
    repository.write("f.txt", "b\n");
    const DiffPresentation shown = workingDiff(repository, "f.txt");
    const QString patch = HunkPatch::forRows(
        shown.lines, rowsOf(shown, { "-a", "+b" }), GitPath::fromText("f.txt"), PatchAction::Stage);
    // The patch expects a in the index. Staging c takes that line away, and writing d keeps a
    // difference between the index and the file.
    repository.write("f.txt", "c\n");
    repository.git({ "add", "f.txt" });
    repository.write("f.txt", "d\n");
    const QByteArray index = bytesOf(QDir(repository.gitDir()).filePath("index"));

    // applyPatch reads a new snapshot, so the check for outside changes has nothing to object to.
    // The refusal comes from the patch no longer fitting.
    const GitWriteResult result = applyPatch(repository, patch, PatchAction::Stage, false);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        "Git could not apply that hunk to the index; the file changed since its diff was shown. Refresh and try "
        "again.");
    EXPECT_EQ(bytesOf(QDir(repository.gitDir()).filePath("index")), index);
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
}

// The patch is built for Discard and applied in the same sense: the shown change from a to b is
// taken back on disk.
TEST(GitWriteRouterPatchTest, DiscardingAHunkChangesOnlyTheWorkingFile)
{
    const TestRepository repository;
    repository.commitFile("f.txt", "a\n", "first");
    repository.write("f.txt", "b\n");
    const DiffPresentation shown = workingDiff(repository, "f.txt");
    const QString patch = HunkPatch::forRows(
        shown.lines, rowsOf(shown, { "-a", "+b" }), GitPath::fromText("f.txt"), PatchAction::Discard);

    const GitWriteResult result = applyPatch(repository, patch, PatchAction::Discard, false);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, IndexOutcomeText::taken(PatchAction::Discard, false));
    EXPECT_EQ(repository.read("f.txt"), QByteArray("a\n"));
}

// The router used here has no synchronisation writer. A sync request must then get a plain refusal
// as its answer.
TEST(GitWriteRouterTest, ASyncRequestWithoutASyncWriterIsUnavailable)
{
    const TestRepository repository = stagedChange();
    const GitWriteResult result = execute(SyncRequest { .common = { .expected = plannedOn(repository) } });
    EXPECT_EQ(result, GitWriteResult::rejected(QStringLiteral("Synchronization is unavailable.")));
}

TEST(GitWriteRouterTest, ARequestCancelledBeforeItStartsRunsNothing)
{
    const TestRepository repository = stagedChange();
    const QString before = repository.head();
    CancellationSource source;
    // The source is cancelled before its token is handed over, so the write meets the cancellation
    // at its first check.
    source.cancel();

    const GitWriteResult result = execute(
        CommitRequest { .common = { .expected = plannedOn(repository) }, .message = QStringLiteral("Change") },
        source.token());

    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled);
    EXPECT_EQ(result.message, "Operation canceled. The original index is unchanged.");
    EXPECT_EQ(repository.head(), before);
}

TEST(GitWriteRouterTest, AHeadMovedSinceTheSnapshotRefusesTheWrite)
{
    const TestRepository repository = stagedChange();
    const auto expected = plannedOn(repository);
    // The snapshot was taken before this commit, so it names a HEAD that is no longer current.
    // Without the comparison the message would end up on a state the user has not seen.
    repository.git({ "commit", "-m", "elsewhere" });

    const GitWriteResult result
        = execute(CommitRequest { .common = { .expected = expected }, .message = QStringLiteral("Change") });

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        "The branch or staged content changed outside Orvo. Review the refreshed status before trying again.");
    // The refusal comes with its sentence alone and passes on no output of git.
    EXPECT_TRUE(result.details.isEmpty());
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
}

TEST(GitWriteRouterTest, AMissingGitOrAVanishedRepositoryChangesNothing)
{
    const TestRepository repository = stagedChange();
    const QString before = repository.head();
    const QByteArray index = bytesOf(QDir(repository.gitDir()).filePath("index"));
    // The request is planned while git still works; only its execution meets the missing program.
    const GitWriteRequest request
        = CommitRequest { .common = { .expected = plannedOn(repository) }, .message = QStringLiteral("Change") };

    const GitWriteResult missingGit
        = execute(request, {}, processRunner(repository.path(QStringLiteral("no-such-git"))));

    EXPECT_EQ(missingGit, GitWriteResult::rejected(WriteOutcomeText::couldNotComplete()))
        << missingGit.toString().toStdString();
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(bytesOf(QDir(repository.gitDir()).filePath("index")), index);

    QTemporaryDir elsewhere;
    // The snapshot is shared as read-only, so a copy is changed. Only the folders differ, which
    // leaves a state that was valid once but points to a place that does not exist.
    auto moved = std::make_shared<RepositorySnapshot>(*request.common().expected);
    moved->root = elsewhere.filePath(QStringLiteral("gone"));
    moved->gitDirectory = moved->root + QStringLiteral("/.git");
    const GitWriteResult vanished
        = execute(CommitRequest { .common = { .expected = moved }, .message = QStringLiteral("Change") });

    EXPECT_EQ(vanished.outcome, GitWriteOutcome::Rejected) << vanished.toString().toStdString();
    EXPECT_TRUE(vanished.details.isEmpty());
}

// A path given twice is kept at its first position, so a, b, a becomes a, b. Each path ends with a
// NUL, the form git reads for lists of paths that may contain any other character.
TEST(GitWriteRouterTest, PathsAreEncodedOnceEachInOrder)
{
    const QByteArray encoded
        = WriteCommandRunner::encodePaths({ GitPath::fromText("a"), GitPath::fromText("b"), GitPath::fromText("a") });
    // The length is given because the bytes contain NULs; without it the array would end after a.
    EXPECT_EQ(encoded, QByteArray("a\0b\0", 4));
}

} // namespace

namespace {

// A request of one kind, planned on a snapshot of a repository whose HEAD is head.
struct KindCase {
    std::string name;
    // A function and not a finished request, because the snapshot and the commit exist only once
    // the test has made its repository.
    std::function<GitWriteRequest(const std::shared_ptr<const RepositorySnapshot>& snapshot, const QString& head)>
        request;
};

void PrintTo(const KindCase& kindCase, std::ostream* out)
{
    *out << kindCase.name;
}

// The remote kinds: each reaches the synchronisation writer as it was given, before any local gate.
class SynchronizedKind : public ::testing::TestWithParam<KindCase> { };

// A recording writer takes the place of the real one. The test checks both directions: the request
// arrives unchanged and the writer's answer comes back unchanged.
TEST_P(SynchronizedKind, GoesToTheSyncWriterAsGiven)
{
    const TestRepository repository = stagedChange();
    // Declared before the router, whose callback fills it by reference.
    std::vector<GitWriteRequest> received;
    const GitWriteResult answer { .outcome = GitWriteOutcome::Succeeded, .message = QStringLiteral("Synchronized.") };
    const GitWriteRouter router(processRunner(), [&](const GitWriteRequest& request, const CancellationToken&) {
        received.push_back(request);
        return answer;
    });
    const GitWriteRequest request = GetParam().request(plannedOn(repository), repository.head());

    EXPECT_EQ(router.execute(request, {}), answer);
    // Exactly one call is allowed, and the assertion also keeps front() from being used on an
    // empty vector.
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received.front(), request);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SynchronizedKind,
    ::testing::Values(KindCase { "Sync",
                          [](const auto& snapshot, const QString&) -> GitWriteRequest {
                              return SyncRequest { .common = { .expected = snapshot }, .action = SyncAction::Push };
                          } },
        KindCase { "Publish",
            [](const auto& snapshot, const QString&) -> GitWriteRequest {
                return PublishRequest { .common = { .expected = snapshot } };
            } },
        KindCase { "RemoteBranchDelete",
            [](const auto& snapshot, const QString&) -> GitWriteRequest {
                return RemoteBranchDeleteRequest {
                    .common = { .expected = snapshot }, .remote = "origin", .name = "x"
                };
            } },
        KindCase { "RemoteTag",
            [](const auto& snapshot, const QString&) -> GitWriteRequest {
                return RemoteTagRequest { .common = { .expected = snapshot }, .remote = "origin", .name = "v1" };
            } },
        KindCase { "LfsDownload",
            [](const auto& snapshot, const QString& head) -> GitWriteRequest {
                // The download is asked for a commit by id, so this case is the one that uses the
                // head passed to the function.
                return LfsDownloadRequest { .common = { .expected = snapshot }, .remote = "origin", .commit = head };
            } },
        // Without a snapshot: the local gates would refuse it, the synchronisation writer takes it.
        KindCase { "SubmoduleUpdateUnplanned",
            [](const auto&, const QString&) -> GitWriteRequest {
                return SubmoduleUpdateRequest { .common = { .expected = nullptr } };
            } }),
    CaseName());

} // namespace

namespace {

// Each case sets either a command or a problem, and the other stays empty, just as the resolver is
// expected to answer.
struct EditorCase {
    const char* name;
    // Stands for the environment; a name that is missing here counts as a variable that is not
    // set.
    QMap<QString, QString> variables;
    // core.editor, when set.
    const char* configured;
    std::optional<QString> command;
    std::optional<QString> problem;
};

[[maybe_unused]] void PrintTo(const EditorCase& test, std::ostream* out)
{
    *out << test.name;
}

class GitEditorResolverTest : public ::testing::TestWithParam<EditorCase> { };

TEST_P(GitEditorResolverTest, FollowsGitsOrderAndRefusesTerminalEditors)
{
    const TestRepository repository;
    if (GetParam().configured)
        repository.git({ "config", "core.editor", GetParam().configured });
    const QMap<QString, QString> variables = GetParam().variables;
    // The resolver gets its variables through a function, so the editor settings of the machine
    // that runs the tests do not take part.
    const GitEditorResolver resolver(WriteCommandRunner(PresetGitRunner(processRunner(), LocalGitPreset::plain())),
        [variables](const QString& name) -> std::optional<QString> {
            // An unset variable must be told apart from one that is set but blank, and value()
            // alone would give an empty string for both.
            if (!variables.contains(name))
                return std::nullopt;
            return variables.value(name);
        });

    const GitEditorResolver::Editor editor = resolver.resolve(repository.root(), {});

    EXPECT_EQ(editor.command, GetParam().command);
    EXPECT_EQ(editor.problem, GetParam().problem);
}

// The two sentences separate an editor that was found but cannot be used from the case where none
// was found.
const QString terminalProblem = QStringLiteral(
    "The configured editor needs a terminal. Configure a graphical Git core.editor with its wait option.");
const QString missingProblem = QStringLiteral(
    "Configure a graphical Git core.editor with its wait option (for example, code --wait), then try again.");

// GIT_EDITOR wins over core.editor, and core.editor over VISUAL: with gedit configured, the vim in
// VISUAL is not looked at and causes no problem. An EDITOR of two spaces counts as no editor, so
// it gives the sentence about a missing one.
INSTANTIATE_TEST_SUITE_P(Editors, GitEditorResolverTest,
    ::testing::Values(EditorCase { "VisualWhenNothingElse", { { "VISUAL", "code --wait" } }, nullptr,
                          QStringLiteral("code --wait"), std::nullopt },
        EditorCase { "TerminalEditor", { { "EDITOR", "vim" } }, nullptr, std::nullopt, terminalProblem },
        EditorCase { "ConfiguredBeforeVisual", { { "VISUAL", "vim" } }, "gedit --wait", QStringLiteral("gedit --wait"),
            std::nullopt },
        EditorCase { "GitEditorFirst", { { "GIT_EDITOR", "kate --block" } }, "gedit --wait",
            QStringLiteral("kate --block"), std::nullopt },
        EditorCase { "Nothing", {}, nullptr, std::nullopt, missingProblem },
        EditorCase { "Blank", { { "EDITOR", "  " } }, nullptr, std::nullopt, missingProblem }),
    [](const ::testing::TestParamInfo<EditorCase>& info) { return std::string(info.param.name); });

} // namespace
