// The git setup prompt alone over its real view model and the real setup on a machine made of temporary folders,
// driven by real clicks and keys: the problem's sentence, a second problem replacing it in place, the download page,
// choosing git, and the close button and Escape dismissing it.

#include "Application/Setup/GitSetup.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/GitMachine.h"
#include "Support/TaskOutcomes.h"
#include "ViewModels/Setup/GitSetupViewModel.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

class GitSetupDialogTest : public ::testing::Test {
protected:
    GitSetupDialogTest()
    {
        prompt.setHostSource([this] { return &host; });
        EXPECT_EQ(failureText(awaitCompletion(setup.checkAsync({})).failure), "none");
        rig.settle();
    }

    GitMachine machine;
    Application::GitSetup setup { machine.installations(), machine.choices() };
    ViewModels::GitSetupViewModel prompt { setup };
    RecordingHost host;
    ViewRig rig { u"GitSetupDialog"_s, { { u"viewModel"_s, QVariant::fromValue<QObject*>(&prompt) } } };
};

TEST_F(GitSetupDialogTest, SaysWhatIsWrongAndChoosingAnotherFileReplacesTheSentenceInPlace)
{
    ASSERT_TRUE(rig.view().isVisible());
    EXPECT_EQ(rig.text(u"TitleText"_s), u"Orvo needs Git"_s);
    EXPECT_EQ(rig.text(u"SubtitleText"_s), u"Orvo works with the Git installed on this computer."_s);
    EXPECT_EQ(rig.text(u"GitSetupText"_s),
        u"No Git was found on this computer. Install Git 2.43 or newer, or choose the git you already have."_s);
    EXPECT_EQ(rig.text(u"ChooseGitButton"_s), u"Choose git"_s);
    EXPECT_EQ(rig.text(u"InstallGitButton"_s), u"Install Git"_s);

    ASSERT_TRUE(rig.click(u"InstallGitButton"_s));
    EXPECT_EQ(host.calls, QStringList { u"browser https://git-scm.com/downloads"_s });
    EXPECT_TRUE(rig.view().isVisible());

    machine.installImpostor(u"chosen"_s);
    host.gitPath = machine.gitIn(u"chosen"_s);
    QSignalSpy shown(&rig.view(), &QQuickItem::visibleChanged);
    ASSERT_TRUE(rig.click(u"ChooseGitButton"_s));
    ASSERT_TRUE(runUntil([this] { return rig.text(u"GitSetupText"_s).startsWith(u"The chosen file"_s); }));
    EXPECT_EQ(rig.text(u"GitSetupText"_s),
        u"The chosen file does not run as Git. Choose the git of a Git installation, or install Git."_s);
    EXPECT_EQ(shown.count(), 0);

    // A usable git picked elsewhere closes the prompt.
    machine.installGit(u"install"_s);
    host.gitPath = machine.gitIn(u"install"_s);
    ASSERT_TRUE(runUntil([this] { return rig.item(u"ChooseGitButton"_s)->isEnabled(); }));
    ASSERT_TRUE(rig.click(u"ChooseGitButton"_s));
    ASSERT_TRUE(runUntil([this] { return !rig.view().isVisible(); })) << prompt.text().toStdString();
    EXPECT_FALSE(prompt.isOpen());
}

TEST_F(GitSetupDialogTest, EscapeAndTheCloseButtonDismissIt)
{
    QSignalSpy dismissed(&prompt, &ViewModels::GitSetupViewModel::dismissed);
    ASSERT_TRUE(rig.view().hasActiveFocus());
    rig.press(Qt::Key_Escape);
    EXPECT_FALSE(rig.view().isVisible());
    EXPECT_EQ(dismissed.count(), 1);

    // Another problem found later opens it again; the close button closes it.
    machine.installVersion(u"path"_s, "2.30.0");
    EXPECT_EQ(failureText(awaitCompletion(setup.activatedAsync()).failure), "none");
    rig.settle();
    ASSERT_TRUE(rig.view().isVisible());
    EXPECT_EQ(rig.text(u"GitSetupText"_s),
        u"Git 2.30.0 at "_s + machine.gitIn(u"path"_s)
            + u" is older than Orvo works with. Install Git 2.43 or newer, or choose the git of a newer one."_s);
    ASSERT_TRUE(rig.click(u"CloseButton"_s));
    EXPECT_FALSE(rig.view().isVisible());
    EXPECT_EQ(dismissed.count(), 2);
}

} // namespace
} // namespace Orvo::Tests
