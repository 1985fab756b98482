// What the window shows of the remote follows every answer that read it: a push the remote refused brings the counts
// the remote has, a fetch that failed (the automatic one too) says why in the sync panel, and the details are the log
// of the fetch, not of the write before it.

#include "Application/Live/LayoutPreferences.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Sync/AutoFetchModel.h"
#include "Support/CaseNames.h"

#include "SyncRig.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Domain::GitWriteOutcome;
using Domain::SyncAction;

// The remote folder moved away while the test runs, and back when it ends.
class RemoteAway {
public:
    explicit RemoteAway(const TestRepository& remote)
        : root_(remote.root())
    {
        if (!QDir().rename(root_, away()))
            throw std::runtime_error("the remote could not be moved away");
    }
    ~RemoteAway() { QDir().rename(away(), root_); }
    RemoteAway(const RemoteAway&) = delete;
    RemoteAway& operator=(const RemoteAway&) = delete;

private:
    QString away() const { return root_ + u".away"_s; }
    QString root_;
};

// One way the branch is pushed.
struct RefusedPushCase {
    std::string name;
    std::function<std::optional<Domain::GitWriteResult>(SyncRig&)> push;
};

[[maybe_unused]] void PrintTo(const RefusedPushCase& test, std::ostream* out)
{
    *out << test.name;
}

class RefusedPush : public testing::TestWithParam<RefusedPushCase> { };

TEST_P(RefusedPush, TheCountsShowWhatTheRemoteHasWithoutWaitingForTheNextFetch)
{
    SyncRig sync;
    sync.local.commitFile(u"mine.txt"_s, "mine\n", u"Mine"_s);
    sync.open();
    EXPECT_EQ(sync.model().overview().counts.text, u"↑ 1 ahead  ·  ↓ 0 behind"_s);
    const QString theirs = sync.pushFromElsewhere();

    const std::optional<Domain::GitWriteResult> result = GetParam().push(sync);
    sync.settle();

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Rejected) << result->message.toStdString();
    EXPECT_EQ(sync.local.git({ u"rev-parse"_s, u"origin/main"_s }).text(), theirs);
    EXPECT_EQ(sync.model().overview().counts.text, u"↑ 1 ahead  ·  ↓ 1 behind"_s);
    EXPECT_EQ(sync.model().overview().counts.fetchedText, u"Fetched 14:05"_s);
}

INSTANTIATE_TEST_SUITE_P(Pushes, RefusedPush,
    testing::Values(
        RefusedPushCase { "TheSyncPanelsPush", [](SyncRig& sync) { return valueOf(sync.model().pushAsync()); } },
        RefusedPushCase { "TheMergeFlowsPush",
            [](SyncRig& sync) -> std::optional<Domain::GitWriteResult> {
                const std::optional<Domain::RepositorySyncState> tracked = valueOf(sync.model().readTrackedAsync());
                if (!tracked)
                    return std::nullopt;
                return valueOf(sync.model().pushToAsync(*tracked));
            } }),
    CaseName());

TEST(RemoteAnswersTest, AFailedFetchShowsItsOwnLogAndSaysWhyInTheSyncPanelUntilAFetchSucceeds)
{
    SyncRig sync;
    sync.open();
    // A commit the hook refuses leaves its log in the details.
    makeExecutable(sync.local.root() + u"/.git/hooks/pre-commit"_s, "#!/bin/sh\necho 'the hook says no' >&2\nexit 1\n");
    sync.local.write(u"c.txt"_s, "c\n");
    sync.local.git({ u"add"_s, u"c.txt"_s });
    sync.rig.refresh();
    const std::optional<Domain::GitWriteResult> commit
        = sync.rig.write(commitRequest(sync.rig.repository->snapshot(), u"Refused"_s));
    sync.settle();
    ASSERT_TRUE(commit);
    ASSERT_EQ(commit->outcome, GitWriteOutcome::Rejected) << commit->message.toStdString();
    const Application::StatusBarState& bar = *sync.rig.statusBar;
    ASSERT_TRUE(bar.operationDetails().contains(u"the hook says no"_s)) << bar.operationDetails().toStdString();

    std::optional<Domain::GitWriteResult> fetch;
    {
        const RemoteAway away(sync.remote);
        fetch = sync.synchronize(SyncAction::Fetch, sync.model().canSynchronize());
    }

    ASSERT_TRUE(fetch);
    EXPECT_EQ(fetch->outcome, GitWriteOutcome::Rejected) << fetch->message.toStdString();
    ASSERT_FALSE(fetch->details.isEmpty());
    EXPECT_EQ(bar.operationDetails(), fetch->details);
    EXPECT_TRUE(bar.hasOperationDetails());
    EXPECT_EQ(sync.model().fetchFailure(), fetch->message);

    const std::optional<Domain::GitWriteResult> again
        = sync.synchronize(SyncAction::Fetch, sync.model().canSynchronize());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->outcome, GitWriteOutcome::Succeeded) << again->message.toStdString();
    EXPECT_EQ(sync.model().fetchFailure(), QString());
}

TEST(RemoteAnswersTest, AnAutomaticFetchThatFailedSaysWhyInTheSyncPanel)
{
    SyncRig sync;
    sync.open();
    Application::LayoutPreferences preferences(nullptr, sync.rig.statusBar, sync.time);
    Application::AutoFetchModel autoFetch(preferences, sync.rig.statusBar, sync.time);
    autoFetch.follow(sync.rig.repository.get());
    {
        const RemoteAway away(sync.remote);
        awaitCompletion(autoFetch.tickAsync());
        sync.settle();
    }

    EXPECT_EQ(autoFetch.schedule().failureCount, 1);
    // Its answer points at the details below, and they are its log.
    EXPECT_EQ(sync.model().fetchFailure(),
        u"Git rejected the transfer or the connection failed. Check the remote, network, account permissions and "
        u"organization approval; details are shown below."_s);
    EXPECT_TRUE(sync.rig.statusBar->operationDetails().contains(u"fatal"_s))
        << sync.rig.statusBar->operationDetails().toStdString();

    // The next automatic fetch that succeeds takes the line away.
    const std::optional<Domain::GitWriteResult> fetched = valueOf(sync.model().fetchQuietlyAsync({}));
    sync.settle();
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->outcome, GitWriteOutcome::Succeeded) << fetched->message.toStdString();
    EXPECT_EQ(sync.model().fetchFailure(), QString());
}

} // namespace
} // namespace Orvo::Tests
