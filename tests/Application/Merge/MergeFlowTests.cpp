// The merge flow on real repositories with a real bare remote: download, switch, merge, push and switch back as one
// action with one status line, each step through the real writer.

#include "Application/Live/StatusBarState.h"
#include "Application/Merge/MergeFlow.h"
#include "MergeRepositories.h"
#include "Support/CaseNames.h"
#include "Support/LfsPointers.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::MergeChoice;
using namespace Qt::StringLiterals;

// One run of the flow: the first fields shape the repositories and the choice, the later ones say
// what must be true afterwards. The defaults describe a clean merge of feature into main that is
// not pushed, so a case names only its departures from that.
struct FlowCase {
    std::string name;
    bool conflicting = false;
    // The branch HEAD is on when the dialog is filled.
    QString startOn = u"feature"_s;
    // The incoming branch is origin/feature rather than feature.
    bool fromRemote = false;
    bool pushAfter = false;
    // When false, a flow that switched to main and merged without conflicts goes back to the
    // branch it started on.
    bool stayOnTarget = false;
    // main tracks nothing.
    bool noUpstream = false;
    // origin's main moved on meanwhile, so a push of main is refused.
    bool remoteMoved = false;
    // An untracked file on feature that main tracks: git will not switch over it.
    bool switchBlocked = false;

    // What the flow's result says; none where the flow gives no result.
    std::optional<GitWriteOutcome> outcome = GitWriteOutcome::Succeeded;
    // How the status line (and the result's message) ends; for a flow stopped before merging, the whole line.
    QString ending;
    // A sentence the line holds somewhere, when there is one to check.
    QString holds;
    // Text the line must not hold.
    QString lacks;
    // Has no useful default: an empty name matches no branch, so each case has to set it.
    QString headAfter;
    bool merged = true;
    bool remoteHasMerge = false;
    // How many steps enter the writer, counting one that git then refuses. A pushed merge from
    // feature takes 4: switch, merge, push, switch back. Without an upstream the push is never
    // tried, which leaves 3, and a blocked switch ends the flow at 1.
    int writes = 0;
};

void PrintTo(const FlowCase& flowCase, std::ostream* out)
{
    *out << flowCase.name;
}

// The case on branches that conflict: the merge stops there, HEAD stays on main, and nothing is merged or pushed.
FlowCase stopsOnConflicts(FlowCase flowCase)
{
    // The case arrives by value and these fields are overwritten, so whatever a caller sets for
    // them is lost. The name, pushAfter, stayOnTarget and lacks pass through unchanged.
    flowCase.conflicting = true;
    flowCase.outcome = GitWriteOutcome::NeedsResolution;
    flowCase.ending = u" You stay on main until the merge is finished or aborted."_s;
    flowCase.headAfter = u"main"_s;
    flowCase.merged = false;
    // The switch to main and the merge that stopped. No push or switch back follows, even when the
    // case asks for a push.
    flowCase.writes = 2;
    return flowCase;
}

class MergeFlowRun : public testing::TestWithParam<FlowCase> { };

// Prepares the repositories with plain git before the rig opens them, runs the flow once, then
// compares the status line with what git itself says about HEAD, main and the remote.
TEST_P(MergeFlowRun, RunsEveryStepAndSaysSoInOneLine)
{
    const FlowCase& the = GetParam();
    LiveRig rig;
    MergeRepositories repositories(the.conflicting);
    TestRepository& local = repositories.local;
    // Creates origin/feature, which the choice names as its incoming branch in this case.
    if (the.fromRemote)
        local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"feature"_s });
    if (the.noUpstream)
        local.git({ u"branch"_s, u"-q"_s, u"--unset-upstream"_s, u"main"_s });
    // Gives origin's main a commit that the local main lacks, so the flow's later push is not a
    // fast-forward and is refused. The commit is made on a temporary branch to leave the local
    // main where it was.
    if (the.remoteMoved) {
        local.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"elsewhere"_s, u"main"_s });
        local.commitFile(u"d.txt"_s, "elsewhere\n", u"Elsewhere"_s);
        local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"elsewhere:main"_s });
        local.git({ u"switch"_s, u"-q"_s, u"feature"_s });
        // Needs -D because the branch's commit is not in feature, and a plain -d would refuse to
        // delete it.
        local.git({ u"branch"_s, u"-q"_s, u"-D"_s, u"elsewhere"_s });
    }
    // Written after the switches above, since an untracked c.txt would block a switch to a branch
    // made from main just as it blocks the flow's own.
    if (the.switchBlocked)
        local.write(u"c.txt"_s, "in the way\n");
    if (the.startOn != u"feature"_s)
        local.git({ u"switch"_s, u"-q"_s, the.startOn });
    // Read once the setup pushes are done, so with remoteMoved it already includes the "Elsewhere"
    // commit and any later difference comes from the flow.
    const QString remoteBefore = repositories.remoteMain();
    rig.open(local);
    Application::MergeModel& model = rig.repository->merge();

    const MergeChoice choice { .from
        = the.fromRemote ? repositories.remoteBranch(u"feature"_s) : repositories.localBranch(u"feature"_s),
        .into = repositories.localBranch(u"main"_s),
        .current = the.startOn,
        .stayOnTarget = the.stayOnTarget,
        .pushAfter = the.pushAfter };
    const Domain::MergePreview preview = previewOf(model, choice);
    // The flow gives no result for a preview that was not read, so a failed preview stops the test
    // here with its own message. Conflicting branches must give a read preview too.
    ASSERT_TRUE(preview.isRead()) << model.preview().message().toStdString();
    const std::optional<GitWriteResult> result = valueOf(model.startAsync(choice, preview));

    // ASSERT, because the check below dereferences the.outcome whenever there is a result.
    ASSERT_EQ(result.has_value(), the.outcome.has_value());
    if (result) {
        EXPECT_EQ(result->outcome, *the.outcome) << result->message.toStdString();
        // Ties the two texts together, so the checks on the line below hold for the result's
        // message as well.
        EXPECT_EQ(rig.statusBar->status(), result->message);
    }
    const QString line = rig.statusBar->status();
    // An empty ending matches any line, which is how a case leaves the wording open. The space
    // that starts most endings shows that the sentence follows earlier text and is not run
    // together with it.
    EXPECT_TRUE(line.endsWith(the.ending)) << line.toStdString();
    if (!the.holds.isEmpty()) {
        EXPECT_TRUE(line.contains(the.holds)) << line.toStdString();
    }
    if (!the.lacks.isEmpty()) {
        EXPECT_FALSE(line.contains(the.lacks)) << line.toStdString();
    }
    EXPECT_EQ(repositories.headBranch(), the.headAfter);
    EXPECT_EQ(repositories.mainHasFeature(), the.merged);
    // A merge may be left in progress only when it needs resolution; a refused switch must not
    // leave one behind.
    EXPECT_EQ(repositories.merging(), the.outcome == GitWriteOutcome::NeedsResolution);
    if (the.remoteHasMerge) {
        EXPECT_EQ(repositories.remoteMain(), repositories.tip(u"main"_s));
    } else {
        // Covers a push that was not asked for, one that was skipped and one that origin refused:
        // in each the remote's main stays where the setup left it.
        EXPECT_EQ(repositories.remoteMain(), remoteBefore);
    }
    // Catches a step that ran without leaving a trace in the line or the branches, such as a
    // needless switch when HEAD is already on main.
    EXPECT_EQ(rig.writer->entered, the.writes);
    EXPECT_FALSE(model.busy().isBusy());
}

// With startOn set to main there are 2 writes, merge and push, and no switch in either direction.
// The remote branch case also reaches 4 without a push, because the download comes before the
// switch, the merge and the switch back.
INSTANTIATE_TEST_SUITE_P(Cases, MergeFlowRun,
    testing::Values(FlowCase { .name = "into main from feature, pushed, back on feature",
                        .pushAfter = true,
                        .ending = u" Pushed main to its upstream. Back on feature."_s,
                        .headAfter = u"feature"_s,
                        .remoteHasMerge = true,
                        .writes = 4 },
        FlowCase { .name = "stays on main when asked",
            .stayOnTarget = true,
            .lacks = u"Back on"_s,
            .headAfter = u"main"_s,
            .writes = 2 },
        stopsOnConflicts(
            { .name = "a conflict keeps HEAD on main and pushes nothing", .pushAfter = true, .lacks = u"Push"_s }),
        stopsOnConflicts(
            { .name = "a conflict keeps HEAD on main even when not asked to stay", .stayOnTarget = false }),
        FlowCase { .name = "into the current branch nothing switches",
            .startOn = u"main"_s,
            .pushAfter = true,
            .ending = u" Pushed main to its upstream."_s,
            .lacks = u"Back on"_s,
            .headAfter = u"main"_s,
            .remoteHasMerge = true,
            .writes = 2 },
        FlowCase { .name = "a remote branch has its Git LFS content downloaded first",
            .fromRemote = true,
            .ending = u" Back on feature."_s,
            .headAfter = u"feature"_s,
            .writes = 4 },
        FlowCase { .name = "without an upstream the push says why",
            .pushAfter = true,
            .noUpstream = true,
            .ending
            = u" main has no upstream Orvo can push to; publish or push it from the sidebar. Back on feature."_s,
            .headAfter = u"feature"_s,
            .writes = 3 },
        FlowCase { .name = "a refused push is told and the switch back still runs",
            .pushAfter = true,
            .remoteMoved = true,
            .ending = u" Back on feature."_s,
            .holds = u" The push of main did not complete: "_s,
            .headAfter = u"feature"_s,
            .writes = 4 },
        FlowCase { .name = "a switch git refuses merges nothing",
            .pushAfter = true,
            .switchBlocked = true,
            .outcome = GitWriteOutcome::Rejected,
            .headAfter = u"feature"_s,
            .merged = false,
            .writes = 1 }),
    CaseName());

// Feature into main, as most cases merge, over the repositories opened when the test asks.
class MergeFlowTest : public testing::Test {
protected:
    // Kept out of the constructor so that a test can still change the repositories first, as the
    // Git LFS test does with its commit and push.
    Application::MergeModel& open()
    {
        rig.open(repositories.local);
        return rig.repository->merge();
    }
    // Merge feature into main with HEAD on feature.
    MergeChoice featureIntoMain() const
    {
        // Leaves the push, message and fast-forward settings at their defaults; a test that needs
        // others sets them on its copy.
        return MergeChoice { .from = repositories.localBranch(u"feature"_s),
            .into = repositories.localBranch(u"main"_s),
            .current = u"feature"_s };
    }

    // GoogleTest builds a new fixture for each test, so the writer's count starts afresh. The rig
    // is declared first and is therefore destroyed after the repositories.
    LiveRig rig;
    MergeRepositories repositories;
};

// Tries three refusals in turn on one model. The first two leave the status line as it was, while
// the writer's refusal replaces it.
TEST_F(MergeFlowTest, WritesNothingWithoutAReadPreviewBothBranchesOrAWillingWriter)
{
    Application::MergeModel& model = open();
    const MergeChoice choice = featureIntoMain();
    const QString lineBefore = rig.statusBar->status();

    EXPECT_FALSE(valueOf(model.startAsync(choice, Domain::MergePreview::empty())).has_value());
    MergeChoice withoutTarget = choice;
    withoutTarget.into.reset();
    // Read for the complete choice, so the missing target is the only thing that can stop the next
    // call.
    const Domain::MergePreview preview = previewOf(model, choice);
    EXPECT_FALSE(valueOf(model.startAsync(withoutTarget, preview)).has_value());
    EXPECT_EQ(rig.statusBar->status(), lineBefore);

    // A writer that refuses the first step: its refusal is the line, and nothing else runs.
    rig.repository->setNeedsReview(true);
    EXPECT_FALSE(valueOf(model.startAsync(choice, preview)).has_value());
    EXPECT_EQ(rig.statusBar->status(),
        u"The last operation's outcome is not verified. Refresh (F5) and review the repository before changing it."_s);
    // The refused step does not count as entered either, so the total over all three attempts is
    // 0.
    EXPECT_EQ(rig.writer->entered, 0);
    EXPECT_EQ(repositories.headBranch(), u"feature"_s);
}

// The flow must merge the commit the user saw in the preview, not whatever the branch name points
// to by the time it runs.
TEST_F(MergeFlowTest, MergesThePreviewedCommitEvenWhenTheBranchMovedOn)
{
    Application::MergeModel& model = open();
    const MergeChoice choice = featureIntoMain();
    const Domain::MergePreview preview = previewOf(model, choice);
    // Taken before the next commit. HEAD is on feature, so that commit moves the branch one past
    // the previewed tip.
    const QString previewed = repositories.tip(u"feature"_s);
    repositories.local.commitFile(u"later.txt"_s, "later\n", u"Later"_s);
    rig.refresh();

    const std::optional<GitWriteResult> result = valueOf(model.startAsync(choice, preview));

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
    // Prints the tip of main followed by its parents, so for a merge commit the last id is the
    // commit that was merged in.
    const QString merged = repositories.local.git({ u"rev-list"_s, u"--parents"_s, u"-n1"_s, u"main"_s }).text();
    EXPECT_TRUE(merged.endsWith(previewed)) << merged.toStdString();
    // Exit code 0 would mean that main contains the new tip of feature, and with it the "Later"
    // commit.
    EXPECT_FALSE(
        repositories.local.tryGit({ u"merge-base"_s, u"--is-ancestor"_s, u"feature"_s, u"main"_s }).exitCode == 0);
}

// The message as typed and the subject line the merge commit should end up with.
struct MessageCase {
    std::string name;
    QString typed;
    QString subject;
};

void PrintTo(const MessageCase& messageCase, std::ostream* out)
{
    *out << messageCase.name;
}

// Adds the parameter through WithParamInterface because MergeFlowTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class MergeFlowMessage : public MergeFlowTest, public testing::WithParamInterface<MessageCase> { };

TEST_P(MergeFlowMessage, UsesAValidMessageAndOtherwiseTheDefault)
{
    Application::MergeModel& model = open();
    MergeChoice choice = featureIntoMain();
    // Makes sure there is a merge commit to carry the message, since a fast-forward would create
    // none.
    choice.noFastForward = true;
    choice.message = GetParam().typed;

    const std::optional<GitWriteResult> result = valueOf(model.startAsync(choice, previewOf(model, choice)));

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
    EXPECT_EQ(repositories.local.git({ u"log"_s, u"-1"_s, u"--format=%s"_s, u"main"_s }).text(), GetParam().subject);
}

// Text of only whitespace counts as no message. The long one is 65537 characters of one byte each
// in UTF-8, one byte over the limit in its name, and it is replaced by the default rather than cut
// or refused.
INSTANTIATE_TEST_SUITE_P(Cases, MergeFlowMessage,
    testing::Values(MessageCase { "typed", u"Bring feature in"_s, u"Bring feature in"_s },
        MessageCase { "blank", u"  \n"_s, u"Merge branch 'feature' into main"_s },
        MessageCase { "longer than 65536 bytes", QString(65537, u'x'), u"Merge branch 'feature' into main"_s }),
    CaseName());

// Holds the writer inside the first flow's opening step, so the second call arrives while the
// first is certain to be unfinished.
TEST_F(MergeFlowTest, StartsOneFlowAtATime)
{
    Application::MergeModel& model = open();
    const MergeChoice choice = featureIntoMain();
    const Domain::MergePreview preview = previewOf(model, choice);

    rig.writer->hold();
    QCoro::Task<std::optional<GitWriteResult>> first = model.startAsync(choice, preview);
    runEventsUntil([&] { return rig.writer->entered == 1; });
    EXPECT_TRUE(model.busy().isBusy());
    // Asked before the release below, so the second call has to give up at once; one that waited
    // its turn could not finish here.
    EXPECT_FALSE(valueOf(model.startAsync(choice, preview)).has_value());
    rig.writer->release();
    const std::optional<GitWriteResult> result = valueOf(std::move(first));

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
    EXPECT_TRUE(result->message.endsWith(u" Back on feature."_s)) << result->message.toStdString();
    // Switch, merge and switch back, all from the first flow: the refused call added nothing.
    EXPECT_EQ(rig.writer->entered, 3);
    EXPECT_FALSE(model.busy().isBusy());
}

} // namespace
} // namespace Orvo::Tests

namespace Orvo::Tests {
namespace {

TEST_F(MergeFlowTest, ContentGitLfsCannotDownloadStopsTheFlowBeforeItSwitches)
{
    TestRepository& local = repositories.local;
    // Sets up the LFS filters and hooks in this repository's own configuration, leaving the user's
    // global one alone.
    local.git({ u"lfs"_s, u"install"_s, u"--local"_s });
    local.write(u".gitattributes"_s, "*.bin filter=lfs diff=lfs merge=lfs -text\n");
    // A pointer to content that nobody has: neither this repository nor its remote.
    local.write(u"big.bin"_s, pointerToMissingLfsContent());
    local.git({ u"add"_s, u".gitattributes"_s, u"big.bin"_s });
    local.git({ u"commit"_s, u"-q"_s, u"-m"_s, u"Big file"_s });
    // Skips the pre-push hook that Git LFS installed, which would try to upload content that does
    // not exist and stop the push.
    local.git({ u"push"_s, u"-q"_s, u"--no-verify"_s, u"origin"_s, u"feature"_s });
    const QString mainBefore = repositories.tip(u"main"_s);
    Application::MergeModel& model = open();
    // Checked first because the download under test depends on Git LFS; without it a failure
    // further down would be misleading.
    ASSERT_TRUE(rig.repository->snapshot()->lfsInstalled);
    MergeChoice choice = featureIntoMain();
    // The remote branch brings in the download step; the local feature branch used by the other
    // tests merges without one.
    choice.from = repositories.remoteBranch(u"feature"_s);
    choice.pushAfter = true;

    const std::optional<GitWriteResult> result = valueOf(model.startAsync(choice, previewOf(model, choice)));

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Rejected) << result->message.toStdString();
    EXPECT_EQ(result->message,
        u"Git LFS could not download the content of the files this merge brings in, so nothing was merged. Git LFS's "
        "details are below."_s);
    EXPECT_EQ(rig.statusBar->status(), result->message);
    // The failed download is the single write. The switch to main, the merge and the requested
    // push never start, which the two checks below confirm for HEAD and main.
    EXPECT_EQ(rig.writer->entered, 1);
    EXPECT_EQ(repositories.headBranch(), u"feature"_s);
    EXPECT_EQ(repositories.tip(u"main"_s), mainBefore);
}

} // namespace
} // namespace Orvo::Tests
