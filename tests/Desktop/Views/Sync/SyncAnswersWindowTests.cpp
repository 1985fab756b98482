// The composed window over a repository whose bare remote went away: a fetch that fails, the automatic one as well
// as the one asked for, says why in the sync panel under the counts, and Details shows that fetch's own log.

#include "Application/Live/StatusBarState.h"
#include "Application/Shell/Workbench.h"
#include "Application/Sync/AutoFetchModel.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Sync/SyncViewModel.h"

#include <QDir>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

class SyncAnswersWindow : public ::testing::Test {
protected:
    SyncAnswersWindow()
        : remote(TestRepository::bare())
    {
        local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.root() });
        local.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"main"_s });
        // Gone before the window starts: no fetch of it can have succeeded.
        if (!QDir().rename(remote.root(), away()))
            throw std::runtime_error("the remote could not be moved away");
        rig.remember(local.root());
        rig.composition->show();
        window().requestActivate();
        if (!runUntil([&] { return rig.shell().sync() != nullptr && rig.shell().sync()->hasState(); }))
            throw std::runtime_error("the sync state was not read");
        settleWindow(window());
    }
    ~SyncAnswersWindow() override { QDir().rename(away(), remote.root()); }
    QQuickWindow& window() const { return rig.window().window(); }
    ViewModels::SyncViewModel& sync() const { return *rig.shell().sync(); }
    QString away() const { return remote.root() + u".away"_s; }
    QString shown(const QString& name) const { return rig.shownText(name); }
    bool idle() const { return !rig.shell().repository()->isBusy() && !sync().isSyncBusy(); }

    TestRepository local;
    TestRepository remote;
    ShellWindowRig rig;
};

TEST_F(SyncAnswersWindow, AFailedFetchSaysWhyUnderTheCountsAndDetailsShowItsLog)
{
    const QString counts = shown(u"SyncCountsText"_s);
    ASSERT_EQ(counts, u"↑ 0 ahead  ·  ↓ 0 behind"_s);

    // The automatic fetch's first tick (unless the loop's own came first).
    ShellWindowRig::settle(rig.shell().features().workbench->autoFetch().tickAsync());
    ASSERT_TRUE(runUntil([&] { return idle() && !sync().fetchFailure().isEmpty(); }));
    settleWindow(window());

    const QString failure = sync().fetchFailure();
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(shown(u"SyncMessageText"_s), failure);
    EXPECT_EQ(shown(u"SyncCountsText"_s), counts);

    // The fetch the user asks for fails too, and says so in the same place; Details is its log.
    ASSERT_TRUE(rig.click(u"FetchButton"_s));
    ASSERT_TRUE(runUntil([&] { return idle() && rig.shell().statusBar()->hasOperationDetails(); }));
    settleWindow(window());
    const Application::StatusBarState& bar = *rig.shell().statusBar();
    EXPECT_EQ(shown(u"SyncMessageText"_s), bar.syncOperationText());
    EXPECT_EQ(sync().fetchFailure(), bar.syncOperationText());
    ASSERT_TRUE(rig.click(u"DetailsToggle"_s));
    settleWindow(window());
    QQuickItem* log = rig.item(u"DetailsLog"_s);
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isVisible());
    EXPECT_EQ(bar.operationDetails(), bar.syncDetails());
    EXPECT_FALSE(bar.syncDetails().isEmpty());

    // Once the remote answers again, a fetch takes the line away.
    ASSERT_TRUE(QDir().rename(away(), remote.root()));
    ASSERT_TRUE(rig.click(u"FetchButton"_s));
    ASSERT_TRUE(runUntil([&] { return idle() && sync().fetchFailure().isEmpty(); }));
    settleWindow(window());
    EXPECT_EQ(shown(u"SyncMessageText"_s), QString());
}

} // namespace
} // namespace Orvo::Tests
