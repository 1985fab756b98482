// Fetch, Pull and Push on the workspace's tool bar, alone in a real window offscreen over a head-less shell whose
// repository has a real bare remote: the labels and tips they carry, real clicks, and Ctrl+Shift+F, Ctrl+Shift+L
// and Ctrl+Shift+P through the window's shortcuts.

#include "Desktop/Behaviors/ShortcutMap.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Sync/SyncPanelRig.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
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
    Desktop::ShortcutMap::install(view.window(), [&sync] { return sync.shell.shell.get(); }, {});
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
} // namespace Orvo::Tests
