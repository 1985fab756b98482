/*
 * Runs the status model against real git repositories: showing a snapshot in full or as edits of
 * the shown lists, and committing, staging, patching and setting recovery indexes aside through
 * the writer. StatusRig joins the model to a real workspace and passes it a continuation that
 * hands the snapshot to the root, which lets tests see what had happened by then. A write takes
 * the same path, because the rig installs it as the writer's way of applying a snapshot. Results
 * are compared with the model's rows, the recorded events and git's own output.
 */
#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Live/StatusModel.h"
#include "Application/Workspace/WorkspaceRig.h"
#include "Desktop/Composition/ShellServices.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"
#include "Domain/Writes/WriteRequests.h"
#include "Support/CaseNames.h"
#include "Support/StatusRows.h"
#include "Support/StoppedWrites.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace StatusModelSuite {
namespace {

using Application::Repository;
using Application::StatusFiles;
using Application::StatusModel;
using Domain::CancellationToken;
using Domain::FileStatus;
using Domain::GitWriteResult;
using Domain::SnapshotChange;
using Domain::StatusDelta;

// "path XY": each row with git's index and working-tree letters.
QStringList rowsOf(const StatusFiles& files)
{
    // A dot stands for an unchanged side: "a.txt .M" is changed in the working tree alone, "b.txt
    // MM" in the index and again in the working tree.
    QStringList rows;
    for (const FileStatus& row : files.rows())
        rows.append(row.path.display() + u' ' + row.index + row.worktree);
    return rows;
}

// One open repository as the session shows it: a root over the shell's real workspace and ports, its status model,
// and every write's final snapshot shown by edits before the root takes it.
class StatusRig {
public:
    // The immediate dispatcher suits tests that look at results. Tests that count turns pass a
    // real ViewDispatcher instead.
    explicit StatusRig(std::shared_ptr<Application::IViewDispatcher> dispatcher
        = Application::RepositoryServices::immediateDispatcher())
        : shell(Desktop::ShellServices::create(
            Desktop::ShellSettings { .applicationData = std::nullopt, .memorySecrets = true }))
        , bar(std::make_shared<Application::StatusBarState>())
        , root(std::make_unique<Repository>(
              Application::RepositoryServices {
                  .workspace = shell.workspace, .statusBar = bar, .dispatcher = std::move(dispatcher) },
              true))
    {
        // Snapshots from writes are shown incrementally through the model, so a test that writes
        // also exercises the edits and the continuation without calling show itself.
        root->writer().setApplySnapshot([this](Snapshot snapshot) { return showWrittenAsync(std::move(snapshot)); });
    }

    // The writer's callback and the recording handlers keep a pointer to this rig, so it must not
    // be copied or moved.
    StatusRig(const StatusRig&) = delete;
    StatusRig& operator=(const StatusRig&) = delete;

    // This body runs before the members are destroyed, so the workspace is disposed while the root
    // still exists. failureOf returns a failure as a value, which keeps it from being thrown out
    // of the destructor.
    ~StatusRig() { failureOf(shell.workspace->disposeAsync()); }

    StatusModel& status() const { return root->status(); }

    // Opens the repository and shows it in full.
    void open(const TestRepository& repository)
    {
        // A missing snapshot throws instead of using ASSERT, which would return from this helper
        // and let the test go on with nothing open.
        const Snapshot snapshot = settledValue(shell.workspace->openAsync(repository.root(), {}));
        if (!snapshot)
            throw std::runtime_error("the repository did not open");
        // A first show is a full one: false asks for new lists rather than edits.
        show(snapshot, false);
    }

    // Reads the open repository again.
    Snapshot reread() const
    {
        // The result goes back to the test, which passes it to show and so decides between a full
        // and an incremental show, and what happens in between.
        const Snapshot snapshot = settledValue(shell.workspace->refreshAsync({}));
        if (!snapshot)
            throw std::runtime_error("the repository was not read again");
        return snapshot;
    }

    // Shows the snapshot; the root takes it when the model calls the continuation. What the show ended with.
    std::exception_ptr show(const Snapshot& snapshot, bool incremental, CancellationToken token = {})
    {
        // A null result means the show completed, so tests write EXPECT_FALSE(rig.show(…)) for
        // success. The change passed here is the one the settled signal later reports as "settled
        // everything".
        return failureOf(status().showAsync(
            snapshot, incremental, std::move(token), continuation(snapshot), SnapshotChange::everything()));
    }

    std::function<void()> continuation(const Snapshot& snapshot)
    {
        // The snapshot is captured by value and lives as long as the continuation. The count,
        // event and status text are noted before the root takes the snapshot, so they describe the
        // moment just before it.
        return [this, snapshot] {
            ++applied;
            events.append(QStringLiteral("applied"));
            statusWhenApplied = bar->status();
            root->apply(snapshot);
        };
    }

    // Records the model's and both current lists' notifications in events, and whether isApplyingEdits held at
    // every row signal.
    void record()
    {
        QObject::connect(&status(), &StatusModel::replaced, [this] { events.append(QStringLiteral("replaced")); });
        QObject::connect(&status(), &StatusModel::editing, [this] { events.append(QStringLiteral("editing")); });
        QObject::connect(&status(), &StatusModel::edited, [this] { events.append(QStringLiteral("edited")); });
        QObject::connect(&status(), &StatusModel::settled, [this](const SnapshotChange& change) {
            events.append(change == SnapshotChange::everything() ? QStringLiteral("settled everything")
                                                                 : QStringLiteral("settled"));
        });
        // A full show puts new list objects into the model, while these connections stay with the
        // old ones. Tests of edits therefore open the repository first and record afterwards.
        for (StatusFiles* list : { status().stagedList(), status().unstagedList() }) {
            const QString side = list->isStaged() ? QStringLiteral("staged") : QStringLiteral("unstaged");
            QObject::connect(list, &StatusFiles::edited,
                [this, side](const StatusDelta::Edit& edit, const std::optional<FileStatus>& previous) {
                    // Follows the edit's own rule: without a file it removes, with replace set it
                    // overwrites, otherwise it inserts. A replacement reads "unstaged replaced 0,
                    // was a.txt .M", and an insertion has no "was" part.
                    const QString what = !edit.file ? QStringLiteral("removed")
                        : edit.replace              ? QStringLiteral("replaced")
                                                    : QStringLiteral("inserted");
                    events.append(QStringLiteral("%1 %2 %3%4")
                                      .arg(side, what)
                                      .arg(edit.index)
                                      .arg(previous ? QStringLiteral(", was ") + previous->path.display() + u' '
                                                  + previous->index + previous->worktree
                                                    : QString()));
                });
            // Sorts row signals by whether the model's flag was up when they arrived. Anything
            // counted as outside means that a list changed while the model did not say so.
            const auto rowSignal
                = [this] { status().isApplyingEdits() ? ++rowSignalsWhileApplying : ++rowSignalsOutside; };
            QObject::connect(list, &StatusFiles::rowsInserted, rowSignal);
            QObject::connect(list, &StatusFiles::rowsRemoved, rowSignal);
            QObject::connect(list, &StatusFiles::dataChanged, rowSignal);
        }
    }

    // The order of these three members matters. The root is built from the shell's workspace and
    // the bar, so both must come first, and destruction in reverse order takes the root away
    // before them.
    Desktop::ShellServices shell;
    std::shared_ptr<Application::StatusBarState> bar;
    std::unique_ptr<Repository> root;
    QStringList events;
    // Counts the opening show as well, so it is 1 after open.
    int applied = 0;
    // Overwritten by each continuation; after a write it holds the text from just before the root
    // took the latest snapshot.
    QString statusWhenApplied;
    int rowSignalsWhileApplying = 0;
    int rowSignalsOutside = 0;

private:
    // The snapshot is taken by value, so the coroutine keeps its own copy while it is suspended.
    QCoro::Task<> showWrittenAsync(Snapshot snapshot)
    {
        co_await status().showAsync(
            snapshot, true, CancellationToken(), continuation(snapshot), SnapshotChange::everything());
    }
};

// Twenty numbered lines, "1" to "20".
QByteArray twentyLines()
{
    QByteArray text;
    for (int line = 1; line <= 20; ++line)
        text += QByteArray::number(line) + '\n';
    return text;
}

struct FullShowCase {
    std::string name;
    std::function<void(const TestRepository&)> prepare;
    QStringList staged;
    QStringList unstaged;
};

void PrintTo(const FullShowCase& showCase, std::ostream* out)
{
    *out << showCase.name;
}

class StatusFullShows : public testing::TestWithParam<FullShowCase> { };

TEST_P(StatusFullShows, ReplaceBothListsAndThenCallTheContinuation)
{
    TestRepository repository;
    GetParam().prepare(repository);
    StatusRig rig;
    // Holding the old list keeps its address in use, so the later comparison cannot mistake a new
    // list at the same address for the old one.
    const std::shared_ptr<StatusFiles> before = rig.status().stagedFiles();
    rig.record();

    rig.open(repository);

    EXPECT_EQ(rowsOf(rig.status().staged()), GetParam().staged);
    EXPECT_EQ(rowsOf(rig.status().unstaged()), GetParam().unstaged);
    // The lists are replaced before the root takes the snapshot, and a full show raises neither
    // the editing signals nor settled.
    EXPECT_EQ(rig.events, QStringList({ "replaced", "applied" }));
    EXPECT_NE(rig.status().stagedFiles(), before);
    EXPECT_TRUE(rig.status().staged().isStaged());
    EXPECT_FALSE(rig.status().unstaged().isStaged());
    EXPECT_EQ(rig.root->snapshot()->root, repository.root());
}

INSTANTIATE_TEST_SUITE_P(StatusModel, StatusFullShows,
    testing::Values(
        FullShowCase { "NoChanges",
            [](const TestRepository& repository) { repository.commitFile("a.txt", "1\n", "first"); }, {}, {} },
        FullShowCase { "BothSidesInPathByteOrder",
            [](const TestRepository& repository) {
                repository.write("a.txt", "1\n");
                repository.write("b.txt", "1\n");
                repository.write("c.txt", "1\n");
                repository.commitAll("first");
                repository.write("b.txt", "2\n");
                repository.git({ "add", "b.txt" });
                // Staged as 2 and then written as 3, so the file differs on both sides and gets a
                // row in each list.
                repository.write("b.txt", "3\n");
                // git mv records the rename in the index, and the working tree agrees with it, so
                // the row is staged only.
                repository.git({ "mv", "c.txt", "d.txt" });
                repository.write("a.txt", "2\n");
                // Untracked, and sorted ahead of "a.txt" because 'B' is byte 0x42 and 'a' is 0x61.
                repository.write("B.txt", "new\n");
            },
            { "b.txt MM", "d.txt R." }, { "B.txt ??", "a.txt .M", "b.txt MM" } }),
    CaseName());

struct UpdateCase {
    std::string name;
    // Runs before the repository is opened and sets the rows shown at first. The change below it
    // runs afterwards, and just its difference should appear as edits.
    std::function<void(const TestRepository&)> prepare;
    std::function<void(const TestRepository&)> change;
    QStringList events;
    QStringList staged;
    QStringList unstaged;
};

void PrintTo(const UpdateCase& updateCase, std::ostream* out)
{
    *out << updateCase.name;
}

class StatusUpdates : public testing::TestWithParam<UpdateCase> { };

TEST_P(StatusUpdates, EditTheShownListsInPlace)
{
    TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    GetParam().prepare(repository);
    StatusRig rig;
    rig.open(repository);
    // Kept to prove that an update edits these very objects, where a full show would have put new
    // ones in their place.
    const std::shared_ptr<StatusFiles> staged = rig.status().stagedFiles();
    const std::shared_ptr<StatusFiles> unstaged = rig.status().unstagedFiles();
    rig.record();
    // Recording began after the opening, but the continuation adds its "applied" event regardless;
    // without the clear that would lead the list.
    rig.events.clear();
    GetParam().change(repository);

    EXPECT_FALSE(rig.show(rig.reread(), true));

    EXPECT_EQ(rig.events, GetParam().events);
    EXPECT_EQ(rig.status().stagedFiles(), staged);
    EXPECT_EQ(rig.status().unstagedFiles(), unstaged);
    EXPECT_EQ(rowsOf(*staged), GetParam().staged);
    EXPECT_EQ(rowsOf(*unstaged), GetParam().unstaged);
    // Each row signal must fall between raising and lowering the flag, and the next check makes
    // sure it was lowered.
    EXPECT_EQ(rig.rowSignalsOutside, 0);
    EXPECT_FALSE(rig.status().isApplyingEdits());
}

// Even a plan without edits is framed by editing and edited. The continuation runs after edited,
// once both lists are final, and settled comes last, when the root already holds the snapshot.
INSTANTIATE_TEST_SUITE_P(StatusModel, StatusUpdates,
    testing::Values(
        UpdateCase { "TheSameRowsGiveNoEdit",
            [](const TestRepository& repository) { repository.write("a.txt", "2\n"); }, [](const TestRepository&) {},
            { "editing", "edited", "applied", "settled everything" }, {}, { "a.txt .M" } },
        UpdateCase { "AChangedRowIsReplacedInPlace",
            [](const TestRepository& repository) { repository.write("a.txt", "2\n"); },
            [](const TestRepository& repository) { repository.remove("a.txt"); },
            { "editing", "unstaged replaced 0, was a.txt .M", "edited", "applied", "settled everything" }, {},
            { "a.txt .D" } },
        UpdateCase { "ARowStagedInFullMovesToTheStagedList",
            [](const TestRepository& repository) { repository.write("a.txt", "2\n"); },
            [](const TestRepository& repository) {
                // Staging in full turns ".M" into "M.", which takes two edits: the staged list
                // gains the row first, then the unstaged list loses it.
                repository.git({ "add", "a.txt" });
            },
            { "editing", "staged inserted 0", "unstaged removed 0, was a.txt .M", "edited", "applied",
                "settled everything" },
            { "a.txt M." }, {} },
        UpdateCase { "ATouchedFileAddsItsRow",
            [](const TestRepository& repository) { repository.write("c.txt", "c\n"); },
            [](const TestRepository& repository) { repository.write("b.txt", "b\n"); },
            { "editing", "unstaged inserted 0", "edited", "applied", "settled everything" }, {},
            { "b.txt ??", "c.txt ??" } }),
    CaseName());

// A staged change and 150 new files: one staged edit and 150 unstaged edits.
void prepareManyEdits(const TestRepository& repository)
{
    repository.write("a.txt", "2\n");
    repository.git({ "add", "a.txt" });
    // Three padded digits make byte order equal to numeric order, f000 to f149, so a test can name
    // the last row as "f149.txt".
    for (int file = 0; file < 150; ++file)
        repository.write(QStringLiteral("f%1.txt").arg(file, 3, 10, QLatin1Char('0')), "new\n");
}

// The edits of each batch a list received, in order.
struct Batches {
    QList<int> staged;
    QList<int> unstaged;
};

void countBatches(StatusFiles& list, QList<int>& sizes)
{
    // A starting signal opens a new count at 0 and each edit raises the latest count, so an edit
    // has to arrive inside a batch. The handlers refer to sizes, which must live as long as the
    // list can signal.
    QObject::connect(&list, &StatusFiles::batchStarting, [&sizes] { sizes.append(0); });
    QObject::connect(&list, &StatusFiles::edited, [&sizes] { ++sizes.last(); });
}

TEST(StatusModelTest, AppliesAPlanInTurnsOfAtMost64EditsThroughTheUiThread)
{
    TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    // The real dispatcher is passed in, so the turns go through it and not through the immediate
    // default.
    StatusRig rig(std::make_shared<Desktop::ViewDispatcher>());
    rig.open(repository);
    Batches batches;
    countBatches(rig.status().staged(), batches.staged);
    countBatches(rig.status().unstaged(), batches.unstaged);
    prepareManyEdits(repository);

    EXPECT_FALSE(rig.show(rig.reread(), true));

    EXPECT_EQ(batches.staged, QList<int>({ 1 }));
    // 64 + 64 + 22 makes 150. The staged edit has its own batch and takes no place in the first
    // unstaged one, which would otherwise hold 63.
    EXPECT_EQ(batches.unstaged, QList<int>({ 64, 64, 22 }));
    EXPECT_EQ(rowsOf(rig.status().staged()), QStringList({ "a.txt M." }));
    EXPECT_EQ(rig.status().unstaged().count(), 150);
    EXPECT_EQ(rig.status().unstaged().at(149).path.display(), "f149.txt");
}

TEST(StatusModelTest, AnUpdateCancelledAfterItsFirstTurnShowsTheRowsFromBeforeAsNewLists)
{
    TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    // Gives the unstaged list one row before the update, so returning to the earlier rows can be
    // told apart from simply clearing the lists.
    repository.write("z.txt", "z\n");
    StatusRig rig(std::make_shared<Desktop::ViewDispatcher>());
    rig.open(repository);
    const std::shared_ptr<StatusFiles> staged = rig.status().stagedFiles();
    const std::shared_ptr<StatusFiles> unstaged = rig.status().unstagedFiles();
    // Copied as text now, because the list object itself is about to be edited in place.
    const QStringList shownUnstaged = rowsOf(*unstaged);
    rig.record();
    rig.events.clear();
    Batches batches;
    countBatches(*staged, batches.staged);
    countBatches(*unstaged, batches.unstaged);
    const Domain::CancellationSource cancel;
    // Cancels as soon as the first unstaged batch ends, with 64 of its 150 edits done and the
    // staged edit already applied.
    QObject::connect(unstaged.get(), &StatusFiles::batchCompleted, [&cancel] { cancel.cancel(); });
    prepareManyEdits(repository);

    const std::exception_ptr failure = rig.show(rig.reread(), true, cancel.token());

    EXPECT_EQ(described(failure).first, typeName<Domain::OperationCanceledException>());
    EXPECT_EQ(batches.staged, QList<int>({ 1 }));
    EXPECT_EQ(batches.unstaged, QList<int>({ 64 }));
    // The lists that were being edited are not restored: the old staged list keeps its new row,
    // and the model gets fresh lists with the earlier rows instead.
    EXPECT_EQ(rowsOf(*staged), QStringList({ "a.txt M." }));
    EXPECT_NE(rig.status().stagedFiles(), staged);
    EXPECT_NE(rig.status().unstagedFiles(), unstaged);
    EXPECT_EQ(rowsOf(rig.status().staged()), QStringList());
    EXPECT_EQ(rowsOf(rig.status().unstaged()), shownUnstaged);
    EXPECT_EQ(rig.events.first(), "editing");
    // An update that was cut short ends with replaced and without edited, so a listener knows that
    // the lists it followed are no longer current.
    EXPECT_EQ(rig.events.last(), "replaced");
    EXPECT_FALSE(rig.events.contains("edited"));
    // The one call comes from the opening. The cancelled show does not call its continuation, so
    // the root stays on the earlier snapshot, in step with the rows.
    EXPECT_EQ(rig.applied, 1);
    EXPECT_FALSE(rig.status().isApplyingEdits());
}

TEST(StatusModelTest, CommitsTheStagedChangesAndShowsTheOutcomeAfterTheFinalSnapshot)
{
    TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.write("a.txt", "2\n");
    repository.git({ "add", "a.txt" });
    // An untracked file that is not staged has to survive the commit as the one remaining row.
    repository.write("b.txt", "b\n");
    StatusRig rig;
    rig.open(repository);
    ASSERT_TRUE(rig.status().canCommit("msg"));

    const std::optional<GitWriteResult> result = settledValue(rig.status().commitAsync("msg"));

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(repository.git({ "log", "-1", "--format=%B" }).text(), "msg");
    ASSERT_TRUE(rig.root->writer().lastWrite().has_value());
    EXPECT_EQ(rig.root->writer().lastWrite()->committedMessage(), "msg");
    EXPECT_EQ(rowsOf(rig.status().staged()), QStringList());
    EXPECT_EQ(rowsOf(rig.status().unstaged()), QStringList({ "b.txt ??" }));
    EXPECT_EQ(rig.bar->errorMessage(), "");
    EXPECT_EQ(rig.bar->status(), "Commit created from staged content.");
    // When the root took the final snapshot, the bar still showed the progress text. The outcome
    // came after it, so the success message does not appear over old rows.
    EXPECT_EQ(rig.statusWhenApplied, "Committing staged content…");
    EXPECT_EQ(rig.root->snapshot()->head, repository.head());
    // as gives a null pointer when the request is of another kind, hence the ASSERT before its
    // fields are read.
    const Domain::CommitRequest* request = rig.root->writer().lastWrite()->request.as<Domain::CommitRequest>();
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(request->amend);
    EXPECT_FALSE(request->finishesMerge);
}

struct PathsCase {
    std::string name;
    std::function<void(const TestRepository&)> prepare;
    // Starts the write with rows of the shown lists.
    std::function<QCoro::Task<std::optional<GitWriteResult>>(StatusRig&)> write;
    // The paths the request must carry, in the order they are sent.
    QStringList paths;
    bool resolution = false;
    QStringList staged;
    QStringList unstaged;
};

void PrintTo(const PathsCase& pathsCase, std::ostream* out)
{
    *out << pathsCase.name;
}

// A rename recorded in the index whose new file changed again in the working tree.
void prepareRename(const TestRepository& repository)
{
    repository.commitFile("c.txt", twentyLines(), "first");
    repository.git({ "mv", "c.txt", "d.txt" });
    // One line added to twenty keeps the two files similar, so git still reports a rename after
    // the new content is staged. Until then the row is "d.txt RM" and stands in both lists.
    repository.write("d.txt", twentyLines() + "21\n");
}

class StatusPathWrites : public testing::TestWithParam<PathsCase> { };

TEST_P(StatusPathWrites, SendEachPathOnceAndChangeTheIndex)
{
    TestRepository repository;
    GetParam().prepare(repository);
    StatusRig rig;
    rig.open(repository);

    const std::optional<GitWriteResult> result = settledValue(GetParam().write(rig));

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, Domain::GitWriteOutcome::Succeeded) << result->toString().toStdString();
    const Domain::GitWriteRequest& request = rig.root->writer().lastWrite()->request;
    QList<Domain::GitPath> sent;
    bool resolution = false;
    // A write of another kind would leave sent empty and fail the comparison below. An unstage
    // request leaves resolution at false.
    if (const auto* stage = request.as<Domain::StageRequest>()) {
        sent = stage->paths;
        resolution = stage->resolution;
    } else if (const auto* unstage = request.as<Domain::UnstageRequest>()) {
        sent = unstage->paths;
    }
    QStringList paths;
    for (const Domain::GitPath& path : sent)
        paths.append(path.display());
    EXPECT_EQ(paths, GetParam().paths);
    EXPECT_EQ(resolution, GetParam().resolution);
    EXPECT_EQ(rowsOf(rig.status().staged()), GetParam().staged);
    EXPECT_EQ(rowsOf(rig.status().unstaged()), GetParam().unstaged);
}

// The index already holds the removal of c.txt, so staging the renamed file needs d.txt alone.
// Unstaging has to name both paths: c.txt returns to the index and shows as deleted in the working
// tree, and d.txt becomes untracked.
INSTANTIATE_TEST_SUITE_P(StatusModel, StatusPathWrites,
    testing::Values(PathsCase { "StagingARenameInTheIndexStagesOnlyTheNewPath", prepareRename,
                        [](StatusRig& rig) { return rig.status().stageAsync(rig.status().unstaged().rows()); },
                        { "d.txt" }, false, { "d.txt R." }, {} },
        PathsCase { "UnstagingARenameUnstagesBothPaths", prepareRename,
            [](StatusRig& rig) { return rig.status().unstageAsync(rig.status().staged().rows()); },
            { "d.txt", "c.txt" }, false, {}, { "c.txt .D", "d.txt ??" } },
        PathsCase { "APathOfSeveralRowsIsSentOnce",
            [](const TestRepository& repository) {
                repository.commitFile("a.txt", "1\n", "first");
                repository.write("a.txt", "2\n");
                repository.git({ "add", "a.txt" });
                // The third content makes "a.txt MM", a row in each list, so the write below can
                // pass the same path from both sides.
                repository.write("a.txt", "3\n");
            },
            [](StatusRig& rig) {
                StatusModel& status = rig.status();
                // Three rows with one path between them must give one path in the request.
                // Afterwards the index holds "3\n" like the working tree, hence "a.txt M.".
                return status.stageAsync({ status.staged().at(0), status.unstaged().at(0), status.unstaged().at(0) });
            },
            { "a.txt" }, false, { "a.txt M." }, {} },
        PathsCase { "StagingWhileResolvingConflictsIsAResolution",
            [](const TestRepository& repository) {
                repository.commitFile("a.txt", "1\n", "first");
                repository.git({ "switch", "-c", "other" });
                repository.commitFile("a.txt", "2\n", "theirs");
                repository.git({ "switch", "main" });
                repository.commitFile("a.txt", "3\n", "ours");
                // Both branches changed the same line, so the merge stops with a conflict and a
                // non-zero exit code, which tryGit is used for here.
                repository.tryGit({ "merge", "other" });
                repository.write("a.txt", "resolved\n");
            },
            [](StatusRig& rig) {
                EXPECT_TRUE(rig.status().isResolving());
                EXPECT_TRUE(rig.status().canStage());
                // The rows come from the root's snapshot this time. Because the model is
                // resolving, the request must be marked as a resolution.
                return rig.status().stageAsync(rig.root->snapshot()->conflicts());
            },
            { "a.txt" }, true, { "a.txt M." }, {} }),
    CaseName());

// The display lines of the file's working diff as the pane reads it through the model.
Domain::DisplayLines workingLines(StatusRig& rig, const QString& path)
{
    // indexOf returns -1 for a path without a row, and at would throw for that; the check gives
    // the clearer message.
    const int position = rig.status().unstaged().indexOf(Domain::GitPath::fromText(path));
    if (position < 0)
        throw std::runtime_error("the file has no unstaged row");
    // diffOf returns a function and not the diff itself. The diff is read when that function is
    // called below, and an empty result means that the model offers no read for this row.
    const std::optional<StatusModel::DiffRead> read = rig.status().diffOf(rig.status().unstaged().at(position), false);
    if (!read)
        throw std::runtime_error("the model offers no diff read");
    const std::optional<Domain::FileDiff> diff = settledValue((*read)(false, CancellationToken()));
    if (!diff)
        throw std::runtime_error("the diff was not read");
    return Domain::DiffPresentationBuilder::build(*diff, path).lines;
}

// The rows of the display lines that add or remove, in order.
QList<int> changedRows(const Domain::DisplayLines& lines)
{
    QList<int> rows;
    int row = 0;
    for (const Domain::PatchLine& line : lines) {
        if (line.kind == u'+' || line.kind == u'-')
            rows.append(row);
        // Context lines and other lines are counted too, because patchAsync expects positions
        // within the complete display lines.
        ++row;
    }
    return rows;
}

struct PatchCase {
    std::string name;
    // Picks from the changed rows of a diff with two change blocks of a removed and an added line each.
    std::function<QList<int>(const QList<int>&)> choose;
    // True when the request must go out as single lines, false when it goes out as one whole
    // block.
    bool lines = false;
    QString progress;
    // The index's lines afterwards, and the working-tree letter of the row.
    QString staged;
    QString worktree;
};

void PrintTo(const PatchCase& patchCase, std::ostream* out)
{
    *out << patchCase.name;
}

class StatusPatches : public testing::TestWithParam<PatchCase> { };

TEST_P(StatusPatches, StageTheChosenRowsOfTheDiffTheUserSaw)
{
    TestRepository repository;
    repository.commitFile("a.txt", twentyLines(), "first");
    QByteArray changed = twentyLines();
    changed.replace("\n3\n", "\nthree\n").replace("\n15\n", "\nfifteen\n");
    repository.write("a.txt", changed);
    StatusRig rig;
    rig.open(repository);
    const Domain::DisplayLines lines = workingLines(rig, "a.txt");
    const QList<int> rows = changedRows(lines);
    // A removed and an added row for each block, in the order 3, three, 15, fifteen. The choices
    // in the table pick from these four by position.
    ASSERT_EQ(rows.size(), 4);
    QStringList shown;
    // The progress text is soon replaced by the outcome, so the texts are collected as they change
    // rather than read at the end.
    QObject::connect(
        rig.bar.get(), &Application::StatusBarState::statusChanged, [&] { shown.append(rig.bar->status()); });

    const std::optional<GitWriteResult> result = settledValue(rig.status().patchAsync(
        rig.status().unstaged().at(0), lines, GetParam().choose(rows), Domain::PatchAction::Stage));

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, Domain::GitWriteOutcome::Succeeded) << result->toString().toStdString();
    const Domain::PatchRequest* request = rig.root->writer().lastWrite()->request.as<Domain::PatchRequest>();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->lines, GetParam().lines);
    EXPECT_EQ(request->path.display(), "a.txt");
    // Patching part of a file leaves the selection as it is.
    EXPECT_FALSE(rig.root->writer().lastWrite()->clearsSelection());
    EXPECT_TRUE(shown.contains(GetParam().progress)) << shown.join(" | ").toStdString();
    // ":a.txt" names the version in the index, so this shows exactly what was staged, whatever the
    // working tree holds.
    EXPECT_EQ(QString::fromUtf8(repository.git({ "show", ":a.txt" }).standardOutput)
                  .split('\n', Qt::SkipEmptyParts)
                  .join(','),
        GetParam().staged);
    // While one change is still unstaged the row reads "a.txt MM"; with both blocks staged it
    // reads "a.txt M.".
    EXPECT_EQ(rowsOf(rig.status().staged()), QStringList({ "a.txt M" + GetParam().worktree }));
}

// Positions 0 and 1 are the whole first block and go out as a hunk. Position 1 alone adds "three"
// and leaves the removal of 3 unstaged, so the index holds both, 21 lines in all. Choosing both
// blocks is sent as lines, although each is complete.
INSTANTIATE_TEST_SUITE_P(StatusModel, StatusPatches,
    testing::Values(PatchCase { "OneWholeBlockIsSentAsABlock", [](const QList<int>& rows) { return rows.mid(0, 2); },
                        false, "Staging the hunk…", "1,2,three,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", "M" },
        PatchCase { "OneAddedLineIsSentAsLines", [](const QList<int>& rows) { return rows.mid(1, 1); }, true,
            "Staging the lines…", "1,2,3,three,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", "M" },
        PatchCase { "TwoBlocksAreSentAsLines", [](const QList<int>& rows) { return rows; }, true, "Staging the lines…",
            "1,2,three,4,5,6,7,8,9,10,11,12,13,14,fifteen,16,17,18,19,20", "." }),
    CaseName());

TEST(StatusModelTest, ALinePatchFromAStaleDiffLeavesTheIndexAsItWas)
{
    TestRepository repository;
    repository.commitFile("a.txt", twentyLines(), "first");
    QByteArray changed = twentyLines();
    changed.replace("\n3\n", "\nthree\n");
    repository.write("a.txt", changed);
    StatusRig rig;
    rig.open(repository);
    const Domain::DisplayLines lines = workingLines(rig, "a.txt");
    // A copy of the row, taken with the diff, so later edits of the list do not change what the
    // patch is asked for.
    const FileStatus row = rig.status().unstaged().at(0);
    const QList<int> added = changedRows(lines).mid(1, 1);
    // The index gets "four" on the line next to the chosen one, and the working tree then returns
    // to its earlier content. The diff in lines was made against an index that still had 4 there.
    QByteArray other = twentyLines();
    other.replace("\n4\n", "\nfour\n");
    repository.write("a.txt", other);
    repository.git({ "add", "a.txt" });
    repository.write("a.txt", changed);
    // The model is brought up to date, so the stale diff lines are all that is left of the earlier
    // state.
    EXPECT_FALSE(rig.show(rig.reread(), true));
    // Lists the mode, object id and stage of each entry, so any change to what is staged would
    // show in the comparison.
    const QByteArray index = repository.git({ "ls-files", "--stage" }).standardOutput;

    const std::optional<GitWriteResult> result
        = settledValue(rig.status().patchAsync(row, lines, added, Domain::PatchAction::Stage));

    ASSERT_TRUE(result.has_value());
    // The refusal arrives as a result with a message for the user, neither as an exception nor as
    // an empty result.
    EXPECT_EQ(result->message,
        "Git could not apply those lines to the index; the file changed since its diff was shown. Refresh and try "
        "again.");
    EXPECT_EQ(repository.git({ "ls-files", "--stage" }).standardOutput, index);
    // Git's index still has the line "four" and did not gain "three".
    EXPECT_EQ(repository.git({ "show", ":a.txt" }).standardOutput, other);
}

struct CommitGuardCase {
    std::string name;
    QString message;
    // Changes the shown snapshot before the guard is asked.
    std::function<Snapshot(Snapshot)> snapshot;
    bool allowed = false;
};

void PrintTo(const CommitGuardCase& guardCase, std::ostream* out)
{
    *out << guardCase.name;
}

Snapshot asShown(Snapshot snapshot)
{
    return snapshot;
}

Snapshot withoutAuthor(Snapshot snapshot)
{
    // A snapshot is shared and const, so the change is made to a copy that is wrapped as a new
    // snapshot. The one being shown stays as it was.
    Domain::RepositorySnapshot changed = *snapshot;
    changed.author.reset();
    return std::make_shared<const Domain::RepositorySnapshot>(std::move(changed));
}

Snapshot withoutCommitter(Snapshot snapshot)
{
    Domain::RepositorySnapshot changed = *snapshot;
    changed.committer.reset();
    return std::make_shared<const Domain::RepositorySnapshot>(std::move(changed));
}

Snapshot withNothingStaged(Snapshot snapshot)
{
    Domain::RepositorySnapshot changed = *snapshot;
    // Clears the rows of both sides. The test's repository has just the one staged file, so this
    // leaves nothing staged.
    changed.files.clear();
    return std::make_shared<const Domain::RepositorySnapshot>(std::move(changed));
}

class StatusCommitGuard : public testing::TestWithParam<CommitGuardCase> { };

TEST_P(StatusCommitGuard, AllowsOnlyAValidMessageOverStagedFilesAndAKnownIdentity)
{
    TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.write("a.txt", "2\n");
    repository.git({ "add", "a.txt" });
    StatusRig rig;
    rig.open(repository);
    // Shows the altered snapshot in full over the one that was read. The continuation hands it to
    // the root as well, so the model and the root agree when the guard is asked.
    EXPECT_FALSE(rig.show(GetParam().snapshot(rig.root->snapshot()), false));

    EXPECT_EQ(rig.status().canCommit(GetParam().message), GetParam().allowed);
}

// The limit counts UTF-8 bytes, not characters: 65536 times 'a' just fits, while 32768 times the
// two-byte 'é' plus one 'a' makes 65537 bytes from 32769 characters. A message of blanks, or one
// that has a trailer but no subject, is refused too.
INSTANTIATE_TEST_SUITE_P(StatusModel, StatusCommitGuard,
    testing::Values(CommitGuardCase { "AValidMessage", "Subject\n\nBody", asShown, true },
        CommitGuardCase { "ExactlyTheByteLimit", QString(65536, u'a'), asShown, true },
        CommitGuardCase { "NothingStaged", "Subject", withNothingStaged, false },
        CommitGuardCase { "NoAuthor", "Subject", withoutAuthor, false },
        CommitGuardCase { "NoCommitter", "Subject", withoutCommitter, false },
        CommitGuardCase { "Blank", " \n\t ", asShown, false },
        CommitGuardCase {
            "ANulCharacter", QStringLiteral("Sub") + QChar(u'\0') + QStringLiteral("ject"), asShown, false },
        CommitGuardCase { "OverTheByteLimit", QString(32768, u'é') + u'a', asShown, false },
        CommitGuardCase { "TrailersWithoutASubject", "\nCo-authored-by: Ann <ann@example.com>", asShown, false }),
    CaseName());

TEST(StatusModelTest, WithoutASnapshotOffersNothingAndWritesNothing)
{
    TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.write("a.txt", "2\n");
    // The rig is left without an open repository, though the one on disk has a change that could
    // be staged. The row is therefore built by hand.
    StatusRig rig;
    const FileStatus row = statusRow("a.txt", u'.', u'M');

    EXPECT_FALSE(rig.status().diffOf(row, false).has_value());
    EXPECT_FALSE(rig.status().isResolving());
    EXPECT_FALSE(rig.status().canStage());
    EXPECT_FALSE(rig.status().canDiscard());
    EXPECT_FALSE(rig.status().canCommit("Subject"));
    EXPECT_FALSE(rig.status().canUpdateSubmodules());
    EXPECT_EQ(rig.status().submodulesToUpdate(), QStringList());
    // Completes without a value, which says that no write was started, as opposed to one that ran
    // and failed. The two checks after it confirm this from git's side and the writer's.
    EXPECT_FALSE(settledValue(rig.status().stageAsync({ row })).has_value());
    EXPECT_EQ(repository.git({ "diff", "--cached", "--name-only" }).text(), "");
    EXPECT_FALSE(rig.root->writer().lastWrite().has_value());
}

struct RecoveryCase {
    std::string name;
    Domain::RecoveryIndexAction action;
    // The status line after the write, for the git directory's path and the recovery index's name.
    std::function<QString(const TestRepository&, const QString&)> said;
};

void PrintTo(const RecoveryCase& recoveryCase, std::ostream* out)
{
    *out << recoveryCase.name;
}

class StatusRecoveryIndex : public testing::TestWithParam<RecoveryCase> { };

// A repository whose last write was stopped and left its private index for review cannot be staged in, nor written at
// all, until that index is set aside; the write that sets it aside leaves it writable, as its final read shows.
TEST_P(StatusRecoveryIndex, SettingItAsideLetsTheRepositoryBeWrittenAgain)
{
    TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.write("a.txt", "2\n");
    // Has to happen before the opening, so that the first snapshot already finds the leftover
    // index.
    const QString name = leaveRecoveryIndex(repository, QStringLiteral("a.txt"));
    StatusRig rig;
    rig.open(repository);
    ASSERT_EQ(rig.status().recoveryIndexes(), QStringList { name });
    // Ordinary writes are closed while the leftover index is there. Setting it aside is the write
    // that stays available, otherwise the repository could not leave this state.
    EXPECT_FALSE(rig.root->canWrite());
    EXPECT_FALSE(rig.status().canStage());
    EXPECT_TRUE(rig.status().canSetAsideRecoveryIndexes());

    const std::optional<GitWriteResult> result
        = settledValue(rig.status().setAsideRecoveryIndexesAsync(GetParam().action, rig.status().recoveryIndexes()));

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, Domain::GitWriteOutcome::Succeeded) << result->toString().toStdString();
    EXPECT_EQ(rig.bar->status(), GetParam().said(repository, name));
    EXPECT_EQ(rig.bar->errorMessage(), "");
    // Checked without another refresh: the snapshot shown by the write itself must already be free
    // of the limitation.
    EXPECT_EQ(rig.root->snapshot()->limitations, QStringList());
    EXPECT_EQ(rig.status().recoveryIndexes(), QStringList());
    EXPECT_FALSE(rig.status().canSetAsideRecoveryIndexes());
    EXPECT_TRUE(rig.root->canWrite());
    EXPECT_TRUE(rig.status().canStage());
    EXPECT_EQ(rowsOf(rig.status().unstaged()), QStringList({ "a.txt .M" }));
    // Neither action stages anything. The change to a.txt is still in the working tree alone, as
    // it was before.
    EXPECT_EQ(repository.git({ "diff", "--cached", "--name-only" }).text(), "");
}

INSTANTIATE_TEST_SUITE_P(StatusModel, StatusRecoveryIndex,
    testing::Values(RecoveryCase { "Kept", Domain::RecoveryIndexAction::Keep,
                        [](const TestRepository& repository, const QString& name) {
                            // mid(11) drops the first eleven characters of the recovery index's
                            // name, and the rest becomes the end of the name it is kept under. The
                            // status line gives the full path, so the user can find the file.
                            return "Kept the recovery index for review as " + repository.gitDir() + "/orvo-recovery-"
                                + name.mid(11) + u'.';
                        } },
        RecoveryCase { "Discarded", Domain::RecoveryIndexAction::Discard,
            [](const TestRepository&, const QString&) { return QStringLiteral("Discarded the recovery index."); } }),
    CaseName());

} // namespace
} // namespace StatusModelSuite
} // namespace Orvo::Tests
