// The merge flow when a hook fails, hangs or moves HEAD at one of its steps, and when the user cancels mid-flow:
// whatever happened, the repository reads back whole (no branch lost or half merged, nothing half pushed) and the
// status line says what really happened.

#include "Application/Live/StatusBarState.h"
#include "MergeRepositories.h"
#include "Support/CaseNames.h"
#include "Support/RoutedWrites.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests::MergeFlowFaultTests {
namespace {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::MergeChoice;
using namespace Qt::StringLiterals;

struct FaultCase {
    std::string name;
    QString hook;
    // The hook's body; "$MARKER" is the file it touches when it runs.
    QByteArray script;
    // Cancel everything the repository runs once the hook wrote its marker.
    bool cancel = false;
    // What must hold of the line, besides the general truths checked for every case.
    QString holds;
    // Where HEAD ends, when that is certain for the case.
    std::optional<QString> headAfter;
    // Whether main may end with feature merged in.
    bool merges = true;
};

void PrintTo(const FaultCase& faultCase, std::ostream* out)
{
    *out << faultCase.name;
}

class MergeFlowFaultTest : public testing::TestWithParam<FaultCase> { };

TEST_P(MergeFlowFaultTest, LeavesTheRepositoryWholeAndTellsTheTruth)
{
    const FaultCase& the = GetParam();
    LiveRig rig;
    MergeRepositories repositories;
    const QString marker = QDir(repositories.local.gitDir()).filePath(u"hook-ran"_s);
    QByteArray script = the.script;
    script.replace("$MARKER", marker.toUtf8());
    hook(repositories.local, the.hook, "#!/bin/sh\n" + script);
    const QString mainBefore = repositories.tip(u"main"_s);
    const QString featureBefore = repositories.tip(u"feature"_s);
    const QString remoteBefore = repositories.remoteMain();
    rig.open(repositories.local);
    Application::MergeModel& model = rig.repository->merge();
    const MergeChoice choice { .from = repositories.localBranch(u"feature"_s),
        .into = repositories.localBranch(u"main"_s),
        .current = u"feature"_s,
        .noFastForward = true,
        .pushAfter = true };
    const Domain::MergePreview preview = previewOf(model, choice);

    QCoro::Task<std::optional<GitWriteResult>> running = model.startAsync(choice, preview);
    if (the.cancel) {
        runEventsUntil([&] { return QFileInfo::exists(marker); });
        rig.repository->cancelRegistry().cancelAll();
    }
    const std::optional<GitWriteResult> result = valueOf(std::move(running));
    const QString line = rig.statusBar->status();
    SCOPED_TRACE(line.toStdString());

    // The line is the result's message, and says what became of every step that ran.
    if (result) {
        EXPECT_EQ(line, result->message);
    }
    const QString head = repositories.headBranch();
    if (line.contains(u"Back on feature."_s)) {
        EXPECT_EQ(head, u"feature"_s) << line.toStdString();
    }
    EXPECT_EQ(line.contains(u"You stay on main until the merge is finished or aborted."_s), repositories.merging());
    if (result && result->outcome == GitWriteOutcome::Succeeded && head != u"feature"_s) {
        EXPECT_TRUE(line.contains(u"Orvo could not switch back to feature"_s)) << line.toStdString();
    }
    const bool pushed = repositories.remoteMain() != remoteBefore;
    EXPECT_EQ(line.contains(u"Pushed main to its upstream."_s), pushed) << line.toStdString();
    if (!the.holds.isEmpty()) {
        EXPECT_TRUE(line.contains(the.holds)) << line.toStdString();
    }
    if (the.headAfter) {
        EXPECT_EQ(head, *the.headAfter) << line.toStdString();
    }

    // The repository reads back whole: feature untouched, main either where it was or a complete merge of
    // feature, the remote either where it was or at main, no lock left and every object sound.
    EXPECT_EQ(repositories.tip(u"feature"_s), featureBefore);
    const QString mainAfter = repositories.tip(u"main"_s);
    if (!the.merges) {
        EXPECT_EQ(mainAfter, mainBefore);
    }
    if (mainAfter != mainBefore) {
        EXPECT_EQ(repositories.local.git({ u"log"_s, u"-1"_s, u"--format=%P"_s, u"main"_s }).text(),
            mainBefore + u' ' + featureBefore);
    }
    if (pushed) {
        EXPECT_EQ(repositories.remoteMain(), mainAfter);
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(repositories.local.gitDir()).filePath(u"index.lock"_s)));
    EXPECT_EQ(repositories.local.tryGit({ u"fsck"_s, u"--no-progress"_s }).exitCode, 0);
    rig.refresh();
    EXPECT_FALSE(rig.repository->isWriting());
    EXPECT_FALSE(model.busy().isBusy());
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeFlowFaultTest,
    testing::Values(FaultCase { .name = "a merge hook that refuses the commit leaves the merge to finish on main",
                        .hook = u"pre-merge-commit"_s,
                        .script = "echo refused by the hook >&2\nexit 1\n",
                        .holds = u" You stay on main until the merge is finished or aborted."_s,
                        .headAfter = u"main"_s },
        FaultCase { .name = "a merge hook that hangs until cancelled",
            .hook = u"pre-merge-commit"_s,
            .script = "touch \"$MARKER\"\nsleep 60\n",
            .cancel = true },
        FaultCase { .name = "a switch hook that hangs until cancelled goes back without merging",
            .hook = u"post-checkout"_s,
            .script = "[ -e \"$MARKER\" ] && exit 0\ntouch \"$MARKER\"\nsleep 60\n",
            .cancel = true,
            .holds = u" Back on feature."_s,
            .headAfter = u"feature"_s,
            .merges = false },
        FaultCase { .name = "a switch hook that moves HEAD elsewhere",
            .hook = u"post-checkout"_s,
            .script = "[ -e \"$MARKER\" ] && exit 0\ntouch \"$MARKER\"\ngit checkout -q feature\n" },
        FaultCase { .name = "a merge hook that moves HEAD elsewhere",
            .hook = u"post-merge"_s,
            .script = "[ -e \"$MARKER\" ] && exit 0\ntouch \"$MARKER\"\ngit checkout -q feature\n",
            .holds = u" Orvo could not switch back to feature."_s },
        FaultCase { .name = "a push hook that fails",
            .hook = u"pre-push"_s,
            .script = "exit 1\n",
            .holds = u"The push of main did not complete: "_s,
            .headAfter = u"feature"_s },
        FaultCase { .name = "a push hook that hangs until cancelled",
            .hook = u"pre-push"_s,
            .script = "touch \"$MARKER\"\nsleep 60\n",
            .cancel = true,
            .holds = u"The push of main did not complete: "_s }),
    CaseName());

} // namespace
} // namespace Orvo::Tests::MergeFlowFaultTests
