// The hunk and line writers of the working diff under faults: git killed from outside at moments spread over the
// write, and the write cancelled midway. After every run the repository reads back whole with no lock left, the
// index and the working file are either as before or exactly as the write makes them, the staged change the user
// had is never lost, and the status line says the lines were taken only when a fresh read shows them taken.

#include "Application/Live/WriteOutcome.h"
#include "Support/CaseNames.h"
#include "Support/FaultLoop.h"
#include "Support/KillMoments.h"
#include "Support/TestRepository.h"
#include "ViewModels/Diff/WorkingDiffRig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// The git processes this test process started that still run, by process id: the children its threads spawned.
QList<pid_t> runningGits()
{
    QList<pid_t> gits;
    const QStringList tasks = QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile children(u"/proc/self/task/%1/children"_s.arg(task));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& child : children.readAll().split(' ')) {
            const pid_t pid = static_cast<pid_t>(child.trimmed().toLongLong());
            if (pid <= 0)
                continue;
            QFile comm(u"/proc/%1/comm"_s.arg(pid));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "git")
                gits.append(pid);
        }
    }
    return gits;
}

// Watches, on a thread of its own, for the gits a write starts, counting them; given a number, sends SIGKILL to
// the process group of that git (from 1) a moment after it appears, as another program's kill would.
class GitHunter {
public:
    GitHunter(std::optional<int> target, std::chrono::microseconds after)
        : thread_([this, target, after] { hunt(target, after); })
    {
    }
    ~GitHunter() { stop(); }
    GitHunter(const GitHunter&) = delete;
    GitHunter& operator=(const GitHunter&) = delete;

    void stop()
    {
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    int seen() const { return seen_; }
    bool killed() const { return killed_; }

private:
    void hunt(std::optional<int> target, std::chrono::microseconds after)
    {
        QSet<pid_t> known;
        while (!stopping_) {
            for (const pid_t pid : runningGits()) {
                if (known.contains(pid))
                    continue;
                known.insert(pid);
                ++seen_;
                if (target && seen_ == *target && !killed_) {
                    std::this_thread::sleep_for(after);
                    const pid_t group = ::getpgid(pid);
                    killed_ = group > 0 && group != ::getpgrp() && ::kill(-group, SIGKILL) == 0;
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    std::atomic<bool> stopping_ = false;
    std::atomic<int> seen_ = 0;
    std::atomic<bool> killed_ = false;
    std::thread thread_;
};

enum class Fault { KilledFromOutside, Cancelled };
enum class Action { StageBlock, DiscardBlock };

struct FaultCase {
    std::string name;
    Fault fault;
    Action action;
};

void PrintTo(const FaultCase& faultCase, std::ostream* out)
{
    *out << faultCase.name;
}

// A text long enough (a few megabytes, under the size limit of a diff) that git spends a while rewriting it, so
// that the faults land inside git as well as around it.
QByteArray longText(const QList<std::pair<int, QByteArray>>& replaced)
{
    QByteArray text;
    for (int n = 1; n <= 40000; ++n) {
        QByteArray line = "line " + QByteArray::number(n) + " of a text that git rewrites whole on every write";
        for (const auto& [number, replacement] : replaced)
            if (number == n)
                line = replacement;
        text += line + "\n";
    }
    return text;
}

// notes.txt with a staged change at line 1 and two unstaged blocks, at lines 8 and 39,000.
const QByteArray committedContent = longText({});
const QByteArray stagedContent = longText({ { 1, "first" } });
const QByteArray workingContent = longText({ { 1, "first" }, { 8, "eight" }, { 39000, "near the end" } });

TestRepository faultFixture()
{
    TestRepository folder;
    folder.commitFile(u"notes.txt"_s, committedContent, u"Start"_s);
    folder.write(u"notes.txt"_s, stagedContent);
    folder.git({ u"add"_s, u"notes.txt"_s });
    folder.write(u"notes.txt"_s, workingContent);
    return folder;
}

class HunkWritesUnderFaults : public testing::TestWithParam<FaultCase> { };

TEST_P(HunkWritesUnderFaults, LeaveTheRepositoryWholeAndLoseNoStagedChange)
{
    const FaultCase& faultCase = GetParam();
    const bool discards = faultCase.action == Action::DiscardBlock;
    const QString first = u"-line 1 of a text that git rewrites whole on every write"_s;
    const QString eighth = u"-line 8 of a text that git rewrites whole on every write"_s;
    const QStringList stagedBefore { first, u"+first"_s };
    const QStringList stagedAfter { first, u"+first"_s, eighth, u"+eight"_s };
    const QByteArray workingAfter = discards ? longText({ { 1, "first" }, { 39000, "near the end" } }) : workingContent;
    const QString done = discards ? u"Hunk discarded"_s : u"Hunk staged"_s;

    std::mt19937 random(5309);
    const int measuring = 1;
    const int kills = 10;
    qint64 window = 1;
    int gits = 1;
    int landed = 0;
    for (int run = 0; run < measuring + kills; ++run) {
        const bool measured = run < measuring;
        const int kill = run - measuring;
        // Cancels spread over the write's length; kills spread over the gits it starts, each a moment into its run.
        const qint64 delay = measured ? 0 : momentInSlice(random, kill, kills, window);
        const std::optional<int> target
            = measured || faultCase.fault == Fault::Cancelled ? std::nullopt : std::optional(1 + kill % gits);
        const auto after = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
        SCOPED_TRACE(testing::Message() << "run " << run << ", cancelled after " << delay << " ms of " << window
                                        << ", or git " << target.value_or(0) << " of " << gits << " killed after "
                                        << after.count() << " us");
        const TestRepository folder = faultFixture();
        WorkingDiffRig rig(folder);
        rig.choose(false, u"notes.txt"_s);
        const QList<int> block = rig.block(0);
        ASSERT_EQ(rig.document().lines().at(block.first()).text, eighth);
        ViewModels::WorkingDiffViewModel& working = rig.working();
        Application::Repository& repository = rig.shell.repository();

        QTimer fault;
        fault.setSingleShot(true);
        QObject::connect(&fault, &QTimer::timeout, &fault, [&] { repository.writer().cancel(); });
        GitHunter hunter(target, after);
        QElapsedTimer clock;
        clock.start();
        if (discards) {
            working.discardHunkCommand()->execute(rig.choice(block));
            ASSERT_TRUE(working.hunkDiscard()->isOpen());
            working.hunkDiscard()->confirmCommand()->execute();
        } else {
            working.takeHunkCommand()->execute(rig.choice(block));
        }
        ASSERT_TRUE(repository.isWriting());
        if (!measured && faultCase.fault == Fault::Cancelled)
            fault.start(int(delay));
        ASSERT_TRUE(runUntil([&] { return !repository.isWriting(); }));
        fault.stop();
        hunter.stop();
        if (measured) {
            window = std::max<qint64>(window, clock.elapsed());
            gits = std::max(1, hunter.seen());
        }
        landed += hunter.killed() ? 1 : 0;

        EXPECT_TRUE(readsBackWhole(folder));
        for (const QString& name : locksAndPrivateIndexes(folder)) {
            EXPECT_TRUE(name.startsWith(u"orvo-write-"_s)) << name.toStdString();
            EXPECT_TRUE(repository.needsReview()) << name.toStdString();
        }
        const QStringList staged = WorkingDiffRig::changedLines(folder, true);
        const QByteArray file = folder.read(u"notes.txt"_s);
        const bool taken = discards ? file == workingAfter : staged == stagedAfter;
        // Before or exactly after: never a part of the block, and the staged change always stays.
        if (discards) {
            EXPECT_EQ(staged, stagedBefore);
            EXPECT_TRUE(file == workingContent || file == workingAfter) << file.size() << " bytes";
        } else {
            EXPECT_TRUE(staged == stagedBefore || staged == stagedAfter) << staged.join(u", "_s).toStdString();
            EXPECT_EQ(file, workingContent);
        }
        const std::optional<Application::WriteOutcome>& outcome = repository.writer().lastWrite();
        ASSERT_TRUE(outcome);
        if (outcome->succeeded() || rig.shell.rig.statusBar->status().startsWith(done)) {
            EXPECT_TRUE(taken) << rig.shell.rig.statusBar->status().toStdString();
        }
        if (outcome->result
            && (outcome->result->outcome == Domain::GitWriteOutcome::Cancelled
                || outcome->result->outcome == Domain::GitWriteOutcome::Rejected)) {
            EXPECT_FALSE(taken) << outcome->result->toString().toStdString();
        }
        if (measured) {
            ASSERT_TRUE(taken);
            ASSERT_TRUE(outcome->succeeded());
        }
    }
    std::cout << "[ faults   ] " << faultCase.name << ": " << window << " ms and " << gits << " gits a write, "
              << landed << " gits killed" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Faults, HunkWritesUnderFaults,
    testing::Values(FaultCase { "StageKilled", Fault::KilledFromOutside, Action::StageBlock },
        FaultCase { "StageCancelled", Fault::Cancelled, Action::StageBlock },
        FaultCase { "DiscardKilled", Fault::KilledFromOutside, Action::DiscardBlock },
        FaultCase { "DiscardCancelled", Fault::Cancelled, Action::DiscardBlock }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
