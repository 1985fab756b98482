// The whole window over a repository whose origin is a real bare repository: the sidebar's sync panel with its busy
// strip, and More → Remotes opening the remotes dialog, which Escape closes.

#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Sync/RemoteSettingsViewModel.h"
#include "ViewModels/Sync/SyncViewModel.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// Whether a busy strip under the item still waits for its sweep to end before it hides.
bool anyHidePending(QQuickItem* item)
{
    if (item->property("hidePending").toBool())
        return true;
    for (QQuickItem* child : item->childItems())
        if (anyHidePending(child))
            return true;
    return false;
}

TEST(SyncWindowTest, TheSidebarShowsTheSyncPanelAndMoreOpensTheRemotes)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    const TestRepository origin = TestRepository::bare();
    folder.git({ u"remote"_s, u"add"_s, u"origin"_s, origin.root() });
    folder.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"main"_s });
    ShellWindowRig rig;
    rig.remember(folder.root());
    rig.composition->show();
    ASSERT_TRUE(runUntil([&] {
        ViewModels::SyncViewModel* sync = rig.shell().sync();
        return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy() && sync
            && sync->hasState() && !sync->isSyncBusy();
    }));
    QQuickWindow& window = rig.window().window();
    window.requestActivate();
    settleWindow(window);
    EXPECT_TRUE(reachable(rig.item(u"SyncBranchSelector"_s), u"SyncBranchSelector"_s));
    EXPECT_EQ(rig.item(u"SyncCountsText"_s)->property("text").toString(), u"↑ 0 ahead  ·  ↓ 0 behind"_s);
    ASSERT_NE(rig.item(u"SyncBusyBar"_s), nullptr);
    EXPECT_FALSE(rig.item(u"SyncBusyBar"_s)->property("isActive").toBool());

    ASSERT_TRUE(click(rig.item(u"MoreButton"_s), u"MoreButton"_s));
    QQuickItem* remotes = rig.item(u"RemotesMenuItem"_s);
    ASSERT_TRUE(runUntil([&] { return remotes != nullptr && remotes->isVisible() && remotes->height() > 0; }));
    ASSERT_TRUE(click(remotes, u"RemotesMenuItem"_s));
    ASSERT_TRUE(runUntil([&] { return rig.shell().dialogs().remoteSettings->isOpen(); }));
    settleWindow(window);
    QQuickItem* dialog = rig.item(u"RemotesOverlay"_s);
    ASSERT_TRUE(dialog != nullptr && dialog->isVisible());
    EXPECT_TRUE(reachable(rig.item(u"NewRemoteNameEditor"_s), u"NewRemoteNameEditor"_s));
    pressKey(window, Qt::Key_Escape);
    EXPECT_TRUE(runUntil([&] { return !rig.shell().dialogs().remoteSettings->isOpen(); }));
    // The busy strips finish the sweep they are in before the window goes.
    EXPECT_TRUE(runUntil([&] { return !anyHidePending(window.contentItem()); }));
}

} // namespace
} // namespace Orvo::Tests
