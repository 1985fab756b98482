// The actions over a file of a commit's details, on real repositories: restoring it (at once, or after the question
// when that replaces uncommitted changes), saving its version to a chosen file, undoing the commit's change to it,
// their guards, and a confirmed restore stopped at random moments that loses nothing it did not say it replaced.

#include "Support/CaseNames.h"
#include "Support/FaultLoop.h"
#include "Support/KillMoments.h"
#include "ViewModels/History/DetailsRig.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <ostream>
#include <random>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// The window's services with a save dialog that answers the given file, or is cancelled.
class SavingHost final : public ViewModels::IShellHost {
public:
    // The requests these tests don't look at get plain answers: opening and revealing report
    // success, browser, terminal and clipboard do nothing, and the folder and git pickers answer
    // as cancelled.
    bool reveal(const QString&) override { return true; }
    void openBrowser(const QString&) override { }
    void openTerminal(const QString&) override { }
    bool openFile(const QString&) override { return true; }
    bool revealFile(const QString&) override { return true; }
    // Takes the suggestion by value, so the coroutine's frame owns it however late the task
    // resumes. The offer is recorded before the answer is given, so a cancelled choice leaves its
    // entry too.
    QCoro::Task<std::optional<QString>> pickSaveFileAsync(QString suggested) override
    {
        offered.append(suggested);
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> pickFolderAsync() override { co_return std::nullopt; }
    QCoro::Task<> showSettingsAsync() override { co_return; }
    void copyText(const QString&) override { }
    QCoro::Task<std::optional<QString>> pickGitAsync() override { co_return std::nullopt; }

    // Without a value the dialog counts as cancelled. A value set by the test answers each later
    // call until it is replaced.
    std::optional<QString> answer;
    // The suggested names in call order, one for each call; nothing clears them between two saves.
    QStringList offered;
};

// A repository whose first commit wrote docs/a.txt and b.txt, and whose second changed both.
struct TwoVersions {
    TestRepository folder;
    QString first;
    QString second;

    // Both commits touch both files, so a test that acts on one can see in the other whether the
    // action reached too far. Afterwards HEAD is the second commit and the working files match it.
    TwoVersions()
    {
        folder.write(u"docs/a.txt"_s, "a first\n");
        folder.write(u"b.txt"_s, "b first\n");
        first = folder.commitAll(u"First"_s);
        folder.write(u"docs/a.txt"_s, "a second\n");
        folder.write(u"b.txt"_s, "b second\n");
        second = folder.commitAll(u"Second"_s);
    }

    // Asks git for commit:path, with the path counted from the repository's root, and returns the
    // raw output, so line ends take part in comparisons. For the first commit and docs/a.txt that
    // is "a first\n".
    QByteArray show(const QString& commit, const QString& path) const
    {
        return folder.git({ u"show"_s, commit + u":"_s + path }).standardOutput;
    }
};

// The row of the path in the shown commit's files.
ViewModels::CommitFileRow rowOf(const DetailsRig& rig, const QString& path)
{
    // The row is returned as a copy, so the caller can keep it while the pane's list changes. The
    // commit's details must have landed before the call; a path not listed throws, so a wrong
    // setup is not mistaken for a guard's refusal.
    for (const ViewModels::CommitFileRow& row : rig.details->panel()->files()->rows())
        if (row.pathText() == path)
            return row;
    throw std::runtime_error("no such file in the commit: " + path.toStdString());
}

// The working file equals the second commit's version, so going back to the first replaces nothing
// that isn't committed, and the question must stay closed. The check of b.txt shows that the
// restore takes one path, not the whole commit.
TEST(CommitFileActionsTest, RestoringAFileWithoutUncommittedChangesWritesAtOnce)
{
    TwoVersions repository;
    DetailsRig rig(repository.folder);
    rig.select(repository.first);
    ViewModels::FileActionsViewModel& files = rig.files();
    const QVariant row = QVariant::fromValue(rowOf(rig, u"docs/a.txt"_s));
    ASSERT_TRUE(files.requestRestoreCommand()->canExecute(row));

    StatusPageRig::run(files.requestRestoreCommand(), row);

    EXPECT_FALSE(files.restore()->isOpen());
    EXPECT_EQ(repository.folder.read(u"docs/a.txt"_s), repository.show(repository.first, u"docs/a.txt"_s));
    EXPECT_EQ(repository.folder.read(u"b.txt"_s), "b second\n");
}

TEST(CommitFileActionsTest, RestoringOverUncommittedChangesAsksFirstAndWritesOnlyWhenConfirmed)
{
    TwoVersions repository;
    // Written before the rig opens the repository, so the session starts on a folder that already
    // holds the uncommitted change.
    repository.folder.write(u"docs/a.txt"_s, "my own work\n");
    DetailsRig rig(repository.folder);
    rig.select(repository.first);
    ViewModels::FileActionsViewModel& files = rig.files();
    const QVariant row = QVariant::fromValue(rowOf(rig, u"docs/a.txt"_s));

    StatusPageRig::run(files.requestRestoreCommand(), row);

    ASSERT_TRUE(files.restore()->isOpen());
    // The question names the path and the first seven characters of the commit's id. The file is
    // read again right after, because asking alone must not write.
    EXPECT_EQ(files.restore()->text(),
        u"docs/a.txt has changes that are not committed. Restoring it from "_s + repository.first.left(7)
            + u" replaces them."_s);
    EXPECT_EQ(repository.folder.read(u"docs/a.txt"_s), "my own work\n");

    files.restore()->cancelCommand()->execute();
    EXPECT_FALSE(files.restore()->isOpen());
    EXPECT_EQ(repository.folder.read(u"docs/a.txt"_s), "my own work\n");

    // Cancelling must leave the row usable: the same request asks again, since the file still
    // differs from what is committed.
    StatusPageRig::run(files.requestRestoreCommand(), row);
    ASSERT_TRUE(files.restore()->isOpen());
    StatusPageRig::run(files.restore()->confirmCommand());

    EXPECT_FALSE(files.restore()->isOpen());
    // An empty message means the confirmed restore ended with nothing to report; a stopped one
    // leaves its sentence here and keeps the question open.
    EXPECT_EQ(files.restore()->message(), QString());
    EXPECT_EQ(repository.folder.read(u"docs/a.txt"_s), repository.show(repository.first, u"docs/a.txt"_s));
}

TEST(CommitFileActionsTest, ASavedVersionHoldsExactlyWhatGitShowsAndACancelledChoiceSavesNothing)
{
    TwoVersions repository;
    // The destination lies outside the repository, so the saved copy can't appear as an untracked
    // file in its status.
    const QTemporaryDir elsewhere;
    DetailsRig rig(repository.folder);
    SavingHost host;
    rig.shell.shell->setHost(&host);
    rig.select(repository.first);
    ViewModels::FileActionsViewModel& files = rig.files();
    const QVariant row = QVariant::fromValue(rowOf(rig, u"docs/a.txt"_s));
    // Emptied first, so that the empty notice after the cancelled save comes from that save and
    // not from opening or selecting.
    rig.shell.rig.statusBar->setNotice(QString());

    StatusPageRig::run(files.saveVersionCommand(), row);
    // The dialog is offered the file's name without its folder: docs/a.txt becomes a.txt.
    EXPECT_EQ(host.offered, QStringList { u"a.txt"_s });
    EXPECT_EQ(rig.shell.rig.statusBar->notice(), QString());
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());

    const QString destination = elsewhere.filePath(u"saved a.txt"_s);
    host.answer = destination;
    StatusPageRig::run(files.saveVersionCommand(), row);

    QFile saved(destination);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), repository.show(repository.first, u"docs/a.txt"_s));
    EXPECT_EQ(rig.shell.rig.statusBar->notice(),
        u"Saved docs/a.txt from "_s + repository.first.left(7) + u" as "_s + destination + u"."_s);
    // Saving a version writes a copy elsewhere; the working file keeps the second commit's text.
    EXPECT_EQ(repository.folder.read(u"docs/a.txt"_s), "a second\n");
}

// Restoring takes the shown commit's version, while reverting takes back its change, so here the
// second commit is selected and b.txt goes from "b second" to "b first". HEAD staying put shows
// that no commit is made.
TEST(CommitFileActionsTest, RevertingAFileUndoesTheCommitsChangeToItAlone)
{
    TwoVersions repository;
    DetailsRig rig(repository.folder);
    rig.select(repository.second);
    const QVariant row = QVariant::fromValue(rowOf(rig, u"b.txt"_s));
    ASSERT_TRUE(rig.files().revertFileCommand()->canExecute(row));

    StatusPageRig::run(rig.files().revertFileCommand(), row);

    EXPECT_EQ(repository.folder.read(u"b.txt"_s), "b first\n");
    EXPECT_EQ(repository.folder.read(u"docs/a.txt"_s), "a second\n");
    EXPECT_EQ(repository.folder.head(), repository.second);
}

// One file of the shown commit with the answer expected from each command's canExecute.
struct GuardCase {
    std::string name;
    // The file of the shown commit the commands are asked about.
    QString path;
    bool saves;
    bool restores;
    bool reverts;
    bool blames;
};

// GoogleTest finds this by the argument's type and prints the name in failures, where it would
// otherwise dump the struct's bytes.
void PrintTo(const GuardCase& guardCase, std::ostream* out)
{
    *out << guardCase.name;
}

class CommitFileGuards : public testing::TestWithParam<GuardCase> { };

TEST_P(CommitFileGuards, FollowWhetherTheCommitHoldsAVersionOfTheFile)
{
    const GuardCase& guardCase = GetParam();
    // One commit both changes kept.txt and deletes gone.txt, so the two cases differ in the file's
    // row alone and not in the commit shown.
    TestRepository folder;
    folder.write(u"kept.txt"_s, "k\n");
    folder.write(u"gone.txt"_s, "g\n");
    folder.commitAll(u"Start"_s);
    folder.remove(u"gone.txt"_s);
    folder.write(u"kept.txt"_s, "k2\n");
    folder.commitAll(u"Change"_s);
    DetailsRig rig(folder);
    rig.select(folder.head());
    const QVariant row = QVariant::fromValue(rowOf(rig, guardCase.path));

    EXPECT_EQ(rig.files().saveVersionCommand()->canExecute(row), guardCase.saves);
    EXPECT_EQ(rig.files().requestRestoreCommand()->canExecute(row), guardCase.restores);
    EXPECT_EQ(rig.files().revertFileCommand()->canExecute(row), guardCase.reverts);
    EXPECT_EQ(rig.blame().blameCommitFileCommand()->canExecute(row), guardCase.blames);
    // An empty QVariant carries no row, so the command must refuse it whatever the case's file
    // allows.
    EXPECT_FALSE(rig.files().saveVersionCommand()->canExecute(QVariant()));
}

// The deleted file has no version in the shown commit to save, restore or blame, but its deletion
// can still be undone, which is why reverting stays allowed.
INSTANTIATE_TEST_SUITE_P(Files, CommitFileGuards,
    testing::Values(GuardCase { "Modified", u"kept.txt"_s, true, true, true, true },
        GuardCase { "Deleted", u"gone.txt"_s, false, false, true, false }),
    CaseName());

// A confirmed restore over uncommitted changes, its git killed (through the writer's Cancel) at moments spread over
// the restore's length: the question closes only when the file holds exactly the commit's version; while it stays
// open the file holds the user's own text, or, when git was stopped between removing and rewriting it, the answer
// says that files changed and writes wait for a review. The other files and the index never change, and the
// repository reads back whole with no lock left.
TEST(CommitFileActionsTest, ARestoreStoppedAtRandomMomentsLosesNothingItDidNotSayItReplaced)
{
    TwoVersions repository;
    DetailsRig rig(repository.folder);
    rig.select(repository.first);
    ViewModels::FileActionsViewModel& files = rig.files();
    const QVariant row = QVariant::fromValue(rowOf(rig, u"docs/a.txt"_s));
    const QByteArray restored = repository.show(repository.first, u"docs/a.txt"_s);
    // The fixed seed repeats the same draws in every execution; the moments still vary with the
    // measured window.
    std::mt19937 random(5401);
    qint64 window = 1;
    const int kills = 12;
    std::map<std::string, int> found;
    // Run 0 is left alone and measures the restore; runs 1 to 12 are stopped, each in its own
    // slice of that time.
    for (int run = 0; run <= kills; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        // The run's number makes each text unique, so text left from an earlier run can't pass for
        // this one's.
        repository.folder.write(u"docs/a.txt"_s, "my own work " + QByteArray::number(run) + "\n");
        // The session learns of the write by its own reading. Asking before a snapshot lists the
        // file could restore without a question, as for an unchanged file.
        ASSERT_TRUE(runUntil([&] {
            const Application::Repository::Snapshot& snapshot = rig.shell.repository().snapshot();
            return snapshot && rig.shell.repository().canWrite()
                && std::any_of(snapshot->files.cbegin(), snapshot->files.cend(),
                    [](const Domain::FileStatus& file) { return file.path.display() == u"docs/a.txt"_s; });
        }));
        const QString index = repository.folder.git({ u"diff"_s, u"--cached"_s, u"--stat"_s }).text();
        StatusPageRig::run(files.requestRestoreCommand(), row);
        ASSERT_TRUE(files.restore()->isOpen());
        // Run 5, for instance, draws from slice 4 of 12. The value -1 means that the timer isn't
        // started.
        const qint64 delay = run == 0 ? -1 : momentInSlice(random, run - 1, kills, window);
        QTimer stop;
        stop.setSingleShot(true);
        QObject::connect(&stop, &QTimer::timeout, [&] { rig.shell.repository().writer().cancel(); });
        QElapsedTimer clock;
        clock.start();
        if (delay >= 0)
            stop.start(static_cast<int>(delay));
        StatusPageRig::run(files.restore()->confirmCommand());
        // A moment drawn later than the restore's end must not cancel the refresh or the next
        // run's work.
        stop.stop();
        // In whole milliseconds and at least 1, so a very quick restore still leaves a window to
        // draw from.
        if (run == 0)
            window = std::max<qint64>(clock.elapsed(), 1);

        const QString file = repository.folder.path(u"docs/a.txt"_s);
        // No value stands for a missing file, which keeps a removed file apart from one that
        // exists but is empty.
        const std::optional<QByteArray> now
            = QFile::exists(file) ? std::optional(repository.folder.read(u"docs/a.txt"_s)) : std::nullopt;
        Application::Repository& live = rig.shell.repository();
        if (!files.restore()->isOpen()) {
            EXPECT_EQ(now, restored);
            ++found["restored"];
        } else if (now == "my own work " + QByteArray::number(run) + "\n") {
            EXPECT_FALSE(files.restore()->message().isEmpty());
            ++found["kept, question open"];
        } else {
            // git stopped between removing the file and writing it again: the answer says so, and writes wait for a
            // refresh.
            EXPECT_EQ(files.restore()->message(),
                u"The operation was stopped after Git had already changed files, and nothing was undone. Review the "
                "refreshed status before going on."_s);
            EXPECT_TRUE(live.needsReview());
            ++found[now ? "changed part way, for review" : "removed, for review"];
        }
        // The next run needs a closed question and a session that can write, so an open question
        // is cancelled and a pending review is ended by a refresh.
        if (files.restore()->isOpen())
            files.restore()->cancelCommand()->execute();
        if (live.needsReview())
            finish(rig.shell.workbench.session().refreshAsync());
        EXPECT_EQ(repository.folder.read(u"b.txt"_s), "b second\n");
        EXPECT_EQ(repository.folder.git({ u"diff"_s, u"--cached"_s, u"--stat"_s }).text(), index);
        EXPECT_EQ(locksAndPrivateIndexes(repository.folder), QStringList());
        EXPECT_TRUE(readsBackWhole(repository.folder));
        // The later moments rest on run 0's time, so the test ends here if that restore didn't
        // land.
        if (run == 0) {
            ASSERT_EQ(found["restored"], 1) << "the unbroken restore did not land";
        }
    }
    std::cout << "[ restore stopped " << kills << " times ]";
    // Run 0 is counted too, so the counts of a full pass add up to 13.
    for (const auto& [state, count] : found)
        std::cout << " " << state << ": " << count << ";";
    std::cout << "\n";
}

} // namespace
} // namespace Orvo::Tests
