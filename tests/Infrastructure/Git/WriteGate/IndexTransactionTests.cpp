/*
 * Runs index transactions against real temporary git repositories and checks the files each step
 * leaves in the git directory. Beginning takes index.lock, copying fills a private
 * orvo-write-*.index from the live index, git stages into that file through GIT_INDEX_FILE, and
 * publishing renames the filled lock file over the live index. Many tests hold the transaction in
 * an inner block, because its destruction removes the files it made and the checks after the block
 * depend on that. Others fork a process and kill it midway, then read the repository afresh as the
 * next run of the program would.
 */
#include "Infrastructure/Git/WriteGate/IndexTransaction.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Status/RepositoryLimitationScanner.h"
#include "Infrastructure/Git/WriteGate/IndexPublisher.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/RealWriteStateReader.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::GitWriteOutcome;
using Orvo::Domain::GitWriteResult;
using Orvo::Domain::RepositorySnapshot;
using Orvo::Tests::bytesOf;
using Orvo::Tests::fullRead;
using Orvo::Tests::gitFile;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;
namespace WriteOutcomeText = Orvo::Domain::WriteOutcomeText;

namespace {

// Every file directly in the git directory.
QStringList gitDirectoryFiles(const TestRepository& repository)
{
    // Sorting by name lets two listings be compared with ==, and the Hidden and System filters
    // keep dot files and special entries in the comparison.
    return QDir(repository.gitDir()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// An empty list means that a transaction cleaned up fully. The pattern has no suffix, so it finds
// both finished private indexes and their .partial copies.
QStringList leftovers(const TestRepository& repository)
{
    QStringList names = QDir(repository.gitDir())
                            .entryList({ QStringLiteral("orvo-write-*"), QStringLiteral("index.lock") },
                                QDir::Files | QDir::Hidden | QDir::System);
    return names;
}

// Joins seconds and fraction into one number, so a single comparison covers both: 1700000000 s and
// 123456789 ns give 1700000000123456789. A failed stat gives -1, which no expected time equals.
qint64 modifiedNanoseconds(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

// Returns void because gtest's ASSERT macros need that. A failure ends this helper and marks the
// test failed, but the calling test goes on.
void setModified(const QString& path, time_t seconds, long nanoseconds)
{
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second sets the
    // modification time to the nanosecond.
    const struct timespec times[2] = { { 0, UTIME_OMIT }, { seconds, nanoseconds } };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// A repository with one commit and an unstaged change of a.txt.
TestRepository changedRepository()
{
    TestRepository repository;
    // The second commit matters: cases that move main or read an older tree need HEAD~1 to exist.
    repository.commitFile("a.txt", "1\n", "first");
    repository.commitFile("b.txt", "1\n", "second");
    repository.write("a.txt", "2\n");
    return repository;
}

// Stages the path into the transaction's private index.
void stagePrivately(const TestRepository& repository, const IndexTransaction& transaction, const QString& path)
{
    // With GIT_INDEX_FILE set, git takes its lock beside the private index and not at
    // .git/index.lock, so the add can run while the transaction holds the live index's lock.
    const PresetGitRunner runner(processRunner(), LocalGitPreset::plain());
    runner.run(repository.root(), { QStringLiteral("add"), QStringLiteral("--"), path }, {},
        { .extraEnvironment
            = GitEnvironment { { QStringLiteral("GIT_INDEX_FILE"), transaction.privateIndexPath() } } });
}

// The check reads the actual repository, so a refusal in these tests comes from a change really
// made on disk.
IndexPublisher publisher()
{
    return IndexPublisher(ExpectedStateCheck(Orvo::Tests::realWriteStateReader()));
}

// Compares HEAD with the live index, as GIT_INDEX_FILE is not set here. Nothing staged gives an
// empty string; several names are separated by line breaks.
QString stagedNames(const TestRepository& repository)
{
    return repository.git({ "diff", "--cached", "--name-only" }).text();
}

TEST(IndexTransactionTest, AnExistingIndexLockBeginsNothingAndCreatesNothing)
{
    const TestRepository repository = changedRepository();
    QFile lock(gitFile(repository, "index.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("someone else's");
    lock.close();
    // Listed after the foreign lock was made, so the lock itself belongs to the state that must
    // stay the same.
    const QStringList before = gitDirectoryFiles(repository);

    // A lock held by someone else is an ordinary answer, a null pointer, and not an exception.
    EXPECT_EQ(IndexTransaction::tryBegin(repository.gitDir()), nullptr);

    EXPECT_EQ(gitDirectoryFiles(repository), before);
    EXPECT_EQ(bytesOf(gitFile(repository, "index.lock")), QByteArray("someone else's"));
}

TEST(IndexTransactionTest, StagingThroughThePrivateIndexPublishesAndLeavesNothingBehind)
{
    const TestRepository repository = changedRepository();
    // Read before the transaction begins: publishing compares the repository with this snapshot,
    // so it has to describe the state before the write.
    const RepositorySnapshot expected = fullRead(repository);
    {
        const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
        ASSERT_NE(transaction, nullptr);
        // The anchors require the whole name: 32 lowercase hex digits and then .index, so a
        // .index.partial name would not pass.
        EXPECT_TRUE(QFileInfo(transaction->privateIndexPath())
                        .fileName()
                        .contains(QRegularExpression(QStringLiteral("^orvo-write-[0-9a-f]{32}\\.index$"))));
        transaction->copy({});
        stagePrivately(repository, *transaction, QStringLiteral("a.txt"));
        EXPECT_EQ(stagedNames(repository), QString()) << "the live index is untouched until publishing";

        const GitWriteResult result = publisher().publish(expected, *transaction, QStringLiteral("Staged."), {});
        EXPECT_EQ(
            result, (GitWriteResult { .outcome = GitWriteOutcome::Succeeded, .message = QStringLiteral("Staged.") }));
        EXPECT_TRUE(transaction->isPublished());
    }
    // Checked after the block, when the destructor has removed the private index; the published
    // content must not depend on that file.
    EXPECT_EQ(stagedNames(repository), QStringLiteral("a.txt"));
    EXPECT_EQ(leftovers(repository), QStringList());
}

// One reason for publishing to be refused, with the exact message the caller gets.
struct RefusalCase {
    const char* name;
    // What happens between copying and publishing.
    std::function<void(const TestRepository&, const IndexTransaction&)> meanwhile;
    QString message;
};

// Gtest finds this overload by argument-dependent lookup, so a failing case is shown by its name
// and not as the raw bytes of the struct.
[[maybe_unused]] void PrintTo(const RefusalCase& test, std::ostream* out)
{
    *out << test.name;
}

class IndexPublishRefusal : public testing::TestWithParam<RefusalCase> { };

TEST_P(IndexPublishRefusal, KeepsTheLiveIndexAndCleansUp)
{
    const TestRepository repository = changedRepository();
    const RepositorySnapshot expected = fullRead(repository);
    const QByteArray liveBefore = bytesOf(gitFile(repository, "index"));
    {
        const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
        ASSERT_NE(transaction, nullptr);
        transaction->copy({});
        // Runs while the transaction holds index.lock and the private copy exists, so the change
        // falls between copying and the check made at publishing.
        GetParam().meanwhile(repository, *transaction);
        // A refusal comes back as a rejected result, whereas a failed rename or a cancellation
        // inside the transaction's own publish throws.
        EXPECT_EQ(publisher().publish(expected, *transaction, QStringLiteral("Staged."), {}),
            GitWriteResult::rejected(GetParam().message));
        EXPECT_FALSE(transaction->isPublished());
    }
    EXPECT_EQ(bytesOf(gitFile(repository, "index")), liveBefore);
    EXPECT_EQ(leftovers(repository), QStringList());
}

// The first case does nothing after copying, so the private index still equals the live one and
// there is no staged change to publish.
INSTANTIATE_TEST_SUITE_P(Cases, IndexPublishRefusal,
    testing::Values(RefusalCase { "PrivateIndexEqualsTheLiveOne", [](const TestRepository&, const IndexTransaction&) {},
                        WriteOutcomeText::indexNotVerified() },
        RefusalCase { "HeadMovedMeanwhile",
            [](const TestRepository& repository, const IndexTransaction& transaction) {
                // Staging first makes the private index differ from the live one; otherwise the
                // case would be refused for equality before it could show that the moved HEAD is
                // noticed.
                stagePrivately(repository, transaction, QStringLiteral("a.txt"));
                // Moving a ref needs no index lock, so another program can do it while we hold the index.
                repository.git({ "update-ref", "refs/heads/main", "HEAD~1" });
            },
            WriteOutcomeText::changedDuringOperation() }),
    Orvo::Tests::CaseName());

TEST(IndexTransactionTest, PrivateIndexTakesTheLiveTimeAndTheLiveIndexTakesThePrivateTime)
{
    const TestRepository repository = changedRepository();
    // The odd nanoseconds show whether the full time is carried over; a copy that kept whole
    // seconds only would fail. Git weighs file times against the index's own time when it decides
    // whether an entry can be trusted without reading the file, so the index's time is part of its
    // meaning.
    setModified(gitFile(repository, "index"), 1700000000, 123456789);
    const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
    ASSERT_NE(transaction, nullptr);
    transaction->copy({});
    EXPECT_EQ(modifiedNanoseconds(transaction->privateIndexPath()), qint64(1700000000) * 1000000000 + 123456789);

    stagePrivately(repository, *transaction, QStringLiteral("a.txt"));
    // A time different from the first one proves that the live index takes it from the private
    // index at publishing and does not simply keep its old time.
    setModified(transaction->privateIndexPath(), 1710000000, 987654321);
    transaction->publish({});
    EXPECT_EQ(modifiedNanoseconds(gitFile(repository, "index")), qint64(1710000000) * 1000000000 + 987654321);
    // The transaction is still alive here, so the private index still exists after publishing and
    // can be compared.
    EXPECT_EQ(bytesOf(gitFile(repository, "index")), bytesOf(transaction->privateIndexPath()));
    EXPECT_FALSE(QFileInfo::exists(gitFile(repository, "index.lock")));
}

TEST(IndexTransactionTest, AKeptPrivateIndexSurvivesAndTheNextReadReportsIt)
{
    const TestRepository repository = changedRepository();
    // The path is kept outside the block because the check that the file survives runs after the
    // transaction is gone.
    QString kept;
    {
        const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
        ASSERT_NE(transaction, nullptr);
        transaction->copy({});
        stagePrivately(repository, *transaction, QStringLiteral("a.txt"));
        kept = transaction->privateIndexPath();
        // Keeping for review gives up the lock but leaves the private index on disk, so the staged
        // result can still be recovered.
        const GitWriteResult result
            = transaction->keepForReview(QStringLiteral("Not verified."), std::nullopt, QStringLiteral("git said\n"));
        EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain);
        // Git's own output comes first. It ends in a line break here, so the recovery path stands
        // on a line of its own at the end.
        EXPECT_EQ(result.details, QStringLiteral("git said\nRecovery index: ") + kept);
        EXPECT_TRUE(result.details.endsWith(QStringLiteral("Recovery index: ") + kept));
    }
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_FALSE(QFileInfo::exists(gitFile(repository, "index.lock")));
    // Without index.lock beside it, a left private index is reported as needing review; with an
    // abandoned lock the other sentence applies.
    EXPECT_TRUE(fullRead(repository).limitations.contains(RepositoryLimitationScanner::recoveryIndexNeedsReview()));
}

TEST(IndexTransactionTest, AReadDuringOurOwnTransactionReportsNothing)
{
    const TestRepository repository = changedRepository();
    const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
    ASSERT_NE(transaction, nullptr);
    transaction->copy({});
    // On disk this looks like an interrupted write, a private index beside index.lock, but the
    // holder is alive, so neither sentence may appear.
    const QStringList limitations = fullRead(repository).limitations;
    EXPECT_FALSE(limitations.contains(RepositoryLimitationScanner::recoveryIndexBesideLock()));
    EXPECT_FALSE(limitations.contains(RepositoryLimitationScanner::recoveryIndexNeedsReview()));
}

TEST(IndexTransactionTest, AHelperKilledBetweenCopyAndPublishLeavesAStateANewReadReports)
{
    const TestRepository repository = changedRepository();
    // The pipe carries one byte from the helper once its copy is done, so the parent reads the
    // repository at a known point and not after a guessed delay.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t helper = ::fork();
    ASSERT_GE(helper, 0);
    if (helper == 0) {
        ::close(ready[0]);
        // The child leaves only through _exit or the kill. A normal return would run the rest of
        // the test and the repository's destructor a second time in the child.
        const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
        if (!transaction)
            ::_exit(2);
        transaction->copy({});
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1)
            ::_exit(3);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own writing end, so a helper that exits early makes this read
    // return 0 and the test fails instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);

    EXPECT_FALSE(fullRead(repository).limitations.contains(RepositoryLimitationScanner::recoveryIndexBesideLock()))
        << "the helper still holds its lock";

    ::kill(helper, SIGKILL);
    int status = 0;
    // Waiting makes sure the helper is really gone before the next read. SIGKILL cannot be caught,
    // so no destructor has removed its lock or private index.
    ASSERT_EQ(::waitpid(helper, &status, 0), helper);
    EXPECT_TRUE(fullRead(repository).limitations.contains(RepositoryLimitationScanner::recoveryIndexBesideLock()));
}

TEST(IndexTransactionTest, ACancellationBeforeTheRenameLeavesTheLiveIndexAsItWas)
{
    const TestRepository repository = changedRepository();
    const QByteArray liveBefore = bytesOf(gitFile(repository, "index"));
    {
        const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
        ASSERT_NE(transaction, nullptr);
        transaction->copy({});
        stagePrivately(repository, *transaction, QStringLiteral("a.txt"));
        CancellationSource source;
        // Cancelled before publishing starts, so the outcome does not depend on timing.
        source.cancel();
        EXPECT_THROW(transaction->publish(source.token()), Orvo::Domain::OperationCanceledException);
        EXPECT_FALSE(transaction->isPublished());
    }
    // The block has ended, so this covers both the cancelled publish and the cleanup after it: the
    // live bytes are the same and neither lock nor private index remains.
    EXPECT_EQ(bytesOf(gitFile(repository, "index")), liveBefore);
    EXPECT_EQ(leftovers(repository), QStringList());
}

TEST(IndexTransactionTest, AFailedRenameRemovesOurLock)
{
    const TestRepository repository = changedRepository();
    {
        const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
        ASSERT_NE(transaction, nullptr);
        transaction->copy({});
        stagePrivately(repository, *transaction, QStringLiteral("a.txt"));
        // A folder in the place of the index: the rename cannot replace it.
        ASSERT_TRUE(QFile::remove(gitFile(repository, "index")));
        // mkpath creates the folder named index as well as the one inside it. A file cannot be
        // renamed over a folder, so publishing reaches the rename and fails there.
        ASSERT_TRUE(QDir().mkpath(gitFile(repository, "index") + QStringLiteral("/kept")));
        EXPECT_THROW(transaction->publish({}), Orvo::Domain::OrvoException);
    }
    EXPECT_EQ(leftovers(repository), QStringList());
}

TEST(IndexTransactionTest, WithoutAnIndexNothingIsCopiedAndNothingIsUnchanged)
{
    // A repository without commits or staged files has no index file yet; git writes it with the
    // first add.
    const TestRepository repository;
    ASSERT_FALSE(QFileInfo::exists(gitFile(repository, "index")));
    const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
    ASSERT_NE(transaction, nullptr);
    transaction->copy({});
    // The private path is only a name until something is written there, and copying a missing live
    // index writes nothing.
    EXPECT_FALSE(QFileInfo::exists(transaction->privateIndexPath()));
    // Two missing files do not count as equal, so a first staging is not mistaken for a write that
    // changed nothing.
    EXPECT_FALSE(transaction->unchanged({}));
    // Disposing early lets the test look at the directory while the object still exists; the
    // destructor runs later all the same.
    transaction->dispose();
    EXPECT_EQ(leftovers(repository), QStringList());
}

// Keeps only the nine permission bits, so a regular file's 0100664 becomes 0664. A failed stat
// gives 0, which no case expects.
mode_t permissions(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 0777;
}

// Sets the process's file creation mask for one test.
class ScopedUmask {
public:
    // umask sets the new mask and returns the old one in the same call, which is how the value to
    // restore is obtained. The mask belongs to the whole process, not to one thread.
    explicit ScopedUmask(mode_t mask)
        : previous_(::umask(mask))
    {
    }
    ~ScopedUmask() { ::umask(previous_); }
    // A copy would restore the mask a second time, perhaps after another test had set its own.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

struct PermissionCase {
    const char* name;
    // Passed to the repository's constructor; empty for an ordinary repository, --shared=group for
    // one whose files the group may write.
    QStringList initArguments;
    // Makes the repository's index, if any, before the write.
    std::function<void(const TestRepository&)> prepare;
    mode_t expected;
};

[[maybe_unused]] void PrintTo(const PermissionCase& test, std::ostream* out)
{
    *out << test.name;
}

class IndexPublishPermissions : public testing::TestWithParam<PermissionCase> { };

TEST_P(IndexPublishPermissions, KeepTheModeTheIndexHad)
{
    const PermissionCase& c = GetParam();
    // Under this mask a plainly created file gets 0666 & ~022 = 0644, which no case expects, so
    // 0664 and 0600 can only come from a deliberate choice of mode. Declared before the repository
    // so that the mask is in force when git creates its files.
    const ScopedUmask mask(022);
    const TestRepository repository(c.initArguments);
    repository.write(QStringLiteral("a.txt"), "a\n");
    c.prepare(repository);
    {
        const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
        ASSERT_NE(transaction, nullptr);
        transaction->copy({});
        stagePrivately(repository, *transaction, QStringLiteral("a.txt"));
        transaction->publish({});
    }
    EXPECT_EQ(permissions(gitFile(repository, "index")), c.expected);
    EXPECT_EQ(stagedNames(repository), QStringLiteral("a.txt"));
}

INSTANTIATE_TEST_SUITE_P(Cases, IndexPublishPermissions,
    testing::Values(PermissionCase { "SharedWithTheGroup", { QStringLiteral("--shared=group") },
                        [](const TestRepository& repository) {
                            repository.commitFile("b.txt", "b\n", "first");
                            // Checks the starting point: the shared setting made git write the
                            // index with group write permission in spite of the mask.
                            ASSERT_EQ(permissions(gitFile(repository, "index")), mode_t(0664));
                        },
                        0664 },
        PermissionCase { "ReadableByTheOwnerOnly", {},
            [](const TestRepository& repository) {
                repository.commitFile("b.txt", "b\n", "first");
                // Narrowed after the commit, since git would otherwise write the index with its
                // usual mode. Publishing must not widen it again to 0644.
                ASSERT_EQ(::chmod(QFile::encodeName(gitFile(repository, "index")).constData(), 0600), 0);
            },
            0600 },
        // Without a live index the new one keeps what git gave the private index.
        PermissionCase { "SharedWithoutAnIndexYet", { QStringLiteral("--shared=group") },
            [](const TestRepository& repository) { ASSERT_FALSE(QFileInfo::exists(gitFile(repository, "index"))); },
            0664 }),
    Orvo::Tests::CaseName());

// The same transaction is used for both attempts: after a failed rename it must still hold its
// private index and be able to publish it.
TEST(IndexTransactionTest, APublishAfterAFailedOneWritesTheIndexOnce)
{
    const TestRepository repository = changedRepository();
    const QString live = gitFile(repository, "index");
    const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
    ASSERT_NE(transaction, nullptr);
    transaction->copy({});
    stagePrivately(repository, *transaction, QStringLiteral("a.txt"));
    // A folder in the place of the index makes the first rename fail after the lock file was filled.
    ASSERT_TRUE(QFile::rename(live, live + QStringLiteral(".saved")));
    ASSERT_TRUE(QDir().mkpath(live + QStringLiteral("/kept")));
    EXPECT_THROW(transaction->publish({}), Orvo::Domain::OrvoException);
    // Clears the obstacle and puts the saved index back, so the second attempt meets the state the
    // first should have met.
    ASSERT_TRUE(QDir(live).removeRecursively());
    ASSERT_TRUE(QFile::rename(live + QStringLiteral(".saved"), live));

    // If this attempt added to bytes left by the first, the index would hold its content twice.
    // The byte comparison would show that, and git status must also be able to read the result.
    transaction->publish({});
    EXPECT_EQ(bytesOf(live), bytesOf(transaction->privateIndexPath()));
    EXPECT_EQ(repository.tryGit({ "status", "--porcelain" }).exitCode, 0);
    EXPECT_EQ(stagedNames(repository), QStringLiteral("a.txt"));
}

// Where the copy of the live index is when the process writing it is killed.
struct KillCase {
    const char* name;
    // How many bytes of the copy reach the disk: from the start, or, when negative, all but that many.
    qint64 written;
};

// The byte count is printed beside the name, in its raw form, so -1 stays -1 and is not turned
// into a position.
[[maybe_unused]] void PrintTo(const KillCase& test, std::ostream* out)
{
    *out << test.name << " (" << test.written << ")";
}

class CopyKilledMidway : public testing::TestWithParam<KillCase> { };

// Spelled out in full because the test below carries out its steps in the order given. It acts on
// an exact match, so a change of the wording has to be made here too.
const QString recoveryBesideLock = QStringLiteral(
    "An Orvo recovery index (orvo-write-*.index) was left beside index.lock in the Git directory by a write Orvo did "
    "not finish. Git may have finished the write, so the recovery index is the one Git made: once no Git program is "
    "running, put it in place of the index file there, then delete index.lock.");

// Crossing the file size limit raises SIGXFSZ; the handler turns that into SIGKILL, so the copy is killed exactly
// after the chosen number of bytes.
void killOnFileSizeLimit(int)
{
    ::raise(SIGKILL);
}

TEST_P(CopyKilledMidway, LeavesNothingThatBreaksTheRepositoryWhenItsAdviceIsFollowed)
{
    // Long paths make an index of several copy chunks from few files.
    const QString deep = QStringList(4, QString(200, u'd')).join(u'/');
    TestRepository repository;
    // The folder part alone is 4 × 200 + 3 = 803 characters, and the index stores the path with
    // each entry, so 100 files give more than 80000 bytes.
    for (int i = 0; i < 100; ++i)
        repository.write(deep + QStringLiteral("/file-%1.txt").arg(i), QByteArray::number(i) + "\n");
    repository.commitAll(QStringLiteral("many files"));
    // The three changes cover a staged edit, a staged new file and an edit left unstaged. An index
    // rebuilt from HEAD or from the working files would differ from this one and be noticed.
    repository.write(deep + QStringLiteral("/file-7.txt"), "staged\n");
    repository.write(QStringLiteral("new.txt"), "staged too\n");
    repository.git({ "add", "--", deep + QStringLiteral("/file-7.txt"), "new.txt" });
    repository.write(deep + QStringLiteral("/file-8.txt"), "not staged\n");
    const QString staged = deep + QStringLiteral("/file-7.txt\nnew.txt");
    const QByteArray live = bytesOf(gitFile(repository, "index"));
    // The largest count among the cases is 70000, so a longer index guarantees that the limit is
    // crossed before the copy is complete.
    ASSERT_GT(live.size(), 70000);
    // Lists mode, object and path for each entry, which is stricter than comparing the names of
    // staged files.
    const QString stagedBefore = repository.git({ "ls-files", "--stage" }).text();
    ASSERT_EQ(stagedNames(repository), staged);

    // A negative count is taken from the end: with an index of 87000 bytes, -1 becomes 86999 and
    // the last byte is missing.
    const qint64 written = GetParam().written >= 0 ? GetParam().written : live.size() + GetParam().written;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set in the child only, so the parent's own files are not limited. The soft limit is the
        // chosen count; the hard limit stays open.
        const struct rlimit limit = { rlim_t(written), RLIM_INFINITY };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, killOnFileSizeLimit);
        // Exit code 2 means that no transaction began and 3 that the copy ran to its end. Neither
        // is a death by signal, so the parent's check fails for both.
        const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
        if (!transaction)
            ::_exit(2);
        transaction->copy({});
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // What a person does with the sentences of the next read.
    for (const QString& sentence : fullRead(repository).limitations) {
        if (sentence != recoveryBesideLock)
            continue;
        // The pattern ends in .index, so a partial copy, which has a further suffix, is not taken
        // for a recovery index.
        const QStringList recovery
            = QDir(repository.gitDir()).entryList({ QStringLiteral("orvo-write-*.index") }, QDir::Files | QDir::Hidden);
        ASSERT_EQ(recovery.size(), 1);
        // The old index is removed first because QFile::rename does not replace an existing file.
        ASSERT_TRUE(QFile::remove(gitFile(repository, "index")));
        ASSERT_TRUE(QFile::rename(QDir(repository.gitDir()).filePath(recovery.first()), gitFile(repository, "index")));
        // The lock goes last: while it exists, git refuses to write the index, so the exchange is
        // not disturbed.
        ASSERT_TRUE(QFile::remove(gitFile(repository, "index.lock")));
    }
    // And what git says of a lock whose process is gone.
    QFile::remove(gitFile(repository, "index.lock"));

    // fsck checks the index's own checksum, which other commands take on trust; it goes first, before any
    // command could write a fresh index.
    EXPECT_EQ(repository.tryGit({ "fsck", "--no-progress", "--no-dangling" }).exitCode, 0);
    EXPECT_EQ(repository.tryGit({ "status", "--porcelain" }).exitCode, 0);
    EXPECT_EQ(repository.tryGit({ "ls-files", "--stage" }).text(), stagedBefore);
    EXPECT_EQ(stagedNames(repository), staged);
    // A partial copy may still lie in the directory at this point, and a read must not trouble the
    // user with it.
    EXPECT_EQ(fullRead(repository).limitations, QStringList());

    // The next write cleans up what the killed copy left.
    const auto next = IndexTransaction::tryBegin(repository.gitDir());
    ASSERT_NE(next, nullptr);
    next->dispose();
    EXPECT_EQ(leftovers(repository), QStringList());
}

// The counts sit at the edges of the copy: 5 bytes end inside the index's 12-byte header, 70000 is
// 4464 bytes past the chunk boundary at 65536, and -1 cuts into the checksum at the end.
INSTANTIATE_TEST_SUITE_P(Cases, CopyKilledMidway,
    testing::Values(KillCase { "RightAfterCreation", 0 }, KillCase { "InsideTheHeader", 5 },
        KillCase { "AfterTheFirstChunk", 65536 }, KillCase { "InsideTheSecondChunk", 70000 },
        KillCase { "BeforeTheLastByte", -1 }),
    Orvo::Tests::CaseName());

TEST(IndexTransactionTest, ABeginRemovesPartialCopiesAndKeepsRecoveryIndexes)
{
    const TestRepository repository = changedRepository();
    const QString partial = gitFile(repository, "orvo-write-0123456789abcdef0123456789abcdef.index.partial");
    const QString recovery = gitFile(repository, "orvo-write-fedcba9876543210fedcba9876543210.index");
    const QByteArray live = bytesOf(gitFile(repository, "index"));
    // The write helper takes paths relative to the working folder, hence the .git/ prefix. A
    // hundred bytes stand for a copy that was cut short.
    repository.write(QStringLiteral(".git/") + QFileInfo(partial).fileName(), live.first(100));
    repository.write(QStringLiteral(".git/") + QFileInfo(recovery).fileName(), live);

    // Beginning is the step that removes partial copies. A finished private index may be the only
    // record of a write, so it is kept whatever transaction made it.
    const auto next = IndexTransaction::tryBegin(repository.gitDir());
    ASSERT_NE(next, nullptr);
    next->dispose();

    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_EQ(bytesOf(recovery), live);
    // The exact list also shows that disposing removes the new transaction's own files and not the
    // older recovery index.
    EXPECT_EQ(leftovers(repository), QStringList { QFileInfo(recovery).fileName() });
}

// The contents of the two files and whether they count as the same index.
struct ComparisonCase {
    const char* name;
    QByteArray live;
    QByteArray copied;
    bool unchanged;
};

[[maybe_unused]] void PrintTo(const ComparisonCase& test, std::ostream* out)
{
    *out << test.name;
}

class PrivateIndexComparison : public testing::TestWithParam<ComparisonCase> { };

// The comparison looks at sizes and endings first; files that agree there are still compared byte for byte.
TEST_P(PrivateIndexComparison, TellsEqualBytesOnly)
{
    const TestRepository repository = changedRepository();
    const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
    ASSERT_NE(transaction, nullptr);
    // Both files are written directly, without a copy, so the test decides every byte. The
    // contents are not valid indexes, so the comparison has to work on plain bytes.
    Orvo::Tests::writeFile(gitFile(repository, "index"), GetParam().live);
    Orvo::Tests::writeFile(transaction->privateIndexPath(), GetParam().copied);
    EXPECT_EQ(transaction->unchanged({}), GetParam().unchanged);
}

// Takes the array by value, so changing a byte detaches this copy and the shared longIndex keeps
// its content.
QByteArray withByte(QByteArray bytes, qsizetype at, char value)
{
    bytes[at] = value;
    return bytes;
}

// Long enough that the start, the middle and the end lie far apart, so a comparison that reads
// only part of the file can be told from a full one.
const QByteArray longIndex = QByteArray(200000, 'i');

// The change at byte 100000 leaves size, start and end equal, so only a full comparison finds it.
// The four-byte cases cover files too short for a separate ending.
INSTANTIATE_TEST_SUITE_P(Cases, PrivateIndexComparison,
    testing::Values(ComparisonCase { "Equal", longIndex, longIndex, true },
        ComparisonCase { "EqualAndShort", "DIRC", "DIRC", true },
        ComparisonCase { "Longer", longIndex, longIndex + 'i', false },
        ComparisonCase { "DifferentEnding", longIndex, withByte(longIndex, longIndex.size() - 1, 'j'), false },
        ComparisonCase { "DifferentInTheMiddleOnly", longIndex, withByte(longIndex, 100000, 'j'), false },
        ComparisonCase { "DifferentFirstByte", longIndex, withByte(longIndex, 0, 'j'), false },
        ComparisonCase { "ShortAndDifferent", "DIRC", "DIRD", false }),
    Orvo::Tests::CaseName());

TEST(IndexTransactionTest, TheLiveIndexRewrittenAfterItsFingerprintWasTakenIsNoLongerExpected)
{
    const TestRepository repository = changedRepository();
    const RepositorySnapshot expected = fullRead(repository);
    const QByteArray liveBefore = bytesOf(gitFile(repository, "index"));
    {
        const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
        ASSERT_NE(transaction, nullptr);
        // The fingerprint is recorded before the copy, so a live index replaced at any later
        // moment no longer matches it.
        transaction->recordLiveIndex(IndexFingerprint::take(repository.gitDir(), {}));
        transaction->copy({});
        stagePrivately(repository, *transaction, QStringLiteral("a.txt"));
        // Another program renames an index of its own into place, ignoring the lock.
        const QString other = gitFile(repository, "other.index");
        {
            Orvo::Tests::ScopedEnvironment environment;
            // The variable is set only within this block, so the later git calls use the live
            // index again.
            environment.set("GIT_INDEX_FILE", QFile::encodeName(other));
            // Writes an index for the first commit, which lacks b.txt, so its bytes differ from
            // the live index.
            repository.git({ "read-tree", "HEAD~1" });
        }
        // The system's rename replaces an existing file in one step, as a program that ignores the
        // lock would do it.
        ASSERT_EQ(
            ::rename(QFile::encodeName(other).constData(), QFile::encodeName(gitFile(repository, "index")).constData()),
            0);
        EXPECT_EQ(publisher().publish(expected, *transaction, QStringLiteral("Staged."), {}),
            GitWriteResult::rejected(QStringLiteral("The repository changed during this operation. Its original index "
                                                    "was kept. Refresh and review the changes.")));
        EXPECT_FALSE(transaction->isPublished());
    }
    // The other program's index stays in place: a refused publish neither overwrites it nor brings
    // back the earlier one.
    EXPECT_NE(bytesOf(gitFile(repository, "index")), liveBefore);
    EXPECT_EQ(leftovers(repository), QStringList());
}

TEST(IndexTransactionTest, PublishingLeavesTheIndexAloneWithItsOwnName)
{
    const TestRepository repository = changedRepository();
    const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
    ASSERT_NE(transaction, nullptr);
    transaction->copy({});
    stagePrivately(repository, *transaction, QStringLiteral("a.txt"));
    // Taken before publishing, as the reference for the live index both before and after the
    // private file is removed.
    const QByteArray staged = bytesOf(transaction->privateIndexPath());
    transaction->publish({});
    EXPECT_EQ(bytesOf(gitFile(repository, "index")), staged);
    // Publishing uses up the lock file but leaves the private index under its own name, so exactly
    // that one file remains until disposal.
    EXPECT_EQ(leftovers(repository), QStringList { QFileInfo(transaction->privateIndexPath()).fileName() });
    transaction->dispose();
    EXPECT_EQ(leftovers(repository), QStringList());
    // Disposal removes only the transaction's own file; the published index keeps its bytes.
    EXPECT_EQ(bytesOf(gitFile(repository, "index")), staged);
    EXPECT_EQ(stagedNames(repository), QStringLiteral("a.txt"));
}

TEST(IndexTransactionTest, ASecondCopyNeverReplacesThePrivateIndex)
{
    const TestRepository repository = changedRepository();
    const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
    ASSERT_NE(transaction, nullptr);
    transaction->copy({});
    stagePrivately(repository, *transaction, QStringLiteral("a.txt"));
    const QByteArray staged = bytesOf(transaction->privateIndexPath());

    // A second copy would overwrite what was staged with the live content, so it is refused with
    // an exception and the private index stays as it was.
    EXPECT_THROW(transaction->copy({}), Orvo::Domain::OrvoException);

    EXPECT_EQ(bytesOf(transaction->privateIndexPath()), staged);
    // The refused copy must not spoil the cleanup: the transaction can still be disposed of and
    // leaves nothing behind.
    transaction->dispose();
    EXPECT_EQ(leftovers(repository), QStringList());
}

} // namespace
