// The status bar alone over a head-less shell's view model: the real workbench and status bar state over a settings
// folder of their own.

#include "Desktop/Views/ViewRig.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Support/TestRepository.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QFontMetricsF>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

class ShellStatusBarTest : public ::testing::Test {
protected:
    QQuickItem* item(const char* name) const { return rig.item(QLatin1String(name)); }
    Application::StatusBarState& bar() const { return *shell.shell->statusBar(); }
    void settleLayout() { rig.settle(); }

    HeadlessShell shell;
    ViewRig rig { QStringLiteral("ShellStatusBar"),
        { { QStringLiteral("shell"), QVariant::fromValue<QObject*>(shell.shell.get()) } } };
};

TEST_F(ShellStatusBarTest, ALongStatusIsCutWithAnEllipsisAndReadWholeInItsToolTip)
{
    const QString sentence = QStringLiteral("Fetched origin. ").repeated(40).trimmed();
    bar().setStatus(sentence);
    settleLayout();
    QQuickItem* status = item("StatusText");
    EXPECT_EQ(status->property("text").toString(), sentence);
    EXPECT_TRUE(status->property("truncated").toBool());
    EXPECT_LT(status->width(), rig.window().width());
}

TEST_F(ShellStatusBarTest, TheDetailsToggleShowsTheWriteDetailsBeforeTheSyncDetails)
{
    QQuickItem* toggle = item("DetailsToggle");
    QQuickItem* log = item("DetailsLog");
    EXPECT_FALSE(toggle->isVisible());
    EXPECT_FALSE(rig.click(QStringLiteral("DetailsToggle")));

    bar().setSyncDetails(QStringLiteral("sync details"));
    bar().setWriteDetails(QStringLiteral("write details"));
    settleLayout();
    EXPECT_TRUE(toggle->isVisible());
    EXPECT_FALSE(log->isVisible());

    ASSERT_TRUE(rig.click(QStringLiteral("DetailsToggle")));
    settleLayout();
    EXPECT_TRUE(shell.shell->isSyncDetailsExpanded());
    EXPECT_TRUE(log->isVisible());
    EXPECT_TRUE(shownTexts(log).contains(QStringLiteral("write details")));

    bar().setWriteDetails(QString());
    settleLayout();
    EXPECT_TRUE(shownTexts(log).contains(QStringLiteral("sync details")));

    // No details left: the log closes with the toggle.
    bar().setSyncDetails(QString());
    settleLayout();
    EXPECT_FALSE(toggle->isVisible());
    EXPECT_FALSE(log->isVisible());
    EXPECT_FALSE(shell.shell->isSyncDetailsExpanded());
}

// A second click on the toggle folds the log away again.
TEST_F(ShellStatusBarTest, TheDetailsToggleFoldsTheLogAgain)
{
    bar().setWriteDetails(QStringLiteral("write details"));
    ASSERT_TRUE(rig.click(QStringLiteral("DetailsToggle")));
    settleLayout();
    ASSERT_TRUE(item("DetailsLog")->isVisible());

    ASSERT_TRUE(rig.click(QStringLiteral("DetailsToggle")));
    settleLayout();
    EXPECT_FALSE(shell.shell->isSyncDetailsExpanded());
    EXPECT_FALSE(item("DetailsLog")->isVisible());
    EXPECT_TRUE(item("DetailsToggle")->isVisible());
}

// Markup in the status line (an image a status once held, a branch named like markup) stays text: the line and its
// tool tip show it as written, and nothing is fetched for it.
TEST_F(ShellStatusBarTest, MarkupInTheStatusIsShownAsWrittenAndFetchesNothing)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&connections] { ++connections; });
    const QString sentence = QStringLiteral("On <b>x</b> <img src=http://127.0.0.1:%1/x.png>").arg(server.serverPort());
    bar().setStatus(sentence);
    settleLayout();

    QQuickItem* status = item("StatusText");
    QTest::mouseMove(&rig.window(), centreOf(*status));
    auto* tip = rig.view().findChild<QObject*>(QStringLiteral("StatusToolTip"));
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(runUntil([tip] { return tip->property("opened").toBool(); }));
    auto* tipText = tip->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(tipText, nullptr);
    settleLayout();
    // Long enough for a fetch the text asked for to reach the server.
    QTest::qWait(500);
    EXPECT_EQ(connections, 0);

    for (QQuickItem* shown : { status, tipText }) {
        EXPECT_EQ(shown->property("text").toString(), sentence);
        EXPECT_EQ(shown->property("textFormat").toInt(), 0 /* Text.PlainText */);
    }
    // The tool tip draws the whole text, angle brackets and all.
    const QFontMetricsF metrics(tipText->property("font").value<QFont>());
    EXPECT_NEAR(tipText->property("implicitWidth").toReal(), metrics.horizontalAdvance(sentence), 1);
}

// A branch named like markup, switched to: the status line that says so shows its name with its angle brackets.
TEST(ShellStatusBarOverARepository, ABranchNamedLikeMarkupShowsItsAngleBrackets)
{
    const QString branch = QStringLiteral("<b>x</b>");
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
    TestRepository::runGit(repository.root(), { QStringLiteral("branch"), branch });
    HeadlessShell shell;
    ViewRig rig { QStringLiteral("ShellStatusBar"),
        { { QStringLiteral("shell"), QVariant::fromValue<QObject*>(shell.shell.get()) } } };
    shell.open(repository.root());
    ASSERT_TRUE(runUntil([&] { return !shell.repository().isBusy(); }));
    const auto switched = awaitOnThisThread(
        shell.repository().writer().runBuiltAsync([branch](const Application::RepositoryWriter::Snapshot& snapshot) {
            return Domain::GitWriteRequest { Domain::BranchRequest { .common = { .expected = snapshot },
                .branch = { .name = branch },
                .action = Domain::BranchAction::Switch } };
        }));
    ASSERT_FALSE(switched.failure);
    ASSERT_TRUE(runUntil([&] { return !shell.repository().isBusy(); }));
    rig.settle();
    const QString status = shell.shell->statusBar()->status();
    ASSERT_TRUE(status.contains(branch)) << status.toStdString();

    QQuickItem* line = rig.item(QStringLiteral("StatusText"));
    EXPECT_EQ(line->property("text").toString(), status);
    EXPECT_EQ(line->property("textFormat").toInt(), 0 /* Text.PlainText */);
    QTest::mouseMove(&rig.window(), centreOf(*line));
    auto* tip = rig.view().findChild<QObject*>(QStringLiteral("StatusToolTip"));
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(runUntil([tip] { return tip->property("opened").toBool(); }));
    auto* tipText = tip->property("contentItem").value<QQuickItem*>();
    EXPECT_EQ(tipText->property("text").toString(), status);
    const QFontMetricsF metrics(tipText->property("font").value<QFont>());
    EXPECT_NEAR(tipText->property("implicitWidth").toReal(), metrics.horizontalAdvance(status), 1);
}

} // namespace
} // namespace Orvo::Tests
