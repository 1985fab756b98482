#include "Infrastructure/Git/Diff/LargeFileDiffReader.h"

#include "Infrastructure/Git/Diff/ContentPreview.h"
#include "Support/DiffEntries.h"
#include "Support/DiffPrinters.h"
#include "Support/GitRunners.h"
#include "Support/NumberedLines.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::DiffContentKind;
using Orvo::Domain::FileDiff;
using Orvo::Domain::FileDiffMetadata;
using Orvo::Domain::PatchLine;
using Orvo::Tests::diffEntryOfA;
using Orvo::Tests::numberedLines;
using Orvo::Tests::plainRunner;
using Orvo::Tests::TestRepository;

namespace {

const QString zero(40, u'0');
const QString previewOnly
    = "Content preview only · first 200 rows / 64 KB, long lines clipped. This is not a complete diff.";

LargeFileDiffReader reader()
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
    const QList<FileDiffMetadata> modified = { diffEntryOfA("M", "100644", "100644", stored, zero) };
    const QString path = repository.path("a.txt");

    EXPECT_EQ(reader().read(repository.root(), path, false, false, modified, {}), ContentPreview::offer(modified));

    const FileDiff working = reader().read(repository.root(), path, false, true, modified, {});
    EXPECT_EQ(working,
        FileDiff(modified, { PatchLine { .kind = u' ', .text = " working", .newNumber = 1 } }, DiffContentKind::Limited,
            previewOnly, false, false));

    const FileDiff staged = reader().read(repository.root(), path, true, true, modified, {});
    EXPECT_EQ(staged.lines.size(), 5);
    EXPECT_EQ(staged.lines.front(), (PatchLine { .kind = u' ', .text = " line 1", .newNumber = 1 }));

    repository.remove("a.txt");
    const QList<FileDiffMetadata> deleted = { diffEntryOfA("D", "100644", "000000", stored, zero) };
    const FileDiff gone = reader().read(repository.root(), path, false, true, deleted, {});
    EXPECT_EQ(gone.lines.size(), 5);
    EXPECT_EQ(gone.lines.last(), (PatchLine { .kind = u' ', .text = " line 5", .oldNumber = 5 }));

    const QList<FileDiffMetadata> nothing = { diffEntryOfA("D", "100644", "000000", "", zero) };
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
    const QList<FileDiffMetadata> metadata = { diffEntryOfA("A", "000000", "100644", zero, first),
        diffEntryOfA("A", "000000", "100644", zero, second), diffEntryOfA("D", "100644", "000000", first, zero) };
    const FileDiff preview = reader().read(repository.root(), repository.path("none.txt"), false, true, metadata, {});
    EXPECT_EQ(preview.lines, (QList<PatchLine> { PatchLine { .kind = u' ', .text = " second", .newNumber = 1 } }));
}
