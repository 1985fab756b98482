// The revert dialog's model on a real repository: its texts and refusals for the commit chosen, and the revert
// written through the real writer.

#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Revert/RevertModel.h"
#include "Support/HistoryRows.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <optional>

namespace Orvo::Tests {
namespace {

using Application::RevertModel;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::HistoryCommit;
using namespace Qt::StringLiterals;

// Drives the revert dialog's model over throwaway repositories and compares its title, question
// and refusal as the chosen commit or the working tree changes. The commit comes in through
// setCommit, while the refusal also depends on the status the rig last read, so a change on disk
// needs rig.refresh() before the next expectation. The first test goes on to run the revert and
// reads the result back with git; the second stops at the texts, for a merge commit on a detached
// HEAD.
TEST(RevertModelTest, AsksAboutTheChosenCommitAndRevertsIt)
{
    LiveRig rig;
    TestRepository repository;
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    const QString second = repository.commitFile(u"b.txt"_s, "b\n", u"Add b"_s);
    repository.commitFile(u"c.txt"_s, "c\n", u"Add c"_s);
    rig.open(repository);
    RevertModel& model = rig.repository->revert();
    EXPECT_EQ(model.title(), QString());
    EXPECT_EQ(model.question(), QString());
    EXPECT_EQ(model.refusal(), QString());

    // The chosen commit is not the tip, and each commit adds its own file, so the revert applies
    // below a later commit without a conflict.
    const HistoryCommit commit = historyRow(repository, second);
    model.setCommit(commit);
    EXPECT_EQ(model.title(), u"Revert commit "_s + second.left(7) + u"?"_s);
    EXPECT_EQ(
        model.question(), u"A new commit on top of main undoes “Add b”. The commit itself stays in the history."_s);
    EXPECT_EQ(model.refusal(), QString());
    EXPECT_TRUE(model.canRevert());

    // Changed files are refused first; once gone the revert runs.
    repository.write(u"a.txt"_s, "changed\n");
    rig.refresh();
    EXPECT_EQ(model.refusal(), u"Commit or stash your changes before reverting a commit."_s);
    EXPECT_FALSE(model.canRevert());
    // Putting the committed content back makes the tree equal to HEAD again, which lifts the
    // refusal.
    repository.write(u"a.txt"_s, "a\n");
    rig.refresh();

    const std::optional<GitWriteResult> reverted = valueOf(model.revertAsync(commit));

    ASSERT_TRUE(reverted);
    EXPECT_EQ(reverted->outcome, GitWriteOutcome::Succeeded) << reverted->message.toStdString();
    EXPECT_EQ(repository.git({ "log", "-1", "--format=%s" }).text(), u"Revert \"Add b\""_s);
    EXPECT_EQ(repository.git({ "ls-tree", "--name-only", "HEAD" }).text(), u"a.txt\nc.txt"_s);
}

TEST(RevertModelTest, RefusesAMergeCommitAndADetachedHeadIsWordedAsTheCurrentCommit)
{
    LiveRig rig;
    TestRepository repository;
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    repository.git({ "switch", "--quiet", "-c", "side" });
    repository.commitFile(u"s.txt"_s, "s\n", u"Side"_s);
    repository.git({ "switch", "--quiet", "main" });
    // Main needs a commit of its own after the branch point; otherwise the merge would
    // fast-forward and leave no merge commit to refuse.
    repository.commitFile(u"m.txt"_s, "m\n", u"Main"_s);
    repository.git({ "merge", "--quiet", "--no-edit", "side" });
    repository.git({ "switch", "--quiet", "--detach", "HEAD" });
    rig.open(repository);
    RevertModel& model = rig.repository->revert();

    model.setCommit(historyRow(repository, u"HEAD"_s));

    EXPECT_EQ(model.refusal(),
        u"Reverting a merge commit is not supported. Choose one of the commits it brought in instead."_s);
    EXPECT_FALSE(model.canRevert());
    // The question is worded in full even though the revert is refused.
    EXPECT_EQ(model.question(),
        u"A new commit on top of the current commit undoes “Merge branch 'side'”. The commit itself stays in the "
        "history."_s);
}

} // namespace
} // namespace Orvo::Tests
