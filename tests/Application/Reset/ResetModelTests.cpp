// The reset dialog's model on real repositories: how far the branch moves back, what a hard reset loses, the
// refusals, and the reset written through the real writer.

#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Reset/ResetModel.h"
#include "Application/Sync/SyncRig.h"
#include "Support/CaseNames.h"
#include "Support/HistoryRows.h"
#include "Support/StandInPrograms.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests::ResetModelTests {
namespace {

using Application::ResetModel;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::HistoryCommit;
using Domain::ResetMode;
using namespace Qt::StringLiterals;

// The tests put a question to the model with askAsync, read its answer as words and numbers, and
// in one case carry it out with resetAsync. Asking reads how many commits would leave the branch
// and which paths the target has that the current head lacks, and records the head it was asked
// on. The loss text joins those paths with the state of the working tree, while the refusal weighs
// the branch, the recorded head and any operation in progress. Two parameterized suites cover
// ignored files and refusals. The awaited value is true even when git fails to answer, which shows
// in distanceFailed() instead.
void asked(ResetModel& model, const HistoryCommit& target)
{
    ASSERT_TRUE(awaitCompletion(model.askAsync(target)).value);
}

// main: "old.txt" and "a.txt", then "old.txt" deleted, then "b.txt" added.
struct ResetScene {
    ResetScene()
    {
        // The file is only staged here and goes into the commit that commitFile makes next, so the
        // target holds both "old.txt" and "a.txt".
        repository.write(u"old.txt"_s, "old\n");
        repository.git({ "add", "old.txt" });
        target = repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        // With the file deleted after the target, its path is free at the head but taken in the
        // target. Whatever a user puts there is untracked now and would be overwritten by a hard
        // reset.
        repository.git({ "rm", "--quiet", "old.txt" });
        repository.git({ "commit", "--quiet", "-m", "Drop old" });
        repository.commitFile(u"b.txt"_s, "b\n", u"Add b"_s);
    }

    QString shortOf(const QString& revision) const { return repository.git({ "rev-parse", revision }).text().left(7); }

    TestRepository repository;
    // The id of "First", two commits behind the tip.
    QString target;
};

TEST(ResetModelTest, AsksHowFarTheBranchMovesAndResetsIt)
{
    LiveRig rig;
    ResetScene scene;
    rig.open(scene.repository);
    ResetModel& model = rig.repository->reset();
    // Until a commit is asked about there is nothing to word, and no refusal either.
    EXPECT_EQ(model.title(), QString());
    EXPECT_EQ(model.refusal(), QString());
    EXPECT_EQ(model.summary(), QString());
    const QString head = scene.repository.head();

    asked(model, historyRow(scene.repository, scene.target));
    EXPECT_EQ(model.distance(), 2);
    EXPECT_FALSE(model.distanceFailed());
    // The head is remembered with the answer, since the counted distance holds only as long as the
    // branch stays there.
    EXPECT_EQ(model.askedHead(), head);
    // These are paths the target would put back, whether or not a file lies there now. No
    // "old.txt" exists in the working tree at this point, so the loss text below does not name it.
    EXPECT_EQ(model.untracked(), (QList<Domain::GitPath> { Domain::GitPath(QByteArray("old.txt")) }));
    EXPECT_EQ(model.title(), u"Reset main to "_s + scene.target.left(7) + u"?"_s);
    EXPECT_EQ(model.summary(),
        u"main moves back 2 commits, from "_s + head.left(7) + u" to "_s + scene.target.left(7) + u"."_s);
    EXPECT_EQ(model.loss(), u"No uncommitted change is lost. Untracked files stay."_s);
    EXPECT_EQ(model.pushed(), QString());
    EXPECT_EQ(model.refusal(), QString());
    EXPECT_TRUE(model.canReset());

    const std::optional<GitWriteResult> reset = valueOf(model.resetAsync(*model.target(), ResetMode::Hard));

    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->outcome, GitWriteOutcome::Succeeded) << reset->message.toStdString();
    EXPECT_EQ(scene.repository.head(), scene.target);
    // The hard reset brings back the file deleted after the target and removes the one added after
    // it.
    EXPECT_EQ(scene.repository.read(u"old.txt"_s), "old\n");
    EXPECT_FALSE(QFile::exists(scene.repository.path(u"b.txt"_s)));
}

TEST(ResetModelTest, CountsChangedFilesAndNamesOnlyTheUntrackedFilesTheTargetHasInTheirPlace)
{
    LiveRig rig;
    ResetScene scene;
    // The four files cover the different fates: "a.txt" and "b.txt" are tracked and count as
    // changed, "old.txt" is untracked where the target has a file, and "free.txt" is untracked
    // where it has none.
    scene.repository.write(u"a.txt"_s, "changed\n");
    scene.repository.write(u"b.txt"_s, "changed\n");
    scene.repository.write(u"old.txt"_s, "mine\n");
    scene.repository.write(u"free.txt"_s, "mine\n");
    rig.open(scene.repository);
    ResetModel& model = rig.repository->reset();
    // Changed files are counted from the repository's state before any question, but the
    // endangered untracked file can be named only once a target is known.
    EXPECT_EQ(model.loss(), u"2 changed files lose their uncommitted changes for good. Untracked files stay."_s);

    asked(model, historyRow(scene.repository, scene.target));

    EXPECT_EQ(model.loss(),
        u"2 changed files lose their uncommitted changes for good. The untracked file old.txt is lost for good: the "
        "commit has a file in its place. Other untracked files stay."_s);
}

struct IgnoredLossCase {
    std::string name;
    // What the user keeps at the ignored path old.txt (or, for "folder/", a folder old.txt holding a file).
    QByteArray content;
    // The path the loss text must name, or nothing when the reset destroys no content of the
    // user's.
    std::optional<QString> named;
};

// GoogleTest finds this overload by the argument's type and prints the name for a case instead of
// its raw bytes.
void PrintTo(const IgnoredLossCase& test, std::ostream* out)
{
    *out << test.name;
}

class ResetIgnoredLoss : public testing::TestWithParam<IgnoredLossCase> { };

TEST_P(ResetIgnoredLoss, NamesAnIgnoredFileTheTargetOverwrites)
{
    const IgnoredLossCase& test = GetParam();
    LiveRig rig;
    ResetScene scene;
    // The repository's own exclude file ignores the path without adding a .gitignore, which would
    // itself show up as an untracked file.
    scene.repository.write(u".git/info/exclude"_s, "old.txt\n");
    // "folder/" is a marker for this branch and is not written to a file.
    if (test.content == "folder/")
        scene.repository.write(u"old.txt/notes.txt"_s, "mine\n");
    else
        scene.repository.write(u"old.txt"_s, test.content);
    // An empty status proves that git does not report the file, so the model cannot learn of this
    // loss from the status alone.
    ASSERT_EQ(scene.repository.git({ "status", "--porcelain" }).text(), QString());
    rig.open(scene.repository);
    ResetModel& model = rig.repository->reset();

    asked(model, historyRow(scene.repository, scene.target));

    // For the folder case the named path is the file inside it, "old.txt/notes.txt", because the
    // commit's file "old.txt" can take its place only if the folder goes.
    if (test.named)
        EXPECT_EQ(model.loss(),
            u"No uncommitted change is lost. The untracked file "_s + *test.named
                + u" is lost for good: the commit has a file in its place. Other untracked files stay."_s);
    else
        EXPECT_EQ(model.loss(), u"No uncommitted change is lost. Untracked files stay."_s);
}

INSTANTIATE_TEST_SUITE_P(Ignored, ResetIgnoredLoss,
    testing::Values(IgnoredLossCase { "PrivateContent", "private settings\n", u"old.txt"_s },
        // The same content as the commit's loses nothing.
        IgnoredLossCase { "TheCommitsContent", "old\n", std::nullopt },
        IgnoredLossCase { "AFolderInThePlace", "folder/", u"old.txt/notes.txt"_s }),
    CaseName());

struct RefusalCase {
    std::string name;
    // The target's revision, asked on main.
    QString target;
    // What happens to the repository before the question or after it.
    std::function<void(const TestRepository&)> before;
    // Runs once the question is answered and is followed by a refresh, for changes that make an
    // answer out of date.
    std::function<void(const TestRepository&)> after;
    // The refusal with "<target>" and "<head>" for the short ids.
    QString refusal;
    // Whether the summary still has words beside the refusal. It stays false only for the commit
    // outside the branch, to which main cannot move back.
    bool hasSummary = false;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class ResetRefusal : public testing::TestWithParam<RefusalCase> { };

TEST_P(ResetRefusal, IsWordedForTheBranch)
{
    const RefusalCase& refusal = GetParam();
    LiveRig rig;
    ResetScene scene;
    // The branch starts one commit behind main and gets a commit of its own, which serves both as
    // a target outside main's history and as the commit to cherry-pick.
    scene.repository.git({ "branch", "side", "HEAD~1" });
    scene.repository.git({ "switch", "--quiet", "side" });
    scene.repository.commitFile(u"s.txt"_s, "s\n", u"Side"_s);
    scene.repository.git({ "switch", "--quiet", "main" });
    // Done ahead of opening, so the model meets this state in its first read.
    if (refusal.before)
        refusal.before(scene.repository);
    rig.open(scene.repository);
    ResetModel& model = rig.repository->reset();
    // The revision is resolved after the first change and before the second. In the case where
    // main moves, main~1 therefore stays the commit it named when the question was asked.
    const HistoryCommit target = historyRow(scene.repository, refusal.target);

    asked(model, target);
    if (refusal.after) {
        refusal.after(scene.repository);
        // Only with this refresh can the model see that the head is no longer the one it recorded.
        rig.refresh();
    }

    QString expected = refusal.refusal;
    expected.replace(u"<target>"_s, target.id.left(7));
    EXPECT_EQ(model.refusal(), expected);
    EXPECT_FALSE(model.canReset());
    EXPECT_EQ(model.summary().isEmpty(), !refusal.hasSummary);
}

INSTANTIATE_TEST_SUITE_P(ResetModelTest, ResetRefusal,
    testing::Values(
        RefusalCase { .name = "not on the branch",
            .target = u"side"_s,
            .refusal
            = u"Commit <target> is not in the history of main. A reset moves main back to one of its own commits."_s },
        RefusalCase { .name = "the branch tip",
            .target = u"main"_s,
            .refusal = u"main is already at <target>."_s,
            .hasSummary = true },
        RefusalCase { .name = "detached",
            .target = u"main~1"_s,
            .before =
                [](const TestRepository& repository) {
                    // The head stays on the same commit, so the target is still in its history and
                    // the missing branch is the only ground for refusal.
                    repository.git({ "switch", "--quiet", "--detach" });
                },
            .refusal = u"A reset moves a branch back. Switch to a branch first."_s,
            .hasSummary = true },
        RefusalCase { .name = "moved since asked",
            .target = u"main~1"_s,
            .after = [](const TestRepository& repository) { repository.commitFile(u"c.txt"_s, "c\n", u"More"_s); },
            .refusal = u"main moved since this question was asked, so the commits that would leave it are not the ones "
                       "counted. Close it and choose the commit again."_s,
            .hasSummary = true },
        RefusalCase { .name = "a cherry-pick in progress",
            .target = u"main~1"_s,
            .before =
                [](const TestRepository& repository) {
                    // Both branches now add "s.txt" with different content, so the cherry-pick
                    // must stop in a conflict.
                    repository.commitFile(u"s.txt"_s, "main\n", u"Main s"_s);
                    // The conflict makes git exit with an error, which is expected here; the
                    // operation it leaves open is what the case needs.
                    repository.tryGit({ "cherry-pick", "side" });
                },
            .refusal = u"Cherry-pick in progress. Finish or abort it before resetting the branch."_s,
            .hasSummary = true }),
    CaseName());

TEST(ResetModelTest, WarnsOfTheCommitsLeavingTheBranchThatAreAlreadyOnItsUpstream)
{
    SyncRig sync;
    sync.local.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
    sync.local.commitFile(u"c.txt"_s, "c\n", u"Third"_s);
    // Pushed up to "Third", so origin/main lacks only the commit made next.
    sync.local.git({ "push", "--quiet", "origin", "main" });
    sync.local.commitFile(u"d.txt"_s, "d\n", u"Not pushed"_s);
    sync.open();
    ResetModel& model = sync.rig.repository->reset();
    EXPECT_EQ(model.pushed(), QString());

    // The target itself stays on the branch. From main~3 the commits "Second", "Third" and "Not
    // pushed" leave it, two of them pushed; from main~2 only "Third" and "Not pushed" leave, one
    // of them pushed, which also tests the singular wording.
    asked(model, historyRow(sync.local, u"main~3"_s));
    EXPECT_EQ(model.pushed(), u"2 of these commits are already on origin/main; a Pull would bring them back."_s);
    asked(model, historyRow(sync.local, u"main~2"_s));
    EXPECT_EQ(model.pushed(), u"1 of these commits is already on origin/main; a Pull would bring it back."_s);
    // Only the commit that was never pushed leaves the branch.
    asked(model, historyRow(sync.local, u"main~1"_s));
    EXPECT_EQ(model.pushed(), QString());
}

TEST(ResetModelTest, AQuestionThatCannotBeReadRefusesTheResetAndKeepsWhatWasRead)
{
    LiveRig rig;
    ResetScene scene;
    rig.open(scene.repository);
    ResetModel& model = rig.repository->reset();
    // git fails on the paths the target adds, and only there; the distance before it was read.
    const StandInPrograms programs;
    // Only a call with diff-filter=D among its arguments fails; the others reach the real git, so
    // the question breaks off halfway.
    const auto failing = programs.script(u"git"_s,
        "case \"$*\" in *diff-filter=D*) echo 'fatal: unable to read tree' >&2; exit 128;; esac\nexec '"
            + QFile::encodeName(realGit()) + "' \"$@\"\n");
    rig.shell.gitExecutable->setPath(failing->path());

    asked(model, historyRow(scene.repository, scene.target));
    rig.shell.gitExecutable->setPath(realGit());

    EXPECT_TRUE(model.distanceFailed());
    // The distance read before the failure is kept, but distanceFailed() covers the whole
    // question, so a known distance alone does not allow the reset.
    EXPECT_EQ(model.distance(), 2);
    // No value means the paths are unknown, which differs from an empty list, where the target
    // would overwrite nothing.
    EXPECT_EQ(model.untracked(), std::nullopt);
    EXPECT_EQ(model.refusal(), u"How far main would go back could not be read. Refresh and try again."_s);
    EXPECT_FALSE(model.canReset());

    // Asked again, it reads.
    asked(model, historyRow(scene.repository, scene.target));
    // A complete answer clears the failure, and with it the refusal.
    EXPECT_FALSE(model.distanceFailed());
    EXPECT_EQ(model.refusal(), QString());
}

} // namespace
} // namespace Orvo::Tests::ResetModelTests
