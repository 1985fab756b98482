/*
 * Drives a workspace's reads against real git repositories and checks when they answer, when they
 * give nothing and when they end with an exception. A table of reads feeds one parameterised test,
 * which takes a single rig through an open, a moved HEAD, a held write and disposal, and then
 * tries a second rig without readers. Those stages build on each other, since each uses the
 * snapshot the previous one left. A refusal is judged together with the log of git runs, so the
 * log is cleared just before the read. The other tests cover a switch of repository, waiting
 * reads, a branch without commits, and cancelled or malformed requests.
 */
#include "Application/Workspace/RepositoryWorkspace.h"
#include "Application/Workspace/WorkspaceState.h"
#include "Support/CaseNames.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "WorkspaceRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace Orvo::Domain;
using Orvo::Application::IRepositoryWorkspace;
using Orvo::Tests::awaitOnThisThread;
using Orvo::Tests::described;
using Orvo::Tests::failureOf;
using Orvo::Tests::RigParts;
using Orvo::Tests::settledValue;
using Orvo::Tests::Snapshot;
using Orvo::Tests::tagRequest;
using Orvo::Tests::TestRepository;
using Orvo::Tests::typeName;
using Orvo::Tests::WorkspaceRig;

namespace {

// Three commits on main (a.txt twice, then c.txt), a tag on the first, a branch "topic" from the second with a
// commit of its own, a stash, a remote "origin" that main tracks, and a.txt changed in the working tree.
struct StoriedRepository {
    // Bare, because git refuses by default to push to a branch that is checked out in the
    // receiving repository.
    TestRepository remote = TestRepository::bare();
    TestRepository local;
    QString first;
    QString second;
    QString third;

    // The order shapes the history: topic is created while main is at second, so third on main and
    // the commit on topic diverge from there. The merge and rebase previews need both sides to
    // have a commit of their own.
    StoriedRepository()
    {
        first = local.commitFile("a.txt", "1\n", "first");
        second = local.commitFile("a.txt", "2\n", "second");
        local.git({ "branch", "topic" });
        third = local.commitFile("c.txt", "c\n", "third");
        // The commit is named explicitly because HEAD is already at third; without it the tag
        // would land there.
        local.git({ "tag", "v0", first });
        local.git({ "switch", "-q", "topic" });
        local.commitFile("t.txt", "t\n", "topic");
        local.git({ "switch", "-q", "main" });
        local.git({ "remote", "add", "origin", remote.root() });
        // With -u, origin/main becomes the upstream of main, so the branch has tracking state and
        // not just a remote entry beside it.
        local.git({ "push", "-q", "-u", "origin", "main" });
        // The stash needs a tracked file that differs from HEAD, and it puts a.txt back to "2"
        // when it is done. The write after it makes a.txt differ again, so the repository ends
        // with one stash entry and one changed file.
        local.write("a.txt", "stashed\n");
        local.git({ "stash", "-q" });
        local.write("a.txt", "changed\n");
    }
};

// What the reads ask about, read through the ports themselves.
struct ReadInputs {
    // Not owned. It is null until readInputs points it at the fixture's repository, and the table
    // rows dereference it without a check.
    StoriedRepository* repository = nullptr;
    // The details of third, whose list of files must not be empty because the diff read takes its
    // first entry.
    CommitDetails details;
    RepositorySyncState sync;
    // Stays default-made if the snapshot has no row for a.txt.
    FileStatus changed;
};

// Gives whether the read gave a value.
template <typename T> QCoro::Task<bool> answeredAsync(QCoro::Task<std::optional<T>> read)
{
    // The task is a by-value parameter, so it lives in this coroutine's frame and the lambda that
    // made it can return while the read is still under way. An exception is not caught here and
    // passes on to whoever awaits the result.
    const std::optional<T> answer = co_await std::move(read);
    co_return answer.has_value();
}

using Read = std::function<QCoro::Task<bool>(IRepositoryWorkspace&, const Snapshot&, const ReadInputs&)>;

// Each read has its own value type; reducing them to a bool lets one test body serve the whole
// table. An answer that holds an empty list still counts as given.
struct ReadCase {
    std::string name;
    Read read;
    // Reads of working-tree files follow the stored snapshot rather than one the caller shows.
    bool ofWorkingTree = false;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of the type.
void PrintTo(const ReadCase& read, std::ostream* out)
{
    *out << read.name;
}

// The ids, paths and refs asked for here exist in StoriedRepository, so a row that gives no value
// while its snapshot is current points to the workspace and not to a bad question.
const ReadCase readCases[] = {
    { "History",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs&) {
            return answeredAsync(workspace.readHistoryAsync(snapshot, HistoryQuery {}, {}));
        } },
    { "Commit",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs& inputs) {
            return answeredAsync(workspace.readCommitAsync(snapshot, inputs.repository->third, {}));
        } },
    { "CommitDiff",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs& inputs) {
            // Calling first() on an empty list is not allowed, so readInputs must have run. Since
            // third adds c.txt, the list has an entry.
            return answeredAsync(
                workspace.readCommitDiffAsync(snapshot, inputs.details, inputs.details.files.first(), false, {}));
        } },
    { "Blame",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs& inputs) {
            return answeredAsync(
                workspace.readBlameAsync(snapshot, inputs.repository->third, "a.txt", BlameOptions {}, {}));
        } },
    { "UnkeptWork",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs& inputs) {
            return answeredAsync(
                workspace.readUnkeptWorkAsync(snapshot, inputs.repository->first, GitPath::fromText("a.txt"), {}));
        } },
    { "Authors",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs&) {
            return answeredAsync(workspace.readAuthorsAsync(snapshot, {}));
        } },
    { "Details",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs&) {
            return answeredAsync(workspace.readDetailsAsync(snapshot, {}));
        } },
    { "Branches",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs&) {
            return answeredAsync(workspace.readBranchesAsync(snapshot, {}));
        } },
    { "Tags",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs&) {
            return answeredAsync(workspace.readTagsAsync(snapshot, {}));
        } },
    { "Stashes",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs&) {
            return answeredAsync(workspace.readStashesAsync(snapshot, {}));
        } },
    { "Contains",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs& inputs) {
            return answeredAsync(workspace.readContainsAsync(snapshot, inputs.repository->first, {}));
        } },
    { "Distance",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs&) {
            return answeredAsync(workspace.readDistanceAsync(snapshot, "main", {}));
        } },
    { "NotInIndex",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs& inputs) {
            return answeredAsync(workspace.readNotInIndexAsync(snapshot, inputs.repository->first, {}));
        } },
    { "Rewrite",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs& inputs) {
            return answeredAsync(workspace.readRewriteAsync(snapshot, inputs.repository->second, {}));
        } },
    { "RemoteUrl",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs&) {
            return answeredAsync(workspace.readRemoteUrlAsync(snapshot, "origin", {}));
        } },
    { "MergePreview",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs&) {
            // The branches split after second and touch different files, c.txt on main and t.txt
            // on topic, so the merge has work on both sides without a conflict.
            return answeredAsync(workspace.readMergePreviewAsync(snapshot, "refs/heads/main", "refs/heads/topic", {}));
        } },
    { "RebasePreview",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs&) {
            return answeredAsync(workspace.readRebasePreviewAsync(snapshot, "refs/heads/topic", {}));
        } },
    { "Sync",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs&) {
            return answeredAsync(workspace.readSyncAsync(snapshot, "origin", std::nullopt, {}));
        } },
    { "QuietFetch",
        [](IRepositoryWorkspace& workspace, const Snapshot& snapshot, const ReadInputs& inputs) {
            // The sync state is read once at the start and passed unchanged at the later stages,
            // when main is already a commit further. The read must still answer after the write.
            return answeredAsync(workspace.fetchQuietlyAsync(snapshot, inputs.sync, std::nullopt, {}));
        } },
    { "WorkingDiff",
        [](IRepositoryWorkspace& workspace, const Snapshot&, const ReadInputs& inputs) {
            // The call takes no snapshot, so there is no outdated one to refuse. The flag at the
            // end of the row makes the test skip that stage.
            return answeredAsync(workspace.readDiffAsync(inputs.changed, false, false, {}));
        },
        true },
    { "ConflictText",
        [](IRepositoryWorkspace& workspace, const Snapshot&, const ReadInputs& inputs) {
            // a.txt is not in conflict; the row only counts on getting a value, whatever that
            // value holds.
            return answeredAsync(workspace.readConflictAsync(inputs.changed, {}));
        },
        true },
};

// GoogleTest builds a new fixture for each parameter, so the commit and the tag made for one read
// never reach the repository of the next.
class GuardedReadTest : public testing::TestWithParam<ReadCase> {
protected:
    // Needs readInputs to have run on this fixture, even when the rig passed in is another one.
    bool answered(WorkspaceRig& rig, const Snapshot& snapshot) const
    {
        return settledValue(GetParam().read(*rig.workspace, snapshot, inputs));
    }

    // Whether the read gave a value, and the git runs it started.
    std::pair<bool, QStringList> refusal(WorkspaceRig& rig, const Snapshot& snapshot) const
    {
        // Opening, refreshing and writing may run git as well. Clearing here leaves only what this
        // one read starts.
        rig.git.clear();
        const bool value = answered(rig, snapshot);
        return { value, rig.git.takeRuns() };
    }

    // Asks the shell's own ports and not the workspace, so the inputs do not depend on the guard
    // that is being tested.
    void readInputs(WorkspaceRig& rig, const Snapshot& snapshot)
    {
        inputs.repository = &repository;
        inputs.details = settledValue(rig.shell.historyReader->readCommitAsync(snapshot->root, repository.third, {}));
        inputs.sync = settledValue(rig.shell.gitSync->readAsync(*snapshot, "origin", std::nullopt, {}));
        for (const FileStatus& file : snapshot->files)
            if (file.path.display() == "a.txt")
                inputs.changed = file;
    }

    StoriedRepository repository;
    ReadInputs inputs;
};

// The snapshot passed at each refusal is chosen so that only one thing speaks against it: it is
// outdated, or it is current while a write runs, or it is current but the workspace is disposed.
TEST_P(GuardedReadTest, AnswersForTheStoredHistoryAndOtherwiseGivesNoneWithoutRunningGit)
{
    // The empty list matters as much as the false: a guard that ran git first and then dropped the
    // answer would also give no value.
    const std::pair<bool, QStringList> refused { false, {} };
    WorkspaceRig rig;
    const Snapshot opened = rig.open(repository.local);
    readInputs(rig, opened);
    EXPECT_TRUE(answered(rig, opened));

    // A snapshot whose HEAD is no longer the repository's.
    repository.local.commitFile("d.txt", "d\n", "fourth");
    // The refresh makes the workspace store the new HEAD. The variable opened still holds a
    // complete snapshot, but it now describes the HEAD before the fourth commit.
    const Snapshot moved = settledValue(rig.workspace->refreshAsync({}));
    ASSERT_TRUE(moved);
    if (!GetParam().ofWorkingTree) {
        EXPECT_EQ(refusal(rig, opened), refused);
    }

    // While a write runs.
    rig.writer->hold();
    // The task is kept and not awaited, because the held writer would not let it finish. The
    // snapshot moved is current, so the refusal below can come only from the running write.
    QCoro::Task<GitWriteResult> write = rig.workspace->writeAsync(tagRequest(moved, "held"), {});
    // Until the writer has been entered, the read could be tried before the write has really
    // begun.
    Orvo::Tests::spinUntil([&] { return rig.writer->entered == 1; });
    EXPECT_EQ(refusal(rig, moved), refused);
    // Must come before the write is awaited, or the wait would have nothing to end it.
    rig.writer->release();
    const GitWriteResult written = settledValue(std::move(write));
    EXPECT_EQ(written.outcome, GitWriteOutcome::Succeeded) << written.toString().toStdString();
    ASSERT_TRUE(written.snapshot);
    EXPECT_TRUE(answered(rig, written.snapshot));

    // After disposal.
    EXPECT_FALSE(failureOf(rig.workspace->disposeAsync()));
    // The same snapshot was answered a few lines up, so the disposal alone explains the refusal.
    EXPECT_EQ(refusal(rig, written.snapshot), refused);

    // A workspace without the reader.
    WorkspaceRig bare(RigParts { .readers = false });
    // The inputs gathered through the first rig are used again; they describe the same repository.
    EXPECT_EQ(refusal(bare, bare.open(repository.local)), refused);
}

INSTANTIATE_TEST_SUITE_P(EveryRead, GuardedReadTest, testing::ValuesIn(readCases), Orvo::Tests::CaseName());

TEST(WorkspaceSwitchTest, OpeningAnotherRepositoryDropsTheFirstOnesRefreshReadsAndWatcher)
{
    const TestRepository first;
    first.commitFile("a.txt", "1\n", "first");
    // Leaves a changed file, so that the snapshot has a first row for the diff read.
    first.write("a.txt", "2\n");
    const TestRepository second;
    second.commitFile("b.txt", "1\n", "second");
    WorkspaceRig rig;
    const Snapshot opened = rig.open(first);
    // Exactly one source now, so front() further down is surely the one of the first repository.
    ASSERT_EQ(rig.watcher->sources().size(), 1U);

    // These three are started while the first repository is current and awaited only after the
    // second is open, so the switch overtakes them.
    QCoro::Task<Snapshot> refresh = rig.workspace->refreshAsync({});
    QCoro::Task<std::optional<BranchSet>> branches = rig.workspace->readBranchesAsync(opened, {});
    QCoro::Task<std::optional<FileDiff>> diff = rig.workspace->readDiffAsync(opened->files.first(), false, false, {});
    const Snapshot switched = settledValue(rig.workspace->openAsync(second.root(), {}));

    ASSERT_TRUE(switched);
    EXPECT_EQ(switched->root, second.root());
    // A refresh that is overtaken ends with a null snapshot, while the two reads end with a
    // cancellation exception.
    EXPECT_EQ(settledValue(std::move(refresh)), nullptr);
    EXPECT_EQ(described(awaitOnThisThread(std::move(branches)).failure).first, typeName<OperationCanceledException>());
    EXPECT_EQ(described(awaitOnThisThread(std::move(diff)).failure).first, typeName<OperationCanceledException>());
    EXPECT_FALSE(rig.workspace->holds(opened));
    // The first repository's watcher was stopped: it hands out what it had gathered, then ends, whatever is
    // signalled to it now.
    const std::shared_ptr<Orvo::Application::IRepositoryChangeSource> stopped = rig.watcher->sources().front();
    std::exception_ptr ended;
    // The stopped source may first hand out a change it had gathered, so the exception need not
    // come at the first read. The bound of three keeps a source that goes on answering from
    // looping forever.
    for (int read = 0; read < 3 && !ended; ++read) {
        stopped->signal("a.txt");
        ended = awaitOnThisThread(stopped->readAsync({})).failure;
    }
    EXPECT_EQ(described(ended).first, typeName<ObjectDisposedException>());
}

TEST(ReadThrottleTest, AThirdReadWaitsAndCancellingItNeverRunsIt)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    WorkspaceRig rig;
    const Snapshot opened = rig.open(repository);
    rig.git.clear();
    CancellationSource third;

    QCoro::Task<std::optional<BranchSet>> one = rig.workspace->readBranchesAsync(opened, {});
    QCoro::Task<std::optional<BranchSet>> two = rig.workspace->readBranchesAsync(opened, {});
    // The two branch reads come first and take the places there are, so this one is still waiting
    // when its token is cancelled. Started earlier, it could already have run git.
    QCoro::Task<std::optional<QList<StashEntry>>> waiting = rig.workspace->readStashesAsync(opened, third.token());
    third.cancel();

    EXPECT_EQ(described(awaitOnThisThread(std::move(waiting)).failure).first, typeName<OperationCanceledException>());
    EXPECT_TRUE(settledValue(std::move(one)).has_value());
    EXPECT_TRUE(settledValue(std::move(two)).has_value());
    // The zero means something only because the next check shows that the log did record the reads
    // that ran.
    EXPECT_EQ(rig.git.count("stash"), 0);
    EXPECT_GT(rig.git.count("for-each-ref"), 0);
}

TEST(UnbornBranchTest, HistoryAndAuthorsAreEmptyWithoutRunningGit)
{
    const TestRepository repository;
    // A file without any commit leaves HEAD on a branch that has no commit yet.
    repository.write("a.txt", "1\n");
    WorkspaceRig rig;
    const Snapshot opened = rig.open(repository);
    ASSERT_TRUE(opened->isUnborn());
    rig.git.clear();

    const std::optional<HistoryPage> page
        = settledValue(rig.workspace->readHistoryAsync(opened, HistoryQuery { .pageIndex = 3 }, {}));
    const std::optional<QList<GitIdentity>> authors = settledValue(rig.workspace->readAuthorsAsync(opened, {}));

    // The page asked for is echoed: index 3 comes back as number 3, with no commits and nothing
    // more to load.
    EXPECT_EQ(page, (HistoryPage { .commits = {}, .hasMore = false, .number = 3 }));
    // An empty list that is present, as opposed to no value, which would mean a refusal.
    EXPECT_EQ(authors, QList<GitIdentity>());
    EXPECT_EQ(rig.git.takeRuns(), QStringList());
}

} // namespace

namespace {

TEST(ReadFailureTest, ACancelledCallerEndsBeforeGitAndTheReadersOwnFailuresPassThroughUnchanged)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.write("a.txt", "2\n");
    WorkspaceRig rig;
    const Snapshot opened = rig.open(repository);
    CancellationSource cancelled;
    // Cancelled before any read is made, so the token is already spent when the workspace first
    // sees it.
    cancelled.cancel();
    struct Case {
        const char* name;
        std::function<std::exception_ptr()> read;
        std::pair<std::string, QString> failure;
        // The read may run git.
        bool reachesGit;
    };
    // The lambdas capture the rig, the snapshot and the token source by reference, so they are
    // good only within this test.
    const Case cases[] = {
        { "history read of a cancelled caller",
            [&] { return awaitOnThisThread(rig.workspace->readBranchesAsync(opened, cancelled.token())).failure; },
            { typeName<OperationCanceledException>(), "The operation was canceled." }, false },
        { "working read of a cancelled caller",
            [&] {
                return awaitOnThisThread(
                    rig.workspace->readDiffAsync(opened->files.first(), false, false, cancelled.token()))
                    .failure;
            },
            { typeName<OperationCanceledException>(), "The operation was canceled." }, false },
        { "commit read of a malformed id",
            [&] { return awaitOnThisThread(rig.workspace->readCommitAsync(opened, "not an id", {})).failure; },
            { typeName<FormatException>(), "Invalid object ID." }, true },
    };
    for (const Case& read : cases) {
        SCOPED_TRACE(read.name);
        rig.git.clear();
        EXPECT_EQ(described(read.read()), read.failure);
        // For the malformed id nothing is claimed about git either way; only the type and the text
        // of the failure count.
        if (!read.reachesGit) {
            EXPECT_EQ(rig.git.takeRuns(), QStringList());
        }
    }
}

} // namespace
