// The merge tool and the editor opened on a conflicted file, and the abort of a merge, through the router on real
// merges: tools are small scripts that git's own "mergetool" runs; another program that changes the index, or an
// abort stopped once git had finished, comes from a script that runs the real git.

#include "Infrastructure/Git/Index/MergeToolLauncher.h"

#include "StoppedMerges.h"
#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/RoutedWrites.h"
#include "Support/ScopedEnvironment.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// A merge of "side" into "main" stopped on a conflict in a.txt.
TestRepository stoppedOnA()
{
    // One conflicted path is what lets the tests expect exactly "a.txt" from conflictedPaths, both
    // before and after a tool has run.
    return mergeStoppedOnConflicts({ QStringLiteral("a.txt") });
}

// Call it once the merge has stopped: the expected state is read from the repository at the moment
// of the call. With editor set, the request opens core.editor instead of the configured merge
// tool.
MergeToolRequest toolOn(const TestRepository& repository, bool editor = false)
{
    return MergeToolRequest { .common = { .expected = plannedOn(repository) },
        .path = GitPath::fromText(QStringLiteral("a.txt")),
        .editor = editor };
}

// A tool script in the programs folder: it records that it ran, then runs the body.
QString toolScript(const StandInPrograms& programs, const QByteArray& body)
{
    // The file holds the script's process number, so its existence shows that the tool ran and
    // waitForNumber can tell when it has started. It is written before the body, so a tool that
    // fails still leaves it.
    const QString ran = programs.path(QStringLiteral("ran"));
    return makeExecutable(
        programs.path(QStringLiteral("tool")), "#!/bin/sh\necho $$ > '" + QFile::encodeName(ran) + "'\n" + body);
}

// One configuration of git with the answer expected for it. An empty body goes with the cases in
// which the tool must not be started.
struct ToolCase {
    const char* name;
    // Lines of git configuration, as "name=value".
    QStringList configuration;
    // The tool's work on the merged file "$1".
    QByteArray body;
    GitWriteOutcome outcome;
    QString message;
    // Whether the script was started. The outcome alone does not tell: ToolFails and TerminalTool
    // are both Rejected, but the first ran and the second was refused beforehand.
    bool runs;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes
// when a test fails.
[[maybe_unused]] void PrintTo(const ToolCase& test, std::ostream* out)
{
    *out << test.name;
}

class OpeningTheTool : public testing::TestWithParam<ToolCase> { };

TEST_P(OpeningTheTool, RunsAGraphicalToolAndLeavesTheFileConflicted)
{
    const ToolCase& test = GetParam();
    const TestRepository repository = stoppedOnA();
    const StandInPrograms programs;
    const QString tool = toolScript(programs, test.body);
    for (const QString& line : test.configuration) {
        // Cuts at the first "=" and keeps any later ones in the value. From
        // mergetool.scripted.cmd="$TOOL" "$MERGED" the key is mergetool.scripted.cmd and the value
        // is the rest, quotes included. $TOOL becomes the script's path here, while $MERGED stays
        // as it is for git mergetool to fill in with the conflicted file.
        QString value = line.section(u'=', 1);
        value.replace(QStringLiteral("$TOOL"), tool);
        repository.git({ "config", line.section(u'=', 0, 0), value });
    }
    // Taken after the configuration and just before the run, so that the comparison below covers
    // the tool run alone.
    const QByteArray index = liveIndex(repository);

    const GitWriteResult result = execute(toolOn(repository));

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(QFile::exists(programs.path(QStringLiteral("ran"))), test.runs);
    // Nothing is staged: the file is still conflicted and the index is as it was.
    EXPECT_EQ(conflictedPaths(repository), "a.txt");
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
    // A lock file left behind would make git refuse the next command that writes the index.
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
    // In the cases that succeed the script writes "merged" over the conflict markers. The file's
    // content is thus resolved while its index entry still counts as conflicted, which is why the
    // message asks for an explicit stage.
    if (test.outcome == GitWriteOutcome::Succeeded) {
        EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "merged\n");
    }
}

// A tool name with a blank or a slash in it gets the same answer as no tool at all.
const QString notConfigured = QStringLiteral("Configure Git merge.guitool or merge.tool before opening a merge tool.");

// The first two cases differ in the key alone: merge.tool is used when merge.guitool is not set.
// TerminalTool gives vimdiff a command that would work as a script, and it is still refused, so
// the decision rests on the tool's name and not on its command.
INSTANTIATE_TEST_SUITE_P(Tools, OpeningTheTool,
    testing::Values(
        ToolCase { "GuiToolReturns", { "merge.guitool=scripted", "mergetool.scripted.cmd=\"$TOOL\" \"$MERGED\"" },
            "echo merged > \"$1\"\n", GitWriteOutcome::Succeeded,
            QStringLiteral("The tool returned. Review the working file, then explicitly stage its resolution."), true },
        ToolCase { "MergeToolWithoutGuiTool", { "merge.tool=scripted", "mergetool.scripted.cmd=\"$TOOL\" \"$MERGED\"" },
            "echo merged > \"$1\"\n", GitWriteOutcome::Succeeded,
            QStringLiteral("The tool returned. Review the working file, then explicitly stage its resolution."), true },
        ToolCase { "ToolFails", { "merge.guitool=scripted", "mergetool.scripted.cmd=\"$TOOL\" \"$MERGED\"" },
            "exit 3\n", GitWriteOutcome::Rejected,
            QStringLiteral(
                "The tool failed. Review any working-file edits and the Git tool configuration before retrying."),
            true },
        ToolCase { "TerminalTool", { "merge.tool=vimdiff", "mergetool.vimdiff.cmd=\"$TOOL\" \"$MERGED\"" }, {},
            GitWriteOutcome::Rejected,
            QStringLiteral("The configured merge tool needs a terminal. Configure a graphical Git merge.guitool."),
            false },
        ToolCase { "NameWithABlank", { "merge.guitool=my tool" }, {}, GitWriteOutcome::Rejected, notConfigured, false },
        ToolCase {
            "NameWithASlash", { "merge.guitool=tools/scripted" }, {}, GitWriteOutcome::Rejected, notConfigured, false },
        ToolCase { "NothingConfigured", {}, {}, GitWriteOutcome::Rejected, notConfigured, false }),
    CaseName());

TEST(MergeToolTest, TheEditorOpensTheFilesFullPath)
{
    const TestRepository repository = stoppedOnA();
    const StandInPrograms programs;
    // The script writes the argument it was given into a file beside the one it opened, so the
    // test can read back the exact path the editor received.
    const QString editor = toolScript(programs, "echo \"$1\" > \"$1.opened\"\necho merged > \"$1\"\n");
    repository.git({ "config", "core.editor", editor });

    const GitWriteResult result = execute(toolOn(repository, true));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "The tool returned. Review the working file, then explicitly stage its resolution.");
    // The echo in the script ends the path with a newline, which trimmed() takes off before the
    // comparison.
    EXPECT_EQ(repository.read(QStringLiteral("a.txt.opened")).trimmed(),
        QFile::encodeName(repository.path(QStringLiteral("a.txt"))));
    EXPECT_EQ(conflictedPaths(repository), "a.txt");
}

TEST(MergeToolTest, AToolThatHangsIsStoppedByTheCancelAndTheEditsKept)
{
    const TestRepository repository = stoppedOnA();
    // The text with git's conflict markers, read before the tool overwrites it; the kept copy must
    // equal it byte for byte.
    const QByteArray conflicted = repository.read(QStringLiteral("a.txt"));
    const StandInPrograms programs;
    const QString tool = toolScript(programs, "echo half > \"$1\"\nsleep 60\n");
    repository.git({ "config", "merge.guitool", "scripted" });
    repository.git({ "config", "mergetool.scripted.cmd", "\"" + tool + "\" \"$MERGED\"" });
    const QByteArray index = liveIndex(repository);
    const MergeToolRequest request = toolOn(repository);
    CancellationSource source;

    // execute blocks until the tool ends, so it runs on a second thread and this one cancels. The
    // request and the source are declared before the future on purpose: if the assertion below
    // returns early, the future's destructor waits for the thread, which still uses both.
    std::future<GitWriteResult> running
        = std::async(std::launch::async, [&] { return execute(request, source.token()); });
    // Cancelling earlier could stop the run before the tool had started, which is another case
    // with another outcome.
    ASSERT_GT(programs.waitForNumber(QStringLiteral("ran"), std::chrono::seconds(20)), 0);
    source.cancel();
    const GitWriteResult result = running.get();

    // The tool wrote the file before it was stopped: something changed, and the file as it was lies beside it.
    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message, "The tool was interrupted. Working-file edits are kept; review them before staging.");
    const QString kept = repository.path(QStringLiteral(".git/orvo/kept/a.txt"));
    EXPECT_TRUE(result.details.startsWith("Your version of a.txt was kept as " + kept + "."))
        << result.details.toStdString();
    EXPECT_EQ(bytesOf(kept), conflicted);
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "half\n");
    EXPECT_EQ(conflictedPaths(repository), "a.txt");
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
}

TEST(MergeToolTest, AStopWhileGitHasMovedTheWorkingFileAsidePutsItBack)
{
    // Git's mergetool moves the file to its backup name, then copies it back with "cp": a "cp" found first on PATH
    // says when that moment has come and waits there, and the cancel stops git with the working file moved away.
    const TestRepository repository = stoppedOnA();
    // This folder holds both the tool and the false "cp", so putting it on PATH once is enough.
    const StandInPrograms programs;
    const QString tool = toolScript(programs, "echo merged > \"$1\"\n");
    repository.git({ "config", "merge.guitool", "scripted" });
    repository.git({ "config", "mergetool.scripted.cmd", "\"" + tool + "\" \"$MERGED\"" });
    const QString marker = programs.path(QStringLiteral("copying"));
    makeExecutable(
        programs.path(QStringLiteral("cp")), "#!/bin/sh\ntouch '" + QFile::encodeName(marker) + "'\nsleep 60\n");
    ScopedEnvironment environment;
    // The folder goes in front of the old PATH, so "cp" is found here first while git and the
    // other programs are still found where they were.
    environment.set("PATH", QFile::encodeName(programs.folder()) + ':' + qgetenv("PATH"));
    const QByteArray working = repository.read(QStringLiteral("a.txt"));
    const QByteArray index = liveIndex(repository);
    CancellationSource source;

    GitWriteResult result;
    {
        // execute blocks this thread, so the stopper must exist before the call to cancel once the
        // marker appears. The inner block ends it before the results are checked.
        const CancelOnMarker stopper(marker, source);
        result = execute(toolOn(repository), source.token());
    }

    // Cancelled, not Uncertain as for the tool that hangs: the tool was never started and the
    // working file has its old bytes again, so nothing changed.
    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
    EXPECT_FALSE(QFile::exists(programs.path(QStringLiteral("ran"))));
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), working);
    EXPECT_EQ(conflictedPaths(repository), "a.txt");
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
}

MergeAbortRequest abortOn(const TestRepository& repository)
{
    return MergeAbortRequest { .common = { .expected = plannedOn(repository) } };
}

TEST(MergeAbortTest, AbortRestoresTheBranchIndexAndWorkingFiles)
{
    const TestRepository repository = stoppedOnA();
    // A merge stopped on conflicts has made no commit, so HEAD is still the tip of "main" and the
    // abort must leave it there.
    const QString before = repository.head();

    const GitWriteResult result = execute(abortOn(repository));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Merge aborted. Git restored the pre-merge index; review the remaining working files.");
    // Empty details also mean that no recovery index is named; the kept index of the next test is
    // reported there.
    EXPECT_TRUE(result.details.isEmpty());
    EXPECT_EQ(repository.head(), before);
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("MERGE_HEAD"))));
    EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "main\n");
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
}

// A git that runs the real one, doing `before` first and `after` once git ended, when it is asked to abort a merge.
QString gitAroundAbort(const StandInPrograms& programs, const QByteArray& before, const QByteArray& after)
{
    const QByteArray git = QFile::encodeName(realGit());
    // The blanks around $* let the pattern match whole words even at the end of the command line.
    // Git's exit code is saved before the second fragment runs, which would overwrite it. Each
    // fragment that is not empty must end with a newline, or it would run into the command after
    // it. Other git commands go straight to the real git.
    return makeExecutable(programs.path(QStringLiteral("git")),
        "#!/bin/sh\ncase \" $* \" in\n*\" merge --abort \"*)\n" + before + "'" + git + "' \"$@\"\ncode=$?\n" + after
            + "exit $code\n;;\nesac\nexec '" + git + "' \"$@\"\n");
}

TEST(MergeAbortTest, AnIndexChangedByAnotherProgramIsNotPublishedAndThePrivateIndexKept)
{
    const TestRepository repository = stoppedOnA();
    const StandInPrograms programs;
    // Another program writes the real index while the abort runs, as git's lock-file rename would.
    const QByteArray gitDir = QFile::encodeName(repository.gitDir());
    // The script copies the index, takes b.txt out of the copy and renames the copy over the
    // index, all before the real abort starts. The real index then differs from the one the
    // request was planned on.
    const QString git = gitAroundAbort(programs,
        "cp '" + gitDir + "/index' '" + gitDir + "/other.index'\nGIT_INDEX_FILE='" + gitDir + "/other.index' '"
            + QFile::encodeName(realGit()) + "' update-index --force-remove b.txt\nmv '" + gitDir + "/other.index' '"
            + gitDir + "/index'\n",
        {});
    const QString before = repository.head();

    const GitWriteResult result = execute(abortOn(repository), {}, processRunner(git));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "Merge abort did not complete verifiably. Review the refreshed files and merge state in your Git tools before "
        "continuing.");
    const QStringList kept = privateIndexes(repository);
    // Stops the test here when nothing was kept, since first() needs a list that is not empty.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(result.details.endsWith("Recovery index: " + QDir(repository.gitDir()).filePath(kept.first())))
        << result.details.toStdString();
    // The other program's index stays; the kept index holds what the abort made.
    EXPECT_EQ(repository.git({ "ls-files", "b.txt" }).text(), QString());
    EXPECT_EQ(repository.head(), before);
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
}

TEST(MergeAbortTest, AnAbortCancelledAfterGitFinishedIsVerifiedAndPublished)
{
    const TestRepository repository = stoppedOnA();
    const StandInPrograms programs;
    // The marker is written after the real git has ended, and the script then sleeps. The cancel
    // therefore hits a process that still runs although the abort itself is complete.
    const QString git = gitAroundAbort(
        programs, {}, "echo $$ > '" + QFile::encodeName(programs.path(QStringLiteral("finished"))) + "'\nsleep 60\n");
    const MergeAbortRequest request = abortOn(repository);
    CancellationSource source;

    std::future<GitWriteResult> running
        = std::async(std::launch::async, [&] { return execute(request, source.token(), processRunner(git)); });
    ASSERT_GT(programs.waitForNumber(QStringLiteral("finished"), std::chrono::seconds(20)), 0);
    source.cancel();
    const GitWriteResult result = running.get();

    // The cancel does not decide the outcome: the finished abort is found in the repository and
    // reported as a success, with a message of its own.
    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Merge abort completed and was verified after interruption.");
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("MERGE_HEAD"))));
    EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
}

} // namespace
