// The cherry-pick dialog's model on a real repository: whether the branch already holds the commit, its texts and
// refusals, and the cherry-pick written through the real writer.

#include "Application/CherryPick/CherryPickModel.h"
#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Support/HistoryRows.h"
#include "Support/StandInPrograms.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace Orvo::Tests {
namespace {

using Application::CherryPickModel;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::HistoryCommit;
using namespace Qt::StringLiterals;

void asked(CherryPickModel& model, const HistoryCommit& commit)
{
    ASSERT_TRUE(awaitCompletion(model.askAsync(commit)).value);
}

// main and a topic branch with one commit of its own.
struct WithTopic {
    WithTopic()
    {
        onMain = repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        repository.git({ "switch", "--quiet", "-c", "topic" });
        onTopic = repository.commitFile(u"t.txt"_s, "t\n", u"Topic work"_s);
        repository.git({ "switch", "--quiet", "main" });
    }

    TestRepository repository;
    QString onMain;
    QString onTopic;
};

TEST(CherryPickModelTest, AsksAboutACommitOfAnotherBranchAndPicksIt)
{
    LiveRig rig;
    WithTopic scene;
    rig.open(scene.repository);
    CherryPickModel& model = rig.repository->cherryPick();
    EXPECT_EQ(model.title(), QString());
    EXPECT_EQ(model.question(), QString());
    EXPECT_EQ(model.refusal(), QString());

    const HistoryCommit commit = historyRow(scene.repository, scene.onTopic);
    asked(model, commit);
    EXPECT_EQ(model.commit(), commit);
    EXPECT_FALSE(model.alreadyContained());
    EXPECT_EQ(model.title(), u"Cherry-pick commit "_s + scene.onTopic.left(7) + u"?"_s);
    EXPECT_EQ(model.question(),
        u"A new commit on top of main applies “Topic work” again. The original commit stays where it is."_s);
    EXPECT_EQ(model.refusal(), QString());
    EXPECT_TRUE(model.canCherryPick());

    const std::optional<GitWriteResult> picked = valueOf(model.cherryPickAsync(commit));

    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->outcome, GitWriteOutcome::Succeeded) << picked->message.toStdString();
    EXPECT_EQ(scene.repository.git({ "log", "-1", "--format=%s" }).text(), u"Topic work"_s);
    EXPECT_EQ(scene.repository.git({ "rev-parse", "HEAD~1" }).text(), scene.onMain);
}

TEST(CherryPickModelTest, RefusesACommitTheBranchHoldsUnlessThatCannotBeRead)
{
    LiveRig rig;
    WithTopic scene;
    rig.open(scene.repository);
    CherryPickModel& model = rig.repository->cherryPick();
    const HistoryCommit own = historyRow(scene.repository, scene.onMain);

    asked(model, own);
    EXPECT_TRUE(model.alreadyContained());
    EXPECT_EQ(model.refusal(),
        u"Commit "_s + scene.onMain.left(7)
            + u" is already on main. To bring back a reverted commit, revert its revert."_s);
    EXPECT_FALSE(model.canCherryPick());

    // git fails on the containment question, and only there: not known to be on the branch, so not refused for it.
    const StandInPrograms programs;
    const auto failing = programs.script(u"git"_s,
        "case \"$*\" in *merge-base*) echo 'fatal: bad object' >&2; exit 128;; esac\nexec '"
            + QFile::encodeName(realGit()) + "' \"$@\"\n");
    rig.shell.gitExecutable->setPath(failing->path());
    asked(model, own);
    rig.shell.gitExecutable->setPath(realGit());

    EXPECT_FALSE(model.alreadyContained());
    EXPECT_EQ(model.refusal(), QString());
    EXPECT_TRUE(model.canCherryPick());
}

} // namespace
} // namespace Orvo::Tests
