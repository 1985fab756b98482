// The merge model on real repositories: the preview read once per distinct question, the merge in progress followed
// from the applied snapshots, and finishing and aborting it through the real writer.

#include "Application/Live/StatusBarState.h"
#include "MergeRepositories.h"
#include "Support/LoaderReads.h"
#include "Support/ScopedEnvironment.h"

#include <QObject>

#include <gtest/gtest.h>

#include <optional>

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::MergeChoice;
using namespace Qt::StringLiterals;

// Waits for whatever load the preview currently has, so the expectations that follow see a landed
// value. It is also called after questions that start no read, where it has to complete as well.
// The ASSERT leaves only this helper: on a failure the calling test is marked failed but runs on.
void settlePreview(Application::MergeModel& model)
{
    ASSERT_TRUE(awaitCompletion(model.preview().currentLoadAsync()).value);
}

TEST(MergeModelTest, ReadsThePreviewOncePerHeadBranchAndPair)
{
    // The rig is opened on the local repository before the model is taken from it, and the read
    // counter is attached before the first question, so the counts below start from zero.
    LiveRig rig;
    MergeRepositories repositories;
    rig.open(repositories.local);
    Application::MergeModel& model = rig.repository->merge();
    LoaderReads reads(model.preview());
    EXPECT_EQ(model.preview().failedMessage(), u"What the merge would do could not be read. Refresh and try again."_s);
    EXPECT_EQ(model.preview().value(), Domain::MergePreview::empty());
    // HEAD is on feature while the merge goes into main, so the target is not the branch checked
    // out. Both branch heads are resolved here and stay as they are in this choice, even when
    // feature moves later.
    MergeChoice choice { .from = repositories.localBranch(u"feature"_s),
        .into = repositories.localBranch(u"main"_s),
        .current = u"feature"_s };

    model.readPreview(choice);
    settlePreview(model);
    EXPECT_EQ(reads.count, 1);
    EXPECT_EQ(model.preview().value().fromHead, repositories.tip(u"feature"_s));
    EXPECT_EQ(model.preview().value().intoHead, repositories.tip(u"main"_s));
    // The branches share "First" and then hold one commit each: "Feature" would come in, "Main" is
    // main's own. They touch b.txt and c.txt, so there is nothing to conflict on.
    EXPECT_EQ(model.preview().value().incomingCount, 1);
    EXPECT_EQ(model.preview().value().ownCount, 1);
    EXPECT_FALSE(model.preview().value().hasConflicts());

    // The same question again, or only another message or option: nothing is read.
    model.readPreview(choice);
    choice.message = u"Another message"_s;
    choice.noFastForward = true;
    model.readPreview(choice);
    settlePreview(model);
    EXPECT_EQ(reads.count, 1);

    // HEAD moved: read again, and what it now says lands.
    repositories.local.commitFile(u"later.txt"_s, "later\n", u"Later"_s);
    // The commit was made with git directly, so the refresh has to come before the question, or
    // the model would still compare against the old HEAD. The choice still carries feature's old
    // head, yet the incoming count goes from 1 to 2 ("Feature" and "Later"): the branch is read as
    // it is now.
    rig.refresh();
    model.readPreview(choice);
    settlePreview(model);
    EXPECT_EQ(reads.count, 2);
    EXPECT_EQ(model.preview().value().incomingCount, 2);

    // Forgotten: the same question reads again.
    model.clearPreview();
    EXPECT_EQ(model.preview().value(), Domain::MergePreview::empty());
    model.readPreview(choice);
    settlePreview(model);
    EXPECT_EQ(reads.count, 3);

    // A branch merged into itself is no question: the preview is cleared without a read.
    MergeChoice itself = choice;
    itself.into = choice.from;
    model.readPreview(itself);
    settlePreview(model);
    EXPECT_EQ(reads.count, 3);
    EXPECT_EQ(model.preview().value(), Domain::MergePreview::empty());
    EXPECT_EQ(model.preview().message(), QString());
}

TEST(MergeModelTest, SaysWhenThePreviewCouldNotBeRead)
{
    LiveRig rig;
    MergeRepositories repositories;
    rig.open(repositories.local);
    Application::MergeModel& model = rig.repository->merge();
    // Keeps the real head of feature and changes just the name and the ref, so the commit exists
    // but the branch asked about does not.
    Domain::BranchInfo gone = repositories.localBranch(u"feature"_s);
    gone.name = u"gone"_s;
    gone.ref = u"refs/heads/gone"_s;

    model.readPreview({ .from = gone, .into = repositories.localBranch(u"main"_s), .current = u"feature"_s });
    settlePreview(model);

    EXPECT_FALSE(model.preview().value().isRead());
    EXPECT_EQ(model.preview().message(), u"What the merge would do could not be read. Refresh and try again."_s);
}

// Starts a merge of feature into main that stops with a conflict in a.txt; HEAD stays on main.
void startConflict(LiveRig& rig, const MergeRepositories& repositories)
{
    Application::MergeModel& model = rig.repository->merge();
    const MergeChoice choice { .from = repositories.localBranch(u"feature"_s),
        .into = repositories.localBranch(u"main"_s),
        .current = u"feature"_s };
    // The preview is read and landed first, as an argument, because the start takes the preview
    // along with the choice. Stopping on the conflict is the outcome wanted here, so
    // NeedsResolution counts as the success of this helper.
    const std::optional<GitWriteResult> result = valueOf(model.startAsync(choice, previewOf(model, choice)));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->outcome, GitWriteOutcome::NeedsResolution) << result->message.toStdString();
}

TEST(MergeModelTest, FollowsTheMergeUntilItIsFinished)
{
    LiveRig rig;
    // With true, both branches rewrite a.txt after "First", one to "feature" and the other to
    // "main", so merging them must conflict in that one file.
    MergeRepositories repositories(true);
    rig.open(repositories.local);
    Application::MergeModel& model = rig.repository->merge();
    EXPECT_FALSE(model.isNewMerge());
    EXPECT_EQ(model.message(), QString());
    // Taken before the merge starts, since it is compared with the first parent of the finished
    // commit.
    const QString mainBefore = repositories.tip(u"main"_s);

    startConflict(rig, repositories);
    EXPECT_TRUE(model.mergeChanged());
    EXPECT_TRUE(model.isNewMerge());
    EXPECT_EQ(model.overview().snapshot, rig.repository->snapshot());
    EXPECT_EQ(model.overview().files.conflicts.size(), 1);
    EXPECT_EQ(model.message(), u"Merge branch 'feature' into main"_s);
    // The prepared message is good enough, so the refusal comes from the one file still in
    // conflict.
    EXPECT_FALSE(model.canFinish(model.message()));

    // The same merge read again is no new merge.
    rig.refresh();
    EXPECT_FALSE(model.mergeChanged());
    EXPECT_FALSE(model.isNewMerge());

    // Staged with its markers still in: still not finished.
    repositories.local.write(u"a.txt"_s, "<<<<<<< HEAD\nmain\n=======\nfeature\n>>>>>>> feature\n");
    // Adding the file removes its unmerged entries from the index, so git no longer lists a
    // conflict. The markers in the text are then the remaining sign that nothing was resolved, and
    // they have to block finishing by themselves.
    repositories.local.git({ u"add"_s, u"a.txt"_s });
    rig.refresh();
    EXPECT_TRUE(model.overview().files.conflicts.isEmpty());
    EXPECT_TRUE(model.overview().files.hasMarkers());
    EXPECT_FALSE(model.canFinish(model.message()));

    repositories.local.write(u"a.txt"_s, "main and feature\n");
    repositories.local.git({ u"add"_s, u"a.txt"_s });
    rig.refresh();
    EXPECT_TRUE(model.canFinish(model.message()));
    // A message of nothing but white space counts as no message, even with every file resolved.
    EXPECT_FALSE(model.canFinish(u" \n"_s));

    {
        // Nobody to sign the commit as.
        ScopedEnvironment nobody;
        for (const char* name : { "GIT_AUTHOR_NAME", "GIT_AUTHOR_EMAIL", "GIT_COMMITTER_NAME", "GIT_COMMITTER_EMAIL" })
            nobody.unset(name);
        // With useConfigOnly git does not make up an identity from the login and host names, so
        // unsetting the four variables really leaves none.
        repositories.local.git({ u"config"_s, u"user.useConfigOnly"_s, u"true"_s });
        rig.refresh();
        EXPECT_FALSE(rig.repository->snapshot()->hasCommitIdentity());
        EXPECT_FALSE(model.canFinish(model.message()));
        // Finishing checks for itself and does not rely on the caller having asked canFinish:
        // there is no result, and MERGE_HEAD is still there.
        EXPECT_FALSE(valueOf(model.finishAsync(model.message())).has_value());
        EXPECT_TRUE(repositories.merging());
    }
    // The last snapshot was read without an identity. It has to be read again outside the block
    // before finishing is possible.
    rig.refresh();

    const std::optional<GitWriteResult> finished = valueOf(model.finishAsync(u"Feature and main together"_s));
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->outcome, GitWriteOutcome::Succeeded) << finished->message.toStdString();
    EXPECT_FALSE(repositories.merging());
    // The format prints the parents and the subject. Two hashes, main's old tip first and
    // feature's second, prove a real merge commit on main with the message given here, not the
    // prepared one.
    EXPECT_EQ(repositories.local.git({ u"log"_s, u"-1"_s, u"--format=%P %s"_s, u"main"_s }).text(),
        mainBefore + u' ' + repositories.tip(u"feature"_s) + u" Feature and main together"_s);
    // The end of a merge is a change too, but not a new merge, so the two flags part here.
    EXPECT_TRUE(model.mergeChanged());
    EXPECT_FALSE(model.isNewMerge());
    EXPECT_FALSE(model.canFinish(u"Again"_s));
}

TEST(MergeModelTest, AbortsOnlyAMergeInProgress)
{
    LiveRig rig;
    MergeRepositories repositories(true);
    rig.open(repositories.local);
    Application::MergeModel& model = rig.repository->merge();
    const QString mainBefore = repositories.tip(u"main"_s);

    // Without a merge there is no result, and the writer is never entered, so nothing reaches git.
    EXPECT_FALSE(valueOf(model.abortAsync()).has_value());
    EXPECT_EQ(rig.writer->entered, 0);

    startConflict(rig, repositories);
    const std::optional<GitWriteResult> aborted = valueOf(model.abortAsync());
    ASSERT_TRUE(aborted);
    EXPECT_EQ(aborted->outcome, GitWriteOutcome::Succeeded) << aborted->message.toStdString();
    EXPECT_FALSE(repositories.merging());
    EXPECT_EQ(repositories.tip(u"main"_s), mainBefore);
    // Empty porcelain output means that neither the index nor the working tree keeps a trace of
    // the conflicted a.txt.
    EXPECT_EQ(repositories.local.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
    EXPECT_TRUE(model.mergeChanged());
    EXPECT_FALSE(model.isNewMerge());
    EXPECT_EQ(model.overview().files.total(), 0);
}

} // namespace
} // namespace Orvo::Tests
