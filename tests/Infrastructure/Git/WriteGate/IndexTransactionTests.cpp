#include "Infrastructure/Git/WriteGate/IndexTransaction.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Infrastructure/Git/Status/RepositoryLimitationScanner.h"
#include "Infrastructure/Git/WriteGate/IndexPublisher.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/RealWriteStateReader.h"
#include "Support/RoutedWrites.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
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
    return QDir(repository.gitDir()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList leftovers(const TestRepository& repository)
{
    QStringList names = QDir(repository.gitDir())
                            .entryList({ QStringLiteral("orvo-write-*"), QStringLiteral("index.lock") },
                                QDir::Files | QDir::Hidden | QDir::System);
    return names;
}

qint64 modifiedNanoseconds(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

void setModified(const QString& path, time_t seconds, long nanoseconds)
{
    const struct timespec times[2] = { { 0, UTIME_OMIT }, { seconds, nanoseconds } };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// A repository with one commit and an unstaged change of a.txt.
TestRepository changedRepository()
{
    TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.commitFile("b.txt", "1\n", "second");
    repository.write("a.txt", "2\n");
    return repository;
}

// Stages the path into the transaction's private index.
void stagePrivately(const TestRepository& repository, const IndexTransaction& transaction, const QString& path)
{
    const PresetGitRunner runner(processRunner(), LocalGitPreset::plain());
    runner.run(repository.root(), { QStringLiteral("add"), QStringLiteral("--"), path }, {},
        { .extraEnvironment = GitEnvironment { { QStringLiteral("GIT_INDEX_FILE"), transaction.privateIndexPath() } },
            .literalPathspecs = true });
}

IndexPublisher publisher()
{
    return IndexPublisher(ExpectedStateCheck(Orvo::Tests::realWriteStateReader()));
}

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
    const QStringList before = gitDirectoryFiles(repository);

    EXPECT_EQ(IndexTransaction::tryBegin(repository.gitDir()), nullptr);

    EXPECT_EQ(gitDirectoryFiles(repository), before);
    EXPECT_EQ(bytesOf(gitFile(repository, "index.lock")), QByteArray("someone else's"));
}

TEST(IndexTransactionTest, StagingThroughThePrivateIndexPublishesAndLeavesNothingBehind)
{
    const TestRepository repository = changedRepository();
    const RepositorySnapshot expected = fullRead(repository);
    {
        const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
        ASSERT_NE(transaction, nullptr);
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
    EXPECT_EQ(stagedNames(repository), QStringLiteral("a.txt"));
    EXPECT_EQ(leftovers(repository), QStringList());
}

struct RefusalCase {
    const char* name;
    // What happens between copying and publishing.
    std::function<void(const TestRepository&, const IndexTransaction&)> meanwhile;
    QString message;
};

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
        GetParam().meanwhile(repository, *transaction);
        EXPECT_EQ(publisher().publish(expected, *transaction, QStringLiteral("Staged."), {}),
            GitWriteResult::rejected(GetParam().message));
        EXPECT_FALSE(transaction->isPublished());
    }
    EXPECT_EQ(bytesOf(gitFile(repository, "index")), liveBefore);
    EXPECT_EQ(leftovers(repository), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, IndexPublishRefusal,
    testing::Values(RefusalCase { "PrivateIndexEqualsTheLiveOne", [](const TestRepository&, const IndexTransaction&) {},
                        WriteOutcomeText::indexNotVerified() },
        RefusalCase { "HeadMovedMeanwhile",
            [](const TestRepository& repository, const IndexTransaction& transaction) {
                stagePrivately(repository, transaction, QStringLiteral("a.txt"));
                // Moving a ref needs no index lock, so another program can do it while we hold the index.
                repository.git({ "update-ref", "refs/heads/main", "HEAD~1" });
            },
            WriteOutcomeText::changedDuringOperation() }),
    Orvo::Tests::CaseName());

TEST(IndexTransactionTest, PrivateIndexTakesTheLiveTimeAndTheLiveIndexTakesThePrivateTime)
{
    const TestRepository repository = changedRepository();
    setModified(gitFile(repository, "index"), 1700000000, 123456789);
    const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
    ASSERT_NE(transaction, nullptr);
    transaction->copy({});
    EXPECT_EQ(modifiedNanoseconds(transaction->privateIndexPath()), qint64(1700000000) * 1000000000 + 123456789);

    stagePrivately(repository, *transaction, QStringLiteral("a.txt"));
    setModified(transaction->privateIndexPath(), 1710000000, 987654321);
    transaction->publish({});
    EXPECT_EQ(modifiedNanoseconds(gitFile(repository, "index")), qint64(1710000000) * 1000000000 + 987654321);
    EXPECT_EQ(bytesOf(gitFile(repository, "index")), bytesOf(transaction->privateIndexPath()));
    EXPECT_FALSE(QFileInfo::exists(gitFile(repository, "index.lock")));
}

TEST(IndexTransactionTest, AKeptPrivateIndexSurvivesAndTheNextReadReportsIt)
{
    const TestRepository repository = changedRepository();
    QString kept;
    {
        const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
        ASSERT_NE(transaction, nullptr);
        transaction->copy({});
        stagePrivately(repository, *transaction, QStringLiteral("a.txt"));
        kept = transaction->privateIndexPath();
        const GitWriteResult result
            = transaction->keepForReview(QStringLiteral("Not verified."), std::nullopt, QStringLiteral("git said\n"));
        EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain);
        EXPECT_EQ(result.details, QStringLiteral("git said\nRecovery index: ") + kept);
        EXPECT_TRUE(result.details.endsWith(QStringLiteral("Recovery index: ") + kept));
    }
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_FALSE(QFileInfo::exists(gitFile(repository, "index.lock")));
    EXPECT_TRUE(fullRead(repository).limitations.contains(RepositoryLimitationScanner::recoveryIndexNeedsReview()));
}

TEST(IndexTransactionTest, AReadDuringOurOwnTransactionReportsNothing)
{
    const TestRepository repository = changedRepository();
    const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
    ASSERT_NE(transaction, nullptr);
    transaction->copy({});
    const QStringList limitations = fullRead(repository).limitations;
    EXPECT_FALSE(limitations.contains(RepositoryLimitationScanner::recoveryIndexBesideLock()));
    EXPECT_FALSE(limitations.contains(RepositoryLimitationScanner::recoveryIndexNeedsReview()));
}

TEST(IndexTransactionTest, AHelperKilledBetweenCopyAndPublishLeavesAStateANewReadReports)
{
    const TestRepository repository = changedRepository();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t helper = ::fork();
    ASSERT_GE(helper, 0);
    if (helper == 0) {
        ::close(ready[0]);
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
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);

    EXPECT_FALSE(fullRead(repository).limitations.contains(RepositoryLimitationScanner::recoveryIndexBesideLock()))
        << "the helper still holds its lock";

    ::kill(helper, SIGKILL);
    int status = 0;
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
        source.cancel();
        EXPECT_THROW(transaction->publish(source.token()), Orvo::Domain::OperationCanceledException);
        EXPECT_FALSE(transaction->isPublished());
    }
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
        ASSERT_TRUE(QDir().mkpath(gitFile(repository, "index") + QStringLiteral("/kept")));
        EXPECT_THROW(transaction->publish({}), Orvo::Domain::OrvoException);
    }
    EXPECT_EQ(leftovers(repository), QStringList());
}

TEST(IndexTransactionTest, WithoutAnIndexNothingIsCopiedAndNothingIsUnchanged)
{
    const TestRepository repository;
    ASSERT_FALSE(QFileInfo::exists(gitFile(repository, "index")));
    const auto transaction = IndexTransaction::tryBegin(repository.gitDir());
    ASSERT_NE(transaction, nullptr);
    transaction->copy({});
    EXPECT_FALSE(QFileInfo::exists(transaction->privateIndexPath()));
    EXPECT_FALSE(transaction->unchanged({}));
    transaction->dispose();
    EXPECT_EQ(leftovers(repository), QStringList());
}

} // namespace
