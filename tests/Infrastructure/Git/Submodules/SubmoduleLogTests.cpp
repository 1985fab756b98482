/*
 * Checks the text shown for a submodule in place of a line diff. message trims git's summary and
 * falls back to a fixed sentence when nothing is left, and of puts that text into a FileDiff that
 * has no lines and cannot be previewed.
 */
#include "Infrastructure/Git/Submodules/SubmoduleLog.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;

namespace {

TEST(SubmoduleLog, ShowsTheTrimmedSummaryOrTheUnchangedSentence)
{
    const QString unchanged = QString::fromUtf8(
        "Submodule \xC2\xB7 its recorded commit is unchanged; its own changes show when you open it.");
    EXPECT_EQ(SubmoduleLog::unchanged(), unchanged);
    EXPECT_EQ(SubmoduleLog::message(QByteArrayView()), unchanged);
    EXPECT_EQ(SubmoduleLog::message(" \r\n\t\n"), unchanged);
    // Trimming touches the two ends alone; the line break and the indent before "> moved" stay.
    EXPECT_EQ(SubmoduleLog::message("Submodule lib/a 1234567..89abcde:\n  > moved\r\n"),
        QStringLiteral("Submodule lib/a 1234567..89abcde:\n  > moved"));
    // The byte 0xFF is never valid in UTF-8, so it becomes the replacement character instead of
    // causing an error.
    EXPECT_EQ(SubmoduleLog::message("  caf\xff\n"), QStringLiteral("caf\uFFFD"));
}

TEST(SubmoduleLog, BuildsAnUnavailableDiffWithTheMessage)
{
    const QList<FileDiffMetadata> metadata { FileDiffMetadata { .path = GitPath(QByteArray("lib/a")),
        .status = QStringLiteral("M"),
        .oldMode = QStringLiteral("160000"),
        .newMode = QStringLiteral("160000"),
        .oldObject = QString(40, u'1'),
        .newObject = QString(40, u'2') } };
    EXPECT_EQ(SubmoduleLog::of(metadata, QByteArrayView()),
        (FileDiff { .metadata = metadata,
            .lines = {},
            .kind = DiffContentKind::Unavailable,
            .message = SubmoduleLog::unchanged(),
            .canPreview = false,
            .isLfsContent = false }));
    EXPECT_EQ(SubmoduleLog::of(metadata, "Submodule lib/a 1111111..2222222:\n").message,
        QStringLiteral("Submodule lib/a 1111111..2222222:"));
}

} // namespace
