// The workbench over the real shell: its start-up (layout, git check, last repository), the Cancel command's
// reach, refusing to close while a write runs, and following each new repository.

#include "Application/Shell/Workbench.h"

#include "Application/Coordination/AsyncCompletion.h"

#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Live/SessionRig.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Live/StatusModel.h"
#include "Application/Sync/RemotesModel.h"
#include "Desktop/Composition/AccountServicePort.h"
#include "Desktop/Composition/LastRepositoryStorePort.h"
#include "Desktop/Composition/LayoutStorePort.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Orvo::Tests {
namespace {

using Application::CancelRegistry;
using Application::Repository;
using Application::RepositoryServices;
using Application::Workbench;
using namespace Qt::StringLiterals;

// Drives a Workbench built on a SessionRig's real shell services, with settings files that the
// tests can write beforehand. WorkbenchRig collects the repositories presented to its attach
// callback, so a test prepares the files, calls start() and compares the presented objects with
// current(). Opening a repository replaces the Repository object, so the expectations are about
// which object is current as well as what it holds. Notices are read from the status bar that the
// workbench and the rig share. One test builds its workbench by hand, because it has to destroy it
// while a start is still waiting.
class WorkbenchRig {
public:
    WorkbenchRig()
    {
        // attach presents the current, still empty repository at once, so presented already holds
        // one entry before any start.
        workbench.attach([this](Repository& repository) { presented.push_back(&repository); });
    }
    ~WorkbenchRig()
    {
        // The order matters: stop first, then wait for the disposal, while the services in rig and
        // the presented list that the callback writes to are still alive.
        workbench.stop();
        awaitOnThisThread(workbench.disposeAsync());
    }
    // The attach callback holds this, so a copy's workbench would have no callback into the copy's
    // own list.
    WorkbenchRig(const WorkbenchRig&) = delete;
    WorkbenchRig& operator=(const WorkbenchRig&) = delete;

    QString settingsFolder() const { return QFileInfo(rig.settingsFile()).absolutePath(); }
    // Remembers the folder as the last repository, as a previous run would have.
    void remember(const QString& folder) const
    {
        QDir().mkpath(settingsFolder());
        QFile file(rig.settingsFile());
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("settings.json could not be written");
        // The path goes into the JSON text as it is, without escaping, so it must not contain a
        // quote or a backslash.
        file.write(R"({"LastRepository": ")" + folder.toUtf8() + R"("})");
    }
    // A layout file that does not parse.
    void breakLayout() const
    {
        QDir().mkpath(settingsFolder());
        // The layout has its own file beside the settings, so breaking it leaves the remembered
        // repository readable.
        QFile file(rig.settingsFile() + u".diff.json"_s);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("the layout file could not be written");
        file.write("{ not json");
    }
    // With an empty check the start goes straight on to the restore. The result is false when the
    // check says no and when the workbench was started before.
    bool start(Workbench::StartCheck check = {}) { return valueOf(workbench.startAsync({}, std::move(check))); }
    // Ask again after each opening: a reference taken earlier still names the repository that was
    // replaced.
    Repository& current() { return workbench.session().current(); }

    SessionRig rig;
    Workbench workbench { RepositoryServices { .workspace = rig.workspace,
                              .statusBar = rig.statusBar,
                              .dispatcher = rig.shell.viewDispatcher },
        rig.shell.lastRepositoryStore, rig.shell.accountPort, rig.shell.layoutStore,
        Application::CatalogServices::of(rig.shell.repositoryCatalog) };
    // Plain pointers that own nothing: entries before the last may name replaced repositories, so
    // compare addresses instead of reading through them.
    std::vector<Repository*> presented;
};

TestRepository committed()
{
    TestRepository repository;
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    return repository;
}

TEST(WorkbenchTest, StartsOnceRestoringTheLastRepository)
{
    const TestRepository repository = committed();
    WorkbenchRig rig;
    rig.remember(repository.root());
    ASSERT_EQ(rig.presented.size(), 1U);
    EXPECT_FALSE(rig.presented.front()->hasRepository());

    EXPECT_TRUE(rig.start());
    EXPECT_TRUE(rig.current().hasRepository());
    EXPECT_EQ(rig.presented.back(), &rig.current());

    // A second start does nothing at all, not even load the layout again.
    rig.breakLayout();
    bool checked = false;
    EXPECT_FALSE(rig.start([&checked](Domain::CancellationToken) -> QCoro::Task<bool> {
        checked = true;
        co_return true;
    }));
    EXPECT_FALSE(checked);
    // A second load of the broken layout file would have left its notice here, so the empty text
    // shows that the file was not read again.
    EXPECT_EQ(rig.rig.statusBar->notice(), QString());
}

TEST(WorkbenchTest, AStartCheckThatSaysNoLoadsTheLayoutButRestoresNothing)
{
    const TestRepository repository = committed();
    WorkbenchRig rig;
    rig.remember(repository.root());
    rig.breakLayout();

    EXPECT_FALSE(rig.start([](Domain::CancellationToken) -> QCoro::Task<bool> { co_return false; }));

    EXPECT_FALSE(rig.current().hasRepository());
    // Still just the entry from attach: a refused check presents no further repository.
    EXPECT_EQ(rig.presented.size(), 1U);
    EXPECT_EQ(rig.rig.statusBar->notice(), u"Saved diff layout could not be loaded. Using the default layout."_s);
}

// The window can close, and the workbench go, while the start still waits for its check: the start then ends
// without touching the workbench.
TEST(WorkbenchTest, AStartOutlivedByItsWorkbenchEndsWithoutTouchingIt)
{
    const TestRepository repository = committed();
    SessionRig rig;
    auto workbench = std::make_unique<Workbench>(
        RepositoryServices {
            .workspace = rig.workspace, .statusBar = rig.statusBar, .dispatcher = rig.shell.viewDispatcher },
        rig.shell.lastRepositoryStore, rig.shell.accountPort, rig.shell.layoutStore,
        Application::CatalogServices::of(rig.shell.repositoryCatalog));
    workbench->attach([](Repository&) {});
    const auto gate = std::make_shared<Application::AsyncCompletion>();
    bool checking = false;
    QCoro::Task<bool> start
        = workbench->startAsync({}, [gate, &checking](Domain::CancellationToken) -> QCoro::Task<bool> {
              checking = true;
              // Nothing captured is used after this wait, so the check can resume even if the
              // closure that started it is gone by then.
              QCoro::Task<> waiting = gate->waitAsync();
              co_await std::move(waiting);
              co_return true;
          });
    // The start has to be suspended inside its check before the workbench goes; otherwise the test
    // would not reach the case it is about.
    ASSERT_TRUE(runUntil([&] { return checking; }));
    workbench->stop();
    awaitOnThisThread(workbench->disposeAsync());
    workbench.reset();

    // The check answers yes only now, after the workbench is destroyed. A start that took this as
    // leave to restore would use freed memory, so it has to notice the end and give false.
    gate->complete();
    EXPECT_FALSE(valueOf(std::move(start)));
}

// Opening clears the notice; the start-up puts the layout's notice back in front of the restore's own.
TEST(WorkbenchTest, TheLayoutNoticeSurvivesTheRestoreAheadOfTheRestoresNotice)
{
    const TestRepository repository = committed();
    for (const bool restoreNotice : { false, true }) {
        SCOPED_TRACE(restoreNotice ? "with a notice of the restore" : "without");
        WorkbenchRig rig;
        rig.remember(repository.root());
        rig.breakLayout();
        if (restoreNotice)
            rig.workbench.session().setRecordOpened(
                [](std::shared_ptr<const Domain::RepositorySnapshot>, Domain::CancellationToken) -> QCoro::Task<> {
                    throw std::runtime_error("the repository list is not writable");
                    // Not reached, but it makes the lambda a coroutine: the exception is then
                    // stored in the task and surfaces when that is awaited, not at the call.
                    co_return;
                });

        EXPECT_TRUE(rig.start());

        // Failing to record the repository does not undo its opening; it just adds a notice.
        EXPECT_TRUE(rig.current().hasRepository());
        EXPECT_EQ(rig.rig.statusBar->notice(),
            restoreNotice ? u"Saved diff layout could not be loaded. Using the default layout. Repository opened, "
                            u"but the repository list could not be updated."_s
                          : u"Saved diff layout could not be loaded. Using the default layout."_s);
    }
}

TEST(WorkbenchTest, RefusesToCloseOnlyWhileAWriteRuns)
{
    TestRepository repository = committed();
    // The commit waits in its hook until the test lets it go.
    const QString gate = repository.root() + u"/../release-commit"_s;
    // The hook leaves commit-started in the git folder as a sign that it runs, then polls for the
    // gate file. The gate lies outside the working tree, so it does not show up there as an
    // untracked file.
    makeExecutable(repository.gitDir() + u"/hooks/pre-commit"_s,
        "#!/bin/sh\ntouch \"$(git rev-parse --git-dir)/commit-started\"\nwhile [ ! -e \"" + gate.toUtf8()
            + "\" ]; do sleep 0.05; done\n");
    repository.write(u"a.txt"_s, "b\n");
    // The change is staged before the start, so the commit has content and the first status read
    // already sees it.
    repository.git({ u"add"_s, u"a.txt"_s });
    WorkbenchRig rig;
    rig.remember(repository.root());
    ASSERT_TRUE(rig.start());

    EXPECT_FALSE(rig.workbench.refusesToClose());
    EXPECT_EQ(rig.rig.statusBar->notice(), QString());

    auto committing = rig.current().status().commitAsync(u"Second"_s);
    // Waiting for the hook's sign, not for a fixed time, makes sure that git is in the middle of
    // the commit when closing is tried.
    ASSERT_TRUE(runUntil([&repository] { return QFileInfo::exists(repository.gitDir() + u"/commit-started"_s); }))
        << rig.rig.statusBar->status().toStdString() << rig.rig.statusBar->errorMessage().toStdString();
    // Asking has a side effect: a refusal also puts up the notice checked next, while the question
    // asked when idle left it empty.
    EXPECT_TRUE(rig.workbench.refusesToClose());
    EXPECT_EQ(rig.rig.statusBar->notice(),
        u"A Git operation is running. Wait for its result, or press Cancel and wait for verification before "
        u"closing."_s);

    // Creating the file is enough, since the hook tests for its existence and not its content.
    QFile(gate).open(QIODevice::WriteOnly);
    awaitOnThisThread(std::move(committing));
    EXPECT_FALSE(rig.workbench.refusesToClose());
    EXPECT_EQ(repository.git({ u"log"_s, u"-1"_s, u"--format=%s"_s }).text(), u"Second"_s);
    QFile::remove(gate);
}

TEST(WorkbenchTest, CancelIsOfferedWhileTheRepositoryReadsAndFollowsTheNewRepository)
{
    const TestRepository repository = committed();
    WorkbenchRig rig;
    QSignalSpy changed(&rig.workbench.cancelRegistry(), &CancelRegistry::changed);
    Repository& empty = rig.current();

    // Reading alone offers Cancel, though nothing registered can cancel.
    empty.setIsReading(true);
    EXPECT_TRUE(rig.workbench.canCancel());
    // The two answers differ on purpose: the workbench adds the repository's reading state to what
    // its registry reports.
    EXPECT_FALSE(rig.workbench.cancelRegistry().canCancel());
    EXPECT_GE(changed.count(), 1);
    empty.setIsReading(false);
    EXPECT_FALSE(rig.workbench.canCancel());

    awaitOnThisThread(rig.workbench.session().loadAsync(repository.root(), false));
    Repository& opened = rig.current();
    ASSERT_NE(&opened, &empty);
    EXPECT_EQ(rig.presented.back(), &opened);

    // Only the new repository's registry reaches the Cancel command now.
    changed.clear();
    opened.cancelRegistry().notifyChanged();
    EXPECT_EQ(changed.count(), 1);
    opened.setIsReading(true);
    // The second signal comes from the reading state of the opened repository, which the workbench
    // follows as well as its registry.
    EXPECT_EQ(changed.count(), 2);
    opened.setIsReading(false);
}

// Another account may reach the remote now: the open repository reads its sync state again, then the workbench
// tells the view layer; after stop nothing follows the accounts any more.
TEST(WorkbenchTest, AnEditedAccountListRereadsTheSyncStateUntilStopped)
{
    const TestRepository remote = TestRepository::bare();
    TestRepository repository = committed();
    repository.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.root() });
    // Pushing with -u gives the branch an upstream, so there is a sync state to read.
    repository.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"HEAD"_s });
    WorkbenchRig rig;
    rig.remember(repository.root());
    ASSERT_TRUE(rig.start());
    Application::RemotesModel& remotes = rig.current().remotes();
    // The read begun by the opening must be over first, or the isReading() below could be that one
    // and prove nothing about the edit.
    ASSERT_TRUE(runUntil([&remotes] { return remotes.canReread(); }));
    QSignalSpy edited(&rig.workbench, &Workbench::accountsEdited);

    rig.workbench.accounts().announceEdited();

    // No events run in between, so the read has to begin within announceEdited itself.
    EXPECT_TRUE(remotes.isReading());
    EXPECT_EQ(edited.count(), 1);
    ASSERT_TRUE(runUntil([&remotes] { return !remotes.isReading(); }));
    EXPECT_TRUE(remotes.overview().state);

    rig.workbench.stop();
    rig.workbench.accounts().announceEdited();
    EXPECT_EQ(edited.count(), 1);
    // The state read above is gone as well, so nothing stale stays on show after the stop.
    EXPECT_FALSE(remotes.overview().state);
}

// The restored repository is recorded in the repository list, as every opened one is.
TEST(WorkbenchTest, TheRestoredRepositoryIsRecordedInTheRepositoryList)
{
    const TestRepository repository = committed();
    WorkbenchRig rig;
    rig.remember(repository.root());

    ASSERT_TRUE(rig.start());

    QFile list(rig.settingsFolder() + u"/repositories.json"_s);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // The list holds the canonical path, so a root reached through a symbolic link, as temporary
    // folders can be, is resolved before the search.
    EXPECT_TRUE(list.readAll().contains(QDir(repository.root()).canonicalPath().toUtf8()));
}

} // namespace
} // namespace Orvo::Tests
