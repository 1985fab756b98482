// The rebase model on real repositories: the preview read once per HEAD and target, starting and turning around one
// at a time, and a rebase in progress followed through its stop to its end.

#include "Application/Branches/BranchesModel.h"
#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryStates.h"
#include "Application/Rebase/RebaseModel.h"
#include "Support/CaseNames.h"
#include "Support/LoaderReads.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests::RebaseModelTests {
namespace {

using Application::RebaseModel;
using Domain::BranchInfo;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RebaseChoice;
using namespace Qt::StringLiterals;

// main and topic, each with a commit of its own after "a.txt".
struct Diverged {
    // Leaves main checked out. The two commits after "Base" add different files, so a rebase of
    // one branch onto the other runs through without stopping.
    Diverged()
    {
        repository.commitFile(u"a.txt"_s, "a\n", u"Base"_s);
        repository.git({ "switch", "--quiet", "-c", "topic" });
        topicHead = repository.commitFile(u"t.txt"_s, "t\n", u"Topic"_s);
        repository.git({ "switch", "--quiet", "main" });
        mainHead = repository.commitFile(u"m.txt"_s, "m\n", u"Main"_s);
    }

    // The head is resolved at the time of the call. A BranchInfo taken earlier keeps the old head
    // after a commit, and it has to be taken before its branch is deleted.
    BranchInfo branch(const QString& name) const
    {
        return BranchInfo {
            .name = name, .ref = u"refs/heads/"_s + name, .head = repository.git({ "rev-parse", name }).text()
        };
    }

    TestRepository repository;
    QString topicHead;
    QString mainHead;
};

// Waits for the preview's current load, also after a question that should start none. A failure
// ends this helper but not the calling test.
void settle(RebaseModel& model)
{
    ASSERT_TRUE(awaitCompletion(model.preview().currentLoadAsync()).value);
}

TEST(RebaseModelTest, ReadsThePreviewOncePerHeadAndTargetAndClearsAnIncompleteChoice)
{
    LiveRig rig;
    Diverged scene;
    rig.open(scene.repository);
    RebaseModel& model = rig.repository->rebase();
    LoaderReads reads(model.preview());
    const RebaseChoice choice { .onto = scene.branch(u"topic"_s), .branch = scene.branch(u"main"_s) };

    model.readPreview(choice);
    settle(model);
    EXPECT_EQ(reads.count, 1);
    EXPECT_EQ(model.preview().value().ontoHead, scene.topicHead);
    // Main has one commit that topic lacks, "Main", so one commit would be replayed.
    EXPECT_EQ(model.preview().value().replayedCount, 1);
    EXPECT_EQ(model.preview().message(), QString());

    // Another branch to rebase, same HEAD and target: the preview shown stays.
    model.readPreview(RebaseChoice { .onto = choice.onto, .branch = scene.branch(u"topic"_s) });
    settle(model);
    EXPECT_EQ(reads.count, 1);

    // Another target, but both sides the same branch: not complete, so the preview is cleared without a read.
    model.readPreview(RebaseChoice { .onto = choice.branch, .branch = choice.branch });
    EXPECT_FALSE(model.preview().value().isRead());
    // Checked without waiting first: clearing must neither start a load nor leave one running.
    EXPECT_FALSE(model.preview().isBusy());
    EXPECT_EQ(reads.count, 1);

    // The incomplete choice made the model forget its last question, so even the first choice,
    // with the same HEAD, costs a second read.
    model.readPreview(choice);
    settle(model);
    EXPECT_EQ(reads.count, 2);

    // Cleared, the same choice is read again.
    model.clearPreview();
    EXPECT_FALSE(model.preview().value().isRead());
    model.readPreview(choice);
    settle(model);
    EXPECT_EQ(reads.count, 3);

    // A new HEAD reads again.
    scene.repository.commitFile(u"m2.txt"_s, "m2\n", u"Main 2"_s);
    // The commit was made with git directly, so the model learns of the new HEAD through this
    // refresh. The choice still carries main's old head, yet the count becomes 2, for "Main" and
    // "Main 2".
    rig.refresh();
    model.readPreview(choice);
    settle(model);
    EXPECT_EQ(reads.count, 4);
    EXPECT_EQ(model.preview().value().replayedCount, 2);
}

TEST(RebaseModelTest, APreviewThatCannotBeReadSaysSo)
{
    LiveRig rig;
    Diverged scene;
    rig.open(scene.repository);
    RebaseModel& model = rig.repository->rebase();
    // Taken while topic still exists, then the branch is deleted behind the opened repository. It
    // needs -D because topic's commit is not merged into main, which -d would refuse.
    BranchInfo gone = scene.branch(u"topic"_s);
    scene.repository.git({ "branch", "-D", "topic" });

    model.readPreview(RebaseChoice { .onto = gone, .branch = scene.branch(u"main"_s) });
    settle(model);

    EXPECT_EQ(model.preview().message(), u"What the rebase would do could not be read. Refresh and try again."_s);
    EXPECT_FALSE(model.preview().value().isRead());
}

TEST(RebaseModelTest, StartsOntoThePreviewedHeadAndDropsAnotherStartOrTurnAroundMeanwhile)
{
    LiveRig rig;
    Diverged scene;
    rig.open(scene.repository);
    RebaseModel& model = rig.repository->rebase();
    // Holds the write at the writer, so the rebase stays under way while the other calls are made.
    rig.writer->hold();

    QCoro::Task<std::optional<GitWriteResult>> starting = model.startAsync(scene.branch(u"topic"_s), scene.topicHead);
    // The second start and the turn-around have to arrive while the first write is inside the
    // writer, not before it got there.
    runEventsUntil([&] { return rig.writer->entered == 1; });
    EXPECT_TRUE(model.busy().isBusy());
    EXPECT_EQ(valueOf(model.startAsync(scene.branch(u"topic"_s), scene.topicHead)), std::nullopt);
    // For a turn-around, nullopt also means that the switch was made, so this line alone does not
    // prove that the call was dropped. The writer's count further down does: it stays at 1.
    EXPECT_EQ(valueOf(model.turnAroundAsync(u"topic"_s)), std::nullopt);
    // Has to come before the first start is awaited, since that task cannot finish while the
    // writer is held.
    rig.writer->release();
    const std::optional<GitWriteResult> started = valueOf(std::move(starting));

    ASSERT_TRUE(started);
    EXPECT_EQ(started->outcome, GitWriteOutcome::Succeeded) << started->message.toStdString();
    EXPECT_FALSE(model.busy().isBusy());
    EXPECT_EQ(rig.writer->entered, 1);
    // The head given to the start is now the parent of HEAD, with "Main" replayed on top of it.
    EXPECT_EQ(scene.repository.git({ "rev-parse", "HEAD~1" }).text(), scene.topicHead);
    EXPECT_EQ(scene.repository.git({ "log", "-1", "--format=%s" }).text(), u"Main"_s);
    EXPECT_EQ(rig.repository->snapshot()->head, scene.repository.head());
}

// The sentence has three forms. Nullopt expects the switch to succeed, an empty string expects
// git's refusal in whatever words the status line shows, and a text is compared word for word.
// QString() and an unset sentence are therefore different cases.
struct TurnCase {
    std::string name;
    QString branch;
    // The repository waits for review, so the writer refuses the switch.
    bool needsReview = false;
    // The sentence returned; the status line's when empty and the switch was written.
    std::optional<QString> sentence;
    // The target after a switch, and still main after either refusal.
    QString branchAfter;
};

void PrintTo(const TurnCase& turn, std::ostream* out)
{
    *out << turn.name;
}

class TurnAround : public testing::TestWithParam<TurnCase> { };

TEST_P(TurnAround, SwitchesOrSaysWhyNot)
{
    const TurnCase& turn = GetParam();
    LiveRig rig;
    Diverged scene;
    rig.open(scene.repository);
    // Set after opening, and for the cases that want it: a repository that waits for review
    // refuses the write before git is asked.
    rig.repository->setNeedsReview(turn.needsReview);

    const std::optional<QString> sentence = valueOf(rig.repository->rebase().turnAroundAsync(turn.branch));

    if (turn.sentence && turn.sentence->isEmpty()) {
        // Refused by git: the writer's own sentence, as the status line shows it.
        ASSERT_TRUE(sentence);
        // Without this check, two empty strings would pass the comparison with the status line
        // below.
        EXPECT_FALSE(sentence->isEmpty());
        EXPECT_EQ(*sentence, rig.statusBar->status());
    } else {
        EXPECT_EQ(sentence, turn.sentence);
    }
    EXPECT_EQ(scene.repository.git({ "branch", "--show-current" }).text(), turn.branchAfter);
    EXPECT_FALSE(rig.repository->rebase().busy().isBusy());
    if (!sentence) {
        // Back only once the branch list shows the new current branch.
        const Application::LoaderBase& list = rig.repository->branches().branches();
        // Nothing is awaited in between, so the turn-around itself must have waited for the list
        // to be read again.
        EXPECT_FALSE(list.isBusy());
        ASSERT_TRUE(rig.repository->branches().branches().value().current);
        EXPECT_EQ(rig.repository->branches().branches().value().current->name, turn.branchAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(RebaseModelTest, TurnAround,
    testing::Values(TurnCase { .name = "switched", .branch = u"topic"_s, .branchAfter = u"topic"_s },
        TurnCase { .name = "refused by git", .branch = u"gone"_s, .sentence = QString(), .branchAfter = u"main"_s },
        TurnCase { .name = "not written",
            .branch = u"topic"_s,
            .needsReview = true,
            .sentence = u"The switch to topic could not start. Refresh and try again."_s,
            .branchAfter = u"main"_s }),
    CaseName());

TEST(RebaseModelTest, FollowsAStoppedRebaseAndContinuesOnlyOnceEveryFileIsResolved)
{
    LiveRig rig;
    TestRepository repository;
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    // The rebase is stopped before the repository is opened, as when the program starts on a
    // repository left in the middle of one.
    bringTo(repository, RepositoryState::Rebasing);
    // Read while the rebase is stopped, to be compared with the parent of the finished commit.
    const QString other = repository.git({ "rev-parse", "other" }).text();
    RebaseModel& model = rig.repository->rebase();
    // Before a repository is opened the model already has an overview, the empty one, and not a
    // missing value.
    EXPECT_EQ(model.overview(), Domain::RebaseOverview::empty());

    rig.open(repository);
    // A rebase found on opening counts as new and as a changed stop, although it was not started
    // through the model.
    EXPECT_TRUE(model.isNewRebase());
    EXPECT_TRUE(model.stopChanged());
    EXPECT_TRUE(model.overview().hasConflicts());
    EXPECT_EQ(model.overview().snapshot, rig.repository->snapshot());
    EXPECT_EQ(model.message(), u"Ours"_s);
    EXPECT_FALSE(model.canContinue(u"Ours"_s));
    // Remembered so that the refused calls below can be shown to leave the writer untouched.
    const int entered = rig.writer->entered;
    // Continuing checks the conflicts itself and gives no result, even for a caller that did not
    // ask canContinue.
    EXPECT_EQ(valueOf(model.continueAsync(u"Ours"_s)), std::nullopt);

    // The same rebase stopped at the same step: neither new nor moved on.
    rig.refresh();
    EXPECT_FALSE(model.isNewRebase());
    EXPECT_FALSE(model.stopChanged());

    // Staged with its conflict markers still in it: not yet.
    repository.write(u"a.txt"_s, "<<<<<<< HEAD\ntheirs\n=======\nours\n>>>>>>> Ours\n");
    // Adding clears the unmerged entries, so git would now take the file as resolved. The model
    // looks at the text as well and still refuses because of the markers.
    repository.git({ "add", "a.txt" });
    rig.refresh();
    EXPECT_FALSE(model.overview().hasConflicts());
    EXPECT_TRUE(model.overview().hasMarkers());
    EXPECT_FALSE(model.canContinue(u"Ours"_s));

    repository.write(u"a.txt"_s, "both\n");
    repository.git({ "add", "a.txt" });
    rig.refresh();
    EXPECT_TRUE(model.canContinue(u"Ours"_s));
    // With the files resolved the message alone decides, and spaces, line breaks and tabs do not
    // make one.
    EXPECT_FALSE(model.canContinue(u" \n\t"_s));
    EXPECT_EQ(valueOf(model.continueAsync(u" \n\t"_s)), std::nullopt);
    EXPECT_EQ(rig.writer->entered, entered);

    // A message other than the proposed "Ours", so the log check below shows that the one passed
    // in was used.
    const std::optional<GitWriteResult> continued = valueOf(model.continueAsync(u"Both sides"_s));

    ASSERT_TRUE(continued);
    EXPECT_EQ(continued->outcome, GitWriteOutcome::Succeeded) << continued->message.toStdString();
    EXPECT_FALSE(rig.repository->hasRebase());
    // The end of the rebase changes the stop but starts nothing new, so the two flags differ here.
    EXPECT_FALSE(model.isNewRebase());
    EXPECT_TRUE(model.stopChanged());
    EXPECT_EQ(model.message(), QString());
    EXPECT_EQ(repository.git({ "log", "-1", "--format=%s" }).text(), u"Both sides"_s);
    // The resolved commit sits directly on the other branch's head, so the rebase ended where it
    // was meant to, with one commit replayed.
    EXPECT_EQ(repository.git({ "rev-parse", "HEAD~1" }).text(), other);
    EXPECT_EQ(repository.read(u"a.txt"_s), "both\n");
}

enum class Ending { Skip, Abort };

// The defaults describe an abort of a running rebase that is written, so the cases below name just
// what differs from that.
struct EndingCase {
    std::string name;
    Ending ending = Ending::Abort;
    RepositoryState state = RepositoryState::Rebasing;
    // Whether anything is written.
    bool written = true;
};

void PrintTo(const EndingCase& ending, std::ostream* out)
{
    *out << ending.name;
}

class RebaseEnding : public testing::TestWithParam<EndingCase> { };

TEST_P(RebaseEnding, WritesOnlyWhileARebaseRuns)
{
    const EndingCase& ending = GetParam();
    LiveRig rig;
    TestRepository repository;
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    bringTo(repository, ending.state);
    const QString before = repository.head();
    // Git keeps the branch's head from before the rebase in ORIG_HEAD. It is read before the
    // ending runs, because later commands may set it anew, and with tryGit, because a clean
    // repository need not have one. Only the abort case compares with it.
    const QString ours = repository.tryGit({ "rev-parse", "ORIG_HEAD" }).text();
    rig.open(repository);
    RebaseModel& model = rig.repository->rebase();

    const std::optional<GitWriteResult> result
        = valueOf(ending.ending == Ending::Skip ? model.skipAsync() : model.abortAsync());

    // The writer is entered once for a real ending and not at all when no rebase runs.
    EXPECT_EQ(rig.writer->entered, ending.written ? 1 : 0);
    if (!ending.written) {
        EXPECT_EQ(result, std::nullopt);
        // Aborting a merge would leave HEAD at the same commit, so for that case it is the
        // writer's count of 0 that proves the merge was not touched.
        EXPECT_EQ(repository.head(), before);
        return;
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
    EXPECT_FALSE(rig.repository->hasRebase());
    // HEAD is detached while a rebase is stopped. A current branch of main shows that it was
    // attached again.
    EXPECT_EQ(repository.git({ "branch", "--show-current" }).text(), u"main"_s);
    // Skipping drops the stopped commit onto the other branch; aborting puts main back.
    EXPECT_EQ(
        repository.head(), ending.ending == Ending::Skip ? repository.git({ "rev-parse", "other" }).text() : ours);
}

INSTANTIATE_TEST_SUITE_P(RebaseModelTest, RebaseEnding,
    testing::Values(EndingCase { .name = "skip", .ending = Ending::Skip },
        EndingCase { .name = "abort", .ending = Ending::Abort },
        EndingCase { .name = "skip without a rebase",
            .ending = Ending::Skip,
            .state = RepositoryState::Clean,
            .written = false },
        EndingCase { .name = "abort during a merge",
            .ending = Ending::Abort,
            .state = RepositoryState::Merging,
            .written = false }),
    CaseName());

} // namespace
} // namespace Orvo::Tests::RebaseModelTests
