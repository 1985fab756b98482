// The force-push banner alone in a real window offscreen over the file status page's force-push view model of a
// head-less shell whose repository has a real bare remote: the offer after a pushed commit was amended, the question
// and "Keep remote" by real clicks, and a force push the lease refuses because a colleague pushed since the fetch.

#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Sync/SyncPanelRig.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

TEST(ForcePushBannerTest, OffersAsksAndKeepsTheRemoteWhenAColleaguePushedSinceTheFetch)
{
    SyncPanelRig sync;
    const QString pushed = SyncPanelRig::idOf(sync.local, u"HEAD"_s);
    sync.open();
    ViewRig view(u"ForcePushBanner"_s, { { u"viewModel"_s, QVariant::fromValue<QObject*>(&sync.forcePush()) } },
        QSize(1100, 200));
    EXPECT_FALSE(view.view().isVisible());

    sync.local.write(u"a.txt"_s, "a, amended\n");
    sync.local.git({ u"commit"_s, u"-q"_s, u"-a"_s, u"--amend"_s, u"-m"_s, u"First, amended"_s });
    sync.refresh();
    view.settle();
    ASSERT_TRUE(view.view().isVisible());
    EXPECT_EQ(view.text(u"ForcePushTitle"_s), u"main no longer matches origin/main"_s);
    EXPECT_EQ(view.text(u"ForcePushText"_s),
        u"It was rewritten after it was pushed: 1 commit here is new to the remote, and 1 there is no longer part of "
        "it. Pushing replaces the remote branch; anyone who already pulled it has to reset it."_s);
    EXPECT_TRUE(reachable(view.item(u"ShowRewrittenHistoryButton"_s), u"ShowRewrittenHistoryButton"_s));
    EXPECT_FALSE(view.item(u"ConfirmForcePushButton"_s)->isVisible());

    // The question, then "Keep remote" goes back to the offer.
    ASSERT_TRUE(view.click(u"RequestForcePushButton"_s));
    view.settle();
    EXPECT_FALSE(view.item(u"ForcePushTitle"_s)->isVisible());
    EXPECT_EQ(view.text(u"ForcePushQuestion"_s), u"Replace origin/main with main?"_s);
    EXPECT_EQ(view.text(u"ForcePushQuestionText"_s),
        u"Orvo replaces it only while it is still at "_s + pushed.left(7)
            + u", where your last fetch saw it. If someone pushed since, nothing is sent."_s);
    ASSERT_TRUE(view.click(u"KeepRemoteButton"_s));
    view.settle();
    EXPECT_TRUE(view.item(u"ForcePushTitle"_s)->isVisible());
    EXPECT_FALSE(view.item(u"ForcePushQuestion"_s)->isVisible());

    // A colleague pushes after the last fetch: the lease refuses, the remote keeps that push, the question stays.
    const QString theirs = sync.pushFromElsewhere();
    ASSERT_TRUE(view.click(u"RequestForcePushButton"_s));
    view.settle();
    ASSERT_TRUE(view.click(u"ConfirmForcePushButton"_s));
    ASSERT_TRUE(runUntil([&] { return !sync.forcePush().replace()->isRunning(); }));
    sync.settle();
    view.settle();
    EXPECT_EQ(SyncPanelRig::idOf(*sync.remote, u"refs/heads/main"_s), theirs);
    EXPECT_TRUE(view.item(u"ForcePushQuestion"_s)->isVisible());
    EXPECT_TRUE(view.item(u"ForcePushFailure"_s)->isVisible());
    EXPECT_FALSE(view.text(u"ForcePushFailure"_s).isEmpty());
    EXPECT_TRUE(reachable(view.item(u"ConfirmForcePushButton"_s), u"ConfirmForcePushButton"_s));
}

} // namespace
} // namespace Orvo::Tests
