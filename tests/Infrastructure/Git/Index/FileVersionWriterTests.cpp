// Restoring one file from a commit and undoing one commit's change to one file, through the write router on real
// repositories; each outcome is proved by asking git again.

#include "FileWriteRepositories.h"

#include "Infrastructure/Git/Index/FileVersionWriter.h"
#include "Infrastructure/Git/Merge/MergeRepositories.h"
#include "Support/CaseNames.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// Takes the expected state at the moment of the call, so the test has to finish its own edits to
// the repository first.
RestoreFileRequest restoreOf(const TestRepository& repository, const QString& commit, const QString& path)
{
    return RestoreFileRequest {
        .common = { .expected = plannedOn(repository) }, .commit = commit, .path = GitPath::fromText(path)
    };
}

// originalPath is needed where the commit renamed the file: it is the name before the commit,
// while path is the name after it. As with restoreOf, the repository must be in its final state
// when this is called.
RevertFileRequest undoOf(const TestRepository& repository, const QString& commit, const QString& path,
    const std::optional<QString>& originalPath = std::nullopt)
{
    return RevertFileRequest { .common = { .expected = plannedOn(repository) },
        .commit = commit,
        .path = GitPath::fromText(path),
        .originalPath = originalPath ? std::optional<GitPath>(GitPath::fromText(*originalPath)) : std::nullopt };
}

TEST(FileVersionWriter, RestoresTheFileFromTheCommitAndProvesIt)
{
    TestRepository repository;
    const QString first = repository.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    repository.commitFile(QStringLiteral("a.txt"), "two\n", QStringLiteral("second"));
    // Makes the working file differ from both commits, so that "one" can come from nowhere but the
    // named commit.
    repository.write(QStringLiteral("a.txt"), "edited\n");

    const GitWriteResult result = execute(restoreOf(repository, first, QStringLiteral("a.txt")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    // The message shows the first seven characters of the commit id.
    EXPECT_EQ(result.message, "Restored a.txt from " + first.left(7) + ".");
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "one\n");
    // Only the working file changed.
    EXPECT_EQ(repository.git({ "show", ":a.txt" }).standardOutput, "two\n");
}

TEST(FileVersionWriter, FileThatAlreadyHasTheContentIsNotRestoredAgain)
{
    TestRepository repository;
    const QString first = repository.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    repository.commitFile(QStringLiteral("a.txt"), "two\n", QStringLiteral("second"));
    // The working file matches the first commit while the index and HEAD hold "two". The
    // comparison therefore has to be with the named commit; one with HEAD would see a change.
    repository.write(QStringLiteral("a.txt"), "one\n");
    const StandInPrograms programs;
    const QString log = programs.path(QStringLiteral("log"));

    const GitWriteResult result
        = execute(restoreOf(repository, first, QStringLiteral("a.txt")), {}, processRunner(loggingGit(programs, log)));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "a.txt already has the content it has in " + first.left(7) + "; nothing changed.");
    // The unchanged content alone would not show this, as restoring the same bytes gives the same
    // file. The log proves that no restore was run.
    EXPECT_EQ(runsOf(log, QStringLiteral("restore")), QStringList());
}

TEST(FileVersionWriter, RestoreThatGitRefusesChangesNothing)
{
    TestRepository repository;
    const QString first = repository.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    repository.commitFile(QStringLiteral("a.txt"), "two\n", QStringLiteral("second"));
    const StandInPrograms programs;
    // The script is the "before" part, so it exits ahead of the real git and nothing gets written.
    // It refuses cat-file as well as restore, so neither way of getting at the old content works.
    const auto git = loggingGit(programs, programs.path(QStringLiteral("log")),
        "case \" $* \" in *\" restore \"*|*\" cat-file \"*) echo 'stand-in refused' >&2; exit 1;; esac");

    const GitWriteResult result
        = execute(restoreOf(repository, first, QStringLiteral("a.txt")), {}, processRunner(git));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, "The file could not be restored.");
    EXPECT_TRUE(result.details.contains(QStringLiteral("stand-in refused")));
    // The file still has its committed content, which is what allows the outcome to be Rejected
    // and not Uncertain.
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "two\n");
}

// The file was written while git ran and git then failed: the refusal would hide a change, so the result asks for
// review.
TEST(FileVersionWriter, RestoreThatFailsAfterWritingIsReportedForReview)
{
    TestRepository repository;
    const QString first = repository.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    repository.commitFile(QStringLiteral("a.txt"), "two\n", QStringLiteral("second"));
    const StandInPrograms programs;
    // This is the "after" part: the real git does its work first, then a line is added and the run
    // fails. The file then holds neither "one" nor "two" alone, so it matches neither the wanted
    // content nor the old one. The relative path a.txt relies on git being run from the top of the
    // working tree.
    const auto git = loggingGit(programs, programs.path(QStringLiteral("log")), {},
        "case \" $* \" in *\" restore \"*|*\" cat-file \"*) echo 'partly' >> a.txt; echo 'stand-in refused' >&2; exit "
        "1;; esac");

    const GitWriteResult result
        = execute(restoreOf(repository, first, QStringLiteral("a.txt")), {}, processRunner(git));

    // The same failure as in the test before, but with a changed file on disk; Rejected would tell
    // the user that nothing had happened.
    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(
        result.message, "The operation could not be verified. Review the refreshed repository before trying again.");
}

// A repository whose commit "change" changes the lines of a.txt that the case names.
struct UndoCase {
    std::string name;
    // Makes the repository and returns the request.
    std::function<RevertFileRequest(const TestRepository&)> prepare;
    // Each Rejected case also expects the working tree to be left as prepare made it.
    GitWriteOutcome outcome;
    // The expected sentence, with "ID" for the commit's short id.
    QString message;
    // Looks at the working file after the request, for the refused cases as well as the successful
    // ones.
    std::function<void(const TestRepository&)> check;
};

void PrintTo(const UndoCase& test, std::ostream* out)
{
    *out << test.name;
}

// Returns the full id behind the tag "change", so prepare must have set that tag before this is
// called. The test shortens it to seven characters for the messages.
QString changeCommit(const TestRepository& repository)
{
    return repository.git({ "rev-parse", "change" }).text();
}

// a.txt with three lines, then the commit tagged "change" that edits its middle line.
void threeLines(const TestRepository& repository)
{
    repository.commitFile(QStringLiteral("a.txt"), "top\nmiddle\nbottom\n", QStringLiteral("base"));
    repository.commitFile(QStringLiteral("a.txt"), "top\nchanged\nbottom\n", QStringLiteral("change"));
    // A lightweight tag, so rev-parse gives the id of the commit itself and not of a tag object.
    // The tag keeps the commit easy to find after later commits move HEAD.
    repository.git({ "tag", "change" });
}

class UndoFileChange : public testing::TestWithParam<UndoCase> { };

TEST_P(UndoFileChange, IsProvedByTheChangeApplyingForwardAgain)
{
    const UndoCase& test = GetParam();
    TestRepository repository;
    // Has to run before the sentence is built, because it creates the tag that changeCommit looks
    // up.
    const RevertFileRequest request = test.prepare(repository);
    // Commit ids differ from run to run, so the cases write "ID" and the real short id is filled
    // in here. The message is copied first because the parameter is const; a sentence without "ID"
    // stays as it is.
    const QString sentence = QString(test.message).replace(QStringLiteral("ID"), changeCommit(repository).left(7));

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, sentence);
    test.check(repository);
    EXPECT_TRUE(readsBackWhole(repository));
}

// The refusals differ in their reason, and each has its own sentence: a conflict in the same
// lines, a change that is already gone, a mode the repository does not track, a folder in the way
// and a path outside the working tree.
INSTANTIATE_TEST_SUITE_P(Changes, UndoFileChange,
    testing::Values(UndoCase { "LineChange",
                        [](const TestRepository& repository) {
                            threeLines(repository);
                            // Another commit on top, so the change being undone is not the one at
                            // HEAD.
                            repository.commitFile(QStringLiteral("b.txt"), "later\n", QStringLiteral("later"));
                            return undoOf(repository, changeCommit(repository), QStringLiteral("a.txt"));
                        },
                        GitWriteOutcome::Succeeded, QStringLiteral("Undid the changes ID made to a.txt."),
                        [](const TestRepository& repository) {
                            EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "top\nmiddle\nbottom\n");
                        } },
        UndoCase { "ChangedInTheSameLinesSince",
            [](const TestRepository& repository) {
                threeLines(repository);
                // The middle line is now neither "changed" nor "middle". Undoing has to find
                // "changed" to replace it, so the reverse patch does not fit.
                repository.write(QStringLiteral("a.txt"), "top\nedited again\nbottom\n");
                return undoOf(repository, changeCommit(repository), QStringLiteral("a.txt"));
            },
            GitWriteOutcome::Rejected,
            QStringLiteral("The changes could not be undone: the file has changed in the same lines since."),
            [](const TestRepository& repository) {
                EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "top\nedited again\nbottom\n");
            } },
        UndoCase { "AlreadyUndone",
            [](const TestRepository& repository) {
                threeLines(repository);
                // Puts the base content back without committing. HEAD still has the change but the
                // working file does not, and the working file is what counts.
                repository.write(QStringLiteral("a.txt"), "top\nmiddle\nbottom\n");
                return undoOf(repository, changeCommit(repository), QStringLiteral("a.txt"));
            },
            GitWriteOutcome::Rejected, QStringLiteral("a.txt no longer has the changes ID made; nothing changed."),
            [](const TestRepository& repository) {
                EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "top\nmiddle\nbottom\n");
            } },
        UndoCase { "RenamedFile",
            [](const TestRepository& repository) {
                repository.commitFile(
                    QStringLiteral("old.txt"), "one\ntwo\nthree\nfour\nfive\nsix\n", QStringLiteral("base"));
                repository.git({ "mv", "old.txt", "new.txt" });
                // Adds a seventh line in the same commit as the rename. 28 of the 34 bytes are
                // unchanged, about 82 percent, well above the half git asks for by default to call
                // it a rename and not a delete and an add.
                repository.write(QStringLiteral("new.txt"), "one\ntwo\nthree\nfour\nfive\nsix\nseven\n");
                repository.commitAll(QStringLiteral("change"));
                repository.git({ "tag", "change" });
                return undoOf(
                    repository, changeCommit(repository), QStringLiteral("new.txt"), QStringLiteral("old.txt"));
            },
            GitWriteOutcome::Succeeded, QStringLiteral("Undid the changes ID made to new.txt."),
            [](const TestRepository& repository) {
                // Undoing takes back both parts of the commit: the old name returns, and without
                // the line "seven".
                EXPECT_EQ(repository.read(QStringLiteral("old.txt")), "one\ntwo\nthree\nfour\nfive\nsix\n");
                EXPECT_FALSE(QFile::exists(repository.path(QStringLiteral("new.txt"))));
            } },
        UndoCase { "ModeOnlyWithoutFileMode",
            [](const TestRepository& repository) {
                repository.commitFile(QStringLiteral("run.sh"), "echo\n", QStringLiteral("base"));
                // Sets the executable bit in the index alone; the file on disk keeps its mode. The
                // content is untouched, so the commit holds nothing but the mode change.
                repository.git({ "update-index", "--chmod=+x", "run.sh" });
                // Commits the index as it stands. Adding the files again could replace the mode
                // just set with the one on disk.
                repository.git({ "commit", "--quiet", "-m", "change" });
                repository.git({ "tag", "change" });
                // With this setting git ignores the executable bit of working files, so an undo
                // there would have no visible effect. The writer has to say so instead of
                // reporting success.
                repository.git({ "config", "core.fileMode", "false" });
                return undoOf(repository, changeCommit(repository), QStringLiteral("run.sh"));
            },
            GitWriteOutcome::Rejected,
            QStringLiteral(
                "ID only set or cleared the executable bit of run.sh, which this repository does not keep in "
                "the working tree (core.fileMode is false); nothing changed."),
            [](const TestRepository&) {} },
        UndoCase { "ModeOnlyWithFileMode",
            [](const TestRepository& repository) {
                repository.commitFile(QStringLiteral("run.sh"), "echo\n", QStringLiteral("base"));
                // Unlike the case before, the bit is set on the real file, and commitAll records
                // it from there.
                QFile::setPermissions(repository.path(QStringLiteral("run.sh")),
                    QFile::permissions(repository.path(QStringLiteral("run.sh"))) | QFile::ExeOwner);
                repository.commitAll(QStringLiteral("change"));
                repository.git({ "tag", "change" });
                // Set explicitly, so that the case does not depend on what git chose when it
                // created the repository.
                repository.git({ "config", "core.fileMode", "true" });
                return undoOf(repository, changeCommit(repository), QStringLiteral("run.sh"));
            },
            GitWriteOutcome::Succeeded, QStringLiteral("Undid the changes ID made to run.sh."),
            [](const TestRepository& repository) {
                // The mode is the whole change of the commit, so the cleared bit is the entire
                // proof of the undo.
                EXPECT_FALSE(QFile::permissions(repository.path(QStringLiteral("run.sh"))) & QFile::ExeOwner);
            } },
        UndoCase { "FolderNow",
            [](const TestRepository& repository) {
                threeLines(repository);
                // Removes a.txt from the index and the disk, which frees the name for a folder;
                // the next write could not create a.txt/inside.txt while a file has that name.
                repository.git({ "rm", "--quiet", "a.txt" });
                repository.write(QStringLiteral("a.txt/inside.txt"), "a folder now\n");
                return undoOf(repository, changeCommit(repository), QStringLiteral("a.txt"));
            },
            GitWriteOutcome::Rejected,
            QStringLiteral(
                "a.txt is a folder now, so the changes could not be undone. Move or rename the folder first."),
            [](const TestRepository& repository) {
                // The folder and its content must stay, since the user is asked to move it and
                // nothing may be deleted to make room.
                EXPECT_EQ(repository.read(QStringLiteral("a.txt/inside.txt")), "a folder now\n");
            } },
        // The folder test resolves the path inside the working tree, so a path that leaves it is refused.
        UndoCase { "PathOutsideTheWorkingTree",
            [](const TestRepository& repository) {
                threeLines(repository);
                return undoOf(repository, changeCommit(repository), QStringLiteral("../a.txt"));
            },
            GitWriteOutcome::Rejected,
            QStringLiteral(
                "Git could not complete this operation. Check folder access and repository state, then refresh."),
            [](const TestRepository& repository) {
                // The a.txt inside the working tree shares its file name with the refused path and
                // must not be touched in its place.
                EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "top\nchanged\nbottom\n");
            } }),
    CaseName());

TEST(FileVersionWriter, OnlyAFourLinePatchWhoseThirdLineIsTheOldModeSetsOnlyTheExecutableBit)
{
    // Four lines: the id, the diff header, the old mode and the new mode. No line about content
    // follows, so the mode is the whole change.
    EXPECT_TRUE(FileVersionWriter::setsOnlyTheExecutableBit(
        "0123456789012345678901234567890123456789\ndiff --git a/r b/r\nold mode 100644\nnew mode 100755\n"));
    // The third line is still the old mode, but a fifth line, "index", says that the content
    // changed too. Reporting this as a mode change alone would hide the edit.
    EXPECT_FALSE(FileVersionWriter::setsOnlyTheExecutableBit("0123456789012345678901234567890123456789\ndiff --git a/r "
                                                             "b/r\nold mode 100644\nnew mode 100755\nindex 1..2\n"));
    // Four lines again, but the third is "index" and not the old mode, so the line count alone is
    // not enough to decide.
    EXPECT_FALSE(FileVersionWriter::setsOnlyTheExecutableBit(
        "0123456789012345678901234567890123456789\ndiff --git a/r b/r\nindex 1..2 100644\n--- a/r\n"));
}

} // namespace
