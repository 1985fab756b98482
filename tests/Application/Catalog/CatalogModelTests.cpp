// The repository list page's model over the shell as the application composes it: the real catalog adapter (list
// file, probe, git init and clone through the real git), the real account service, the real repository session and
// status bar, with settings in a temporary application data folder.

#include "Application/Catalog/CatalogModel.h"

#include "Application/Coordination/CancelRegistry.h"
#include "Application/Live/SessionRig.h"
#include "Application/Live/StatusBarState.h"
#include "Desktop/Composition/LastRepositoryStorePort.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Domain/Catalog/RepositoryEntry.h"
#include "Infrastructure/Accounts/AccountService.h"
#include "Infrastructure/Accounts/Providers/ProviderTestSupport.h"
#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"
#include "Support/FakeProviderServer.h"
#include "Support/Files.h"
#include "Support/StandInPrograms.h"
#include "Support/TaskOutcomes.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::CatalogModel;
using Application::CatalogServices;
using Application::LocalRepository;
using Domain::CatalogAddition;
using Domain::CatalogAdditionOutcome;
using Domain::CloneResult;
using Domain::RepositoryEntry;
using Domain::RepositoryLinkStatus;
using namespace Qt::StringLiterals;

// The page's model over the shell's own services, its session and the application's cancel registry.
class Page {
public:
    // The catalog adapter (and with it the accounts) is the shell's own unless one is given.
    explicit Page(std::shared_ptr<Desktop::RepositoryCatalogPort> catalog = nullptr)
        : catalogPort(catalog ? std::move(catalog) : rig.shell.repositoryCatalog)
        , accountsModel(catalogPort)
        , model(CatalogServices::of(catalogPort), accountsModel, services, session, applicationCancel)
    {
        // Without this hook a repository opened through the session itself would not reach the
        // list: the session hands each opened snapshot to the model, which records it. The lambda
        // captures this, so the page has to stay at one address, which the deleted copy operations
        // ensure.
        session.setRecordOpened([this](auto snapshot, Domain::CancellationToken token) {
            return model.recordOpenedAsync(std::move(snapshot), std::move(token));
        });
    }
    // The model is declared after the session and so is destroyed before it. Waiting for the
    // session to be disposed first keeps its recording callback from reaching a model that is
    // gone.
    ~Page() { awaitOnThisThread(session.disposeAsync()); }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Path of a file in the application's settings folder. Tests also create a folder under such a
    // name to make the real file unreadable or unwritable.
    QString settings(const QString& name) const { return rig.data.path() + u"/Orvo/"_s + name; }
    QString scratch(const QString& name) const { return scratch_.filePath(name); }
    QString scratchFolder() const { return scratch_.path(); }

    // Returns void because ASSERT_EQ needs that. A failed assertion leaves this helper but not the
    // calling test, which goes on with its next line.
    void read() { ASSERT_EQ(failureText(awaitCompletion(model.readAsync()).failure), "none"); }
    // Finds a row by exact comparison of the path text, so a path has to be spelled as the entry
    // stores it. The result is null when nothing matches, and most callers dereference it
    // directly.
    LocalRepository* row(const QString& path) const
    {
        for (LocalRepository* row : model.local().items())
            if (row->entry().path == path)
                return row;
        return nullptr;
    }
    QStringList rowNames() const
    {
        // Keeps the order of the model's rows, so comparisons against this list check the order as
        // well as the names.
        QStringList names;
        for (LocalRepository* row : model.local().items())
            names.append(row->entry().name);
        return names;
    }
    // Blocks this thread until the addition has settled and then dereferences its value, so it
    // suits additions that end with an outcome, refused ones included, and not tasks that fail.
    CatalogAddition add(const QString& path) { return *awaitOnThisThread(model.addAsync(path)).value; }
    bool open(LocalRepository* row) { return *awaitOnThisThread(model.openAsync(row)).value; }

    Application::StatusBarState& statusBar() const { return *rig.statusBar; }

    // Declaration order matters from here on: the services take their parts from the rig, the
    // session takes the services and the cancel registry, and the model takes all of these. Moving
    // a member up would hand an unconstructed object to another constructor.
    SessionRig rig;
    Application::CancelRegistry applicationCancel;
    Application::RepositoryServices services {
        .workspace = rig.workspace, .statusBar = rig.statusBar, .dispatcher = rig.shell.viewDispatcher
    };
    Application::RepositorySession session { services, rig.shell.lastRepositoryStore, [](Application::Repository&) {},
        applicationCancel };
    // Set before the two models below because both are built over it. It is either the port given
    // to the constructor or the rig's own.
    std::shared_ptr<Desktop::RepositoryCatalogPort> catalogPort;
    // The accounts model over the catalog adapter as the remote repository directory.
    Application::AccountsModel accountsModel;
    CatalogModel model;

private:
    QTemporaryDir scratch_;
};

// Every value the message line took, in order.
QStringList messagesOf(CatalogModel& model, const std::function<void()>& act)
{
    QStringList messages;
    // Ties the connection to this call: when the object is destroyed on return, the signal is
    // disconnected and the lambda can no longer touch the local list. A message that arrives after
    // act() has returned is therefore not recorded, so act has to wait for its own work.
    QObject context;
    QObject::connect(&model, &CatalogModel::messageChanged, &context, [&] { messages.append(model.message()); });
    act();
    return messages;
}

// What of the settings folder can be read when the page is first read.
struct ReadCase {
    // The two flags below describe the disk, not the expected result: a false one makes the test
    // put a folder where the settings file belongs.
    std::string name;
    bool listReadable = true;
    bool accountsReadable = true;
    QString message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReadCase& read, std::ostream* out)
{
    *out << read.name;
}

class CatalogReads : public testing::TestWithParam<ReadCase> { };

// Runs one read for each combination of readable and unreadable files and checks the message, the
// rows, the signals and the account groups after it.
TEST_P(CatalogReads, ShowTheRowsInMemoryAndSayWhatCouldNotBeRead)
{
    const ReadCase& read = GetParam();
    const TestRepository work = TestRepository::inFolderNamed(u"app"_s);
    work.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    Page page;
    EXPECT_EQ(page.model.message(),
        u"Select a repository to open it. Add a local repository with New or clone one from an account."_s);
    // A folder listed before, while the list could still be read.
    if (read.listReadable) {
        // Done before the signal handlers below are connected, so the busy changes of the addition
        // do not mix with those of the read. It also leaves the "app added" message that the
        // BothRead case expects to find afterwards.
        page.add(work.root());
    } else {
        // A folder in place of the file makes reading fail whatever rights the test runs with,
        // whereas removed permissions would not stop root. Nothing was added in this branch, so
        // the name is still free.
        ASSERT_TRUE(QDir().mkpath(page.settings(u"repositories.json"_s)));
    }
    if (!read.accountsReadable) {
        // The page already exists at this point, so the case also relies on the accounts file
        // being looked at during the read and not just at construction.
        ASSERT_TRUE(QDir().mkpath(page.settings(u"accounts.json"_s)));
    }
    int checks = 0;
    QObject::connect(&page.model, &CatalogModel::linksChecked, [&] { ++checks; });
    QList<bool> busy;
    QObject::connect(&page.model, &CatalogModel::isBusyChanged, [&] { busy.append(page.model.isBusy()); });

    page.read();

    EXPECT_EQ(page.model.message(), read.message);
    EXPECT_EQ(page.rowNames(), read.listReadable ? QStringList { u"app"_s } : QStringList());
    if (read.listReadable) {
        EXPECT_EQ(page.row(work.root())->status(), RepositoryLinkStatus::Valid);
    }
    // The signal comes once even when the list or the accounts could not be read, so a listener
    // waiting for the end of the check is not left hanging.
    EXPECT_EQ(checks, 1);
    // One rise and one fall for the whole read: the page does not drop out of busy between reading
    // the list and reading the accounts.
    EXPECT_EQ(busy, (QList { true, false }));
    EXPECT_EQ(page.model.accounts(), CatalogModel::Groups());
    // An unreadable accounts file is reported on the message line alone; the account load keeps an
    // empty message in all four cases.
    EXPECT_EQ(page.model.load().message(), QString());
}

// A read without trouble leaves the message line alone, so BothRead expects the text of the
// earlier addition. When both files fail, one combined sentence is expected instead of the second
// failure replacing the first.
INSTANTIATE_TEST_SUITE_P(CatalogModelTest, CatalogReads,
    testing::Values(ReadCase { "BothRead", true, true, u"app added. Choose Open to start working in it."_s },
        ReadCase { "ListUnreadable", false, true,
            u"The repository list could not be read. Check access to the Orvo settings folder, then choose Refresh."_s },
        ReadCase { "AccountsUnreadable", true, false,
            u"Accounts could not be read. Check Settings → Integrations, then choose Refresh."_s },
        ReadCase { "NeitherReadable", false, false,
            u"The repository list and the accounts could not be read. Check access to the Orvo settings folder and "
            u"Settings → Integrations, then choose Refresh."_s }),
    CaseName());

TEST(CatalogModelTest, AddingAndInitializingSayWhatHappened)
{
    const TestRepository work = TestRepository::inFolderNamed(u"app"_s);
    work.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    Page page;
    QDir().mkpath(page.scratch(u"plain"_s));
    // A regular file, used further down as the parent of a folder that therefore cannot be
    // created.
    writeFile(page.scratch(u"file"_s), "x");

    EXPECT_EQ(messagesOf(page.model, [&] { page.add(page.scratch(u"plain"_s)); }),
        QStringList { u"This folder is not a Git repository."_s });
    // The src folder was not created in the work tree, so this takes the path for a folder that
    // does not exist, unlike the plain folder above, which exists without being a repository.
    EXPECT_EQ(messagesOf(page.model, [&] { page.add(work.path(u"src"_s)); }),
        QStringList { u"This folder is no longer available. Choose an existing folder."_s });
    EXPECT_EQ(messagesOf(page.model, [&] { page.add(work.root()); }),
        QStringList { u"app added. Choose Open to start working in it."_s });
    // The same root a second time: the addition is answered with its own message instead of an
    // error or a second row.
    EXPECT_EQ(messagesOf(page.model, [&] { page.add(work.root()); }), QStringList { u"app is already in the list."_s });

    // Connected after the additions, so the list holds just the busy changes of the initialization
    // that follows. It is checked before the failing initialization, which would go on filling it.
    QList<bool> busy;
    QObject::connect(&page.model, &CatalogModel::isBusyChanged, [&] { busy.append(page.model.isBusy()); });
    EXPECT_EQ(messagesOf(page.model, [&] { awaitOnThisThread(page.model.initializeAsync(page.scratch(u"fresh"_s))); }),
        QStringList { u"Initialized an empty repository in fresh. Choose Open to start working in it."_s });
    EXPECT_EQ(busy, (QList { true, false }));
    EXPECT_TRUE(QFileInfo(page.scratch(u"fresh/.git"_s)).isDir());
    // The parent of "inside" is a regular file, so the folder cannot be made and the failure does
    // not depend on permissions.
    EXPECT_EQ(
        messagesOf(page.model, [&] { awaitOnThisThread(page.model.initializeAsync(page.scratch(u"file/inside"_s))); }),
        QStringList { u"Git could not initialize a repository in this folder. Check folder access and your Git "
                      u"installation."_s });
}

TEST(CatalogModelTest, OpeningAMissingFolderOpensNothingAndAValidOneOpensIt)
{
    const TestRepository work = TestRepository::inFolderNamed(u"app"_s);
    work.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    const TestRepository gone = TestRepository::inFolderNamed(u"gone"_s);
    Page page;
    page.add(work.root());
    page.add(gone.root());
    // Removed after it was listed, since a missing folder is refused on adding. The read that
    // follows is what turns the row's status to Missing.
    ASSERT_TRUE(QDir(gone.root()).removeRecursively());
    page.read();

    LocalRepository* missing = page.row(gone.root());
    ASSERT_EQ(missing->status(), RepositoryLinkStatus::Missing);
    EXPECT_FALSE(page.open(missing));
    EXPECT_EQ(page.model.message(), u"Folder not found · move it back or remove this entry"_s);
    // Refusing a missing entry must not leave a half-opened session: no path is set, and the valid
    // row can be opened right after.
    EXPECT_EQ(page.session.path(), std::nullopt);

    EXPECT_TRUE(page.open(page.row(work.root())));
    ASSERT_TRUE(page.session.current().snapshot());
    EXPECT_EQ(page.session.current().snapshot()->root, work.root());
    EXPECT_TRUE(page.model.canOpen());
}

TEST(CatalogModelTest, AFolderThatStoppedBeingARepositorySaysWhyItDidNotOpen)
{
    const TestRepository work = TestRepository::inFolderNamed(u"app"_s);
    work.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    Page page;
    page.add(work.root());
    page.read();
    LocalRepository* row = page.row(work.root());
    ASSERT_TRUE(row->isValid());
    // Only the git folder goes; the work tree stays. No read follows, so the row still counts as
    // valid and the refusal has to come from the attempt to open, not from the row's status.
    ASSERT_TRUE(QDir(work.gitDir()).removeRecursively());

    EXPECT_FALSE(page.open(row));
    EXPECT_EQ(page.model.message(), u"This folder is not a Git repository. Choose an existing working copy."_s);
    // The session reports the failed load on the status bar, and the page repeats that same text,
    // so the two places cannot disagree about the reason.
    EXPECT_EQ(page.model.message(), page.statusBar().errorMessage());
}

TEST(CatalogModelTest, ARepositoryOpenedFromOutsideTheListJoinsIt)
{
    const TestRepository work = TestRepository::inFolderNamed(u"app"_s);
    work.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    Page page;
    page.read();
    EXPECT_EQ(page.rowNames(), QStringList());

    // Goes to the session directly, past the model's own open. The row appears through the
    // recording callback that the page's constructor installs.
    awaitOnThisThread(page.session.loadAsync(work.root(), false));

    EXPECT_EQ(page.rowNames(), QStringList { u"app"_s });
    EXPECT_TRUE(page.row(work.root())->isValid());
}

TEST(CatalogModelTest, RemovingAnEntrySaysSoAtOnceAndAgainWhenTheListCouldNotBeSaved)
{
    // Two repositories, because one is removed while the list can be saved and the other after it
    // no longer can.
    std::vector<TestRepository> repositories;
    for (const QString& name : { u"one"_s, u"two"_s }) {
        repositories.push_back(TestRepository::inFolderNamed(name));
        repositories.back().commitFile(u"a.txt"_s, "a\n", u"first"_s);
    }
    Page page;
    for (const TestRepository& repository : repositories)
        page.add(repository.root());
    page.read();

    EXPECT_EQ(
        messagesOf(page.model, [&] { awaitCompletion(page.model.removeAsync(page.row(repositories.at(0).root()))); }),
        QStringList { u"one was removed from the list. Its folder and files were not changed."_s });
    EXPECT_TRUE(QFileInfo(repositories.at(0).root()).isDir());

    // The list file cannot be written any more.
    ASSERT_TRUE(QFile::remove(page.settings(u"repositories.json"_s)));
    // The file has to be removed first, because a folder cannot be created over it. With a folder
    // under that name the save fails, again regardless of permissions.
    ASSERT_TRUE(QDir().mkpath(page.settings(u"repositories.json"_s)));
    // The first message comes at once, before the outcome of the save is known; the second follows
    // when the save has failed. The row is gone in both cases, as the empty list below shows.
    EXPECT_EQ(
        messagesOf(page.model, [&] { awaitCompletion(page.model.removeAsync(page.row(repositories.at(1).root()))); }),
        (QStringList { u"two was removed from the list. Its folder and files were not changed."_s,
            u"The entry was removed for this session, but the list could not be saved. Check access to the Orvo "
            u"settings folder."_s }));
    EXPECT_EQ(page.rowNames(), QStringList());
}

// A bare remote holding one commit on main, in a folder named shop.git.
TestRepository shopRemote()
{
    // The work repository is local to this function and goes away on return. The push has copied
    // its commit into the remote by then, so the remote stands alone.
    TestRepository remote = TestRepository::bare();
    const TestRepository work;
    work.commitFile(u"README.md"_s, "# shop\n", u"first"_s);
    work.git({ u"push"_s, u"--quiet"_s, remote.root(), u"main"_s });
    return remote;
}

// The clone address is a folder on disk, so cloning needs no network. The full name is what the
// status line shows, as in "Cloning team/shop…".
Domain::RemoteRepository hosted(const TestRepository& remote)
{
    return Domain::RemoteRepository { .fullName = u"team/shop"_s, .cloneUrl = remote.root() };
}

// A git that waits for its marker file to go before it runs the command (a clone unless told), so the command stays
// running while the test acts.
class HeldGit {
public:
    // The script compares each argument with the command, so global options in front do not hide
    // it: in "git -c a=b clone url folder" the third argument matches. It then creates the started
    // marker, sleeps in steps of 10 ms while the hold file exists, and finally replaces itself
    // with the real git and the same arguments. The command goes into the script unquoted and has
    // to be a single plain word.
    explicit HeldGit(const QString& command = u"clone"_s)
    {
        // The hold file has to exist before the script can run, or the first matching command
        // would pass straight through.
        writeFile(hold, "held");
        programs.script(u"git"_s,
            "for argument in \"$@\"; do [ \"$argument\" = " + command.toUtf8() + " ] && touch '"
                + QFile::encodeName(started) + "' && while [ -e '" + QFile::encodeName(hold)
                + "' ]; do sleep 0.01; done; done\nexec '" + realGit().toUtf8() + "' \"$@\"\n");
    }

    QString path() const { return programs.path(u"git"_s); }
    // The command started and waits.
    bool isHolding() const { return QFileInfo::exists(started); }
    // Lets the waiting command go on. The started marker stays, so isHolding() keeps returning
    // true after this.
    void release() const { QFile::remove(hold); }

private:
    // Declared first because the two marker paths below are made from its folder in their
    // initializers.
    StandInPrograms programs;
    QString started = programs.path(u"started"_s);
    QString hold = programs.path(u"hold"_s);
};

// Clones the hosted repository through the page and keeps what the clone gave.
QCoro::Task<> cloneInto(CatalogModel* model, Domain::RemoteRepository source, QString target,
    CatalogModel::CloneProgress progress, std::optional<std::optional<CloneResult>>* into)
{
    // The parameters are values and pointers because a coroutine may go on after the caller's
    // temporaries are gone; what the pointers refer to has to outlive the task. The outer optional
    // stays empty until the clone has ended, and the inner one is empty when the model started no
    // clone.
    Domain::AccountInfo account;
    account.id = u"account-1"_s;
    QCoro::Task<std::optional<CloneResult>> cloning
        = model->cloneAsync(std::move(source), std::move(account), std::move(target), false, std::move(progress));
    *into = co_await std::move(cloning);
}

// Runs the event loop until the test holds.
void waitUntil(const std::function<bool()>& test)
{
    // Gives up after 20 seconds without reporting it, so callers check the condition again
    // afterwards.
    QElapsedTimer clock;
    clock.start();
    while (!test() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(CatalogModelTest, ACloneIsListedAndASecondCloneMeanwhileStartsNothing)
{
    const TestRepository remote = shopRemote();
    const TestRepository work = TestRepository::inFolderNamed(u"app"_s);
    work.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    // Declared before the page so that the script and its markers outlive whatever the page still
    // runs while it is being destroyed.
    const HeldGit git;
    Page page;
    page.add(work.root());
    page.read();
    page.rig.shell.gitExecutable->setPath(git.path());
    const QString target = page.scratch(u"shop"_s);
    QStringList statuses;
    QObject::connect(&page.statusBar(), &Application::StatusBarState::statusChanged,
        [&] { statuses.append(page.statusBar().status()); });
    QList<bool> canOpen;
    QObject::connect(&page.model, &CatalogModel::canOpenChanged, [&] { canOpen.append(page.model.canOpen()); });
    QStringList progress;

    std::optional<std::optional<CloneResult>> first;
    QCoro::Task<> cloning = cloneInto(
        &page.model, hosted(remote), target, [&](const QString& line) { progress.append(line); }, &first);
    // The clone is now known to be running and cannot end before release(), which makes the checks
    // up to there independent of timing.
    waitUntil([&] { return git.isHolding(); });
    ASSERT_TRUE(git.isHolding());
    EXPECT_TRUE(page.model.cloning().isBusy());
    EXPECT_TRUE(page.applicationCancel.canCancel());
    EXPECT_FALSE(page.model.canOpen());
    const QString before = page.model.message();
    // Opening is refused quietly during a clone: the result is false, the message line does not
    // change and the session stays empty.
    EXPECT_FALSE(page.open(page.row(work.root())));
    EXPECT_EQ(page.model.message(), before);
    EXPECT_EQ(page.session.path(), std::nullopt);

    // Waiting here while the first clone is held shows that the second is turned away and not
    // queued, as a queued one could not settle yet. An empty result means that nothing was
    // started, unlike a clone that ran and failed.
    const Settled<std::optional<CloneResult>> second = awaitOnThisThread(page.model.cloneAsync(
        hosted(remote), Domain::AccountInfo { .id = u"account-1"_s }, page.scratch(u"again"_s), false, {}));
    ASSERT_TRUE(second.value);
    EXPECT_EQ(*second.value, std::nullopt);

    git.release();
    waitUntil([&] { return first.has_value(); });
    ASSERT_TRUE(first && *first);
    EXPECT_TRUE((*first)->succeeded);
    EXPECT_EQ(statuses.first(), u"Cloning team/shop…"_s);
    EXPECT_EQ(statuses.last(), u"Repository cloned."_s);
    EXPECT_EQ(page.model.message(), u"shop was cloned. Choose Open to start working in it."_s);
    // Exactly two changes, off when the clone starts and on again when it ends; the refused second
    // clone adds none.
    EXPECT_EQ(canOpen, (QList { false, true }));
    EXPECT_FALSE(page.applicationCancel.canCancel());
    // The clone is listed; the page shows its row once it takes the addition.
    EXPECT_EQ(page.model.catalog().list().entries().size(), 2);
    ASSERT_TRUE((*first)->addition);
    LocalRepository* shop = page.model.local().accept(*(*first)->addition);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->entry().path, target);
    // The accepted row goes in front of the older one.
    EXPECT_EQ(page.rowNames(), (QStringList { u"shop"_s, u"app"_s }));
    EXPECT_FALSE(QFileInfo::exists(page.scratch(u"again"_s)));
    EXPECT_EQ(bytesOf(target + u"/README.md"_s), "# shop\n");
    // Every progress line shown was also the status line while the clone ran.
    for (const QString& line : progress)
        EXPECT_TRUE(statuses.contains(line)) << line.toStdString();
}

TEST(CatalogModelTest, TheCancelCommandStopsACloneAndTakesItsFolderBack)
{
    const TestRepository remote = shopRemote();
    const HeldGit git;
    Page page;
    page.read();
    page.rig.shell.gitExecutable->setPath(git.path());
    const QString target = page.scratch(u"shop"_s);
    const QString before = page.model.message();

    std::optional<std::optional<CloneResult>> result;
    QCoro::Task<> cloning = cloneInto(&page.model, hosted(remote), target, {}, &result);
    waitUntil([&] { return git.isHolding(); });
    ASSERT_TRUE(page.applicationCancel.canCancel());
    // The hold file is still there, so the clone cannot finish by itself and has to end through
    // this cancel.
    page.applicationCancel.cancelAll();
    waitUntil([&] { return result.has_value(); });

    ASSERT_TRUE(result && *result);
    // A canceled clone gives a result with succeeded false, whereas a refused one gives no result
    // at all. The cancel is told on the status bar, and the page's message line keeps its earlier
    // text.
    EXPECT_EQ(**result, (CloneResult { .succeeded = false, .message = u"Clone canceled."_s }));
    EXPECT_EQ(page.statusBar().status(), u"Clone canceled."_s);
    EXPECT_EQ(page.model.message(), before);
    // Hidden entries are listed too, so a leftover folder with a leading dot would also be
    // noticed.
    EXPECT_EQ(
        QDir(page.scratchFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    EXPECT_EQ(page.rowNames(), QStringList());
    git.release();
}

// GitLab on the loopback fake provider under "/gl": alice's token lists one project, bob's listing is refused.
FakeHttpResponse gitLabAnswer(const FakeHttpRequest& request)
{
    // The user is told from the token text alone, looked for in both headers that may carry it. A
    // request with neither header is answered as alice.
    const bool bob = request.header("Authorization").value_or(QByteArray()).contains("bob")
        || request.header("PRIVATE-TOKEN").value_or(QByteArray()).contains("bob");
    // Compared by prefix, so a query string after the path does not matter.
    if (request.target.startsWith("/gl/api/v4/user"))
        return FakeProviderServer::json(bob ? R"({"id":43,"username":"bob"})" : R"({"id":42,"username":"alice"})");
    if (request.target.startsWith("/gl/api/v4/projects"))
        return bob ? FakeProviderServer::json(R"({"message":"403 Forbidden"})", 403)
                   : FakeProviderServer::json(R"([{"path_with_namespace":"alice/shop",)"
                                              R"("http_url_to_repo":"https://example.com/alice/shop.git",)"
                                              R"("web_url":"https://example.com/alice/shop","visibility":"private"}])");
    // Other requests get an empty JSON list with a normal answer, not an error.
    return FakeProviderServer::json("[]");
}

// The account service over its own accounts file and the fake provider, and the catalog adapter that lists its
// accounts' repositories.
struct SignedIn {
    // Has to end in the same "/gl" that gitLabAnswer looks for, or sign-in would get the empty
    // list instead of a user.
    QString instance() const { return server.origin() + u"/gl"_s; }
    Domain::AccountInfo signIn(const QByteArray& token) { return service->signInGitLab(instance(), token, true, {}); }

    // The members build on one another from top to bottom: the client needs the server, the
    // service needs the client, the secrets and the settings folder, and the catalog needs the
    // service. Destruction runs the other way round.
    FakeProviderServer server { gitLabAnswer };
    std::unique_ptr<Infrastructure::ProviderClient> client = providerClientFor(server);
    Infrastructure::MemorySecretStore secrets;
    QTemporaryDir settings;
    std::shared_ptr<Infrastructure::AccountService> service
        = std::make_shared<Infrastructure::AccountService>(settings.filePath(u"accounts.json"_s), secrets, *client);
    std::shared_ptr<Desktop::RepositoryCatalogPort> catalog = std::make_shared<Desktop::RepositoryCatalogPort>(
        std::make_shared<Infrastructure::RepositoryCatalogFacade>(processRunner(),
            std::make_shared<Infrastructure::RepositoryCatalogStore>(settings.filePath(u"list.json"_s)), service,
            std::nullopt));
};

TEST(CatalogModelTest, EachSignedInAccountHasAGroupKeptAcrossReadsUntilItSignsOut)
{
    SignedIn accounts;
    // Bob signs in first, yet the groups below are expected with alice first, so their order is
    // not the order of signing in.
    const Domain::AccountInfo bob = accounts.signIn("glpat-bob");
    const Domain::AccountInfo alice = accounts.signIn("glpat-alice");
    Page page(accounts.catalog);
    QStringList changes;
    QObject::connect(&page.model, &CatalogModel::accountsChanged, [&] { changes.append(u"Accounts"_s); });

    page.read();
    ASSERT_EQ(page.model.accounts().size(), 2);
    Application::HostedRepositories* aliceGroup = page.model.accounts().at(0);
    // Held by QPointer because this group is deleted later in the test: the pointer then turns
    // null, where a plain one would dangle.
    const QPointer<Application::HostedRepositories> bobGroup = page.model.accounts().at(1);
    EXPECT_EQ(aliceGroup->account(), alice);
    EXPECT_EQ(bobGroup->account(), bob);
    EXPECT_EQ(page.model.load().value(), page.model.accounts());
    EXPECT_EQ(changes, QStringList { u"Accounts"_s });
    // Groups are listed only when asked.
    EXPECT_FALSE(aliceGroup->isLoaded());

    awaitCompletion(aliceGroup->loadAsync());
    awaitCompletion(bobGroup->loadAsync());
    ASSERT_EQ(aliceGroup->repositories().value().size(), 1);
    EXPECT_EQ(aliceGroup->repositories().value().first().fullName, u"alice/shop"_s);
    EXPECT_TRUE(aliceGroup->isLoaded());
    EXPECT_FALSE(aliceGroup->reachedLimit());
    EXPECT_EQ(aliceGroup->repositories().message(), QString());
    // The provider's refusal is the group's message, in the account service's own words.
    EXPECT_FALSE(bobGroup->isLoaded());
    // The expected text is taken from the service by making the same refused request, so the test
    // does not repeat the wording.
    EXPECT_EQ(bobGroup->repositories().message(), accountFailure([&] { accounts.service->listRemote(bob.id, {}); }));

    // The same accounts keep their groups and what they listed.
    page.read();
    // Compares pointers, so it requires the very same group objects after the read, not new ones
    // with equal accounts. Rebuilding them would lose the listed repositories checked next.
    EXPECT_EQ(page.model.accounts(), (CatalogModel::Groups { aliceGroup, bobGroup }));
    EXPECT_EQ(aliceGroup->repositories().value().size(), 1);

    // Bob signs out: his group is released and goes.
    accounts.service->remove(bob.id, {});
    page.read();
    EXPECT_EQ(page.model.accounts(), CatalogModel::Groups { aliceGroup });
    // Qt carries out deleteLater() when control returns to an event loop, and the test body has
    // none around it, so the pending deletions are sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bobGroup.isNull());
    // Three reads have run, so the signal also follows a read that found the same two accounts.
    EXPECT_EQ(changes.size(), 3);
}

TEST(CatalogModelTest, CancellingReadsStopsTheProbesAndLeavesTheRowsAsTheyWere)
{
    const TestRepository work = TestRepository::inFolderNamed(u"app"_s);
    work.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    // Holds rev-parse, which the probe of a listed folder runs, so the read stops in the middle of
    // checking the row.
    const HeldGit git(u"rev-parse"_s);
    Page page;
    page.add(work.root());
    page.read();
    const QString message = page.model.message();
    // Swapped in after the addition and the first read, which would otherwise have been held as
    // well.
    page.rig.shell.gitExecutable->setPath(git.path());
    // Makes the disk differ from the row. A probe that got through would bring in topic, so the
    // row still saying main below proves that the canceled read changed nothing.
    work.git({ u"switch"_s, u"-c"_s, u"topic"_s });
    const QByteArray listed = bytesOf(page.settings(u"repositories.json"_s));
    int checks = 0;
    QObject::connect(&page.model, &CatalogModel::linksChecked, [&] { ++checks; });

    QCoro::Task<> reading = page.model.readAsync();
    waitUntil([&] { return git.isHolding(); });
    ASSERT_TRUE(git.isHolding());
    EXPECT_TRUE(page.model.isBusy());
    EXPECT_TRUE(page.applicationCancel.canCancel());
    page.model.cancelReads();
    // Busy falls inside cancelReads() itself, before the reading task has been waited for.
    EXPECT_FALSE(page.model.isBusy());
    // A canceled read ends as a normal completion, not as a failure that the caller would have to
    // handle.
    EXPECT_EQ(failureText(awaitCompletion(std::move(reading)).failure), "none");

    // A canceled read does not announce checked links, in contrast to one that ran to its end with
    // unreadable files.
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(page.model.message(), message);
    EXPECT_FALSE(page.applicationCancel.canCancel());
    EXPECT_EQ(page.row(work.root())->entry().branch, u"main"_s);
    EXPECT_FALSE(page.row(work.root())->isChecking());
    EXPECT_EQ(bytesOf(page.settings(u"repositories.json"_s)), listed);
    git.release();
}

} // namespace
} // namespace Orvo::Tests
