/*
 * Checks that re-reading the status of only the reported paths gives the rows a fresh read would,
 * and that the reader turns to a full read where a limited one cannot be right. The tests follow
 * one pattern: take a snapshot, change files, hand the old snapshot and the reported paths back,
 * then compare rows. Many of them also create a file that no report names, so its presence tells a
 * full read from a limited one. The first suite goes through CliRepositoryReader, which picks the
 * kind of read. The parameterized suite calls two IncrementalStatusReader objects directly and
 * expects equal results from both.
 */
#include "Infrastructure/Git/Status/CliRepositoryReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Support/CaseNames.h"
#include "Support/Edited.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <fcntl.h>
#include <unistd.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::FileStatus;
using Orvo::Domain::RepositoryError;
using Orvo::Domain::RepositoryException;
using Orvo::Domain::RepositoryOperation;
using Orvo::Domain::RepositorySnapshot;
using Orvo::Tests::edited;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

// Keeps the order of the rows, so comparing the result with a list checks the order as well as the
// contents.
QStringList displayPaths(const QList<FileStatus>& rows)
{
    QStringList paths;
    for (const FileStatus& row : rows)
        paths.append(row.path.display());
    return paths;
}

// The pointer refers into the snapshot's own list, so it must not be used after the snapshot is
// gone. It is null if no row has the path; a rename is found under its new path only.
const FileStatus* rowOf(const RepositorySnapshot& snapshot, const QString& path)
{
    for (const FileStatus& row : snapshot.files) {
        if (row.path.display() == path)
            return &row;
    }
    return nullptr;
}

// A repository with a committed file and an untracked file; after the first read a second
// untracked file appears that no report names, so only a full read can see it.
class IncrementalStatusReaderTest : public ::testing::Test {
protected:
    // Both files are committed and unchanged, so neither has a row until a test touches it.
    void SetUp() override
    {
        repository.commitFile("a.txt", "1\n", "first");
        repository.commitFile("dir/b.txt", "b\n", "second");
    }

    RepositorySnapshot first() { return reader.read(repository.root(), {}); }
    void changeUnreported() const { repository.write("unreported.txt", "u\n"); }
    // Means something only if changeUnreported() ran after the old snapshot was taken. Without
    // that call it is false for a full read too, and if the file was already in the old snapshot,
    // its row may simply have been kept.
    static bool wasFullRead(const RepositorySnapshot& snapshot)
    {
        return rowOf(snapshot, QStringLiteral("unreported.txt")) != nullptr;
    }

    TestRepository repository;
    CliRepositoryReader reader { processRunner() };
};

// The size makes the order of kept rows visible: one row leaves the middle, one is added, and the
// other 9999 must stay where they were.
TEST_F(IncrementalStatusReaderTest, OneChangedFileAmongTenThousandLeavesTheOtherRowsInOrder)
{
    QDir().mkpath(repository.path("many"));
    for (int i = 0; i < 10000; ++i) {
        // The number is padded to five digits so that name order equals number order:
        // many/f05000.txt is then the row at index 5000, which the expected list removes below.
        QFile file(repository.path(QStringLiteral("many/f%1.txt").arg(i, 5, 10, QChar(u'0'))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const RepositorySnapshot last = first();
    // Each file of the untracked folder has a row of its own; a single row for the folder would
    // make the later index arithmetic meaningless.
    ASSERT_EQ(last.files.size(), 10000);

    repository.write("a.txt", "changed\n");
    repository.remove("many/f05000.txt");
    changeUnreported();
    const RepositorySnapshot next = reader.reread(last, { "a.txt", "many/f05000.txt" }, {});

    QList<FileStatus> expected = last.files;
    expected.removeAt(5000);
    // 10000 rows, less the deleted one, plus the one for a.txt, make 10000 again. A row for
    // unreported.txt would make it 10001.
    ASSERT_EQ(next.files.size(), 10000);
    EXPECT_TRUE(next.files.mid(0, 9999) == expected);
    // Re-read rows come after the kept ones: a.txt sorts before many/ by name and is still last.
    EXPECT_EQ(next.files.last().path.display(), QStringLiteral("a.txt"));
    EXPECT_EQ(next.files.last().worktree, u'M');
    // Putting the old rows into a copy of the new snapshot leaves the other fields as the only
    // possible difference.
    EXPECT_TRUE(edited(next, [&](auto& copy) { copy.files = last.files; }) == last) << "only the rows may change";
}

// A reported path that git no longer lists must lose its old row, and one without an old row must
// gain one. The exact list also rules out a full read, which would add unreported.txt.
TEST_F(IncrementalStatusReaderTest, NewAndDeletedUntrackedFilesAddAndRemoveRows)
{
    repository.write("gone.txt", "g\n");
    const RepositorySnapshot last = first();
    repository.remove("gone.txt");
    repository.write("fresh.txt", "f\n");
    changeUnreported();

    const RepositorySnapshot next = reader.reread(last, { "gone.txt", "fresh.txt" }, {});

    EXPECT_EQ(displayPaths(next.files), QStringList { "fresh.txt" });
    EXPECT_TRUE(next.files[0].isUntracked());
}

// Relies on a file system that tells a.txt from A.TXT; on another, the two writes would hit the
// same file.
TEST_F(IncrementalStatusReaderTest, PathsMatchExactlyWithoutWildcardsOrLetterCase)
{
    repository.write("star*.txt", "s\n");
    const RepositorySnapshot last = first();
    repository.write("starfish.txt", "f\n");
    repository.write("A.TXT", "upper\n");
    // Without this change a.txt would have no row in any read, and a match that ignored letter
    // case would go unnoticed.
    repository.write("a.txt", "changed\n");

    // Neither the wildcard nor the other letter case reaches the other files.
    const RepositorySnapshot next = reader.reread(last, { "star*.txt", "A.TXT" }, {});

    EXPECT_EQ(displayPaths(next.files), (QStringList { "A.TXT", "star*.txt" }));
}

// The old snapshot has a row for dir/b.txt, below the reported folder. Compare the next test,
// where the reported folder holds no old rows and a limited read is enough.
TEST_F(IncrementalStatusReaderTest, ReportOfAFolderThatHoldsRowsIsAFullRead)
{
    repository.write("dir/b.txt", "changed\n");
    const RepositorySnapshot last = first();
    changeUnreported();

    for (const QString& report : { QStringLiteral("dir"), QStringLiteral("dir/") })
        EXPECT_TRUE(wasFullRead(reader.reread(last, { report }, {}))) << report.toStdString();
}

// One reported folder becomes a row for each file in it, and the missing unreported.txt shows that
// the read stayed limited.
TEST_F(IncrementalStatusReaderTest, ReportOfANewFolderReadsItsFiles)
{
    const RepositorySnapshot last = first();
    repository.write("newdir/one.txt", "1\n");
    repository.write("newdir/two.txt", "2\n");
    changeUnreported();

    const RepositorySnapshot next = reader.reread(last, { "newdir" }, {});

    EXPECT_EQ(displayPaths(next.files), (QStringList { "newdir/one.txt", "newdir/two.txt" }));
}

// Git pairs a rename only if it looks at both paths; limited to one of them, it would show a plain
// deletion or addition. So a report of either side has to bring in the other.
TEST_F(IncrementalStatusReaderTest, ReportOfOneSideOfARenameReadsBothSides)
{
    repository.git({ "mv", "a.txt", "renamed.txt" });
    repository.write("keep.txt", "k\n");
    const RepositorySnapshot last = first();
    ASSERT_NE(rowOf(last, QStringLiteral("renamed.txt")), nullptr);
    // Only the working copy changes. The staged content still equals the committed a.txt, so the
    // rename stays a rename and the row gains a worktree change.
    repository.write("renamed.txt", "1\nmore\n");
    changeUnreported();

    for (const QString& report : { QStringLiteral("a.txt"), QStringLiteral("renamed.txt") }) {
        const RepositorySnapshot next = reader.reread(last, { report }, {});
        EXPECT_FALSE(wasFullRead(next)) << report.toStdString();
        // One row for the rename, not two, whichever side was reported; keep.txt is carried over
        // from the old snapshot.
        EXPECT_EQ(displayPaths(next.files), (QStringList { "keep.txt", "renamed.txt" })) << report.toStdString();
        const FileStatus* row = rowOf(next, QStringLiteral("renamed.txt"));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->originalPath.has_value());
        EXPECT_EQ(row->originalPath->display(), QStringLiteral("a.txt"));
        EXPECT_EQ(row->worktree, u'M') << report.toStdString();
    }
}

// The byte 0xff is never valid in UTF-8, so the old name cannot go through a QString and back
// unchanged. Asking git for that side by its text would miss it, which leaves the full read.
TEST_F(IncrementalStatusReaderTest, RenameFromAPathThatIsNotTextIsAFullRead)
{
    // The name is put together as bytes and the file opened with the POSIX call, because a QString
    // could not carry it.
    const QByteArray raw = QFile::encodeName(repository.root()) + "/\xff-name.txt";
    const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "same content\n", 13), 13);
    ::close(fd);
    repository.commitAll("odd name");
    // The content stays the same, so once everything is staged git sees a rename from the odd name
    // to plain.txt.
    ASSERT_EQ(::rename(raw.constData(), QFile::encodeName(repository.path("plain.txt")).constData()), 0);
    repository.git({ "add", "-A" });
    const RepositorySnapshot last = first();
    const FileStatus* row = rowOf(last, QStringLiteral("plain.txt"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->originalPath.has_value());
    changeUnreported();

    EXPECT_TRUE(wasFullRead(reader.reread(last, { "plain.txt" }, {})));
}

// Both branches change the same line of a.txt, so the merge stops on a conflict and stays in
// progress.
TEST_F(IncrementalStatusReaderTest, OperationInProgressIsAlwaysAFullRead)
{
    repository.git({ "checkout", "-q", "-b", "other" });
    repository.commitFile("a.txt", "theirs\n", "theirs");
    repository.git({ "checkout", "-q", "main" });
    repository.commitFile("a.txt", "mine\n", "mine");
    // Taken ahead of the merge, so the operation cannot be learned from this snapshot.
    const RepositorySnapshot before = first();
    // The conflict makes git exit with an error, which is expected here.
    repository.tryGit({ "merge", "-q", "other" });
    changeUnreported();

    // The snapshot shows no operation yet, but git's state files do.
    EXPECT_TRUE(reader.incrementalReader().hasOperation(before, {}));
    const RepositorySnapshot merging = reader.reread(before, { "a.txt" }, {});
    EXPECT_TRUE(wasFullRead(merging));
    EXPECT_EQ(merging.operation, RepositoryOperation::Merge);

    // A second new file is needed because unreported.txt is already in the merging snapshot, so
    // its row would no longer prove a full read.
    repository.write("another.txt", "x\n");
    EXPECT_NE(rowOf(reader.reread(merging, { "a.txt" }, {}), QStringLiteral("another.txt")), nullptr);
}

// The directory is gone and the snapshot names no git directory, yet the caller still gets the
// repository exception with its kind. An exception of another type would leave the test body and
// fail it.
TEST_F(IncrementalStatusReaderTest, FailuresAreRepositoryErrors)
{
    const RepositorySnapshot last = first();
    QDir(repository.root()).removeRecursively();
    try {
        reader.reread(edited(last, [&](auto& copy) { copy.gitDirectory = std::nullopt; }), { "a.txt" }, {});
        FAIL() << "the re-read did not fail";
    } catch (const RepositoryException& error) {
        EXPECT_EQ(error.kind(), RepositoryError::ReadFailed);
    }
}

// A large index's re-read takes the rows from one status of the whole tree: the same rows, in the same order, as
// the status limited to the paths gives, and nothing the report does not name.
struct WholeTreeCase {
    const char* name;
    // May be empty; runs ahead of the old snapshot, so its effects are already in the old rows.
    std::function<void(const TestRepository&)> before;
    // Must be set, as the test calls it without a check. It runs after the old snapshot.
    std::function<void(const TestRepository&)> change;
    QStringList reported;
    // Kept rows first, then the re-read ones.
    QStringList expected;
};

// GoogleTest finds this by its name and signature and uses it to print the parameter when a case
// fails.
[[maybe_unused]] void PrintTo(const WholeTreeCase& test, std::ostream* out)
{
    *out << test.name;
}

class IncrementalStatusWholeTreeTest : public ::testing::TestWithParam<WholeTreeCase> {
protected:
    TestRepository repository;
    // Declared ahead of the two readers because both are built from it, and members are
    // initialized in the order of their declaration.
    RepositorySnapshotReader snapshots { processRunner() };
    IncrementalStatusReader pathLimited { Orvo::Tests::plainRunner(), snapshots };
    // The limit of 1 lets these tiny repositories count as large, so this reader takes its rows
    // from a status of the whole tree.
    IncrementalStatusReader wholeTree { Orvo::Tests::plainRunner(), snapshots, 1 };
};

TEST_P(IncrementalStatusWholeTreeTest, TakesTheRowsThePathLimitedStatusGives)
{
    const WholeTreeCase& test = GetParam();
    repository.commitFile("a.txt", "1\n", "first");
    repository.commitFile("dir/b.txt", "b\n", "second");
    repository.write("kept.txt", "k\n");
    if (test.before)
        test.before(repository);
    const RepositorySnapshot last = snapshots.read(repository.root(), {});
    test.change(repository);
    repository.write("unreported.txt", "u\n");
    // An index without entries would stay below the limit of 1, and the two readers would no
    // longer differ in how they read.
    ASSERT_GT(IncrementalStatusReader::indexEntries(*last.gitDirectory), 0U);

    const RepositorySnapshot limited = pathLimited.readPaths(last, test.reported, {});
    const RepositorySnapshot whole = wholeTree.readPaths(last, test.reported, {});

    EXPECT_EQ(displayPaths(whole.files), test.expected);
    // Compares whole rows in order, not just the paths checked above.
    EXPECT_TRUE(whole.files == limited.files);
    EXPECT_TRUE(edited(whole, [&](auto& copy) { copy.files = last.files; }) == last) << "only the rows may change";
}

INSTANTIATE_TEST_SUITE_P(Changes, IncrementalStatusWholeTreeTest,
    ::testing::Values(WholeTreeCase { .name = "a modified file",
                          .change = [](const TestRepository& repository) { repository.write("a.txt", "changed\n"); },
                          .reported = { "a.txt" },
                          .expected = { "kept.txt", "a.txt" } },
        WholeTreeCase { .name = "a new and a deleted untracked file",
            .before = [](const TestRepository& repository) { repository.write("gone.txt", "g\n"); },
            .change =
                [](const TestRepository& repository) {
                    repository.remove("gone.txt");
                    repository.write("fresh.txt", "f\n");
                },
            .reported = { "gone.txt", "fresh.txt" },
            .expected = { "kept.txt", "fresh.txt" } },
        WholeTreeCase { .name = "names with wildcards and other letter case",
            .before = [](const TestRepository& repository) { repository.write("star*.txt", "s\n"); },
            .change =
                [](const TestRepository& repository) {
                    // A.TXT sorts before kept.txt but is expected after it, since re-read rows
                    // follow the kept ones. starfish.txt must not appear at all.
                    repository.write("starfish.txt", "f\n");
                    repository.write("A.TXT", "upper\n");
                },
            .reported = { "star*.txt", "A.TXT" },
            .expected = { "kept.txt", "A.TXT", "star*.txt" } },
        WholeTreeCase { .name = "a new folder and a new nested repository",
            .change =
                [](const TestRepository& repository) {
                    repository.write("newdir/one.txt", "1\n");
                    repository.write("newdir/two.txt", "2\n");
                    repository.write("nested/inner.txt", "i\n");
                    // With a repository of its own inside, git lists the folder as the single row
                    // "nested/" and does not list inner.txt.
                    repository.git({ "-C", "nested", "init", "-q" });
                },
            .reported = { "newdir", "nested" },
            .expected = { "kept.txt", "nested/", "newdir/one.txt", "newdir/two.txt" } },
        WholeTreeCase { .name = "one side of a staged rename",
            .before =
                [](const TestRepository& repository) {
                    repository.git({ "mv", "a.txt", "renamed.txt" });
                },
            .change = [](const TestRepository& repository) { repository.write("renamed.txt", "1\nmore\n"); },
            .reported = { "a.txt" },
            .expected = { "kept.txt", "renamed.txt" } },
        WholeTreeCase { .name = "a staged deletion",
            .change =
                [](const TestRepository& repository) {
                    // The path is now in neither the index nor the working tree; its row comes
                    // from the comparison with the last commit.
                    repository.git({ "rm", "-q", "dir/b.txt" });
                },
            .reported = { "dir/b.txt" },
            .expected = { "kept.txt", "dir/b.txt" } }),
    Orvo::Tests::CaseName());

// Folders are listed from the outermost inward, without the path's last part. Slashes at the end
// do not make one more level, so "a/nested//" gives only "a", and an absolute path gives none. The
// literal prefix keeps git from reading the star as a wildcard.
TEST(IncrementalStatusReaderRulesTest, FoldersOfAPath)
{
    EXPECT_EQ(IncrementalStatusReader::folders(QStringLiteral("a/b/c.txt")), (QStringList { "a", "a/b" }));
    EXPECT_EQ(IncrementalStatusReader::folders(QStringLiteral("nested/")), QStringList {});
    EXPECT_EQ(IncrementalStatusReader::folders(QStringLiteral("a/nested//")), QStringList { "a" });
    EXPECT_EQ(IncrementalStatusReader::folders(QStringLiteral("/abs/x")), QStringList {});
    EXPECT_EQ(IncrementalStatusReader::pathspec(QStringLiteral("a*.txt")), QStringLiteral(":(literal)a*.txt"));
}

} // namespace
