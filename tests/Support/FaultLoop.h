#pragma once

// The loop of the writers' fault tests: a write run under a cancellation token that kills git's whole process
// group (or killed from outside, as by another program) at moments spread over the write's measured length, and
// after every run the honesty rules every writer keeps. A Succeeded answer only when a fresh read finds the write
// done; Rejected or Cancelled only when it finds nothing changed; no lock file or private index left behind; a
// repository, and the remote a push changes, that read back whole.

#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Support/KillMoments.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>

namespace Orvo::Tests {

// The git directory of a repository, bare or not.
inline QString gitFolderOf(const TestRepository& repository)
{
    return QFileInfo(repository.gitDir()).isDir() ? repository.gitDir() : repository.root();
}

// Every lock file and private index left in the git directory, relative to it (git's own auto-maintenance lock
// aside: it is not part of what a write changes).
inline QStringList locksAndPrivateIndexes(const TestRepository& repository)
{
    const QString folder = gitFolderOf(repository);
    QStringList names;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString name = QDir(folder).relativeFilePath(files.next());
        if (name == QStringLiteral("objects/maintenance.lock"))
            continue;
        if (name.endsWith(QStringLiteral(".lock")) || name.startsWith(QStringLiteral("orvo-write-")))
            names << name;
    }
    return names;
}

// No object of the repository is missing or broken, and every ref resolves (and, unless it is bare, its working
// tree's status reads).
inline testing::AssertionResult readsBackWhole(const TestRepository& repository)
{
    const GitOutput fsck = repository.tryGit({ "fsck", "--no-dangling", "--no-progress" });
    if (fsck.exitCode != 0 || !fsck.standardOutput.isEmpty())
        return testing::AssertionFailure()
            << "fsck: " << fsck.standardOutput.toStdString() << fsck.standardError.toStdString();
    if (gitFolderOf(repository) == repository.root())
        return testing::AssertionSuccess();
    const GitOutput status = repository.tryGit({ "status", "--porcelain=v2" });
    if (status.exitCode != 0)
        return testing::AssertionFailure() << "status: " << status.standardError.toStdString();
    return testing::AssertionSuccess();
}

// What a fresh read after one run found of the write.
enum class WriteEffect {
    // Nothing the write would change has changed.
    Unchanged,
    // The write took effect, whole.
    Done,
    // Neither: something changed, but not all of the write (only an answer for review may say so).
    Between,
};

inline void PrintTo(WriteEffect effect, std::ostream* out)
{
    switch (effect) {
    case WriteEffect::Unchanged: *out << "unchanged"; break;
    case WriteEffect::Done: *out << "done"; break;
    case WriteEffect::Between: *out << "between"; break;
    }
}

struct FaultFinding {
    WriteEffect effect;
    // The state the run ended in, counted for the summary.
    std::string state;
};

struct FaultLoop {
    // The test's name in the summary, and the seed of the kill moments.
    std::string name;
    unsigned seed;
    // The repository the write changes: after every run no lock file is left in it and it reads back whole.
    const TestRepository* repository;
    // The bare repository a write to a remote changes, if any: after every run it too reads back whole. A lock the
    // killed receiving side left there is git's own, and would refuse every later push: the loop takes it away, as a
    // server would, and the state found names it.
    const TestRepository* remote = nullptr;
    // The number of runs killed (the measuring runs come first and are not killed).
    int kills = 12;
    int measuringRuns = 1;
    // Runs killed in the same slice of the write's length; kills / killsPerSlice slices share the window.
    int killsPerSlice = 1;
    // Brings the repository to the write's start before run number `run` (from 0, the measuring runs first).
    std::function<void(int run)> prepare;
    // The write, run under the token.
    std::function<Domain::GitWriteResult(const Domain::CancellationToken&)> request;
    // After a measuring run, which succeeded: whatever the checks learn from the unbroken write.
    std::function<void(const Domain::GitWriteResult&)> measured = [](const Domain::GitWriteResult&) {};
    // Reads the repository again after every run, measuring runs included; its own expectations fail the test.
    std::function<FaultFinding(const Domain::GitWriteResult&)> check;
    // The window the kills spread over after a run that took `elapsed` ms; by default the longest measuring run.
    std::function<qint64(qint64 window, qint64 elapsed, bool measuring)> nextWindow
        = [](qint64 window, qint64 elapsed, bool measuring) { return measuring ? std::max(window, elapsed) : window; };
    // Set when the kills come from outside the write instead of through its token, as another program's SIGKILL
    // would: while the write runs on a thread of its own, it is called on the loop's with the moment to kill (none on
    // a measuring run, which it leaves to finish), and says whether the kill found git still running. The states
    // found then say whether each kill landed.
    std::function<bool(std::optional<std::chrono::milliseconds> delay)> killFromOutside;

    void run() const
    {
        std::mt19937 random(seed);
        qint64 window = 1;
        std::map<std::string, int> found;
        for (int run = 0; run < measuringRuns + kills; ++run) {
            const bool measuring = run < measuringRuns;
            prepare(run);
            if (testing::Test::HasFatalFailure())
                return;
            const int kill = run - measuringRuns;
            const auto delay = std::chrono::milliseconds(
                measuring ? 0 : momentInSlice(random, kill / killsPerSlice, kills / killsPerSlice, window));
            SCOPED_TRACE(testing::Message() << name << ", seed " << seed << ", run " << run << ", killed after "
                                            << delay.count() << " ms of " << window);
            Domain::CancellationSource source;
            if (!measuring && !killFromOutside)
                source.cancelAfter(delay);
            QElapsedTimer clock;
            clock.start();
            bool killed = false;
            Domain::GitWriteResult result;
            if (killFromOutside) {
                auto writing = std::async(std::launch::async, [&] { return request(source.token()); });
                killed = killFromOutside(measuring ? std::nullopt : std::optional(delay));
                result = writing.get();
            } else {
                result = request(source.token());
            }
            window = std::max<qint64>(nextWindow(window, clock.elapsed(), measuring), 1);
            if (measuring) {
                ASSERT_EQ(result.outcome, Domain::GitWriteOutcome::Succeeded) << result.toString().toStdString();
                measured(result);
            }

            FaultFinding finding = check(result);
            // A check's fatal failure ends the loop, as it would end a test of its own.
            if (testing::Test::HasFatalFailure())
                return;
            if (killFromOutside)
                finding.state = (killed ? "killed, " : "finished first, ") + finding.state;
            switch (result.outcome) {
            case Domain::GitWriteOutcome::Succeeded:
                EXPECT_EQ(finding.effect, WriteEffect::Done) << result.toString().toStdString();
                break;
            case Domain::GitWriteOutcome::Cancelled:
            case Domain::GitWriteOutcome::Rejected:
                EXPECT_EQ(finding.effect, WriteEffect::Unchanged) << result.toString().toStdString();
                break;
            case Domain::GitWriteOutcome::Uncertain: break;
            default: ADD_FAILURE() << result.toString().toStdString();
            }
            const QStringList locks = locksAndPrivateIndexes(*repository);
            EXPECT_EQ(locks, QStringList()) << finding.state;
            for (const QString& lock : locks)
                QFile::remove(QDir(gitFolderOf(*repository)).filePath(lock));
            EXPECT_TRUE(readsBackWhole(*repository));
            if (remote) {
                const QStringList remoteLocks = locksAndPrivateIndexes(*remote);
                for (const QString& lock : remoteLocks)
                    QFile::remove(QDir(gitFolderOf(*remote)).filePath(lock));
                if (!remoteLocks.isEmpty())
                    finding.state += ", lock left on the remote: " + remoteLocks.join(u", ").toStdString();
                EXPECT_TRUE(readsBackWhole(*remote));
            }
            if (!measuring)
                ++found[finding.state];
        }
        std::string summary;
        for (const auto& [state, count] : found)
            summary += state + ": " + std::to_string(count) + "; ";
        std::cout << "[ states   ] " << name << " (" << window << " ms a write): " << summary << std::endl;
    }
};

} // namespace Orvo::Tests
