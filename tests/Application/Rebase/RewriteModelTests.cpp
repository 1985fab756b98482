// The rewrite model on real repositories: the commits read for an edit, the dialog's texts and refusals, and the
// edited plan written through the real writer.

#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Rebase/RewriteModel.h"
#include "Application/Sync/SyncRig.h"
#include "Support/HistoryRows.h"
#include "Support/StandInPrograms.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace Orvo::Tests {
namespace {

using Application::RewriteModel;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::HistoryCommit;
using Domain::RewriteAction;
using namespace Qt::StringLiterals;

// Each test builds a repository with git commands, opens it in a rig and hands the model one
// commit through openAsync. From there the model offers the range of commits, the dialog's words
// and a refusal, and a draft set on it is what rewriteAsync carries out. Results are checked
// against git's own log and trees instead of the model's word. The writer's entered counter shows
// whether a rewrite reached the writer at all, which an empty result alone would not prove.
QStringList subjects(const TestRepository& repository, const QString& range)
{
    // The --reverse option puts the oldest commit first, so an expected list reads in the same
    // order as the steps of a draft.
    return repository.git({ "log", "--reverse", "--format=%s", range }).text().split(u'\n');
}

// The awaited value is true even when the commit is refused or git fails; those results show in
// refusal() and readFailed(). A failed ASSERT here leaves only this helper, so a test that goes on
// to dereference range() asserts it again itself.
void opened(RewriteModel& model, const HistoryCommit& commit)
{
    ASSERT_TRUE(awaitCompletion(model.openAsync(commit)).value);
}

// main: a root commit, then one, two and three, each adding its own file.
struct ThreeOnRoot {
    // HEAD is "three", HEAD~1 "two", HEAD~2 "one" and HEAD~3 the root.
    ThreeOnRoot()
    {
        root = repository.commitFile(u"root.txt"_s, "root\n", u"Root"_s);
        // No two commits touch the same file, so steps can be moved, dropped or folded without a
        // conflict, and the files present tell which commits survived.
        for (const char* name : { "one", "two", "three" })
            repository.commitFile(
                QString::fromLatin1(name) + u".txt"_s, QByteArray(name) + "\n", QString::fromLatin1(name));
    }

    TestRepository repository;
    QString root;
};

TEST(RewriteModelTest, ReadsTheCommitsAndWritesTheEditedPlan)
{
    LiveRig rig;
    ThreeOnRoot scene;
    rig.open(scene.repository);
    RewriteModel& model = rig.repository->rewrite();
    EXPECT_EQ(model.title(), u"Edit commits on main"_s);
    EXPECT_EQ(model.subtitle(), QString());
    // Counted before the rewrite that has no commit to work on, so the later check for exactly one
    // more entry also proves that this first call never reached the writer.
    const int entered = rig.writer->entered;
    EXPECT_EQ(valueOf(model.rewriteAsync()), std::nullopt);

    // The range includes the chosen commit itself: from HEAD~2 to the tip makes three steps.
    const HistoryCommit one = historyRow(scene.repository, u"HEAD~2"_s);
    opened(model, one);
    EXPECT_EQ(model.commit(), one);
    ASSERT_TRUE(model.range());
    EXPECT_EQ(model.range()->steps.size(), 3);
    EXPECT_EQ(model.subtitle(), u"3 commits, from "_s + one.id.left(7) + u" to the tip"_s);
    // A freshly read draft equals the history as it stands, and a plan without a change is
    // refused.
    EXPECT_EQ(model.refusal(), u"Nothing changes yet. Move a commit, or choose what happens to one."_s);
    EXPECT_FALSE(model.canRewrite());
    EXPECT_EQ(model.pushed(), QString());

    // Positions count from the oldest commit, and the second call sees the order the first one
    // left. One, two, three becomes three, one, two after the move, so position 2 is then "two",
    // the commit that is dropped.
    model.setDraft(model.draft().moved(2, 0).with(2, RewriteAction::Drop));
    EXPECT_EQ(model.refusal(), QString());
    EXPECT_TRUE(model.canRewrite());
    const std::optional<GitWriteResult> rewritten = valueOf(model.rewriteAsync());

    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewritten->outcome, GitWriteOutcome::Succeeded) << rewritten->message.toStdString();
    EXPECT_EQ(rig.writer->entered, entered + 1);
    EXPECT_EQ(subjects(scene.repository, u"HEAD"_s), (QStringList { u"Root"_s, u"three"_s, u"one"_s }));
    EXPECT_FALSE(QFile::exists(scene.repository.path(u"two.txt"_s)));
}

TEST(RewriteModelTest, EditsFromTheRootWhenTheFirstCommitIsChosen)
{
    LiveRig rig;
    ThreeOnRoot scene;
    rig.open(scene.repository);
    RewriteModel& model = rig.repository->rewrite();

    opened(model, historyRow(scene.repository, scene.root));
    ASSERT_TRUE(model.range());
    // The root commit has no parent to start from, yet it is a step of its own: the root and the
    // three after it make four.
    ASSERT_EQ(model.range()->steps.size(), 4);
    // Position 1 is "one". A fixup folds it into the commit before it and keeps that commit's
    // message, so "Root" stays and the subject "one" disappears.
    model.setDraft(model.draft().with(1, RewriteAction::Fixup));
    const std::optional<GitWriteResult> rewritten = valueOf(model.rewriteAsync());

    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewritten->outcome, GitWriteOutcome::Succeeded) << rewritten->message.toStdString();
    EXPECT_EQ(subjects(scene.repository, u"HEAD"_s), (QStringList { u"Root"_s, u"two"_s, u"three"_s }));
    // Three commits are left, so HEAD~2 is now the root, and its tree must hold the folded file
    // beside its own.
    EXPECT_EQ(scene.repository.git({ "ls-tree", "--name-only", "HEAD~2" }).text(), u"one.txt\nroot.txt"_s);
}

TEST(RewriteModelTest, RefusesACommitOfAnotherBranchAndADetachedHead)
{
    LiveRig rig;
    ThreeOnRoot scene;
    // The branch starts at "one", so it shares commits with main, but its own tip is not in main's
    // history.
    scene.repository.git({ "switch", "--quiet", "-c", "side", "HEAD~2" });
    const QString side = scene.repository.commitFile(u"side.txt"_s, "side\n", u"Side"_s);
    scene.repository.git({ "switch", "--quiet", "main" });
    rig.open(scene.repository);
    RewriteModel& model = rig.repository->rewrite();

    opened(model, historyRow(scene.repository, side));
    EXPECT_EQ(model.range(), std::nullopt);
    EXPECT_EQ(model.subtitle(), QString());
    EXPECT_EQ(model.refusal(),
        u"Commit "_s + side.left(7)
            + u" is not in the history of main. Only the current branch's own commits can "
              "be edited."_s);
    EXPECT_FALSE(model.canRewrite());
    const int entered = rig.writer->entered;
    EXPECT_EQ(valueOf(model.rewriteAsync()), std::nullopt);
    EXPECT_EQ(rig.writer->entered, entered);

    // Detached: neither a title nor an edit.
    scene.repository.git({ "switch", "--quiet", "--detach", "HEAD" });
    // The switch was made by git outside the model, which learns of the detached head from this
    // refresh.
    rig.refresh();
    EXPECT_EQ(model.title(), QString());
    // HEAD~1 is in the history of the detached head, so the refusal comes from the missing branch
    // and not from the choice of commit.
    opened(model, historyRow(scene.repository, u"HEAD~1"_s));
    EXPECT_EQ(model.refusal(), u"Commits are edited on a branch. Switch to a branch first."_s);
}

TEST(RewriteModelTest, ACommitListThatCannotBeReadRefusesTheEditUntilReadAgain)
{
    LiveRig rig;
    ThreeOnRoot scene;
    rig.open(scene.repository);
    RewriteModel& model = rig.repository->rewrite();
    const HistoryCommit one = historyRow(scene.repository, u"HEAD~2"_s);
    // git fails on the listing of the commits to edit, and only there.
    const StandInPrograms programs;
    // The script looks for --reverse among the joined arguments and fails with status 128, as git
    // does on a fatal error. Other calls are passed on to the real git unchanged, so the rest of
    // the model keeps working.
    const auto failing = programs.script(u"git"_s,
        "case \"$*\" in *--reverse*) echo 'fatal: unable to read tree' >&2; exit 128;; esac\nexec '"
            + QFile::encodeName(realGit()) + "' \"$@\"\n");
    rig.shell.gitExecutable->setPath(failing->path());

    opened(model, one);
    EXPECT_TRUE(model.readFailed());
    EXPECT_EQ(model.range(), std::nullopt);
    // The chosen commit is kept although its range is missing.
    EXPECT_EQ(model.commit(), one);
    EXPECT_EQ(model.refusal(), u"The commits to edit could not be read. Refresh and try again."_s);
    EXPECT_FALSE(model.canRewrite());
    const int entered = rig.writer->entered;
    EXPECT_EQ(valueOf(model.rewriteAsync()), std::nullopt);
    EXPECT_EQ(rig.writer->entered, entered);

    rig.shell.gitExecutable->setPath(realGit());
    // The same row is opened again without reopening the repository; a good read clears the
    // earlier failure.
    opened(model, one);
    EXPECT_FALSE(model.readFailed());
    EXPECT_EQ(model.refusal(), u"Nothing changes yet. Move a commit, or choose what happens to one."_s);
}

TEST(RewriteModelTest, WarnsOfTheCommitsToEditThatAreAlreadyOnTheUpstream)
{
    SyncRig sync;
    sync.local.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
    sync.local.commitFile(u"c.txt"_s, "c\n", u"Third"_s);
    // The push also moves the local origin/main, so "Second" and "Third" count as pushed and the
    // commit made next does not.
    sync.local.git({ "push", "--quiet", "origin", "main" });
    sync.local.commitFile(u"d.txt"_s, "d\n", u"Not pushed"_s);
    sync.open();
    RewriteModel& model = sync.rig.repository->rewrite();

    // main~2 is "Second", so the range is "Second", "Third" and "Not pushed", of which the first
    // two are on the upstream.
    opened(model, historyRow(sync.local, u"main~2"_s));
    ASSERT_TRUE(model.range());
    EXPECT_EQ(model.range()->steps.size(), 3);
    EXPECT_EQ(model.pushed(),
        u"2 of these commits are already on origin/main; after the edit, a push will have to replace them there."_s);

    // Only the commit that was never pushed.
    opened(model, historyRow(sync.local, u"main"_s));
    EXPECT_EQ(model.pushed(), QString());
}

} // namespace
} // namespace Orvo::Tests
