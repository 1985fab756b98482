/*
 * Checks how ConflictPreviewReader turns the working file of a conflicted row into a FileDiff. A
 * regular file gives the start of its content under a fixed notice. A deleted file, a link on the
 * path or a path that is not UTF-8 gives an unavailable diff with a message, and a path that
 * leaves the repository throws. Each test sets up its own repository, and they share only the
 * constant row for a.txt.
 */
#include "Infrastructure/Git/Diff/ConflictPreviewReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::DiffContentKind;
using Orvo::Domain::FileDiff;
using Orvo::Domain::FileStatus;
using Orvo::Domain::GitPath;
using Orvo::Tests::plainRunner;
using Orvo::Tests::TestRepository;

namespace {

ConflictPreviewReader conflictPreviewReader()
{
    return ConflictPreviewReader(BlobPreviewReader(plainRunner()));
}

// The arguments after the path are the index and worktree letters, no original path, and the
// conflict flag. The row does not depend on a file: each test creates a.txt or leaves it out.
const FileStatus row(GitPath(QByteArray("a.txt")), u'U', u'U', std::nullopt, true);

TEST(ConflictPreviewReaderTest, DeletedWorkingFileIsUnavailable)
{
    const TestRepository repository;
    EXPECT_EQ(conflictPreviewReader().read(repository.root(), row, CancellationToken()),
        FileDiff({}, {}, DiffContentKind::Unavailable,
            "Conflict with a deleted working file. Stage the deletion to keep it, or restore the desired content "
            "before staging.",
            false, false));
}

TEST(ConflictPreviewReaderTest, WorkingFileIsPreviewedWithTheConflictNotice)
{
    const TestRepository repository;
    // The last line alone has 100000 bytes, more than 64 KB, so the preview has to end inside it
    // and must still give rows.
    repository.write("a.txt", "<<<<<<< ours\na\n=======\nb\n>>>>>>> theirs\n" + QByteArray(100000, 'x'));
    const FileDiff diff = conflictPreviewReader().read(repository.root(), row, CancellationToken());
    EXPECT_EQ(diff.message,
        "Conflicted working file · first 200 rows / 64 KB. Review conflict markers, edit externally, then stage the "
        "resolution.");
    ASSERT_EQ(diff.metadata.size(), 1);
    EXPECT_EQ(diff.metadata[0].path, row.path);
    EXPECT_EQ(diff.metadata[0].status, "U");
    EXPECT_FALSE(diff.lines.isEmpty());
}

FileDiff unavailableDiff(const QString& message)
{
    return FileDiff({}, {}, DiffContentKind::Unavailable, message, false, false);
}

TEST(ConflictPreviewReaderTest, LinksOnTheWayAreNotFollowed)
{
    const TestRepository repository;
    repository.write("real/a.txt", "<<<<<<< ours\n");
    ASSERT_TRUE(QFile::link(repository.path("real/a.txt"), repository.path("a.txt")));
    // For the second row the file itself is regular and only its folder is a link, so looking at
    // the last part of the path would not be enough.
    ASSERT_TRUE(QFile::link(repository.path("real"), repository.path("folder")));
    const FileStatus inLinkedFolder(GitPath(QByteArray("folder/a.txt")), u'U', u'U', std::nullopt, true);
    for (const FileStatus& conflict : { row, inLinkedFolder }) {
        EXPECT_EQ(conflictPreviewReader().read(repository.root(), conflict, CancellationToken()),
            unavailableDiff("Symbolic link or junction · target contents are not read."))
            << conflict.path.display().toStdString();
    }
}

TEST(ConflictPreviewReaderTest, PathsThatCannotBeNamedOrLeaveTheTreeAreNotRead)
{
    const TestRepository repository;
    const FileStatus notText(GitPath(QByteArray("caf\xE9.txt")), u'U', u'U', std::nullopt, true);
    EXPECT_EQ(conflictPreviewReader().read(repository.root(), notText, CancellationToken()),
        unavailableDiff("Path with non-UTF-8 bytes · identity is preserved; a text preview is unavailable."));
    // A path that climbs out of the repository is an error for the caller, not a diff with a
    // message.
    const FileStatus outside(GitPath(QByteArray("../a.txt")), u'U', u'U', std::nullopt, true);
    EXPECT_THROW(
        conflictPreviewReader().read(repository.root(), outside, CancellationToken()), Orvo::Domain::IOException);
}

} // namespace
