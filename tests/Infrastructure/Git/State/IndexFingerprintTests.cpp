#include "Infrastructure/Git/State/IndexFingerprint.h"

#include "Domain/Errors/OrvoException.h"
#include "StateTestSupport.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Orvo::Infrastructure;
using Orvo::Tests::TestRepository;

namespace {

TEST(IndexFingerprintTest, IsTheHashOfTheIndexFileAndFollowsItsChanges)
{
    TestRepository repository;
    EXPECT_EQ(IndexFingerprint::read(repository.gitDir(), {}), QStringLiteral("absent"));

    repository.commitFile("a.txt", "a\n", "first");
    const QString first = IndexFingerprint::read(repository.gitDir(), {});
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{64}$").match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(first, Orvo::Tests::sha256Text(repository.read(".git/index")));
    EXPECT_EQ(IndexFingerprint::read(repository.gitDir(), {}), first);

    repository.write("b.txt", "b\n");
    repository.git({ "add", "b.txt" });
    EXPECT_NE(IndexFingerprint::read(repository.gitDir(), {}), first);
}

TEST(IndexFingerprintTest, OnlyAMissingIndexIsAbsent)
{
    QTemporaryDir git;
    EXPECT_EQ(IndexFingerprint::read(git.path(), {}), IndexFingerprint::absent());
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

TEST(IndexFingerprintTest, HonoursCancellation)
{
    QTemporaryDir git;
    Orvo::Tests::writeFile(git.filePath("index"), QByteArray(100000, 'x'));
    Orvo::Domain::CancellationSource source;
    source.cancel();
    EXPECT_THROW(IndexFingerprint::read(git.path(), source.token()), Orvo::Domain::OperationCanceledException);
}

} // namespace
