/*
 * Checks which content stands in for a diff that is too large to show: the working file, a stored
 * git object, or none. Tests commit real files, build the diff metadata by hand from the resulting
 * object ids, and compare the preview the reader returns. Without a request for content the reader
 * just offers a preview; with one it returns limited lines, numbered on the new or the old side
 * depending on where they came from.
 */
#include "Infrastructure/Git/Read/LargeFileDiffReader.h"

#include "Domain/Diff/DiffPrinters.h"
#include "Infrastructure/Git/Read/ContentPreview.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::DiffContentKind;
using Orvo::Domain::FileDiff;
using Orvo::Domain::FileDiffMetadata;
using Orvo::Domain::GitPath;
using Orvo::Domain::PatchLine;
using Orvo::Tests::TestRepository;

namespace {

// The id git prints for a side without a known stored object, such as an unstaged working file or
// the new side of a deletion.
const QString zero(40, u'0');
const QString previewOnly
    = "Content preview only · first 200 rows / 64 KB, long lines clipped. This is not a complete diff.";

LargeFileDiffReader reader()
{
    return LargeFileDiffReader(BlobPreviewReader(PresetGitRunner(
        std::make_shared<const GitProcessRunner>(std::make_shared<GitExecutable>()), LocalGitPreset::plain())));
}

FileDiffMetadata entry(
    const QString& status, const QString& oldMode, const QString& newMode, const QString& oldId, const QString& newId)
{
    return FileDiffMetadata { .path = GitPath(QByteArray("a.txt")),
        .status = status,
        .oldMode = oldMode,
        .newMode = newMode,
        .oldObject = oldId,
        .newObject = newId };
}

QByteArray numberedLines(int count)
{
    QByteArray bytes;
    for (int line = 1; line <= count; ++line)
        bytes += "line " + QByteArray::number(line) + "\n";
    return bytes;
}

} // namespace

TEST(LargeFileDiffReaderTests, OffersAndReadsPreviews)
{
    TestRepository repository;
    repository.commitFile("a.txt", numberedLines(5), "first");
    // Taken before the working file changes, so this id names the five-line version while the file
    // on disk has one line.
    const QString stored = repository.git({ "rev-parse", "HEAD:a.txt" }).text();
    repository.write("a.txt", "working\n");
    const QList<FileDiffMetadata> modified = { entry("M", "100644", "100644", stored, zero) };
    const QString path = repository.path("a.txt");

    // The fourth argument asks for content; while it is false the result is an offer and holds no
    // file lines.
    EXPECT_EQ(reader().read(repository.root(), path, false, false, modified, {}), ContentPreview::offer(modified));

    const FileDiff working = reader().read(repository.root(), path, false, true, modified, {});
    EXPECT_EQ(working,
        FileDiff(modified, { PatchLine { .kind = u' ', .text = " working", .newNumber = 1 } }, DiffContentKind::Limited,
            previewOnly, false, false));

    // The third argument selects the staged side. The metadata and the path are the same as
    // before, yet five lines come back instead of one, which shows that the stored object was read
    // and not the working file.
    const FileDiff staged = reader().read(repository.root(), path, true, true, modified, {});
    EXPECT_EQ(staged.lines.size(), 5);
    EXPECT_EQ(staged.lines.front(), (PatchLine { .kind = u' ', .text = " line 1", .newNumber = 1 }));

    // With the working file gone, the reader has to fall back to the old object. Its lines carry
    // old numbers, since a deleted file has no new side.
    repository.remove("a.txt");
    const QList<FileDiffMetadata> deleted = { entry("D", "100644", "000000", stored, zero) };
    const FileDiff gone = reader().read(repository.root(), path, false, true, deleted, {});
    EXPECT_EQ(gone.lines.size(), 5);
    EXPECT_EQ(gone.lines.last(), (PatchLine { .kind = u' ', .text = " line 5", .oldNumber = 5 }));

    // Neither id names an object and the file is already removed, so no source is left.
    const QList<FileDiffMetadata> nothing = { entry("D", "100644", "000000", "", zero) };
    EXPECT_EQ(reader().read(repository.root(), path, false, true, nothing, {}),
        (FileDiff { .metadata = nothing,
            .lines = {},
            .kind = DiffContentKind::Unavailable,
            .message = "Content is no longer available. Refresh the status.",
            .canPreview = false,
            .isLfsContent = false }));
}

TEST(LargeFileDiffReaderTests, PrefersTheNewestStoredObject)
{
    TestRepository repository;
    repository.commitFile("a.txt", "first\n", "first");
    const QString first = repository.git({ "rev-parse", "HEAD:a.txt" }).text();
    repository.commitFile("a.txt", "second\n", "second");
    const QString second = repository.git({ "rev-parse", "HEAD:a.txt" }).text();
    // Two entries offer a new object and the last has just an old one. The expected line is
    // "second": the later new object wins over the earlier one, and the deletion after it does not
    // bring back the old content.
    const QList<FileDiffMetadata> metadata = { entry("A", "000000", "100644", zero, first),
        entry("A", "000000", "100644", zero, second), entry("D", "100644", "000000", first, zero) };
    // The path none.txt was never created, so the content can come only from the stored objects.
    const FileDiff preview = reader().read(repository.root(), repository.path("none.txt"), false, true, metadata, {});
    EXPECT_EQ(preview.lines, (QList<PatchLine> { PatchLine { .kind = u' ', .text = " second", .newNumber = 1 } }));
}
