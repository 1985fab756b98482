// Setting aside the recovery index a stopped write left, through the router, on real repositories: the index is
// left as the write gate leaves it (its transaction kept it for review), and afterwards a fresh read finds nothing
// that blocks writes, and a write goes through.

#include "Domain/Presentation/Text/RecoveryIndexText.h"
#include "Domain/Views/RepositoryHeader.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Infrastructure/Git/WriteGate/RecoveryIndexWriter.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/RoutedWrites.h"
#include "Support/StoppedWrites.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::GitWriteRequest;
using Domain::GitWriteResult;
using Domain::RecoveryIndexAction;
using Domain::RecoveryIndexRequest;

// A repository with a staged change whose next write was stopped: its transaction kept the private index, with a
// second file staged, for review.
struct StoppedWrite {
    TestRepository repository = stagedChange();
    QString recoveryIndex;
    QByteArray recoveryBytes;

    StoppedWrite()
    {
        repository.write(QStringLiteral("b.txt"), "b\n");
        recoveryIndex = leaveRecoveryIndex(repository, QStringLiteral("b.txt"));
    }
    QString inGitDirectory(const QString& name) const { return QDir(repository.gitDir()).filePath(name); }
    // What is left in the git directory of the write's files and of git's lock.
    QStringList left() const
    {
        return QDir(repository.gitDir())
            .entryList(
                { QStringLiteral("orvo-*"), QStringLiteral("index.lock") }, QDir::Files | QDir::Hidden, QDir::Name);
    }
    GitWriteResult setAside(RecoveryIndexAction action) const
    {
        const auto planned = plannedOn(repository);
        return execute(RecoveryIndexRequest { .common = { .expected = planned },
            .action = action,
            .names = planned->recoveryIndexes,
            .indexLock = planned->staleIndexLock });
    }
    // An index.lock as a client killed while it published leaves it: the new index copied in, never moved over the
    // index, and untouched for an hour.
    void leaveStaleLock(const QByteArray& bytes) const
    {
        const QString lock = inGitDirectory(QStringLiteral("index.lock"));
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        age(lock);
    }
    static void age(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
};

struct SetAsideCase {
    const char* name;
    RecoveryIndexAction action;
};

void PrintTo(const SetAsideCase& c, std::ostream* out)
{
    *out << c.name;
}

class RecoveryIndexSetAside : public testing::TestWithParam<SetAsideCase> { };

TEST_P(RecoveryIndexSetAside, LetsTheRepositoryBeWrittenAgain)
{
    StoppedWrite stopped;
    stopped.recoveryBytes = bytesOf(stopped.inGitDirectory(stopped.recoveryIndex));
    const Domain::RepositorySnapshot before = fullRead(stopped.repository);
    ASSERT_EQ(before.recoveryIndexes, QStringList { stopped.recoveryIndex });
    ASSERT_TRUE(before.hasUnsupportedWriteState());

    const GitWriteResult result = stopped.setAside(GetParam().action);

    const QString kept = Infrastructure::RecoveryIndexWriter::keptName(stopped.recoveryIndex);
    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    if (GetParam().action == RecoveryIndexAction::Keep) {
        EXPECT_EQ(result.message,
            QStringLiteral("Kept the recovery index for review as ") + stopped.inGitDirectory(kept) + u'.');
        EXPECT_EQ(stopped.left(), QStringList { kept });
        EXPECT_EQ(bytesOf(stopped.inGitDirectory(kept)), stopped.recoveryBytes);
    } else {
        EXPECT_EQ(result.message, QStringLiteral("Discarded the recovery index."));
        EXPECT_EQ(stopped.left(), QStringList());
    }
    // A fresh read finds nothing that blocks writes, the index is the one the user had, and a write goes through.
    const auto after = plannedOn(stopped.repository);
    EXPECT_EQ(after->limitations, QStringList());
    EXPECT_EQ(after->recoveryIndexes, QStringList());
    EXPECT_FALSE(after->hasUnsupportedWriteState());
    EXPECT_EQ(staged(stopped.repository), QStringLiteral("a.txt"));
    const GitWriteResult staging = execute(Domain::StageRequest {
        .common = { .expected = after }, .paths = { Domain::GitPath::fromText(QStringLiteral("b.txt")) } });
    EXPECT_EQ(staging.outcome, GitWriteOutcome::Succeeded) << staging.toString().toStdString();
    EXPECT_EQ(staged(stopped.repository), QStringLiteral("a.txt\nb.txt"));
}

INSTANTIATE_TEST_SUITE_P(Actions, RecoveryIndexSetAside,
    testing::Values(
        SetAsideCase { "Keep", RecoveryIndexAction::Keep }, SetAsideCase { "Discard", RecoveryIndexAction::Discard }),
    CaseName());

// Keeping never goes over a file already there: a name that is taken gets the next number.
TEST(RecoveryIndexKeep, LeavesAFileUnderTheKeptNameAsItIs)
{
    StoppedWrite stopped;
    const QString taken = Infrastructure::RecoveryIndexWriter::keptName(stopped.recoveryIndex);
    stopped.repository.write(QStringLiteral(".git/") + taken, "the user's\n");

    const GitWriteResult result = stopped.setAside(RecoveryIndexAction::Keep);

    const QString second = Infrastructure::RecoveryIndexWriter::keptName(stopped.recoveryIndex, 2);
    EXPECT_TRUE(second.endsWith(QStringLiteral("-2.index"))) << second.toStdString();
    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        QStringLiteral("Kept the recovery index for review as ") + stopped.inGitDirectory(second) + u'.');
    EXPECT_EQ(stopped.repository.read(QStringLiteral(".git/") + taken), "the user's\n");
    EXPECT_EQ(stopped.left(), (QStringList { second, taken }));
}

// A recovery index that appeared since the snapshot was read (another stopped write) is not one the user saw: nothing
// is set aside.
TEST(RecoveryIndexDiscard, IsRefusedWhenTheGitDirectoryHoldsOthersThanTheOnesShown)
{
    StoppedWrite stopped;
    const auto planned = plannedOn(stopped.repository);
    const QString other = QStringLiteral("orvo-write-ffffffffffffffffffffffffffffffff.index");
    QFile::copy(stopped.inGitDirectory(stopped.recoveryIndex), stopped.inGitDirectory(other));

    const GitWriteResult result = execute(RecoveryIndexRequest {
        .common = { .expected = planned }, .action = RecoveryIndexAction::Discard, .names = planned->recoveryIndexes });

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        QStringLiteral("The recovery indexes in the Git directory changed since they were shown. Review the refreshed "
                       "repository before trying again."));
    EXPECT_EQ(stopped.left(), (QStringList { stopped.recoveryIndex, other }));
}

// A name the snapshot does not list, or one that leads out of the git directory, is refused before anything runs.
TEST(RecoveryIndexDiscard, TouchesOnlyTheRecoveryIndexesTheSnapshotLists)
{
    StoppedWrite stopped;
    stopped.repository.write(QStringLiteral("orvo-write-x.index"), "a working file\n");
    const auto planned = plannedOn(stopped.repository);
    for (const QString& name : { QStringLiteral("orvo-write-/../../orvo-write-x.index"), QStringLiteral("index") }) {
        const GitWriteResult result = execute(RecoveryIndexRequest {
            .common = { .expected = planned }, .action = RecoveryIndexAction::Discard, .names = { name } });
        EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << name.toStdString();
        EXPECT_EQ(result.message,
            QStringLiteral("Only a recovery index the repository shows can be set aside. Refresh and try again."));
    }
    EXPECT_EQ(stopped.repository.read(QStringLiteral("orvo-write-x.index")), "a working file\n");
    EXPECT_TRUE(QFileInfo::exists(stopped.inGitDirectory(QStringLiteral("index"))));
    EXPECT_EQ(stopped.left(), QStringList { stopped.recoveryIndex });
}

struct StaleLockCase {
    const char* name;
    RecoveryIndexAction action;
    // What index.lock holds: nothing, or the whole recovery index.
    bool empty;
};

void PrintTo(const StaleLockCase& c, std::ostream* out)
{
    *out << c.name;
}

class RecoveryIndexBesideStaleLock : public testing::TestWithParam<StaleLockCase> { };

// The state a client killed during a merge leaves most often: the recovery index beside an index.lock nobody uses.
// Both go together, and the repository can be written again.
TEST_P(RecoveryIndexBesideStaleLock, IsSetAsideWithTheLock)
{
    const StaleLockCase& c = GetParam();
    StoppedWrite stopped;
    const QByteArray recoveryBytes = bytesOf(stopped.inGitDirectory(stopped.recoveryIndex));
    stopped.leaveStaleLock(c.empty ? QByteArray() : recoveryBytes);
    const auto planned = plannedOn(stopped.repository);
    ASSERT_TRUE(planned->staleIndexLock);
    ASSERT_EQ(planned->recoveryIndexes, QStringList { stopped.recoveryIndex });
    EXPECT_EQ(planned->indexLockHolder, QString());

    const GitWriteResult result = stopped.setAside(c.action);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    const QString kept = Infrastructure::RecoveryIndexWriter::keptName(stopped.recoveryIndex);
    const QString keptLock = kept.chopped(6) + QStringLiteral("-lock.index");
    if (c.action == RecoveryIndexAction::Discard) {
        EXPECT_EQ(result.message, QStringLiteral("Discarded the recovery index."));
        EXPECT_EQ(stopped.left(), QStringList());
    } else if (c.empty) {
        EXPECT_EQ(result.message,
            QStringLiteral("Kept the recovery index for review as ") + stopped.inGitDirectory(kept)
                + QStringLiteral(". The empty index.lock beside it was deleted."));
        EXPECT_EQ(stopped.left(), QStringList { kept });
    } else {
        EXPECT_EQ(result.message,
            QStringLiteral("Kept the recovery index for review as ") + stopped.inGitDirectory(kept)
                + QStringLiteral(". index.lock was kept beside it as ") + stopped.inGitDirectory(keptLock) + u'.');
        EXPECT_EQ(stopped.left(), (QStringList { keptLock, kept }));
        EXPECT_EQ(bytesOf(stopped.inGitDirectory(keptLock)), recoveryBytes);
    }
    const auto after = plannedOn(stopped.repository);
    EXPECT_EQ(after->limitations, QStringList());
    EXPECT_FALSE(after->staleIndexLock);
    EXPECT_EQ(staged(stopped.repository), QStringLiteral("a.txt"));
    const GitWriteResult staging = execute(Domain::StageRequest {
        .common = { .expected = after }, .paths = { Domain::GitPath::fromText(QStringLiteral("b.txt")) } });
    EXPECT_EQ(staging.outcome, GitWriteOutcome::Succeeded) << staging.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Actions, RecoveryIndexBesideStaleLock,
    testing::Values(StaleLockCase { "Keep", RecoveryIndexAction::Keep, false },
        StaleLockCase { "KeepEmptyLock", RecoveryIndexAction::Keep, true },
        StaleLockCase { "Discard", RecoveryIndexAction::Discard, false }),
    CaseName());

// An index.lock left alone by a git that no longer runs is shown with its way out, and removing it lets the index be
// written again.
TEST(StaleIndexLock, AloneIsRemovedAndTheIndexCanBeWrittenAgain)
{
    TestRepository repository = stagedChange();
    repository.write(QStringLiteral("b.txt"), "b\n");
    const QString lock = QDir(repository.gitDir()).filePath(QStringLiteral("index.lock"));
    repository.write(QStringLiteral(".git/index.lock"), "half an index");
    StoppedWrite::age(lock);
    const auto planned = plannedOn(repository);
    ASSERT_TRUE(planned->staleIndexLock);
    EXPECT_EQ(planned->recoveryIndexes, QStringList());
    EXPECT_EQ(planned->limitations, QStringList());
    EXPECT_EQ(Domain::RepositoryHeader::warnings(*planned),
        QStringLiteral("A Git program that is no longer running left index.lock in the Git directory, so Git cannot "
                       "change the index. Remove the lock to write to this repository again."));

    const GitWriteResult result = execute(RecoveryIndexRequest {
        .common = { .expected = planned }, .action = RecoveryIndexAction::Discard, .indexLock = true });

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, QStringLiteral("Removed index.lock from the Git directory."));
    EXPECT_FALSE(QFileInfo::exists(lock));
    const auto after = plannedOn(repository);
    EXPECT_FALSE(after->staleIndexLock);
    const GitWriteResult staging = execute(Domain::StageRequest {
        .common = { .expected = after }, .paths = { Domain::GitPath::fromText(QStringLiteral("b.txt")) } });
    EXPECT_EQ(staging.outcome, GitWriteOutcome::Succeeded) << staging.toString().toStdString();
    EXPECT_EQ(staged(repository), QStringLiteral("a.txt\nb.txt"));
}

// A lock another live program has open is that program's: the snapshot names it, nothing is offered, and a request
// to remove it is refused with the lock left as it is.
TEST(StaleIndexLock, HeldByALiveProgramIsNamedAndLeftAlone)
{
    StoppedWrite stopped;
    const QString lock = stopped.inGitDirectory(QStringLiteral("index.lock"));
    stopped.repository.write(QStringLiteral(".git/index.lock"), "another program's index");
    StoppedWrite::age(lock);
    QProcess holder;
    holder.setStandardInputFile(lock);
    holder.start(QStringLiteral("sleep"), { QStringLiteral("60") });
    ASSERT_TRUE(holder.waitForStarted());

    const auto planned = plannedOn(stopped.repository);
    EXPECT_FALSE(planned->staleIndexLock);
    EXPECT_EQ(planned->recoveryIndexes, QStringList());
    EXPECT_EQ(planned->indexLockHolder, QStringLiteral("sleep (process ") + QString::number(holder.processId()) + u')');
    EXPECT_TRUE(Domain::RepositoryHeader::warnings(*planned).endsWith(
        QStringLiteral("index.lock in the Git directory is held by sleep (process ")
        + QString::number(holder.processId())
        + QStringLiteral("), which is still running, so Git cannot change the index until it ends. "
                         "Orvo leaves the lock alone.")))
        << Domain::RepositoryHeader::warnings(*planned).toStdString();
    const GitWriteResult result = execute(RecoveryIndexRequest {
        .common = { .expected = planned }, .action = RecoveryIndexAction::Discard, .indexLock = true });
    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(stopped.repository.read(QStringLiteral(".git/index.lock")), "another program's index");
    EXPECT_EQ(stopped.left(), (QStringList { QStringLiteral("index.lock"), stopped.recoveryIndex }));

    holder.kill();
    holder.waitForFinished();
}

} // namespace
} // namespace Orvo::Tests
