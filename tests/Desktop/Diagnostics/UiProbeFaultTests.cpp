#include "Desktop/Diagnostics/UiProbeDriver.h"
#include "Support/KillMoments.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <random>

namespace Orvo::Tests {
namespace {

void writeHook(const TestRepository& repository, const QString& name, const QByteArray& body)
{
    const QString path = repository.gitDir() + QStringLiteral("/hooks/") + name;
    QFile hook(path);
    ASSERT_TRUE(hook.open(QIODevice::WriteOnly | QIODevice::Truncate));
    hook.write("#!/bin/sh\n" + body);
    hook.close();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QStringList cached(const TestRepository& repository)
{
    return repository.git({ QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only") })
        .text()
        .split(u'\n', Qt::SkipEmptyParts);
}

// The repository reads back whole: its objects and its index.
void expectWhole(const TestRepository& repository)
{
    EXPECT_EQ(repository.tryGit({ QStringLiteral("fsck"), QStringLiteral("--no-dangling") }).exitCode, 0);
    EXPECT_EQ(repository.tryGit({ QStringLiteral("status"), QStringLiteral("--porcelain=v2") }).exitCode, 0);
}

TEST(UiProbeFault, ACommitWhoseHookHangsIsCancelledAndNothingIsLost)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("Start"));
    const QString start = repository.head();
    repository.write(QStringLiteral("a.txt"), "a changed\n");
    repository.git({ QStringLiteral("add"), QStringLiteral("a.txt") });
    const QString started = repository.gitDir() + QStringLiteral("/hook-started");
    writeHook(repository, QStringLiteral("pre-commit"), "touch '" + started.toUtf8() + "'\nsleep 60\n");

    UiProbeDriver probe;
    EXPECT_EQ(probe.ask(QStringLiteral("open ") + repository.root()), QStringLiteral("ORVO_OPEN 1 1 0 0"));
    EXPECT_EQ(probe.ask(QStringLiteral("message ") + probeBase64("Fix parser")), QStringLiteral("ORVO_MESSAGE_OK"));
    probe.send(QStringLiteral("commit"));
    for (int wait = 0; wait < 600 && !QFile::exists(started); ++wait)
        QThread::msleep(100);
    ASSERT_TRUE(QFile::exists(started));
    probe.send(QStringLiteral("cancel"));
    QStringList lines { probe.next().value_or(QString()), probe.next().value_or(QString()) };
    lines.sort();
    EXPECT_EQ(lines.at(0), QStringLiteral("ORVO_CANCEL_OK"));
    // The change is still staged, and no commit was made (the status bar may tell of the cancelled commit).
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("ORVO_WRITE 1 1 0 "))) << lines.at(1).toStdString();
    EXPECT_EQ(repository.head(), start);
    EXPECT_EQ(cached(repository), QStringList { QStringLiteral("a.txt") });
    expectWhole(repository);
    // The message is kept, no write runs, and no commit is named.
    EXPECT_TRUE(probe.ask(QStringLiteral("write-state")).startsWith(QStringLiteral("ORVO_WRITE_STATE 1 ")));
    const QString state = probe.ask(QStringLiteral("write-state"));
    EXPECT_TRUE(state.endsWith(QStringLiteral(" 0 "))) << state.toStdString();
    EXPECT_EQ(probe.ask(QStringLiteral("quit")).left(19), QStringLiteral("ORVO_WINDOW_CLOSING"));
    EXPECT_EQ(probe.exitCode(), 0) << probe.errors().toStdString();
}

// git's commit killed with SIGKILL by its own hook, before or after it made the commit, at moments spread over a
// window: the probe's answers never name a commit that is not HEAD with the message, and the repository reads back
// whole.
TEST(UiProbeFault, ACommitWhoseGitIsKilledNeverReportsACommitThatIsNotThere)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("Start"));
    UiProbeDriver probe;
    EXPECT_EQ(probe.ask(QStringLiteral("open ") + repository.root()), QStringLiteral("ORVO_OPEN 1 0 0 0"));
    std::mt19937 random(52);
    constexpr int kills = 6;
    for (int kill = 0; kill < kills; ++kill) {
        const bool afterCommit = kill % 2 == 1;
        const qint64 delayMs = momentInSlice(random, kill / 2, kills / 2, 300);
        writeHook(repository, afterCommit ? QStringLiteral("post-commit") : QStringLiteral("pre-commit"),
            "sleep " + QByteArray::number(static_cast<double>(delayMs) / 1000.0, 'f', 3) + "\nkill -9 $PPID\n");
        QFile::remove(repository.gitDir()
            + (afterCommit ? QStringLiteral("/hooks/pre-commit") : QStringLiteral("/hooks/post-commit")));
        const QString before = repository.head();
        const QByteArray message = "Change " + QByteArray::number(kill);
        repository.write(QStringLiteral("a.txt"), message + '\n');
        repository.git({ QStringLiteral("add"), QStringLiteral("a.txt") });
        EXPECT_TRUE(probe.ask(QStringLiteral("refresh")).startsWith(QStringLiteral("ORVO_REFRESH 1 ")));
        EXPECT_EQ(probe.ask(QStringLiteral("message ") + probeBase64(message)), QStringLiteral("ORVO_MESSAGE_OK"));
        const QString written = probe.ask(QStringLiteral("commit"));
        EXPECT_TRUE(written.startsWith(QStringLiteral("ORVO_WRITE 1 "))) << written.toStdString();
        const QStringList state = probe.ask(QStringLiteral("write-state")).split(u' ');
        ASSERT_EQ(state.size(), 5) << state.join(u' ').toStdString();
        expectWhole(repository);
        const QString head = repository.head();
        if (!state.at(4).isEmpty()) {
            // A commit named is HEAD, with the message.
            EXPECT_EQ(state.at(4), head);
            EXPECT_EQ(
                repository.git({ QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%B") }).text(),
                QString::fromUtf8(message));
        } else if (head != before) {
            // HEAD moved without a commit being named: the window asks for a review.
            EXPECT_EQ(state.at(2), QStringLiteral("1")) << state.join(u' ').toStdString();
        } else {
            // Nothing was committed: the change is still staged.
            EXPECT_EQ(cached(repository), QStringList { QStringLiteral("a.txt") });
        }
        // A later refresh settles whatever the window asked to review.
        EXPECT_TRUE(probe.ask(QStringLiteral("refresh")).startsWith(QStringLiteral("ORVO_REFRESH 1 ")));
        if (head != before) {
            // The next turn starts from a clean index.
            repository.git({ QStringLiteral("reset"), QStringLiteral("-q") });
        }
    }
    QFile::remove(repository.gitDir() + QStringLiteral("/hooks/pre-commit"));
    QFile::remove(repository.gitDir() + QStringLiteral("/hooks/post-commit"));
    EXPECT_EQ(probe.ask(QStringLiteral("quit")).left(19), QStringLiteral("ORVO_WINDOW_CLOSING"));
    EXPECT_EQ(probe.exitCode(), 0) << probe.errors().toStdString();
}

} // namespace
} // namespace Orvo::Tests
