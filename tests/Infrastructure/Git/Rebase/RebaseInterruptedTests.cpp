// Rebases and rewrites whose git was killed between its steps: after it recorded the next step as done and before
// it wrote that step's result, or while a rewrite's amend or fold ran. Continue applies the interrupted step again
// rather than passing over it, a rewrite resumes its own plan with its messages, and the end is Succeeded only when
// every planned commit and message is in the result.

#include "RebaseRepositories.h"

#include "Domain/Threading/CancellationToken.h"
#include "Support/FaultLoop.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <iostream>

using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

QString stateFile(const TestRepository& repository, const QString& name)
{
    return QDir(repository.gitDir()).filePath(QStringLiteral("rebase-merge/") + name);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The state git leaves when it is killed after it moved the next todo line to "done" and before it wrote anything
// of that step: the line is done, msgnum counts it, nothing else changed.
void recordNextStepAsDone(const TestRepository& repository)
{
    QList<QByteArray> todo = bytesOf(stateFile(repository, QStringLiteral("git-rebase-todo"))).split('\n');
    ASSERT_FALSE(todo.isEmpty());
    const QByteArray next = todo.takeFirst();
    QByteArray done = bytesOf(stateFile(repository, QStringLiteral("done")));
    done += next + '\n';
    writeBytes(stateFile(repository, QStringLiteral("git-rebase-todo")), todo.join('\n'));
    writeBytes(stateFile(repository, QStringLiteral("done")), done);
    const int lines = static_cast<int>(done.count('\n'));
    writeBytes(stateFile(repository, QStringLiteral("msgnum")), QByteArray::number(lines) + '\n');
}

// base, a branch "other" with its own file, and main with three commits after base, each adding its own file.
TestRepository threeCommitsBesideOther()
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("base.txt"), "base\n", QStringLiteral("base"));
    repository.git({ "branch", "other" });
    repository.commitFile(QStringLiteral("one.txt"), "1\n", QStringLiteral("first"));
    repository.commitFile(QStringLiteral("two.txt"), "2\n", QStringLiteral("second"));
    repository.commitFile(QStringLiteral("three.txt"), "3\n", QStringLiteral("third"));
    repository.git({ "switch", "--quiet", "other" });
    repository.commitFile(QStringLiteral("other.txt"), "o\n", QStringLiteral("other work"));
    repository.git({ "switch", "--quiet", "main" });
    return repository;
}

// The subjects of main after other, oldest first.
QStringList subjectsAfter(const TestRepository& repository, const QString& base)
{
    return repository.git({ "log", "--reverse", "--format=%s", base + QStringLiteral("..main") })
        .text()
        .split(u'\n', Qt::SkipEmptyParts);
}

TEST(RebaseInterruptedTest, ContinueAfterGitWasKilledBetweenRecordingAPickAndApplyingItAppliesThatPick)
{
    const TestRepository repository = threeCommitsBesideOther();
    // Stopped after the first pick, as a break line stops it; then killed just after it took the second pick off
    // its todo list.
    repository.git({ "-c", "sequence.editor=sed -i -e 1abreak", "rebase", "--quiet", "-i", "other" });
    recordNextStepAsDone(repository);
    ASSERT_TRUE(rebaseRunning(repository));

    const GitWriteResult result = execute(continueWith(repository, QStringLiteral("typed at continue")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, QStringLiteral("Rebased main onto other."));
    EXPECT_EQ(subjectsAfter(repository, QStringLiteral("other")),
        QStringList({ QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") }));
    EXPECT_EQ(repository.read(QStringLiteral("two.txt")), "2\n");
    EXPECT_FALSE(rebaseRunning(repository));
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

TEST(RebaseInterruptedTest, AContinueThatGitEndsWithoutAPlannedCommitIsNotASuccess)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "base\n", QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "other" });
    repository.commitFile(QStringLiteral("a.txt"), "other\n", QStringLiteral("other work"));
    repository.git({ "switch", "--quiet", "main" });
    repository.commitFile(QStringLiteral("a.txt"), "main\n", QStringLiteral("main a"));
    const QString dropped = repository.commitFile(QStringLiteral("c.txt"), "c\n", QStringLiteral("main c"));
    repository.commitFile(QStringLiteral("d.txt"), "d\n", QStringLiteral("main d"));
    ASSERT_EQ(execute(rebaseOnto(repository, QStringLiteral("other"))).outcome, GitWriteOutcome::NeedsResolution);
    repository.write(QStringLiteral("a.txt"), "resolved\n");
    repository.git({ "add", "a.txt" });
    // The plan loses a commit behind Orvo's back, as a terminal's edit of the todo list would.
    QByteArray todo = bytesOf(stateFile(repository, QStringLiteral("git-rebase-todo")));
    todo.replace("pick " + dropped.toUtf8(), "# dropped");
    writeBytes(stateFile(repository, QStringLiteral("git-rebase-todo")), todo);

    const GitWriteResult result = execute(continueWith(repository, QStringLiteral("main a")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        QStringLiteral("The rebase ended, but its result lacks part of its plan: ") + dropped.left(7)
            + QStringLiteral(". Review the branch in your Git tools before continuing; its reflog still holds the "
                             "commits from before the rebase."));
    EXPECT_FALSE(rebaseRunning(repository));
    EXPECT_FALSE(QFileInfo::exists(planFolderOf(repository)));
}

TEST(RebaseInterruptedTest, ContinueWithAFileGitLeftUnstagedIsRefusedUntilItIsStaged)
{
    const TestRepository repository = threeCommitsBesideOther();
    repository.git({ "-c", "sequence.editor=sed -i -e 1abreak", "rebase", "--quiet", "-i", "other" });
    repository.write(QStringLiteral("one.txt"), "half written\n");
    const QString head = repository.head();

    const GitWriteResult result = execute(continueWith(repository, QStringLiteral("first")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        QStringLiteral("Git continues the rebase only once every change is staged. Stage or discard the changes that "
                       "are not staged, then continue."));
    EXPECT_EQ(repository.head(), head);
    EXPECT_TRUE(rebaseRunning(repository));
    EXPECT_EQ(repository.read(QStringLiteral("one.txt")), "half written\n");
}

// A hook that kills git's whole process group the first time a commit's message is prepared, as a kill from
// outside lands while a rewrite's amend or fold starts.
void killGitAtFirstCommit(const TestRepository& repository)
{
    const QByteArray marker = QFile::encodeName(QDir(repository.gitDir()).filePath(QStringLiteral("killed")));
    hook(repository, QStringLiteral("prepare-commit-msg"),
        "#!/bin/sh\n[ -e '" + marker + "' ] && exit 0\ntouch '" + marker
            + "'\nkill -9 -$(cut -d' ' -f5 /proc/$$/stat)\nsleep 60\n");
}

struct KilledRewriteCase {
    std::string name;
    // The plan for main's four commits after base, and the messages main must end with, oldest first.
    std::function<QList<RewriteStep>(const TestRepository&, const QStringList&)> plan;
    QStringList messages;
};

void PrintTo(const KilledRewriteCase& rewrite, std::ostream* out)
{
    *out << rewrite.name;
}

class KilledRewriteTest : public testing::TestWithParam<KilledRewriteCase> { };

TEST_P(KilledRewriteTest, ContinueResumesThePlanWithItsMessages)
{
    const KilledRewriteCase& rewrite = GetParam();
    TestRepository repository;
    const QString base = repository.commitFile(QStringLiteral("base.txt"), "base\n", QStringLiteral("base"));
    for (int i = 1; i <= 4; ++i)
        repository.commitFile(
            QStringLiteral("f%1.txt").arg(i), QByteArray::number(i) + "\n", QStringLiteral("commit %1").arg(i));
    const QString tree = repository.git({ "rev-parse", "HEAD^{tree}" }).text();
    const QStringList commits = commitsOf(repository, base);
    killGitAtFirstCommit(repository);

    const GitWriteResult killed = execute(rewriteOf(repository, base, rewrite.plan(repository, commits)));
    ASSERT_NE(killed.outcome, GitWriteOutcome::Succeeded) << killed.toString().toStdString();
    ASSERT_TRUE(rebaseRunning(repository));
    std::cout << "[ stopped  ] " << rewrite.name << ": " << killed.message.toStdString() << std::endl;
    EXPECT_FALSE(killed.message.contains(QStringLiteral("changed in a terminal")));

    const GitWriteResult result = execute(continueWith(repository, QStringLiteral("typed at continue")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("Rebased main onto "))) << result.message.toStdString();
    QStringList messages;
    for (const QString& commit : commitsOf(repository, base))
        messages << messageOf(repository, commit);
    EXPECT_EQ(messages, rewrite.messages);
    EXPECT_EQ(repository.git({ "rev-parse", "HEAD^{tree}" }).text(), tree);
    EXPECT_FALSE(rebaseRunning(repository));
    EXPECT_FALSE(QFileInfo::exists(planFolderOf(repository)));
}

INSTANTIATE_TEST_SUITE_P(RebaseInterruptedTest, KilledRewriteTest,
    testing::Values(
        KilledRewriteCase { "killed_as_a_reword_amends",
            [](const TestRepository& repository, const QStringList& commits) {
                return QList<RewriteStep> { stepOf(repository, commits.at(0)),
                    stepOf(repository, commits.at(1), RewriteAction::Reword, QStringLiteral("second, reworded")),
                    stepOf(repository, commits.at(2)), stepOf(repository, commits.at(3)) };
            },
            { "commit 1\n", "second, reworded\n", "commit 3\n", "commit 4\n" } },
        KilledRewriteCase { "killed_inside_a_fold",
            [](const TestRepository& repository, const QStringList& commits) {
                return QList<RewriteStep> { stepOf(repository, commits.at(0)),
                    stepOf(repository, commits.at(1), RewriteAction::Pick, QStringLiteral("two and three")),
                    stepOf(repository, commits.at(2), RewriteAction::Squash), stepOf(repository, commits.at(3)) };
            },
            { "commit 1\n", "two and three\n", "commit 4\n" } }),
    [](const testing::TestParamInfo<KilledRewriteCase>& info) { return info.param.name; });

} // namespace
