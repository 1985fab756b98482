/*
 * Checks that BlobPreviewReader returns no more than a given number of leading bytes, from a
 * stored Git object through a runner or from a working file through a static call that needs none.
 * Each test builds its own TestRepository, so no state passes between them. Failures are told
 * apart by exception type: a malformed id, a failed git command, an unusable path or a negative
 * limit.
 */
#include "Infrastructure/Git/Diff/BlobPreviewReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Tests::plainRunner;
using Orvo::Tests::TestRepository;

namespace {

BlobPreviewReader blobPreviewReader()
{
    return BlobPreviewReader(plainRunner());
}

// Repeats the alphabet, so index 26 is 'a' again and the start of pattern(300000) equals
// pattern(65536). A read that began a few bytes late would not match.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int index = 0; index < size; ++index)
        bytes[index] = static_cast<char>('a' + index % 26);
    return bytes;
}

} // namespace

TEST(BlobPreviewReaderTests, ReadsTheBeginningOfAStoredObject)
{
    TestRepository repository;
    repository.commitFile("big.txt", pattern(300000), "big");
    repository.commitFile("small.txt", "small\n", "small");
    const QString big = repository.git({ "rev-parse", "HEAD:big.txt" }).text();
    const QString small = repository.git({ "rev-parse", "HEAD:small.txt" }).text();

    EXPECT_EQ(blobPreviewReader().blob(repository.root(), big, 65536, {}), pattern(65536));
    EXPECT_EQ(blobPreviewReader().blob(repository.root(), small, 65536, {}), "small\n");
    EXPECT_THROW(blobPreviewReader().blob(repository.root(), "HEAD", 65536, {}), Orvo::Domain::FormatException);
    // Forty hex digits have the form of an id, so this failure comes from git, which has no such
    // object. "HEAD" above is refused because it is a name and not an id.
    EXPECT_THROW(blobPreviewReader().blob(repository.root(), QString(40, u'e'), 65536, {}), GitCommandException);
}

TEST(BlobPreviewReaderTests, ReadsTheBeginningOfAWorkingFile)
{
    TestRepository repository;
    repository.write("big.txt", pattern(100000));
    repository.write("small.txt", "abc");
    EXPECT_EQ(BlobPreviewReader::file(repository.path("big.txt"), 65536, {}), pattern(65536));
    EXPECT_EQ(BlobPreviewReader::file(repository.path("small.txt"), 65536, {}), "abc");
    EXPECT_EQ(BlobPreviewReader::file(repository.path("small.txt"), 2, {}), "ab");
    // Zero is a valid limit and yields no bytes; a negative one is an error, as the last test
    // shows.
    EXPECT_EQ(BlobPreviewReader::file(repository.path("small.txt"), 0, {}), "");
}

TEST(BlobPreviewReaderTests, RefusesWhatIsNotARegularFile)
{
    TestRepository repository;
    repository.write("a.txt", "abc");
    // The link leads to a readable regular file, so a reader that followed it would return "abc"
    // instead of throwing.
    ASSERT_TRUE(QFile::link(repository.path("a.txt"), repository.path("link.txt")));
    ASSERT_TRUE(QDir(repository.root()).mkdir("folder"));
    for (const QString name : { "missing.txt", "link.txt", "folder" })
        EXPECT_THROW(BlobPreviewReader::file(repository.path(name), 65536, {}), Orvo::Domain::IOException)
            << name.toStdString();
    EXPECT_THROW(BlobPreviewReader::file(repository.path("a.txt"), -1, {}), Orvo::Domain::ArgumentOutOfRangeException);
}
