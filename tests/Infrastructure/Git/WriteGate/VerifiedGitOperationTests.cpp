/*
 * Drives VerifiedGitOperation::run with small step, verify and fallback functions, and
 * StoppedWriteLock with files in temporary folders. The step's result or its exception goes to
 * verify, whose answer is the one returned; fallback is asked when verify itself throws. When the
 * step was stopped, the locks it left are removed before verify looks, except those already there
 * when the StoppedWriteLock was built, so that object has to exist before the step starts. The
 * last tests check the details text that is filled in when git printed nothing.
 */
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"
#include "Support/Edited.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::GitWriteOutcome;
using Orvo::Domain::GitWriteResult;
using Orvo::Domain::OperationCanceledException;
using Orvo::Domain::RepositorySnapshot;
using Orvo::Tests::fullRead;
using Orvo::Tests::gitFile;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

using namespace std::chrono_literals;

// Creates the missing folders first, since opening a file does not. An existing file is emptied. A
// failed open ends only this function and marks the test as failed; the caller goes on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A stand-in for git that creates the lock files a reset takes, says so on a marker, and then waits to be ended.
QString lockingProgram(const QTemporaryDir& folder, const TestRepository& repository, const char* tail)
{
    // In the shell, ": > file" creates an empty file. The marker "ready" is written last, so
    // whoever sees it knows that all three lock files exist. The tail then decides how the program
    // ends: by waiting to be stopped or with an exit code.
    const QByteArray git = QFile::encodeName(repository.gitDir());
    return Orvo::Tests::makeExecutable(folder.filePath(QStringLiteral("git")),
        "#!/bin/sh\n: > '" + git + "/HEAD.lock'\n: > '" + git + "/packed-refs.new'\n: > '" + git
            + "/refs/heads/main.lock'\n: > '" + QFile::encodeName(folder.filePath(QStringLiteral("ready"))) + "'\n"
            + tail);
}

// The tests tell by this message that the answer came from verify, because their fallbacks return
// an empty result.
GitWriteResult verified(const QString& message)
{
    return GitWriteResult { .outcome = GitWriteOutcome::Succeeded, .message = message };
}

TEST(VerifiedGitOperationTest, AStoppedResetLeavesOnlyTheLocksThatWereThereBefore)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.git({ "pack-refs", "--all" });
    // This lock belongs to someone else and has to exist before the StoppedWriteLock below is
    // built, which notes the locks it finds at that moment.
    touch(gitFile(repository, QStringLiteral("index.lock")));
    const RepositorySnapshot snapshot = fullRead(repository);
    // The index is put on the watch list on purpose. That index.lock survives then shows that
    // earlier locks are spared, and not merely that the file was not watched.
    const StoppedWriteLock locks(QStringList { gitFile(repository, QStringLiteral("index")) }
        + StoppedWriteLock::headStorage(snapshot, { QStringLiteral("ORIG_HEAD") }));

    const QTemporaryDir folder;
    // With exec, sleep takes the place of the shell, so ending the process ends the wait itself
    // and leaves no child behind.
    const auto runner = processRunner(lockingProgram(folder, repository, "exec sleep 60\n"));
    CancellationSource caller;
    // The run below blocks this thread, so the cancelling is done from another one. It waits for
    // the marker, because a cancel before the locks exist would leave nothing to clean up.
    std::thread stopper([&] {
        while (!QFileInfo::exists(folder.filePath(QStringLiteral("ready"))))
            std::this_thread::sleep_for(1ms);
        caller.cancel();
    });

    bool verifyCalled = false;
    const GitWriteResult result = VerifiedGitOperation::run({
        .run = [&](const CancellationToken& token) { return runner->run(repository.root(), { "reset" }, token); },
        .verify =
            [&](const std::optional<GitResult>& stepResult, const std::exception_ptr& error,
                const CancellationToken& token) {
                verifyCalled = true;
                // A cancelled run throws, so verify gets the exception and no result.
                EXPECT_FALSE(stepResult);
                EXPECT_THROW(std::rethrow_exception(error), OperationCanceledException);
                // The caller's token is cancelled by now. Verify needs one that is not, or its own
                // reads would stop at once and the outcome would stay unknown.
                EXPECT_FALSE(token.isCancellationRequested());
                // What the verification would find: the locks of the stopped git are gone already.
                EXPECT_FALSE(QFileInfo::exists(gitFile(repository, QStringLiteral("HEAD.lock"))));
                return verified(QStringLiteral("Verified."));
            },
        .fallback = [](const std::optional<GitResult>&, const std::exception_ptr&) { return GitWriteResult {}; },
        .token = caller.token(),
        .stoppedWriteLock = &locks,
    });
    // The thread uses the folder and the caller's source by reference, so it has to end before
    // they go out of scope.
    stopper.join();

    EXPECT_TRUE(verifyCalled);
    EXPECT_EQ(result.message, QStringLiteral("Verified."));
    EXPECT_TRUE(QFileInfo::exists(gitFile(repository, QStringLiteral("index.lock"))));
    EXPECT_FALSE(QFileInfo::exists(gitFile(repository, QStringLiteral("HEAD.lock"))));
    EXPECT_FALSE(QFileInfo::exists(gitFile(repository, QStringLiteral("packed-refs.new"))));
    EXPECT_FALSE(QFileInfo::exists(gitFile(repository, QStringLiteral("refs/heads/main.lock"))));
}

TEST(VerifiedGitOperationTest, AGitThatFailsOnItsOwnLeavesEveryLockAlone)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const RepositorySnapshot snapshot = fullRead(repository);
    // Built before the run, so HEAD.lock counts as new. It stays only because git ended by itself
    // and was not stopped.
    const StoppedWriteLock locks(StoppedWriteLock::headStorage(snapshot, {}));
    const QTemporaryDir folder;
    const auto runner = processRunner(lockingProgram(folder, repository, "exit 128\n"));

    // Starts empty, so the comparison with 128 also fails when verify is not called or gets no
    // result.
    std::optional<int> exitCode;
    VerifiedGitOperation::run({
        .run = [&](const CancellationToken& token) { return runner->run(repository.root(), { "reset" }, token); },
        .verify =
            [&](const std::optional<GitResult>& stepResult, const std::exception_ptr& error, const CancellationToken&) {
                EXPECT_FALSE(error);
                exitCode = stepResult ? std::optional<int>(stepResult->exitCode) : std::nullopt;
                return verified(QStringLiteral("Read."));
            },
        .fallback = [](const std::optional<GitResult>&, const std::exception_ptr&) { return GitWriteResult {}; },
        .stoppedWriteLock = &locks,
    });

    EXPECT_EQ(exitCode, 128);
    EXPECT_TRUE(QFileInfo::exists(gitFile(repository, QStringLiteral("HEAD.lock"))));
}

TEST(VerifiedGitOperationTest, AStepThatTimesOutIsVerifiedOnAFreshToken)
{
    CancellationSource caller;
    // Both flags start as true, so finding them false afterwards also proves that verify ran and
    // set them.
    bool verifyTokenCancelled = true;
    bool callerCancelled = true;
    const GitWriteResult result = VerifiedGitOperation::run({
        .run =
            [](const CancellationToken& token) {
                // The caller never cancels, so only the 20 ms time limit can end this loop. The
                // token passed in therefore has to react to the limit as well as to the caller.
                while (!token.isCancellationRequested())
                    std::this_thread::sleep_for(1ms);
                token.throwIfCancellationRequested();
                return GitResult {};
            },
        .verify =
            [&](const std::optional<GitResult>&, const std::exception_ptr& error, const CancellationToken& token) {
                EXPECT_TRUE(error);
                verifyTokenCancelled = token.isCancellationRequested();
                callerCancelled = caller.isCancellationRequested();
                return verified(QStringLiteral("Verified."));
            },
        .fallback = [](const std::optional<GitResult>&, const std::exception_ptr&) { return GitWriteResult {}; },
        .timeLimit = 20ms,
        .token = caller.token(),
    });
    EXPECT_FALSE(verifyTokenCancelled);
    EXPECT_FALSE(callerCancelled);
    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded);
}

// A fallback has no fresh read behind it: after a failed or stopped step it may not claim an effect or that
// nothing changed.
struct FallbackCase {
    const char* name;
    // When true, the step throws as if git could not be started, and exitCode is not used.
    bool stepThrows;
    int exitCode;
    // What the fallback claims; the next field is what the caller may be told. They differ when
    // the step gives no ground for the claim.
    GitWriteOutcome fallbackOutcome;
    GitWriteOutcome outcome;
};

[[maybe_unused]] void PrintTo(const FallbackCase& test, std::ostream* out)
{
    *out << test.name;
}

class VerifiedGitFallback : public testing::TestWithParam<FallbackCase> { };

// Verify throws in each case, so the answer always comes from the fallback and only the step and
// the claim vary.
TEST_P(VerifiedGitFallback, ReachesTheCallerOnlyWhenItClaimsNothingUnproven)
{
    const FallbackCase& test = GetParam();
    bool fallbackSawVerifyError = false;
    const GitWriteResult result = VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken&) {
                if (test.stepThrows)
                    throw Orvo::Domain::SystemException(QStringLiteral("Cannot start git."));
                return GitResult { .exitCode = test.exitCode };
            },
        .verify = [](const std::optional<GitResult>&, const std::exception_ptr&,
                      const CancellationToken&) -> GitWriteResult { throw Orvo::Domain::IOException(); },
        .fallback =
            [&](const std::optional<GitResult>&, const std::exception_ptr& error) {
                // The error handed over has to be the one verify threw, even when the step threw
                // before it. In the failed start case both exist, and only an IOException sets the
                // flag.
                try {
                    std::rethrow_exception(error);
                } catch (const Orvo::Domain::IOException&) {
                    fallbackSawVerifyError = true;
                }
                return GitWriteResult { .outcome = test.fallbackOutcome, .message = QStringLiteral("Fallback.") };
            },
    });
    EXPECT_TRUE(fallbackSawVerifyError);
    EXPECT_EQ(result.outcome, test.outcome);
    // Only the start is compared, which leaves room for text added after the fallback's own
    // message.
    EXPECT_EQ(result.message.startsWith(QStringLiteral("Fallback.")), true);
}

// Exit code 0 supports a claimed success, so it stays. After exit code 1 the same claim becomes
// Uncertain. Rejected after a failed start becomes Uncertain too, because it would say that
// nothing changed. Uncertain claims nothing and passes through.
INSTANTIATE_TEST_SUITE_P(Cases, VerifiedGitFallback,
    testing::Values(
        FallbackCase { "SucceededAfterExitZero", false, 0, GitWriteOutcome::Succeeded, GitWriteOutcome::Succeeded },
        FallbackCase { "SucceededAfterGitError", false, 1, GitWriteOutcome::Succeeded, GitWriteOutcome::Uncertain },
        FallbackCase { "RejectedAfterFailedStart", true, 0, GitWriteOutcome::Rejected, GitWriteOutcome::Uncertain },
        FallbackCase { "UncertainAfterGitError", false, 1, GitWriteOutcome::Uncertain, GitWriteOutcome::Uncertain }),
    Orvo::Tests::CaseName());

// ---- Lock candidates ---------------------------------------------------------------------------

TEST(StoppedWriteLockTest, PackedRefsCoversItsLockAndItsNewFile)
{
    const QTemporaryDir folder;
    const QString packed = folder.filePath(QStringLiteral("packed-refs"));
    // Built while the folder is empty, so both files made below count as new and release may
    // delete them.
    const StoppedWriteLock locks({ packed });
    touch(packed + QStringLiteral(".lock"));
    touch(packed + QStringLiteral(".new"));
    EXPECT_EQ(
        locks.currentLocks(), (QSet<QString> { packed + QStringLiteral(".lock"), packed + QStringLiteral(".new") }));
    locks.release();
    EXPECT_EQ(locks.currentLocks(), QSet<QString>());
}

TEST(StoppedWriteLockTest, AStarCoversLocksInNestedFoldersBelowIt)
{
    const QTemporaryDir folder;
    const QString notes = folder.filePath(QStringLiteral("refs/notes"));
    // Only this file should match: it lies two folders below refs/notes and ends in ".lock". The
    // next one has no such ending, and the one under refs/heads lies outside the pattern.
    touch(notes + QStringLiteral("/commits/a/b.lock"));
    touch(notes + QStringLiteral("/plain"));
    touch(folder.filePath(QStringLiteral("refs/heads/main.lock")));
    // Built after the files, unlike in the test above, so the lock is among those present before.
    const StoppedWriteLock locks({ notes + QStringLiteral("/*") });
    EXPECT_EQ(locks.locksPresentBefore(), QSet<QString> { notes + QStringLiteral("/commits/a/b.lock") });
    // A folder that does not exist gives an empty set and no error, as in a repository that has no
    // notes.
    EXPECT_EQ(StoppedWriteLock({ folder.filePath(QStringLiteral("missing/*")) }).currentLocks(), QSet<QString>());
}

TEST(StoppedWriteLockTest, ADetachedHeadOutsideARebaseWatchesNoBranchOfItsOwn)
{
    // The paths need not exist, since the list is made from the snapshot's fields. The two
    // directories differ, as in a linked worktree, to show which one each entry is put under.
    const RepositorySnapshot detached = Orvo::Tests::edited(RepositorySnapshot(), [&](auto& s) {
        s.gitDirectory = QStringLiteral("/repo/.git/worktrees/w");
        s.commonDirectory = QStringLiteral("/repo/.git");
        s.head = QString(40, u'1');
    });
    // HEAD, AUTO_MERGE and the requested ORIG_HEAD belong to the worktree; refs and packed-refs
    // are shared and lie in the common directory. The reftable list is watched in both. The
    // refs/heads/ entry ends without a name because the snapshot sets no branch.
    EXPECT_EQ(StoppedWriteLock::headStorage(detached, { QStringLiteral("ORIG_HEAD") }),
        (QStringList { "/repo/.git/worktrees/w/HEAD", "/repo/.git/worktrees/w/AUTO_MERGE",
            "/repo/.git/worktrees/w/ORIG_HEAD", "/repo/.git/worktrees/w/reftable/tables.list", "/repo/.git/refs/heads/",
            "/repo/.git/packed-refs", "/repo/.git/refs/notes/*", "/repo/.git/reftable/tables.list" }));
}

} // namespace

struct DetailsCase {
    std::string name;
    // The step throws instead of returning this result.
    bool stepThrows;
    // Used only when stepThrows is false. The cases set just the exit code, so there is no output
    // to take the details from.
    GitResult result;
    QString details;
};

void PrintTo(const DetailsCase& test, std::ostream* out)
{
    *out << test.name;
}

class VerifiedGitDetails : public testing::TestWithParam<DetailsCase> { };

// A git killed before it printed anything leaves no output; an answer that sends the user to the details still has
// them, and one that does not is left as it is.
TEST_P(VerifiedGitDetails, AnAnswerThatPointsAtTheDetailsHasThem)
{
    const DetailsCase& test = GetParam();
    // Verify rejects with the given message and sets no details, so whatever details the result
    // has were added by the operation after verify answered.
    const auto runWith = [&](const QString& message) {
        return VerifiedGitOperation::run({
            .run =
                [&](const CancellationToken&) {
                    if (test.stepThrows)
                        throw OperationCanceledException();
                    return test.result;
                },
            .verify = [&](const std::optional<GitResult>&, const std::exception_ptr&,
                          const CancellationToken&) { return GitWriteResult::rejected(message); },
            .fallback = [](const std::optional<GitResult>&, const std::exception_ptr&) { return GitWriteResult(); },
        });
    };

    EXPECT_EQ(
        runWith(QStringLiteral("Git could not finish the revert. Review the details below.")).details, test.details);
    // The pointer comes in two wordings, "the details below" and "Review Details", and both have
    // to be recognised.
    EXPECT_EQ(runWith(QStringLiteral("Git did not continue the rebase. Review Details for its reason.")).details,
        test.details);
    // The step is as silent as before, but this message does not mention details, so none are
    // added.
    EXPECT_EQ(runWith(QStringLiteral("Nothing to commit.")).details, QString());
}

// An exit code above 128 is read as a signal by the shell's convention: 137 - 128 = 9. Exit code 1
// is reported as it is. A step that throws has no exit code, so the exception's text is used.
INSTANTIATE_TEST_SUITE_P(VerifiedGitOperationTest, VerifiedGitDetails,
    testing::Values(DetailsCase { "Killed", false, GitResult { .exitCode = 137 },
                        QStringLiteral("git was ended by signal 9 before it printed anything.") },
        DetailsCase { "SilentFailure", false, GitResult { .exitCode = 1 },
            QStringLiteral("git exited with code 1 and printed nothing.") },
        DetailsCase { "Stopped", true, GitResult {},
            QStringLiteral("git did not run to its end: ") + QString::fromUtf8(OperationCanceledException().what()) }),
    Orvo::Tests::CaseName());
