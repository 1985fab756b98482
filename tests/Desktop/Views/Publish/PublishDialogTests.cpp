// The publish dialog alone over the publish view model of a repository opened on the real application layer, driven
// by real clicks and keys: what each mode shows, the links between the modes, the focus each mode takes, the
// sentences under the fields, and real publishes to bare repositories that close the dialog with the branch tracking
// its new remote; the tool bar's Publish button that opens it.

#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Publish/PublishRig.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

class PublishDialogViewTest : public ::testing::Test {
protected:
    // Opens the repository (with the remote added first, when asked), builds the dialog over its view model and
    // opens it through the view model's command.
    void show(bool withRemote)
    {
        if (withRemote)
            publish.local.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.root() });
        publish.open();
        rig = std::make_unique<ViewRig>(u"PublishDialog"_s,
            QVariantMap { { u"viewModel"_s, QVariant::fromValue<QObject*>(&publish.publish()) } }, QSize(900, 800));
        EXPECT_FALSE(rig->view().isVisible());
        publish.openDialog();
        rig->settle();
        ASSERT_TRUE(rig->view().isVisible());
    }
    bool visible(const QString& name) const
    {
        QQuickItem* item = rig->item(name);
        return item != nullptr && item->isVisible();
    }
    bool focused(const QString& name) const
    {
        return runUntil([&] { return rig->item(name) != nullptr && rig->item(name)->hasActiveFocus(); });
    }
    void type(const QString& text)
    {
        for (const QChar character : text)
            QTest::keyClick(&rig->window(), character.toLatin1());
        rig->settle();
    }

    PublishRig publish;
    TestRepository remote = TestRepository::bare();
    std::unique_ptr<ViewRig> rig;
};

TEST_F(PublishDialogViewTest, WithoutRemotesOrAccountsItPointsToTheSettingsAndPublishesToATypedAddress)
{
    show(false);
    EXPECT_EQ(rig->text(u"TitleText"_s), u"Publish repository"_s);
    EXPECT_EQ(rig->text(u"ConfirmPublishButton"_s), u"Publish repository"_s);
    EXPECT_TRUE(visible(u"PublishProviderModeButton"_s));
    EXPECT_TRUE(visible(u"PublishProviderPanel"_s));
    EXPECT_FALSE(visible(u"PublishUrlPanel"_s));
    EXPECT_EQ(rig->text(u"PublishEmptyMessage"_s),
        u"Add a GitHub or GitLab account in Settings → Integrations to create the repository from Orvo, or use an "
        "existing remote URL."_s);
    EXPECT_FALSE(visible(u"PublishNameEditor"_s));
    EXPECT_EQ(
        rig->text(u"PublishSummary"_s), u"Orvo will create the repository, add origin, and set main to track it."_s);
    EXPECT_EQ(rig->text(u"PublishPushCheck"_s), u"Push main after publishing"_s);
    EXPECT_FALSE(rig->item(u"ConfirmPublishButton"_s)->isEnabled());

    // The link switches to the address, whose editor takes the focus; a bad address says why and keeps the
    // button off.
    ASSERT_TRUE(rig->click(u"PublishSwitchToUrlLink"_s));
    EXPECT_TRUE(visible(u"PublishUrlPanel"_s));
    EXPECT_FALSE(visible(u"PublishProviderPanel"_s));
    EXPECT_TRUE(visible(u"PublishSwitchToProviderLink"_s));
    EXPECT_FALSE(visible(u"PublishUrlAccountSelector"_s));
    ASSERT_TRUE(focused(u"PublishUrlEditor"_s));
    type(u"a b"_s);
    EXPECT_EQ(rig->text(u"PublishRemoteError"_s), u"Enter one remote address without spaces."_s);
    EXPECT_FALSE(rig->item(u"ConfirmPublishButton"_s)->isEnabled());
    rig->press(Qt::Key_A, Qt::ControlModifier);
    rig->press(Qt::Key_Backspace);
    type(remote.root());
    EXPECT_FALSE(visible(u"PublishRemoteError"_s));
    EXPECT_EQ(rig->text(u"PublishSummary"_s), u"Orvo will add origin with this address and set main to track it."_s);
    ASSERT_TRUE(rig->item(u"ConfirmPublishButton"_s)->isEnabled());

    // Enter in the address publishes; the dialog closes once main tracks the new remote.
    rig->press(Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return !publish.publish().isPublishing() && !publish.draft().isOpen(); }));
    publish.settle();
    rig->settle();
    EXPECT_FALSE(rig->view().isVisible());
    EXPECT_EQ(publish.upstream(), u"origin/main"_s);
}

TEST_F(PublishDialogViewTest, WithARemoteItPublishesTheBranchThereAndOffersToCreateARepositoryInstead)
{
    show(true);
    EXPECT_EQ(rig->text(u"TitleText"_s), u"Publish branch"_s);
    EXPECT_EQ(rig->text(u"ConfirmPublishButton"_s), u"Publish branch"_s);
    EXPECT_FALSE(visible(u"PublishProviderModeButton"_s));
    EXPECT_TRUE(visible(u"PublishBranchPanel"_s));
    EXPECT_TRUE(visible(u"PublishCreateRepositoryLink"_s));
    EXPECT_FALSE(visible(u"PublishSwitchToUrlLink"_s));
    ASSERT_TRUE(focused(u"PublishRemoteSelector"_s));
    EXPECT_EQ(rig->item(u"PublishRemoteSelector"_s)->property("displayText").toString(), u"origin"_s);
    EXPECT_EQ(
        rig->item(u"PublishTargetSelector"_s)->property("displayText").toString(), u"main · new branch on origin"_s);
    EXPECT_FALSE(visible(u"PublishTargetWarning"_s));
    EXPECT_EQ(rig->text(u"PublishSummary"_s), u"Orvo will push main to origin/main and set it as the upstream."_s);

    // The link leads to a new repository, and Escape closes the dialog while nothing runs.
    ASSERT_TRUE(rig->click(u"PublishCreateRepositoryLink"_s));
    EXPECT_TRUE(visible(u"PublishProviderPanel"_s));
    EXPECT_TRUE(visible(u"PublishProviderModeButton"_s));
    rig->press(Qt::Key_Escape);
    EXPECT_FALSE(rig->view().isVisible());
    EXPECT_FALSE(publish.draft().isOpen());

    // Opened again it is back in branch mode; the confirm button publishes there.
    publish.openDialog();
    rig->settle();
    ASSERT_TRUE(visible(u"PublishBranchPanel"_s));
    ASSERT_TRUE(rig->click(u"ConfirmPublishButton"_s));
    ASSERT_TRUE(runUntil([&] { return !publish.publish().isPublishing() && !publish.draft().isOpen(); }));
    publish.settle();
    rig->settle();
    EXPECT_FALSE(rig->view().isVisible());
    EXPECT_EQ(publish.upstream(), u"origin/main"_s);
    EXPECT_EQ(
        remote.git({ u"rev-parse"_s, u"main"_s }).text(), publish.local.git({ u"rev-parse"_s, u"main"_s }).text());
}

// The tool bar offers Publish in Push's place while the branch has no upstream, and Publish opens the dialog; once the
// branch tracks a remote, Push is back.
TEST(PublishButtonTest, StandsInPushsPlaceUntilTheBranchTracksARemote)
{
    TestRepository local = TestRepository::inFolderNamed(u"shop"_s);
    local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    const TestRepository remote = TestRepository::bare();
    HeadlessShell shell;
    shell.open(local.root());
    ASSERT_NE(shell.current.publish, nullptr);
    ViewRig rig(
        u"WorkspaceToolBar"_s, { { u"shell"_s, QVariant::fromValue<QObject*>(shell.shell.get()) } }, QSize(1200, 80));
    rig.settle();
    EXPECT_TRUE(rig.item(u"PublishButton"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"PushButton"_s)->isVisible());
    EXPECT_EQ(rig.item(u"PublishButton"_s)->property("text").toString(), u"Publish"_s);

    ASSERT_TRUE(rig.click(u"PublishButton"_s));
    ASSERT_TRUE(runUntil([&] { return shell.current.publish->draft()->isOpen(); }));
    shell.current.publish->cancelPublishCommand()->execute();

    local.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.root() });
    local.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"main"_s });
    finish(shell.workbench.session().refreshAsync());
    rig.settle();
    EXPECT_FALSE(rig.item(u"PublishButton"_s)->isVisible());
    EXPECT_TRUE(rig.item(u"PushButton"_s)->isVisible());
}

} // namespace
} // namespace Orvo::Tests
