// The repository session over real repositories, the real workspace, the real watcher and the real settings file:
// what opening, refreshing, restoring and closing show, which results are dropped, and how live updates reach the
// status line.

#include "Application/Live/RepositorySession.h"

#include "Application/Coordination/CancelRegistry.h"
#include "Application/Live/SessionRig.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Live/StatusModel.h"
#include "Desktop/Composition/LastRepositoryStorePort.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Domain/Errors/OrvoException.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>

using namespace Orvo::Application;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace RepositorySessionTesting {

using Snapshot = std::shared_ptr<const RepositorySnapshot>;

// Every value the status line took, in order.
class StatusLines final {
public:
    // The connection lives as long as context_. The text is read back from the status bar when the
    // signal arrives, so each entry is the value the line had at that moment.
    explicit StatusLines(StatusBarState& statusBar)
    {
        QObject::connect(&statusBar, &StatusBarState::statusChanged, &context_,
            [this, &statusBar] { lines.append(statusBar.status()); });
    }

    // Starts empty whatever the status line shows, since only changes after construction are
    // recorded. Building the recorder later in a test therefore leaves out the earlier texts.
    QStringList lines;

private:
    // Declared after lines and so destroyed before it: the connection is gone before the list it
    // appends to.
    QObject context_;
};

// A session over the rig, with the application's cancel registry and the repositories it presented.
class Session {
public:
    // The empty body hides a good deal: when it is reached, the session member has already been
    // built and has already presented its first, empty repository.
    explicit Session(SessionRigOptions options = {})
        : rig(options)
    {
    }

    // Waits for the disposal while the rig, the registry and the two vectors still exist, because
    // members are destroyed only after this body has run.
    ~Session() { awaitOnThisThread(session.disposeAsync()); }

    // The presenter given to the session captures this, so a copy would go on recording into the
    // object it was copied from.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The false says that this is an open and not a refresh. The wait covers the whole load, so a
    // test can check the outcome on its next line.
    void open(const QString& folder) { awaitOnThisThread(session.loadAsync(folder, false)); }
    void refresh() { awaitOnThisThread(session.refreshAsync()); }

    // A reference into whichever repository is current at the call. Tests that compare before and
    // after copy it into a Snapshot first, which also keeps the old snapshot alive.
    const Snapshot& shown() const { return session.current().snapshot(); }

    // The remembered folder in settings.json; empty when none is.
    QString remembered() const
    {
        // Read from the disk on every call, so it tells what was really saved and not what the
        // session believes. A missing file, a missing key and a value that is not a string all
        // give an empty string.
        QFile file(rig.settingsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("LastRepository")).toString();
    }

    SessionRig rig;
    CancelRegistry applicationCancel;
    // Borrowed pointers in the order of presentation, starting with the empty repository of a new
    // session. They are only compared, never followed, as a presented repository may since have
    // been replaced.
    std::vector<Repository*> presented;
    // The repository that was current when the next one was presented.
    std::vector<Repository*> currentWhenPresented;
    // Has to stay the last member. Its constructor already calls the presenter below, which writes
    // to both vectors, and being last it is also destroyed first, before the rig and the registry
    // it uses.
    RepositorySession session { RepositoryServices { .workspace = rig.workspace,
                                    .statusBar = rig.statusBar,
                                    .dispatcher = rig.shell.viewDispatcher },
        rig.shell.lastRepositoryStore,
        [this](Repository& repository) {
            // The first call comes from inside the constructor of session, when currentObject()
            // cannot be asked yet, so null is recorded. This must come before the push to
            // presented, which is what presentedYet() looks at.
            currentWhenPresented.push_back(presentedYet() ? session.currentObject() : nullptr);
            presented.push_back(&repository);
        },
        applicationCancel };

private:
    bool presentedYet() const { return !presented.empty(); }
};

// A repository with one staged and one unstaged file.
TestRepository stagedAndUnstaged()
{
    // Gives "1 staged · 1 unstaged": a.txt is committed as "one" and then changed to "two" without
    // an add, while b.txt is new and added. Many expected texts below rest on these two counts.
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    repository.write(QStringLiteral("a.txt"), "two\n");
    repository.write(QStringLiteral("b.txt"), "new\n");
    repository.git({ QStringLiteral("add"), QStringLiteral("b.txt") });
    return repository;
}

// Follows one open from start to end: the order of the status texts, the moment the new root is
// handed over, and the folder written to the settings file.
TEST(RepositorySessionTest, OpeningShowsTheStatusPresentsANewRootAndRemembersTheFolder)
{
    const TestRepository repository = stagedAndUnstaged();
    Session session;
    EXPECT_EQ(session.rig.statusBar->status(), QStringLiteral("Ready · Open a local repository to begin"));
    ASSERT_EQ(session.presented.size(), 1U);
    // Kept so that the later check can tell which repository was current while the new one was
    // being presented.
    Repository* const empty = session.session.currentObject();
    EXPECT_FALSE(empty->hasRepository());
    // Created after the "Ready" text was set, so the expected list begins with the open itself.
    StatusLines lines(*session.rig.statusBar);

    session.open(repository.root());

    EXPECT_EQ(
        lines.lines, QStringList({ QStringLiteral("Opening repository…"), QStringLiteral("1 staged · 1 unstaged") }));
    // One for the empty repository the session starts with and one for the opened folder.
    ASSERT_EQ(session.presented.size(), 2U);
    EXPECT_EQ(session.presented.back(), session.session.currentObject());
    // The presenter sees the new root while the empty one is still current. A presenter that asks
    // the session for its current repository at that point gets the old one.
    EXPECT_EQ(session.currentWhenPresented.back(), empty) << "presented before it became current";
    ASSERT_TRUE(session.shown());
    EXPECT_EQ(session.shown()->root, repository.root());
    EXPECT_EQ(session.session.path(), repository.root());
    EXPECT_FALSE(session.session.current().isReading());
    EXPECT_TRUE(session.session.canRefresh());
    EXPECT_TRUE(session.session.canClose());
    EXPECT_EQ(session.rig.statusBar->errorMessage(), QString());
    EXPECT_EQ(session.remembered(), repository.root());
    EXPECT_EQ(session.session.watcher().status(), QStringLiteral("Watching for changes"));
}

struct UnopenableCase {
    // Becomes the last part of the test name, where googletest accepts only letters, digits and
    // underscores.
    const char* name;
    // The folder to open, made in the temporary folder.
    std::function<QString(const QTemporaryDir&)> folder;
    // Compared as a whole with the error message, so a change of wording in the application has to
    // be repeated here.
    QString error;
};

// Found by googletest through the namespace of its argument, so it must stay in the same namespace
// as the struct. Failures then show the name in place of raw bytes.
void PrintTo(const UnopenableCase& unopenable, std::ostream* out)
{
    *out << unopenable.name;
}

class RepositorySessionUnopenableTest : public testing::TestWithParam<UnopenableCase> { };

// A failed open still becomes the session's path, but it is neither watched nor remembered: the
// next start would not try it again, while a refresh does.
TEST_P(RepositorySessionUnopenableTest, AFolderThatCannotBeOpenedShowsWhyAndLeavesAnEmptyRepository)
{
    const UnopenableCase& unopenable = GetParam();
    // Lives to the end of the test, so a folder made inside it is still there while the session
    // reads it.
    const QTemporaryDir temporary;
    const QString folder = unopenable.folder(temporary);
    Session session;

    session.open(folder);

    EXPECT_EQ(session.rig.statusBar->status(), QStringLiteral("Repository could not be opened"));
    EXPECT_EQ(session.rig.statusBar->errorMessage(), unopenable.error);
    // The current repository has no snapshot, so the shared pointer is null.
    EXPECT_FALSE(session.shown());
    EXPECT_EQ(session.session.path(), folder) << "Refresh retries it";
    EXPECT_FALSE(session.session.current().isReading());
    EXPECT_EQ(session.session.watcher().status(), QString());
    EXPECT_EQ(session.remembered(), QString());
}

// Three ways to fail, each with its own text: a repository without a working tree, a path that was
// never created, and an existing folder that holds no repository.
INSTANTIATE_TEST_SUITE_P(Folders, RepositorySessionUnopenableTest,
    testing::Values(
        UnopenableCase { "bare",
            [](const QTemporaryDir& temporary) {
                const QString folder = temporary.path() + QStringLiteral("/bare.git");
                TestRepository::runGit(temporary.path(), { QStringLiteral("init"), QStringLiteral("--bare"), folder });
                return folder;
            },
            QStringLiteral("Bare repositories have no working tree and are not supported. Open a working copy.") },
        UnopenableCase { "missing",
            [](const QTemporaryDir& temporary) { return temporary.path() + QStringLiteral("/gone"); },
            QStringLiteral("This folder is no longer available. Open an existing local folder.") },
        UnopenableCase { "notARepository", [](const QTemporaryDir& temporary) { return temporary.path(); },
            QStringLiteral("This folder is not a Git repository. Choose an existing working copy.") }),
    [](const testing::TestParamInfo<UnopenableCase>& info) { return std::string(info.param.name); });

// Two opens overlap and the later one wins, whatever the order in which their reads end. The
// result of the first one must reach neither the status line nor the settings file.
TEST(RepositorySessionTest, OpeningASecondFolderWhileTheFirstIsReadShowsOnlyTheSecond)
{
    TestRepository first;
    first.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    first.write(QStringLiteral("a.txt"), "two\n");
    const TestRepository second = stagedAndUnstaged();
    Session session;
    StatusLines lines(*session.rig.statusBar);

    // A QCoro task starts running when it is called, so the first read is under way here although
    // nothing waits for it yet.
    QCoro::Task<> opening = session.session.loadAsync(first.root(), false);
    session.open(second.root());
    // Without this wait the checks could run before the first open had ended, and a late result of
    // it would go unnoticed.
    awaitOnThisThread(std::move(opening));

    // The progress text is there once for two opens. The first repository has one changed file and
    // nothing added, so "0 staged · 1 unstaged" in this list would be its dropped result showing
    // through.
    EXPECT_EQ(
        lines.lines, QStringList({ QStringLiteral("Opening repository…"), QStringLiteral("1 staged · 1 unstaged") }));
    EXPECT_EQ(session.rig.statusBar->errorMessage(), QString());
    ASSERT_TRUE(session.shown());
    EXPECT_EQ(session.shown()->root, second.root());
    EXPECT_EQ(session.session.path(), second.root());
    EXPECT_EQ(session.remembered(), second.root());
}

struct CancelCase {
    const char* name;
    // Used twice: it decides whether the repository is opened beforehand, and it is passed on to
    // loadAsync as its second argument.
    bool refresh;
    QString status;
};

void PrintTo(const CancelCase& cancel, std::ostream* out)
{
    *out << cancel.name;
}

class RepositorySessionCancelTest : public testing::TestWithParam<CancelCase> { };

// The cancel comes through the application's registry and not through the session, and it is
// reported as a status, not as an error.
TEST_P(RepositorySessionCancelTest, ACancelFromTheApplicationStopsTheReadAndSaysSo)
{
    const CancelCase& cancel = GetParam();
    const TestRepository repository = stagedAndUnstaged();
    Session session;
    if (cancel.refresh)
        session.open(repository.root());
    // Null in the "open" case, where nothing has been opened yet, and the opened snapshot in the
    // "refresh" case. The same comparison further down serves both.
    const Snapshot before = session.shown();

    QCoro::Task<> loading = session.session.loadAsync(repository.root(), cancel.refresh);
    // The flag is already set when loadAsync returns its task, so a caller can rely on it without
    // running the event loop first.
    EXPECT_TRUE(session.session.current().isReading());
    session.applicationCancel.cancelAll();
    awaitOnThisThread(std::move(loading));

    EXPECT_EQ(session.rig.statusBar->status(), cancel.status);
    EXPECT_EQ(session.rig.statusBar->errorMessage(), QString());
    EXPECT_EQ(session.shown(), before) << "the previous snapshot stays";
    // The path is kept after a cancelled first open too, which is what lets Refresh retry the
    // folder.
    EXPECT_EQ(session.session.path(), repository.root());
    EXPECT_FALSE(session.session.current().isReading());
}

INSTANTIATE_TEST_SUITE_P(Reads, RepositorySessionCancelTest,
    testing::Values(CancelCase { "open", false, QStringLiteral("Opening canceled · choose Refresh to retry") },
        CancelCase { "refresh", true, QStringLiteral("Refresh canceled · showing the previous status") }),
    [](const testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// A refresh started by hand keeps the root object and replaces what it shows. It also resets
// needsReview and the write details, both set by hand below so that there is something to clear.
TEST(RepositorySessionTest, ARefreshShowsTheNewStatusAndClearsTheReviewAndTheWriteDetails)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    Session session;
    session.open(repository.root());
    Repository* const opened = session.session.currentObject();
    EXPECT_EQ(session.rig.statusBar->status(), QStringLiteral("Working tree clean"));
    session.session.current().setNeedsReview(true);
    session.rig.statusBar->setWriteDetails(QStringLiteral("git said something"));
    repository.write(QStringLiteral("a.txt"), "two\n");
    StatusLines lines(*session.rig.statusBar);

    session.refresh();

    // Only the first text and the final status are compared; the texts in between are left open.
    EXPECT_EQ(lines.lines.first(), QStringLiteral("Refreshing repository…"));
    EXPECT_EQ(session.rig.statusBar->status(), QStringLiteral("0 staged · 1 unstaged"));
    // The same object as after the open, so pointers and connections to the root outlive a
    // refresh.
    EXPECT_EQ(session.session.currentObject(), opened) << "a refresh keeps the root";
    EXPECT_FALSE(session.session.current().needsReview());
    EXPECT_EQ(session.rig.statusBar->writeDetails(), QString());
}

// With no path there is nothing to read: the call ends without touching the status line, and the
// one presented repository is the empty one from the start.
TEST(RepositorySessionTest, RefreshWithoutAFolderReadsNothing)
{
    Session session;
    StatusLines lines(*session.rig.statusBar);

    session.refresh();

    EXPECT_EQ(lines.lines, QStringList());
    EXPECT_EQ(session.presented.size(), 1U);
    EXPECT_FALSE(session.session.canRefresh());
    EXPECT_FALSE(session.session.canClose());
}

// The closed signal is raised while the workspace still has its repository, so receivers can still
// use it. Only afterwards is the workspace emptied and the folder removed from the settings.
TEST(RepositorySessionTest, ClosingSaysSoBeforeTheRepositoryIsClosedAndForgetsTheFolder)
{
    const TestRepository repository = stagedAndUnstaged();
    Session session;
    session.open(repository.root());
    session.rig.statusBar->setErrorMessage(QStringLiteral("An old error."));
    // Begins as false, so the check fails in two cases: when the signal comes too late and when it
    // does not come at all.
    bool openWhenClosed = false;
    QObject::connect(&session.session, &RepositorySession::closed,
        [&] { openWhenClosed = session.rig.workspace->state()->current() != nullptr; });

    awaitOnThisThread(session.session.closeRepositoryAsync());

    EXPECT_TRUE(openWhenClosed);
    EXPECT_EQ(session.rig.workspace->state()->current(), nullptr);
    EXPECT_EQ(session.rig.statusBar->status(), QStringLiteral("Repository closed"));
    EXPECT_EQ(session.rig.statusBar->errorMessage(), QString());
    EXPECT_EQ(session.session.path(), std::nullopt);
    EXPECT_FALSE(session.shown());
    // The empty repository from the start, the opened one, and a new empty one that takes its
    // place after the close.
    EXPECT_EQ(session.presented.size(), 3U);
    EXPECT_EQ(session.session.watcher().status(), QString());
    EXPECT_EQ(session.remembered(), QString());
}

// A request made while a write is running. Both kinds must come to nothing, so one test body
// serves them.
struct WritingCase {
    const char* name;
    // The second argument is a folder other than the open one. The "close" case ignores it.
    std::function<QCoro::Task<>(RepositorySession&, const QString& other)> act;
};

void PrintTo(const WritingCase& writing, std::ostream* out)
{
    *out << writing.name;
}

class RepositorySessionWritingTest : public testing::TestWithParam<WritingCase> { };

// A request refused during a write ends its task normally, leaves no text behind and is not kept
// for later: path, root and remembered folder are the same afterwards.
TEST_P(RepositorySessionWritingTest, WhileAWriteRunsNothingElseBeginsAndLiveRefreshWaits)
{
    const TestRepository repository = stagedAndUnstaged();
    const TestRepository other;
    Session session;
    session.open(repository.root());
    const Snapshot shown = session.shown();
    Repository& current = session.session.current();

    // Setting the flag by hand stands for a running write; no git command is started. Watching
    // pauses within this call, as the next line checks it without running the event loop.
    current.setIsWriting(true);
    EXPECT_EQ(session.session.watcher().status(), QString());
    EXPECT_FALSE(session.session.canClose());
    StatusLines lines(*session.rig.statusBar);
    // If the request waited for the write to end, this would never return, because the flag is
    // only cleared further down.
    awaitOnThisThread(GetParam().act(session.session, other.root()));

    EXPECT_EQ(lines.lines, QStringList());
    EXPECT_EQ(session.session.currentObject(), &current);
    EXPECT_EQ(session.shown(), shown);
    EXPECT_EQ(session.session.path(), repository.root());
    EXPECT_EQ(session.remembered(), repository.root());
    // Clearing the flag resumes watching within the call as well, with no new open or refresh
    // needed.
    current.setIsWriting(false);
    EXPECT_EQ(session.session.watcher().status(), QStringLiteral("Watching for changes"));
}

INSTANTIATE_TEST_SUITE_P(Requests, RepositorySessionWritingTest,
    testing::Values(
        WritingCase {
            "open", [](RepositorySession& session, const QString& other) { return session.loadAsync(other, false); } },
        WritingCase {
            "close", [](RepositorySession& session, const QString&) { return session.closeRepositoryAsync(); } }),
    [](const testing::TestParamInfo<WritingCase>& info) { return std::string(info.param.name); });

// The message of a finished action stays readable until the counts really differ: a live update
// compares its new text with the previous status text before it writes to the line.
TEST(RepositorySessionTest, ALiveUpdateReplacesTheStatusLineOnlyWhenItsTextChanged)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    repository.write(QStringLiteral("a.txt"), "two\n");
    Session session;
    session.open(repository.root());
    const Snapshot opened = session.shown();
    session.rig.statusBar->setStatus(QStringLiteral("Tag v1 created."));

    // The file was already changed, so the text for this snapshot is "0 staged · 1 unstaged" again
    // and the tag message has to stay.
    repository.write(QStringLiteral("a.txt"), "three\n");
    // Runs the event loop until the watcher has brought a new snapshot. The pointers are compared,
    // so a new snapshot with equal contents counts as well.
    ASSERT_TRUE(runUntil([&] { return session.shown() != opened; }));
    EXPECT_EQ(session.rig.statusBar->status(), QStringLiteral("Tag v1 created."));

    // Now the text does change: a.txt and the untracked b.txt make two unstaged files, and the tag
    // message gives way.
    repository.write(QStringLiteral("b.txt"), "new\n");
    ASSERT_TRUE(runUntil([&] { return session.shown()->files.size() == 2; }));
    EXPECT_EQ(session.rig.statusBar->status(), QStringLiteral("0 staged · 2 unstaged"));
    EXPECT_EQ(session.session.watcher().status(), QStringLiteral("Watching for changes"));
}

TEST(RepositorySessionTest, APolledRepositorySaysSo)
{
    const TestRepository repository = stagedAndUnstaged();
    // Makes the rig poll, so the session has to report checking at intervals in place of watching.
    Session session({ .polling = true });
    session.open(repository.root());

    // The text may arrive some time after the open has ended, so it is waited for and not checked
    // once.
    ASSERT_TRUE(runUntil([&] {
        return session.session.watcher().status() == QStringLiteral("Checking every 5 seconds · watcher unavailable");
    }));
}

// The refreshed status is shown first and the outcome last. The other way round, the counts would
// at once cover the message about the commit.
TEST(RepositorySessionTest, ACommitIsPublishedThroughTheSessionBeforeItsOutcomeIsShown)
{
    const TestRepository repository = stagedAndUnstaged();
    Session session;
    session.open(repository.root());
    // Held across the commit: the refresh that follows keeps the root, so this is still the model
    // on show afterwards.
    StatusModel& status = session.session.current().status();
    ASSERT_TRUE(status.canCommit(QStringLiteral("msg")));
    StatusLines lines(*session.rig.statusBar);

    const Settled<std::optional<GitWriteResult>> committed
        = awaitOnThisThread(status.commitAsync(QStringLiteral("msg")));

    ASSERT_FALSE(committed.failure);
    // Two levels: the task must have delivered a value, and the optional inside it must hold a
    // result.
    ASSERT_TRUE(committed.value && *committed.value);
    EXPECT_EQ(repository.git({ QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%B") }).text(),
        QStringLiteral("msg"));
    // The last three texts only. The middle one is the new snapshot: b.txt went into the commit,
    // which takes staged from 1 to 0, while the change in a.txt stays unstaged.
    EXPECT_EQ(lines.lines.mid(lines.lines.size() - 3),
        QStringList({ QStringLiteral("Committing staged content…"), QStringLiteral("0 staged · 1 unstaged"),
            QStringLiteral("Commit created from staged content.") }));
    EXPECT_EQ(session.shown()->head, repository.head());
    EXPECT_EQ(status.staged().count(), 0);
    EXPECT_EQ(session.rig.statusBar->errorMessage(), QString());
    EXPECT_EQ(session.session.watcher().status(), QStringLiteral("Watching for changes"));
}

// Stopping differs from cancelling: a cancelled refresh writes a text about it, a stopped one
// leaves the line as it was.
TEST(RepositorySessionTest, AfterStopARunningRefreshShowsNothingAndLiveRefreshStaysStopped)
{
    const TestRepository repository = stagedAndUnstaged();
    Session session;
    session.open(repository.root());
    const Snapshot opened = session.shown();
    // A third changed file, so the refresh has something new to show if its result were let
    // through.
    repository.write(QStringLiteral("c.txt"), "new\n");

    QCoro::Task<> refreshing = session.session.refreshAsync();
    // Called after the refresh has begun and before its task is awaited, so the read ends in a
    // session that has already stopped.
    session.session.stop();
    awaitOnThisThread(std::move(refreshing));

    EXPECT_TRUE(session.session.current().isRetired());
    EXPECT_EQ(session.shown(), opened);
    // The progress text from the start of the refresh is the last one written; neither new counts
    // nor "Refresh canceled" follow it.
    EXPECT_EQ(session.rig.statusBar->status(), QStringLiteral("Refreshing repository…"));
    EXPECT_EQ(session.rig.statusBar->errorMessage(), QString());
    EXPECT_EQ(session.session.watcher().status(), QString());
}

struct RestoreCase {
    const char* name;
    // Another folder is opened while the remembered one is read.
    bool openedMeanwhile;
};

void PrintTo(const RestoreCase& restore, std::ostream* out)
{
    *out << restore.name;
}

class RepositorySessionRestoreTest : public testing::TestWithParam<RestoreCase> { };

// A restore gives way to an open made by the user in the meantime, on the screen and in the
// settings file.
TEST_P(RepositorySessionRestoreTest, RestoringOpensTheRememberedFolderUnlessTheUserOpenedAnother)
{
    const RestoreCase& restore = GetParam();
    const TestRepository remembered = stagedAndUnstaged();
    TestRepository other;
    other.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    Session session;
    // Puts the folder into the store the session itself reads from, and waits, so that it is saved
    // before the restore begins.
    awaitOnThisThread(session.rig.shell.lastRepositoryStore->saveAsync(
        LastRepositorySettings { .lastRepository = remembered.root() }, {}));

    QCoro::Task<> restoring = session.session.restoreAsync({});
    // This open runs to its end while the restore is still pending. The wait below then lets the
    // restore finish, so a late result of it would be seen.
    if (restore.openedMeanwhile)
        session.open(other.root());
    awaitOnThisThread(std::move(restoring));

    const QString expected = restore.openedMeanwhile ? other.root() : remembered.root();
    ASSERT_TRUE(session.shown());
    EXPECT_EQ(session.shown()->root, expected);
    EXPECT_EQ(session.remembered(), expected);
    EXPECT_EQ(session.rig.statusBar->notice(), QString());
}

INSTANTIATE_TEST_SUITE_P(Restores, RepositorySessionRestoreTest,
    testing::Values(RestoreCase { "alone", false }, RestoreCase { "afterAnotherOpen", true }),
    [](const testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// A restore finds the remembered folder in the store already: its file is left as it was (no write and no flush to the
// disk before the open is done); an open of another folder, and of the first one again, writes it each time.
TEST(RepositorySessionTest, RestoringTheRememberedFolderLeavesItsFileUnwritten)
{
    const TestRepository remembered = stagedAndUnstaged();
    TestRepository other;
    other.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    Session session;
    awaitOnThisThread(session.rig.shell.lastRepositoryStore->saveAsync(
        LastRepositorySettings { .lastRepository = remembered.root() }, {}));
    // A write puts a new file in the old one's place.
    const auto fileNumber = [&session] {
        // The word struct is needed here, since stat is also the name of the function called on
        // the next line.
        struct stat info { };
        // Zero stands for a file that could not be examined. The assertion on the first value
        // rules it out, so two failed calls cannot pass as an unchanged file.
        return ::stat(QFile::encodeName(session.rig.settingsFile()).constData(), &info) == 0 ? info.st_ino : ino_t {};
    };
    const ino_t before = fileNumber();
    ASSERT_NE(before, ino_t {});

    QCoro::Task<> restoring = session.session.restoreAsync({});
    awaitOnThisThread(std::move(restoring));
    ASSERT_TRUE(session.shown());
    EXPECT_EQ(session.shown()->root, remembered.root());
    // The same inode number means the file was not replaced. Comparing the contents could not show
    // this, as a rewrite would store the same folder.
    EXPECT_EQ(fileNumber(), before);
    EXPECT_EQ(session.remembered(), remembered.root());

    session.open(other.root());
    // The new file exists beside the old one before it takes its place, so the two numbers must
    // differ.
    EXPECT_NE(fileNumber(), before);
    EXPECT_EQ(session.remembered(), other.root());
    session.open(remembered.root());
    // Only the contents are compared this time: after two replacements the file system may hand
    // out the first number again.
    EXPECT_EQ(session.remembered(), remembered.root());
    EXPECT_EQ(session.rig.statusBar->notice(), QString());
}

// The repository list is secondary to the open: a failure to record leads to a notice, while the
// status, the error message and the watching stay as after a successful open.
TEST(RepositorySessionTest, AListThatCannotRecordTheOpenGivesANoticeAndTheRepositoryStaysOpen)
{
    const TestRepository repository = stagedAndUnstaged();
    Session session;
    Snapshot recorded;
    session.session.setRecordOpened([&](Snapshot snapshot, CancellationToken) -> QCoro::Task<> {
        recorded = snapshot;
        throw IOException(QStringLiteral("The list is locked."));
        // Never reached, but it makes the lambda a coroutine. The exception is then kept in the
        // task and thrown where the task is awaited, not at the plain call.
        co_return;
    });

    session.open(repository.root());

    // The recorder was given the very snapshot that is on show, not a second read of the folder.
    EXPECT_EQ(recorded, session.shown());
    EXPECT_EQ(session.rig.statusBar->notice(),
        QStringLiteral("Repository opened, but the repository list could not be updated."));
    EXPECT_EQ(session.rig.statusBar->status(), QStringLiteral("1 staged · 1 unstaged"));
    EXPECT_EQ(session.rig.statusBar->errorMessage(), QString());
    EXPECT_EQ(session.session.watcher().status(), QStringLiteral("Watching for changes"));
}

// A close followed at once by the shut-down (the window closed right after Ctrl+W) still forgets the location, so the
// next start opens nothing.
TEST(RepositorySessionCloseTest, AShutDownRightAfterACloseStillForgetsTheLocation)
{
    const TestRepository repository = stagedAndUnstaged();
    Session session;
    session.open(repository.root());
    // Makes sure there is something to forget; otherwise the empty result at the end would prove
    // nothing.
    ASSERT_EQ(session.remembered(), repository.root());
    QCoro::Task<> closing = session.session.closeRepositoryAsync();
    // Arrives while the close is still pending. It drops what other reads would show, but the
    // removal of the remembered folder must still be carried out.
    session.session.stop();
    awaitOnThisThread(std::move(closing));
    EXPECT_EQ(session.remembered(), QString());
    EXPECT_EQ(session.rig.statusBar->notice(), QString());
}

} // namespace RepositorySessionTesting
