// Fetch, Pull and Push on the workspace's tool bar, alone in a real window offscreen over a head-less shell whose
// repository has a real bare remote: the labels and tips they carry, real clicks, and Ctrl+Shift+F, Ctrl+Shift+L
// and Ctrl+Shift+P through the window's shortcuts.

#include "Desktop/Behaviors/ShortcutMap.h"
#include "Desktop/Views/ShellShortcuts.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Sync/SyncPanelRig.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Orvo::Tests::SyncToolBarTests {
namespace {

QVariantMap toolBarOf(const SyncPanelRig& sync)
{
    return { { u"shell"_s, QVariant::fromValue<QObject*>(sync.shell.shell.get()) } };
}

// Waits until the panel's transfer and the reads after it have ended.
void settleTransfer(SyncPanelRig& sync, ViewRig& view)
{
    ASSERT_TRUE(runUntil([&] {
        return !sync.shell.repository().isWriting() && !sync.shell.repository().isBusy() && !sync.remotes().isReading();
    }));
    sync.settle();
    view.settle();
}

TEST(SyncToolBarTest, TheButtonsShowTheCountsAndWhereAPushGoes)
{
    SyncPanelRig sync;
    sync.open();
    ViewRig view(u"WorkspaceToolBar"_s, toolBarOf(sync));
    EXPECT_EQ(view.text(u"FetchButton"_s), u"Fetch"_s);
    // The automatic fetch runs every minute until the user chooses otherwise; the tip follows the choice.
    EXPECT_EQ(view.item(u"FetchButton"_s)->property("toolTip").toString(),
        u"Fetch (Ctrl+Shift+F) · Orvo also fetches every minute"_s);
    ViewModels::AutoFetchViewModel& autoFetch = sync.shell.autoFetch;
    EXPECT_EQ(autoFetch.optionLabels(),
        (QStringList { u"Off"_s, u"Every minute"_s, u"Every 5 minutes"_s, u"Every 15 minutes"_s }));
    autoFetch.setSelectedIndex(2);
    EXPECT_EQ(autoFetch.selectedIndex(), 2);
    EXPECT_EQ(view.item(u"FetchButton"_s)->property("toolTip").toString(),
        u"Fetch (Ctrl+Shift+F) · Orvo also fetches every 5 minutes"_s);
    autoFetch.setSelectedIndex(0);
    EXPECT_EQ(view.item(u"FetchButton"_s)->property("toolTip").toString(), u"Fetch (Ctrl+Shift+F)"_s);
    EXPECT_EQ(view.text(u"PullButton"_s), u"Pull"_s);
    EXPECT_EQ(view.item(u"PullButton"_s)->property("toolTip").toString(),
        u"Fetch and merge the selected branch. Requires clean working files and index (Ctrl+Shift+L)."_s);
    EXPECT_EQ(view.text(u"PushButton"_s), u"Push"_s);
    EXPECT_EQ(view.item(u"PushButton"_s)->property("toolTip").toString(),
        u"main → refs/heads/main\n"_s + sync.remote->root());

    sync.local.commitFile(u"c.txt"_s, "c\n", u"Local"_s);
    sync.pushFromElsewhere();
    sync.local.git({ u"fetch"_s, u"-q"_s, u"origin"_s });
    sync.refresh();
    view.settle();
    EXPECT_EQ(view.text(u"PullButton"_s), u"Pull · 1"_s);
    EXPECT_EQ(view.text(u"PushButton"_s), u"Push · 1"_s);
    EXPECT_TRUE(view.item(u"PushButton"_s)->property("pending").toBool());
}

TEST(SyncToolBarTest, APasswordInTheRemotesAddressIsNeverShownInThePushTip)
{
    SyncPanelRig sync;
    sync.local.git(
        { u"remote"_s, u"set-url"_s, u"--push"_s, u"origin"_s, u"https://alice:s3cret@127.0.0.1:9/app.git"_s });
    sync.open();
    ViewRig view(u"WorkspaceToolBar"_s, toolBarOf(sync));
    const QString tip = view.item(u"PushButton"_s)->property("toolTip").toString();
    EXPECT_FALSE(tip.contains(u"s3cret"_s)) << tip.toStdString();
    EXPECT_TRUE(tip.contains(u"127.0.0.1:9/app.git"_s)) << tip.toStdString();
}

// The accessible name an item carries (its attached Accessible.name), or the empty text.
QString accessibleName(const QQuickItem* item)
{
    for (const QObject* child : item->children())
        if (QLatin1StringView(child->metaObject()->className()) == QLatin1StringView("QQuickAccessibleAttached"))
            return child->property("name").toString();
    return QString();
}

// The named buttons of the bar, left to right, shown or not (a button may sit in a frame of its own).
QStringList buttonOrder(const ViewRig& view)
{
    QStringList names;
    for (QQuickItem* child : view.view().childItems()) {
        QQuickItem* button = child;
        if (button->objectName().isEmpty() && !button->childItems().isEmpty())
            button = button->childItems().front();
        if (!button->objectName().isEmpty())
            names.append(button->objectName());
    }
    return names;
}

TEST(SyncToolBarTest, TheButtonsStandInOrderWithTheirNamesAndPullsTipShowsAlsoWhileItIsDisabled)
{
    SyncPanelRig sync;
    sync.open();
    ViewRig view(u"WorkspaceToolBar"_s, toolBarOf(sync));
    EXPECT_EQ(buttonOrder(view),
        (QStringList { u"OpenButton"_s, u"PullButton"_s, u"PushButton"_s, u"PublishButton"_s, u"FetchButton"_s,
            u"MergeButton"_s, u"RefreshButton"_s, u"StashButton"_s, u"CloseButton"_s }));
    // Each button's accessible name and, for those with a fixed one, its tip.
    const struct {
        QString button;
        QString name;
        QString tip;
    } buttons[] = {
        { u"OpenButton"_s, u"Open"_s, u"Open (Ctrl+O)"_s },
        { u"PullButton"_s, u"Pull"_s, QString() },
        { u"PushButton"_s, u"Push"_s, QString() },
        { u"PublishButton"_s, u"Publish"_s, QString() },
        { u"FetchButton"_s, u"Fetch"_s, QString() },
        { u"MergeButton"_s, u"Merge"_s, u"Merge one branch into another (Ctrl+Shift+M)"_s },
        { u"RefreshButton"_s, u"Refresh"_s, u"Refresh (F5)"_s },
        { u"StashButton"_s, u"Stash"_s, u"Stash changes (Ctrl+Shift+K)"_s },
        { u"CloseButton"_s, u"Close"_s, u"Close (Ctrl+W)"_s },
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.button.toStdString());
        QQuickItem* item = view.item(button.button);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(accessibleName(item), button.name);
        EXPECT_EQ(item->property("text").toString(), button.name);
        if (!button.tip.isEmpty()) {
            EXPECT_EQ(item->property("toolTip").toString(), button.tip);
        }
    }
    // Exactly one of Push and Publish: the branch has its home on the remote.
    EXPECT_TRUE(view.item(u"PushButton"_s)->isVisible());
    EXPECT_FALSE(view.item(u"PublishButton"_s)->isVisible());

    // Under the pointer, the enabled button shows its own tip.
    QQuickItem* pull = view.item(u"PullButton"_s);
    auto* disabledTip = view.view().findChild<QObject*>(u"PullButtonDisabledToolTip"_s);
    ASSERT_NE(disabledTip, nullptr);
    ASSERT_TRUE(pull->isEnabled());
    QTest::mouseMove(&view.window(), centreOf(*pull));
    // Made when the pointer first rests on the button.
    auto* tip = view.view().findChild<QObject*>(u"PullButtonToolTip"_s);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(runUntil([&] { return tip->property("visible").toBool(); }));
    EXPECT_FALSE(disabledTip->property("visible").toBool());
    QTest::mouseMove(&view.window(), centreOf(*view.item(u"CloseButton"_s)));
    EXPECT_TRUE(runUntil([&] { return !tip->property("visible").toBool(); }));

    // The pushed commit is rewritten: pulling is off, and the tip that says why still shows under the pointer.
    sync.local.write(u"a.txt"_s, "a, amended\n");
    sync.local.git({ u"commit"_s, u"-q"_s, u"-a"_s, u"--amend"_s, u"-m"_s, u"First, amended"_s });
    sync.refresh();
    view.settle();
    ASSERT_FALSE(pull->isEnabled());
    QTest::mouseMove(&view.window(), centreOf(*pull));
    EXPECT_TRUE(runUntil([&] { return disabledTip->property("visible").toBool(); }));
    EXPECT_EQ(disabledTip->property("text").toString(),
        u"Pull is off: this branch was rewritten after it was pushed, so pulling would merge its old commits from "
        "origin/main back in. To replace origin/main, use Force push with lease in File status."_s);
}

// A transfer started from the tool bar, by a click or by its key.
struct ToolBarCase {
    const char* name;
    QString button;
    Qt::Key key;
    std::function<void(SyncPanelRig&)> prepare;
    // The refs main, origin/main and the remote's main must then name the same commit as the remote's main.
    bool localFollows;
};

// Numbers the files each round adds.
int files = 0;

void PrintTo(const ToolBarCase& toolBar, std::ostream* out)
{
    *out << toolBar.name;
}

class SyncToolBarTransferTest : public testing::TestWithParam<ToolBarCase> { };

TEST_P(SyncToolBarTransferTest, AClickAndTheKeyEachMoveTheRefsAsGitWould)
{
    const ToolBarCase& toolBar = GetParam();
    SyncPanelRig sync;
    sync.open();
    ViewRig view(u"WorkspaceToolBar"_s, toolBarOf(sync));
    Desktop::ShortcutMap::install(
        view.window(), Desktop::shellShortcuts([&sync] { return sync.shell.shell.get(); }), {});
    for (const bool byKey : { false, true }) {
        SCOPED_TRACE(byKey ? "by its key" : "by a click");
        const QString localBefore = SyncPanelRig::idOf(sync.local, u"refs/heads/main"_s);
        toolBar.prepare(sync);
        sync.refresh();
        view.settle();
        if (byKey)
            pressKey(view.window(), toolBar.key, Qt::ControlModifier | Qt::ShiftModifier);
        else
            ASSERT_TRUE(view.click(toolBar.button));
        settleTransfer(sync, view);
        const QString remoteMain = SyncPanelRig::idOf(*sync.remote, u"refs/heads/main"_s);
        EXPECT_EQ(SyncPanelRig::idOf(sync.local, u"refs/remotes/origin/main"_s), remoteMain);
        EXPECT_EQ(
            SyncPanelRig::idOf(sync.local, u"refs/heads/main"_s), toolBar.localFollows ? remoteMain : localBefore);
        EXPECT_EQ(sync.local.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
        // Pulled or not, the next round starts level with the remote.
        sync.local.tryGit({ u"merge"_s, u"-q"_s, u"--ff-only"_s, u"origin/main"_s });
    }
}

INSTANTIATE_TEST_SUITE_P(Transfers, SyncToolBarTransferTest,
    testing::Values(
        ToolBarCase { "Fetch", u"FetchButton"_s, Qt::Key_F,
            [](SyncPanelRig& sync) { sync.pushFromElsewhere(u"f"_s + QString::number(++files) + u".txt"_s); }, false },
        ToolBarCase { "Pull", u"PullButton"_s, Qt::Key_L,
            [](SyncPanelRig& sync) { sync.pushFromElsewhere(u"l"_s + QString::number(++files) + u".txt"_s); }, true },
        ToolBarCase { "Push", u"PushButton"_s, Qt::Key_P,
            [](SyncPanelRig& sync) {
                sync.local.commitFile(u"p"_s + QString::number(++files) + u".txt"_s, "p\n", u"Local"_s);
            },
            true }),
    [](const testing::TestParamInfo<ToolBarCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests::SyncToolBarTests
