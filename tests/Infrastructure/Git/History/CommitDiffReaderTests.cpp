/*
 * Checks the FileDiff that CommitDiffReader gives for one file of a commit, from plain text to the
 * cases where no text can be shown: odd path bytes, large files, blobs missing from a partial
 * clone, LFS files and submodules. The diffOf helper follows the two steps the readers need:
 * CommitDetailsReader lists the commit's files, then the matching entry is handed to
 * CommitDiffReader. Most tests then look at the kind, the message or the line texts. The LFS tests
 * need git-lfs to be installed.
 */
#include "Infrastructure/Git/History/CommitDiffReader.h"

#include "Domain/Presentation/Text/FileDiffText.h"
#include "Infrastructure/Git/History/CommitDetailsReader.h"
#include "Infrastructure/Git/Lfs/LfsStorage.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::CommitDetails;
using Orvo::Domain::DiffContentKind;
using Orvo::Domain::FileDiff;
using Orvo::Domain::GitPath;
using Orvo::Tests::TestRepository;

namespace {

PresetGitRunner runner()
{
    return PresetGitRunner(Orvo::Tests::processRunner(), LocalGitPreset::fsmonitorOff());
}

CommitDetails details(const QString& root, const QString& id)
{
    return CommitDetailsReader(runner()).readCommit(root, id, CancellationToken::none());
}

// The path is given as bytes and compared as a GitPath, so a name that is not valid UTF-8 can be
// looked up too.
FileDiff diffOf(const QString& root, const QString& id, const QByteArray& path, bool preview = false)
{
    const CommitDetails commit = details(root, id);
    for (const auto& file : commit.files) {
        if (file.path == GitPath(path))
            return CommitDiffReader(runner()).readDiff(root, commit, file, preview, CancellationToken::none());
    }
    // ADD_FAILURE records the failure without leaving the function, so an empty diff is returned
    // and the caller's own checks may fail after it.
    ADD_FAILURE() << "no file " << path.toStdString();
    return {};
}

// Leaves out header lines so that expectations hold only content lines. Each text keeps its
// leading marker: a space, a minus or a plus.
QStringList lineTexts(const FileDiff& diff)
{
    QStringList texts;
    for (const auto& line : diff.lines) {
        if (!line.isHeader())
            texts += line.text;
    }
    return texts;
}

// A repository whose "*.bin" files go through the LFS filter.
TestRepository lfsRepository()
{
    TestRepository repository;
    // With --local the filter is configured in this repository only and the user's own git
    // configuration stays untouched.
    repository.git({ "lfs", "install", "--local" });
    // The attributes have to be in place before a *.bin file is added, or git would store its
    // content directly instead of a pointer.
    repository.commitFile(".gitattributes", "*.bin filter=lfs diff=lfs merge=lfs -text\n", "Track");
    return repository;
}

} // namespace

TEST(CommitDiffReaderTest, TextChangeAgainstTheFirstParent)
{
    TestRepository repository;
    repository.commitFile("a.txt", "one\ntwo\n", "Add");
    const QString id = repository.commitFile("a.txt", "one\nthree\n", "Change");
    const FileDiff diff = diffOf(repository.root(), id, "a.txt");
    EXPECT_EQ(diff.kind, DiffContentKind::Text);
    EXPECT_EQ(lineTexts(diff), QStringList({ " one", "-two", "+three" }));
    EXPECT_FALSE(diff.isLfsContent);
}

TEST(CommitDiffReaderTest, PathWithNonUtf8Bytes)
{
    TestRepository repository;
    // The entry is written straight into the index, because some file systems refuse a name
    // holding the byte 0xff.
    const QString blob = repository.git({ "hash-object", "-w", "--stdin" }, "x\n").text();
    repository.git({ "update-index", "--index-info" }, "100644 blob " + blob.toLatin1() + "\tbad\xff.txt\n");
    repository.git({ "commit", "-q", "-m", "Odd name" });
    const FileDiff diff = diffOf(repository.root(), repository.head(), "bad\xff.txt");
    EXPECT_EQ(diff.kind, DiffContentKind::Unavailable);
    EXPECT_EQ(diff.message, "Path with non-UTF-8 bytes · identity is preserved; a text preview is unavailable.");
}

TEST(CommitDiffReaderTest, LargeFileOffersAPreviewAndReadsIt)
{
    TestRepository repository;
    // 5242881 is 5 × 1024 × 1024 + 1, so the file is just over 5 MiB, all of it on one line.
    const QString id = repository.commitFile("big.txt", QByteArray(5242881, 'x') + "\n", "Big");
    // Without the preview flag the reader returns an offer and no lines. Asking again with the
    // flag gives lines and withdraws the offer.
    const FileDiff offer = diffOf(repository.root(), id, "big.txt");
    EXPECT_TRUE(offer.canPreview);
    EXPECT_TRUE(offer.lines.isEmpty());
    const FileDiff preview = diffOf(repository.root(), id, "big.txt", true);
    EXPECT_FALSE(preview.canPreview);
    EXPECT_FALSE(preview.lines.isEmpty());
}

TEST(CommitDiffReaderTest, BlobLeftOnTheRemoteIsNotFetched)
{
    TestRepository source;
    // The serving repository must allow filters, or the clone below would receive the blob after
    // all.
    source.git({ "config", "uploadpack.allowFilter", "true" });
    const QString id = source.commitFile("a.txt", "remote only\n", "Add");
    QTemporaryDir folder;
    const QString clone = folder.filePath("clone");
    TestRepository::runGit(
        folder.path(), { "clone", "-q", "--no-checkout", "--filter=blob:none", "file://" + source.root(), clone });
    const FileDiff diff = diffOf(clone, id, "a.txt");
    EXPECT_EQ(diff.kind, DiffContentKind::Unavailable);
    EXPECT_EQ(diff.message, Orvo::Domain::FileDiffText::notDownloaded());
    EXPECT_TRUE(diff.message.startsWith("Content not downloaded"));
    // Still missing afterwards: listing with "--missing=print" does not fetch.
    const QString blob = source.git({ "rev-parse", "HEAD:a.txt" }).text();
    // Git prints an object it lacks with a leading question mark, so finding ? and the blob ID
    // shows that reading the diff did not bring it in.
    EXPECT_TRUE(TestRepository::runGit(clone, { "rev-list", "--objects", "--missing=print", "--all" })
                    .text()
                    .contains(u'?' + blob));
}

TEST(CommitDiffReaderTest, LfsFileShowsItsStoredContent)
{
    TestRepository repository = lfsRepository();
    const QString id = repository.commitFile("data.bin", "stored line\n", "Add data");
    const FileDiff diff = diffOf(repository.root(), id, "data.bin");
    EXPECT_TRUE(diff.isLfsContent);
    // The blob in git is only a pointer, so seeing this line means that the stored content was
    // compared in its place.
    EXPECT_EQ(lineTexts(diff), QStringList({ "+stored line" }));
    EXPECT_EQ(diff.metadata.first().path, GitPath(QByteArray("data.bin")));
}

TEST(CommitDiffReaderTest, LfsFileWithoutLocalContentIsDescribed)
{
    TestRepository repository = lfsRepository();
    repository.commitFile("data.bin", "first\n", "Add data");
    const QString id = repository.commitFile("data.bin", "second version\n", "Change data");
    const QString objects
        = LfsStorage(Orvo::Tests::plainRunner()).objects(repository.root(), CancellationToken::none());
    QDirIterator stored(objects, QDir::Files, QDirIterator::Subdirectories);
    // Removes the stored objects of both versions, leaving only the pointers in git.
    while (stored.hasNext())
        QFile::remove(stored.next());
    const FileDiff diff = diffOf(repository.root(), id, "data.bin");
    EXPECT_EQ(diff.kind, DiffContentKind::Unavailable);
    // The sizes can only come from the pointers now: "first" with its newline is 6 bytes, "second
    // version" with its newline is 15.
    EXPECT_EQ(diff.message, "Git LFS file · 6 bytes → 15 bytes. Its content is not downloaded.");
    EXPECT_FALSE(diff.isLfsContent);
}

TEST(CommitDiffReaderTest, SubmoduleShowsItsLog)
{
    TestRepository inner;
    inner.commitFile("x.txt", "x\n", "Inner one");
    TestRepository repository;
    // Git by default refuses to clone a submodule over the file protocol, so it is allowed for
    // this one command.
    repository.git({ "-c", "protocol.file.allow=always", "submodule", "add", "-q", inner.root(), "sub" });
    repository.commitAll("Add submodule");
    inner.commitFile("x.txt", "y\n", "Inner two");
    // Moves the submodule's checkout to the new inner commit. Adding sub afterwards records that
    // commit's ID in the outer repository.
    TestRepository::runGit(repository.path("sub"), { "pull", "-q", "origin", "main" });
    repository.git({ "add", "sub" });
    const QString id = repository.commitAll("Move submodule");
    const FileDiff diff = diffOf(repository.root(), id, "sub");
    EXPECT_EQ(diff.kind, DiffContentKind::Unavailable);
    // A submodule has no file content to compare, so the message carries the subjects of the inner
    // commits.
    EXPECT_TRUE(diff.message.contains("Inner two")) << diff.message.toStdString();
}
