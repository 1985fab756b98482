// The settings stores the shell builds: files in the settings folder that the next run reads, memory without a
// settings folder, failures of the files handed on as the stores throw them, and a cancelled token that touches
// nothing.

#include "Desktop/Composition/AccountServicePort.h"
#include "Desktop/Composition/GitChoiceStorePort.h"
#include "Desktop/Composition/LastRepositoryStorePort.h"
#include "Desktop/Composition/LayoutStorePort.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Desktop/Composition/ShellServices.h"
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "Support/Files.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;
using namespace Orvo::Domain;
using Orvo::Desktop::ShellServices;
using Orvo::Desktop::ShellSettings;
using Orvo::Tests::awaitCompletion;
using Orvo::Tests::awaitOnThisThread;
using Orvo::Tests::failureText;

namespace {

// Saved by one shell and compared as a whole after the next one loads it, so each field set here
// has to survive the trip through the file.
const SavedLayout splitLayout { .mode = 1, .splitRatio = 0.25, .theme = 2, .autoFetch = 15 };

// Appends to what is stored instead of replacing it, so an update applied twice would show as two
// entries. The broken file cases hand this function straight to RepositoryCatalogStore, which
// works on lists; the port works on documents and takes addApp.
QList<RepositoryEntry> withApp(const QList<RepositoryEntry>& entries)
{
    return entries + QList<RepositoryEntry> { RepositoryEntry { .path = u"/r/app"_s, .name = u"app"_s } };
}

RepositoryCatalogDocument addApp(const RepositoryCatalogDocument& stored)
{
    // A document may hold no list at all, which counts as an empty one here. With nothing stored
    // the result is a list with the one entry for /r/app.
    return RepositoryCatalogDocument { .repositories
        = withApp(stored.repositories.value_or(QList<RepositoryEntry>())) };
}

// A shell whose settings folder is in a temporary directory, with tokens in memory.
struct ShellOverAFolder {
    // Built afresh on each call but over the same folder, so a test can create a second shell from
    // it that finds the files of the first.
    ShellSettings settings() const { return ShellSettings { .applicationData = data.path(), .memorySecrets = true }; }
    QString settingsFile(const QString& name) const { return QDir(data.filePath(u"Orvo"_s)).filePath(name); }
    // A folder that does not exist lists as empty, so an empty result means that no file was
    // written, whether or not the folder was made.
    QStringList settingsFiles() const { return QDir(data.filePath(u"Orvo"_s)).entryList(QDir::Files); }

    // Has to stay above shell, whose initialiser calls settings() and with it reads this path.
    QTemporaryDir data;
    ShellServices shell = ShellServices::create(settings());
};

TEST(ShellStoresTest, TheStoresKeepTheirFilesInTheSettingsFolderForTheNextRun)
{
    const ShellOverAFolder run;
    const ShellServices& shell = run.shell;

    // Each save is waited for before the test goes on, so the files are complete by the time the
    // second shell reads them.
    ASSERT_TRUE(awaitCompletion(
        shell.lastRepositoryStore->saveAsync(LastRepositorySettings { .lastRepository = u"/work/app"_s }, {}))
                    .value);
    ASSERT_TRUE(awaitCompletion(shell.layoutStore->saveAsync(splitLayout, {})).value);
    ASSERT_TRUE(
        awaitCompletion(shell.gitChoiceStore->saveAsync(GitChoiceSettings { .executable = u"/opt/git/bin/git"_s }, {}))
            .value);
    // The port is given a function and not a finished document: it is applied to what the store
    // holds, which is nothing yet in this fresh folder.
    const auto updated = awaitOnThisThread(shell.repositoryCatalog->updateAsync(addApp, {}));
    // failureText gives "none" when there is no failure. Comparing texts puts the message of an
    // unexpected exception into the test output, and the assertion stops the test before value is
    // read.
    ASSERT_EQ(failureText(updated.failure), "none");
    EXPECT_EQ(updated.value->repositories, withApp({}));
    // The awaiting code has to continue on the thread that made the call, wherever the file work
    // was done.
    EXPECT_EQ(updated.resumedOn, QThread::currentThread());

    for (const QString& name :
        { u"settings.json"_s, u"settings.json.diff.json"_s, u"git.json"_s, u"repositories.json"_s })
        EXPECT_TRUE(QFileInfo(run.data.filePath(u"Orvo/"_s + name)).isFile()) << name.toStdString();
    // Stands for the next run. It is a separate set of services that has only the settings folder
    // in common with the first, so the values below have to come from the files.
    const ShellServices next = ShellServices::create(run.settings());
    const auto last = awaitOnThisThread(next.lastRepositoryStore->loadAsync({}));
    EXPECT_EQ(last.value, LastRepositorySettings { .lastRepository = u"/work/app"_s });
    EXPECT_EQ(last.resumedOn, QThread::currentThread());
    EXPECT_EQ(awaitOnThisThread(next.layoutStore->loadLayoutAsync({})).value, splitLayout);
    EXPECT_EQ(awaitOnThisThread(next.gitChoiceStore->loadAsync({})).value,
        GitChoiceSettings { .executable = u"/opt/git/bin/git"_s });
    // The list is compared whole: one entry, neither lost nor added a second time by loading.
    EXPECT_EQ(awaitOnThisThread(next.repositoryCatalog->loadAsync({})).value,
        RepositoryCatalogDocument { .repositories = withApp({}) });
}

TEST(ShellStoresTest, WithoutASettingsFolderTheRunKeepsTheLastRepositoryAndTheListInMemory)
{
    const ShellSettings none { .applicationData = std::nullopt, .memorySecrets = true };
    const ShellServices shell = ShellServices::create(none);

    // These two are null without a settings folder, so code that uses them has to check first. The
    // last repository store and the catalog exist in either case and fall back to memory.
    EXPECT_EQ(shell.layoutStore, nullptr);
    EXPECT_EQ(shell.gitChoiceStore, nullptr);
    // Loading before anything was saved gives default settings, not a failure.
    EXPECT_EQ(awaitOnThisThread(shell.lastRepositoryStore->loadAsync({})).value, LastRepositorySettings {});
    ASSERT_TRUE(awaitCompletion(
        shell.lastRepositoryStore->saveAsync(LastRepositorySettings { .lastRepository = u"/work/app"_s }, {}))
                    .value);
    EXPECT_EQ(awaitOnThisThread(shell.lastRepositoryStore->loadAsync({})).value,
        LastRepositorySettings { .lastRepository = u"/work/app"_s });
    ASSERT_TRUE(awaitOnThisThread(shell.repositoryCatalog->updateAsync(addApp, {})).value);
    EXPECT_EQ(awaitOnThisThread(shell.repositoryCatalog->loadAsync({})).value,
        RepositoryCatalogDocument { .repositories = withApp({}) });

    // The memory belongs to one set of services. A second shell from the very same settings sees
    // neither the saved repository nor the added entry.
    const ShellServices next = ShellServices::create(none);
    EXPECT_EQ(awaitOnThisThread(next.lastRepositoryStore->loadAsync({})).value, LastRepositorySettings {});
    EXPECT_EQ(awaitOnThisThread(next.repositoryCatalog->loadAsync({})).value,
        RepositoryCatalogDocument { .repositories = QList<RepositoryEntry>() });
}

// A settings file the store cannot use, read through its port and by the store itself.
struct BrokenFileCase {
    const char* name;
    const char* file;
    // Hands back the failure that the awaiting code received, or a null pointer when the call
    // succeeded.
    std::function<std::exception_ptr(const ShellServices&)> throughPort;
    // Calls the store without a shell or task around it and lets its exception escape to the
    // caller.
    std::function<void(const QString& file)> direct;
};

void PrintTo(const BrokenFileCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrokenSettingsFileTest : public ::testing::TestWithParam<BrokenFileCase> { };

TEST_P(BrokenSettingsFileTest, TheStoresFailureReachesTheAwaiterUnchanged)
{
    const ShellOverAFolder run;
    const QString file = run.settingsFile(QString::fromUtf8(GetParam().file));
    // The file is written by hand, so its folder has to be there first; mkpath also succeeds when
    // it already exists.
    QDir().mkpath(QFileInfo(file).path());
    // JSON cut off after a key, which no parser can accept as a complete document.
    Orvo::Tests::writeFile(file, "{\"broken\":");

    // The expected text is taken from the store itself, working on the same file, so the table
    // holds no copies of messages and follows any change to their wording.
    const std::string expected = failureText([&] { GetParam().direct(file); });

    // Without this check a store that accepted the broken file would give "none" on both sides,
    // and the comparison below would pass without having tested anything.
    EXPECT_NE(expected, "none");
    EXPECT_EQ(failureText(GetParam().throughPort(run.shell)), expected);
    // The bytes have to stay as they were. This matters most for the catalog update, which would
    // otherwise write a new list over content it could not read.
    EXPECT_EQ(Orvo::Tests::bytesOf(file), "{\"broken\":");
}

// Each file name has to be the one the shell gives that store, since the port finds its file
// through the settings while the direct call is handed the path.
INSTANTIATE_TEST_SUITE_P(Stores, BrokenSettingsFileTest,
    ::testing::Values(BrokenFileCase { "LastRepository", "settings.json",
                          [](const ShellServices& shell) {
                              return awaitOnThisThread(shell.lastRepositoryStore->loadAsync({})).failure;
                          },
                          [](const QString& file) { Orvo::Infrastructure::LastRepositoryStore(file).load({}); } },
        BrokenFileCase { "Layout", "settings.json.diff.json",
            [](const ShellServices& shell) {
                return awaitOnThisThread(shell.layoutStore->loadLayoutAsync({})).failure;
            },
            [](const QString& file) { Orvo::Infrastructure::LayoutStore(file).load({}); } },
        BrokenFileCase { "GitChoice", "git.json",
            [](const ShellServices& shell) { return awaitOnThisThread(shell.gitChoiceStore->loadAsync({})).failure; },
            [](const QString& file) { Orvo::Infrastructure::GitChoiceStore(file).load({}); } },
        BrokenFileCase { "CatalogUpdate", "repositories.json",
            [](const ShellServices& shell) {
                // Uses an update where the others load: the stored list has to be read before the
                // change can be applied, so the broken file stops it before anything is written.
                return awaitOnThisThread(shell.repositoryCatalog->updateAsync(addApp, {})).failure;
            },
            [](const QString& file) { Orvo::Infrastructure::RepositoryCatalogStore(file).update(withApp, {}); } }),
    [](const ::testing::TestParamInfo<BrokenFileCase>& info) { return std::string(info.param.name); });

// An empty folder for new repositories, and a repository to clone.
struct Folders {
    QString scratch;
    // A path on the local disk, so cloning needs no network.
    QString origin;
};

// One call of a port with the token it is given.
struct CancelledCallCase {
    const char* name;
    // The token is passed in by the test, and each case has to hand it on to the port; a case that
    // dropped it would run the real operation.
    std::function<std::exception_ptr(const ShellServices&, const Folders&, const CancellationToken&)> call;
};

void PrintTo(const CancelledCallCase& c, std::ostream* out)
{
    *out << c.name;
}

class CancelledPortCallTest : public ::testing::TestWithParam<CancelledCallCase> { };

TEST_P(CancelledPortCallTest, FailsAsCancelledAndTouchesNothing)
{
    const ShellOverAFolder run;
    const QTemporaryDir scratch;
    const Orvo::Tests::TestRepository repository;
    repository.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    CancellationSource cancelled;
    // Cancelled before the call is made, so the cases cover a port that is given a dead token, not
    // one interrupted halfway through its work.
    cancelled.cancel();

    const std::exception_ptr failure = GetParam().call(
        run.shell, Folders { .scratch = scratch.path(), .origin = repository.root() }, cancelled.token());

    // The reference text comes from throwing the exception here. A call that succeeded would give
    // "none", and one that failed for another reason would give its own message, so both are told
    // apart from a cancellation.
    EXPECT_EQ(failureText(failure), failureText([] { throw OperationCanceledException(); }));
    EXPECT_EQ(run.settingsFiles(), QStringList());
    // The entries "." and ".." are left out because they would make even an untouched folder look
    // filled. Initialising or cloning would show up here as "new" or "clone".
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Serves tasks that carry a result, which is dropped; only the failure counts. The task is moved
// because a QCoro task cannot be copied.
template <typename T> std::exception_ptr failureOf(QCoro::Task<T> task)
{
    return awaitOnThisThread(std::move(task)).failure;
}

// Tasks without a result need awaitCompletion. For such a task both overloads match, and the
// language prefers this one because it is not a template.
std::exception_ptr failureOf(QCoro::Task<> task)
{
    return awaitCompletion(std::move(task)).failure;
}

INSTANTIATE_TEST_SUITE_P(Ports, CancelledPortCallTest,
    ::testing::Values(CancelledCallCase { "LoadLastRepository",
                          [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                              return failureOf(shell.lastRepositoryStore->loadAsync(token));
                          } },
        CancelledCallCase { "SaveLastRepository",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                return failureOf(
                    shell.lastRepositoryStore->saveAsync(LastRepositorySettings { .lastRepository = u"/a"_s }, token));
            } },
        CancelledCallCase { "LoadLayout",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                return failureOf(shell.layoutStore->loadLayoutAsync(token));
            } },
        CancelledCallCase { "SaveLayout",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                return failureOf(shell.layoutStore->saveAsync(splitLayout, token));
            } },
        CancelledCallCase { "LoadGitChoice",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                return failureOf(shell.gitChoiceStore->loadAsync(token));
            } },
        CancelledCallCase { "SaveGitChoice",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                return failureOf(shell.gitChoiceStore->saveAsync(GitChoiceSettings { .executable = u"/g"_s }, token));
            } },
        CancelledCallCase { "LoadCatalog",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                return failureOf(shell.repositoryCatalog->loadAsync(token));
            } },
        CancelledCallCase { "UpdateCatalog",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                return failureOf(shell.repositoryCatalog->updateAsync(addApp, token));
            } },
        CancelledCallCase { "Probe",
            [](const ShellServices& shell, const Folders& folders, const CancellationToken& token) {
                return failureOf(shell.repositoryCatalog->probeAsync(folders.scratch, token));
            } },
        CancelledCallCase { "Initialize",
            [](const ShellServices& shell, const Folders& folders, const CancellationToken& token) {
                // The folder does not exist yet, so creating it before looking at the token would
                // leave a trace in scratch.
                return failureOf(shell.repositoryCatalog->initializeAsync(folders.scratch + u"/new"_s, token));
            } },
        CancelledCallCase { "Clone",
            [](const ShellServices& shell, const Folders& folders, const CancellationToken& token) {
                const CloneRequest request { .cloneUrl = folders.origin,
                    .targetFolder = folders.scratch + u"/clone"_s };
                return failureOf(shell.repositoryCatalog->cloneAsync(request, token));
            } },
        CancelledCallCase { "CatalogAccounts",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                return failureOf(shell.repositoryCatalog->accountsAsync(token));
            } },
        CancelledCallCase { "CatalogOwners",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                // No account is saved in this run. The expected cancellation text therefore also
                // shows that the call did not end in a complaint about an unknown id.
                return failureOf(shell.repositoryCatalog->ownersAsync(u"any"_s, token));
            } },
        CancelledCallCase { "ReadAccounts",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                return failureOf(shell.accountPort->readAsync(token));
            } },
        CancelledCallCase { "SignInGitLab",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                // Nothing is expected to answer at this address; a sign-in that went ahead would
                // end in an account failure instead of a cancellation.
                return failureOf(
                    shell.accountPort->signInGitLabAsync(u"https://127.0.0.1:9/gl"_s, "glpat-x", true, token));
            } },
        CancelledCallCase { "SignInGitHub",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                return failureOf(shell.accountPort->signInGitHubAsync(true, nullptr, token));
            } },
        CancelledCallCase { "VerifyAccount",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                return failureOf(shell.accountPort->verifyAsync(u"any"_s, token));
            } },
        CancelledCallCase { "RemoveAccount",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                return failureOf(shell.accountPort->removeAsync(u"any"_s, token));
            } },
        CancelledCallCase { "ListRemote",
            [](const ShellServices& shell, const Folders&, const CancellationToken& token) {
                return failureOf(shell.accountPort->listRemoteAsync(u"any"_s, token));
            } }),
    [](const ::testing::TestParamInfo<CancelledCallCase>& info) { return std::string(info.param.name); });

} // namespace
