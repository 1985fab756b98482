// The edit-commits dialog's rewrite under faults, through the window's own road (the dialog's confirmation, the
// repository's writer, Cancel): a hook that hangs until Cancel, and git's process group ended with SIGKILL at
// moments spread over the rewrite. The branch holds either the commits as they were or exactly the planned ones,
// the repository reads back whole, and the dialog closes only when a fresh read proves the rewrite.

#include "Support/FaultLoop.h"
#include "Support/KillMoments.h"
#include "ViewModels/Rewrite/CommitActionRig.h"
#include "ViewModels/Rewrite/RewriteViewModel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using ViewModels::RewriteViewModel;

void writeHook(const TestRepository& folder, const QString& name, const QByteArray& script)
{
    QFile hook(folder.gitDir() + u"/hooks/"_s + name);
    ASSERT_TRUE(hook.open(QIODevice::WriteOnly));
    hook.write(script);
    hook.close();
    hook.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Opens the dialog from the branch's first commit after "Base", puts the newest commit first and rewords the
// oldest; answers the subjects the plan leaves.
QStringList planNewestFirst(PickerRig& rig, const TestRepository& folder)
{
    choose(rig, folder, commitNamed(folder, u"Commit 1"_s));
    RewriteViewModel& rewrite = *rig.features().dialogs.rewrite;
    PickerRig::run(rewrite.requestRewriteCommand());
    const int last = rewrite.rows()->count() - 1;
    rewrite.moveTo(rewrite.rows()->rowAt(last), 0);
    ViewModels::RewriteRow* oldest = rewrite.rows()->rowAt(1);
    oldest->setAction(Domain::RewriteAction::Reword);
    rewrite.setSelectedRow(oldest);
    rewrite.setMessage(u"Reworded"_s);
    QStringList subjects;
    for (const ViewModels::RewriteRow* row : rewrite.rows()->rows())
        subjects.append(row == oldest ? u"Reworded"_s : row->subject());
    return subjects;
}

TEST(RewriteDialogFaultTest, CancellingARewriteWhoseHookHangsKeepsTheDialogOpenAndTheCommits)
{
    TestRepository folder = commitsOnMain({});
    const QString base = folder.head();
    addFileCommits(folder, u"main"_s, 4);
    const QStringList before = subjectsAfter(folder, base);
    const QString head = folder.head();
    writeHook(folder, u"pre-rebase"_s, "#!/bin/sh\nsleep 30\n");
    PickerRig rig(folder);
    RewriteViewModel& rewrite = *rig.features().dialogs.rewrite;
    planNewestFirst(rig, folder);
    ASSERT_TRUE(rewrite.question()->confirmCommand()->canExecute());

    rewrite.question()->confirmCommand()->execute();
    ASSERT_TRUE(rig.repository().isWriting());
    EXPECT_TRUE(rewrite.question()->isRunning());
    // While git waits, Cancel of the dialog itself is ignored; the repository's Cancel is taken.
    rewrite.question()->cancel();
    EXPECT_TRUE(rewrite.question()->isOpen());
    QThread::msleep(300);
    rig.repository().writer().cancel();
    PickerRig::waitFor([&] { return !rig.repository().isWriting() && !rewrite.question()->isRunning(); }, "the end");

    EXPECT_TRUE(rewrite.question()->isOpen());
    EXPECT_FALSE(rewrite.question()->message().isEmpty());
    EXPECT_EQ(folder.head(), head);
    EXPECT_EQ(subjectsAfter(folder, base), before);
    EXPECT_FALSE(QFileInfo::exists(folder.gitDir() + u"/rebase-merge"_s));
    EXPECT_EQ(locksAndPrivateIndexes(folder), QStringList());
    EXPECT_TRUE(readsBackWhole(folder));
}

TEST(RewriteDialogFaultTest, GitKilledAtMomentsOfTheRewriteLeavesTheOldOrThePlannedCommits)
{
    TestRepository folder = commitsOnMain({});
    const QString base = folder.head();
    addFileCommits(folder, u"main"_s, 40);
    const QStringList before = subjectsAfter(folder, base);
    const QString head = folder.head();
    PickerRig rig(folder);
    RewriteViewModel& rewrite = *rig.features().dialogs.rewrite;

    // One measuring run for the window of the kills.
    const QStringList planned = planNewestFirst(rig, folder);
    QElapsedTimer clock;
    clock.start();
    PickerRig::run(rewrite.question()->confirmCommand());
    const qint64 window = clock.elapsed();
    ASSERT_FALSE(rewrite.question()->isOpen());
    ASSERT_EQ(subjectsAfter(folder, base), planned);

    constexpr int kills = 8;
    std::mt19937 random(std::random_device {}());
    int done = 0;
    int kept = 0;
    int review = 0;
    for (int kill = 0; kill < kills; ++kill) {
        // What a kill left for review is put aside: git's rebase state, and the files it had written.
        folder.tryGit({ u"rebase"_s, u"--quit"_s });
        folder.git({ u"checkout"_s, u"-q"_s, u"-f"_s, u"main"_s });
        folder.git({ u"reset"_s, u"-q"_s, u"--hard"_s, head });
        folder.git({ u"clean"_s, u"-fdq"_s });
        finish(rig.shell.workbench.session().refreshAsync());
        if (!runUntil([&] { return rig.repository().canWrite(); })) {
            const auto& snapshot = rig.repository().snapshot();
            FAIL() << "not writable: review " << rig.repository().needsReview() << ", operation "
                   << (snapshot ? static_cast<int>(snapshot->operation) : -1) << ", "
                   << folder.git({ u"status"_s }).text().toStdString() << ", " << rig.status().toStdString();
        }
        ASSERT_EQ(planNewestFirst(rig, folder), planned);
        const qint64 moment = momentInSlice(random, kill, kills, window);
        SCOPED_TRACE(testing::Message() << "killed after " << moment << " of " << window << " ms");
        ASSERT_TRUE(runUntil([&] { return rewrite.question()->confirmCommand()->canExecute(); }))
            << rewrite.refusal().toStdString() << " / writable " << rig.repository().canWrite() << " / running "
            << rewrite.question()->isRunning() << " / open " << rewrite.question()->isOpen();
        rewrite.question()->confirmCommand()->execute();
        ASSERT_TRUE(rewrite.question()->isRunning());
        clock.restart();
        runUntil([&] { return clock.elapsed() >= moment || !rig.repository().isWriting(); });
        rig.repository().writer().cancel();
        PickerRig::waitFor(
            [&] { return !rig.repository().isWriting() && !rewrite.question()->isRunning(); }, "the end");

        const QStringList after = subjectsAfter(folder, base);
        const bool rebasing = QFileInfo::exists(folder.gitDir() + u"/rebase-merge"_s);
        EXPECT_EQ(locksAndPrivateIndexes(folder), QStringList());
        EXPECT_TRUE(readsBackWhole(folder));
        if (!rewrite.question()->isOpen()) {
            // Closed only on a proved rewrite.
            EXPECT_EQ(after, planned);
            EXPECT_FALSE(rebasing);
            ++done;
        } else if (rig.repository().needsReview() || rebasing) {
            EXPECT_FALSE(rewrite.question()->message().isEmpty());
            // A rebase git did not finish has not moved the branch, unless git was killed between moving it to the
            // planned commits and removing its state; otherwise the branch holds the old or the planned commits.
            if (rebasing)
                EXPECT_TRUE(folder.git({ u"rev-parse"_s, u"refs/heads/main"_s }).text() == head || after == planned)
                    << after.join(u", "_s).toStdString();
            else
                EXPECT_TRUE(after == before || after == planned) << after.join(u", "_s).toStdString();
            ++review;
        } else {
            // Nothing claimed: the commits are as they were.
            EXPECT_EQ(after, before);
            EXPECT_FALSE(rewrite.question()->message().isEmpty());
            ++kept;
        }
        // The commits as they were are still there to go back to.
        EXPECT_EQ(folder.tryGit({ u"cat-file"_s, u"-e"_s, head + u"^{commit}"_s }).exitCode, 0);
    }
    std::cout << "rewrite killed: " << done << " proved, " << kept << " unchanged, " << review << " for review\n";
}

} // namespace
} // namespace Orvo::Tests
