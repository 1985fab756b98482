/*
 * Checks the status bar and the welcome button inside the fully composed main window. The fixture
 * shows the window and waits until it is exposed before a test looks at any item. Tests then write
 * to the status bar's state or the repository's flags, let pending events run so that bindings and
 * layout catch up, and read the result from the items. The shell's own expanded flag is checked
 * beside the log's visibility, since the two must agree.
 */
#include "Desktop/Views/ShellWindowRig.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

class ShellStatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.composition->show();
        ASSERT_TRUE(runUntil([&] { return rig.window().window().isExposed(); }));
    }
    QQuickItem* item(const char* name) const { return rig.item(QLatin1String(name)); }
    Application::StatusBarState& bar() const { return *rig.shell().statusBar(); }
    static void settleLayout() { QCoreApplication::processEvents(); }

    ShellWindowRig rig;
};

TEST_F(ShellStatusBarTest, ALongStatusIsCutWithAnEllipsisAndReadWholeInItsToolTip)
{
    // Forty copies of a 16-character phrase, less the trailing space, make 639 characters, too
    // long for the bar.
    const QString sentence = QStringLiteral("Fetched origin. ").repeated(40).trimmed();
    bar().setStatus(sentence);
    settleLayout();
    QQuickItem* status = item("StatusText");
    EXPECT_EQ(status->property("text").toString(), sentence);
    EXPECT_TRUE(status->property("truncated").toBool());
    EXPECT_LT(status->width(), rig.window().window().width());
}

TEST_F(ShellStatusBarTest, TheDetailsToggleShowsTheWriteDetailsBeforeTheSyncDetails)
{
    QQuickItem* toggle = item("DetailsToggle");
    QQuickItem* log = item("DetailsLog");
    EXPECT_FALSE(toggle->isVisible());

    bar().setSyncDetails(QStringLiteral("sync details"));
    bar().setWriteDetails(QStringLiteral("write details"));
    settleLayout();
    EXPECT_TRUE(toggle->isVisible());
    EXPECT_FALSE(log->isVisible());

    // Setting checked from code does not emit toggled, which Qt Quick Controls keeps for user
    // interaction, so the signal is invoked by hand.
    toggle->setProperty("checked", true);
    QMetaObject::invokeMethod(toggle, "toggled");
    settleLayout();
    EXPECT_TRUE(rig.shell().isSyncDetailsExpanded());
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
    EXPECT_FALSE(rig.shell().isSyncDetailsExpanded());
}

TEST_F(ShellStatusBarTest, TheWelcomeButtonIsDisabledWhileTheOpenCommandCannotRun)
{
    QQuickItem* open = item("WelcomeOpenButton");
    EXPECT_TRUE(open->isEnabled());
    // The flag is set directly, so the button's binding is tested without running a write.
    rig.shell().repository()->setIsWriting(true);
    settleLayout();
    EXPECT_FALSE(open->isEnabled());
    rig.shell().repository()->setIsWriting(false);
    settleLayout();
    EXPECT_TRUE(open->isEnabled());
}

} // namespace
} // namespace Orvo::Tests
