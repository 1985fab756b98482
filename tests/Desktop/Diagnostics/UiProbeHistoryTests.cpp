// The probe's history commands through the built executable over a real repository of 250 commits: paging, a
// search started and awaited, a commit and its file selected (also as the layout line shows it), the file's diff
// searched, and what bad arguments print.

#include "Desktop/Diagnostics/UiProbeDriver.h"
#include "Support/HistoryRepositories.h"
#include "Support/TestRepository.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include <chrono>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

TEST(UiProbeHistory, PagesSearchesAndSelectsAsRawGitSays)
{
    const TestRepository repository = mainRepository();
    addEmptyCommits(repository, u"main"_s, 249);
    repository.commitFile(u"two.txt"_s, "2\n", u"Add two files"_s);
    repository.commitFile(u"three.txt"_s, "parse one\nparse two\n", u"Add the parser"_s);
    UiProbeDriver probe;
    ASSERT_EQ(probe.ask(u"ping"_s), u"ORVO_DISPATCH_ACK"_s);
    ASSERT_TRUE(probe.ask(u"open "_s + repository.root()).startsWith(u"ORVO_OPEN 1 "_s));

    EXPECT_EQ(probe.ask(u"history"_s), u"ORVO_HISTORY 100 0 1 0"_s);
    EXPECT_EQ(probe.ask(u"history-more"_s), u"ORVO_HISTORY 200 1 1 0"_s);
    EXPECT_EQ(probe.ask(u"history-more"_s), u"ORVO_HISTORY 252 2 0 0"_s);
    // After the last page the page stays as it is.
    EXPECT_EQ(probe.ask(u"history-more"_s), u"ORVO_HISTORY 252 2 0 0"_s);
    EXPECT_EQ(probe.ask(u"history-state"_s), u"ORVO_HISTORY 252 2 0 0"_s);

    EXPECT_EQ(probe.ask(u"search "_s + probeBase64("parser")), u"ORVO_HISTORY 1 0 0 0"_s);
    EXPECT_EQ(probe.ask(u"history-select 0"_s), u"ORVO_COMMIT "_s + repository.head() + u" 1"_s);
    // No file chosen yet: the commit diff shows nothing, and the layout line's last flag says so.
    EXPECT_EQ(probe.ask(u"history-contains parse two"_s), u"ORVO_HISTORY_CONTAINS 0"_s);
    EXPECT_TRUE(probe.ask(u"desktop-state"_s).endsWith(u" False False"_s));
    // The file's display lines are the lines of git's one hunk, below its head.
    const QStringList patch
        = repository.git({ u"show"_s, u"--format="_s, u"HEAD"_s, u"--"_s, u"three.txt"_s }).text().split(u'\n');
    const qsizetype hunk = patch.indexOf(QRegularExpression(u"@@ .*"_s));
    ASSERT_GE(hunk, 0);
    EXPECT_EQ(probe.ask(u"history-file 0"_s), u"ORVO_COMMIT_DIFF "_s + QString::number(patch.size() - hunk - 1));
    EXPECT_EQ(probe.ask(u"history-contains parse two"_s), u"ORVO_HISTORY_CONTAINS 1"_s);
    EXPECT_EQ(probe.ask(u"history-contains parse three"_s), u"ORVO_HISTORY_CONTAINS 0"_s);
    // The file chosen in the commit's details is the layout line's last flag; none is chosen on the status page.
    EXPECT_TRUE(probe.ask(u"desktop-state"_s).endsWith(u" False True"_s));
    // Outside the commit's files the step fails without a line; the loop goes on.
    probe.send(u"history-file 1"_s);
    EXPECT_EQ(probe.ask(u"ping"_s), u"ORVO_DISPATCH_ACK"_s);
    EXPECT_EQ(probe.ask(u"search "_s + probeBase64("no such words")), u"ORVO_HISTORY 0 0 0 0"_s);
    EXPECT_EQ(probe.ask(u"search-start "_s + probeBase64("two files")), u"ORVO_SEARCH_STARTED"_s);
    // The started read ends by itself.
    QString state;
    const QDeadlineTimer limit(std::chrono::seconds(30));
    while (!state.endsWith(u" 0"_s) && !limit.hasExpired()) {
        state = probe.ask(u"history-state"_s);
        QThread::msleep(20);
    }
    EXPECT_EQ(state, u"ORVO_HISTORY 1 0 0 0"_s);

    // Bad arguments fail on the input thread; the loop goes on.
    EXPECT_EQ(probe.ask(u"history-select one"_s), u"ORVO_PROBE_ERROR history-select"_s);
    EXPECT_EQ(probe.ask(u"history-file 4294967296"_s), u"ORVO_PROBE_ERROR history-file"_s);
    EXPECT_EQ(probe.ask(u"search !!!"_s), u"ORVO_PROBE_ERROR search"_s);
    EXPECT_EQ(probe.ask(u"ping"_s), u"ORVO_DISPATCH_ACK"_s);

    QString line = probe.ask(u"quit"_s);
    if (line == u"ORVO_WINDOW_CLOSING ApplicationShutdown True True"_s)
        line = probe.next().value_or(QString());
    EXPECT_EQ(line, u"ORVO_WINDOW_CLOSING ApplicationShutdown True False"_s);
    EXPECT_EQ(probe.exitCode(), 0) << probe.errors().toStdString();
}

} // namespace
} // namespace Orvo::Tests
