/*
 * Runs CliFileDiffReader against real temporary repositories and checks which FileDiff or
 * ConflictText comes back for a status row. The tests bring files, index and commits into a given
 * state, build the matching FileStatus by hand, and pass it to read or readConflict. Untracked
 * files are read from disk, tracked changes come from git, and rows that cannot be shown as text
 * come back with a message. Where git must not run, ForbiddenGit takes its place and records a
 * start. Since no row is taken from git status, its letters and flags have to agree with the state
 * the test set up.
 */
#include "Domain/Diff/LfsPointer.h"
#include "Infrastructure/Git/Diff/CliFileDiffReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Diff/DiffNotices.h"
#include "Infrastructure/Git/Diff/FilePatchReader.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Support/CaseNames.h"
#include "Support/DiffPrinters.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::ConflictText;
using Orvo::Domain::DiffContentKind;
using Orvo::Domain::FileDiff;
using Orvo::Domain::FileDiffMetadata;
using Orvo::Domain::FileStatus;
using Orvo::Domain::GitPath;
using Orvo::Domain::PatchLine;
using Orvo::Tests::largeFileNotice;
using Orvo::Tests::previewOnlyNotice;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

const QString newFile = "New file · all content is added.";
const QString nonUtf8 = "Path with non-UTF-8 bytes · identity is preserved; a text preview is unavailable.";
const QString linkNotRead = "Symbolic link or junction · target contents are not read.";
const QString notDownloaded = "Content not downloaded · this version of the file is not in the local repository; a "
                              "partial clone leaves it on the remote, and Orvo does not fetch it.";

CliFileDiffReader realFileDiffReader()
{
    return CliFileDiffReader(processRunner());
}

FileStatus untracked(const QByteArray& path)
{
    return FileStatus { .path = GitPath(path), .index = u'?', .worktree = u'?' };
}

// The letters follow git's porcelain status: first the index column, then the working tree column,
// with '.' for a side without changes. A test sets the original path and the conflict and
// submodule flags afterwards where it needs them.
FileStatus modified(const QByteArray& path, QChar index, QChar worktree)
{
    return FileStatus { .path = GitPath(path), .index = index, .worktree = worktree };
}

FileDiff unavailable(const QString& message)
{
    return FileDiff::unavailable({}, message);
}

// A git stand-in that leaves a mark when it is started and fails: a read that must not run git passes through
// it untouched.
class ForbiddenGit {
public:
    ForbiddenGit()
    {
        // The script and its mark share one temporary folder that is removed with this object, so
        // the object must outlive its readers and the call to started().
        Orvo::Tests::makeExecutable(program(), "#!/bin/sh\ntouch '" + QFile::encodeName(mark()) + "'\nexit 1\n");
    }
    QString program() const { return folder_.filePath("git"); }
    QString mark() const { return folder_.filePath("started"); }
    bool started() const { return QFile::exists(mark()); }
    CliFileDiffReader reader() const { return CliFileDiffReader(processRunner(program())); }

private:
    QTemporaryDir folder_;
};

// Lines of 128 bytes, line feed included, up to exactly the given size (the last one shorter when needed).
QByteArray textOfSize(qint64 size)
{
    QByteArray bytes;
    bytes.reserve(size);
    const QByteArray line = QByteArray(127, 'x') + '\n';
    // Whole lines are added only while they fit. A size of 5242880 is 40960 times 128 and leaves
    // no remainder; 5242881 leaves one byte, filled with a 'y' that has no line feed.
    while (bytes.size() + line.size() <= size)
        bytes += line;
    bytes += QByteArray(size - bytes.size(), 'y');
    return bytes;
}

} // namespace

struct UntrackedCase {
    const char* name;
    QByteArray content;
    DiffContentKind kind;
    QString message;
    QList<PatchLine> lines;
};

// GoogleTest finds this overload by the argument's type and prints the name in its messages
// instead of the raw bytes of the struct.
[[maybe_unused]] void PrintTo(const UntrackedCase& test, std::ostream* out)
{
    *out << test.name;
}

class UntrackedFileDiff : public testing::TestWithParam<UntrackedCase> { };

TEST_P(UntrackedFileDiff, IsReadFromTheWorkingFileWithoutGit)
{
    const TestRepository repository;
    repository.write("new.txt", GetParam().content);
    const ForbiddenGit git;
    // The two flags are staged and preview, in that order. An untracked file has no staged side,
    // so the first one is false.
    const FileDiff diff = git.reader().read(repository.root(), untracked("new.txt"), false, false, {});
    EXPECT_FALSE(git.started());
    // Mode 000000 stands for the missing old side and 100644 for a regular file that is not
    // executable.
    EXPECT_EQ(diff,
        (FileDiff {
            .metadata = { FileDiffMetadata {
                .path = GitPath(QByteArray("new.txt")), .status = "A", .oldMode = "000000", .newMode = "100644" } },
            .lines = GetParam().lines,
            .kind = GetParam().kind,
            .message = GetParam().message }));
}

// An empty file still counts as text, with no lines and a message of its own. ZeroByte passes its
// length, 4, because a QByteArray made from the bare literal would stop at the zero byte.
INSTANTIATE_TEST_SUITE_P(Contents, UntrackedFileDiff,
    testing::Values(UntrackedCase { "ThreeLines", "one\ntwo\nthree\n", DiffContentKind::Text, newFile,
                        { PatchLine { .kind = u'+', .text = "+one", .newNumber = 1 },
                            PatchLine { .kind = u'+', .text = "+two", .newNumber = 2 },
                            PatchLine { .kind = u'+', .text = "+three", .newNumber = 3 } } },
        UntrackedCase { "Empty", "", DiffContentKind::Text, "New empty file.", {} },
        UntrackedCase { "ZeroByte", QByteArray("a\0b\n", 4), DiffContentKind::Binary,
            "Binary file · a text preview is not available.", {} }),
    Orvo::Tests::CaseName());

// preview is the flag given to read, while canPreview is what the diff must answer: whether a
// preview is still on offer. Once the preview is shown, it is no longer offered.
struct SizeCase {
    const char* name;
    qint64 size;
    bool preview;
    DiffContentKind kind;
    QString message;
    qsizetype lines;
    bool canPreview;
};

[[maybe_unused]] void PrintTo(const SizeCase& test, std::ostream* out)
{
    *out << test.name;
}

class UntrackedFileSize : public testing::TestWithParam<SizeCase> { };

TEST_P(UntrackedFileSize, IsDiffedWholeUpToTheLimitAndOfferedAsAPreviewBeyond)
{
    const TestRepository repository;
    repository.write("big.txt", textOfSize(GetParam().size));
    const FileDiff diff
        = realFileDiffReader().read(repository.root(), untracked("big.txt"), false, GetParam().preview, {});
    EXPECT_EQ(diff.kind, GetParam().kind);
    EXPECT_EQ(diff.message, GetParam().message);
    EXPECT_EQ(diff.lines.size(), GetParam().lines);
    EXPECT_EQ(diff.canPreview, GetParam().canPreview);
}

// The largest size diffed whole is 5242880 bytes, here 40960 lines. One byte more gives no lines
// and an offer or, with preview set, the first 200 lines and no further offer.
INSTANTIATE_TEST_SUITE_P(Sizes, UntrackedFileSize,
    testing::Values(SizeCase { "AtTheLimit", 5242880, false, DiffContentKind::Text, newFile, 40960, false },
        SizeCase { "OneByteMore", 5242881, false, DiffContentKind::Limited, largeFileNotice, 0, true },
        SizeCase { "OneByteMoreWithPreview", 5242881, true, DiffContentKind::Limited, previewOnlyNotice, 200, false }),
    Orvo::Tests::CaseName());

TEST(CliFileDiffReaderTest, AnUntrackedFileThatGrewPastTheLimitIsLimitedNotAnError)
{
    // The size check saw a file within the limit; by the time it is read it is longer.
    const TestRepository repository;
    repository.write("grown.txt", textOfSize(5242880 + 4096));
    // FilePatchReader is called directly because the file is already 4096 bytes over the limit,
    // and an earlier size check would stop it before this code is reached.
    const FilePatchReader patches(PresetGitRunner(processRunner(), LocalGitPreset::plain()));
    const FileDiff diff = patches.read(repository.root(), untracked("grown.txt"), repository.path("grown.txt"), false,
        false, { FileDiffMetadata { .path = GitPath(QByteArray("grown.txt")), .status = "A" } }, { "grown.txt" }, {});
    EXPECT_EQ(diff.kind, DiffContentKind::Limited);
    EXPECT_TRUE(diff.canPreview);
}

TEST(CliFileDiffReaderTest, PathsThatAreNotUtf8AreExplainedWithoutGit)
{
    const TestRepository repository;
    // The byte 0xE9 followed by a dot is not valid UTF-8. The dot also ends the hex escape, which
    // would otherwise take in any hex digits after it.
    const QByteArray name("caf\xE9.txt");
    const ForbiddenGit git;
    EXPECT_EQ(git.reader().read(repository.root(), untracked(name), false, false, {}), unavailable(nonUtf8));

    // Here only the old name is not UTF-8. One such path is enough to refuse the row, since a
    // rename involves both.
    FileStatus renamed = modified("plain.txt", u'R', u'.');
    renamed.originalPath = GitPath(name);
    EXPECT_EQ(git.reader().read(repository.root(), renamed, true, false, {}), unavailable(nonUtf8));
    EXPECT_FALSE(git.started());
}

TEST(CliFileDiffReaderTest, NestedRepositoriesAreExplainedWithoutGit)
{
    const TestRepository repository;
    const ForbiddenGit git;
    // No such folder exists in this repository: the trailing slash is all the reader has to go by.
    // Git status lists an untracked nested repository in this form.
    EXPECT_EQ(git.reader().read(repository.root(), untracked("inner/"), false, false, {}),
        unavailable("Another Git repository inside this one · its changes show when you open it on its own."));
    EXPECT_FALSE(git.started());
}

TEST(CliFileDiffReaderTest, TrackedChangesAreDiffedOnTheirSide)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "one\ntwo\n", "first");
    repository.write("a.txt", "one\nTWO\n");
    repository.git({ "add", "a.txt" });
    repository.write("a.txt", "one\nTWO\nthree\n");

    const FileDiff unstaged
        = realFileDiffReader().read(repository.root(), modified("a.txt", u'M', u'M'), false, false, {});
    EXPECT_EQ(unstaged.kind, DiffContentKind::Text);
    ASSERT_EQ(unstaged.metadata.size(), 1);
    EXPECT_EQ(unstaged.metadata[0].status, "M");
    EXPECT_EQ(unstaged.lines.last(), (PatchLine { .kind = u'+', .text = "+three", .newNumber = 3 }));

    const FileDiff staged
        = realFileDiffReader().read(repository.root(), modified("a.txt", u'M', u'M'), true, false, {});
    EXPECT_TRUE(staged.lines.contains(PatchLine { .kind = u'-', .text = "-two", .oldNumber = 2 }));
    EXPECT_TRUE(staged.lines.contains(PatchLine { .kind = u'+', .text = "+TWO", .newNumber = 2 }));
    EXPECT_FALSE(staged.lines.contains(PatchLine { .kind = u'+', .text = "+three", .newNumber = 3 }));
}

TEST(CliFileDiffReaderTest, AStagedRenameNamesBothPaths)
{
    const TestRepository repository;
    repository.commitFile("old.txt", "same\ncontent\nhere\n", "first");
    repository.git({ "mv", "old.txt", "new.txt" });
    FileStatus renamed = modified("new.txt", u'R', u'.');
    renamed.originalPath = GitPath(QByteArray("old.txt"));

    const FileDiff diff = realFileDiffReader().read(repository.root(), renamed, true, false, {});
    // The metadata lists the rename as an added and a deleted path, the new one first, while the
    // patch text still calls it a rename.
    ASSERT_EQ(diff.metadata.size(), 2);
    EXPECT_EQ(diff.metadata[0].path, GitPath(QByteArray("new.txt")));
    EXPECT_EQ(diff.metadata[0].status, "A");
    EXPECT_EQ(diff.metadata[1].path, GitPath(QByteArray("old.txt")));
    EXPECT_EQ(diff.metadata[1].status, "D");
    EXPECT_TRUE(diff.lines.contains(PatchLine { .kind = u'h', .text = "rename from old.txt" }))
        << diff.toString().toStdString();
}

TEST(CliFileDiffReaderTest, ATrackedFileOverTheLimitIsOfferedBeforeAnyPatch)
{
    const TestRepository repository;
    repository.commitFile("big.txt", "small\n", "first");
    // Only the working file is over the limit; the committed version has six bytes. One large side
    // is therefore enough to limit the diff.
    repository.write("big.txt", textOfSize(5242881));
    const FileStatus row = modified("big.txt", u'.', u'M');
    EXPECT_EQ(realFileDiffReader().read(repository.root(), row, false, false, {}).message, largeFileNotice);
    const FileDiff preview = realFileDiffReader().read(repository.root(), row, false, true, {});
    EXPECT_EQ(preview.message, previewOnlyNotice);
    EXPECT_EQ(preview.lines.size(), 200);
}

TEST(CliFileDiffReaderTest, LinksAreNotReadOnTheWorkingTreeSide)
{
    const TestRepository repository;
    repository.write("target.txt", "target\n");
    ASSERT_TRUE(QFile::link("target.txt", repository.path("link")));
    repository.commitAll("first");
    // QFile::link does not overwrite, so the old link has to go first. The new target does not
    // exist, and staging the link makes the index differ from HEAD while the working tree matches
    // the index.
    ASSERT_TRUE(QFile::remove(repository.path("link")));
    ASSERT_TRUE(QFile::link("elsewhere.txt", repository.path("link")));
    repository.git({ "add", "link" });

    EXPECT_EQ(realFileDiffReader().read(repository.root(), modified("link", u'M', u'.'), false, false, {}),
        unavailable(linkNotRead));
    FileStatus conflicted = modified("link", u'U', u'U');
    conflicted.isConflict = true;
    // The staged flag is true here, yet a conflicted row still leads to the working file and so to
    // the same refusal.
    EXPECT_EQ(realFileDiffReader().read(repository.root(), conflicted, true, false, {}), unavailable(linkNotRead));

    // The staged side is git's stored link text, never the target's content.
    const FileDiff staged = realFileDiffReader().read(repository.root(), modified("link", u'M', u'.'), true, false, {});
    // Git stores a link's target as the content of a blob without a line feed, hence a single line
    // with noNewline set.
    EXPECT_TRUE(
        staged.lines.contains(PatchLine { .kind = u'+', .text = "+elsewhere.txt", .newNumber = 1, .noNewline = true }))
        << staged.toString().toStdString();
}

TEST(CliFileDiffReaderTest, SubmoduleRowsShowTheLogOfTheirRecordedCommit)
{
    const TestRepository library;
    library.commitFile("lib.txt", "1\n", "library start");
    const TestRepository project;
    project.commitFile("readme", "r\n", "first");
    // Git refuses the file transport for submodule clones by default, so it is allowed for this
    // one command.
    project.git({ "-c", "protocol.file.allow=always", "submodule", "add", "-q", library.root(), "lib" });
    project.commitAll("add library");
    // The new commit moves the submodule's checkout away from the commit the project records. It
    // changes no file, so the moved commit is the only difference the row can show.
    const Orvo::Tests::GitOutput moved
        = TestRepository::runGit(project.path("lib"), { "commit", "-q", "--allow-empty", "-m", "library moved" });
    ASSERT_EQ(moved.exitCode, 0);

    FileStatus row = modified("lib", u'.', u'M');
    row.isSubmodule = true;
    const FileDiff unstaged = realFileDiffReader().read(project.root(), row, false, false, {});
    EXPECT_EQ(unstaged.kind, DiffContentKind::Unavailable);
    EXPECT_TRUE(unstaged.message.startsWith("Submodule lib ")) << unstaged.message.toStdString();
    EXPECT_TRUE(unstaged.message.contains("> library moved")) << unstaged.message.toStdString();

    // The index still names the same library commit as HEAD, so the staged side of this row has no
    // change to show.
    EXPECT_EQ(realFileDiffReader().read(project.root(), row, true, false, {}).message,
        "Submodule · its recorded commit is unchanged; its own changes show when you open it.");
}

TEST(CliFileDiffReaderTest, AnObjectLeftOnThePartialCloneRemoteIsExplainedAndNotFetched)
{
    TestRepository origin;
    origin.commitFile("a.txt", "remote content\n", "first");
    // Without this setting the serving side does not honour the blob filter, and the clone would
    // already hold the content.
    origin.git({ "config", "uploadpack.allowFilter", "true" });
    QTemporaryDir parent;
    const QString clone = parent.filePath("clone");
    ASSERT_EQ(TestRepository::runGit(parent.path(),
                  { "clone", "-q", "--no-checkout", "--filter=blob:none", "file://" + origin.root(), clone })
                  .exitCode,
        0);
    // The index names the blob, the working tree lacks the file: an unstaged deletion of a missing object.
    ASSERT_EQ(TestRepository::runGit(clone, { "reset", "-q" }).exitCode, 0);
    // Fetching the missing object would add a pack, so an unchanged listing after the read shows
    // that nothing was downloaded.
    const QStringList packsBefore = QDir(clone + "/.git/objects/pack").entryList(QDir::Files);

    const FileDiff diff = realFileDiffReader().read(clone, modified("a.txt", u'.', u'D'), false, false, {});
    EXPECT_EQ(diff.kind, DiffContentKind::Unavailable);
    EXPECT_EQ(diff.message, notDownloaded);
    ASSERT_EQ(diff.metadata.size(), 1);
    EXPECT_EQ(diff.metadata[0].status, "D");
    EXPECT_EQ(QDir(clone + "/.git/objects/pack").entryList(QDir::Files), packsBefore);
}

TEST(CliFileDiffReaderTest, ConflictsArePreviewedAndTheirTextReadWithTheMarkerSize)
{
    const TestRepository repository;
    // Committed before the branches split, so both sides have it and the merge writes markers of
    // ten characters instead of the usual seven.
    repository.commitFile(".gitattributes", "a.txt conflict-marker-size=10\n", "attributes");
    repository.commitFile("a.txt", "base\n", "base");
    repository.git({ "switch", "-q", "-c", "side" });
    repository.commitFile("a.txt", "side\n", "side");
    repository.git({ "switch", "-q", "main" });
    repository.commitFile("a.txt", "main\n", "main");
    EXPECT_NE(repository.tryGit({ "merge", "-q", "side" }).exitCode, 0);
    FileStatus row = modified("a.txt", u'U', u'U');
    row.isConflict = true;

    const FileDiff preview = realFileDiffReader().read(repository.root(), row, false, false, {});
    EXPECT_EQ(preview.message,
        "Conflicted working file · first 200 rows / 64 KB. Review conflict markers, edit externally, then stage the "
        "resolution.");
    // Preview rows carry the patch prefix, a space for context. The conflict text read below has
    // the bytes without it.
    EXPECT_EQ(preview.lines.first().text, " <<<<<<<<<< HEAD");

    const ConflictText text = realFileDiffReader().readConflict(repository.root(), row, {});
    EXPECT_TRUE(text.isReadable());
    EXPECT_EQ(text.markerSize, 10);
    EXPECT_TRUE(text.text.startsWith("<<<<<<<<<< HEAD\nmain\n==========\nside\n"));
}

struct OwnEditsCase {
    const char* name;
    // What the working file holds once git wrote its conflict; none removes it.
    std::optional<QByteArray> working;
    bool ownEdits;
};

void PrintTo(const OwnEditsCase& test, std::ostream* out)
{
    *out << test.name;
}

class ConflictOwnEdits : public testing::TestWithParam<OwnEditsCase> { };

// A conflicted file holds the user's own edits unless it is what git wrote there: one of the conflict's versions, or
// the conflicted text itself.
TEST_P(ConflictOwnEdits, TellsTheUsersBytesFromWhatGitWrote)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "base\n", "base");
    repository.git({ "switch", "-q", "-c", "side" });
    repository.commitFile("a.txt", "side\n", "side");
    repository.git({ "switch", "-q", "main" });
    repository.commitFile("a.txt", "main\n", "main");
    EXPECT_NE(repository.tryGit({ "merge", "-q", "side" }).exitCode, 0);
    const QByteArray conflicted = repository.read("a.txt");
    // No value deletes the file, an empty one leaves it as the merge wrote it, and other bytes
    // replace it, with "<conflict>" expanded to the conflicted text. That text has to be read
    // before this step overwrites it.
    if (!GetParam().working)
        QFile::remove(repository.path("a.txt"));
    else if (!GetParam().working->isEmpty())
        repository.write("a.txt", QByteArray(*GetParam().working).replace("<conflict>", conflicted));
    FileStatus row = modified("a.txt", u'U', u'U');
    row.isConflict = true;

    EXPECT_EQ(realFileDiffReader().readConflict(repository.root(), row, {}).ownEdits, GetParam().ownEdits);
}

// One version alone is no edit, and neither is a deleted file. Both sides joined equal neither the
// base, nor either side, nor the conflicted text, so they count as the user's. The names become
// test suffixes, which GoogleTest needs to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Files, ConflictOwnEdits,
    testing::Values(OwnEditsCase { "AsGitWroteIt", QByteArray(), false },
        OwnEditsCase { "OneSide", QByteArray("side\n"), false },
        OwnEditsCase { "TheBase", QByteArray("base\n"), false },
        OwnEditsCase { "ABlockTakenWithBoth", QByteArray("main\nside\n"), true },
        OwnEditsCase { "ALineTypedIntoTheConflict", QByteArray("<conflict>mine\n"), true },
        OwnEditsCase { "Removed", std::nullopt, false }),
    [](const testing::TestParamInfo<OwnEditsCase>& info) { return std::string(info.param.name); });

TEST(CliFileDiffReaderTest, ConflictTextsThatCannotBeShownSayWhy)
{
    const TestRepository repository;
    const ForbiddenGit git;
    FileStatus submodule = modified("lib", u'U', u'U');
    submodule.isConflict = true;
    submodule.isSubmodule = true;
    EXPECT_EQ(git.reader().readConflict(repository.root(), submodule, {}),
        ConflictText::unavailable("Each side records its own commit of this submodule. Use a side to keep that "
                                  "commit; Update submodules then checks it out."));
    FileStatus notText = modified("caf\xE9.txt", u'U', u'U');
    notText.isConflict = true;
    EXPECT_EQ(git.reader().readConflict(repository.root(), notText, {}),
        ConflictText::unavailable("This path contains non-UTF-8 bytes, so Orvo cannot name it to Git. Use your Git "
                                  "tools for this file."));
    EXPECT_FALSE(git.started());
}

TEST(CliFileDiffReaderTest, FailuresOfGitAndTheCallerReachTheCaller)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "one\n", "first");
    QTemporaryDir notARepository;
    EXPECT_THROW(realFileDiffReader().read(notARepository.path(), modified("a.txt", u'.', u'M'), false, false, {}),
        GitCommandException);
    const CancellationSource cancelled;
    cancelled.cancel();
    // Repository and row are valid here, so the exception has to come from the token, which is
    // cancelled before the read starts.
    EXPECT_THROW(
        realFileDiffReader().read(repository.root(), modified("a.txt", u'.', u'M'), false, false, cancelled.token()),
        Orvo::Domain::OperationCanceledException);
    EXPECT_THROW(realFileDiffReader().read(repository.root(), modified("../a.txt", u'.', u'M'), false, false, {}),
        Orvo::Domain::IOException);
}

namespace {

// Builds the version, oid and size lines of a pointer. The digit fills all 64 characters of the
// hash, so two pointers differ without any content being hashed.
QByteArray lfsPointer(char digit, int size)
{
    return Orvo::Domain::LfsPointer::versionLine().toUtf8() + "\noid sha256:" + QByteArray(64, digit) + "\nsize "
        + QByteArray::number(size) + "\n";
}

} // namespace

TEST(CliFileDiffReaderTest, ChangedLfsPointerIsDescribedAsAnLfsFile)
{
    const TestRepository repository;
    repository.commitFile("data.bin", lfsPointer('1', 123), "pointer");
    repository.write("data.bin", lfsPointer('2', 2048));

    const FileDiff diff = realFileDiffReader().read(
        repository.root(), modified("data.bin", u'.', u'M'), false, false, CancellationSource().token());
    EXPECT_EQ(diff.kind, DiffContentKind::Unavailable);
    // Both sizes are taken from the pointer texts, as no content of that size exists here. The old
    // size stays at 123 bytes, and 2048 is shown as 2 KB.
    EXPECT_EQ(diff.message, "Git LFS file · 123 bytes → 2 KB. Its content is not downloaded.");
}
