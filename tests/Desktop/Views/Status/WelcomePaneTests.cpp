// The welcome pane alone over a head-less shell's open command.

#include "Desktop/Views/ViewRig.h"
#include "ViewModels/Shell/ShellRig.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

class WelcomePaneTest : public ::testing::Test {
protected:
    HeadlessShell shell;
    ViewRig rig { QStringLiteral("WelcomePane"),
        { { QStringLiteral("openCommand"),
            QVariant::fromValue(static_cast<ViewModels::Command*>(shell.shell->openCommand())) } } };
};

TEST_F(WelcomePaneTest, TheWelcomeButtonIsDisabledWhileTheOpenCommandCannotRun)
{
    QQuickItem* open = rig.item(QStringLiteral("WelcomeOpenButton"));
    EXPECT_TRUE(open->isEnabled());
    shell.repository().setIsWriting(true);
    rig.settle();
    EXPECT_FALSE(open->isEnabled());
    EXPECT_FALSE(rig.click(QStringLiteral("WelcomeOpenButton")));
    EXPECT_NE(shell.navigator.section(), Domain::WorkspaceSection::Repositories);
    shell.repository().setIsWriting(false);
    rig.settle();
    EXPECT_TRUE(open->isEnabled());
}

TEST_F(WelcomePaneTest, ItsTextsAreShownAndItsButtonShowsTheRepositoryList)
{
    const QStringList texts = shownTexts(&rig.view());
    for (const QString& expected : { QStringLiteral("A clear view of your changes"),
             QStringLiteral(
                 "Open an existing Git repository to see your branch, staged files and working tree changes."),
             QStringLiteral("Open repository…"), QStringLiteral("Local files · no account required") })
        EXPECT_TRUE(texts.contains(expected))
            << expected.toStdString() << " is not shown; shown: " << texts.join(QStringLiteral(" | ")).toStdString();
    ASSERT_NE(shell.navigator.section(), Domain::WorkspaceSection::Repositories);
    ASSERT_TRUE(rig.click(QStringLiteral("WelcomeOpenButton")));
    EXPECT_EQ(shell.navigator.section(), Domain::WorkspaceSection::Repositories);
}

} // namespace
} // namespace Orvo::Tests
