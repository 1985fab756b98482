// The diff pane's reader over the real workspace and git: the loading document, the newest read winning, in-place
// refreshes, previews; the one-at-a-time background builder; the status page's file actions.

#include "Application/Coordination/AsyncSemaphore.h"
#include "Application/Live/BackgroundDiffBuilder.h"
#include "Application/Live/DiffReader.h"
#include "Application/Live/WorkingFilesModel.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/DiffMessages.h"
#include "LiveRig.h"
#include "Support/CaseNames.h"

#include <QDir>
#include <QSemaphore>
#include <QStringList>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Orvo::Tests {
namespace {

using Application::AsyncSemaphore;
using Application::BackgroundDiffBuilder;
using Application::DiffReader;
using Domain::CancellationSource;
using Domain::CancellationToken;
using Domain::DiffDocument;
using Domain::DiffPresentation;
using Domain::DiffSource;
using Domain::FileDiff;
using Domain::GitPath;

// In front of the application's real builder: counts the builds that were asked for.
class CountingBuilder final : public Application::IDiffPresentationBuilder {
public:
    // Not a coroutine itself: the count goes up as soon as the build is asked for, and the
    // returned task is the real builder's own, so its result, failure or cancellation reaches the
    // reader unchanged.
    QCoro::Task<DiffPresentation> buildAsync(FileDiff diff, QString path, CancellationToken token) override
    {
        ++builds;
        return real.buildAsync(std::move(diff), std::move(path), std::move(token));
    }

    BackgroundDiffBuilder real;
    // Set back to 0 by DiffRig::show, so tests that use it count just the builds that follow.
    int builds = 0;
};

// In front of the status model's real read function: records each read's preview flag, can hold reads until
// released, and can fail every read from some call on.
struct ReadProbe {
    Application::StatusModel::DiffRead real;
    // One entry for each call, added before the call can be held or fail, so the size is the
    // number of reads begun so far.
    std::vector<bool> previews;
    // Null lets reads pass straight through. A semaphore made with 0 holds them, and each release
    // lets one go on.
    std::shared_ptr<AsyncSemaphore> gate;
    // A call number counted from 1. With 2 the first read succeeds and every one from the second
    // on throws; unset, no read is made to fail.
    std::optional<int> failFrom;
};

// Takes the probe and token by value, because the coroutine's frame needs its own copies once it
// is suspended and the caller's are gone. The order is to record, wait at the gate, then fail or
// read, so a held read is already visible in previews.
QCoro::Task<std::optional<FileDiff>> probedRead(std::shared_ptr<ReadProbe> probe, bool preview, CancellationToken token)
{
    probe->previews.push_back(preview);
    // Taken before the wait: other reads may add entries while this one is held, and the size read
    // after the gate would then be the number of a later call.
    const int call = int(probe->previews.size());
    if (probe->gate) {
        // Waiting with the read's token lets a cancel end a held read without any release of the
        // gate.
        QCoro::Task<> opened = probe->gate->waitAsync(token);
        co_await std::move(opened);
    }
    if (probe->failFrom && call >= *probe->failFrom)
        throw Domain::IOException(QStringLiteral("the read failed"));
    QCoro::Task<std::optional<FileDiff>> reading = probe->real(preview, std::move(token));
    co_return co_await std::move(reading);
}

// The returned function shares the probe. One probe can be wrapped several times and keeps a
// single running count, and a gate or failFrom set after wrapping still takes effect. The lambda
// is no coroutine, so its capture need not outlive the call: probedRead copies the pointer.
DiffReader::Read readThrough(const std::shared_ptr<ReadProbe>& probe)
{
    return [probe](bool preview, CancellationToken token) { return probedRead(probe, preview, std::move(token)); };
}

// A read that succeeds but finds no diff, unlike one that throws. The lambda is itself a
// coroutine, which works because it captures nothing that could be gone when it resumes.
DiffReader::Read readGivingNone()
{
    return [](bool, CancellationToken) -> QCoro::Task<std::optional<FileDiff>> { co_return std::nullopt; };
}

// A repository with two committed text files, both changed in the working tree, opened in a real workspace; one
// reader of the working diff pane over a counting builder.
class DiffRig {
public:
    // The order matters: both files are committed before they are changed, so they count as
    // modified, and the workspace is opened last, so its first snapshot already lists them.
    DiffRig()
    {
        repository.commitFile("a.txt", "one\ntwo\nthree\n", "Add a");
        repository.commitFile("b.txt", "alpha\nbeta\n", "Add b");
        repository.write("a.txt", "one\nTWO\nthree\n");
        repository.write("b.txt", "alpha\nBETA\n");
        live.open(repository);
        // The reader gets the repository's cancel registry, which is how cancelAll can reach a
        // running read.
        reader = std::make_unique<DiffReader>(
            builder, Domain::DiffMessages::workingTree(), &live.repository->cancelRegistry());
        // Keeps a copy of each document as it is raised, so a loading document can still be
        // checked after the diff has replaced it.
        QObject::connect(reader.get(), &DiffReader::documentChanged, [this] { shown.push_back(reader->document()); });
        QObject::connect(reader.get(), &DiffReader::isBusyChanged, [this] { busyTurns.push_back(reader->isBusy()); });
    }

    // The probe of the unstaged file's real read.
    std::shared_ptr<ReadProbe> probe(const QString& path) const
    {
        // The snapshot must already list the path as changed. A path with no row, or a row with no
        // read, ends in the throw below, so the test stops there instead of calling an empty
        // function.
        for (const Domain::FileStatus& row : live.repository->snapshot()->files)
            if (row.path == GitPath::fromText(path))
                if (std::optional<Application::StatusModel::DiffRead> read
                    = live.repository->status().diffOf(row, false))
                    return std::make_shared<ReadProbe>(ReadProbe { .real = std::move(*read) });
        throw std::runtime_error("the file has no read");
    }

    // The version is the same null string for each source, so the path alone tells two of them
    // apart.
    static DiffSource source(const QString& path) { return DiffSource { .path = path, .version = QString() }; }

    // Shows the file through a full read and forgets what was raised on the way.
    std::shared_ptr<ReadProbe> show(const QString& path)
    {
        std::shared_ptr<ReadProbe> shownProbe = probe(path);
        awaitOnThisThread(reader->startAsync(source(path), readThrough(shownProbe)));
        shown.clear();
        busyTurns.clear();
        builder->builds = 0;
        // previews still holds this first full read, so the next call through the probe is number
        // 2.
        return shownProbe;
    }

    TestRepository repository;
    LiveRig live;
    std::shared_ptr<CountingBuilder> builder = std::make_shared<CountingBuilder>();
    // Declared after live and builder, so it is destroyed before them and the registry it points
    // to outlives it.
    std::unique_ptr<DiffReader> reader;
    std::vector<DiffDocument> shown;
    std::vector<bool> busyTurns;
};

// The changed lines of a document, "+TWO" and the like.
QStringList changes(const DiffDocument& document)
{
    QStringList changed;
    for (int index = 0; index < document.lines().size(); ++index) {
        // Context lines are skipped, so a.txt with its middle line changed gives just "-two" and
        // "+TWO", without "one" and "three".
        const QString text = document.lines().at(index).text;
        if (text.startsWith(u'+') || text.startsWith(u'-'))
            changed.append(text);
    }
    return changed;
}

TEST(DiffReader, ChoosingAFileShowsItsLoadingDocumentAtOnceAndThenItsDiff)
{
    DiffRig rig;
    EXPECT_EQ(rig.reader->document(), DiffDocument::empty("Select a file to see its changes."));

    // Held, not awaited: the loading document, which already names the file, must be there when
    // the call returns.
    QCoro::Task<> reading = rig.reader->startAsync(DiffRig::source("a.txt"), readThrough(rig.probe("a.txt")));
    EXPECT_EQ(rig.reader->document(), DiffDocument::empty("Loading changes…", DiffRig::source("a.txt")));
    EXPECT_TRUE(rig.reader->isBusy());
    EXPECT_FALSE(rig.reader->isCurrent());
    awaitOnThisThread(std::move(reading));

    // Exactly two documents, loading and diff; a third would mean that the pane was redrawn for
    // nothing.
    ASSERT_EQ(rig.shown.size(), 2u);
    EXPECT_EQ(rig.shown.front().message, "Loading changes…");
    EXPECT_EQ(changes(rig.reader->document()), QStringList({ "-two", "+TWO" }));
    EXPECT_EQ(rig.reader->document().presentation.source, DiffRig::source("a.txt"));
    EXPECT_TRUE(rig.reader->document().isCompleteText);
    EXPECT_EQ(rig.busyTurns, std::vector<bool>({ true, false }));
    EXPECT_TRUE(rig.reader->isCurrent());
    EXPECT_EQ(rig.builder->builds, 1);
}

TEST(DiffReader, AFileChosenWhileAnotherReadsIsTheOnlyOneShown)
{
    DiffRig rig;
    const std::shared_ptr<ReadProbe> first = rig.probe("a.txt");
    first->gate = std::make_shared<AsyncSemaphore>(0);
    QCoro::Task<> firstRead = rig.reader->startAsync(DiffRig::source("a.txt"), readThrough(first));
    // Waits until the first read stands at its gate, so that the second choice overtakes a read
    // that is really under way.
    runEventsUntil([&] { return first->previews.size() == 1; });

    awaitOnThisThread(rig.reader->startAsync(DiffRig::source("b.txt"), readThrough(rig.probe("b.txt"))));
    // Released after b.txt is fully shown, so the read of a.txt ends last and its late result has
    // to be dropped.
    first->gate->release();
    awaitOnThisThread(std::move(firstRead));

    EXPECT_EQ(changes(rig.reader->document()), QStringList({ "-beta", "+BETA" }));
    EXPECT_EQ(rig.reader->document().presentation.source, DiffRig::source("b.txt"));
    // The first file's loading document was shown, its diff never.
    QStringList messages;
    for (const DiffDocument& document : rig.shown)
        messages.append(
            document.message + u' ' + (document.presentation.source ? document.presentation.source->path : QString()));
    // The finished document has an empty message, so its entry begins with the joining blank: "
    // b.txt".
    EXPECT_EQ(messages, QStringList({ "Loading changes… a.txt", "Loading changes… b.txt", " b.txt" }));
    // The one build is that of b.txt; the overtaken read is dropped before anything is built from
    // it.
    EXPECT_EQ(rig.builder->builds, 1);
    EXPECT_FALSE(rig.reader->isBusy());
}

// How the repository and the refresh differ from the shown diff of a.txt, and what the pane does.
struct RefreshCase {
    // Shown by PrintTo when a case fails.
    std::string name;
    // Done to the repository before the refresh; the workspace reads it again afterwards.
    QByteArray newContent;
    // The file the refresh asks for. Anything but a.txt, the file already shown, turns the refresh
    // into a full read.
    QString path;
    // Real reads the working tree, Failing throws on the refresh, and None completes without a
    // diff.
    enum class ReadKind { Real, Failing, None } read = ReadKind::Real;
    // What the pane shows afterwards.
    QStringList changes;
    // Empty whenever a diff is on show, since the message belongs to documents without lines.
    QString message;
    // The document was replaced at all, and by a loading document first.
    bool replaced = false;
    bool showedLoading = false;
    // Counted from the refresh on, because show has set the counter back.
    int builds = 0;
    // Whether the shown diff still counts as up to date. A failed read leaves it so; a read that
    // finds no diff does not.
    bool current = true;
};

void PrintTo(const RefreshCase& refresh, std::ostream* out)
{
    *out << refresh.name;
}

class DiffReaderRefresh : public testing::TestWithParam<RefreshCase> { };

TEST_P(DiffReaderRefresh, RefreshesTheShownFileInPlace)
{
    const RefreshCase& refresh = GetParam();
    DiffRig rig;
    const std::shared_ptr<ReadProbe> shownProbe = rig.show("a.txt");
    // Empty content stands for "leave the repository as it is", so a case cannot use it to empty
    // the file.
    if (!refresh.newContent.isEmpty()) {
        rig.repository.write("a.txt", refresh.newContent);
        rig.live.refresh();
    }
    // The shown file goes on with its own probe, whose count already stands at 1; another file
    // needs a probe around its own read.
    DiffReader::Read read = refresh.path == "a.txt" ? readThrough(shownProbe) : readThrough(rig.probe(refresh.path));
    // Call 1 was made by show, so the refresh is call 2 and fails. Setting this after the read was
    // wrapped is fine, as the wrapper shares the probe.
    if (refresh.read == RefreshCase::ReadKind::Failing)
        shownProbe->failFrom = 2;
    if (refresh.read == RefreshCase::ReadKind::None)
        read = readGivingNone();

    awaitOnThisThread(rig.reader->refreshAsync(DiffRig::source(refresh.path), read));

    EXPECT_EQ(changes(rig.reader->document()), refresh.changes);
    EXPECT_EQ(rig.reader->document().message, refresh.message);
    // show emptied the list, so any entry now was raised by the refresh.
    EXPECT_EQ(!rig.shown.empty(), refresh.replaced);
    EXPECT_EQ(!rig.shown.empty() && rig.shown.front().message == "Loading changes…", refresh.showedLoading);
    // The pane shows a busy state only for a full read.
    EXPECT_EQ(!rig.busyTurns.empty(), refresh.showedLoading);
    EXPECT_EQ(rig.builder->builds, refresh.builds);
    EXPECT_EQ(rig.reader->isCurrent(), refresh.current);
    EXPECT_FALSE(rig.reader->isBusy());
}

// In the changed case the new content puts "two" back and alters the third line. Against the
// committed "one, two, three" that leaves "-three" and "+THREE", and the earlier "-two" and "+TWO"
// have to disappear. Members that a case leaves out keep the defaults of the struct, so the
// unchanged case expects no replacement, no loading document and 0 builds.
INSTANTIATE_TEST_SUITE_P(Cases, DiffReaderRefresh,
    testing::Values(RefreshCase { .name = "unchanged file: nothing built, nothing shown anew",
                        .path = "a.txt",
                        .changes = { "-two", "+TWO" } },
        RefreshCase { .name = "changed file: rebuilt in place",
            .newContent = "one\ntwo\nTHREE\n",
            .path = "a.txt",
            .changes = { "-three", "+THREE" },
            .replaced = true,
            .builds = 1 },
        RefreshCase { .name = "another file: a full read",
            .path = "b.txt",
            .changes = { "-beta", "+BETA" },
            .replaced = true,
            .showedLoading = true,
            .builds = 1 },
        RefreshCase { .name = "failed read: the diff stays without a message",
            .path = "a.txt",
            .read = RefreshCase::ReadKind::Failing,
            .changes = { "-two", "+TWO" } },
        RefreshCase { .name = "file gone: the diff stays and is not current",
            .path = "a.txt",
            .read = RefreshCase::ReadKind::None,
            .changes = { "-two", "+TWO" },
            .current = false }),
    CaseName());

TEST(DiffReader, ARefreshDuringAFullReadOfTheSameFileReadsInFullAgain)
{
    DiffRig rig;
    const std::shared_ptr<ReadProbe> shownProbe = rig.show("a.txt");
    // The gate is set after show, whose read has passed already, so it holds the reads from the
    // second on.
    shownProbe->gate = std::make_shared<AsyncSemaphore>(0);
    QCoro::Task<> full = rig.reader->readAsync(false);
    // Entry 1 is the read by show, entry 2 the full read now held at the gate.
    runEventsUntil([&] { return shownProbe->previews.size() == 2; });

    // An in-place refresh would leave the pane without the full read it was waiting for. The
    // refresh therefore takes over as a full read: busy stays on and isRefreshing stays false.
    QCoro::Task<> refreshed = rig.reader->refreshAsync(DiffRig::source("a.txt"), readThrough(shownProbe));
    EXPECT_TRUE(rig.reader->isBusy());
    EXPECT_FALSE(rig.reader->isRefreshing());
    // Two releases, enough for both the overtaken read and the one begun by the refresh, in
    // whichever order they pass the gate.
    shownProbe->gate->release();
    shownProbe->gate->release();
    awaitOnThisThread(std::move(full));
    awaitOnThisThread(std::move(refreshed));

    // Three reads, by show, readAsync and refreshAsync, but one build, since just the newest
    // read's result is used.
    EXPECT_EQ(shownProbe->previews.size(), 3u);
    EXPECT_EQ(rig.builder->builds, 1);
    EXPECT_EQ(changes(rig.reader->document()), QStringList({ "-two", "+TWO" }));
    EXPECT_FALSE(rig.reader->isBusy());
}

TEST(DiffReader, APreviewIsRefreshedAsAPreviewAndNothingChosenReadsNothing)
{
    DiffRig rig;
    // With no file chosen there is no read to repeat: the call ends without raising a document or
    // asking for a build.
    awaitOnThisThread(rig.reader->readAsync(true));
    EXPECT_TRUE(rig.shown.empty());
    EXPECT_EQ(rig.reader->document(), DiffDocument::empty("Select a file to see its changes."));
    EXPECT_EQ(rig.builder->builds, 0);

    const std::shared_ptr<ReadProbe> shownProbe = rig.show("a.txt");
    awaitOnThisThread(rig.reader->readAsync(true));
    rig.repository.write("a.txt", "one\ntwo\nTHREE\n");
    rig.live.refresh();
    // refreshAsync takes no preview flag; the reader repeats the flag of its last read, here true.
    awaitOnThisThread(rig.reader->refreshAsync(DiffRig::source("a.txt"), readThrough(shownProbe)));
    // The entries are show (false), readAsync(true) (true) and the refresh that follows it (true).
    EXPECT_EQ(shownProbe->previews, std::vector<bool>({ false, true, true }));
    EXPECT_EQ(changes(rig.reader->document()), QStringList({ "-three", "+THREE" }));

    // A full read after that reads without preview again.
    awaitOnThisThread(rig.reader->startAsync(DiffRig::source("a.txt"), readThrough(shownProbe)));
    awaitOnThisThread(rig.reader->refreshAsync(DiffRig::source("a.txt"), readThrough(shownProbe)));
    // The full read by startAsync adds false, and the refresh after it now repeats false instead
    // of the earlier true.
    EXPECT_EQ(shownProbe->previews, std::vector<bool>({ false, true, true, false, false }));

    rig.reader->clear();
    EXPECT_EQ(rig.reader->document(), DiffDocument::empty("Select a file to see its changes."));
    // An empty pane counts as current, because there is no shown diff that could be out of date.
    EXPECT_TRUE(rig.reader->isCurrent());
}

TEST(DiffReader, CancellingAReadShowsTheCancelledTextForThatFile)
{
    DiffRig rig;
    const std::shared_ptr<ReadProbe> held = rig.probe("a.txt");
    held->gate = std::make_shared<AsyncSemaphore>(0);
    QCoro::Task<> reading = rig.reader->startAsync(DiffRig::source("a.txt"), readThrough(held));
    // The read has to be at the gate before the cancel, so that the cancel meets a read in
    // progress.
    runEventsUntil([&] { return held->previews.size() == 1; });
    ASSERT_TRUE(rig.live.repository->cancelRegistry().canCancel());

    // The gate is not released in this test, so the task can end just because the cancel breaks
    // off the wait.
    rig.live.repository->cancelRegistry().cancelAll();
    awaitOnThisThread(std::move(reading));

    // The cancelled document keeps its source, so the pane still stands for a.txt and not for an
    // empty choice.
    EXPECT_EQ(rig.reader->document(),
        DiffDocument::empty("Preview interrupted. Select the file again or refresh.", DiffRig::source("a.txt")));
    EXPECT_FALSE(rig.reader->isBusy());
    EXPECT_EQ(rig.builder->builds, 0);
}

// A diff of many changed lines, read by the real git, so that a build takes a while on the pool.
FileDiff largeDiff(DiffRig& rig)
{
    QByteArray content;
    // These lines replace the three committed ones, so nearly every line of the diff is an
    // addition.
    for (int line = 0; line < 20000; ++line)
        content += "line " + QByteArray::number(line) + "\n";
    rig.repository.write("a.txt", content);
    // The probe looks the file up in the snapshot, so the workspace has to read the new content
    // first.
    rig.live.refresh();
    // Calls the real read directly, past the gate and the failure switch, with a token that
    // nothing cancels.
    const std::optional<FileDiff> diff = valueOf(rig.probe("a.txt")->real(false, CancellationToken()));
    if (!diff)
        throw std::runtime_error("the diff was not read");
    return *diff;
}

// Keeps every thread of the global pool busy until released, so work handed to the pool waits for the test.
class BlockedPool {
public:
    BlockedPool()
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        threads_ = pool->maxThreadCount();
        // One task for each thread the pool may have; with fewer, a free thread could run a build
        // at once.
        for (int thread = 0; thread < threads_; ++thread)
            pool->start([this] {
                // Reports that this thread is taken, then blocks it until release gives out its
                // permit.
                started_.release();
                released_.acquire();
            });
        // Returns once all the tasks are running, not merely queued. From here on, work handed to
        // the pool has no thread to run on.
        started_.acquire(threads_);
    }
    ~BlockedPool() { release(); }
    BlockedPool(const BlockedPool&) = delete;
    BlockedPool& operator=(const BlockedPool&) = delete;

    // Swaps the count for 0, so a second call, such as the destructor's after a release in the
    // test, gives out no further permits.
    void release() { released_.release(std::exchange(threads_, 0)); }

private:
    // The number of threads still owed a permit; 0 after release.
    int threads_ = 0;
    QSemaphore started_;
    QSemaphore released_;
};

TEST(BackgroundDiffBuilder, BuildsOneAtATimeAndAWaitingBuildCanBeAbandoned)
{
    DiffRig rig;
    // Made before the pool is blocked, so that reading the diff cannot wait for a blocked thread.
    const FileDiff diff = largeDiff(rig);
    BackgroundDiffBuilder builder;

    // The first build holds the turn while the pool cannot run it, so the others wait theirs.
    BlockedPool pool;
    QCoro::Task<DiffPresentation> first = builder.buildAsync(diff, "a.txt", CancellationToken());
    const CancellationSource abandoned;
    QCoro::Task<DiffPresentation> second = builder.buildAsync(diff, "a.txt", abandoned.token());
    QCoro::Task<DiffPresentation> third = builder.buildAsync(diff, "a.txt", CancellationToken());
    // The first build has the turn and is not counted; the second and third are in the queue.
    EXPECT_EQ(builder.waiting(), 2);
    // Cancelled while the pool is still blocked, so the second build is abandoned in the queue,
    // before it ever has the turn.
    abandoned.cancel();
    // Has to come before the waits below: the first build cannot end without a pool thread, and
    // the third waits for its turn.
    pool.release();

    const Settled<DiffPresentation> firstBuilt = awaitOnThisThread(std::move(first));
    const Settled<DiffPresentation> secondBuilt = awaitOnThisThread(std::move(second));
    const Settled<DiffPresentation> thirdBuilt = awaitOnThisThread(std::move(third));
    ASSERT_TRUE(firstBuilt.value.has_value());
    EXPECT_FALSE(secondBuilt.value.has_value());
    // A settled task carries its exception instead of throwing it, so it is rethrown here to check
    // its type.
    EXPECT_THROW(std::rethrow_exception(secondBuilt.failure), Domain::OperationCanceledException);
    // The third build gets through only if the abandoned one before it did not block the queue;
    // the equal line count shows that it was built in full.
    ASSERT_TRUE(thirdBuilt.value.has_value());
    EXPECT_EQ(thirdBuilt.value->lines.size(), firstBuilt.value->lines.size());
    EXPECT_EQ(builder.waiting(), 0);

    // A build cancelled after it took its turn gives the turn back too.
    BlockedPool again;
    const CancellationSource cancelled;
    // Nobody else is in the queue, so this build takes the turn at once and then waits for a pool
    // thread, which is where the cancel finds it.
    QCoro::Task<DiffPresentation> interrupted = builder.buildAsync(diff, "a.txt", cancelled.token());
    cancelled.cancel();
    again.release();
    EXPECT_THROW(
        std::rethrow_exception(awaitOnThisThread(std::move(interrupted)).failure), Domain::OperationCanceledException);
    // The same builder is used again: had the cancelled build kept the turn, this one would wait
    // for ever.
    EXPECT_TRUE(awaitOnThisThread(builder.buildAsync(diff, "a.txt", CancellationToken())).value.has_value());
}

// What the status page's file actions say about a path.
struct FileActionCase {
    std::string name;
    // Raw bytes, not text, because git paths need not be valid UTF-8.
    QByteArray path;
    // Relative to the repository's root; nothing here means that no full path may be given.
    std::optional<QString> relativePath;
    QString notice;
};

void PrintTo(const FileActionCase& action, std::ostream* out)
{
    *out << action.name;
}

class WorkingFilesActions : public testing::TestWithParam<FileActionCase> { };

TEST_P(WorkingFilesActions, GiveTheFullPathAndTheMissingNotice)
{
    const FileActionCase& action = GetParam();
    DiffRig rig;
    Application::WorkingFilesModel& files = rig.live.repository->workingFiles();

    const std::optional<QString> full = files.pathOf(GitPath(action.path));
    if (action.relativePath)
        EXPECT_EQ(full, QDir(rig.repository.root()).absoluteFilePath(*action.relativePath));
    else
        EXPECT_EQ(full, std::nullopt);
    // Called for the path without a full path too, as the notice must still have something
    // readable to name.
    files.sayMissing(GitPath(action.path));
    EXPECT_EQ(rig.live.statusBar->notice(), action.notice);
}

// In the second case 0xE9 begins a multi-byte sequence in UTF-8, but a plain "." follows, so the
// byte does not decode. The notice shows U+FFFD in its place, and pathOf gives nothing, since a
// path made from that text would name a different file.
INSTANTIATE_TEST_SUITE_P(Cases, WorkingFilesActions,
    testing::Values(FileActionCase { .name = "blank inside the name",
                        .path = "docs/a b.txt",
                        .relativePath = "docs/a b.txt",
                        .notice = "docs/a b.txt is not in the working tree." },
        FileActionCase { .name = "bytes that are not UTF-8",
            .path = "caf\xe9.txt",
            .relativePath = std::nullopt,
            .notice = "caf\uFFFD.txt is not in the working tree." }),
    CaseName());

TEST(WorkingFilesModel, HasNoPathWithoutASnapshotAndAddsAnIgnoreRuleThroughTheWriter)
{
    DiffRig rig;
    // Has a workspace but has read no snapshot, so even the path of a file that exists comes back
    // empty.
    const std::unique_ptr<Application::Repository> closed = rig.live.makeRepository(rig.live.workspace);
    EXPECT_EQ(closed->workingFiles().pathOf(GitPath::fromText("a.txt")), std::nullopt);

    rig.repository.write("build.log", "output\n");
    // The new file is untracked; the refresh brings it into the snapshot before the rule is added.
    rig.live.refresh();
    const std::optional<Domain::GitWriteResult> written = valueOf(rig.live.repository->workingFiles().ignoreAsync(
        Domain::IgnoreChoice { .path = GitPath::fromText("build.log"), .pattern = "*.log", .label = "*.log" }));

    ASSERT_TRUE(written.has_value());
    // The file did not exist before, so its whole content is the pattern and a line end.
    EXPECT_EQ(rig.repository.read(".gitignore"), "*.log\n");
    EXPECT_EQ(rig.repository.git({ "status", "--porcelain", "--", "build.log" }).text(), "");
}

} // namespace
} // namespace Orvo::Tests
