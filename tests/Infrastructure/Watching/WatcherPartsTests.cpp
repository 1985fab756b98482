// The pure parts of the repository watcher: the accumulator's settling and limit, the sorting of notifications,
// the global configuration files git reads, and the recovery's polling.

#include "Infrastructure/Watching/ChangeAccumulator.h"
#include "Infrastructure/Watching/GlobalConfigFiles.h"
#include "Infrastructure/Watching/WatchedPathClassifier.h"
#include "Infrastructure/Watching/WatcherRecovery.h"

#include "Support/Files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <ostream>
#include <thread>

using namespace Orvo::Infrastructure;
using namespace std::chrono_literals;

namespace {

using Time = ChangeAccumulator::Time;
using Verdict = WatchedPath::Verdict;

// Times are passed in by the caller, so these tests step through them without sleeping.
TEST(ChangeAccumulatorTest, OneChangeIsReady300MillisecondsAfterIt)
{
    ChangeAccumulator accumulator;
    // With no change waiting there is no time to wait for, which is none and not zero.
    EXPECT_EQ(accumulator.remainingWait(0ms), std::nullopt);
    accumulator.add(QStringLiteral("a.txt"), 1000ms);
    // Ready at 1000 + 300 = 1300 ms, so at 1100 ms there are 200 left.
    EXPECT_EQ(accumulator.remainingWait(1100ms), Time(200ms));
    // One millisecond too early gives none and must leave the change in place, since the next call
    // still hands it out.
    EXPECT_EQ(accumulator.take(1299ms), std::nullopt);
    const auto batch = accumulator.take(1300ms);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->paths, QStringList { QStringLiteral("a.txt") });
    EXPECT_FALSE(batch->reconcile);
    EXPECT_EQ(accumulator.remainingWait(1400ms), std::nullopt);
}

TEST(ChangeAccumulatorTest, ChangesEvery100MillisecondsGiveABatchEverySecond)
{
    ChangeAccumulator accumulator;
    int batches = 0;
    // With a change every 100 ms the 300 ms of quiet never come, so a second limit applies: one
    // second after the first change of the batch. The first batch runs from 0 and is taken at 1000
    // ms, the next from 1000 to 2000 ms. The third would be ready at 3000 ms, where the loop has
    // ended.
    for (Time now = 0ms; now < 3000ms; now += 100ms) {
        if (accumulator.take(now))
            ++batches;
        accumulator.add(QStringLiteral("f%1").arg(now.count()), now);
        // The newest change would allow waiting until 1200 ms, but the first one came at 0 ms, so
        // the limit of a second wins and leaves 100 ms.
        if (now == 900ms) {
            EXPECT_EQ(accumulator.remainingWait(now), Time(100ms));
        }
    }
    // Ready at 1 s and 2 s (each taken before that moment's own change).
    EXPECT_EQ(batches, 2);
}

TEST(ChangeAccumulatorTest, MoreDistinctPathsThanTheLimitBecomeOneFullReRead)
{
    for (const int count : { 512, 513 }) {
        SCOPED_TRACE(count);
        ChangeAccumulator accumulator;
        for (int path = 0; path < count; ++path) {
            // Each path is added twice to show that repeats are not counted: 512 paths make 1024
            // calls and still fit in a batch, while the 513th path does not.
            accumulator.add(QStringLiteral("p%1").arg(path), 0ms);
            accumulator.add(QStringLiteral("p%1").arg(path), 0ms);
        }
        const auto batch = accumulator.take(1s);
        ASSERT_TRUE(batch);
        EXPECT_EQ(batch->reconcile, count > 512);
        EXPECT_EQ(batch->paths.size(), count > 512 ? 0 : 512);
    }
    ChangeAccumulator accumulator;
    accumulator.add(QStringLiteral("a"), 0ms);
    // A change without a path asks for a full re-read. It wipes out the path before it, and the
    // one added after it does not bring a list back.
    accumulator.add(std::nullopt, 0ms);
    accumulator.add(QStringLiteral("b"), 0ms);
    EXPECT_EQ(accumulator.take(1s), (Orvo::Domain::RepositoryChange { .paths = {}, .reconcile = true }));
}

// The name ends up in the test's name by way of PrintTo, so it holds letters only and no spaces.
struct ClassifyCase {
    const char* name;
    // Relative to the repository (working tree) or to the git folder.
    const char* path;
    // Chooses both the folder that the path starts from and the function under test. The git
    // folder's function takes just the path, so kind and isDirectory have no effect there.
    bool inGitFolder;
    DirectoryEvent::Kind kind;
    bool isDirectory;
    WatchedPath expected;
};

[[maybe_unused]] void PrintTo(const ClassifyCase& test, std::ostream* out)
{
    *out << test.name;
}

class ClassifyTest : public testing::TestWithParam<ClassifyCase> { };

TEST_P(ClassifyTest, SortsTheNotification)
{
    // The folders are made on disk because nothing in the notification says that mod is a nested
    // repository; that can only be seen from its .git file.
    const ClassifyCase& test = GetParam();
    const QTemporaryDir folder;
    const QString root = folder.path() + QStringLiteral("/repo");
    // A nested repository "mod" (a ".git" file, as a submodule has) and a plain folder "plain".
    writeFile(root + QStringLiteral("/mod/.git"), "gitdir: ../.git/modules/mod\n");
    QDir().mkpath(root + QStringLiteral("/plain/deeper"));
    const QString gitFolder = root + QStringLiteral("/.git");
    const QString full = (test.inGitFolder ? gitFolder : root) + u'/' + QString::fromUtf8(test.path);
    const WatchedPath found = test.inGitFolder
        ? WatchedPathClassifier::gitFolder(gitFolder, full)
        : WatchedPathClassifier::workingTree(
            root, DirectoryEvent { .kind = test.kind, .path = full, .isDirectory = test.isDirectory });
    // A copy, because the full path of a lock contains the temporary folder, which is not known
    // when the table of cases is written.
    WatchedPath expected = test.expected;
    // A lock is named by its full path, for the source to look at it again.
    if (expected.verdict == Verdict::IndexLock)
        expected.path = full;
    EXPECT_EQ(found, expected);
}

constexpr auto created = DirectoryEvent::Kind::Created;
constexpr auto changed = DirectoryEvent::Kind::Changed;
// A WatchedPath with nothing set means that the notification is dropped.
const WatchedPath ignored {};
const WatchedPath reconcile { .verdict = Verdict::Reconcile };
WatchedPath pathOf(const char* path)
{
    return { .verdict = Verdict::Path, .path = QString::fromUtf8(path) };
}

// Several cases come in pairs that differ in one point. A created folder gives its path, but a
// plain change of a folder is dropped, since the entries inside it report themselves. The lock of
// the index counts only directly in the git folder, not under modules/mod. The name sharedindex is
// ignored at the top but not under refs, where it can be a branch. Of the orvo-write names, only
// the one ending in .index matters.
INSTANTIATE_TEST_SUITE_P(Cases, ClassifyTest,
    testing::Values(ClassifyCase { "File", "plain/a.txt", false, changed, false, pathOf("plain/a.txt") },
        ClassifyCase { "IgnoreFileAnyCase", "plain/.GitIgnore", false, changed, false, reconcile },
        ClassifyCase { "AttributesFile", ".gitattributes", false, created, false, reconcile },
        ClassifyCase { "NestedGitEntry", "plain/.git", false, created, true, reconcile },
        ClassifyCase { "GitFolderSeenFromTheTree", ".git/HEAD", false, changed, false, ignored },
        ClassifyCase { "GitFolderAnyCase", ".GIT/index", false, changed, false, ignored },
        ClassifyCase { "PlainChangeOfAFolder", "plain/deeper", false, changed, true, ignored },
        ClassifyCase { "CreatedFolder", "plain/deeper", false, created, true, pathOf("plain/deeper") },
        ClassifyCase { "InsideANestedRepository", "mod/src/x.c", false, changed, false, pathOf("mod") },
        ClassifyCase { "NestedRepositoryFolderItself", "mod", false, changed, false, pathOf("mod") },
        ClassifyCase { "SharedIndexOfANestedGit", "plain/.git/sharedindex.0123456789", false, changed, false, ignored },
        ClassifyCase {
            "MonitorFolderOfANestedGit", "plain/.git/fsmonitor--daemon/cookies/1", false, changed, false, ignored },
        ClassifyCase { "BackslashIsAFileNameCharacter", "plain\\a.txt", false, changed, false, pathOf("plain\\a.txt") },
        ClassifyCase { "Head", "HEAD", true, changed, false, reconcile },
        ClassifyCase { "Index", "index", true, changed, false, reconcile },
        ClassifyCase { "BranchRef", "refs/heads/main", true, created, false, reconcile },
        ClassifyCase { "SharedIndexInRefs", "refs/sharedindex.0123456789", true, created, false, reconcile },
        ClassifyCase { "Objects", "objects/ab/cdef", true, created, false, ignored },
        ClassifyCase { "Logs", "logs/HEAD", true, changed, false, ignored },
        ClassifyCase { "IndexLock", "index.lock", true, created, false, { .verdict = Verdict::IndexLock } },
        ClassifyCase { "IndexLockOfASubfolder", "modules/mod/index.lock", true, created, false, ignored },
        ClassifyCase { "RefLock", "refs/heads/main.lock", true, created, false, ignored },
        ClassifyCase { "PrivateIndex", "orvo-write-1a2b", true, created, false, ignored },
        ClassifyCase { "PartialPrivateIndexGone", "orvo-write-1a2b.index.partial", true, created, false, ignored },
        ClassifyCase { "RecoveryIndexGone", "orvo-write-1a2b.index", true, created, false, reconcile },
        ClassifyCase { "SharedIndex", "sharedindex.0123456789", true, created, false, ignored },
        ClassifyCase { "MonitorFolder", "fsmonitor--daemon/cookies/7", true, created, false, ignored }),
    testing::PrintToStringParamName());

TEST(GlobalConfigFilesTest, FollowsGitsOwnLookup)
{
    const QTemporaryDir folder;
    const QString drive = folder.path();
    struct Case {
        // A name that is not in the map is an unset variable, which the lookup below reports as
        // none.
        std::map<std::string, QString> environment;
        QStringList expected;
    };
    // GIT_CONFIG_GLOBAL replaces both usual files, so /etc/g stands alone although HOME is set.
    // XDG_CONFIG_HOME moves only the first of the two, to /x/git/config. Without HOME, the drive
    // and path variables are joined and used if that folder exists, as the temporary one does;
    // /missing/x does not, so USERPROFILE gives the home.
    const Case cases[] = {
        { { { "GIT_CONFIG_GLOBAL", "/etc/g" }, { "HOME", "/home/u" } }, { "/etc/g" } },
        { { { "GIT_CONFIG_GLOBAL", "" }, { "HOME", "/home/u" } },
            { "/home/u/.config/git/config", "/home/u/.gitconfig" } },
        { { { "HOME", "/home/u" }, { "XDG_CONFIG_HOME", "/x" } }, { "/x/git/config", "/home/u/.gitconfig" } },
        { { { "HOME", "/home/u" }, { "XDG_CONFIG_HOME", "" } },
            { "/home/u/.config/git/config", "/home/u/.gitconfig" } },
        { { { "HOMEDRIVE", drive }, { "HOMEPATH", "" } }, { drive + "/.config/git/config", drive + "/.gitconfig" } },
        { { { "HOMEDRIVE", "/missing" }, { "HOMEPATH", "/x" }, { "USERPROFILE", "/p" } },
            { "/p/.config/git/config", "/p/.gitconfig" } },
        { { { "HOME", "" } }, {} },
        { {}, {} },
    };
    for (const Case& test : cases) {
        // The lookup is passed in as a function, so the cases neither depend on the environment of
        // the test run nor change it.
        const QStringList found = GlobalConfigFiles::of([&](const char* name) -> std::optional<QString> {
            const auto value = test.environment.find(name);
            return value == test.environment.end() ? std::nullopt : std::optional(value->second);
        });
        EXPECT_EQ(found, test.expected) << test.expected.join(u',').toStdString();
    }
}

TEST(WatcherRecoveryTest, PollsAfterAFailureUntilTheFailedWatcherIsHeardAgain)
{
    // Atomic because the recovery calls back from its own timing while the test reads the count.
    std::atomic<int> calls = 0;
    WatcherRecovery recovery([&] { ++calls; }, 50ms);
    // Hearing from a watcher that never failed must not start or break anything.
    recovery.heard(0);
    EXPECT_FALSE(recovery.isPolling());
    recovery.dropped(1);
    recovery.dropped(2);
    // Each failure calls back at once, before the first period has passed, so a reader need not
    // wait for the timer.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(recovery.isPolling());
    // Waits for three calls beyond those two, which only the repeated polling can make. There is
    // no fixed sleep, so a slow machine just takes longer.
    while (calls < 5)
        std::this_thread::sleep_for(5ms);
    // Failures are kept per watcher: with 1 and 2 both failed, hearing from 1 leaves 2 in error,
    // and the polling ends only with the second.
    recovery.heard(1);
    EXPECT_TRUE(recovery.isPolling()) << "watcher 2 is still in error";
    recovery.heard(2);
    EXPECT_FALSE(recovery.isPolling());
    recovery.dispose();
    const int after = calls;
    recovery.dropped(3);
    // Three periods of 50 ms, long enough for a call to show if the disposed recovery still took
    // the failure or polled.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(calls, after);
}

TEST(WatcherRecoveryTest, AFailedStartPollsForGood)
{
    std::atomic<int> calls = 0;
    WatcherRecovery recovery([&] { ++calls; }, 50ms);
    recovery.dropped(1);
    // Started after a failure already stands, which marks the start itself as failed. Hearing from
    // that same watcher then no longer ends the polling, as it did in the test above, where start
    // was not called.
    recovery.start();
    recovery.heard(1);
    EXPECT_TRUE(recovery.isPolling());
    // Four calls can be reached only if the polling goes on, so the test would hang here if it had
    // stopped.
    while (calls < 4)
        std::this_thread::sleep_for(5ms);
}

} // namespace
