/*
 * Checks the fingerprint of a git directory's index: the SHA-256 of the file's bytes as 64
 * upper-case hex digits, or the word "absent" when there is no such file. The index is written by
 * real git commands or by hand, and the value is compared with a hash the test computes itself. A
 * fingerprint can also be taken together with a stamp of the file; given that pair later, the old
 * value is returned while the stamp still matches, and the file is hashed again once it does not.
 */
#include "Infrastructure/Git/State/IndexFingerprint.h"

#include "Domain/Errors/OrvoException.h"
#include "StateTestSupport.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

using namespace Orvo::Infrastructure;
using Orvo::Tests::TestRepository;

namespace {

TEST(IndexFingerprintTest, IsTheHashOfTheIndexFileAndFollowsItsChanges)
{
    TestRepository repository;
    // A new repository has no index until something is staged. The word can never be mistaken for
    // a hash, which has 64 digits.
    EXPECT_EQ(IndexFingerprint::read(repository.gitDir(), {}), QStringLiteral("absent"));

    repository.commitFile("a.txt", "a\n", "first");
    const QString first = IndexFingerprint::read(repository.gitDir(), {});
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{64}$").match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(first, Orvo::Tests::sha256Text(repository.read(".git/index")));
    EXPECT_EQ(IndexFingerprint::read(repository.gitDir(), {}), first);

    repository.write("b.txt", "b\n");
    // Staging alone rewrites the index, so the fingerprint moves without a commit.
    repository.git({ "add", "b.txt" });
    EXPECT_NE(IndexFingerprint::read(repository.gitDir(), {}), first);
}

TEST(IndexFingerprintTest, OnlyAMissingIndexIsAbsent)
{
    QTemporaryDir git;
    EXPECT_EQ(IndexFingerprint::read(git.path(), {}), IndexFingerprint::absent());
    // The same file is missing here, but so is its directory. That is an error and must not pass
    // for a repository with nothing staged.
    EXPECT_THROW(IndexFingerprint::read(git.filePath("missing"), {}), Orvo::Domain::IOException);
    EXPECT_THROW(IndexFingerprint::read(QString(), {}), Orvo::Domain::ArgumentException);
    Orvo::Tests::writeFile(git.filePath("file"), "x");
    EXPECT_THROW(IndexFingerprint::read(git.filePath("file"), {}), Orvo::Domain::IOException);
    QDir(git.path()).mkdir("index");
    EXPECT_THROW(IndexFingerprint::read(git.path(), {}), Orvo::Domain::IOException);
}

TEST(IndexFingerprintTest, AnEmptyIndexFileHasTheHashOfNothing)
{
    QTemporaryDir git;
    Orvo::Tests::writeFile(git.filePath("index"), QByteArray());
    EXPECT_EQ(IndexFingerprint::read(git.path(), {}),
        QStringLiteral("E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"));
}

TEST(IndexFingerprintTest, LargeFilesHashAcrossReadChunks)
{
    QTemporaryDir git;
    // An odd length is no multiple of an even chunk size, so the last chunk is a partial one.
    // Every seventh byte varies (offset 252 gets 252 % 251 = 1), so a chunk that is lost or out of
    // place changes the hash.
    QByteArray bytes(1000003, 'x');
    for (qsizetype at = 0; at < bytes.size(); at += 7)
        bytes[at] = static_cast<char>(at % 251);
    Orvo::Tests::writeFile(git.filePath("index"), bytes);
    EXPECT_EQ(IndexFingerprint::read(git.path(), {}), Orvo::Tests::sha256Text(bytes));
}

TEST(IndexFingerprintTest, IsTakenAgainOnlyWhenTheIndexFileChanged)
{
    TestRepository repository;
    const IndexFingerprint::Taken none = IndexFingerprint::take(repository.gitDir(), {});
    EXPECT_EQ(none, (IndexFingerprint::Taken { IndexFingerprint::absent(), std::nullopt }));

    repository.commitFile("a.txt", "a\n", "first");
    // Without a stamp there is nothing to compare, so the file has to be read; the old "absent"
    // must not come back.
    EXPECT_EQ(IndexFingerprint::again(repository.gitDir(), none, {}), IndexFingerprint::read(repository.gitDir(), {}));
    // Past the clock tick of the last change, so the stamp stands for the file.
    QThread::msleep(50);
    const IndexFingerprint::Taken taken = IndexFingerprint::take(repository.gitDir(), {});
    EXPECT_EQ(taken.fingerprint, IndexFingerprint::read(repository.gitDir(), {}));
    ASSERT_TRUE(taken.stamp);
    // Hashing the file anew would pass here too. Only the made-up "0" below proves that the hash
    // is skipped.
    EXPECT_EQ(IndexFingerprint::again(repository.gitDir(), taken, {}), taken.fingerprint);
    // A stale fingerprint with the right stamp stands for the file it was taken from.
    EXPECT_EQ(
        IndexFingerprint::again(repository.gitDir(), { QStringLiteral("0"), taken.stamp }, {}), QStringLiteral("0"));

    // Git renames a new index into place.
    repository.write("b.txt", "b\n");
    repository.git({ "add", "b.txt" });
    const QString added = IndexFingerprint::read(repository.gitDir(), {});
    EXPECT_NE(added, taken.fingerprint);
    EXPECT_EQ(IndexFingerprint::again(repository.gitDir(), taken, {}), added);

    // Anyone else may change the file in place, keeping its size.
    const IndexFingerprint::Taken before = IndexFingerprint::take(repository.gitDir(), {});
    QByteArray bytes = repository.read(".git/index");
    // Flipping the lowest bit always changes the byte and keeps the length, so the size cannot
    // give the change away.
    bytes[bytes.size() - 1] = static_cast<char>(bytes[bytes.size() - 1] ^ 1);
    QFile file(repository.path(".git/index"));
    // ReadWrite does not truncate in Qt, so the bytes are overwritten in the same file.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(bytes);
    file.close();
    EXPECT_EQ(IndexFingerprint::again(repository.gitDir(), before, {}), Orvo::Tests::sha256Text(bytes));

    // Without an index any more, it is absent.
    QFile::remove(repository.path(".git/index"));
    EXPECT_EQ(IndexFingerprint::again(repository.gitDir(), before, {}), IndexFingerprint::absent());
}

TEST(IndexFingerprintTest, HonoursCancellation)
{
    QTemporaryDir git;
    // The index exists and can be read, so only the cancelled token can cause the exception.
    Orvo::Tests::writeFile(git.filePath("index"), QByteArray(100000, 'x'));
    Orvo::Domain::CancellationSource source;
    source.cancel();
    EXPECT_THROW(IndexFingerprint::read(git.path(), source.token()), Orvo::Domain::OperationCanceledException);
}

} // namespace
