/*
 * Checks which source a large file's preview is read from: the working file, a stored object, or
 * none. read() first decides between offering a preview and making one, then picks the source from
 * the staged flag, the path and the object ids in the metadata. The stored and working versions
 * differ in text, so the rows show which one was used.
 */
#include "Infrastructure/Git/Diff/LargeFileDiffReader.h"

#include "Infrastructure/Git/Diff/ContentPreview.h"
#include "Infrastructure/Git/Diff/DiffNotices.h"
#include "Support/DiffEntries.h"
#include "Support/DiffPrinters.h"
#include "Support/GitRunners.h"
#include "Support/NumberedLines.h"
#include "Support/ObjectIds.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::DiffContentKind;
using Orvo::Domain::FileDiff;
using Orvo::Domain::FileDiffMetadata;
using Orvo::Domain::PatchLine;
using Orvo::Tests::diffEntryOfA;
using Orvo::Tests::nullObjectId;
using Orvo::Tests::numberedLines;
using Orvo::Tests::plainRunner;
using Orvo::Tests::previewOnlyNotice;
using Orvo::Tests::TestRepository;

namespace {

LargeFileDiffReader largeFileDiffReader()
{
    return LargeFileDiffReader(BlobPreviewReader(plainRunner()));
}

} // namespace

TEST(LargeFileDiffReaderTests, OffersAndReadsPreviews)
{
    TestRepository repository;
    repository.commitFile("a.txt", numberedLines(5), "first");
    const QString stored = repository.git({ "rev-parse", "HEAD:a.txt" }).text();
    repository.write("a.txt", "working\n");
    // This is an unstaged change: the new id is null, and only the old one names a stored object.
    const QList<FileDiffMetadata> modified = { diffEntryOfA("M", "100644", "100644", stored, nullObjectId) };
    const QString path = repository.path("a.txt");

    // The second flag asks for the preview. Without it the result is only an offer that carries
    // the metadata.
    EXPECT_EQ(largeFileDiffReader().read(repository.root(), path, false, false, modified, {}),
        ContentPreview::offer(modified));

    const FileDiff working = largeFileDiffReader().read(repository.root(), path, false, true, modified, {});
    // The content is shown as context and not as added, since a preview compares nothing.
    EXPECT_EQ(working,
        FileDiff(modified, { PatchLine { .kind = u' ', .text = " working", .newNumber = 1 } }, DiffContentKind::Limited,
            previewOnlyNotice, false, false));

    // Staged reading passes over the working file. The new id is null, so the five stored lines
    // are read through the old id, yet they are numbered on the new side.
    const FileDiff staged = largeFileDiffReader().read(repository.root(), path, true, true, modified, {});
    EXPECT_EQ(staged.lines.size(), 5);
    EXPECT_EQ(staged.lines.front(), (PatchLine { .kind = u' ', .text = " line 1", .newNumber = 1 }));

    repository.remove("a.txt");
    const QList<FileDiffMetadata> deleted = { diffEntryOfA("D", "100644", "000000", stored, nullObjectId) };
    // The file is gone and the new mode is 000000, so the old object is shown with old line
    // numbers.
    const FileDiff gone = largeFileDiffReader().read(repository.root(), path, false, true, deleted, {});
    EXPECT_EQ(gone.lines.size(), 5);
    EXPECT_EQ(gone.lines.last(), (PatchLine { .kind = u' ', .text = " line 5", .oldNumber = 5 }));

    // Neither a file nor a usable id is left, so even a requested preview ends as Unavailable.
    const QList<FileDiffMetadata> nothing = { diffEntryOfA("D", "100644", "000000", "", nullObjectId) };
    EXPECT_EQ(largeFileDiffReader().read(repository.root(), path, false, true, nothing, {}),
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
    // The last entry is a deletion that names the first object as its old side. Taking the last id
    // found would show "first"; the new side of the later addition has to win over it.
    const QList<FileDiffMetadata> metadata = { diffEntryOfA("A", "000000", "100644", nullObjectId, first),
        diffEntryOfA("A", "000000", "100644", nullObjectId, second),
        diffEntryOfA("D", "100644", "000000", first, nullObjectId) };
    // The path does not exist, so the working file cannot supply the content.
    const FileDiff preview
        = largeFileDiffReader().read(repository.root(), repository.path("none.txt"), false, true, metadata, {});
    EXPECT_EQ(preview.lines, (QList<PatchLine> { PatchLine { .kind = u' ', .text = " second", .newNumber = 1 } }));
}
