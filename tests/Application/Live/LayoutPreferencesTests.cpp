// The layout preferences over the real layout file in a temporary settings folder, with a clock moved by hand for
// the pause before a save.

#include "Application/Coordination/AsyncSemaphore.h"
#include "Application/Live/LayoutPreferences.h"
#include "Desktop/Composition/LayoutStorePort.h"
#include "Infrastructure/Settings/SettingsDocuments.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/ManualTime.h"
#include "Support/NotificationRecorder.h"
#include "Support/TaskOutcomes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvo::Domain {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of SavedLayout. With it a failed comparison names the differing values instead of dumping the
// raw bytes of the record.
void PrintTo(const SavedLayout& layout, std::ostream* out)
{
    *out << "{mode " << layout.mode << ", split " << layout.splitRatio << ", files " << layout.filesRatio << ", theme "
         << layout.theme << ", history " << layout.historyRatio << ", stage " << layout.stageRatio << ", commit "
         << layout.commitRatio << ", fetch " << layout.autoFetch << ", message " << layout.messageHeight << "}";
}

} // namespace Orvo::Domain

namespace Orvo::Tests {
namespace {

using Application::LayoutPreferences;
using Application::StatusBarState;
using Domain::SavedLayout;
using namespace Qt::StringLiterals;

// The layout file of the settings folder as the shell offers it, noting every record handed to it for saving.
class NotedLayoutStore final : public Application::ILayoutStore {
public:
    explicit NotedLayoutStore(const QString& file)
        : file_(std::make_shared<Infrastructure::LayoutStore>(file))
    {
    }

    // Reads the file; with a hold, hands the record over only once the test releases it.
    QCoro::Task<SavedLayout> loadLayoutAsync(Domain::CancellationToken token) override
    {
        // The token is copied here because the wait on the hold below still needs it; that later
        // use is the last one and may move it.
        QCoro::Task<SavedLayout> reading = file_.loadLayoutAsync(token);
        SavedLayout layout = co_await std::move(reading);
        // The file has been read by now, so a held load carries the record as it was before
        // anything the test does during the hold.
        if (hold) {
            QCoro::Task<> released = hold->waitAsync(std::move(token));
            co_await std::move(released);
        }
        co_return layout;
    }

    // The record is noted before the file store is asked to write it. The list therefore counts
    // attempts, and a save that fails still leaves its record there, which the failed-save test
    // relies on.
    QCoro::Task<> saveAsync(SavedLayout layout, Domain::CancellationToken token) override
    {
        saved.push_back(layout);
        return file_.saveAsync(std::move(layout), std::move(token));
    }

    // Records in the order in which their saves were asked for, failed ones included.
    std::vector<SavedLayout> saved;
    // Null lets a load pass straight through. A semaphore created with no permits stops it after
    // the read until the test calls release.
    std::shared_ptr<Application::AsyncSemaphore> hold;

private:
    Desktop::LayoutStorePort file_;
};

// Turns the end of a task into a flag that a plain loop can poll. The flag is held by reference
// and must outlive the task; finishSaves meets this by leaving its loop only once the flag is set.
QCoro::Task<> noteEnd(QCoro::Task<> task, bool& ended)
{
    co_await std::move(task);
    ended = true;
}

class LayoutPreferencesTest : public ::testing::Test {
protected:
    // Called while the store below is being initialised, so it may use nothing but the folder,
    // which is already built by then.
    QString file() const { return Infrastructure::StorageJsonContext::layoutFile(folder.path()); }

    // Runs every save scheduled so far to its end: lets the event loop run, and moves the clock on whenever a save
    // waits for it.
    void finishSaves()
    {
        bool ended = false;
        const QCoro::Task<> waiting = noteEnd(preferences.pendingSaveAsync(), ended);
        while (!ended) {
            // Events run first, so that a save which is already due can end. The flag is then
            // checked again before anything blocks: once the last save is done there may be no
            // further event to wake the loop.
            QCoreApplication::processEvents();
            if (ended)
                break;
            // A pending wait on the manual clock ends only when the test moves that clock, so it
            // is advanced by one whole save delay. With nothing waiting on the clock, the save is
            // busy elsewhere, and blocking for the next event avoids spinning.
            if (time->pending() > 0)
                time->advance(LayoutPreferences::saveDelay);
            else
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    // An ASSERT inside a helper returns from the helper alone: after a failed load the test body
    // still runs on, with the failure recorded.
    void load() { ASSERT_TRUE(awaitCompletion(preferences.loadLayoutAsync({})).value); }

    // Declaration order matters from here on: the store takes its path from the folder, the
    // preferences take the store, status bar and clock, and the recorder attaches to the finished
    // preferences. Destruction runs the other way, so the recorder goes before the object it
    // observes.
    QTemporaryDir folder;
    std::shared_ptr<NotedLayoutStore> store = std::make_shared<NotedLayoutStore>(file());
    std::shared_ptr<StatusBarState> statusBar = std::make_shared<StatusBarState>();
    std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
    LayoutPreferences preferences { store, statusBar, time };
    NotificationRecorder notifications { preferences };
};

// The mode changes at 0 ms and the nine ratios follow at 10, 20 and so on up to 90 ms, which makes
// ten changes inside one save delay.
TEST_F(LayoutPreferencesTest, TenChangesWithinOneHundredMillisecondsAreSavedOnceWithTheLastValues)
{
    preferences.setDiffMode(1);
    for (const double ratio : { 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.39 }) {
        time->advance(std::chrono::milliseconds(10));
        preferences.setDiffSplitRatio(ratio);
    }
    // Gives a save that was started too early the chance to reach the store, so that the empty
    // list below means something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(store->saved.empty());

    finishSaves();

    ASSERT_EQ(store->saved.size(), 1u);
    EXPECT_EQ(store->saved.front(), (SavedLayout { .mode = 1, .splitRatio = 0.39 }));
    // Compares the raw text, which pins the member names, their order and the lack of spaces. The
    // seven members the test never touched show the defaults, for example 0.36 for the files ratio
    // and -1 for the message height.
    EXPECT_EQ(bytesOf(file()),
        R"({"Mode":1,"SplitRatio":0.39,"FilesRatio":0.36,"Theme":0,"HistoryRatio":0.45,"StageRatio":0.5,)"
        R"("CommitRatio":1,"AutoFetch":1,"MessageHeight":-1})");
    EXPECT_EQ(statusBar->notice(), QString());
}

// One property: a value set twice, the notification it raises and the record its save writes.
struct SetterCase {
    std::string name;
    std::function<void(LayoutPreferences&)> set;
    // The recorder's text for the change, as name=value. It shows the value as it was set, before
    // any normalising.
    QString raised;
    // The whole record expected in the store. It can differ from the raised value: a commit ratio
    // set to 0.2 is raised as 0.2 and saved as 0.5.
    SavedLayout saved;
};

void PrintTo(const SetterCase& setter, std::ostream* out)
{
    *out << setter.name;
}

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LayoutSetterTest : public LayoutPreferencesTest, public ::testing::WithParamInterface<SetterCase> { };

TEST_P(LayoutSetterTest, AChangeNotifiesOnceAndIsSavedNormalised)
{
    GetParam().set(preferences);
    // Setting the same value again must raise nothing. The NaN case is the hard one: NaN compares
    // unequal to itself, so a setter that merely tested for inequality would notify twice.
    GetParam().set(preferences);
    finishSaves();

    EXPECT_EQ(notifications.take(), QStringList { GetParam().raised });
    ASSERT_EQ(store->saved.size(), 1u);
    EXPECT_EQ(store->saved.front(), GetParam().saved);
    // Reads the record back through the file, which shows that the normalised values were really
    // written and not just handed to the store.
    EXPECT_EQ(awaitOnThisThread(store->loadLayoutAsync({})).value, GetParam().saved);
}

// Most rows pass their value through unchanged. Three are normalised on saving: NaN as split ratio
// and the unknown theme 9 fall back to their defaults, while a commit ratio of 0.2 is lifted to
// 0.5.
INSTANTIATE_TEST_SUITE_P(EveryProperty, LayoutSetterTest,
    ::testing::Values(SetterCase { "DiffMode", [](LayoutPreferences& p) { p.setDiffMode(1); }, u"diffMode=1"_s,
                          SavedLayout { .mode = 1 } },
        SetterCase { "DiffSplitRatio", [](LayoutPreferences& p) { p.setDiffSplitRatio(0.25); },
            u"diffSplitRatio=0.25"_s, SavedLayout { .splitRatio = 0.25 } },
        SetterCase { "DiffSplitRatioNotANumber",
            [](LayoutPreferences& p) { p.setDiffSplitRatio(std::numeric_limits<double>::quiet_NaN()); },
            u"diffSplitRatio=nan"_s, SavedLayout {} },
        SetterCase { "DiffFilesRatio", [](LayoutPreferences& p) { p.setDiffFilesRatio(0.5); }, u"diffFilesRatio=0.5"_s,
            SavedLayout { .filesRatio = 0.5 } },
        SetterCase { "ThemeIndex", [](LayoutPreferences& p) { p.setThemeIndex(4); }, u"themeIndex=4"_s,
            SavedLayout { .theme = 4 } },
        SetterCase {
            "UnknownThemeIndex", [](LayoutPreferences& p) { p.setThemeIndex(9); }, u"themeIndex=9"_s, SavedLayout {} },
        SetterCase { "HistoryPanelRatio", [](LayoutPreferences& p) { p.setHistoryPanelRatio(0.3); },
            u"historyPanelRatio=0.3"_s, SavedLayout { .historyRatio = 0.3 } },
        SetterCase { "StagePanelRatio", [](LayoutPreferences& p) { p.setStagePanelRatio(0.65); },
            u"stagePanelRatio=0.65"_s, SavedLayout { .stageRatio = 0.65 } },
        SetterCase { "CommitPanelRatioBelowHalf", [](LayoutPreferences& p) { p.setCommitPanelRatio(0.2); },
            u"commitPanelRatio=0.2"_s, SavedLayout { .commitRatio = 0.5 } },
        SetterCase { "CommitMessageHeight", [](LayoutPreferences& p) { p.setCommitMessageHeight(96); },
            u"commitMessageHeight=96"_s, SavedLayout { .messageHeight = 96 } },
        SetterCase { "AutoFetchMinutes", [](LayoutPreferences& p) { p.setAutoFetchMinutes(5); },
            u"autoFetchMinutes=5"_s, SavedLayout { .autoFetch = 5 } }),
    CaseName());

// A stored layout file and what loading it shows: the values applied and their notifications, in order.
struct StoredLayoutCase {
    std::string name;
    // No value means that no file is written before the load, which is different from an empty
    // file.
    std::optional<QByteArray> file;
    SavedLayout shown;
    // Holds just the values that differ from the defaults, in the order they are applied.
    QStringList raised;
};

void PrintTo(const StoredLayoutCase& stored, std::ostream* out)
{
    *out << stored.name;
}

class StoredLayoutTest : public LayoutPreferencesTest, public ::testing::WithParamInterface<StoredLayoutCase> { };

TEST_P(StoredLayoutTest, LoadingAppliesTheStoredLayoutNormalisedWithoutSavingIt)
{
    if (GetParam().file)
        writeFile(file(), *GetParam().file);

    load();
    // Drives any save the load might have scheduled to its end. Without this step the empty list
    // below could merely mean that the delay had not passed yet.
    finishSaves();

    EXPECT_EQ(preferences.layout(), GetParam().shown);
    EXPECT_EQ(notifications.take(), GetParam().raised);
    EXPECT_TRUE(store->saved.empty());
    // Loading must not create a file where there was none.
    EXPECT_EQ(QFileInfo::exists(file()), GetParam().file.has_value());
    if (GetParam().file) {
        // Normalising happens in memory alone: the out-of-range file keeps its 1.5 and 9 on disk
        // although 1 and the default theme are shown.
        EXPECT_EQ(bytesOf(file()), *GetParam().file);
    }
    // A missing file counts as a normal start and gives no notice, unlike a file that cannot be
    // used.
    EXPECT_EQ(statusBar->notice(), QString());
}

// In the out-of-range row the split ratio 1.5 is cut to 1 and the commit ratio 0.2 raised to 0.5.
// Theme 9 and 7 minutes of auto fetch are replaced by their defaults, 0 and 1, which are already
// shown, so these two raise no notification.
INSTANTIATE_TEST_SUITE_P(Files, StoredLayoutTest,
    ::testing::Values(StoredLayoutCase { "NoFile", std::nullopt, SavedLayout {}, {} },
        StoredLayoutCase { "EveryMember",
            R"({"Mode":1,"SplitRatio":0.25,"FilesRatio":0.4,"Theme":3,"HistoryRatio":0.6,"StageRatio":0.7,)"
            R"("CommitRatio":0.8,"AutoFetch":15,"MessageHeight":120})",
            SavedLayout { .mode = 1,
                .splitRatio = 0.25,
                .filesRatio = 0.4,
                .theme = 3,
                .historyRatio = 0.6,
                .stageRatio = 0.7,
                .commitRatio = 0.8,
                .autoFetch = 15,
                .messageHeight = 120 },
            { u"diffMode=1"_s, u"diffSplitRatio=0.25"_s, u"diffFilesRatio=0.4"_s, u"themeIndex=3"_s,
                u"historyPanelRatio=0.6"_s, u"stagePanelRatio=0.7"_s, u"commitPanelRatio=0.8"_s,
                u"autoFetchMinutes=15"_s, u"commitMessageHeight=120"_s } },
        StoredLayoutCase { "OutOfRange", R"({"Theme":9,"SplitRatio":1.5,"CommitRatio":0.2,"AutoFetch":7})",
            SavedLayout { .splitRatio = 1, .commitRatio = 0.5 },
            { u"diffSplitRatio=1"_s, u"commitPanelRatio=0.5"_s } }),
    CaseName());

// A layout file that cannot be used.
struct UnreadableLayoutCase {
    std::string name;
    // Puts something unusable at the path of the layout file before the load.
    std::function<void(const QString& file)> make;
};

void PrintTo(const UnreadableLayoutCase& unreadable, std::ostream* out)
{
    *out << unreadable.name;
}

class UnreadableLayoutTest : public LayoutPreferencesTest,
                             public ::testing::WithParamInterface<UnreadableLayoutCase> { };

TEST_P(UnreadableLayoutTest, KeepsTheDefaultsWithANoticeAndLeavesTheFileAlone)
{
    GetParam().make(file());
    const QByteArray before = bytesOf(file());

    load();
    finishSaves();

    EXPECT_EQ(statusBar->notice(), u"Saved diff layout could not be loaded. Using the default layout."_s);
    EXPECT_EQ(preferences.layout(), SavedLayout {});
    EXPECT_EQ(notifications.take(), QStringList {});
    // The defaults now shown must not be saved by the load itself, or they would overwrite a file
    // the user might still repair.
    EXPECT_TRUE(store->saved.empty());
    EXPECT_EQ(bytesOf(file()), before);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableLayoutTest,
    ::testing::Values(
        UnreadableLayoutCase { "InvalidJson", [](const QString& file) { writeFile(file, R"({"Mode":1,)"); } },
        UnreadableLayoutCase { "Oversized",
            [](const QString& file) {
                // This text is well-formed JSON with 5000 bytes of padding, and its Mode of 1 must
                // not show up in the layout.
                writeFile(file, R"({"Mode":1,"Padding":")" + QByteArray(5000, 'x') + R"("})");
            } },
        UnreadableLayoutCase { "AFolder", [](const QString& file) { ASSERT_TRUE(QDir().mkpath(file)); } }),
    CaseName());

TEST_F(LayoutPreferencesTest, ACancelledLoadChangesNothingAndSaysNothing)
{
    writeFile(file(), R"({"Mode":1})");
    Domain::CancellationSource cancellation;
    // Cancelled before the load begins. The stored mode of 1 differs from the default 0, so a load
    // that applied the file anyway would be noticed.
    cancellation.cancel();

    ASSERT_TRUE(awaitCompletion(preferences.loadLayoutAsync(cancellation.token())).value);

    EXPECT_EQ(preferences.layout(), SavedLayout {});
    // A cancelled load is told apart from a failed one, which would have set the notice about the
    // default layout.
    EXPECT_EQ(statusBar->notice(), QString());
}

TEST_F(LayoutPreferencesTest, AChangeMadeWhileTheLayoutIsReadWins)
{
    writeFile(file(), R"({"Mode":1,"SplitRatio":0.25})");

    // Has to be in place before the load starts, since the store looks at it right after reading
    // the file.
    store->hold = std::make_shared<Application::AsyncSemaphore>(0);

    QCoro::Task<> loading = preferences.loadLayoutAsync({});
    // Falls between the start of the load and the moment its record is handed over.
    preferences.setDiffFilesRatio(0.6);
    store->hold->release();
    ASSERT_TRUE(awaitCompletion(std::move(loading)).value);
    finishSaves();

    // The stored record is dropped as a whole and not merged: mode 1 and split ratio 0.25 from the
    // file do not appear, although the user changed neither of them.
    EXPECT_EQ(preferences.layout(), (SavedLayout { .filesRatio = 0.6 }));
    EXPECT_EQ(notifications.take(), QStringList { u"diffFilesRatio=0.6"_s });
    EXPECT_EQ(store->saved, (std::vector { SavedLayout { .filesRatio = 0.6 } }));
}

TEST_F(LayoutPreferencesTest, AFailedSaveShowsTheNoticeAndTheNextChangeTriesAgain)
{
    // A folder at the path of the layout file makes the write fail.
    ASSERT_TRUE(QDir().mkpath(file()));
    preferences.setThemeIndex(2);
    finishSaves();
    EXPECT_EQ(statusBar->notice(), u"The diff layout could not be saved. This session's layout is still available."_s);
    EXPECT_TRUE(QFileInfo(file()).isDir());

    ASSERT_TRUE(QDir(file()).removeRecursively());
    // Changes a different property from the one whose save failed, to see whether the earlier
    // change is still carried along.
    preferences.setDiffMode(1);
    finishSaves();

    // Both attempts are listed. The second record holds the theme as well as the mode, because a
    // save writes the complete current layout, so nothing from the failed save is lost.
    EXPECT_EQ(store->saved, (std::vector { SavedLayout { .theme = 2 }, SavedLayout { .mode = 1, .theme = 2 } }));
    EXPECT_EQ(awaitOnThisThread(store->loadLayoutAsync({})).value, (SavedLayout { .mode = 1, .theme = 2 }));
}

TEST_F(LayoutPreferencesTest, WithoutAStoreNothingIsLoadedOrSaved)
{
    // A file that would change the mode if anything loaded it.
    writeFile(file(), R"({"Mode":1})");
    LayoutPreferences unsaved { nullptr, statusBar, time };
    NotificationRecorder seen { unsaved };

    ASSERT_TRUE(awaitCompletion(unsaved.loadLayoutAsync({})).value);
    unsaved.setThemeIndex(3);

    EXPECT_EQ(seen.take(), QStringList { u"themeIndex=3"_s });
    // The fixture's own preferences share this clock but were never changed, so a waiting save
    // could only come from the object without a store.
    EXPECT_EQ(time->pending(), 0);
    // The clock is not moved here, so with no save scheduled the wait has to end by itself.
    EXPECT_TRUE(awaitCompletion(unsaved.pendingSaveAsync()).value);
    EXPECT_EQ(bytesOf(file()), R"({"Mode":1})");
}

} // namespace
} // namespace Orvo::Tests
