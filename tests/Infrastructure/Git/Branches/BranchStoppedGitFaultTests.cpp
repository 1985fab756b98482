// Branch switches and detached checkouts whose git writes part of the other commit's files and then dies (killed by
// a signal, or exiting with an error) before it moves HEAD, played by a stand-in git at a set moment: the files it
// wrote are put back and the answer says so, or the answer is for review; never "nothing changed" while the working
// files differ from before. Also the answers of a git stopped before it began and of a verification that failed.

#include "BranchRepositories.h"

#include "Support/CancelOnMarker.h"
#include "Support/GitRunners.h"
#include "Support/StandInPrograms.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

const QByteArray bigMain = QByteArray(1 << 20, 'm');
const QByteArray bigTopic = QByteArray(1 << 20, 't');

// main: a.txt, big.bin (1 MiB) and src/f0 … f199; "topic" changes big.bin and every src file and adds new/n0 … n9.
// Then the user's own: a change to a.txt and an ignored file.
TestRepository twoBranches()
{
    TestRepository repository;
    repository.write(QStringLiteral(".gitignore"), "*.keep\n");
    repository.write(QStringLiteral("a.txt"), "a\n");
    repository.write(QStringLiteral("big.bin"), bigMain);
    for (int file = 0; file < 200; ++file)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "main " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "topic" });
    repository.write(QStringLiteral("big.bin"), bigTopic);
    for (int file = 0; file < 200; ++file)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "topic " + QByteArray::number(file) + "\n");
    for (int file = 0; file < 10; ++file)
        repository.write(QStringLiteral("new/n%1.txt").arg(file), "new file " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("topic work"));
    repository.git({ "switch", "--quiet", "main" });
    repository.write(QStringLiteral("a.txt"), "my change\n");
    repository.write(QStringLiteral("user.keep"), "mine\n");
    return repository;
}

// How the stand-in's switch ends after it wrote the target's files.
enum class Ending { Killed, Failed, KilledLeavingForeignFile };

struct StoppedCase {
    std::string name;
    BranchAction action;
    Ending ending;
    GitWriteOutcome outcome;
    QString message;
};

void PrintTo(const StoppedCase& test, std::ostream* out)
{
    *out << test.name;
}

// A git that, asked to switch, writes every src file and big.bin as the target has them (big.bin left empty, as a
// git stopped while writing it leaves it), begins one file the target adds, and then ends as the case says; every
// other command runs the real git.
QByteArray stoppedSwitch(Ending ending)
{
    QByteArray end;
    switch (ending) {
    case Ending::Killed: end = ": > .git/index.lock\nkill -9 0\n"; break;
    case Ending::Failed: end = "echo 'error: unable to write file' >&2\nexit 1\n"; break;
    case Ending::KilledLeavingForeignFile:
        end = "printf 'not from any commit' > new/n1.txt\n: > .git/index.lock\nkill -9 0\n";
        break;
    }
    return "real='" + QFile::encodeName(realGit()) + "'\n"
        + "for argument; do last=\"$argument\"; done\n"
          "case \" $* \" in\n"
          "*\" switch \"*)\n"
          "  \"$real\" restore --source=\"$last\" --worktree -- src || exit 3\n"
          "  : > big.bin\n"
          "  mkdir -p new && printf 'new fi' > new/n0.txt\n"
        + end + ";;\nesac\nexec \"$real\" \"$@\"\n";
}

class BranchStoppedGitFault : public testing::TestWithParam<StoppedCase> { };

TEST_P(BranchStoppedGitFault, FilesWrittenBeforeGitDiedArePutBackOrTheAnswerIsForReview)
{
    const StoppedCase& test = GetParam();
    const TestRepository repository = twoBranches();
    const QString mainTip = repository.head();
    const QString topicTip = tipOf(repository, "topic");
    const StandInPrograms programs;
    const auto git = programs.script(QStringLiteral("git"), stoppedSwitch(test.ending));
    const GitWriteRequest request = branchRequest(repository, test.action,
        { .name = test.action == BranchAction::Checkout ? topicTip : QStringLiteral("topic") });

    const GitWriteResult result = execute(request, {}, processRunner(git));

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(headRef(repository), "refs/heads/main");
    EXPECT_EQ(repository.head(), mainTip);
    // The user's own are untouched, and no lock of the dead git is left.
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "my change\n");
    EXPECT_EQ(repository.read(QStringLiteral("user.keep")), "mine\n");
    EXPECT_FALSE(QFile::exists(repository.gitDir() + QStringLiteral("/index.lock")));
    const QString status = repository.git({ "status", "--porcelain" }).text();
    if (test.outcome == GitWriteOutcome::Rejected) {
        // "Nothing changed" is said only because the working files are as they were.
        EXPECT_EQ(status, "M a.txt");
        EXPECT_EQ(repository.read(QStringLiteral("big.bin")), bigMain);
        EXPECT_EQ(repository.read(QStringLiteral("src/f7.txt")), "main 7\n");
        EXPECT_FALSE(QFile::exists(repository.path(QStringLiteral("new/n0.txt"))));
    } else {
        // A file that no commit has is never deleted.
        EXPECT_EQ(repository.read(QStringLiteral("new/n1.txt")), "not from any commit");
        EXPECT_NE(status, "M a.txt");
    }
    EXPECT_TRUE(readsBackWhole(repository));
}

const QString branchFailed = QStringLiteral("Git could not complete the branch operation. Review the details below.");

INSTANTIATE_TEST_SUITE_P(Endings, BranchStoppedGitFault,
    testing::Values(
        StoppedCase { "SwitchKilled", BranchAction::Switch, Ending::Killed, GitWriteOutcome::Rejected, branchFailed },
        StoppedCase { "SwitchFailed", BranchAction::Switch, Ending::Failed, GitWriteOutcome::Rejected, branchFailed },
        StoppedCase {
            "CheckoutKilled", BranchAction::Checkout, Ending::Killed, GitWriteOutcome::Rejected, branchFailed },
        StoppedCase {
            "CheckoutFailed", BranchAction::Checkout, Ending::Failed, GitWriteOutcome::Rejected, branchFailed },
        StoppedCase { "SwitchLeavingForeignFile", BranchAction::Switch, Ending::KilledLeavingForeignFile,
            GitWriteOutcome::Uncertain,
            QStringLiteral("The branch operation ended in an unexpected state. Review the current branch and working "
                           "files before continuing.") },
        StoppedCase { "CheckoutLeavingForeignFile", BranchAction::Checkout, Ending::KilledLeavingForeignFile,
            GitWriteOutcome::Uncertain,
            QStringLiteral("The checkout ended in an unexpected state. Review the current branch and working files "
                           "before continuing.") }),
    [](const testing::TestParamInfo<StoppedCase>& info) { return info.param.name; });

// The answers that are not about the working files: git stopped before it began, and a verification whose read of
// HEAD failed after git switched.
struct AnswerCase {
    std::string name;
    BranchAction action;
    QByteArray script;
    bool cancel;
    GitWriteOutcome outcome;
    QString message;
};

void PrintTo(const AnswerCase& test, std::ostream* out)
{
    *out << test.name;
}

// Says it started, then waits before it switches, so that the cancellation lands before git began.
const QByteArray slowSwitch = "case \" $* \" in *\" switch \"*) : > \"$0.started\"; sleep 30;; esac\n";
// Switches, then answers every read of HEAD with nothing git would print.
const QByteArray unreadableAfterSwitch = "case \" $* \" in\n"
                                         "*\" switch \"*) \"$real\" \"$@\"; status=$?; : > \"$0.switched\"; "
                                         "exit $status;;\n"
                                         "*\" rev-parse \"*) [ -e \"$0.switched\" ] && { echo garbage; exit 0; };;\n"
                                         "esac\n";

class BranchAnswer : public testing::TestWithParam<AnswerCase> { };

TEST_P(BranchAnswer, SaysWhatAFreshReadFound)
{
    const AnswerCase& test = GetParam();
    const TestRepository repository = twoBranches();
    const QString topicTip = tipOf(repository, "topic");
    const StandInPrograms programs;
    const auto git = programs.script(QStringLiteral("git"),
        "real='" + QFile::encodeName(realGit()) + "'\n" + test.script + "exec \"$real\" \"$@\"\n");
    const GitWriteRequest request = branchRequest(repository, test.action,
        { .name = test.action == BranchAction::Checkout ? topicTip : QStringLiteral("topic") });
    CancellationSource source;
    std::optional<CancelOnMarker> cancel;
    if (test.cancel)
        cancel.emplace(programs.path(QStringLiteral("git.started")), source);

    const GitWriteResult result = execute(request, source.token(), processRunner(git));

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "my change\n");
    EXPECT_TRUE(readsBackWhole(repository));
}

INSTANTIATE_TEST_SUITE_P(Answers, BranchAnswer,
    testing::Values(
        AnswerCase { "SwitchStoppedBeforeItBegan", BranchAction::Switch, slowSwitch, true, GitWriteOutcome::Cancelled,
            QStringLiteral("The branch operation was interrupted before anything changed.") },
        AnswerCase { "CheckoutStoppedBeforeItBegan", BranchAction::Checkout, slowSwitch, true,
            GitWriteOutcome::Cancelled, QStringLiteral("The checkout was interrupted before anything changed.") },
        AnswerCase { "SwitchNotVerified", BranchAction::Switch, unreadableAfterSwitch, false,
            GitWriteOutcome::Uncertain,
            QStringLiteral(
                "The branch operation could not be verified. Review the current branch before continuing.") },
        AnswerCase { "CheckoutNotVerified", BranchAction::Checkout, unreadableAfterSwitch, false,
            GitWriteOutcome::Uncertain,
            QStringLiteral("The checkout could not be verified. Review the current branch before continuing.") }),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// Another program creates the new name after the check and before git renames: git refuses, and the rename is not
// taken for done because the new name exists.
TEST(BranchRenameRace, ANameTakenJustBeforeGitRenamesIsRefusedWithTheNameTakenSentence)
{
    const TestRepository repository = branchRepository();
    const QString mainTip = repository.head();
    const QString topicTip = tipOf(repository, "topic");
    const StandInPrograms programs;
    const auto git = programs.script(QStringLiteral("git"),
        "real='" + QFile::encodeName(realGit())
            + "'\ncase \" $* \" in *\" branch -m \"*) \"$real\" branch trunk topic;; esac\nexec \"$real\" \"$@\"\n");

    const GitWriteResult result
        = execute(renameRequest(repository, QStringLiteral("main"), QStringLiteral("trunk")), {}, processRunner(git));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, "A branch with this name already exists. Choose another name or switch to it.");
    EXPECT_EQ(headRef(repository), "refs/heads/main");
    EXPECT_EQ(tipOf(repository, "main"), mainTip);
    EXPECT_EQ(tipOf(repository, "trunk"), topicTip);
}

// A branch deleted while the configuration is locked by another program: the branch is gone but its section could
// not be removed.
TEST(BranchDeletion, ASectionThatCannotBeRemovedLeavesTheDeletionForReview)
{
    const TestRepository repository = branchRepository();
    repository.git({ "branch", "merged" });
    repository.git({ "config", "branch.merged.description", "to go" });
    QFile lock(repository.gitDir() + QStringLiteral("/config.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();

    const GitWriteResult result
        = execute(branchRequest(repository, BranchAction::Delete, { .name = QStringLiteral("merged") }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message, "The branch deletion could not be verified. Refresh the branch list before continuing.");
    EXPECT_TRUE(tipOf(repository, "merged").isEmpty());
    // Another program's lock is never taken away.
    EXPECT_TRUE(lock.exists());
}

} // namespace
