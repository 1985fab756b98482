// Synchronisation writes of the remotes model stopped or disturbed midway: the repository reads back whole, no
// commit is lost, no fetch is recorded for a write that did not take effect, and the overview is read again.

#include "Application/Sync/RemotesModel.h"
#include "Support/CaseNames.h"
#include "Support/TaskWaiting.h"
#include "SyncRig.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::SyncAction;
using namespace Qt::StringLiterals;

enum class Fault {
    // The write is held before git runs and cancelled there.
    CancelledBeforeGit,
    // The pre-push hook hangs; the push is cancelled while it runs.
    HookHangs,
    // The pre-push hook commits, so HEAD moves under the push.
    HookMovesHead,
};

struct FaultCase {
    std::string name;
    SyncAction action;
    Fault fault;
};

void PrintTo(const FaultCase& fault, std::ostream* out)
{
    *out << fault.name;
}

const FaultCase faultCases[] = {
    { "PullCancelledBeforeGit", SyncAction::Pull, Fault::CancelledBeforeGit },
    { "FetchCancelledBeforeGit", SyncAction::Fetch, Fault::CancelledBeforeGit },
    { "PushWhoseHookHangs", SyncAction::Push, Fault::HookHangs },
    { "PushWhoseHookMovesHead", SyncAction::Push, Fault::HookMovesHead },
};

class RemotesWriteFault : public testing::TestWithParam<FaultCase> { };

TEST_P(RemotesWriteFault, LeavesTheRepositoryWholeAndRecordsNoFetch)
{
    const FaultCase& c = GetParam();
    SyncRig sync;
    const QString marker = sync.local.gitDir() + u"/hook-ran"_s;
    if (c.fault == Fault::HookHangs)
        makeExecutable(sync.local.gitDir() + u"/hooks/pre-push"_s, "#!/bin/sh\ntouch .git/hook-ran\nsleep 60\n");
    if (c.fault == Fault::HookMovesHead)
        makeExecutable(sync.local.gitDir() + u"/hooks/pre-push"_s,
            "#!/bin/sh\necho hook > hook.txt\ngit add hook.txt\ngit commit -q -m Hook\nexit 0\n");
    const QString localHead = sync.local.commitFile(u"c.txt"_s, "c\n", u"Local"_s);
    // A pull or fetch has something to bring; a push goes to a remote it can fast-forward.
    if (c.action != SyncAction::Push)
        sync.pushFromElsewhere();
    const QString remoteHead = sync.remote.git({ u"rev-parse"_s, u"main"_s }).text();
    sync.open();
    Application::RemotesModel& model = sync.model();
    QSignalSpy fetched(&model, &Application::RemotesModel::fetched);
    if (c.fault == Fault::CancelledBeforeGit)
        sync.rig.writer->hold();

    QCoro::Task<std::optional<Domain::GitWriteResult>> writing = c.action == SyncAction::Push
        ? model.pushAsync()
        : model.synchronizeAsync(c.action, c.action == SyncAction::Pull ? true : model.canSynchronize());
    if (c.fault == Fault::CancelledBeforeGit) {
        ASSERT_TRUE(runUntil([&] { return sync.rig.writer->entered == 1; }));
        model.cancelPublish();
        sync.rig.writer->release();
    } else if (c.fault == Fault::HookHangs) {
        ASSERT_TRUE(runUntil([&] { return QFileInfo::exists(marker); }));
        model.cancelPublish();
    }
    const std::optional<Domain::GitWriteResult> result = valueOf(std::move(writing));
    sync.settle();

    ASSERT_TRUE(result);
    if (c.fault != Fault::HookMovesHead) {
        EXPECT_NE(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
        EXPECT_EQ(fetched.count(), 0);
        EXPECT_EQ(model.lastFetchOf(u"origin"_s), std::nullopt);
        EXPECT_EQ(sync.local.head(), localHead);
    } else {
        // The hook's commit stays, on top of the commit the push was planned for.
        EXPECT_EQ(sync.local.git({ u"rev-parse"_s, u"HEAD~1"_s }).text(), localHead);
    }
    // Nothing is lost: the remote keeps the colleague's commit, the local commit is there, both read back whole.
    EXPECT_EQ(sync.local.git({ u"cat-file"_s, u"-t"_s, localHead }).text(), u"commit"_s);
    EXPECT_EQ(sync.remote.git({ u"merge-base"_s, u"--is-ancestor"_s, remoteHead, u"main"_s }).exitCode, 0);
    EXPECT_EQ(sync.local.read(u"c.txt"_s), "c\n");
    EXPECT_EQ(sync.local.git({ u"fsck"_s, u"--no-progress"_s }).exitCode, 0);
    EXPECT_EQ(sync.remote.git({ u"fsck"_s, u"--no-progress"_s }).exitCode, 0);
    // The repository can be read again and the overview follows it.
    if (sync.rig.repository->needsReview())
        sync.rig.refresh();
    sync.settle();
    EXPECT_FALSE(model.isReading());
    EXPECT_TRUE(model.overview().state);
    EXPECT_FALSE(sync.rig.repository->isWriting());
}

INSTANTIATE_TEST_SUITE_P(Remotes, RemotesWriteFault, testing::ValuesIn(faultCases), CaseName());

} // namespace
} // namespace Orvo::Tests
