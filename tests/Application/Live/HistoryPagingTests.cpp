// The history model pages through a long history over the real workspace and git: each further page continues the
// git log that read the shown ones, the rows are git's own, and whatever ends the listing (a refresh that finds a
// new commit, moved references, another filter or scope, Cancel, a write, the repository closing) ends that git.

#include "Application/Live/HistoryModel.h"
#include "LiveRig.h"
#include "Support/CaseNames.h"
#include "Support/GeneratedHistory.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include <unistd.h>

namespace Orvo::Tests {
namespace HistoryPaging {
namespace {

// The git log runs this process started that still run (not yet ended, nor a zombie left to reap).
QList<qint64> keptLogs()
{
    QList<qint64> found;
    const QString self = QString::number(::getpid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(entry));
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!status.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = status.readAll();
        const QList<QByteArray> arguments = command.readAll().split('\0');
        if (text.contains("\nPPid:\t" + self.toUtf8() + "\n") && !text.contains("\nState:\tZ")
            && arguments.contains("log") && arguments.contains("--topo-order"))
            found.append(pid);
    }
    return found;
}

void waitForRead(Application::HistoryModel& history)
{
    runEventsUntil([&] { return !history.isReading(); });
}

struct EndingCase {
    std::string name;
    // Ends the listing; the history model may already be gone afterwards.
    std::function<void(LiveRig&, const GeneratedHistory&)> end;
    // Whether a new listing then keeps a git of its own.
    bool listsAgain;
};

void PrintTo(const EndingCase& ending, std::ostream* out)
{
    *out << ending.name;
}

const EndingCase endings[] = {
    { "RefreshAfterACommit",
        [](LiveRig& rig, const GeneratedHistory& made) {
            made.repository.commitFile("new.txt", "new\n", "Made outside");
            rig.refresh();
        },
        true },
    { "RefreshAfterAMovedTag",
        [](LiveRig& rig, const GeneratedHistory& made) {
            made.repository.git({ "tag", "-f", "v9", "HEAD~3" });
            rig.refresh();
        },
        true },
    { "AnotherFilter",
        [](LiveRig& rig, const GeneratedHistory&) {
            rig.repository->history().restart(
                Domain::HistoryFilter { .text = "Topic", .allBranches = true, .isSearch = true, .path = std::nullopt },
                false, false);
        },
        true },
    { "AnotherScope",
        [](LiveRig& rig, const GeneratedHistory&) {
            rig.repository->history().restart(
                Domain::HistoryFilter { .text = {}, .allBranches = false, .isSearch = false, .path = std::nullopt },
                false, true);
        },
        true },
    { "Cancel", [](LiveRig& rig, const GeneratedHistory&) { rig.repository->history().cancel(); }, false },
    { "Write",
        [](LiveRig& rig, const GeneratedHistory& made) {
            made.repository.write("staged.txt", "staged\n");
            made.repository.git({ "add", "staged.txt" });
            rig.refresh();
            const std::optional<Domain::GitWriteResult> result
                = rig.write(commitRequest(rig.repository->snapshot(), "Committed while the history was listed"));
            ASSERT_TRUE(result);
            EXPECT_EQ(result->outcome, Domain::GitWriteOutcome::Succeeded) << result->message.toStdString();
        },
        true },
    { "Closing", [](LiveRig& rig, const GeneratedHistory&) { rig.repository.reset(); }, false },
};

// The repository opened and its history shown, its first page read.
Application::HistoryModel& shownHistory(LiveRig& rig, const GeneratedHistory& made)
{
    rig.open(made.repository);
    Application::HistoryModel& history = rig.repository->history();
    history.setIsShown(true);
    history.restart(history.filter(), false, false);
    waitForRead(history);
    return history;
}

class KeptHistoryGitTest : public testing::TestWithParam<EndingCase> { };

TEST_P(KeptHistoryGitTest, EndsWithTheListing)
{
    const GeneratedHistory made(2000);
    LiveRig rig;
    Application::HistoryModel& history = shownHistory(rig, made);
    valueOf(ranAsync(history.loadMoreAsync()));
    ASSERT_EQ(history.page().commits.size(), 200);
    const QList<qint64> before = keptLogs();
    ASSERT_EQ(before.size(), 1);

    GetParam().end(rig, made);
    if (rig.repository)
        waitForRead(rig.repository->history());

    const QList<qint64> after = keptLogs();
    EXPECT_FALSE(after.contains(before.first()));
    EXPECT_LE(after.size(), GetParam().listsAgain ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, KeptHistoryGitTest, testing::ValuesIn(endings), CaseName());

// Page after page, the shown rows are exactly git's listing of all branches, and one git log serves them all.
TEST(HistoryPagingTest, PagesContinueOneGitAndShowGitsOrder)
{
    const GeneratedHistory made(1200);
    LiveRig rig;
    Application::HistoryModel& history = shownHistory(rig, made);
    const QList<qint64> first = keptLogs();
    ASSERT_EQ(first.size(), 1);

    while (history.page().hasMore) {
        valueOf(ranAsync(history.loadMoreAsync()));
        // The same git, or none once it has printed the rest of the history into its pipe and exited.
        for (const qint64 pid : keptLogs())
            ASSERT_EQ(pid, first.first()) << "after " << history.page().commits.size() << " rows";
    }

    const QStringList ids
        = made.repository.git({ "log", "--topo-order", "--format=%H", "--branches", "--remotes", "--tags", "HEAD" })
              .text()
              .split(u'\n');
    QStringList shown;
    for (const Domain::HistoryCommit& commit : history.page().commits)
        shown.append(commit.id);
    EXPECT_EQ(shown, ids);
    EXPECT_EQ(history.page().graph.rows().size(), ids.size());
    EXPECT_TRUE(keptLogs().isEmpty());
}

} // namespace
} // namespace HistoryPaging
} // namespace Orvo::Tests
