// The repository watcher on real folders with real inotify: what one save, a rename, a new folder, the git folder,
// a nested repository, the repository folder itself and the global configuration give, as settled batches.

#include "Infrastructure/Watching/RepositoryChangeSource.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;
using namespace std::chrono_literals;

namespace {

// The test repository has a single working tree, so its git folder and the common folder that
// linked working trees would share are the same.
RepositorySnapshot snapshotOf(const TestRepository& repository)
{
    return RepositorySnapshot {
        .root = repository.root(), .gitDirectory = repository.gitDir(), .commonDirectory = repository.gitDir()
    };
}

// The next batch, or none when nothing arrives within the wait.
std::optional<RepositoryChange> next(RepositoryChangeSource& source, std::chrono::milliseconds wait = 3000ms)
{
    CancellationSource cancel;
    // Reading blocks until a batch is ready, so the cancellation is armed first to bound the wait.
    // Running out of time comes back as the exception caught below and turns into none; any other
    // exception goes through and fails the test.
    cancel.cancelAfter(wait);
    try {
        return source.read(cancel.token());
    } catch (const OperationCanceledException&) {
        return std::nullopt;
    }
}

// For batches whose order of paths does not matter, such as the two names of a rename. It sorts
// its own copy.
QStringList sorted(QStringList paths)
{
    paths.sort();
    return paths;
}

// A source over a fresh repository whose first batch (the full re-read every source starts with) is taken.
struct Watched {
    // Members are built in the order of their declaration, so the repository exists before the
    // source asks for its folders, and it outlives the source at the end. Swapping the two
    // declarations would hand the source a repository not yet built.
    explicit Watched(QStringList globalFiles = {})
        : source(snapshotOf(repository), globalFiles)
    {
        const auto first = next(source);
        // An ASSERT returns from the function it stands in, which a constructor does not allow, so
        // this is an EXPECT and the test goes on after a failure.
        EXPECT_TRUE(first && first->reconcile);
    }

    TestRepository repository;
    RepositoryChangeSource source;
};

TEST(RepositoryWatcherTest, TheFirstBatchIsAFullReRead)
{
    const TestRepository repository;
    RepositoryWatcher watcher(QStringList {});
    // Goes through the watcher itself, where the other tests build the source directly.
    const auto source = watcher.watch(snapshotOf(repository));
    EXPECT_EQ(next(*source), (RepositoryChange { .paths = {}, .reconcile = true }));
    // Not polling means that the system's notifications started; a source that fell back to
    // polling would also begin with a full re-read.
    EXPECT_FALSE(source->isPolling());
}

TEST(RepositoryWatcherTest, OneSaveGivesItsPath)
{
    Watched watched;
    watched.repository.write(QStringLiteral("notes.txt"), "one\n");
    // The comparison is exact: the creating, writing and closing of one file must settle into one
    // path, with no full re-read.
    EXPECT_EQ(next(watched.source), (RepositoryChange { .paths = { QStringLiteral("notes.txt") } }));
}

TEST(RepositoryWatcherTest, ARenameGivesBothPaths)
{
    Watched watched;
    watched.repository.write(QStringLiteral("old.txt"), "one\n");
    // Takes the batch of the first write, so that the next one holds the rename alone. Without
    // this, old.txt could be in the batch because it was written and not because it was renamed.
    ASSERT_TRUE(next(watched.source));
    ASSERT_TRUE(QFile::rename(
        watched.repository.path(QStringLiteral("old.txt")), watched.repository.path(QStringLiteral("new.txt"))));
    const auto batch = next(watched.source);
    ASSERT_TRUE(batch);
    EXPECT_EQ(sorted(batch->paths), (QStringList { QStringLiteral("new.txt"), QStringLiteral("old.txt") }));
}

TEST(RepositoryWatcherTest, FilesOfAFolderMadeBeforeItsWatchAreReported)
{
    Watched watched;
    // Made in one go: the file may exist before the watch of its folders is added.
    watched.repository.write(QStringLiteral("d/e/f.txt"), "x\n");
    const auto batch = next(watched.source);
    ASSERT_TRUE(batch);
    // Asks only that the file is among the paths, since the new folders d and d/e may be reported
    // along with it.
    EXPECT_TRUE(batch->paths.contains(QStringLiteral("d/e/f.txt"))) << batch->paths.join(u' ').toStdString();
    // The new folders are watched: a later change inside them is seen.
    watched.repository.write(QStringLiteral("d/e/g.txt"), "y\n");
    EXPECT_EQ(next(watched.source), (RepositoryChange { .paths = { QStringLiteral("d/e/g.txt") } }));
}

TEST(RepositoryWatcherTest, GitsOwnBookkeepingGivesNothingAndHeadAFullReRead)
{
    // A commit first, so that the logs folder exists (its creation is a change of the git folder).
    TestRepository repository;
    // The source is built after this commit and not through Watched, so the commit itself is no
    // change that it hears of.
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
    RepositoryChangeSource source(snapshotOf(repository), {});
    ASSERT_TRUE(next(source));
    const QString git = repository.gitDir();
    writeFile(git + QStringLiteral("/objects/ab/cdef"), "x");
    writeFile(git + QStringLiteral("/logs/HEAD"), "x");
    writeFile(git + QStringLiteral("/index.lock"), "x");
    writeFile(git + QStringLiteral("/orvo-write-123"), "x");
    // The wait is longer than the second after which even a steady stream of changes is handed on,
    // so a batch caused by one of these four writes would have arrived by now.
    EXPECT_EQ(next(source, 1500ms), std::nullopt);
    writeFile(git + QStringLiteral("/HEAD"), "ref: refs/heads/other\n");
    // The ignored writes before it leave no trace either: the batch holds no paths, only the call
    // for a full re-read.
    EXPECT_EQ(next(source), (RepositoryChange { .paths = {}, .reconcile = true }));
}

TEST(RepositoryWatcherTest, ARecoveryIndexMovedOutOfTheGitFolderGivesAFullReRead)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
    const QTemporaryDir aside;
    // The ending .index is what makes this name matter. The test above writes a name with the same
    // beginning and without that ending, and it gives nothing.
    const QString recovery = repository.gitDir() + QStringLiteral("/orvo-write-0123456789abcdef.index");
    // Written before the source begins, so the only thing the source can hear of is the file going
    // away.
    writeFile(recovery, "x");
    RepositoryChangeSource source(snapshotOf(repository), {});
    ASSERT_TRUE(next(source));
    // The target lies in a folder that nobody watches, so the source sees a name leave and none
    // arrive.
    ASSERT_TRUE(QFile::rename(recovery, aside.filePath(QStringLiteral("kept.index"))));
    EXPECT_EQ(next(source), (RepositoryChange { .paths = {}, .reconcile = true }));
}

TEST(RepositoryWatcherTest, AnIgnoreFileInAnyCaseGivesAFullReRead)
{
    Watched watched;
    watched.repository.write(QStringLiteral("sub/.GitIgnore"), "*.o\n");
    // The new folder and the file are not listed beside the re-read: a batch that calls for a full
    // re-read has no paths.
    EXPECT_EQ(next(watched.source), (RepositoryChange { .paths = {}, .reconcile = true }));
}

TEST(RepositoryWatcherTest, AChangeInsideASubmoduleIsTheSubmodulesFolder)
{
    Watched watched;
    // A .git file is what makes mod a repository of its own. Its creation gives a batch too, which
    // is taken before the change under test.
    watched.repository.write(QStringLiteral("mod/.git"), "gitdir: ../.git/modules/mod\n");
    ASSERT_TRUE(next(watched.source));
    watched.repository.write(QStringLiteral("mod/src/a.c"), "int a;\n");
    const auto batch = next(watched.source);
    ASSERT_TRUE(batch);
    // The file lies two levels down, yet the batch names the nested repository's folder, since git
    // shows a submodule as one entry and not by its files.
    EXPECT_EQ(batch->paths, QStringList { QStringLiteral("mod") });
}

TEST(RepositoryWatcherTest, MoreThan512PathsGiveOneFullReRead)
{
    Watched watched;
    // 600 files are 88 more than the 512 paths a batch may hold, so the list is given up for one
    // full re-read.
    for (int file = 0; file < 600; ++file)
        writeFile(watched.repository.path(QStringLiteral("many/f%1.txt").arg(file)), "x");
    EXPECT_EQ(next(watched.source), (RepositoryChange { .paths = {}, .reconcile = true }));
}

TEST(RepositoryWatcherTest, RenamingTheRepositoryFolderGivesAFullReRead)
{
    Watched watched;
    const QString root = watched.repository.root();
    ASSERT_TRUE(QDir().rename(root, root + QStringLiteral("-moved")));
    const auto batch = next(watched.source);
    // Moved back before the batch is asserted. A failed ASSERT leaves the test at once, and the
    // repository's folder would then stay under the other name when the repository is cleaned up.
    ASSERT_TRUE(QDir().rename(root + QStringLiteral("-moved"), root));
    ASSERT_TRUE(batch);
    EXPECT_TRUE(batch->reconcile);
}

TEST(RepositoryWatcherTest, EditingTheGlobalConfigurationGivesAFullReRead)
{
    const QTemporaryDir home;
    const QString config = home.path() + QStringLiteral("/.gitconfig");
    const QString other = home.path() + QStringLiteral("/other.txt");
    // The configuration file does not exist yet when the source starts, so its later creation has
    // to be noticed through the folder it will appear in.
    Watched watched({ config });
    writeFile(other, "not git's\n");
    // The other file lies in the same folder, so this shows that changes there are sorted by name
    // and not all taken for a change of the configuration.
    EXPECT_EQ(next(watched.source, 1500ms), std::nullopt);
    writeFile(config, "[user]\n\tname = A\n");
    EXPECT_EQ(next(watched.source), (RepositoryChange { .paths = {}, .reconcile = true }));
}

TEST(RepositoryWatcherTest, AFailedStartReReadsAtOnceAndEveryFiveSeconds)
{
    const QTemporaryDir folder;
    const QString missing = folder.path() + QStringLiteral("/gone");
    // The root does not exist, so no watch can be set on it and the source polls from the start.
    RepositoryChangeSource source(RepositorySnapshot { .root = missing }, {});
    EXPECT_TRUE(source.isPolling());
    EXPECT_EQ(next(source), (RepositoryChange { .paths = {}, .reconcile = true }));
    EXPECT_EQ(next(source, 3500ms), std::nullopt);
    // The two waits place the second re-read: nothing for 3.5 seconds, then a batch before 7
    // seconds have passed, which fits a period of five seconds.
    EXPECT_EQ(next(source, 3500ms), (RepositoryChange { .paths = {}, .reconcile = true }));
}

TEST(RepositoryWatcherTest, AfterDisposalSignalsDoNothingAndAWaitingReaderIsReleased)
{
    Watched watched;
    std::optional<RepositoryChange> taken;
    bool closed = false;
    // The thread writes the two variables and the test reads them only after joining it, so they
    // need no lock.
    std::thread reader([&] {
        try {
            // An empty token is never cancelled, so only the disposal can end this wait. If it did
            // not, the join below would hang.
            taken = watched.source.read({});
        } catch (const ObjectDisposedException&) {
            closed = true;
        }
    });
    // Gives the reader time to be inside its wait, so that the disposal has to wake it and does
    // not merely come first.
    std::this_thread::sleep_for(100ms);
    watched.source.dispose();
    reader.join();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(taken);
    // A late signal must be harmless, because whoever sends it may not know that the source is
    // gone. A read, on the other hand, throws at once.
    watched.source.signal(QStringLiteral("a.txt"));
    watched.repository.write(QStringLiteral("b.txt"), "x\n");
    EXPECT_THROW(watched.source.read({}), ObjectDisposedException);
}

} // namespace

// An index.lock a program that ended left behind: nothing else changes, so the source reads the repository again once
// the lock has been left alone for the recheck time, and again when the lock is removed. A lock git takes and removes
// at once gives nothing.
TEST(RepositoryWatcherTest, AnIndexLockLeftBehindIsReadAgainLaterAndOnceMoreWhenRemoved)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
    // The last argument shortens the recheck time to 300 ms, so the test need not wait for the
    // usual one. The empty argument before it gives no moment at which a read began, so the source
    // starts with a full re-read.
    RepositoryChangeSource source(snapshotOf(repository), {}, WatcherRecovery::defaultPeriod, std::nullopt, 300ms);
    ASSERT_TRUE(next(source));
    const QString lock = repository.gitDir() + QStringLiteral("/index.lock");
    writeFile(lock, "x");
    QFile::remove(lock);
    // One second is well past the recheck time of 300 ms, so this also shows that the recheck
    // finds the lock gone and stays silent.
    EXPECT_EQ(next(source, 1000ms), std::nullopt);

    writeFile(lock, "x");
    EXPECT_EQ(next(source), (RepositoryChange { .paths = {}, .reconcile = true }));
    // The lock was already reported as lingering, so its removal counts as news, unlike the
    // removal of the short-lived lock above.
    ASSERT_TRUE(QFile::remove(lock));
    EXPECT_EQ(next(source), (RepositoryChange { .paths = {}, .reconcile = true }));
}

// A lock that was there before the source began is one that lingers: its removal is read again.
TEST(RepositoryWatcherTest, RemovingAnIndexLockThatWasThereFromTheStartGivesAFullReRead)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
    const QString lock = repository.gitDir() + QStringLiteral("/index.lock");
    // Must come before the source is built: a lock written later would be new to the source and go
    // through the recheck time instead.
    writeFile(lock, "x");
    RepositoryChangeSource source(snapshotOf(repository), {});
    ASSERT_TRUE(next(source));
    ASSERT_TRUE(QFile::remove(lock));
    EXPECT_EQ(next(source), (RepositoryChange { .paths = {}, .reconcile = true }));
}

// What one change does to the count of heard changes, read at once after it: settling hands on what the system has
// queued, so no wait is needed for the change to be counted.
struct HeardCase {
    std::string name;
    std::function<void(const TestRepository&)> change;
    // Whether the source must count the change; false is for git's own files, which it hears of
    // and drops.
    bool counted = false;
};

void PrintTo(const HeardCase& heardCase, std::ostream* out)
{
    *out << heardCase.name;
}

class HeardCountTest : public testing::TestWithParam<HeardCase> { };

TEST_P(HeardCountTest, SettlingCountsWhatTheSystemNoticedBeforeIt)
{
    Watched watched;
    watched.repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
    // The commit made changes of its own. Settling first puts them into the starting count, so the
    // rounds below measure only what the case does.
    const std::optional<std::uint64_t> before = watched.source.settle();
    ASSERT_TRUE(before);
    // A notification that arrived after the count was read would spoil only some of the rounds, so
    // one round could pass by luck. No pause is put between the change and the settling, for that
    // would hide such a delay.
    for (int round = 0; round < 20; ++round) {
        GetParam().change(watched.repository);
        const std::optional<std::uint64_t> after = watched.source.settle();
        ASSERT_TRUE(after);
        if (GetParam().counted)
            ASSERT_GT(*after, *before) << "round " << round;
        else
            ASSERT_EQ(*after, *before) << "round " << round;
    }
    // The application's own signals are not changes the source heard of.
    const std::optional<std::uint64_t> heard = watched.source.settle();
    // Signals for a full re-read and for one path are both tried; the count must stay the same
    // although both ask for a batch.
    watched.source.signal(std::nullopt);
    watched.source.signal(QStringLiteral("a.txt"));
    EXPECT_EQ(watched.source.settle(), heard);
}

TEST_P(HeardCountTest, SettlingSinceAMomentCountsOnlyWhenNothingWasHeardFromThen)
{
    Watched watched;
    watched.repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
    // Settling once first hands on what the commit left queued, so that none of it is heard after
    // the moment taken in the first round.
    ASSERT_TRUE(watched.source.settle());
    for (int round = 0; round < 20; ++round) {
        // Taken before the change, so whatever the change causes is heard after it. The steady
        // clock is used because setting the system's clock does not move it.
        const std::chrono::steady_clock::time_point before = std::chrono::steady_clock::now();
        GetParam().change(watched.repository);
        const std::optional<std::uint64_t> sinceBefore = watched.source.settle(before);
        if (GetParam().counted)
            ASSERT_EQ(sinceBefore, std::nullopt) << "round " << round;
        else
            ASSERT_TRUE(sinceBefore) << "round " << round;
        // From a moment after everything heard, the count is given as settling gives it.
        const std::optional<std::uint64_t> heard = watched.source.settle();
        ASSERT_TRUE(heard);
        // This moment lies after the settling above, and nothing changes in between, so the answer
        // has to be the plain count and not none.
        ASSERT_EQ(watched.source.settle(std::chrono::steady_clock::now()), heard) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, HeardCountTest,
    testing::Values(
        HeardCase { "a saved file",
            [](const TestRepository& repository) { repository.write(QStringLiteral("a.txt"), "b\n"); }, true },
        HeardCase { "a file in a new folder",
            [](const TestRepository& repository) {
                // Counts on through the rounds and both tests, so each call makes folders that did
                // not exist: n1/m, then n2/m and so on. With a fixed name, later rounds would only
                // save a file in a folder already watched.
                static int folder = 0;
                repository.write(QStringLiteral("n%1/m/f.txt").arg(++folder), "x\n");
            },
            true },
        HeardCase { "a branch made by git",
            [](const TestRepository& repository) {
                // Git refuses to make a branch whose name is taken, so every call needs a new one.
                static int branch = 0;
                repository.git({ QStringLiteral("branch"), QStringLiteral("b%1").arg(++branch) });
            },
            true },
        HeardCase { "git's own bookkeeping",
            [](const TestRepository& repository) {
                // A lock taken and removed as git does it, then a new object in a folder that may
                // itself be new. None of this may move the count.
                writeFile(repository.gitDir() + QStringLiteral("/index.lock"), "x");
                QFile::remove(repository.gitDir() + QStringLiteral("/index.lock"));
                writeFile(repository.gitDir() + QStringLiteral("/objects/ab/cdef"), "x");
            },
            false }),
    CaseName());

TEST(HeardCountLimitTest, APollingOrDisposedSourceCannotTell)
{
    const QTemporaryDir folder;
    RepositoryChangeSource polling(RepositorySnapshot { .root = folder.path() + QStringLiteral("/gone") }, {});
    // None and not zero: zero would say that nothing has changed, which a source without
    // notifications cannot know.
    EXPECT_EQ(polling.settle(), std::nullopt);
    Watched watched;
    // The same call gives a number while the source is watching, so the none that follows comes
    // from the disposal.
    EXPECT_TRUE(watched.source.settle());
    watched.source.dispose();
    EXPECT_EQ(watched.source.settle(), std::nullopt);
}

namespace {

// What a change made after a snapshot's read began, but before the watches of its source started, gives as the
// source's first batch; a source given that moment hands out nothing else at first.
struct BeforeTheWatchCase {
    std::string name;
    // Empty: nothing changes.
    std::function<void(const TestRepository&)> change;
    // None means that no batch comes at all, which is not the same as a batch that asks for a full
    // re-read.
    std::optional<RepositoryChange> expected;
};

void PrintTo(const BeforeTheWatchCase& tested, std::ostream* out)
{
    *out << tested.name;
}

class ChangeBeforeTheWatchTest : public testing::TestWithParam<BeforeTheWatchCase> { };

const RepositoryChange inFull { .paths = {}, .reconcile = true };

// Editing a file that git already tracks gives just its path. The other changes touch more than
// the content of a known file: a new or deleted file alters its folder, and staging or committing
// alters the git folder, so they give a full re-read.
INSTANTIATE_TEST_SUITE_P(Cases, ChangeBeforeTheWatchTest,
    testing::Values(BeforeTheWatchCase { .name = "nothing changed", .change = {}, .expected = std::nullopt },
        BeforeTheWatchCase { .name = "a file edited",
            .change = [](const TestRepository& repository) { repository.write(QStringLiteral("a.txt"), "two\n"); },
            .expected = RepositoryChange { .paths = { QStringLiteral("a.txt") } } },
        BeforeTheWatchCase { .name = "a file in a folder edited",
            .change = [](const TestRepository& repository) { repository.write(QStringLiteral("src/b.txt"), "two\n"); },
            .expected = RepositoryChange { .paths = { QStringLiteral("src/b.txt") } } },
        BeforeTheWatchCase { .name = "a file deleted",
            .change = [](const TestRepository& repository) { repository.remove(QStringLiteral("src/b.txt")); },
            .expected = inFull },
        BeforeTheWatchCase { .name = "a new file",
            .change = [](const TestRepository& repository) { repository.write(QStringLiteral("c.txt"), "new\n"); },
            .expected = inFull },
        BeforeTheWatchCase { .name = "a file staged",
            .change =
                [](const TestRepository& repository) {
                    repository.write(QStringLiteral("a.txt"), "two\n");
                    // The edit alone would give the path a.txt. The change of the index that
                    // follows turns the whole batch into a full re-read.
                    repository.git({ QStringLiteral("add"), QStringLiteral("a.txt") });
                },
            .expected = inFull },
        BeforeTheWatchCase { .name = "a commit",
            .change =
                [](const TestRepository& repository) {
                    // An empty commit leaves the working tree as it is, so the change shows in the
                    // git folder alone.
                    repository.git({ QStringLiteral("commit"), QStringLiteral("--allow-empty"), QStringLiteral("-m"),
                        QStringLiteral("second") });
                },
            .expected = inFull }),
    CaseName());

TEST_P(ChangeBeforeTheWatchTest, TheFirstBatchIsWhatChangedSinceTheReadBegan)
{
    TestRepository repository;
    // One file in the root and one in a folder, both committed, so that the cases can edit or
    // delete known files at either level.
    repository.write(QStringLiteral("a.txt"), "one\n");
    repository.write(QStringLiteral("src/b.txt"), "one\n");
    repository.commitAll(QStringLiteral("first"));
    // The clock moves well past every stamp the repository's making left, then the read begins.
    const auto made = std::chrono::system_clock::now();
    // File stamps can be coarser than the clock. Without this gap, a file written just before the
    // read began might look as if it changed after it, and the case where nothing changed would
    // fail.
    while (std::chrono::system_clock::now() < made + 100ms)
        std::this_thread::sleep_for(10ms);
    // The order is the point of the test: the moment first, then the change, then the source. The
    // change is over before any watch exists, so no notification can report it. The system's clock
    // is used because file stamps are in its time.
    const auto readBegan = std::chrono::system_clock::now();
    if (GetParam().change)
        GetParam().change(repository);
    RepositoryChangeSource source(snapshotOf(repository), {}, WatcherRecovery::defaultPeriod, readBegan);
    if (!GetParam().expected) {
        // Nothing heard: no batch is pending, none comes.
        EXPECT_EQ(source.settle(), std::optional<std::uint64_t>(0));
        // The source was given the moment of the read, so the full re-read that others start with
        // must be missing too.
        EXPECT_EQ(next(source, 1500ms), std::nullopt);
        return;
    }
    EXPECT_EQ(next(source), GetParam().expected);
    // What was found is all: nothing else follows.
    EXPECT_EQ(next(source, 1500ms), std::nullopt);
}

} // namespace
