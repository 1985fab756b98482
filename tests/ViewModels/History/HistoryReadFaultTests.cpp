// The history's reads with git killed from outside (SIGKILL to its process group, as another program's kill would)
// at moments spread over the read: the first page of the list, a commit's details and a file's blame. Each killed
// read either ends whole, exactly as git shows it, or says the read's failure sentence and shows nothing it half
// read; the next read then works.

#include "Support/HistoryRepositories.h"
#include "Support/KillMoments.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/BlameViewModel.h"
#include "ViewModels/History/CommitDetailsViewModel.h"
#include "ViewModels/History/HistoryPageRig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

// The arguments of the git processes this test process started that still run, by process id.
QList<std::pair<pid_t, QByteArrayList>> childGits()
{
    QList<std::pair<pid_t, QByteArrayList>> gits;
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
            QFile command(u"/proc/%1/cmdline"_s.arg(pid));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "git"
                && command.open(QIODevice::ReadOnly))
                gits.append({ pid, command.readAll().split('\0') });
        }
    }
    return gits;
}

// Whether the process runs: it exists and has not ended.
bool isRunning(pid_t pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype end = text.lastIndexOf(')');
    return end > 0 && end + 2 < text.size() && text.at(end + 2) != 'Z' && text.at(end + 2) != 'X';
}

// Watches, on a thread of its own, for the first git running one of the subcommands; given a delay, sends SIGKILL to
// the process group of every such git still running that long after the first appeared.
class ReadKiller {
public:
    ReadKiller(QByteArrayList subcommands, std::optional<std::chrono::microseconds> delay)
        : subcommands_(std::move(subcommands))
        , thread_([this, delay] { watch(delay); })
    {
    }
    ~ReadKiller() { stop(); }
    ReadKiller(const ReadKiller&) = delete;
    ReadKiller& operator=(const ReadKiller&) = delete;

    void stop()
    {
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    // When the first git of the read was seen, if it was.
    std::optional<Clock::time_point> firstSeen() const
    {
        const Clock::rep ticks = firstSeen_;
        return ticks == 0 ? std::nullopt : std::optional(Clock::time_point(Clock::duration(ticks)));
    }
    // How long the read's gits ran, when they were watched without a kill.
    qint64 gitMicroseconds() const
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::duration(lastSeen_ - firstSeen_)).count();
    }
    // A running git of the read was killed.
    bool killed() const { return killed_; }

private:
    QList<pid_t> matching() const
    {
        QList<pid_t> found;
        for (const auto& [pid, arguments] : childGits())
            if (std::any_of(subcommands_.cbegin(), subcommands_.cend(),
                    [&arguments](const QByteArray& name) { return arguments.contains(name); }))
                found.append(pid);
        return found;
    }
    void watch(std::optional<std::chrono::microseconds> delay)
    {
        while (!stopping_ && matching().isEmpty())
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        if (stopping_)
            return;
        const Clock::time_point seen = Clock::now();
        firstSeen_ = seen.time_since_epoch().count();
        lastSeen_ = seen.time_since_epoch().count();
        if (!delay) {
            // Measuring: how long the read's gits run, from the first one's start to the last one's end.
            while (!stopping_) {
                if (!matching().isEmpty())
                    lastSeen_ = Clock::now().time_since_epoch().count();
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            return;
        }
        std::this_thread::sleep_until(seen + *delay);
        const QList<pid_t> found = matching();
        for (const pid_t pid : found) {
            const pid_t group = ::getpgid(pid);
            // Still running (not ended and waiting to be reaped) when the kill goes out.
            if (group > 0 && group != ::getpgrp() && isRunning(pid) && ::kill(-group, SIGKILL) == 0)
                killed_ = true;
        }
    }

    const QByteArrayList subcommands_;
    std::atomic<bool> stopping_ = false;
    std::atomic<Clock::rep> firstSeen_ = 0;
    std::atomic<Clock::rep> lastSeen_ = 0;
    std::atomic<bool> killed_ = false;
    std::thread thread_;
};

// What a read showed: whole, exactly as git says; failed, with the read's sentence and nothing half read; or
// something else, described.
enum class Shown { Whole, Failed, Broken };

struct ReadCase {
    std::string name;
    // The repository the read runs on.
    std::function<TestRepository()> repository;
    // The git subcommands of the read.
    QByteArrayList subcommands;
    // Starts the read; the task ends with it. The number tells runs apart, for reads that need another subject.
    std::function<QCoro::Task<>(HistoryPageRig&, const TestRepository&, int)> start;
    // What the read showed, with the failure described when it is broken.
    std::function<std::pair<Shown, std::string>(HistoryPageRig&, const TestRepository&, int)> judge;
};

void PrintTo(const ReadCase& read, std::ostream* out)
{
    *out << read.name;
}

// The shown page's ids against git's own list of the same commits.
std::pair<Shown, std::string> judgePage(HistoryPageRig& rig, const TestRepository& folder, int)
{
    const QStringList expected = folder
                                     .git({ u"rev-list"_s, u"--topo-order"_s, u"--max-count=100"_s, u"--branches"_s,
                                         u"--remotes"_s, u"--tags"_s, u"HEAD"_s })
                                     .text()
                                     .split(u'\n');
    QStringList shown;
    for (const Domain::HistoryCommit& commit : rig.history().commits()->commits())
        shown.append(commit.id);
    const QString message = rig.history().message();
    if (shown == expected && message == u"All branches · newest commits first"_s
        && rig.history().countText() == u"100 commits"_s)
        return { Shown::Whole, {} };
    const bool failed = message
        == u"History could not be read or HEAD changed. Refresh and retry; unusually large commit messages may "
           "exceed the display limit."_s;
    if (failed && (shown.isEmpty() || shown == expected))
        return { Shown::Failed, {} };
    return { Shown::Broken,
        "shows " + std::to_string(shown.size()) + " commits (" + rig.history().countText().toStdString() + ") with \""
            + message.toStdString() + "\"" };
}

// The two commits of the details case, the newer first: 1,500 files added, then all of them changed.
QStringList detailCommits(const TestRepository& folder)
{
    return folder.git({ u"rev-list"_s, u"--max-count=2"_s, u"HEAD"_s }).text().split(u'\n');
}

std::pair<Shown, std::string> judgeDetails(HistoryPageRig& rig, const TestRepository& folder, int run)
{
    const QString id = detailCommits(folder).at(run % 2);
    const ViewModels::CommitPanel& panel = *rig.history().details()->panel();
    if (panel.heading() == id && panel.details() && panel.files()->count() == 1500)
        return { Shown::Whole, {} };
    if (panel.heading() == u"This commit could not be read. Refresh and select it again."_s && !panel.details()
        && panel.files()->count() == 0)
        return { Shown::Failed, {} };
    return { Shown::Broken,
        "shows \"" + panel.heading().toStdString() + "\" with " + std::to_string(panel.files()->count()) + " files" };
}

constexpr int blameLines = 20000;

std::pair<Shown, std::string> judgeBlame(HistoryPageRig& rig, const TestRepository&, int)
{
    const ViewModels::BlameViewModel& blame = *rig.shell.current.blame;
    if (blame.rows().size() == blameLines && blame.message().isEmpty())
        return { Shown::Whole, {} };
    if (blame.rows().isEmpty() && blame.message() == u"This file could not be blamed."_s)
        return { Shown::Failed, {} };
    return { Shown::Broken,
        "shows " + std::to_string(blame.rows().size()) + " lines with \"" + blame.message().toStdString() + "\"" };
}

const ReadCase readCases[] = {
    { "FirstPage",
        [] {
            TestRepository folder = mainRepository();
            addEmptyCommits(folder, u"main"_s, 30000);
            return folder;
        },
        { "log" },
        [](HistoryPageRig& rig, const TestRepository&, int) {
            rig.history().model().restart(rig.history().model().filter(), false, false);
            return rig.history().model().pageReadAsync();
        },
        judgePage },
    { "CommitDetails",
        [] {
            TestRepository folder = mainRepository();
            for (int file = 0; file < 1500; ++file)
                folder.write(u"files/f%1.txt"_s.arg(file), "one\n");
            folder.commitAll(u"Add 1,500 files"_s);
            for (int file = 0; file < 1500; ++file)
                folder.write(u"files/f%1.txt"_s.arg(file), "two\n");
            folder.commitAll(u"Change 1,500 files"_s);
            return folder;
        },
        { "show", "cat-file", "diff-tree" },
        [](HistoryPageRig& rig, const TestRepository& folder, int run) {
            rig.history().model().setSelected(Domain::HistoryCommit { .id = detailCommits(folder).at(run % 2) });
            return rig.history().model().details().shown().currentLoadAsync();
        },
        judgeDetails },
    { "Blame",
        [] {
            TestRepository folder = mainRepository();
            for (int round = 0; round < 4; ++round) {
                QByteArray text;
                for (int line = 0; line < blameLines; ++line)
                    text += "line " + QByteArray::number(line) + (line % 4 == round ? " changed\n" : "\n");
                folder.commitFile(u"long.txt"_s, text, u"Round %1"_s.arg(round));
            }
            return folder;
        },
        { "blame" },
        [](HistoryPageRig& rig, const TestRepository& folder, int) {
            ViewModels::BlameViewModel& blame = *rig.shell.current.blame;
            blame.setIsOpen(false);
            return blame.openAsync(u"long.txt"_s, folder.head());
        },
        judgeBlame },
};

class HistoryReadFaultTest : public testing::TestWithParam<ReadCase> { };

TEST_P(HistoryReadFaultTest, AKilledReadEndsWholeOrSaysItFailedAndTheNextReadWorks)
{
    const ReadCase& read = GetParam();
    const TestRepository folder = read.repository();
    HistoryPageRig rig(folder);
    rig.show(Domain::WorkspaceSection::History);
    // The first refresh after the open is over, so no newer snapshot ends a read as out of date.
    ASSERT_TRUE(runUntil([&] { return !rig.shell.repository().isBusy(); }));
    int run = 0;
    // One read, killed after the delay when one is given; what it showed, and how long its gits ran.
    const auto once = [&](std::optional<std::chrono::microseconds> delay) {
        ReadKiller killer(read.subcommands, delay);
        const Settled<void> settled = awaitOnThisThread(read.start(rig, folder, run));
        // The task may end before the read's outcome is shown.
        EXPECT_TRUE(runUntil([&] {
            return !rig.history().isHistoryBusy() && !rig.history().details()->isBusy()
                && !rig.shell.current.blame->isBusy();
        }));
        killer.stop();
        EXPECT_FALSE(settled.failure) << "the read's task failed";
        const std::pair<Shown, std::string> shown = read.judge(rig, folder, run);
        ++run;
        const qint64 took = killer.firstSeen() ? killer.gitMicroseconds() : 0;
        return std::tuple(shown.first, shown.second, killer.killed(), took);
    };

    // Unkilled reads measure the window the kills spread over (while the read's gits run), and are whole.
    // The shortest of them: a first read can take longer than the rest, while the files are not yet cached.
    qint64 window = std::numeric_limits<qint64>::max();
    for (int measuring = 0; measuring < 3; ++measuring) {
        const auto [shown, why, killed, took] = once(std::nullopt);
        ASSERT_EQ(shown, Shown::Whole) << why;
        std::cout << read.name << ": the gits of an unkilled read ran " << took << " µs\n";
        window = std::min(window, std::max<qint64>(took, 1));
    }

    constexpr int kills = 12;
    std::mt19937 random(54);
    int failed = 0;
    int landed = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const auto delay = std::chrono::microseconds(momentInSlice(random, kill, kills, window));
        const auto [shown, why, killed, took] = once(delay);
        EXPECT_NE(shown, Shown::Broken) << "killed after " << delay.count() << " µs: " << why;
        landed += killed ? 1 : 0;
        // A read is said to have failed only when its git was killed.
        if (shown == Shown::Failed) {
            EXPECT_TRUE(killed) << "failed without a kill after " << delay.count() << " µs";
            ++failed;
        }
        // The next read works.
        const auto [next, nextWhy, nextKilled, nextTook] = once(std::nullopt);
        EXPECT_EQ(next, Shown::Whole) << "after the kill at " << delay.count() << " µs: " << nextWhy;
    }
    // A read may also end whole after a kill: the changed files are read again without rename detection when that
    // run fails.
    std::cout << read.name << ": " << landed << " of " << kills << " kills landed in a running git, " << failed
              << " failed the read, over " << window << " µs\n";
    // How many kills land depends on how busy the machine is; that some land shows the loop tested what it meant to.
    EXPECT_GT(landed, 0) << "the kills missed the read";
}

INSTANTIATE_TEST_SUITE_P(
    Reads, HistoryReadFaultTest, testing::ValuesIn(readCases), [](const auto& info) { return info.param.name; });

} // namespace
} // namespace Orvo::Tests
