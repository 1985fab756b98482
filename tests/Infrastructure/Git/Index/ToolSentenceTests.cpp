// What the merge tool, the editor and the merge abort answer when the conflict file is not a plain file, when the
// configuration cannot be read, and when the repository moves or cannot be read while the tool is open or as the
// abort ends: each through the router on a real stopped merge, and each answer is a sentence the user reads.

#include "Infrastructure/Git/Index/MergeToolLauncher.h"

#include "StoppedMerges.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/RoutedWrites.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// A merge of "side" into "main" stopped on conflicts in a.txt and in sub/c.txt.
TestRepository stoppedOnConflicts()
{
    return mergeStoppedOnConflicts({ QStringLiteral("a.txt"), QStringLiteral("sub/c.txt") });
}

const QString bothConflicted = QStringLiteral("a.txt\nsub/c.txt");

MergeToolRequest toolRequestOn(const TestRepository& repository, const QString& path, bool editor)
{
    return MergeToolRequest {
        .common = { .expected = plannedOn(repository) }, .path = GitPath::fromText(path), .editor = editor
    };
}

// A tool script that records each run; it is configured both as the graphical merge tool and as the editor.
QString configureTool(const TestRepository& repository, const StandInPrograms& programs, const QByteArray& body)
{
    const QString tool = makeExecutable(programs.path(QStringLiteral("tool")),
        "#!/bin/sh\necho \"$1\" >> '" + QFile::encodeName(programs.path(QStringLiteral("ran"))) + "'\n" + body);
    repository.git({ "config", "merge.guitool", "scripted" });
    repository.git({ "config", "mergetool.scripted.cmd", "\"" + tool + "\" \"$MERGED\"" });
    repository.git({ "config", "core.editor", tool });
    return tool;
}

// The working file of a conflict is not a plain file in the working tree: nothing runs, and nothing changes.
struct RefusedPathCase {
    std::string name;
    QString path;
    // Turns the conflict's working file into what the case needs.
    std::function<void(const TestRepository&)> arrange;
    QString message;
};

void PrintTo(const RefusedPathCase& test, std::ostream* out)
{
    *out << test.name;
}

class RefusedConflictPath : public testing::TestWithParam<std::tuple<RefusedPathCase, bool>> { };

TEST_P(RefusedConflictPath, IsNamedAndNothingRuns)
{
    const auto& [test, editor] = GetParam();
    const TestRepository repository = stoppedOnConflicts();
    const StandInPrograms programs;
    configureTool(repository, programs, "echo merged > \"$1\"\n");
    test.arrange(repository);
    const QByteArray index = liveIndex(repository);

    const GitWriteResult result = execute(toolRequestOn(repository, test.path, editor));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_TRUE(result.details.isEmpty());
    EXPECT_FALSE(QFile::exists(programs.path(QStringLiteral("ran"))));
    EXPECT_EQ(conflictedPaths(repository), bothConflicted);
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
}

const QString linkRefused
    = QStringLiteral("A symbolic link or junction cannot be opened as a conflict file. Use your Git tools.");

INSTANTIATE_TEST_SUITE_P(Paths, RefusedConflictPath,
    testing::Combine(
        testing::Values(
            // The user replaced the conflicted file with a link to another file.
            RefusedPathCase { "FileIsALink", QStringLiteral("a.txt"),
                [](const TestRepository& repository) {
                    QFile::remove(repository.path(QStringLiteral("a.txt")));
                    ASSERT_TRUE(QFile::link(QStringLiteral("b.txt"), repository.path(QStringLiteral("a.txt"))));
                },
                linkRefused },
            // The folder on the way to the file is a link to a folder elsewhere.
            RefusedPathCase { "FolderOnTheWayIsALink", QStringLiteral("sub/c.txt"),
                [](const TestRepository& repository) {
                    ASSERT_TRUE(QDir().rename(
                        repository.path(QStringLiteral("sub")), repository.path(QStringLiteral("elsewhere"))));
                    ASSERT_TRUE(QFile::link(QStringLiteral("elsewhere"), repository.path(QStringLiteral("sub"))));
                },
                linkRefused },
            // The user deleted the conflicted file to resolve it by hand later.
            RefusedPathCase { "NoWorkingFile", QStringLiteral("a.txt"),
                [](const TestRepository& repository) { repository.remove(QStringLiteral("a.txt")); },
                QStringLiteral("This conflict has no working file. Restore the desired version or stage the "
                               "deletion; a tool needs an existing file.") }),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<RefusedPathCase, bool>>& info) {
        return testNameOf(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Editor" : "_MergeTool");
    });

// Another program writes a broken line into the repository's configuration just before git reads the editor from
// it: git cannot read the configuration, and nothing is opened.
TEST(EditorConfiguration, AConfigurationGitCannotReadIsSaidSoAndNothingOpens)
{
    const TestRepository repository = stoppedOnConflicts();
    const StandInPrograms programs;
    configureTool(repository, programs, "echo merged > \"$1\"\n");
    const QByteArray configuration = bytesOf(gitFile(repository, QStringLiteral("config")));
    const auto git = programs.script(QStringLiteral("git"),
        "case \" $* \" in *' config --get core.editor '*) printf '[core\\n\\teditor = \\n' >> '"
            + QFile::encodeName(gitFile(repository, QStringLiteral("config"))) + "';; esac\nexec '"
            + QFile::encodeName(realGit()) + "' \"$@\"\n");
    const QByteArray index = liveIndex(repository);
    const QByteArray working = repository.read(QStringLiteral("a.txt"));

    const GitWriteResult result
        = execute(toolRequestOn(repository, QStringLiteral("a.txt"), true), {}, processRunner(git));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Git could not read its editor configuration.");
    EXPECT_FALSE(QFile::exists(programs.path(QStringLiteral("ran"))));
    writeFile(gitFile(repository, QStringLiteral("config")), configuration);
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), working);
    EXPECT_EQ(conflictedPaths(repository), bothConflicted);
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
}

// While the tool is open, something else happens to the repository: the answer says what the verification found,
// the tool's edits of the working file are kept, and nothing is staged.
struct WhileOpenCase {
    std::string name;
    // The tool's work besides editing the file; GIT_DIR_PATH is the git directory.
    QByteArray meanwhile;
    QString message;
};

void PrintTo(const WhileOpenCase& test, std::ostream* out)
{
    *out << test.name;
}

class WhileTheToolIsOpen : public testing::TestWithParam<std::tuple<WhileOpenCase, bool>> { };

TEST_P(WhileTheToolIsOpen, TheAnswerNeedsReviewAndTheEditsAreKept)
{
    const auto& [test, editor] = GetParam();
    const TestRepository repository = stoppedOnConflicts();
    const StandInPrograms programs;
    QByteArray meanwhile = test.meanwhile;
    meanwhile.replace("GIT_DIR_PATH", QFile::encodeName(repository.gitDir()));
    configureTool(repository, programs, "echo merged > \"$1\"\n" + meanwhile);
    const QByteArray head = bytesOf(gitFile(repository, QStringLiteral("HEAD")));
    const QByteArray index = liveIndex(repository);

    const GitWriteResult result = execute(toolRequestOn(repository, QStringLiteral("a.txt"), editor));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_TRUE(result.details.isEmpty()) << result.details.toStdString();
    EXPECT_TRUE(QFile::exists(programs.path(QStringLiteral("ran"))));
    // The repository is readable again once HEAD holds what it held; the branch stays wherever it was put.
    writeFile(gitFile(repository, QStringLiteral("HEAD")), head);
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "merged\n");
    EXPECT_EQ(conflictedPaths(repository), bothConflicted);
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
}

INSTANTIATE_TEST_SUITE_P(Moments, WhileTheToolIsOpen,
    testing::Combine(testing::Values(
                         // Another program moves the branch back to the base commit.
                         WhileOpenCase { "BranchMovedByAnotherProgram", "git update-ref refs/heads/main HEAD~1\n",
                             QStringLiteral("Repository state changed while the tool was open. Review the refreshed "
                                            "state before continuing.") },
                         // A program that crashed while writing HEAD left it empty: git no longer reads the repository.
                         WhileOpenCase { "HeadLeftEmpty", ": > 'GIT_DIR_PATH/HEAD'\n",
                             QStringLiteral("The repository could not be verified after the tool returned. Review the "
                                            "working files and merge state before continuing.") }),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<WhileOpenCase, bool>>& info) {
        return testNameOf(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Editor" : "_MergeTool");
    });

// The abort runs, and as git ends a program that crashed while writing HEAD leaves it empty: nothing proves the
// abort, and what git made of the index is kept for review.
TEST(MergeAbortSentence, AnAbortWhoseRepositoryCannotBeReadAfterwardsKeepsTheIndexForReview)
{
    const TestRepository repository = stoppedOnConflicts();
    const StandInPrograms programs;
    const QByteArray head = bytesOf(gitFile(repository, QStringLiteral("HEAD")));
    const QByteArray git = QFile::encodeName(realGit());
    const auto stand = programs.script(QStringLiteral("git"),
        "case \" $* \" in\n*' merge --abort '*)\n'" + git + "' \"$@\"\ncode=$?\n: > '"
            + QFile::encodeName(gitFile(repository, QStringLiteral("HEAD"))) + "'\nexit $code\n;;\nesac\nexec '" + git
            + "' \"$@\"\n");
    const QString before = repository.head();
    const QByteArray index = liveIndex(repository);

    const GitWriteResult result
        = execute(MergeAbortRequest { .common = { .expected = plannedOn(repository) } }, {}, processRunner(stand));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "The abort outcome could not be verified. Review HEAD, merge state and working files before continuing.");
    const QStringList kept = privateIndexes(repository);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(result.details, "Recovery index: " + QDir(repository.gitDir()).filePath(kept.first()));
    writeFile(gitFile(repository, QStringLiteral("HEAD")), head);
    // The live index is as before; the kept one is what the abort made of it: the head's tree.
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_EQ(repository.head(), before);
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
}

} // namespace
