/*
 * Previews a conflicted file from the working tree of a real repository, where the state of a.txt
 * decides the result. A missing file gives an Unavailable diff with advice, a regular file gives
 * clipped lines under a conflict notice, and a symbolic link raises an IOException. The tests
 * share one status row and create no real merge, so the conflict is known from that row alone.
 */
#include "Infrastructure/Git/Read/ConflictPreviewReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/TestRepository.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::DiffContentKind;
using Orvo::Domain::FileDiff;
using Orvo::Domain::FileStatus;
using Orvo::Domain::GitPath;
using Orvo::Tests::TestRepository;

namespace {

ConflictPreviewReader reader()
{
    return ConflictPreviewReader(BlobPreviewReader(PresetGitRunner(
        std::make_shared<const GitProcessRunner>(std::make_shared<GitExecutable>()), LocalGitPreset::plain())));
}

const FileStatus row(GitPath(QByteArray("a.txt")), u'U', u'U', std::nullopt, true);

TEST(ConflictPreviewReaderTest, DeletedWorkingFileIsUnavailable)
{
    // Nothing writes a.txt here, so the path handed to the reader does not exist.
    const TestRepository repository;
    EXPECT_EQ(reader().read(row, repository.path("a.txt"), CancellationToken()),
        FileDiff({}, {}, DiffContentKind::Unavailable,
            "Conflict with a deleted working file. Stage the deletion to keep it, or restore the desired content "
            "before staging.",
            false, false));
}

TEST(ConflictPreviewReaderTest, WorkingFileIsPreviewedWithTheConflictNotice)
{
    const TestRepository repository;
    // The 100000 bytes after the markers exceed the 64 KB limit, so the preview has to cut the
    // file and still return lines.
    repository.write("a.txt", "<<<<<<< ours\na\n=======\nb\n>>>>>>> theirs\n" + QByteArray(100000, 'x'));
    const FileDiff diff = reader().read(row, repository.path("a.txt"), CancellationToken());
    EXPECT_EQ(diff.message(),
        "Conflicted working file · first 200 rows / 64 KB. Review conflict markers, edit externally, then stage the "
        "resolution.");
    ASSERT_EQ(diff.metadata().size(), 1);
    EXPECT_EQ(diff.metadata()[0].path(), row.path);
    EXPECT_EQ(diff.metadata()[0].status(), "U");
    EXPECT_FALSE(diff.lines().isEmpty());
}

TEST(ConflictPreviewReaderTest, LinkedWorkingFileIsNotRead)
{
    const TestRepository repository;
    repository.write("target.txt", "x\n");
    // The target exists and is readable, so the exception comes from the link itself, not from a
    // dangling path.
    ASSERT_TRUE(QFile::link(repository.path("target.txt"), repository.path("a.txt")));
    EXPECT_THROW(reader().read(row, repository.path("a.txt"), CancellationToken()), Orvo::Domain::IOException);
}

} // namespace
