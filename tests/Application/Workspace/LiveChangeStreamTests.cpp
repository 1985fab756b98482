// The live change stream over real repositories, the real reader and the real file watcher: what an edit, a commit
// or a new branch gives, a change during a write or overtaken by a refresh, a read that fails, and how a sequence ends.

#include "Application/Workspace/LiveChangeStream.h"

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Workspace/RepositoryOpener.h"
#include "Application/Workspace/WatcherAttachment.h"
#include "Application/Workspace/WorkspaceState.h"
#include "Application/Workspace/WriteVerification.h"
#include "Desktop/Composition/RepositoryReaderPorts.h"
#include "Desktop/Composition/RepositoryWatcherPort.h"
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Infrastructure/Watching/RepositoryChangeSource.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace LiveChangeStreamTesting {

using namespace Orvo::Application;
using namespace Orvo::Domain;
using namespace Orvo::Tests;
using namespace std::chrono_literals;

using Snapshot = std::shared_ptr<const RepositorySnapshot>;

// The real change source, seen from the test: how often a full re-read was asked for and whether it was disposed.
// It can also be made to fail its waits, as a broken source would.
class ObservedChangeSource final : public IRepositoryChangeSource {
public:
    // The source given is used without a check in every call below, so it must not be null.
    explicit ObservedChangeSource(std::shared_ptr<IRepositoryChangeSource> real)
        : real_(std::move(real))
    {
    }

    // No path stands for a full re-read, which is what gets counted. The path has to be looked at
    // before it is moved on, and counting first means that a reader woken by the signal already
    // finds the new number.
    void signal(std::optional<QString> path) override
    {
        if (!path)
            ++fullReReadsAsked_;
        real_->signal(std::move(path));
    }

    // The flag is looked at only when a wait begins. One already waiting on the real source goes
    // on until that source answers, and the next one throws.
    QCoro::Task<RepositoryChange> readAsync(CancellationToken token) override
    {
        if (breaks_)
            throw IOException(QStringLiteral("The watcher broke."));
        co_return co_await real_->readAsync(std::move(token));
    }

    QCoro::Task<std::optional<std::uint64_t>> settleAsync() override { return real_->settleAsync(); }

    QCoro::Task<std::optional<std::uint64_t>> settleUnheardSinceAsync(
        std::chrono::steady_clock::time_point since) override
    {
        return real_->settleUnheardSinceAsync(since);
    }

    bool isPolling() const override { return real_->isPolling(); }

    void dispose() override
    {
        // Set before the real source is stopped, so whoever is woken by the stop already sees it
        // as disposed.
        disposed_ = true;
        real_->dispose();
    }

    int fullReReadsAsked() const { return fullReReadsAsked_; }
    bool disposed() const { return disposed_; }
    void breakWaits() { breaks_ = true; }

private:
    std::shared_ptr<IRepositoryChangeSource> real_;
    // Atomic, so the test can read them whichever thread calls into the source.
    std::atomic<int> fullReReadsAsked_ = 0;
    std::atomic<bool> disposed_ = false;
    std::atomic<bool> breaks_ = false;
};

// The real watcher, keeping the sources it started.
class ObservedWatcher final : public IRepositoryWatcher {
public:
    std::shared_ptr<IRepositoryChangeSource> watch(Snapshot snapshot) override
    {
        // The real source is started outside the lock, which then covers only the list. Sources
        // are kept in the order they were started, so index 0 belongs to the first repository
        // opened.
        auto source = std::make_shared<ObservedChangeSource>(real_.watch(std::move(snapshot)));
        const std::lock_guard lock(mutex_);
        sources_.push_back(source);
        return source;
    }

    // Gives null for an index no source has reached yet. The shared pointer keeps a source alive
    // after the workspace has let go of it, so a test can still ask whether it was disposed.
    std::shared_ptr<ObservedChangeSource> source(std::size_t index) const
    {
        const std::lock_guard lock(mutex_);
        return index < sources_.size() ? sources_[index] : nullptr;
    }

private:
    // No global configuration files: the test's private home has none worth watching.
    Orvo::Desktop::RepositoryWatcherPort real_ { std::make_shared<const Orvo::Infrastructure::RepositoryWatcher>(
        QStringList {}) };
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<ObservedChangeSource>> sources_;
};

// The real reader, counting its whole and its path reads and the reads that failed.
class ObservedReader final : public IRepositoryReader, public IIncrementalRepositoryReader {
public:
    // Counted when the read begins, so one that fails or is cancelled counts as well.
    QCoro::Task<Snapshot> readAsync(QString folder, CancellationToken token) override
    {
        ++fullReads_;
        co_return co_await counted(real_.readAsync(std::move(folder), std::move(token)));
    }

    QCoro::Task<Snapshot> readPathsAsync(Snapshot last, QStringList changedPaths, CancellationToken token) override
    {
        // Raised before the hold below. That is how a test can see that a held read has begun.
        ++pathReads_;
        // The exchange empties the member, so one completion holds one read and the next read
        // passes freely. The local pointer keeps the completion alive while this read waits on it.
        if (const std::shared_ptr<AsyncCompletion> held = std::exchange(heldPathRead_, nullptr))
            co_await held->waitAsync();
        co_return co_await counted(real_.readPathsAsync(std::move(last), std::move(changedPaths), std::move(token)));
    }

    // The next path read waits, once it has begun, until the completion given back completes.
    std::shared_ptr<AsyncCompletion> holdNextPathRead()
    {
        // A completion that no read has taken yet is replaced. Whoever asks for the hold has to
        // complete it: the wait takes no token, so cancelling the sequence would not wake the
        // read.
        heldPathRead_ = std::make_shared<AsyncCompletion>();
        return heldPathRead_;
    }

    int fullReads() const { return fullReads_; }
    int pathReads() const { return pathReads_; }
    int failures() const { return failures_; }

private:
    // Lets the result or the exception through unchanged and only counts the exceptions. Cancelled
    // reads are counted too, since they end with an exception.
    QCoro::Task<Snapshot> counted(QCoro::Task<Snapshot> read)
    {
        std::exception_ptr failure;
        try {
            co_return co_await std::move(read);
        } catch (...) {
            failure = std::current_exception();
        }
        // Raised before the exception leaves, so a test that sees the number go up may not yet
        // have seen the stream react to the failure.
        ++failures_;
        std::rethrow_exception(failure);
    }

    Orvo::Desktop::RepositoryReaderPorts real_ { std::make_shared<Orvo::Infrastructure::CliRepositoryReader>(
        processRunner()) };
    int fullReads_ = 0;
    int pathReads_ = 0;
    int failures_ = 0;
    std::shared_ptr<AsyncCompletion> heldPathRead_;
};

// The pieces of a workspace, put together as the application does.
struct LiveWorkspace {
    // Without watching, the watcher is null and the attachment is built on that null, which gives
    // a workspace that opens repositories but has no change source.
    explicit LiveWorkspace(bool watching = true)
        : watcher(watching ? std::make_shared<ObservedWatcher>() : nullptr)
        , attachment(std::make_shared<WatcherAttachment>(watcher, state))
        , opener(reader, state, attachment)
        , stream(reader, state, attachment)
    {
    }

    // Waits for the close to end before the members are destroyed, so nothing of it is still
    // running on them.
    ~LiveWorkspace() { awaitOnThisThread(closed()); }

    // A failed open is reported here and gives null. The callers assert on the result before they
    // use it.
    Snapshot open(const TestRepository& repository)
    {
        const Settled<Snapshot> opened = awaitOnThisThread(opener.openAsync(repository.root(), {}));
        EXPECT_FALSE(opened.failure);
        return opened.value.value_or(nullptr);
    }

    // Turns the close into a task with a value, so a test can tell from the value that it ran to
    // its end.
    QCoro::Task<bool> closed()
    {
        co_await opener.closeAsync();
        co_return true;
    }

    // The members are initialised in the order they are declared, and the later ones are built
    // from the earlier: the attachment takes the watcher and the state, the opener and the stream
    // take the reader, the state and the attachment. Moving one of them up would pass on an empty
    // pointer.
    std::shared_ptr<WorkspaceState> state = std::make_shared<WorkspaceState>();
    std::shared_ptr<ObservedReader> reader = std::make_shared<ObservedReader>();
    std::shared_ptr<ObservedWatcher> watcher;
    std::shared_ptr<WatcherAttachment> attachment;
    RepositoryOpener opener;
    LiveChangeStream stream;
};

// One sequence of the stream, followed from the test's thread one update at a time. It is always run to its end
// before it is dropped.
class Following {
public:
    // Only makes the sequence; its first step is taken by ask(). The token comes from cancel_,
    // which therefore has to stay declared above updates_.
    explicit Following(LiveChangeStream& stream)
        : updates_(stream.watchAsync(cancel_.token()))
    {
    }
    // The running step holds a pointer to this object, so a copy would leave it writing to the
    // wrong one. Declaring the copy operations deleted also rules out moves.
    Following(const Following&) = delete;
    Following& operator=(const Following&) = delete;

    // Cancelling does not promise that the very next step is the end, since an update may still
    // come first. So steps are asked for until the sequence says it has ended, and a step that
    // never answers fails the test instead of hanging it.
    ~Following()
    {
        cancel_.cancel();
        while (!ended_) {
            ask();
            if (!runUntil([this] { return answered(); })) {
                ADD_FAILURE() << "the sequence did not end";
                break;
            }
        }
    }

    // Starts waiting for the next update without running the event loop.
    void ask()
    {
        // One step at a time: asking again while a step is open, or after the end, does nothing. A
        // test may therefore call ask() early and let next() pick up the same step.
        if (!waiting_ && !ended_) {
            // Set before advance() is called, because the coroutine starts running at once and may
            // finish before it returns. Set afterwards, it would overwrite the false of a finished
            // step, and the wait would never end.
            waiting_ = true;
            step_.emplace(advance());
        }
    }
    bool answered() const { return !waiting_; }

    // The next update; none when the sequence ended.
    std::optional<RepositoryUpdate> next()
    {
        ask();
        EXPECT_TRUE(runUntil([this] { return answered(); })) << "no update came";
        // Taken out of the member, so an update is handed over once. After the end, or when
        // nothing came in time, this gives none.
        return std::exchange(update_, std::nullopt);
    }

    void cancel() { cancel_.cancel(); }
    bool ended() const { return ended_; }
    std::exception_ptr failure() const { return failure_; }

private:
    // Takes one step and leaves exactly one trace of it: an update, the end, or the end with a
    // failure.
    QCoro::Task<> advance()
    {
        try {
            // The first step starts the generator through begin(); the later ones move the same
            // iterator on.
            if (!position_)
                position_.emplace(co_await updates_.begin());
            else
                co_await ++*position_;
            if (*position_ == updates_.end())
                ended_ = true;
            else
                update_ = **position_;
        } catch (...) {
            // A failure also marks the end, since a generator that threw gives nothing more. The
            // destructor relies on this to leave its loop.
            failure_ = std::current_exception();
            ended_ = true;
        }
        // Cleared last, so that answered() is true only once the update, the end or the failure is
        // in place.
        waiting_ = false;
    }

    CancellationSource cancel_;
    QCoro::AsyncGenerator<RepositoryUpdate> updates_;
    std::optional<QCoro::AsyncGenerator<RepositoryUpdate>::iterator> position_;
    // Declared below the generator and the iterator and so destroyed before them; the step works
    // on both.
    std::optional<QCoro::Task<>> step_;
    std::optional<RepositoryUpdate> update_;
    std::exception_ptr failure_;
    bool waiting_ = false;
    bool ended_ = false;
};

// A snapshot lists changed files, so none means that the path has no change to show. The row is a
// copy and does not depend on the snapshot afterwards.
std::optional<FileStatus> rowOf(const RepositorySnapshot& snapshot, const QString& path)
{
    const auto row = std::find_if(snapshot.files.begin(), snapshot.files.end(),
        [&](const FileStatus& file) { return file.path.isSame(GitPath::fromText(path)); });
    return row == snapshot.files.end() ? std::nullopt : std::optional(*row);
}

// Looks only at the working-tree letter: a file whose edit is fully staged has its M in the index
// and gives false here. The snapshot must not be null.
bool showsModified(const Snapshot& snapshot, const QString& path)
{
    const std::optional<FileStatus> row = rowOf(*snapshot, path);
    return row && row->worktree == u'M';
}

// A repository with two committed files and the workspace that opened it, following the stream past its first
// update (every source starts with a full re-read).
struct Followed {
    // Assertions cannot leave a constructor early, so the results are kept in opened and first,
    // and each test checks what it needs.
    Followed()
    {
        repository.write(QStringLiteral("a.txt"), "one\n");
        repository.write(QStringLiteral("b.txt"), "one\n");
        repository.commitAll(QStringLiteral("first"));
        opened = workspace.open(repository);
        // Taken here so that the next update a test receives is about its own change.
        first = following.next();
    }

    TestRepository repository;
    // Declared above following and so destroyed after it: the sequence runs to its end while the
    // stream, the reader and the state it uses still exist.
    LiveWorkspace workspace;
    Snapshot opened;
    // A sequence takes the current slot at its first step, so it may be made before the repository is open.
    Following following { workspace.stream };
    std::optional<RepositoryUpdate> first;
};

TEST(LiveChangeStreamTest, WithoutAChangeSourceTheSequenceEndsAtOnceEmpty)
{
    struct Case {
        const char* name;
        bool watching;
        std::function<void(LiveWorkspace&, const TestRepository&)> prepare;
    };
    const Case cases[] = {
        { "nothing open", true, [](LiveWorkspace&, const TestRepository&) {} },
        { "a workspace without a watcher", false,
            [](LiveWorkspace& workspace, const TestRepository& repository) {
                // A failed assertion leaves only this lambda, not the test around it.
                ASSERT_TRUE(workspace.open(repository));
            } },
        { "no snapshot accepted yet", true,
            [](LiveWorkspace& workspace, const TestRepository& repository) {
                // Makes a slot current for the folder without any snapshot in it, so there is a
                // repository but no change source for it yet.
                workspace.state->replace(repository.root());
            } },
    };
    for (const Case& tested : cases) {
        SCOPED_TRACE(tested.name);
        TestRepository repository;
        repository.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
        LiveWorkspace workspace(tested.watching);
        tested.prepare(workspace, repository);
        // Made after the preparation, and its first step is taken by next(), so it meets the state
        // the case has set up.
        Following following(workspace.stream);
        EXPECT_EQ(following.next(), std::nullopt);
        EXPECT_TRUE(following.ended());
        // An end without a failure: having nothing to follow is not an error.
        EXPECT_FALSE(following.failure());
    }
}

struct ChangeCase {
    const char* name;
    // Done to the repository while it is followed.
    std::function<void(const TestRepository&)> act;
    // The snapshot shows what was done.
    std::function<bool(const TestRepository&, const Snapshot&)> shows;
    // What the update must say differs, compared as a whole: an update that names more than this
    // fails as well.
    SnapshotChange expected;
    // Read through the incremental reader alone; otherwise the whole repository is read.
    bool readsOnlyThePaths;
};

void PrintTo(const ChangeCase& tested, std::ostream* out)
{
    *out << tested.name;
}

class LiveChangeTest : public testing::TestWithParam<ChangeCase> { };

// Compares the first update that shows the change, and also checks by which kind of read it came.
TEST_P(LiveChangeTest, TheUpdateThatShowsAChangeNamesWhatDiffers)
{
    Followed followed;
    ASSERT_TRUE(followed.opened);
    ASSERT_TRUE(followed.first && followed.first->snapshot);
    EXPECT_EQ(followed.first->change, SnapshotChange::everything());

    // The counts are noted after the first update and before the change, so the reads of the open
    // stay out of the comparison.
    const ObservedReader& reader = *followed.workspace.reader;
    const int fullReadsBefore = reader.fullReads();
    const int pathReadsBefore = reader.pathReads();
    GetParam().act(followed.repository);
    std::optional<RepositoryUpdate> update;
    // One action can reach the watcher in several parts, for instance an edited file first and the
    // commit after it, so earlier updates may show a state in between. Up to five are taken before
    // the test gives up.
    for (int read = 0; read < 5; ++read) {
        update = followed.following.next();
        ASSERT_TRUE(update);
        ASSERT_TRUE(update->snapshot);
        if (GetParam().shows(followed.repository, update->snapshot))
            break;
    }
    // Reached after a match or after five misses; in the second case this check is what fails.
    ASSERT_TRUE(GetParam().shows(followed.repository, update->snapshot));
    EXPECT_EQ(update->change, GetParam().expected);
    EXPECT_FALSE(update->isPolling);
    // The update carries the snapshot the workspace now stores.
    EXPECT_TRUE(followed.workspace.state->holds(update->snapshot));
    if (GetParam().readsOnlyThePaths) {
        // No whole read may have been added, while at least one path read must have been. Their
        // exact number is left open, since the edit may arrive in more than one batch.
        EXPECT_EQ(reader.fullReads(), fullReadsBefore);
        EXPECT_GT(reader.pathReads(), pathReadsBefore);
    } else {
        EXPECT_GT(reader.fullReads(), fullReadsBefore);
    }
}

// The names are built from the index, "case0" to "case2", because the descriptions contain spaces,
// which GoogleTest does not allow in a test name.
INSTANTIATE_TEST_SUITE_P(Changes, LiveChangeTest,
    testing::Values(ChangeCase { "an edited tracked file is the only change",
                        [](const TestRepository& repository) { repository.write(QStringLiteral("a.txt"), "two\n"); },
                        [](const TestRepository&, const Snapshot& snapshot) {
                            return showsModified(snapshot, QStringLiteral("a.txt"));
                        },
                        SnapshotChange::of({ QStringLiteral("a.txt") }), true },
        ChangeCase { "a raw commit changes everything",
            [](const TestRepository& repository) {
                repository.write(QStringLiteral("b.txt"), "two\n");
                // With -a the edit of b.txt goes into the commit, so the working tree is clean
                // again afterwards.
                repository.git({ QStringLiteral("commit"), QStringLiteral("-qam"), QStringLiteral("second") });
            },
            [](const TestRepository& repository, const Snapshot& snapshot) {
                // Asking for a clean tree along with the new head makes sure that the update shows
                // the commit and all it took in.
                return snapshot->head == repository.head() && !snapshot->hasChanges();
            },
            SnapshotChange::everything(), false },
        ChangeCase { "a new branch changes everything",
            [](const TestRepository& repository) {
                repository.git({ QStringLiteral("switch"), QStringLiteral("-qc"), QStringLiteral("topic") });
            },
            [](const TestRepository&, const Snapshot& snapshot) {
                return snapshot->branch == std::optional(QStringLiteral("topic"));
            },
            SnapshotChange::everything(), false }),
    [](const testing::TestParamInfo<ChangeCase>& info) { return "case" + std::to_string(info.index); });

// While a write is admitted, the stream may not read. It hands the change back to the source as a
// full re-read and tries again, so the count of those requests shows the refusals from outside.
TEST(LiveChangeStreamTest, AChangeDuringAWriteWaitsForTheWriteAndIsThenReadInFull)
{
    Followed followed;
    ASSERT_TRUE(followed.first);
    LiveWorkspace& workspace = followed.workspace;
    const std::shared_ptr<ObservedChangeSource> source = workspace.watcher->source(0);
    ASSERT_TRUE(source);
    const WorkspaceState::WriteAdmission write = workspace.state->tryBeginWrite(followed.opened->root);
    // From here until endWrite the repository counts as being written to.
    ASSERT_TRUE(write.admitted);
    const int askedBefore = source->fullReReadsAsked();

    followed.repository.write(QStringLiteral("a.txt"), "two\n");
    followed.following.ask();
    // Twice refused and handed back as a full re-read, and still nothing for the consumer.
    ASSERT_TRUE(
        runUntil([&] { return source->fullReReadsAsked() >= askedBefore + 2 || followed.following.answered(); }));
    // If the sequence had answered, the wait above would have ended for that reason; this tells
    // the two apart.
    EXPECT_FALSE(followed.following.answered());

    // The write ends as the write service ends one.
    write.slot->lease().advance();
    // There may be no source to tell, hence the check. The signal without a path asks for a full
    // re-read, which lets the stream go on even if no more events come from the file system.
    if (const std::shared_ptr<IRepositoryChangeSource> ended = workspace.state->endWrite(write.slot))
        ended->signal(std::nullopt);
    const std::optional<RepositoryUpdate> update = followed.following.next();
    ASSERT_TRUE(update);
    ASSERT_TRUE(update->snapshot);
    EXPECT_TRUE(showsModified(update->snapshot, QStringLiteral("a.txt")));
    // Only a.txt was edited, but the single path was lost when the change was handed back as a
    // full re-read.
    EXPECT_EQ(update->change, SnapshotChange::everything());
}

// What happens after a write's or a refresh's own whole read, and whether live refresh must then read again.
struct AfterWriteCase {
    std::string name;
    // Done to the repository once the whole read has been made, so that read cannot contain it.
    std::function<void(const TestRepository&)> afterTheRead;
    // What the next update shows; none: it is the write's own read.
    std::function<bool(const Snapshot&)> shows;
};

void PrintTo(const AfterWriteCase& afterWrite, std::ostream* out)
{
    *out << afterWrite.name;
}

class AfterWriteTest : public testing::TestWithParam<AfterWriteCase> { };

// Who makes the write's whole read after its last change.
enum class FinalRead { Verification, Writer };

// A change made later still comes as an update of its own.
void laterChangeComesOnItsOwn(Followed& followed)
{
    // The content differs from the committed "one" and from the "two" a case may have written
    // before, so this is a change in every case.
    followed.repository.write(QStringLiteral("b.txt"), "three\n");
    std::optional<RepositoryUpdate> later;
    // There is no count, but the loop does end: when no update comes in time, next() gives none
    // and the assertion leaves the function.
    do {
        later = followed.following.next();
        ASSERT_TRUE(later && later->snapshot);
    } while (!showsModified(later->snapshot, QStringLiteral("b.txt")));
}

// A write (git commits an edit) followed by live refresh; the case's change comes after the whole read began, before
// the write ends.
void followAWrite(const AfterWriteCase& afterWrite, FinalRead finalRead)
{
    Followed followed;
    ASSERT_TRUE(followed.first);
    LiveWorkspace& workspace = followed.workspace;
    const std::shared_ptr<ObservedChangeSource> source = workspace.watcher->source(0);
    ASSERT_TRUE(source);
    WriteVerification verification(workspace.reader, workspace.state);
    const WorkspaceState::WriteAdmission write = workspace.state->tryBeginWrite(followed.opened->root);
    ASSERT_TRUE(write.admitted);
    const int askedBefore = source->fullReReadsAsked();

    // The write: git commits an edit. The stream hears it while the write runs and hands it back.
    followed.repository.write(QStringLiteral("a.txt"), "two\n");
    followed.repository.git({ QStringLiteral("commit"), QStringLiteral("-qam"), QStringLiteral("second") });
    followed.following.ask();
    // The request for a full re-read shows that the stream heard the write and was refused. Going
    // on earlier would leave open whether it had noticed the write at all.
    ASSERT_TRUE(runUntil([&] { return source->fullReReadsAsked() > askedBefore || followed.following.answered(); }));
    ASSERT_FALSE(followed.following.answered());
    // Starts without a snapshot. Only the branch for the writer's read puts one in; otherwise
    // verification has to read the repository itself.
    GitWriteResult finished { .outcome = GitWriteOutcome::Succeeded };
    if (finalRead == FinalRead::Writer) {
        // The writer's own read, handed on with the moment it began, once the watcher has heard the commit; the
        // case's change comes after it.
        const Settled<std::optional<std::uint64_t>> settled = awaitOnThisThread(source->settleAsync());
        // Two optionals: the outer one is empty when the wait failed, the inner one when the
        // source has no answer to give. A plain zero would pass.
        ASSERT_TRUE(settled.value && *settled.value);
        // Must be taken before the read. A later moment would make a change that fell into the
        // read look as if the snapshot already held it.
        finished.snapshotBegan = std::chrono::steady_clock::now();
        const Settled<Snapshot> read = awaitOnThisThread(workspace.reader->readAsync(followed.opened->root, {}));
        ASSERT_TRUE(read.value && *read.value);
        finished.snapshot = *read.value;
        // Falls between the writer's read and the verification, so the verification is handed a
        // snapshot that is already out of date in the cases that change something.
        afterWrite.afterTheRead(followed.repository);
    }
    const Settled<GitWriteResult> verified = awaitOnThisThread(verification.verifyAsync(write.slot, finished));
    ASSERT_TRUE(verified.value && verified.value->snapshot);
    const Snapshot written = verified.value->snapshot;
    // The commit took in the only edit, so nothing is left to list. With the writer's read this
    // also shows that its snapshot was kept: a new read would list the b.txt edited just before.
    ASSERT_EQ(written->files.size(), 0);
    // Here the verification itself made the read, so the case's change has to wait until it is
    // done.
    if (finalRead == FinalRead::Verification)
        afterWrite.afterTheRead(followed.repository);
    // The write ends as the write service ends one.
    write.slot->lease().advance();
    if (const std::shared_ptr<IRepositoryChangeSource> ended = workspace.state->endWrite(write.slot))
        ended->signal(std::nullopt);
    // Noted after the write has ended, so only reads made for the next update count.
    const int fullReadsBefore = workspace.reader->fullReads();
    const int pathReadsBefore = workspace.reader->pathReads();

    const std::optional<RepositoryUpdate> update = followed.following.next();
    ASSERT_TRUE(update && update->snapshot);
    EXPECT_TRUE(workspace.state->holds(update->snapshot));
    EXPECT_EQ(update->change, SnapshotChange::everything());
    EXPECT_EQ(workspace.reader->pathReads(), pathReadsBefore);
    // An empty function means that nothing happened after the read, so the write's snapshot must
    // be good enough.
    if (afterWrite.shows) {
        // Exactly one whole read: the write's part and the later change are answered together and
        // not one after the other.
        EXPECT_EQ(workspace.reader->fullReads(), fullReadsBefore + 1);
        // Snapshots are compared by pointer, so a new read differs even when it finds the same
        // files.
        EXPECT_NE(update->snapshot, written);
        EXPECT_TRUE(afterWrite.shows(update->snapshot));
    } else {
        EXPECT_EQ(workspace.reader->fullReads(), fullReadsBefore);
        // The very same object, with no read added: the stream passes on what the write had
        // stored.
        EXPECT_EQ(update->snapshot, written);
    }
    // A fatal failure in a helper leaves only the helper, so it is checked here to stop the caller
    // as well.
    ASSERT_NO_FATAL_FAILURE(laterChangeComesOnItsOwn(followed));
}

TEST_P(AfterWriteTest, TheWritesOwnReadAnswersWhatTheWriteChangedAndALaterChangeIsReadAgain)
{
    followAWrite(GetParam(), FinalRead::Verification);
}

TEST_P(AfterWriteTest, TheWritersOwnReadAnswersWhatTheWriteChangedAndAChangeAfterItBeganIsReadAgain)
{
    followAWrite(GetParam(), FinalRead::Writer);
}

// A refresh after another program edited a file the watcher heard; the case's change comes after the refresh's read.
TEST_P(AfterWriteTest, ARefreshsOwnReadAnswersWhatTheWatcherHeardBeforeItAndALaterChangeIsReadAgain)
{
    const AfterWriteCase& afterRefresh = GetParam();
    Followed followed;
    ASSERT_TRUE(followed.first);
    LiveWorkspace& workspace = followed.workspace;
    const std::shared_ptr<ObservedChangeSource> source = workspace.watcher->source(0);
    ASSERT_TRUE(source);
    followed.repository.write(QStringLiteral("a.txt"), "two\n");
    // Waits until the watcher has heard the edit. If it came in after the refresh's read had
    // begun, it would look like a later change and cause another read even in the case where
    // nothing follows.
    const Settled<std::optional<std::uint64_t>> heard = awaitOnThisThread(source->settleAsync());
    ASSERT_TRUE(heard.value && *heard.value);

    const Settled<Snapshot> refreshed = awaitOnThisThread(workspace.opener.refreshAsync({}));
    ASSERT_TRUE(refreshed.value && *refreshed.value);
    ASSERT_TRUE(showsModified(*refreshed.value, QStringLiteral("a.txt")));
    afterRefresh.afterTheRead(followed.repository);
    // Both kinds of read are added up: after a refresh a later change may be read by its paths or
    // as a whole, and the test accepts either.
    const int readsBefore = workspace.reader->fullReads() + workspace.reader->pathReads();

    const std::optional<RepositoryUpdate> update = followed.following.next();
    ASSERT_TRUE(update && update->snapshot);
    EXPECT_TRUE(workspace.state->holds(update->snapshot));
    if (afterRefresh.shows) {
        EXPECT_GT(workspace.reader->fullReads() + workspace.reader->pathReads(), readsBefore);
        EXPECT_NE(update->snapshot, *refreshed.value);
        EXPECT_TRUE(afterRefresh.shows(update->snapshot));
    } else {
        EXPECT_EQ(workspace.reader->fullReads() + workspace.reader->pathReads(), readsBefore);
        EXPECT_EQ(update->snapshot, *refreshed.value);
    }
    // Holds in every case, since none of them touches a.txt again.
    EXPECT_TRUE(showsModified(update->snapshot, QStringLiteral("a.txt")));
    ASSERT_NO_FATAL_FAILURE(laterChangeComesOnItsOwn(followed));
}

// The first case passes a null function for what is shown, which selects the branches that expect
// no new read.
INSTANTIATE_TEST_SUITE_P(AfterTheWritesRead, AfterWriteTest,
    testing::Values(AfterWriteCase { "nothing", [](const TestRepository&) {}, nullptr },
        AfterWriteCase { "a file edited by another program",
            [](const TestRepository& repository) { repository.write(QStringLiteral("b.txt"), "two\n"); },
            [](const Snapshot& snapshot) { return showsModified(snapshot, QStringLiteral("b.txt")); } },
        AfterWriteCase { "a branch made and checked out by another git",
            [](const TestRepository& repository) {
                // Moves HEAD to a new name without touching a file or a commit, so only the branch
                // name in the snapshot can give it away.
                repository.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"),
                    QStringLiteral("topic") });
            },
            [](const Snapshot& snapshot) { return snapshot->branch == std::optional(QStringLiteral("topic")); } }),
    CaseName());

// The first write leaves a read that answers for it. The second leaves none, and the stream must
// not take the first one's read as an answer for the second.
TEST(LiveChangeStreamTest, AfterAWriteWhoseFinalReadFailedTheRepositoryIsReadAgainInFull)
{
    Followed followed;
    ASSERT_TRUE(followed.first);
    LiveWorkspace& workspace = followed.workspace;
    WriteVerification verification(workspace.reader, workspace.state);
    // A write whose final read stands for what it left, taken as the next update.
    const WorkspaceState::WriteAdmission first = workspace.state->tryBeginWrite(followed.opened->root);
    ASSERT_TRUE(first.admitted);
    followed.repository.write(QStringLiteral("a.txt"), "two\n");
    const Settled<GitWriteResult> verified = awaitOnThisThread(
        verification.verifyAsync(first.slot, GitWriteResult { .outcome = GitWriteOutcome::Succeeded }));
    ASSERT_TRUE(verified.value && verified.value->snapshot);
    first.slot->lease().advance();
    if (const std::shared_ptr<IRepositoryChangeSource> ended = workspace.state->endWrite(first.slot))
        ended->signal(std::nullopt);
    const std::optional<RepositoryUpdate> answered = followed.following.next();
    ASSERT_TRUE(answered && answered->snapshot);
    // The same object, so the stream used the write's read. Without this step the second half
    // would prove nothing about an answer left over from before.
    ASSERT_EQ(answered->snapshot, verified.value->snapshot);

    // A second write that changes nothing, and whose final read runs out of time at once.
    WriteVerification hurried(workspace.reader, workspace.state, std::chrono::milliseconds(0));
    const WorkspaceState::WriteAdmission second = workspace.state->tryBeginWrite(followed.opened->root);
    ASSERT_TRUE(second.admitted);
    const Settled<GitWriteResult> unverified
        = awaitOnThisThread(hurried.verifyAsync(second.slot, GitWriteResult { .outcome = GitWriteOutcome::Succeeded }));
    ASSERT_TRUE(unverified.value);
    // With a limit of zero milliseconds no read can finish in time. The verification still ends
    // with a result, only without a snapshot.
    ASSERT_FALSE(unverified.value->snapshot);
    second.slot->lease().advance();
    if (const std::shared_ptr<IRepositoryChangeSource> ended = workspace.state->endWrite(second.slot))
        ended->signal(std::nullopt);
    const int fullReadsBefore = workspace.reader->fullReads();

    const std::optional<RepositoryUpdate> update = followed.following.next();
    ASSERT_TRUE(update && update->snapshot);
    // One whole read has to come although the second write changed nothing, because nobody has
    // seen what it left behind.
    EXPECT_EQ(workspace.reader->fullReads(), fullReadsBefore + 1);
    // The files are the same as before, with a.txt still modified, so only the new object shows
    // that the repository was read again.
    EXPECT_NE(update->snapshot, verified.value->snapshot);
    EXPECT_TRUE(showsModified(update->snapshot, QStringLiteral("a.txt")));
}

TEST(LiveChangeStreamTest, ALiveReadOvertakenByARefreshGivesNothingAndAFullReReadFollows)
{
    Followed followed;
    ASSERT_TRUE(followed.first);
    LiveWorkspace& workspace = followed.workspace;
    const std::shared_ptr<ObservedChangeSource> source = workspace.watcher->source(0);
    // Set up before the edit, so that the path read the edit causes is the one that gets held.
    const std::shared_ptr<AsyncCompletion> held = workspace.reader->holdNextPathRead();
    const int pathReadsBefore = workspace.reader->pathReads();

    followed.repository.write(QStringLiteral("a.txt"), "two\n");
    followed.following.ask();
    // The count goes up before the hold, so from here on the live read has begun and waits.
    ASSERT_TRUE(runUntil([&] { return workspace.reader->pathReads() > pathReadsBefore; }));
    // A refresh that began later and ends first wins.
    const Settled<Snapshot> refreshed = awaitOnThisThread(workspace.opener.refreshAsync({}));
    // The refresh reads the whole repository, which the hold does not touch, so it can end while
    // the path read is still waiting.
    ASSERT_TRUE(refreshed.value && *refreshed.value);
    EXPECT_TRUE(showsModified(*refreshed.value, QStringLiteral("a.txt")));
    // Noted before the held read is let go, so a request made because its result came too late is
    // counted.
    const int askedBefore = source->fullReReadsAsked();
    held->complete();

    const std::optional<RepositoryUpdate> update = followed.following.next();
    ASSERT_TRUE(update && update->snapshot);
    EXPECT_GT(source->fullReReadsAsked(), askedBefore);
    // The update is not the refresh's snapshot either: what was overtaken is dropped, and a new
    // full read gives the next one.
    EXPECT_NE(update->snapshot, *refreshed.value);
    EXPECT_TRUE(workspace.state->holds(update->snapshot));
    EXPECT_EQ(update->change, SnapshotChange::everything());
}

TEST(LiveChangeStreamTest, AFailedReadGivesAnUpdateWithoutASnapshotThenAFullReRead)
{
    Followed followed;
    ASSERT_TRUE(followed.first);
    const QString gitFolder = followed.repository.gitDir();
    const QString away = followed.repository.path(QStringLiteral("git-away"));
    // Without its git folder the repository cannot be read, and the renaming is itself a change
    // for the watcher, so a live read follows without any further edit.
    ASSERT_TRUE(QDir().rename(gitFolder, away));

    const std::optional<RepositoryUpdate> failed = followed.following.next();
    // Compared as a whole: a read that fails is passed on as an update with a null snapshot, and
    // the sequence stays open for the next one.
    EXPECT_EQ(
        failed, (RepositoryUpdate { .snapshot = nullptr, .isPolling = false, .change = SnapshotChange::everything() }));

    // The folder has to be back before the edit is waited for, or the read for it would fail in
    // the same way.
    ASSERT_TRUE(QDir().rename(away, gitFolder));
    followed.repository.write(QStringLiteral("a.txt"), "two\n");
    const std::optional<RepositoryUpdate> recovered = followed.following.next();
    ASSERT_TRUE(recovered);
    ASSERT_TRUE(recovered->snapshot);
    EXPECT_TRUE(showsModified(recovered->snapshot, QStringLiteral("a.txt")));
    // Says everything although only a.txt was edited, because after a failure the whole repository
    // is read again.
    EXPECT_EQ(recovered->change, SnapshotChange::everything());
}

TEST(LiveChangeStreamTest, TheSequenceEndsQuietlyWhenItsSlotOrTokenEnds)
{
    struct Case {
        const char* name;
        std::function<void(Followed&, const TestRepository& other)> end;
        // Opening another repository or closing this one ends the slot together with its source. A
        // cancelled token ends only the sequence, and the source stays with the workspace.
        bool disposesTheSource;
    };
    const Case cases[] = {
        { "another repository opened",
            [](Followed& followed, const TestRepository& other) { ASSERT_TRUE(followed.workspace.open(other)); },
            true },
        { "the repository closed",
            [](Followed& followed, const TestRepository&) {
                EXPECT_TRUE(awaitOnThisThread(followed.workspace.closed()).value);
            },
            true },
        { "the token cancelled", [](Followed& followed, const TestRepository&) { followed.following.cancel(); },
            false },
        { "the token cancelled while a failed read waits",
            [](Followed& followed, const TestRepository&) {
                const ObservedReader& reader = *followed.workspace.reader;
                const int failuresBefore = reader.failures();
                ASSERT_TRUE(
                    QDir().rename(followed.repository.gitDir(), followed.repository.path(QStringLiteral("git-away"))));
                // Waits until a read has really failed and then cancels before an update about it
                // has come, so next() below gives none and not the update without a snapshot.
                ASSERT_TRUE(runUntil([&] { return reader.failures() > failuresBefore; }));
                followed.following.cancel();
            },
            false },
    };
    for (const Case& tested : cases) {
        SCOPED_TRACE(tested.name);
        TestRepository other;
        other.commitFile(QStringLiteral("c.txt"), "one\n", QStringLiteral("other"));
        Followed followed;
        ASSERT_TRUE(followed.first);
        // Kept before the end, because the workspace may let go of it.
        const std::shared_ptr<ObservedChangeSource> source = followed.workspace.watcher->source(0);
        // The sequence is already waiting when the case ends it, so the end has to wake it and not
        // merely be noticed at the next step.
        followed.following.ask();
        tested.end(followed, other);

        // Continues the step that was opened above.
        EXPECT_EQ(followed.following.next(), std::nullopt);
        EXPECT_TRUE(followed.following.ended());
        EXPECT_FALSE(followed.following.failure());
        EXPECT_EQ(source->disposed(), tested.disposesTheSource);
    }
}

// A sequence stays with the slot it took at its first step, so the one inside followed does not
// move over to the other repository and a second one is needed.
TEST(LiveChangeStreamTest, AfterAnotherRepositoryOpensANewSequenceFollowsIt)
{
    TestRepository other;
    other.commitFile(QStringLiteral("c.txt"), "one\n", QStringLiteral("other"));
    Followed followed;
    ASSERT_TRUE(followed.workspace.open(other));

    Following following(followed.workspace.stream);
    other.write(QStringLiteral("c.txt"), "two\n");
    std::optional<RepositoryUpdate> update;
    // The first update may have been read without the edit, so updates are taken until it shows.
    // Each of them must already be about the new repository.
    do {
        update = following.next();
        ASSERT_TRUE(update && update->snapshot);
        EXPECT_EQ(update->snapshot->root, other.root());
    } while (!showsModified(update->snapshot, QStringLiteral("c.txt")));
}

TEST(LiveChangeStreamTest, AChangeSourceThatBreaksEndsTheSequenceWithItsFailure)
{
    Followed followed;
    ASSERT_TRUE(followed.first);
    // Set between two steps, so it is the next wait on the source that throws.
    followed.workspace.watcher->source(0)->breakWaits();

    EXPECT_EQ(followed.following.next(), std::nullopt);
    EXPECT_TRUE(followed.following.ended());
    // Unlike a closed slot or a cancelled token, a broken source is kept as a failure for the
    // consumer.
    ASSERT_TRUE(followed.following.failure());
    EXPECT_THROW(std::rethrow_exception(followed.following.failure()), IOException);
}

// The real reader; the open's read can make one change in the repository after git has read it, before the answer
// is given and the watcher starts.
class ChangingReader final : public IRepositoryReader, public IIncrementalRepositoryReader {
public:
    QCoro::Task<Snapshot> readAsync(QString folder, CancellationToken token) override
    {
        ++fullReads;
        Snapshot snapshot = co_await real_.readAsync(std::move(folder), std::move(token));
        // Runs after the real read has its result, so the snapshot returned is already out of
        // date. The exchange empties the member first, so the reads that follow change nothing.
        if (const std::function<void()> change = std::exchange(afterNextRead, nullptr))
            change();
        co_return snapshot;
    }

    QCoro::Task<Snapshot> readPathsAsync(Snapshot last, QStringList changedPaths, CancellationToken token) override
    {
        ++pathReads;
        co_return co_await real_.readPathsAsync(std::move(last), std::move(changedPaths), std::move(token));
    }

    std::function<void()> afterNextRead;
    int fullReads = 0;
    int pathReads = 0;

private:
    Orvo::Desktop::RepositoryReaderPorts real_ { std::make_shared<Orvo::Infrastructure::CliRepositoryReader>(
        processRunner()) };
};

// A workspace whose watcher is the shell's own, started after each open's answer.
struct OpenWatched {
    OpenWatched()
    {
        repository.write(QStringLiteral("a.txt"), "one\n");
        repository.write(QStringLiteral("src/b.txt"), "one\n");
        repository.commitAll(QStringLiteral("first"));
        // The clock moves well past every stamp the repository's making left (the watcher counts what changed from
        // the read's start, less the coarse clock's resolution), so that only what a test changes counts.
        const auto made = std::chrono::system_clock::now();
        // Asks the system clock again after each short sleep, since the stamps of files are
        // compared with that clock and a single sleep may be measured on another.
        while (std::chrono::system_clock::now() < made + 100ms)
            std::this_thread::sleep_for(10ms);
    }

    ~OpenWatched() { awaitOnThisThread(closed()); }

    QCoro::Task<bool> closed()
    {
        co_await opener.closeAsync();
        co_return true;
    }

    Snapshot open()
    {
        const Settled<Snapshot> opened = awaitOnThisThread(opener.openAsync(repository.root(), {}));
        EXPECT_FALSE(opened.failure);
        return opened.value.value_or(nullptr);
    }

    // The open's change source.
    std::shared_ptr<IRepositoryChangeSource> source() const { return state->changeSource(state->current()); }

    TestRepository repository;
    // The order matters here too: the attachment, the opener and the stream are built from the
    // pointers declared above them.
    std::shared_ptr<WorkspaceState> state = std::make_shared<WorkspaceState>();
    std::shared_ptr<ChangingReader> reader = std::make_shared<ChangingReader>();
    // The port is used without a wrapper, so these tests judge by the reader's counts and not by
    // what the source was asked.
    std::shared_ptr<IRepositoryWatcher> watcher = std::make_shared<Orvo::Desktop::RepositoryWatcherPort>(
        std::make_shared<const Orvo::Infrastructure::RepositoryWatcher>(QStringList {}));
    std::shared_ptr<WatcherAttachment> attachment = std::make_shared<WatcherAttachment>(watcher, state);
    RepositoryOpener opener { reader, state, attachment };
    LiveChangeStream stream { reader, state, attachment };
};

TEST(OpenWatchTest, AfterAnOpenNothingIsReadAgainUntilGitInATerminalChangesTheRepository)
{
    OpenWatched watched;
    ASSERT_TRUE(watched.open());
    Following following(watched.stream);
    // Takes the first step, so the sequence is already waiting while the source settles. Without
    // it nothing could have been answered, and the check below would say nothing.
    following.ask();
    const std::shared_ptr<IRepositoryChangeSource> source = watched.source();
    ASSERT_TRUE(source);
    // Once its watches are added: the open's own read touched nothing the watcher hears, no batch is pending, so no
    // second read comes.
    EXPECT_EQ(awaitOnThisThread(source->settleAsync()).value, std::optional<std::optional<std::uint64_t>>(0));
    EXPECT_FALSE(following.answered());
    // The one whole read is the open's own.
    EXPECT_EQ(watched.reader->fullReads, 1);

    // The edit and the staging are both done before the event loop runs again, so one read can
    // show them together.
    watched.repository.write(QStringLiteral("a.txt"), "two\n");
    watched.repository.git({ QStringLiteral("add"), QStringLiteral("a.txt") });
    const std::optional<RepositoryUpdate> update = following.next();
    ASSERT_TRUE(update && update->snapshot);
    const std::optional<FileStatus> row = rowOf(*update->snapshot, QStringLiteral("a.txt"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->index, u'M');
    // One read for the open and one for the change, whichever of the two kinds that second one
    // was.
    EXPECT_EQ(watched.reader->fullReads + watched.reader->pathReads, 2);
}

struct ChangeWhileOpeningCase {
    std::string name;
    std::function<void(const TestRepository&)> change;
    QString path;
    // The row the update shows for the path: its index and working-tree letters.
    QChar index;
    QChar worktree;
};

void PrintTo(const ChangeWhileOpeningCase& tested, std::ostream* out)
{
    *out << tested.name;
}

class ChangeWhileOpeningTest : public testing::TestWithParam<ChangeWhileOpeningCase> { };

// The dot is git's letter for no change on that side. An edit that is not staged gives a dot for
// the index and M for the working tree, and staging it swaps the two.
INSTANTIATE_TEST_SUITE_P(Cases, ChangeWhileOpeningTest,
    testing::Values(
        ChangeWhileOpeningCase { .name = "a file edited",
            .change = [](const TestRepository& repository) { repository.write(QStringLiteral("src/b.txt"), "two\n"); },
            .path = QStringLiteral("src/b.txt"),
            .index = u'.',
            .worktree = u'M' },
        ChangeWhileOpeningCase { .name = "a file deleted",
            .change = [](const TestRepository& repository) { repository.remove(QStringLiteral("src/b.txt")); },
            .path = QStringLiteral("src/b.txt"),
            .index = u'.',
            .worktree = u'D' },
        ChangeWhileOpeningCase { .name = "a file staged",
            .change =
                [](const TestRepository& repository) {
                    repository.write(QStringLiteral("a.txt"), "two\n");
                    repository.git({ QStringLiteral("add"), QStringLiteral("a.txt") });
                },
            .path = QStringLiteral("a.txt"),
            .index = u'M',
            .worktree = u'.' }),
    CaseName());

TEST_P(ChangeWhileOpeningTest, AChangeAfterTheOpensReadIsShownOnceTheWatcherStarts)
{
    OpenWatched watched;
    // Has to be set before the open, whose read then triggers it. The lambda refers to watched,
    // which outlives the open.
    watched.reader->afterNextRead = [&] { GetParam().change(watched.repository); };
    const Snapshot opened = watched.open();
    ASSERT_TRUE(opened);
    // Shows that the change really came after the read; otherwise the update below would prove
    // nothing about the gap before the watcher started.
    EXPECT_FALSE(rowOf(*opened, GetParam().path));
    Following following(watched.stream);
    // Only one update is taken, so the first to come must already show the change.
    const std::optional<RepositoryUpdate> update = following.next();
    ASSERT_TRUE(update && update->snapshot);
    const std::optional<FileStatus> row = rowOf(*update->snapshot, GetParam().path);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->index, GetParam().index);
    EXPECT_EQ(row->worktree, GetParam().worktree);
}

} // namespace LiveChangeStreamTesting
