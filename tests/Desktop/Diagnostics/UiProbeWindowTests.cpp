#include "Application/Live/LayoutPreferences.h"
#include "Application/Shell/Workbench.h"
#include "Desktop/Diagnostics/Preview/SyntheticPreview.h"
#include "Desktop/Diagnostics/Probe/UiProbeSession.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TaskWaiting.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace Orvo::Tests {
namespace {

// Standard output of this process caught in a file, readable at any moment, and standard input replaced by an empty
// pipe (the probe's input thread meets its end at once), both until destruction.
class ProbeStreams {
public:
    ProbeStreams()
        : file_(std::tmpfile())
        , savedOutput_(::dup(STDOUT_FILENO))
        , savedInput_(::dup(STDIN_FILENO))
    {
        std::fflush(stdout);
        ::dup2(::fileno(file_), STDOUT_FILENO);
        int ends[2];
        if (::pipe(ends) == 0) {
            ::close(ends[1]);
            ::dup2(ends[0], STDIN_FILENO);
            ::close(ends[0]);
        }
    }
    ~ProbeStreams()
    {
        std::fflush(stdout);
        const QByteArray written = all();
        ::dup2(savedOutput_, STDOUT_FILENO);
        // What the test program itself wrote meanwhile (its failures) goes out after all.
        for (const QByteArray& line : written.split('\n'))
            if (!line.startsWith("ORVO_") && !line.isEmpty())
                std::printf("%s\n", line.constData());
        std::fflush(stdout);
        ::dup2(savedInput_, STDIN_FILENO);
        ::close(savedOutput_);
        ::close(savedInput_);
        std::fclose(file_);
    }
    ProbeStreams(const ProbeStreams&) = delete;
    ProbeStreams& operator=(const ProbeStreams&) = delete;

    // Every marker line written so far.
    QStringList lines() const
    {
        std::fflush(stdout);
        return QString::fromUtf8(all())
            .split(u'\n', Qt::SkipEmptyParts)
            .filter(QRegularExpression(QStringLiteral("^ORVO_")));
    }

private:
    QByteArray all() const
    {
        QByteArray text;
        char buffer[4096];
        off_t at = 0;
        for (ssize_t count = 0; (count = ::pread(::fileno(file_), buffer, sizeof buffer, at)) > 0; at += count)
            text.append(buffer, count);
        return text;
    }

    std::FILE* file_;
    int savedOutput_;
    int savedInput_;
};

class UiProbeWindow : public testing::Test {
protected:
    UiProbeWindow()
        : preview(rig.shell())
    {
        Desktop::UiProbeSession::attach(
            rig.window(), rig.shell(), preview, [this](int exitCode) { exitCodes.append(exitCode); });
        rig.composition->show();
        settleWindow(rig.window().window());
    }

    ProbeStreams streams;
    ShellWindowRig rig;
    Desktop::SyntheticPreview preview;
    QList<int> exitCodes;
};

TEST_F(UiProbeWindow, AnF8ThatNoControlTookIsAcknowledgedAfterTheInputEnded)
{
    QQuickWindow& window = rig.window().window();
    // The input thread has met the end of its input by now; the window stays and answers.
    pressKey(window, Qt::Key_F8);
    pressKey(window, Qt::Key_F9);
    pressKey(window, Qt::Key_A);
    EXPECT_EQ(streams.lines(), QStringList { QStringLiteral("ORVO_INPUT_ACK") });
    // With the focus on a control inside that does not take F8, the key comes up to the window.
    QQuickItem* bar = rig.item(QStringLiteral("ShellStatusBar"));
    ASSERT_NE(bar, nullptr);
    bar->forceActiveFocus();
    ASSERT_TRUE(bar->hasActiveFocus());
    pressKey(window, Qt::Key_F8);
    EXPECT_EQ(streams.lines(), (QStringList { QStringLiteral("ORVO_INPUT_ACK"), QStringLiteral("ORVO_INPUT_ACK") }));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(UiProbeWindow, EveryClosingAttemptWritesItsLineWithTheShellsAnswer)
{
    // A layout change waits for its save: the shell refuses the first attempt and closes once the save is done.
    rig.shell().features().workbench->layout().setThemeIndex(2);
    rig.window().window().close();
    EXPECT_EQ(streams.lines(), QStringList { QStringLiteral("ORVO_WINDOW_CLOSING WindowClosing False True") });
    EXPECT_TRUE(runUntil([this] { return streams.lines().size() == 2; }));
    EXPECT_EQ(streams.lines(),
        (QStringList { QStringLiteral("ORVO_WINDOW_CLOSING WindowClosing False True"),
            QStringLiteral("ORVO_WINDOW_CLOSING WindowClosing False False") }));
    EXPECT_FALSE(rig.window().window().isVisible());
    EXPECT_EQ(exitCodes, QList<int>());
}

TEST_F(UiProbeWindow, ThePreviewShowsItsListsInTheWorkspaceAndTheFirstToggleHidesThemAgain)
{
    preview.toggle();
    settleWindow(rig.window().window());
    QQuickItem* files = rig.item(QStringLiteral("FilesList"));
    ASSERT_NE(files, nullptr);
    ASSERT_NE(rig.item(QStringLiteral("DiffList")), nullptr);
    EXPECT_FALSE(rig.item(QStringLiteral("Workspace"))->isVisible());
    EXPECT_EQ(rig.shell().statusBar()->status(), QStringLiteral("SYNTHETIC DATA · 10,000 files / 50,000 diff lines"));
    EXPECT_EQ(files->property("count").toInt(), 10'000);
    // A list that makes only the rows in view.
    QList<QQuickItem*> rows;
    for (QQuickItem* item : findItems(files, QString()))
        if (item->property("rowText").isValid())
            rows.append(item);
    EXPECT_GT(rows.size(), 0);
    EXPECT_LT(rows.size(), 200);
    const QStringList texts = shownTexts(files);
    ASSERT_TRUE(texts.contains(QStringLiteral("sample/folder-000/file-00000.cs"))) << texts.join(u',').toStdString();
    // A real click on the first row selects its file.
    QQuickItem* firstRow = nullptr;
    for (QQuickItem* row : rows)
        if (row->property("index").toInt() == 0)
            firstRow = row;
    ASSERT_TRUE(click(firstRow, QStringLiteral("first file row")));
    ASSERT_TRUE(preview.selectedFile().has_value());
    EXPECT_EQ(preview.selectedFile()->number, 1);

    preview.toggle();
    settleWindow(rig.window().window());
    EXPECT_FALSE(rig.item(QStringLiteral("PreviewView"))->isVisible());
    EXPECT_EQ(rig.item(QStringLiteral("FilesList"))->property("count").toInt(), 0);
    EXPECT_FALSE(preview.selectedFile().has_value());
    EXPECT_EQ(rig.shell().preview(), nullptr);
    EXPECT_EQ(rig.shell().statusBar()->status(), QStringLiteral("Ready · Open a local repository to begin"));
}

} // namespace
} // namespace Orvo::Tests
