/*
 * Checks on a real temporary folder that a file opened for reading keeps its content when its path
 * is deleted or replaced, and that a missing path, a folder and a file in a folder's place are
 * told apart. The steps of each test build on each other through one shared path.
 */
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/Files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Orvo::Infrastructure;

namespace {

QByteArray readInSmallChunks(ReadOnlyFile& file)
{
    QByteArray all;
    // Seven bytes is less than the test content, so one read is not enough: the 14 bytes of "first
    // version\n" take two full reads, and a third that returns 0 ends the loop.
    char buffer[7];
    for (qint64 n; (n = file.read(buffer, sizeof buffer)) > 0;)
        all.append(buffer, n);
    return all;
}

TEST(ReadOnlyFileTest, AFileDeletedOrReplacedWhileOpenIsReadToItsEnd)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("MERGE_MSG");
    Orvo::Tests::writeFile(path, "first version\n");
    ReadOnlyFile file = ReadOnlyFile::open(path);
    // git replaces state files by renaming a new file over them, or deletes them.
    Orvo::Tests::writeFile(path + ".new", "second\n");
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(path + ".new", path));
    EXPECT_EQ(readInSmallChunks(file), "first version\n");
    ReadOnlyFile again = ReadOnlyFile::open(path);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(readInSmallChunks(again), "second\n");
}

TEST(ReadOnlyFileTest, MissingFilesAndFolders)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath("missing");
    EXPECT_EQ(ReadOnlyFile::openIfExists(missing), std::nullopt);
    EXPECT_EQ(ReadOnlyFile::openIfExists(folder.filePath("missing/deeper")), std::nullopt);
    try {
        ReadOnlyFile::open(missing);
        FAIL() << "expected IOException";
    } catch (const Orvo::Domain::IOException& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Could not find file '%1'.").arg(missing));
    }
    EXPECT_THROW(ReadOnlyFile::openIfExists(folder.path()), Orvo::Domain::IOException);
    EXPECT_FALSE(ReadOnlyFile::isFile(folder.path()));
    EXPECT_TRUE(ReadOnlyFile::isFolder(folder.path()));
    EXPECT_FALSE(ReadOnlyFile::isFile(missing));
    EXPECT_FALSE(ReadOnlyFile::isFolder(missing));
    // The path that was missing now holds an empty file, which must count as a file despite its
    // zero size.
    Orvo::Tests::writeFile(missing, "");
    EXPECT_TRUE(ReadOnlyFile::isFile(missing));
    EXPECT_FALSE(ReadOnlyFile::isFolder(missing));
    // A file in place of a folder on the way is an error, not a missing file.
    EXPECT_THROW(ReadOnlyFile::openIfExists(missing + "/index"), Orvo::Domain::IOException);
}

} // namespace
