/*
 * Checks how a diff between two Git LFS pointer files becomes either a diff of the stored contents
 * or a one-line description. Most tests build the pointer diff by hand, put objects under the same
 * ids into a temporary repository's LFS folder and hand both to `of`, so the ids in the diff and
 * on disk must agree for content to be found. Sizes are taken from the pointer text, which lets a
 * file of four bytes stand for one of several megabytes. The last test uses the other entry, for a
 * large working file, and has the pointer read from a real git blob.
 */
#include "Domain/Diff/LfsPointer.h"
#include "Infrastructure/Git/Diff/LfsFileDiff.h"

#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::DiffContentKind;
using Orvo::Domain::FileDiff;
using Orvo::Domain::FileDiffMetadata;
using Orvo::Domain::GitPath;
using Orvo::Domain::PatchLine;
using Orvo::Tests::TestRepository;

namespace {

const QString version = Orvo::Domain::LfsPointer::versionLine();
// Both ids are made up: the contents stored under them do not hash to them, so the tests rely on
// objects being found by id alone.
const QString oldOid = QString(64, u'1');
const QString newOid = QString(64, u'2');

LfsFileDiff lfs()
{
    return LfsFileDiff(Orvo::Tests::plainRunner());
}

const QList<FileDiffMetadata> metadata { FileDiffMetadata {
    .path = GitPath(QByteArray("data.bin")), .status = "M", .oldMode = "100644", .newMode = "100644" } };

// A git diff of two pointer files; extension lines go on both sides.
FileDiff pointerDiff(qint64 oldSize, qint64 newSize, const QStringList& extensions = {})
{
    QList<PatchLine> lines { PatchLine { .kind = u'h', .text = "diff --git a/data.bin b/data.bin" },
        PatchLine { .kind = u' ', .text = u' ' + version } };
    // Extension lines belong between the version and the oid, because the keys after the version
    // line of a pointer are sorted by name.
    for (const QString& extension : extensions)
        lines += PatchLine { .kind = u' ', .text = u' ' + extension };
    lines += PatchLine { .kind = u'-', .text = "-oid sha256:" + oldOid };
    lines += PatchLine { .kind = u'-', .text = "-size " + QString::number(oldSize) };
    lines += PatchLine { .kind = u'+', .text = "+oid sha256:" + newOid };
    lines += PatchLine { .kind = u'+', .text = "+size " + QString::number(newSize) };
    return FileDiff { .metadata = metadata, .lines = lines };
}

// ASSERT_TRUE needs a function returning void and leaves only this helper when the file cannot be
// opened; the calling test runs on.
void store(const QString& objects, const QString& oid, const QByteArray& content)
{
    const QString path = LfsStorage::storedPath(objects, oid);
    // The stored path lies two folders below the objects folder, and QFile creates no folders
    // itself.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Keeps the repository together with the path of its object folder, so that a test can add further
// objects later.
struct Stored {
    TestRepository repository;
    QString objects;
};

// Both default contents are 4 bytes long, which is why the tests mostly claim a size of 4 in their
// pointers.
Stored bothStored(const QByteArray& oldContent = "old\n", const QByteArray& newContent = "new\n")
{
    Stored stored;
    stored.objects
        = LfsStorage(Orvo::Tests::plainRunner()).objects(stored.repository.root(), CancellationToken::none());
    store(stored.objects, oldOid, oldContent);
    store(stored.objects, newOid, newContent);
    return stored;
}

FileDiff of(const Stored& stored, const FileDiff& diff)
{
    return lfs().of(stored.repository.root(), diff, false, CancellationToken::none());
}

} // namespace

TEST(LfsFileDiffTest, ObjectFolderFollowsLfsStorage)
{
    TestRepository repository;
    const LfsStorage storage(Orvo::Tests::plainRunner());
    EXPECT_EQ(storage.objects(repository.root(), CancellationToken::none()),
        QDir(repository.gitDir()).filePath("lfs/objects"));
    QTemporaryDir elsewhere;
    repository.git({ "config", "lfs.storage", elsewhere.path() });
    EXPECT_EQ(storage.objects(repository.root(), CancellationToken::none()), elsewhere.path() + "/objects");
    // At this point the configured folder has no objects folder in it, and that counts as holding
    // no content rather than as an error.
    EXPECT_FALSE(storage.holdsContent(repository.root(), CancellationToken::none()));
    store(elsewhere.path() + "/objects", oldOid, "x");
    EXPECT_TRUE(storage.holdsContent(repository.root(), CancellationToken::none()));
    // The first two pairs of characters of the id become nested folders, and the file name still
    // carries the whole id.
    EXPECT_EQ(LfsStorage::storedPath("/o", "abcd" + QString(60, u'0')), "/o/ab/cd/abcd" + QString(60, u'0'));
}

TEST(LfsFileDiffTest, ContentsUpToTheLimitAreDiffedAndLargerOnesDescribed)
{
    const Stored stored = bothStored();
    // 5242880 is 5 * 1024 * 1024, the largest size still diffed. Only the pointer claims it; the
    // stored object has 4 bytes.
    const FileDiff atLimit = of(stored, pointerDiff(4, 5242880));
    EXPECT_TRUE(atLimit.isLfsContent);
    EXPECT_EQ(atLimit.kind, DiffContentKind::Text);
    EXPECT_EQ(atLimit.metadata, metadata);

    // One byte more turns the result into a description, whose rounded size still reads 5 MB.
    const FileDiff over = of(stored, pointerDiff(4, 5242881));
    EXPECT_FALSE(over.isLfsContent);
    EXPECT_EQ(over.message, "Git LFS file · 4 bytes → 5 MB");
}

TEST(LfsFileDiffTest, ExtendedPointersAndBinaryContentsAreDescribed)
{
    const Stored stored = bothStored();
    // An extension line leads to a description without sizes, even though both objects are stored
    // and small.
    EXPECT_EQ(of(stored, pointerDiff(4, 4, { "ext-0-foo sha256:" + QString(64, u'3') })).message, "Git LFS file");
    // The explicit length is needed because a plain literal would end at its NUL byte.
    const Stored binary = bothStored(QByteArray("a\0b", 3), QByteArray("c\0d", 3));
    const FileDiff described = of(binary, pointerDiff(3, 3));
    EXPECT_EQ(described.kind, DiffContentKind::Unavailable);
    EXPECT_EQ(described.message, "Git LFS file · 3 bytes → 3 bytes");
}

TEST(LfsFileDiffTest, PresenceFollowsTheNewObject)
{
    Stored stored;
    stored.objects
        = LfsStorage(Orvo::Tests::plainRunner()).objects(stored.repository.root(), CancellationToken::none());
    // The folder is known but nothing has been stored, so both objects are absent.
    EXPECT_EQ(
        of(stored, pointerDiff(4, 5)).message, "Git LFS file · 4 bytes → 5 bytes. Its content is not downloaded.");
    store(stored.objects, newOid, "new\n");
    // The old object is still absent, yet the remark about downloading is gone: only the new
    // object decides about it.
    EXPECT_EQ(of(stored, pointerDiff(4, 5)).message, "Git LFS file · 4 bytes → 5 bytes");
}

TEST(LfsFileDiffTest, OrdinaryDiffsPassUnchanged)
{
    TestRepository repository;
    const FileDiff diff { .metadata = metadata,
        .lines = { PatchLine { .kind = u'-', .text = "-a" }, PatchLine { .kind = u'+', .text = "+b" } } };
    EXPECT_EQ(lfs().of(repository.root(), diff, false, CancellationToken::none()), diff);
}

TEST(LfsFileDiffTest, LargeWorkingFileWhoseIndexVersionIsAPointer)
{
    TestRepository repository;
    const QByteArray pointer = version.toLatin1() + "\noid sha256:" + oldOid.toLatin1() + "\nsize 123\n";
    // The -w option writes the blob and prints its id, so an entry can name it without the file
    // ever being added to the index.
    const QString pointerId = repository.git({ "hash-object", "-w", "--stdin" }, pointer).text();
    const QString plainId = repository.git({ "hash-object", "-w", "--stdin" }, "plain text\n").text();
    repository.write("data.bin", QByteArray(2048, 'x'));
    // Imitates git's entry for a working tree change: the old side names a blob, while the new
    // side has the zero id because the working file has no object yet.
    const auto entry = [&](const QString& oldId) {
        return QList<FileDiffMetadata> { FileDiffMetadata { .path = GitPath(QByteArray("data.bin")),
            .status = "M",
            .oldMode = "100644",
            .newMode = "100644",
            .oldObject = oldId,
            .newObject = QString(40, u'0') } };
    };
    // The old size, 123, comes from the pointer blob and the new one from the file on disk, where
    // 2048 bytes read as 2 KB.
    const std::optional<FileDiff> shown = lfs().ofLargeWorkingFile(
        repository.root(), repository.path("data.bin"), entry(pointerId), CancellationToken::none());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->message, "Git LFS file · 123 bytes → 2 KB");
    // With ordinary text as the old version there is nothing to show as LFS, and the result is
    // empty.
    EXPECT_FALSE(lfs().ofLargeWorkingFile(
        repository.root(), repository.path("data.bin"), entry(plainId), CancellationToken::none()));
    // A zero old id names no blob, which gives an empty result too.
    EXPECT_FALSE(lfs().ofLargeWorkingFile(
        repository.root(), repository.path("data.bin"), entry(QString(40, u'0')), CancellationToken::none()));
}
