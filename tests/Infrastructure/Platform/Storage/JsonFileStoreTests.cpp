/*
 * Runs the JSON file store over real files in a temporary folder and checks what is left on disk
 * afterwards. Two tables of cases drive loading and failing saves; the single tests cover updates,
 * which read, change and write under a lock file. Threads play the part of a slow holder or a
 * canceller, while a helper program gives real second processes, to compete for the file or to be
 * killed while saving. Most checks compare exact bytes and look for stray .tmp files, so a change
 * of format or of temporary name shows up here.
 */
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Platform/Storage/FileLock.h"
#include "Infrastructure/Platform/Storage/JsonFileStore.h"
#include "Support/Files.h"
#include "Support/JsonObjectCodec.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include <sys/resource.h>

using namespace Orvo;
using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using namespace Orvo::Tests;

namespace {

using Store = JsonFileStore<QJsonObject>;

class JsonFileStoreTest : public ::testing::Test {
protected:
    QString file(const QString& name = QStringLiteral("settings.json")) const { return folder_.filePath(name); }
    QStringList leftovers() const
    {
        // Hidden files are listed too, or a temporary file whose name starts with a dot would go
        // unnoticed.
        return QDir(folder_.path()).entryList({ QStringLiteral("*.tmp") }, QDir::Files | QDir::Hidden);
    }

    // Deleted with its content when the fixture goes, so each test starts with an empty folder.
    QTemporaryDir folder_;
};

struct LoadCase {
    const char* name;
    QByteArray content; // empty: no file
    qint64 limit;
    // Compared only when failure is null; std::nullopt then means that load gives no document.
    std::optional<QJsonObject> expected;
    const char* failure; // the sentence of an IOException, or "format" for the reader's failure
};

void PrintTo(const LoadCase& loadCase, std::ostream* out)
{
    *out << loadCase.name;
}

class JsonFileStoreLoad : public JsonFileStoreTest, public ::testing::WithParamInterface<LoadCase> { };

TEST_P(JsonFileStoreLoad, ReadsTheFileAgainEachTime)
{
    const LoadCase& loadCase = GetParam();
    // Because empty content means no file, a file of zero bytes cannot be put as a case here.
    if (!loadCase.content.isEmpty())
        writeFile(file(), loadCase.content);
    Store store(file(), jsonObjectCodec(), loadCase.limit);
    if (loadCase.failure == nullptr) {
        EXPECT_EQ(store.load({}), loadCase.expected);
    } else if (std::string_view(loadCase.failure) == "format") {
        EXPECT_THROW(store.load({}), FormatException);
    } else {
        // Caught by hand rather than with EXPECT_THROW, because the message is compared as well as
        // the type.
        try {
            store.load({});
            FAIL() << "loaded";
        } catch (const IOException& failure) {
            EXPECT_EQ(failure.message(), QString::fromUtf8(loadCase.failure));
        }
        // Refusing a file must not alter it.
        EXPECT_EQ(bytesOf(file()), loadCase.content);
    }
}

// Exactly ten bytes, to match the limit of 10 in the cases below.
const QByteArray tenBytes = QByteArrayLiteral("{\"a\":\"bc\"}");

// The blank added to tenBytes makes eleven bytes but leaves the JSON valid, so that case can fail
// by size alone.
INSTANTIATE_TEST_SUITE_P(Cases, JsonFileStoreLoad,
    ::testing::Values(LoadCase { "MissingFileIsNone", {}, 100, std::nullopt, nullptr },
        LoadCase { "LiteralNullIsNone", " null\n", 100, std::nullopt, nullptr },
        LoadCase { "ExactlyTheLimitLoads", tenBytes, 10, QJsonObject { { "a", "bc" } }, nullptr },
        LoadCase { "OneByteOverTheLimitFails", tenBytes + ' ', 10, std::nullopt, "I/O error occurred." },
        LoadCase { "MalformedJsonFails", "{\"a\":", 100, std::nullopt, "format" }),
    [](const auto& info) { return std::string(info.param.name); });

// Neither deep nor er exists beforehand. The folder must hold settings.json alone, so a plain save
// leaves no lock file either, unlike update.
TEST_F(JsonFileStoreTest, SaveCreatesTheFolderAndLeavesOnlyTheFile)
{
    const QString path = file(QStringLiteral("deep/er/settings.json"));
    Store store(path, jsonObjectCodec(), 1000);
    store.save(QJsonObject { { "LastRepository", QJsonValue::Null } }, {});
    EXPECT_EQ(bytesOf(path), QByteArrayLiteral("{\"LastRepository\":null}"));
    EXPECT_EQ(QDir(folder_.filePath(QStringLiteral("deep/er"))).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("settings.json") });
}

// A save that fails on its way leaves the earlier file byte for byte and no temporary file.
struct FailedSave {
    const char* name;
    // May be empty, so it is tested before the call: calling an empty std::function throws.
    std::function<void(const QString& path)> arrange; // before the save
    bool failingWriter;
    bool cancelInWriter;
};

void PrintTo(const FailedSave& failedSave, std::ostream* out)
{
    *out << failedSave.name;
}

class JsonFileStoreFailedSave : public JsonFileStoreTest, public ::testing::WithParamInterface<FailedSave> { };

// Files written by this process may not grow beyond a few bytes while it lives: writing fails with EFBIG.
class SmallFileLimit {
public:
    SmallFileLimit()
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        // The default action of SIGXFSZ ends the process. It has to be ignored before the limit
        // drops, so that the write returns an error the store can report.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before_;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // one again without privileges.
        small.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // A copy would restore the limit and the signal action a second time, perhaps while the first
    // object still needs them.
    SmallFileLimit(const SmallFileLimit&) = delete;
    SmallFileLimit& operator=(const SmallFileLimit&) = delete;
    // Undone in reverse order: the signal stays ignored until the limit is back.
    ~SmallFileLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit before_ {};
    void (*previous_)(int) = nullptr;
};

TEST_P(JsonFileStoreFailedSave, LeavesTheEarlierFile)
{
    const FailedSave& failedSave = GetParam();
    const QByteArray earlier = QByteArrayLiteral("{\"kept\":true}");
    writeFile(file(), earlier);
    if (failedSave.arrange)
        failedSave.arrange(file());
    // Read after arrange, so the comparison is with what the save really met; MoveFails has put a
    // directory there by then.
    const QByteArray before = bytesOf(file());
    const bool wasFile = QFileInfo(file()).isFile();
    CancellationSource source;
    // The real writer, kept so that the wrapped one can still produce valid bytes after its
    // detour.
    const std::function<QByteArray(const QJsonObject&)> plain = jsonObjectCodec().write;
    Store failing(file(),
        JsonCodec<QJsonObject> { .write = [&](const QJsonObject& document) -> QByteArray {
                                    if (failedSave.failingWriter)
                                        throw FormatException(QStringLiteral("cannot write"));
                                    // Cancelling inside the writer means the token was still clear
                                    // when the save began, so the save must look at it again after
                                    // serialising and before the move.
                                    if (failedSave.cancelInWriter)
                                        source.cancel();
                                    return plain(document);
                                },
            .read = jsonObjectCodec().read },
        1000);
    // About 110 bytes once written, well over the 8 allowed by SmallFileLimit.
    const QJsonObject document { { "new", QString(100, u'n') } };
    {
        // The inner block lifts the limit before the checks. It holds for the whole process, so it
        // must not outlast the save.
        std::optional<SmallFileLimit> limit;
        // Chosen by the case's name: renaming WriteFails without changing this line would let its
        // save succeed.
        if (std::string_view(failedSave.name) == "WriteFails")
            limit.emplace();
        EXPECT_ANY_THROW(failing.save(document, source.token()));
    }
    EXPECT_EQ(bytesOf(file()), before);
    // Tells a directory left in place from one replaced by a file, which the bytes alone might not
    // show.
    EXPECT_EQ(QFileInfo(file()).isFile(), wasFile);
    EXPECT_EQ(leftovers(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonFileStoreFailedSave,
    ::testing::Values(FailedSave { "WriteFails", {}, false, false }, FailedSave { "SerialisingFails", {}, true, false },
        FailedSave { "CancelledBeforeTheMove", {}, false, true },
        FailedSave { "MoveFails",
            [](const QString& path) {
                // A directory in the file's place that the move cannot replace.
                QFile::remove(path);
                // The inner directory makes the outer one non-empty. The file has to be removed
                // first, or mkpath could not create a directory of the same name.
                QDir().mkpath(path + QStringLiteral("/inside"));
            },
            false, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonFileStoreTest, UpdateAppliesTheChangeToTheCurrentDocumentAndKeepsTheLockFile)
{
    Store store(file(), jsonObjectCodec(), 1000);
    // Starts from 0 when there is no document, so the first update stores 1; the second can reach
    // 2 only by reading that 1 back.
    const auto addOne = [](std::optional<QJsonObject> current) {
        QJsonObject document = current.value_or(QJsonObject { { "count", 0 } });
        document.insert(QStringLiteral("count"), document.value(QStringLiteral("count")).toInt() + 1);
        return document;
    };
    EXPECT_EQ(store.update(addOne, {}), (QJsonObject { { "count", 1 } }));
    EXPECT_EQ(store.update(addOne, {}), (QJsonObject { { "count", 2 } }));
    EXPECT_EQ(bytesOf(file()), QByteArrayLiteral("{\"count\":2}"));
    // The lock file outlives the update, and the second update passed with it there: its existence
    // alone does not mean the lock is held.
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("settings.json.lock"))));
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(JsonFileStoreTest, FailingChangeWritesNothingAndReleasesTheLock)
{
    writeFile(file(), "{\"kept\":1}");
    Store store(file(), jsonObjectCodec(), 1000);
    EXPECT_THROW(store.update([](std::optional<QJsonObject>) -> QJsonObject { throw ArgumentException(); }, {}),
        ArgumentException);
    EXPECT_EQ(bytesOf(file()), QByteArrayLiteral("{\"kept\":1}"));
    // Can be acquired only if the throwing update let go of the lock on its way out.
    FileLock::Held again = FileLock::acquire(store.lockPath(), {});
    EXPECT_TRUE(again.isHeld());
}

TEST_F(JsonFileStoreTest, UpdateWaitsForAHeldLockFileAndRunsOnceItIsReleased)
{
    Store store(file(), jsonObjectCodec(), 1000);
    FileLock::Held held = FileLock::acquire(store.lockPath(), {});
    std::atomic<bool> released = false;
    std::thread holder([&] {
        // Gives the update below time to reach the lock and wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Set before the release. The other way round, the update could run its change in between
        // and still read false.
        released = true;
        held.release();
    });
    const QJsonObject saved = store.update(
        [&](std::optional<QJsonObject>) {
            EXPECT_TRUE(released.load());
            return QJsonObject { { "after", true } };
        },
        {});
    holder.join();
    EXPECT_EQ(saved, (QJsonObject { { "after", true } }));
}

TEST_F(JsonFileStoreTest, UpdateGivesUpOnALockFileHeldTenSecondsAndWritesNothing)
{
    writeFile(file(), "{\"kept\":1}");
    Store store(file(), jsonObjectCodec(), 1000);
    // Held to the end of the test, so the update has to run out its whole waiting time and the
    // test is slow by design.
    FileLock::Held held = FileLock::acquire(store.lockPath(), {});
    bool changed = false;
    EXPECT_THROW(store.update(
                     [&](std::optional<QJsonObject> current) {
                         changed = true;
                         return *current;
                     },
                     {}),
        IOException);
    // The change must not even be called without the lock, since it would work on a document
    // another holder may be replacing.
    EXPECT_FALSE(changed);
    EXPECT_EQ(bytesOf(file()), QByteArrayLiteral("{\"kept\":1}"));
}

TEST_F(JsonFileStoreTest, CancelledWaitForTheLockFileWritesNothing)
{
    Store store(file(), jsonObjectCodec(), 1000);
    FileLock::Held held = FileLock::acquire(store.lockPath(), {});
    CancellationSource source;
    std::thread canceller([&] {
        // Lets the update start waiting first, so that the cancellation interrupts a wait rather
        // than a call not yet begun.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        source.cancel();
    });
    EXPECT_THROW(store.update([](std::optional<QJsonObject>) { return QJsonObject(); }, source.token()),
        OperationCanceledException);
    canceller.join();
    // The file was never created, so finding one would mean that the update wrote.
    EXPECT_FALSE(QFileInfo::exists(file()));
}

TEST_F(JsonFileStoreTest, TwoProcessesUpdatingAtOnceLoseNoChange)
{
    Store store(file(), jsonObjectCodec(), 1 << 20);
    QProcess first;
    QProcess second;
    first.start(QStringLiteral(ORVO_STORE_HELPER), { "update", file(), "100", "first" });
    // Started before the first is waited for, so that the two runs can overlap.
    second.start(QStringLiteral(ORVO_STORE_HELPER), { "update", file(), "100", "second" });
    for (QProcess* process : { &first, &second }) {
        ASSERT_TRUE(process->waitForFinished(120'000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    const QJsonArray items = store.load({})->value(QStringLiteral("items")).toArray();
    ASSERT_EQ(items.size(), 200);
    // Each process's items are all there, in its own order.
    int next[2] = { 0, 0 };
    // An item reads like first-0. For first-0, second-0, first-1 the counters go from 0,0 to 1,0,
    // then 1,1, then 2,1; a lost, repeated or reordered item breaks the match.
    for (const QJsonValue& item : items) {
        const QStringList parts = item.toString().split(u'-');
        const int who = parts[0] == u"first" ? 0 : 1;
        EXPECT_EQ(parts[1].toInt(), next[who]++);
    }
    EXPECT_EQ(next[0], 100);
    EXPECT_EQ(next[1], 100);
}

TEST_F(JsonFileStoreTest, SaveKilledAtAnyMomentLeavesTheOldOrTheNewDocument)
{
    Store store(file(), jsonObjectCodec(), 1 << 20);
    // The fixed seed repeats the same delays in every run, though the point the helper has reached
    // still varies.
    QRandomGenerator random(20261217);
    for (int run = 0; run < 25; ++run) {
        store.save(numberedDocument(0), {});
        QProcess saver;
        saver.start(QStringLiteral(ORVO_STORE_HELPER), { "save-loop", file() });
        // Waits for the helper's first output, so that the delay is not spent on its start-up.
        ASSERT_TRUE(saver.waitForReadyRead(30'000)) << "run " << run;
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(20'000)));
        // On Unix this is SIGKILL, which the helper cannot catch, so it gets no chance to tidy up.
        saver.kill();
        ASSERT_TRUE(saver.waitForFinished(30'000));
        EXPECT_EQ(saver.exitStatus(), QProcess::CrashExit);

        const std::optional<QJsonObject> found = store.load({});
        ASSERT_TRUE(found.has_value()) << "run " << run;
        const int n = found->value(QStringLiteral("n")).toInt(-1);
        // Document 0 was stored before the helper started, so at least one of the helper's saves
        // must have gone through. A missing n reads as -1 and fails here too.
        EXPECT_GE(n, 1) << "run " << run;
        // Compares the whole document, so a mixture of two saves fails even when n itself is
        // readable.
        EXPECT_EQ(*found, numberedDocument(n)) << "run " << run;
        // Whatever temporary file the kill left, the next save goes through and leaves no new one.
        const QStringList before = leftovers();
        // The folder is shared by all 25 runs, so temporary files of earlier kills may still lie
        // there; only the set before and after this save is compared.
        store.save(numberedDocument(1000 + run), {});
        EXPECT_EQ(store.load({}), numberedDocument(1000 + run));
        EXPECT_EQ(leftovers(), before);
    }
}

} // namespace
