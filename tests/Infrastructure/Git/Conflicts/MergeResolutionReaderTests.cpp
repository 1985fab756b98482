#include "Infrastructure/Git/Conflicts/MergeResolutionReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/GitRunners.h"
#include "Support/StatusRows.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::FileStatus;
using Orvo::Domain::GitPath;
using Orvo::Domain::MergeResolutions;
using Orvo::Domain::OpenConflict;
using Orvo::Domain::Resolution;
using Orvo::Domain::ResolvedPath;
using Orvo::Tests::pathOf;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

MergeResolutionReader mergeResolutionReader()
{
    return MergeResolutionReader(PresetGitRunner(processRunner(), LocalGitPreset::fsmonitorOff()));
}

FileStatus conflictRow(const QByteArray& bytes, QChar index = u'U', QChar worktree = u'U')
{
    return FileStatus { .path = GitPath(bytes), .index = index, .worktree = worktree, .isConflict = true };
}

// A repository stopped in a merge of "feature" into "main" with conflicts in every file given (each file gets
// "base" / "main" / "feature" lines on the three sides).
struct MergeSetup {
    explicit MergeSetup(const QList<QString>& files, int lines = 1)
    {
        const auto content = [lines](const QByteArray& word) {
            QByteArray text;
            for (int i = 0; i < lines; ++i) {
                text += word + " " + QByteArray::number(i) + "\n";
                for (int j = 0; j < 8; ++j)
                    text += "same " + QByteArray::number(i) + " " + QByteArray::number(j) + "\n";
            }
            return text;
        };
        for (const QString& file : files)
            repository.write(file, content("base"));
        repository.commitAll("base");
        repository.git({ "switch", "-c", "feature" });
        for (const QString& file : files)
            repository.write(file, content("feature"));
        repository.commitAll("feature");
        repository.git({ "switch", "main" });
        for (const QString& file : files)
            repository.write(file, content("main"));
        repository.commitAll("main");
        EXPECT_NE(repository.tryGit({ "merge", "feature" }).exitCode, 0);
        theirs = repository.git({ "rev-parse", "MERGE_HEAD" }).text();
    }

    TestRepository repository;
    QString theirs;
};

TEST(MergeResolutionReaderTest, ResolvedToTheirsAndOtherStillOpen)
{
    MergeSetup merge({ "a.txt", "b.txt" }, 2);
    merge.repository.git({ "checkout", "--theirs", "a.txt" });
    merge.repository.git({ "add", "a.txt" });
    const MergeResolutions result = mergeResolutionReader().read(
        merge.repository.root(), merge.theirs, { conflictRow("b.txt") }, CancellationToken());
    EXPECT_EQ(result.resolved,
        (QList<ResolvedPath> { ResolvedPath {
            .path = pathOf("a.txt"), .how = Resolution::Theirs, .hasMarkers = false, .reopens = true } }));
    EXPECT_EQ(result.open, (QList<OpenConflict> { OpenConflict { .path = pathOf("b.txt"), .blocks = 2 } }));
}

TEST(MergeResolutionReaderTest, NoIncomingSideGivesOnlyOpenConflicts)
{
    MergeSetup merge({ "a.txt", "b.txt" });
    merge.repository.git({ "checkout", "--ours", "a.txt" });
    merge.repository.git({ "add", "a.txt" });
    const MergeResolutions result = mergeResolutionReader().read(
        merge.repository.root(), std::nullopt, { conflictRow("b.txt") }, CancellationToken());
    EXPECT_TRUE(result.resolved.isEmpty());
    EXPECT_EQ(result.open, (QList<OpenConflict> { OpenConflict { .path = pathOf("b.txt"), .blocks = 1 } }));
}

TEST(MergeResolutionReaderTest, ResolvedToMineReopens)
{
    MergeSetup merge({ "a.txt" });
    merge.repository.git({ "checkout", "--ours", "a.txt" });
    merge.repository.git({ "add", "a.txt" });
    EXPECT_EQ(mergeResolutionReader().readResolved(merge.repository.root(), merge.theirs, CancellationToken()),
        (QList<ResolvedPath> {
            ResolvedPath { .path = pathOf("a.txt"), .how = Resolution::Mine, .hasMarkers = false, .reopens = true } }));
}

TEST(MergeResolutionReaderTest, EditedResultWithMarkersIsFlagged)
{
    MergeSetup merge({ "a.txt", "b.txt", "c.txt" });
    merge.repository.write(".gitattributes", "c.txt conflict-marker-size=10\n");
    // a.txt staged with its markers, b.txt edited cleanly, c.txt with seven-character markers while its size is 10.
    merge.repository.git({ "add", "a.txt", "c.txt" });
    merge.repository.write("b.txt", "edited\n");
    merge.repository.git({ "add", "b.txt" });
    EXPECT_EQ(mergeResolutionReader().readResolved(merge.repository.root(), merge.theirs, CancellationToken()),
        (QList<ResolvedPath> {
            ResolvedPath { .path = pathOf("a.txt"), .how = Resolution::Edited, .hasMarkers = true, .reopens = true },
            ResolvedPath { .path = pathOf("b.txt"), .how = Resolution::Edited, .hasMarkers = false, .reopens = true },
            ResolvedPath {
                .path = pathOf("c.txt"), .how = Resolution::Edited, .hasMarkers = false, .reopens = true } }));
}

TEST(MergeResolutionReaderTest, LargeEditedBlobIsSearchedOnlyWithinTheTextLimit)
{
    MergeSetup merge({ "early.txt", "late.txt", "small.txt" });
    // Both over 2 MiB: a marker at the start is found, one past the first 2 MiB is not looked for.
    merge.repository.write("early.txt", "<<<<<<< left\n" + QByteArray(3 * 1048576, 'x') + "\n");
    merge.repository.write("late.txt", QByteArray(3 * 1048576, 'x') + "\n<<<<<<< left\n");
    merge.repository.write("small.txt", "no markers\n");
    merge.repository.git({ "add", "early.txt", "late.txt", "small.txt" });
    EXPECT_EQ(mergeResolutionReader().readResolved(merge.repository.root(), merge.theirs, CancellationToken()),
        (QList<ResolvedPath> { ResolvedPath(pathOf("early.txt"), Resolution::Edited, true, true),
            ResolvedPath(pathOf("late.txt"), Resolution::Edited, false, true),
            ResolvedPath(pathOf("small.txt"), Resolution::Edited, false, true) }));
}

TEST(MergeResolutionReaderTest, LeftoverEntryOfAnEarlierMergeIsIgnored)
{
    MergeSetup merge({ "a.txt" });
    merge.repository.git({ "checkout", "--theirs", "a.txt" });
    merge.repository.git({ "add", "a.txt" });
    merge.repository.git({ "commit", "--no-edit" });
    // The record outlives the commit; an incoming side with another version of the file does not own it.
    ASSERT_FALSE(merge.repository.git({ "ls-files", "--resolve-undo" }).text().isEmpty());
    EXPECT_TRUE(mergeResolutionReader()
                    .readResolved(merge.repository.root(), merge.theirs + "~1", CancellationToken())
                    .isEmpty());
    EXPECT_EQ(
        mergeResolutionReader().readResolved(merge.repository.root(), merge.theirs, CancellationToken()).size(), 1);
}

TEST(MergeResolutionReaderTest, ResolvedByDeleting)
{
    TestRepository repository;
    repository.commitFile("gone.txt", "base\n", "base");
    repository.git({ "switch", "-c", "feature" });
    repository.commitFile("gone.txt", "feature\n", "feature");
    repository.git({ "switch", "main" });
    repository.git({ "rm", "-q", "gone.txt" });
    repository.commitAll("delete");
    EXPECT_NE(repository.tryGit({ "merge", "feature" }).exitCode, 0);
    const QString theirs = repository.git({ "rev-parse", "MERGE_HEAD" }).text();
    const MergeResolutions before = mergeResolutionReader().read(
        repository.root(), theirs, { conflictRow("gone.txt", u'D', u'U') }, CancellationToken());
    EXPECT_EQ(before.open, QList<OpenConflict> { OpenConflict { .path = pathOf("gone.txt") } });
    repository.git({ "rm", "-q", "gone.txt" });
    EXPECT_EQ(mergeResolutionReader().readResolved(repository.root(), theirs, CancellationToken()),
        (QList<ResolvedPath> { ResolvedPath {
            .path = pathOf("gone.txt"), .how = Resolution::Mine, .hasMarkers = false, .reopens = false } }));
}

TEST(MergeResolutionReaderTest, UncountableConflictsHaveNoBlockCount)
{
    MergeSetup merge({ "broken.txt", "bin.dat", "two.txt", "huge.dat" });
    merge.repository.write("broken.txt", "<<<<<<< a\nno end\n");
    merge.repository.write("bin.dat", QByteArray("<<<<<<< a\n\0\n", 12));
    // Over the 2 MiB text limit: its markers are not counted at all.
    merge.repository.write("huge.dat", QByteArray("<<<<<<< a\n\0\n", 12) + QByteArray(2097152, 'x'));
    const QList<FileStatus> rows { conflictRow("broken.txt"), conflictRow("bin.dat"), conflictRow("two.txt"),
        conflictRow("huge.dat"), conflictRow("bad\xFF.txt"), FileStatus(GitPath(QByteArray("clean.txt")), u'M', u'.') };
    const MergeResolutions result
        = mergeResolutionReader().read(merge.repository.root(), merge.theirs, rows, CancellationToken());
    EXPECT_EQ(result.open,
        (QList<OpenConflict> { OpenConflict(pathOf("broken.txt"), std::nullopt), OpenConflict(pathOf("bin.dat"), 1),
            OpenConflict(pathOf("two.txt"), 1), OpenConflict(pathOf("huge.dat"), std::nullopt),
            OpenConflict(pathOf("bad\xFF.txt"), std::nullopt) }));
}

TEST(MergeResolutionReaderTest, ResolveUndoParsing)
{
    const QByteArray id2(40, '2');
    const QByteArray id3(40, '3');
    const QByteArray output = "100644 " + QByteArray(40, '1') + " 1\ta.txt" + QByteArray(1, '\0') + "100644 " + id2
        + " 2\ta.txt" + QByteArray(1, '\0') + "100644 " + id3 + " 3\tbad\xFF" + QByteArray(1, '\0') + "100644 " + id3
        + " 3\tb c.txt" + QByteArray(1, '\0');
    EXPECT_EQ(MergeResolutionReader::parseSides(output),
        (QList<MergeResolutionReader::Sides> { { pathOf("a.txt"), "a.txt", QString(id2), std::nullopt },
            { pathOf("b c.txt"), "b c.txt", std::nullopt, QString(id3) } }));
    // A head that is not ASCII is read with "?" in place of each such byte, not refused.
    EXPECT_EQ(
        MergeResolutionReader::parseSides("100644 " + id2 + "\xC3\xA9 2\ta.txt" + QByteArray(1, '\0') + "100644 " + id3
            + " 3\xFF\tb.txt" + QByteArray(1, '\0') + "10064\xE9 " + id3 + " 3\tc.txt" + QByteArray(1, '\0')),
        (QList<MergeResolutionReader::Sides> { { pathOf("a.txt"), "a.txt", QString(id2 + "??"), std::nullopt },
            { pathOf("b.txt"), "b.txt", std::nullopt, std::nullopt },
            { pathOf("c.txt"), "c.txt", std::nullopt, QString(id3) } }));
    for (const QByteArray& bad :
        { QByteArray("100644 x 1 a.txt"), QByteArray("100644 x\ta.txt"), QByteArray("100644  x 1\ta.txt"),
            QByteArray("100644 x\xA0"
                       "1\ta.txt") }) {
        try {
            MergeResolutionReader::parseSides(bad + '\0');
            ADD_FAILURE() << bad.toStdString();
        } catch (const Orvo::Domain::FormatException& error) {
            EXPECT_EQ(error.message(), "Invalid resolve-undo record.");
        }
    }
}

TEST(MergeResolutionReaderTest, SmallBlobsAreBatchedUpToTwoMebibytes)
{
    using Looked = MergeResolutionReader::Looked;
    const Looked a { { "a", 1048576 }, 7 };
    const Looked b { { "b", 1048576 }, 7 };
    const Looked c { { "c", 1048576 }, 7 };
    const Looked d { { "d", 1 }, 7 };
    EXPECT_EQ(MergeResolutionReader::batches({ a, b, c }), (QList<QList<Looked>> { { a, b }, { c } }));
    EXPECT_EQ(MergeResolutionReader::batches({ d, a, b }), (QList<QList<Looked>> { { d, a }, { b } }));
    EXPECT_TRUE(MergeResolutionReader::batches({}).isEmpty());
}

} // namespace
