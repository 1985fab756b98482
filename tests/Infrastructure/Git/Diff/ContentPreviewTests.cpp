/*
 * Checks ContentPreview, which builds limited diffs from metadata and bytes alone, without git or
 * a repository. The offer has no lines and sets canPreview; the preview itself has up to 200
 * context lines, clears that flag and carries the usual notice unless a message is given. The
 * metadata decides whether lines are numbered on the old or the new side.
 */
#include "Infrastructure/Git/Diff/ContentPreview.h"

#include "Support/DiffEntries.h"
#include "Support/DiffPrinters.h"
#include "Support/NumberedLines.h"
#include "Support/ObjectIds.h"

#include "Infrastructure/Git/Diff/DiffNotices.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::DiffContentKind;
using Orvo::Domain::FileDiff;
using Orvo::Domain::FileDiffMetadata;
using Orvo::Domain::PatchLine;
using Orvo::Tests::diffEntryOfA;
using Orvo::Tests::largeFileNotice;
using Orvo::Tests::nullObjectId;
using Orvo::Tests::numberedLines;
using Orvo::Tests::previewOnlyNotice;

TEST(ContentPreviewTests, OfferAndPreview)
{
    const QList<FileDiffMetadata> modified
        = { diffEntryOfA("M", "100644", "100644", QString(40, u'1'), QString(40, u'2')) };
    EXPECT_EQ(ContentPreview::offer(modified),
        FileDiff(modified, {}, DiffContentKind::Limited, largeFileNotice, true, false));

    // Of the 300 lines given, the first 200 are kept, and the rest are dropped without an extra
    // row to mark the cut.
    const FileDiff preview = ContentPreview::of(modified, numberedLines(300));
    EXPECT_EQ(preview.kind, DiffContentKind::Limited);
    EXPECT_EQ(preview.message, previewOnlyNotice);
    EXPECT_FALSE(preview.canPreview);
    EXPECT_EQ(preview.metadata, modified);
    ASSERT_EQ(preview.lines.size(), 200);
    EXPECT_EQ(preview.lines.front(), (PatchLine { .kind = u' ', .text = " line 1", .newNumber = 1 }));
    EXPECT_EQ(preview.lines.last(), (PatchLine { .kind = u' ', .text = " line 200", .newNumber = 200 }));

    // Not claimed to be the file's end, even when the bytes end without a line feed.
    EXPECT_EQ(ContentPreview::of(modified, "a").lines,
        (QList<PatchLine> { PatchLine { .kind = u' ', .text = " a", .newNumber = 1 } }));
    EXPECT_EQ(ContentPreview::of(modified, "a", QString("Own message.")).message, "Own message.");

    // A deleted file has only an old side, so its lines carry old numbers, the third argument of
    // PatchLine. With no metadata at all, the next check expects new numbers.
    const QList<FileDiffMetadata> deleted = { diffEntryOfA("D", "100644", "000000", QString(40, u'1'), nullObjectId) };
    EXPECT_EQ(ContentPreview::of(deleted, "a\nb\n").lines,
        (QList<PatchLine> { PatchLine(u' ', " a", 1, std::nullopt), PatchLine(u' ', " b", 2, std::nullopt) }));
    EXPECT_EQ(ContentPreview::of({}, "a\n").lines.front(), PatchLine(u' ', " a", std::nullopt, 1));

    // A zero byte makes the whole result binary: no line is kept and the given message gives way
    // to the binary one. The explicit length of 3 keeps the bytes from the zero onwards.
    EXPECT_EQ(ContentPreview::of(modified, QByteArray("a\0b", 3), QString("Own message.")),
        (FileDiff { .metadata = modified,
            .lines = {},
            .kind = DiffContentKind::Binary,
            .message = "Binary file · a text preview is not available.",
            .canPreview = false,
            .isLfsContent = false }));
}
