/*
 * Tests the two operations of FileVersionReader: save, which writes a file's version at a revision
 * to a destination, and unkeptWork, which tells whether the working file holds bytes that git
 * keeps nowhere. The save tests compare the destination's content and also list its folder, so
 * that leftover files are noticed after success, failure and cancellation. Two parameterized
 * suites cover the combinations: which files have an LFS pointer replaced, and which states of the
 * working tree count as unkept work. The LFS tests need git-lfs to be installed.
 */
#include "Domain/Diff/LfsPointer.h"
#include "Infrastructure/Git/History/FileVersionReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::GitPath;
using Orvo::Tests::TestRepository;
using Orvo::Tests::writeFile;

namespace {

FileVersionReader fileVersionReader()
{
    return FileVersionReader(PresetGitRunner(Orvo::Tests::processRunner(), LocalGitPreset::fsmonitorOff()));
}

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty file.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Hidden entries are included so that a temporary file with a leading dot would show up as well.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(FileVersionReaderTest, ReplacesTheDestinationWithTheVersionAtTheRevision)
{
    TestRepository repository;
    const QString first = repository.commitFile("a.txt", "first\n", "First");
    repository.commitFile("a.txt", "second\n", "Second");
    QTemporaryDir folder;
    const QString destination = folder.filePath("saved.txt");
    writeFile(destination, "earlier file\n");
    fileVersionReader().save(
        repository.root(), first, GitPath(QByteArray("a.txt")), destination, CancellationToken::none());
    EXPECT_EQ(contentOf(destination), "first\n");
    // The destination is the only entry, so nothing used while saving stays beside it.
    EXPECT_EQ(entries(folder.path()), QStringList({ "saved.txt" }));
}

TEST(FileVersionReaderTest, AppliesThePathsFilters)
{
    TestRepository repository;
    // The blob holds plain line feeds; this attribute makes git write CRLF on the way out. The
    // saved file must match what a checkout would give, not the raw blob.
    repository.commitFile(".gitattributes", "*.txt eol=crlf\n", "Attributes");
    const QString id = repository.commitFile("a.txt", "one\ntwo\n", "Add");
    QTemporaryDir folder;
    const QString destination = folder.filePath("a.txt");
    fileVersionReader().save(
        repository.root(), id, GitPath(QByteArray("a.txt")), destination, CancellationToken::none());
    EXPECT_EQ(contentOf(destination), "one\r\ntwo\r\n");
}

TEST(FileVersionReaderTest, PathAbsentAtTheRevisionFailsAndLeavesEverythingAsItWas)
{
    TestRepository repository;
    const QString id = repository.commitFile("a.txt", "a\n", "Add");
    QTemporaryDir folder;
    const QString destination = folder.filePath("saved.txt");
    writeFile(destination, "keep me\n");
    // Git itself reports the missing path, hence a GitCommandException. The earlier file must
    // survive, so the destination may not be emptied before git has succeeded.
    EXPECT_THROW(fileVersionReader().save(
                     repository.root(), id, GitPath(QByteArray("absent.txt")), destination, CancellationToken::none()),
        GitCommandException);
    EXPECT_EQ(contentOf(destination), "keep me\n");
    EXPECT_EQ(entries(folder.path()), QStringList({ "saved.txt" }));

    // The same failure with no earlier file: no empty fresh.txt may be left behind.
    const QString fresh = folder.filePath("fresh.txt");
    EXPECT_THROW(fileVersionReader().save(
                     repository.root(), id, GitPath(QByteArray("absent.txt")), fresh, CancellationToken::none()),
        GitCommandException);
    EXPECT_EQ(entries(folder.path()), QStringList({ "saved.txt" }));
}

TEST(FileVersionReaderTest, CancelledSaveLeavesTheOldFile)
{
    TestRepository repository;
    const QString id = repository.commitFile("a.txt", "a\n", "Add");
    QTemporaryDir folder;
    const QString destination = folder.filePath("saved.txt");
    writeFile(destination, "keep me\n");
    const CancellationSource source;
    // Cancelled before save is called, so the token is already set when the work begins.
    source.cancel();
    EXPECT_THROW(
        fileVersionReader().save(repository.root(), id, GitPath(QByteArray("a.txt")), destination, source.token()),
        Orvo::Domain::OperationCanceledException);
    EXPECT_EQ(contentOf(destination), "keep me\n");
    EXPECT_EQ(entries(folder.path()), QStringList({ "saved.txt" }));
}

TEST(FileVersionReaderTest, RevisionThatLooksLikeAnOptionIsRefused)
{
    TestRepository repository;
    QTemporaryDir folder;
    // Git would read a revision with a leading dash as an option. The ArgumentException, rather
    // than a GitCommandException, shows that it is refused as an argument and not by a failing git
    // command.
    EXPECT_THROW(fileVersionReader().save(repository.root(), "--output=x", GitPath(QByteArray("a.txt")),
                     folder.filePath("saved.txt"), CancellationToken::none()),
        Orvo::Domain::ArgumentException);
    EXPECT_TRUE(entries(folder.path()).isEmpty());
}

TEST(FileVersionReaderTest, LfsContentComesFromTheLocalStore)
{
    TestRepository repository;
    repository.git({ "lfs", "install", "--local" });
    repository.commitFile(".gitattributes", "*.bin filter=lfs diff=lfs merge=lfs -text\n", "Track");
    const QString id = repository.commitFile("data.bin", "real content\n", "Add data");
    // Makes sure the blob really is a pointer. If the filter had not run, the content would be in
    // git itself and the check below would pass without touching LFS.
    ASSERT_TRUE(repository.git({ "cat-file", "blob", id + ":data.bin" }).text().startsWith("version "));
    QTemporaryDir folder;
    const QString destination = folder.filePath("data.bin");
    fileVersionReader().save(
        repository.root(), id, GitPath(QByteArray("data.bin")), destination, CancellationToken::none());
    EXPECT_EQ(contentOf(destination), "real content\n");

    // Without the content in the local store nothing is downloaded: the pointer is what is saved.
    ASSERT_TRUE(QDir(repository.gitDir() + "/lfs/objects").removeRecursively());
    fileVersionReader().save(
        repository.root(), id, GitPath(QByteArray("data.bin")), destination, CancellationToken::none());
    // The destination still held the real content from the first save, so this also shows that it
    // was replaced.
    EXPECT_TRUE(contentOf(destination).startsWith(Orvo::Domain::LfsPointer::versionLine().toUtf8() + "\n"));
}

namespace {

// One combination of path and local store, with what save should write and report.
struct PointerCase {
    std::string name;
    const char* path;
    // The LFS object of the pointer is taken out of the local store before saving.
    bool objectRemoved;
    // True when the real content is expected in the destination, false when the pointer text is.
    bool contentSaved;
    // The expected message. The test expects notDownloaded to be set exactly when this text is not
    // empty.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
[[maybe_unused]] void PrintTo(const PointerCase& test, std::ostream* out)
{
    *out << test.name;
}

class SavedPointer : public testing::TestWithParam<PointerCase> { };

// data.bin goes through the LFS filter; plain.txt holds the same pointer text as a file of its own, which no
// filter touches, so it is saved as it is even while the object it names is stored.
TEST_P(SavedPointer, ReplacedOnlyForTheLfsFilterAndSaysWhenNotDownloaded)
{
    const PointerCase& test = GetParam();
    TestRepository repository;
    repository.git({ "lfs", "install", "--local" });
    repository.commitFile(".gitattributes", "*.bin filter=lfs diff=lfs merge=lfs -text\n", "Track");
    const QString tracked = repository.commitFile("data.bin", "real content\n", "Add data");
    // The pointer is read back from git, so plain.txt gets exactly the bytes that git-lfs wrote
    // for data.bin.
    const QByteArray pointer = repository.git({ "cat-file", "blob", tracked + ":data.bin" }).standardOutput;
    ASSERT_TRUE(pointer.startsWith(Orvo::Domain::LfsPointer::versionLine().toUtf8() + "\n"));
    // This later commit contains both files, so either path can be saved from the same revision.
    const QString id = repository.commitFile("plain.txt", pointer, "Add a file that looks like a pointer");
    if (test.objectRemoved) {
        ASSERT_TRUE(QDir(repository.gitDir() + "/lfs/objects").removeRecursively());
    }
    QTemporaryDir folder;
    const QString destination = folder.filePath("saved");

    const Orvo::Domain::SavedFileVersion saved = fileVersionReader().save(
        repository.root(), id, GitPath(QByteArray(test.path)), destination, CancellationToken::none());

    // For plain.txt the pointer text is the file's true content, so it is expected whether or not
    // the object is stored.
    EXPECT_EQ(contentOf(destination), test.contentSaved ? QByteArray("real content\n") : pointer);
    EXPECT_EQ(saved.notDownloaded, !QString::fromUtf8(test.message).isEmpty());
    EXPECT_EQ(saved.message(), QString::fromUtf8(test.message));
    EXPECT_EQ(entries(folder.path()), QStringList({ "saved" }));
}

// Both paths are tried with and without the stored object. Only the filtered path without its
// object gives a message, and its 13 bytes are the length of "real content" with its newline.
INSTANTIATE_TEST_SUITE_P(Files, SavedPointer,
    testing::Values(PointerCase { "StoredLfsContent", "data.bin", false, true, "" },
        PointerCase {
            "LfsContentNotStored", "data.bin", true, false, "Git LFS file · 13 bytes. Its content is not downloaded." },
        PointerCase { "PointerTextOutsideTheLfsFilter", "plain.txt", false, false, "" },
        PointerCase { "PointerTextOutsideTheLfsFilterWithoutItsObject", "plain.txt", true, false, "" }),
    Orvo::Tests::CaseName());

} // namespace

namespace {

// What is at "-notes one.txt" in the working tree when the first commit's version is asked about.
enum class AtThePath {
    Nothing,
    // The bytes on disk differ from the blob only in their line ends.
    CommittedVersionThroughFilters,
    StagedEdit,
    UnstagedEdit,
    IgnoredEdit,
    UntrackedEdit,
    // A directory has taken the file's name.
    Folder
};

// A state of the working tree and whether it counts as work that would be lost.
struct UnkeptCase {
    std::string name;
    AtThePath at;
    bool present;
};

void PrintTo(const UnkeptCase& test, std::ostream* out)
{
    *out << test.name;
}

class UnkeptWorkTest : public testing::TestWithParam<UnkeptCase> { };

// The working file counts when git keeps its bytes nowhere: not the version to restore, compared as git would
// store it (line ends converted by the path's filters are no change), and not the index's entry.
TEST_P(UnkeptWorkTest, CountsWhatGitKeepsNowhereElse)
{
    const UnkeptCase& test = GetParam();
    TestRepository repository;
    repository.commitFile(".gitattributes", "*.txt eol=crlf\n", "Attributes");
    // The name starts with a dash and contains a space, so it works only where it is passed to git
    // as a single argument that cannot be taken for an option.
    const QString first = repository.commitFile("-notes one.txt", "one\n", "Add");
    // The second commit leaves "two" in the index, so the index's entry and the version asked
    // about are different blobs.
    repository.commitFile("-notes one.txt", "two\n", "Change");
    switch (test.at) {
    case AtThePath::Nothing: repository.remove("-notes one.txt"); break;
    // Stored through the filter, this becomes "one" with a plain line feed: the first commit's
    // blob, though not the index's entry.
    case AtThePath::CommittedVersionThroughFilters: repository.write("-notes one.txt", "one\r\n"); break;
    case AtThePath::StagedEdit:
        repository.write("-notes one.txt", "mine\r\n");
        // Adding the file writes its blob to the object store, so the edit can be recovered from
        // the index and does not count.
        repository.git({ "add", "--", "-notes one.txt" });
        break;
    case AtThePath::UnstagedEdit: repository.write("-notes one.txt", "mine\r\n"); break;
    case AtThePath::IgnoredEdit:
    case AtThePath::UntrackedEdit:
        // Drops the index entry but leaves the file on disk, so git no longer tracks the path.
        repository.git({ "rm", "-q", "--cached", "--", "-notes one.txt" });
        // The two untracked states differ only in this ignore rule. Ignored work must count as
        // well, since git has no copy of it either.
        if (test.at == AtThePath::IgnoredEdit)
            repository.commitFile(".gitignore", "-notes one.txt\n", "Ignore");
        repository.write("-notes one.txt", "mine\r\n");
        break;
    case AtThePath::Folder:
        // Without --cached the file is removed from disk too, which frees its name for the folder.
        repository.git({ "rm", "-q", "--", "-notes one.txt" });
        repository.write("-notes one.txt/inside.txt", "inside\n");
        break;
    }

    const Orvo::Domain::UnkeptWork unkept = fileVersionReader().unkeptWork(
        repository.root(), first, GitPath(QByteArray("-notes one.txt")), CancellationToken::none());

    EXPECT_EQ(unkept.present, test.present);
    // hash-object applies the path's filters as well, so "mine" with CRLF is hashed with a plain
    // line feed. The reader has to report that same ID and not the hash of the raw bytes.
    EXPECT_EQ(
        unkept.blobId, test.present ? repository.git({ "hash-object", "--", "-notes one.txt" }).text() : QString());
}

// Only the three edits that were never staged are present. An absent file and a folder hold no
// file content at the path, and the other two states are already stored as blobs.
INSTANTIATE_TEST_SUITE_P(WorkingFiles, UnkeptWorkTest,
    testing::Values(UnkeptCase { "Nothing", AtThePath::Nothing, false },
        UnkeptCase { "CommittedVersionThroughFilters", AtThePath::CommittedVersionThroughFilters, false },
        UnkeptCase { "StagedEdit", AtThePath::StagedEdit, false },
        UnkeptCase { "UnstagedEdit", AtThePath::UnstagedEdit, true },
        UnkeptCase { "IgnoredEdit", AtThePath::IgnoredEdit, true },
        UnkeptCase { "UntrackedEdit", AtThePath::UntrackedEdit, true },
        UnkeptCase { "Folder", AtThePath::Folder, false }),
    Orvo::Tests::CaseName());

} // namespace
