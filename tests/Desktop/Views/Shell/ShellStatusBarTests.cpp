// The status bar alone over a head-less shell's view model: the real workbench and status bar state over a settings
// folder of their own.

#include "Desktop/Views/ViewRig.h"
#include "ViewModels/Shell/ShellRig.h"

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

} // namespace
} // namespace Orvo::Tests
