// The pick model on real repositories stopped in a cherry-pick or a revert: its words, whether it is new, and
// finishing or aborting it through the real writer.

#include "Application/Conflicts/ConflictsModel.h"
#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryStates.h"
#include "Application/Live/RepositoryWriter.h"
#include "Application/Revert/PickModel.h"
#include "Domain/Merge/ConflictSides.h"
#include "Support/CaseNames.h"
#include "Support/TestRepository.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::PickModel;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositoryOperation;
using namespace Qt::StringLiterals;

TEST(PickModelTest, WordsARevertWithoutASnapshot)
{
    LiveRig rig;
    EXPECT_EQ(rig.repository->pick().words().operation, RepositoryOperation::Revert);
    EXPECT_EQ(rig.repository->pick().words().title(), u"Revert in progress"_s);
    EXPECT_FALSE(rig.repository->pick().isNewPick());
    EXPECT_FALSE(rig.repository->pick().canFinish());
}

struct PickCase {
    std::string name;
    RepositoryState state = RepositoryState::CherryPicking;
    QString title;
    // The subject of the commit a finished pick leaves on top.
    QString finished;
    // The commit git stopped at, as a revision before the pick is finished.
    QString picked;
    // What the status bar says when the user's side of every file left nothing to commit; "{c}" stands for the
    // picked commit's short id.
    QString skipped;
};

void PrintTo(const PickCase& pick, std::ostream* out)
{
    *out << pick.name;
}

// A repository with "a.txt" committed on main, stopped by git in the case's pick, open in the rig.
class StoppedPick : public testing::TestWithParam<PickCase> {
protected:
    void SetUp() override
    {
        repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        bringTo(repository, GetParam().state);
        before = repository.head();
        rig.open(repository);
    }

    LiveRig rig;
    TestRepository repository;
    // The head the pick started on.
    QString before;
};

TEST_P(StoppedPick, IsNewOnceAndFinishesOnlyWhenEveryFileIsResolved)
{
    const PickCase& pick = GetParam();
    PickModel& model = rig.repository->pick();

    EXPECT_TRUE(model.isNewPick());
    EXPECT_EQ(model.words().title(), pick.title);
    EXPECT_FALSE(model.canFinish());
    rig.refresh();
    EXPECT_FALSE(model.isNewPick());

    // Staged with its markers: still not finished.
    repository.write(u"a.txt"_s, "<<<<<<< HEAD\nours\n=======\ntheirs\n>>>>>>> theirs\n");
    repository.git({ "add", "a.txt" });
    rig.refresh();
    EXPECT_FALSE(model.canFinish());

    repository.write(u"a.txt"_s, "resolved\n");
    repository.git({ "add", "a.txt" });
    rig.refresh();
    EXPECT_TRUE(model.canFinish());
    const std::optional<GitWriteResult> finished = valueOf(model.finishAsync());

    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->outcome, GitWriteOutcome::Succeeded) << finished->message.toStdString();
    EXPECT_FALSE(rig.repository->hasPick());
    EXPECT_FALSE(model.isNewPick());
    EXPECT_EQ(repository.git({ "rev-parse", "HEAD~1" }).text(), before);
    EXPECT_EQ(repository.git({ "log", "-1", "--format=%s" }).text(), pick.finished);
    EXPECT_EQ(repository.read(u"a.txt"_s), "resolved\n");
}

TEST_P(StoppedPick, AbortsBackToWhereItStarted)
{
    const QByteArray ours = repository.git({ "show", "HEAD:a.txt" }).standardOutput;

    const std::optional<GitWriteResult> aborted = valueOf(rig.repository->pick().abortAsync());

    ASSERT_TRUE(aborted);
    EXPECT_EQ(aborted->outcome, GitWriteOutcome::Succeeded) << aborted->message.toStdString();
    EXPECT_FALSE(rig.repository->hasPick());
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(repository.read(u"a.txt"_s), ours);
}

// "Use current" on every conflicted file puts back what the branch holds: finishing ends the pick without a commit,
// and the status bar says why.
TEST_P(StoppedPick, FinishesWithoutACommitWhenTheCurrentSideOfEveryFileIsUsed)
{
    const PickCase& pick = GetParam();
    const QString picked = repository.git({ "rev-parse", "--short=7", pick.picked }).text();
    const Domain::ConflictSides sides = Domain::ConflictSides::forSnapshot(rig.repository->snapshot());
    EXPECT_EQ(sides.yours.useAction(), u"Use current"_s);

    const std::optional<GitWriteResult> used
        = valueOf(rig.repository->conflicts().useAsync(Domain::GitPath::fromText(u"a.txt"_s), sides.yours));
    ASSERT_TRUE(used);
    ASSERT_EQ(used->outcome, GitWriteOutcome::Succeeded) << used->message.toStdString();
    rig.refresh();
    ASSERT_TRUE(rig.repository->pick().canFinish());
    const std::optional<GitWriteResult> finished = valueOf(rig.repository->pick().finishAsync());

    ASSERT_TRUE(finished);
    const QString sentence = QString(pick.skipped).replace(u"{c}"_s, picked);
    EXPECT_EQ(finished->outcome, GitWriteOutcome::Succeeded) << finished->message.toStdString();
    EXPECT_EQ(finished->message, sentence);
    EXPECT_EQ(rig.statusBar->status(), sentence);
    EXPECT_FALSE(rig.statusBar->hasError());
    EXPECT_FALSE(rig.repository->hasPick());
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(repository.read(u"a.txt"_s), repository.git({ "show", "HEAD:a.txt" }).standardOutput);
    EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
}

// Finishing is stopped while a pre-commit hook hangs: git and the hook end before anything is committed, and the
// answer comes from the read after it: nothing changed, the pick still runs, and Finish and Abort stay offered
// without a refresh.
TEST_P(StoppedPick, AHookCancelledWhileFinishingChangesNothingAndLeavesTheWayOn)
{
    repository.write(u"a.txt"_s, "resolved\n");
    repository.git({ "add", "a.txt" });
    const QString marker = repository.gitDir() + u"/hook-ran"_s;
    makeExecutable(
        repository.gitDir() + u"/hooks/pre-commit"_s, "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\nexec sleep 60\n");
    rig.refresh();
    PickModel& model = rig.repository->pick();
    ASSERT_TRUE(model.canFinish());
    const QString status = repository.git({ "status", "--porcelain" }).text();

    QCoro::Task<std::optional<GitWriteResult>> finishing = model.finishAsync();
    runEventsUntil([&] { return QFileInfo::exists(marker); });
    rig.repository->writer().cancel();
    const std::optional<GitWriteResult> finished = valueOf(std::move(finishing));

    ASSERT_TRUE(finished);
    EXPECT_NE(finished->outcome, GitWriteOutcome::Uncertain) << finished->toString().toStdString();
    EXPECT_NE(finished->outcome, GitWriteOutcome::Succeeded) << finished->toString().toStdString();
    EXPECT_FALSE(finished->message.contains(u"had already changed files"_s)) << finished->message.toStdString();
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(repository.git({ "status", "--porcelain" }).text(), status);
    EXPECT_EQ(repository.read(u"a.txt"_s), "resolved\n");
    EXPECT_TRUE(rig.repository->hasPick());
    EXPECT_TRUE(model.canFinish());
    EXPECT_TRUE(rig.repository->isWritable());
    // Git's lock of the index it held while the hook ran goes with it.
    EXPECT_FALSE(QFileInfo::exists(repository.gitDir() + u"/index.lock"_s));
}

INSTANTIATE_TEST_SUITE_P(PickModelTest, StoppedPick,
    testing::Values(PickCase { .name = "cherry-pick",
                        .state = RepositoryState::CherryPicking,
                        .title = u"Cherry-pick in progress"_s,
                        .finished = u"Theirs"_s,
                        .picked = u"other"_s,
                        .skipped = u"Nothing to apply: the changes of {c} are already here."_s },
        PickCase { .name = "revert",
            .state = RepositoryState::Reverting,
            .title = u"Revert in progress"_s,
            .finished = u"Revert \"Second\""_s,
            .picked = u"HEAD~1"_s,
            .skipped = u"Nothing to revert: the changes of {c} are already undone here."_s }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
