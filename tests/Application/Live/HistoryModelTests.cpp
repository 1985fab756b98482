// The history model over real repositories, the real workspace and the root's real writer. The clock is moved by
// hand; the one stand-in is a pass-through in front of the workspace's history reads that counts them.

#include "Application/Live/HistoryModel.h"
#include "Application/Live/StashesModel.h"
#include "LiveRig.h"
#include "Support/ManualTime.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <chrono>
#include <ostream>

using namespace std::chrono_literals;

namespace Orvo::Tests {
namespace {

using Application::CommitDetailsModel;
using Application::HistoryModel;
using Domain::HistoryCommit;

// The real workspace's history reads, counted.
class CountingHistory final : public Application::IHistoryWorkspace {
public:
    explicit CountingHistory(std::shared_ptr<Application::IHistoryWorkspace> real)
        : real_(std::move(real))
    {
    }

    // Counts calls, not pages: a request for three pages at once still adds one. Reading commit
    // details goes through uncounted, so selecting a commit leaves this number alone.
    int reads = 0;
    // The requests in call order, one per counted read, so last() is the query behind the newest
    // read.
    QList<Domain::HistoryQuery> queries;

    QCoro::Task<std::optional<Domain::HistoryPage>> readHistoryAsync(
        Snapshot snapshot, Domain::HistoryQuery query, Domain::CancellationToken token) override
    {
        // This method is not a coroutine itself, so the count rises at the moment of the call,
        // even if the returned task is cancelled later.
        ++reads;
        // The copy has to be stored before the return statement moves the query into the real
        // workspace.
        queries.append(query);
        return real_->readHistoryAsync(std::move(snapshot), std::move(query), std::move(token));
    }
    QCoro::Task<std::optional<Domain::CommitDetails>> readCommitAsync(
        Snapshot snapshot, QString id, Domain::CancellationToken token) override
    {
        return real_->readCommitAsync(std::move(snapshot), std::move(id), std::move(token));
    }
    QCoro::Task<std::optional<Domain::FileDiff>> readCommitDiffAsync(Snapshot snapshot, Domain::CommitDetails details,
        Domain::FileDiffMetadata file, bool preview, Domain::CancellationToken token) override
    {
        return real_->readCommitDiffAsync(
            std::move(snapshot), std::move(details), std::move(file), preview, std::move(token));
    }
    QCoro::Task<std::optional<Domain::FileBlame>> readBlameAsync(Snapshot snapshot, std::optional<QString> revision,
        QString path, Domain::BlameOptions options, Domain::CancellationToken token,
        Domain::BlameFirstLines first) override
    {
        return real_->readBlameAsync(
            std::move(snapshot), std::move(revision), std::move(path), options, std::move(token), std::move(first));
    }
    QCoro::Task<Domain::SavedFileVersion> saveFileAsync(Snapshot snapshot, QString revision, Domain::GitPath path,
        QString destination, Domain::CancellationToken token) override
    {
        return real_->saveFileAsync(
            std::move(snapshot), std::move(revision), std::move(path), std::move(destination), std::move(token));
    }
    QCoro::Task<std::optional<Domain::UnkeptWork>> readUnkeptWorkAsync(
        Snapshot snapshot, QString revision, Domain::GitPath path, Domain::CancellationToken token) override
    {
        return real_->readUnkeptWorkAsync(std::move(snapshot), std::move(revision), std::move(path), std::move(token));
    }
    QCoro::Task<std::optional<QList<Domain::GitIdentity>>> readAuthorsAsync(
        Snapshot snapshot, Domain::CancellationToken token) override
    {
        return real_->readAuthorsAsync(std::move(snapshot), std::move(token));
    }
    QCoro::Task<std::optional<Domain::RepositoryDetails>> readDetailsAsync(
        Snapshot snapshot, Domain::CancellationToken token) override
    {
        return real_->readDetailsAsync(std::move(snapshot), std::move(token));
    }

private:
    std::shared_ptr<Application::IHistoryWorkspace> real_;
};

// Adds `count` empty commits on top of HEAD in one fast-import run.
void addCommits(const TestRepository& repository, int count)
{
    // Read before the import moves the branch, because the first imported commit names this id as
    // its parent.
    const QString parent = repository.head();
    QByteArray stream;
    for (int index = 1; index <= count; ++index) {
        // Each commit is one second younger than its parent, from 1700000001 for "Commit 1"
        // upwards, so date order and ancestry agree. The stream lists no file changes, which
        // leaves the tree as it was and the checked-out files still matching HEAD.
        stream += "commit refs/heads/main\ncommitter Ann <ann@example.com> " + QByteArray::number(1700000000 + index)
            + " +0000\ndata <<END\nCommit " + QByteArray::number(index) + "\nEND\n";
        // Without a parent here fast-import would start an unrelated history. Later commits on the
        // same ref follow the previous one in the stream by themselves. The line has to come after
        // the message data.
        if (index == 1)
            stream += "from " + parent.toUtf8() + "\n";
        stream += "\n";
    }
    repository.git({ QStringLiteral("fast-import"), QStringLiteral("--quiet") }, stream);
}

// A root over the rig's workspace with a hand-moved clock, and a shown history model reading through the counter.
struct HistoryRig {
    HistoryRig()
    {
        // The branch name is fixed here because addCommits writes to refs/heads/main and the
        // snapshot tests check out main by name, whatever git's default branch is.
        repository.git(
            { QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main") });
        repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
        Application::RepositoryServices services = rig.services(rig.workspace);
        // The hand-moved clock must be in place before the root is built from these services.
        // After that, pauses end when a test advances the time.
        services.time = time;
        root = std::make_unique<Application::Repository>(services, true);
        // The lambda captures the raw pointer, not the owning one: it is handed to the root's own
        // writer, so it must not own the root.
        root->writer().setApplySnapshot(
            [root = root.get()](Snapshot snapshot) { return appliedTo(root, std::move(snapshot)); });
        // This model is separate from root->history(). It alone reads through the counter, so
        // whatever the root's own model reads does not show in `reads`.
        model = std::make_unique<HistoryModel>(*root, history);
        // Records each change of the details' subject, with "none" for a cleared one. Tests
        // compare the whole list, so an extra or repeated signal fails them too.
        QObject::connect(&model->details(), &CommitDetailsModel::subjectChanged, [this] {
            const std::optional<HistoryCommit>& subject = model->details().subject();
            shownDetails.append(subject ? subject->id : QStringLiteral("none"));
        });
        model->setIsShown(true);
    }

    // Opens the repository and waits for the first page.
    void open()
    {
        // Applying the snapshot is what sets off the first read; the model is not asked for it
        // directly. That read counts, so tests note `reads` after this call.
        const Snapshot snapshot = valueOf(rig.workspace->openAsync(repository.root(), {}));
        root->apply(snapshot);
        settle();
    }

    // Reads the repository again and applies what was read.
    void refresh()
    {
        // The model is not told to reload. Whether it reads again is its own decision from the
        // applied snapshot, which is what the snapshot tests measure.
        const Snapshot snapshot = valueOf(rig.workspace->refreshAsync({}));
        root->apply(snapshot);
        root->completeRefresh();
        settle();
    }

    void settle() const
    {
        // A read still waiting out its pause also counts as reading, and the clock stands still by
        // itself, so after a delayed restart a test must advance the time or cancel before calling
        // this. It does not wait for the selected commit's details.
        runEventsUntil([this] { return !model->isReading(); });
    }

    TestRepository repository;
    LiveRig rig;
    std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
    // Built from rig.workspace, so it must be declared after `rig`.
    std::shared_ptr<CountingHistory> history = std::make_shared<CountingHistory>(rig.workspace);
    std::unique_ptr<Application::Repository> root;
    // Holds a reference to the root, so it is declared after it and destroyed before it.
    std::unique_ptr<HistoryModel> model;
    QStringList shownDetails;
};

// The 249 added commits and the rig's "First" make 250, which come in pages of 100, 100 and 50.
TEST(HistoryModel, ReadsPagesOfAHundredAndContinuesTheGraph)
{
    HistoryRig rig;
    addCommits(rig.repository, 249);
    rig.open();

    const Domain::ShownHistoryPage& page = rig.model->page();
    EXPECT_EQ(page.commits.size(), 100);
    EXPECT_TRUE(page.hasMore);
    EXPECT_EQ(page.message, QStringLiteral("All branches \u00B7 newest commits first"));
    EXPECT_EQ(page.countText, QStringLiteral("100 commits"));
    EXPECT_EQ(page.graph.rows().size(), 100);
    EXPECT_EQ(page.commits.first().id, rig.repository.head());

    // The first call brings the list to 200 rows and the second to 250, where the short page ends
    // the history. With the read made on opening, that is three reads.
    valueOf(ranAsync(rig.model->loadMoreAsync()));
    valueOf(ranAsync(rig.model->loadMoreAsync()));
    EXPECT_EQ(rig.model->page().commits.size(), 250);
    EXPECT_EQ(rig.model->page().countText, QStringLiteral("250 commits"));
    EXPECT_FALSE(rig.model->page().hasMore);
    EXPECT_EQ(rig.model->page().graph.rows().size(), 250);
    EXPECT_EQ(rig.history->reads, 3);

    // The last page reached: nothing more is read.
    valueOf(ranAsync(rig.model->loadMoreAsync()));
    EXPECT_EQ(rig.history->reads, 3);
    EXPECT_EQ(rig.model->page().commits.size(), 250);

    // A reload reads all shown pages in one request.
    rig.model->reload();
    rig.settle();
    EXPECT_EQ(rig.history->reads, 4);
    // 250 rows span three pages of a hundred, so one query asks for three pages and the list keeps
    // its length.
    EXPECT_EQ(rig.history->queries.last().pages, 3);
    EXPECT_EQ(rig.model->page().commits.size(), 250);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct InvalidQueryCase {
    const char* name;
    QString text;
};

// GoogleTest finds this through the parameter's namespace and prints the case name in place of the
// object's raw bytes.
void PrintTo(const InvalidQueryCase& query, std::ostream* out)
{
    *out << query.name;
}

class HistoryModelInvalidQuery : public testing::TestWithParam<InvalidQueryCase> { };

// The rejected query is tried by both routes, restart and reload, and neither may reach the
// workspace. The rows from opening must go as well, so that the message does not stand above
// results of another query.
TEST_P(HistoryModelInvalidQuery, ShowsTheValidationMessageAndReadsNothing)
{
    HistoryRig rig;
    rig.open();
    const int before = rig.history->reads;

    rig.model->restart(
        Domain::HistoryFilter { .text = GetParam().text, .allBranches = false, .isSearch = true, .path = {} }, false,
        false);
    rig.model->reload();
    // Goes well past the 300 ms typing pause, so a read that had merely been delayed would show up
    // in the count.
    rig.time->advance(1s);
    rig.settle();

    EXPECT_EQ(rig.model->page().message, QStringLiteral("Use a query of at most 1,024 characters without NUL."));
    EXPECT_TRUE(rig.model->page().commits.isEmpty());
    EXPECT_EQ(rig.history->reads, before);
}

// 1025 characters is one over the limit of 1,024. The second text is short, so the NUL at its end
// is the sole reason to refuse it.
INSTANTIATE_TEST_SUITE_P(Queries, HistoryModelInvalidQuery,
    testing::Values(InvalidQueryCase { "TooLong", QString(1025, u'x') },
        InvalidQueryCase { "WithNul", QStringLiteral("fix") + QChar(u'\0') }),
    [](const testing::TestParamInfo<InvalidQueryCase>& info) { return std::string(info.param.name); });

// The keystrokes fall at 0, 100 and 200 ms and the loop ends at 300. Another 199 ms makes 499,
// which is 299 after the last key, and the final millisecond completes the pause. A pause counted
// from the first key would already have ended at 300.
TEST(HistoryModel, QuickKeystrokesReadOnce300MillisecondsAfterTheLast)
{
    HistoryRig rig;
    rig.repository.commitFile(QStringLiteral("b.txt"), "b\n", QStringLiteral("Fix the parser"));
    rig.open();
    const int before = rig.history->reads;

    for (const QString& text : { QStringLiteral("F"), QStringLiteral("Fi"), QStringLiteral("Fix") }) {
        rig.model->restart(
            Domain::HistoryFilter { .text = text, .allBranches = false, .isSearch = true, .path = {} }, true, false);
        // The message changes at once with each keystroke, before the pause has run out and
        // anything is read.
        EXPECT_EQ(rig.model->page().message, QStringLiteral("Searching the whole branch\u2026"));
        rig.time->advance(100ms);
    }
    rig.time->advance(199ms);
    // Lets a read that became due too early run, so the unchanged count below means something.
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.history->reads, before);
    EXPECT_TRUE(rig.model->isReading());

    rig.time->advance(1ms);
    rig.settle();
    EXPECT_EQ(rig.history->reads, before + 1);
    EXPECT_EQ(rig.history->queries.last().text, QStringLiteral("Fix"));
    // "Fix" matches "Fix the parser" but not the rig's "First". A search result lists matches
    // without their ancestry, hence no graph rows.
    ASSERT_EQ(rig.model->page().commits.size(), 1);
    EXPECT_EQ(rig.model->page().commits.first().subject, QStringLiteral("Fix the parser"));
    EXPECT_EQ(rig.model->page().graph.rows().size(), 0);
}

// A change to the repository made with git, and what the model does with the snapshot that follows it.
struct SnapshotCase {
    const char* name;
    // Arguments for one git command, run after the first page is read and before the refresh.
    QStringList change;
    // Reads after the change: 0 none, 1 one.
    int reads;
    // The first page's selected commit is still selected.
    bool keepsSelection;
};

void PrintTo(const SnapshotCase& snapshot, std::ostream* out)
{
    *out << snapshot.name;
}

class HistoryModelSnapshots : public testing::TestWithParam<SnapshotCase> { };

// Main holds First and Second, side adds one commit on top of Second, and v1 points at First. A
// moved tag reads again and keeps the selection. A new commit on main also costs one read but
// drops the selection, although the side commit still exists.
TEST_P(HistoryModelSnapshots, RestartsOrReloadsAsTheSnapshotChanged)
{
    const SnapshotCase& change = GetParam();
    HistoryRig rig;
    rig.repository.commitFile(QStringLiteral("b.txt"), "b\n", QStringLiteral("Second"));
    // The selected commit: the tip of a side branch, gone once that branch is deleted.
    rig.repository.git({ QStringLiteral("branch"), QStringLiteral("side") });
    rig.repository.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("side") });
    const QString side = rig.repository.commitFile(QStringLiteral("c.txt"), "c\n", QStringLiteral("Side"));
    // Back on main, because git refuses to delete the branch that is checked out and the
    // "NewCommit" case should commit to main.
    rig.repository.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main") });
    rig.repository.git({ QStringLiteral("tag"), QStringLiteral("v1"), QStringLiteral("HEAD~1") });
    rig.open();
    valueOf(ranAsync(rig.model->selectAsync(side)));
    ASSERT_TRUE(rig.model->selected());
    // Taken after the selection, so the difference below counts just the reads that the change and
    // the refresh cause.
    const int before = rig.history->reads;

    rig.repository.git(change.change);
    rig.refresh();

    EXPECT_EQ(rig.history->reads, before + change.reads);
    EXPECT_EQ(rig.model->selected().has_value(), change.keepsSelection);
    if (change.keepsSelection) {
        EXPECT_EQ(rig.model->selected()->id, side);
    }
    EXPECT_FALSE(rig.model->page().commits.isEmpty());
}

// "status" moves no reference, so the refresh brings nothing new and costs no read. Deleting side
// needs -D because its commit is not merged into main.
INSTANTIATE_TEST_SUITE_P(Changes, HistoryModelSnapshots,
    testing::Values(SnapshotCase { "Unchanged", { QStringLiteral("status") }, 0, true },
        SnapshotCase { "MovedTag",
            { QStringLiteral("tag"), QStringLiteral("-f"), QStringLiteral("v1"), QStringLiteral("HEAD") }, 1, true },
        SnapshotCase { "SelectedCommitGone", { QStringLiteral("branch"), QStringLiteral("-D"), QStringLiteral("side") },
            1, false },
        SnapshotCase { "NewCommit",
            { QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("--allow-empty"), QStringLiteral("-m"),
                QStringLiteral("Third") },
            1, false }),
    [](const testing::TestParamInfo<SnapshotCase>& info) { return std::string(info.param.name); });

// Both cases must end the same way: no history read while the write runs, then exactly one after
// it, whether the read was cancelled or first asked for during the write.
TEST(HistoryModel, ReadsHeldBackByAWriteRunWhenItEnds)
{
    struct Case {
        const char* name;
        // A page read is waiting for its pause when the write begins: the write cancels it.
        bool readRunning;
        // A restart is asked for while the write runs.
        bool restartWhileWriting;
    };
    for (const Case& held :
        { Case { "read cancelled by the write", true, false }, Case { "restart asked while writing", false, true } }) {
        SCOPED_TRACE(held.name);
        HistoryRig rig;
        rig.open();
        const int before = rig.history->reads;
        if (held.readRunning) {
            // The second argument asks for the typing pause. With the clock standing still, the
            // read stays pending until the write arrives.
            rig.model->restart(rig.model->filter(), true, false);
            ASSERT_TRUE(rig.model->isReading());
        }
        // Keeps the write from finishing until release(), which gives the test a stretch of time
        // that is surely inside the write.
        rig.rig.writer->hold();
        rig.repository.write(QStringLiteral("a.txt"), "changed\n");
        const Snapshot current = rig.root->snapshot();
        // A QCoro task starts running when called, so the write is under way here. It is kept in a
        // variable and waited for after the release; waiting now would never end.
        QCoro::Task<std::optional<Domain::GitWriteResult>> writing = rig.root->writer().runAsync(Domain::StageRequest {
            .common = { .expected = current }, .paths = { Domain::GitPath::fromText(QStringLiteral("a.txt")) } });
        // The checks that follow hold only once the write has reached the held writer.
        runEventsUntil([&rig] { return rig.rig.writer->entered == 1; });
        EXPECT_FALSE(rig.model->isReading());
        if (held.restartWhileWriting)
            rig.model->restart(rig.model->filter(), false, false);
        // Longer than the 300 ms pause, so a pending read that had outlived the start of the write
        // would be counted here.
        rig.time->advance(1s);
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.history->reads, before);

        rig.rig.writer->release();
        valueOf(std::move(writing));
        rig.settle();
        EXPECT_EQ(rig.history->reads, before + 1);
        // Staging a file creates no commit, so the list is still the single "First".
        EXPECT_EQ(rig.model->page().commits.size(), 1);
        EXPECT_EQ(rig.model->page().message, QStringLiteral("All branches \u00B7 newest commits first"));
    }
}

// The read is cancelled while it waits out its pause. The clock is not advanced, so settle()
// returns because cancelling ended the read, not because the pause ran out.
TEST(HistoryModel, TheCancelCommandStopsTheReadWithItsSentence)
{
    HistoryRig rig;
    rig.open();
    rig.model->restart(rig.model->filter(), true, false);
    ASSERT_TRUE(rig.root->cancelRegistry().canCancel());

    rig.root->cancelRegistry().cancelAll();
    rig.settle();

    EXPECT_EQ(
        rig.model->page().message, QStringLiteral("History loading canceled. Choose Search or History to retry."));
    // A cancelled read must also leave the registry, or the command would stay available with
    // nothing left to cancel.
    EXPECT_FALSE(rig.root->cancelRegistry().canCancel());
}

TEST(HistoryModel, SelectsOnlyByTheFullId)
{
    HistoryRig rig;
    rig.open();
    const QString head = rig.repository.head();

    // Seven characters would be enough for git to find this commit, but the model compares whole
    // ids and selects nothing.
    valueOf(ranAsync(rig.model->selectAsync(head.left(7))));
    EXPECT_FALSE(rig.model->selected());
    valueOf(ranAsync(rig.model->selectAsync(head)));
    ASSERT_TRUE(rig.model->selected());
    EXPECT_EQ(rig.model->selected()->id, head);
    // A single entry shows that the attempt with the short id did not touch the details either.
    EXPECT_EQ(rig.shownDetails, QStringList { head });
    EXPECT_TRUE(rig.model->canActOnSelected());
}

TEST(HistoryModel, APreviewedStashClearsWhenDroppedOrNoLongerListed)
{
    HistoryRig rig;
    // Changes a tracked file, since a plain stash push ignores untracked ones and would then have
    // nothing to store.
    rig.repository.write(QStringLiteral("a.txt"), "stashed\n");
    rig.repository.git({ QStringLiteral("stash"), QStringLiteral("push"), QStringLiteral("-q") });
    rig.open();
    const QString id = rig.repository.git({ QStringLiteral("rev-parse"), QStringLiteral("stash@{0}") }).text();
    const Domain::StashEntry stash { .id = id,
        .index = 0,
        .message = QStringLiteral("WIP on main: First"),
        .branch = QStringLiteral("main"),
        .when = QDateTime::currentDateTimeUtc() };

    // The order matters: the first pass merely hands the model a list without the stash, so the
    // stash still exists in git for the second pass to drop.
    for (const bool dropped : { false, true }) {
        SCOPED_TRACE(dropped ? "dropped" : "no longer listed");
        valueOf(ranAsync(rig.model->previewAsync(stash)));
        ASSERT_EQ(rig.model->previewedStash(), stash);
        // Forgets the id recorded by the preview, so the list below holds just what the clearing
        // signalled.
        rig.shownDetails.clear();
        if (dropped) {
            // Done before the write starts, because valueOf waits for the write right here and
            // leaves no later point to release it.
            rig.rig.writer->release();
            const Snapshot current = rig.root->snapshot();
            valueOf(rig.root->writer().runAsync(Domain::StashRequest { .common = { .expected = current },
                .stash = { .message = {}, .includeUntracked = false, .id = id },
                .action = Domain::StashAction::Drop }));
            // Makes sure the drop really succeeded, so the cleared preview can be put down to it.
            ASSERT_TRUE(rig.root->writer().lastWrite()->succeeded());
        } else {
            rig.model->followStashes({ Domain::StashEntry { .id = QStringLiteral("other") } });
        }
        EXPECT_FALSE(rig.model->previewedStash());
        EXPECT_EQ(rig.shownDetails, QStringList { QStringLiteral("none") });
    }
}

TEST(HistoryModel, TheSelectedCommitIsReadIntoItsDetails)
{
    HistoryRig rig;
    rig.repository.commitFile(QStringLiteral("b.txt"), "b\n", QStringLiteral("Second"));
    rig.open();
    const QString head = rig.repository.head();

    valueOf(ranAsync(rig.model->selectAsync(head)));
    // Selecting and reading the details are separate steps: the selection task can be done while
    // the details are still busy.
    runEventsUntil([&rig] { return !rig.model->details().shown().isBusy(); });

    const std::optional<Domain::CommitDetails>& shown = rig.model->details().shown().value().details;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->commit.id, head);
    // Trimmed because a commit message read from git may end with a line break.
    EXPECT_EQ(shown->message.trimmed(), QStringLiteral("Second"));
    ASSERT_EQ(shown->files.size(), 1);
}

// The repository's own stash list drives the preview: a stash dropped outside Orvo leaves the list on the next
// refresh and takes the preview and the details with it.
TEST(HistoryModel, AStashDroppedOutsideLeavesThePreviewWithTheList)
{
    HistoryRig rig;
    rig.repository.write(QStringLiteral("a.txt"), "stashed\n");
    rig.repository.git({ QStringLiteral("stash"), QStringLiteral("push"), QStringLiteral("-q") });
    rig.open();
    // The stash list is filled on its own schedule after opening, and front() below needs it to
    // hold an entry.
    runEventsUntil([&rig] { return rig.root->stashes().stashes().value().size() == 1; });
    const Domain::StashEntry stash = rig.root->stashes().stashes().value().front();
    // The root's own model is used here instead of rig.model, because it is the one that follows
    // the root's stash list. Its signals do not reach shownDetails, so the subject is checked
    // directly.
    HistoryModel& history = rig.root->history();
    valueOf(ranAsync(history.previewAsync(stash)));
    ASSERT_EQ(history.previewedStash(), stash);
    EXPECT_EQ(history.details().subject()->id, stash.id);

    // Dropped with git directly, past the root's writer, so the refresh is the way the root learns
    // of it.
    rig.repository.git({ QStringLiteral("stash"), QStringLiteral("drop"), QStringLiteral("-q") });
    rig.refresh();
    runEventsUntil([&rig] { return rig.root->stashes().stashes().value().isEmpty(); });

    EXPECT_FALSE(history.previewedStash());
    EXPECT_FALSE(history.details().subject());
}

} // namespace
} // namespace Orvo::Tests
