// The force-push banner over a real repository and a real bare remote: a pushed commit amended locally, the
// question before replacing the remote branch, the lease that keeps a colleague's later push, and the history.

#include "Domain/Presentation/WorkspaceSections.h"
#include "Support/TestRepository.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Sync/SyncPanelRig.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

// The pushed commit amended: main and origin/main have parted.
void amendPushed(SyncPanelRig& rig)
{
    rig.local.write(u"a.txt"_s, "a, amended\n");
    rig.local.git({ u"commit"_s, u"-a"_s, u"--amend"_s, u"-m"_s, u"First, amended"_s });
}

TEST(ForcePushViewModelTest, AnAmendedPushedCommitOffersToReplaceTheRemoteBranchWhileItIsWhereTheFetchSawIt)
{
    SyncPanelRig rig;
    const QString pushed = SyncPanelRig::idOf(rig.local, u"HEAD"_s);
    rig.open();
    ViewModels::ForcePushViewModel& banner = rig.forcePush();
    EXPECT_FALSE(banner.shows());
    EXPECT_FALSE(banner.requestForcePushCommand()->canExecute());

    amendPushed(rig);
    rig.refresh();
    ASSERT_TRUE(banner.shows());
    ASSERT_TRUE(banner.requestForcePushCommand()->canExecute());
    banner.requestForcePushCommand()->execute();
    ASSERT_TRUE(banner.replace()->isOpen());
    EXPECT_EQ(banner.confirmTitle(), u"Replace origin/main with main?"_s);
    EXPECT_EQ(banner.replace()->text(),
        u"Orvo replaces it only while it is still at "_s + pushed.left(7)
            + u", where your last fetch saw it. If someone pushed since, nothing is sent."_s);

    const QString amended = SyncPanelRig::idOf(rig.local, u"HEAD"_s);
    finish(banner.replace()->confirmAsync());
    rig.settle();

    EXPECT_EQ(SyncPanelRig::idOf(*rig.remote, u"refs/heads/main"_s), amended);
    EXPECT_EQ(SyncPanelRig::idOf(rig.local, u"refs/remotes/origin/main"_s), amended);
    EXPECT_FALSE(banner.shows());
    EXPECT_FALSE(banner.replace()->isOpen());
}

TEST(ForcePushViewModelTest, AColleaguesPushAfterTheLastFetchIsKeptAndTheQuestionStaysWithTheFailure)
{
    SyncPanelRig rig;
    rig.open();
    ViewModels::ForcePushViewModel& banner = rig.forcePush();
    amendPushed(rig);
    rig.refresh();
    ASSERT_TRUE(banner.shows());
    const QString theirs = rig.pushFromElsewhere();
    banner.requestForcePushCommand()->execute();
    ASSERT_TRUE(banner.replace()->isOpen());

    finish(banner.replace()->confirmAsync());
    rig.settle();

    EXPECT_EQ(SyncPanelRig::idOf(*rig.remote, u"refs/heads/main"_s), theirs);
    EXPECT_TRUE(banner.replace()->isOpen());
    EXPECT_FALSE(banner.replace()->message().isEmpty());
}

TEST(ForcePushViewModelTest, ShowingTheHistoryMovesToTheHistorySection)
{
    SyncPanelRig rig;
    rig.open();
    rig.forcePush().showHistoryCommand()->execute();
    EXPECT_EQ(rig.shell.navigator.section(), Domain::WorkspaceSection::History);
}

} // namespace
} // namespace Orvo::Tests
