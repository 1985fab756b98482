/*
 * Builds a shell with ShellServices::create over a temporary settings folder holding one saved
 * account, then checks which of its services see that account. The fixture prepares the accounts
 * file and a repository whose remote matches the account; the tests call the services and wait for
 * their tasks on the test's own thread. A user run and a probe run are set against each other, and
 * the last test shows that closing the shell cancels sign-ins while reading goes on working.
 */
#include "Desktop/Composition/GitSyncPorts.h"
#include "Desktop/Composition/GitWriterPort.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Desktop/Composition/ShellServices.h"
#include "Domain/Accounts/AccountJson.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/AccountService.h"
#include "Support/AccountSamples.h"
#include "Support/SnapshotReads.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Orvo::Domain;
using Orvo::Desktop::ShellServices;
using Orvo::Desktop::ShellSettings;
using Orvo::Tests::awaitOnThisThread;
using Orvo::Tests::TestRepository;

namespace {

// A shell over a settings folder in a temporary directory whose accounts file holds one saved GitLab account, on an
// instance at a loopback port where nothing listens, with tokens kept in memory; and a repository whose remote
// "origin" is a repository of that instance.
struct ShellWithAnAccount {
    // Members are initialised before this body runs, so the shell already exists when the accounts
    // file is written. The tests therefore rely on the account service reading the file when it is
    // asked, not when it is created.
    explicit ShellWithAnAccount(bool probeRun = false)
        : probeRun(probeRun)
    {
        // QFile::open creates a file but no missing parent folder, so the folder has to come
        // first.
        QDir(data.path()).mkpath(u"Orvo"_s);
        QFile file(data.filePath(u"Orvo/accounts.json"_s));
        if (file.open(QIODevice::WriteOnly))
            file.write(AccountJson::writeDocument({ { account } }));
        repository.commitFile(u"a.txt"_s, "base\n", u"base"_s);
        repository.git({ u"remote"_s, u"add"_s, u"origin"_s, u"https://127.0.0.1:9/gl/group/tool.git"_s });
    }

    RepositorySyncState syncState() const
    {
        const auto settled = awaitOnThisThread(
            shell.gitSync->readAsync(Orvo::Tests::fullRead(repository), u"origin"_s, std::nullopt, {}));
        // A read that fails turns into a default state here, so a caller has to check that
        // accounts holds a value before reading through it.
        return settled.value.value_or(RepositorySyncState {});
    }

    // Declaration order matters: the initialiser of shell reads probeRun and data, so both have to
    // stand above it. Destruction runs the other way, so the shell is gone before the temporary
    // folder is removed.
    bool probeRun;
    QTemporaryDir data;
    AccountInfo account = Orvo::Tests::AccountSamples::gitLab(u"https://127.0.0.1:9/gl"_s);
    TestRepository repository;
    ShellServices shell = ShellServices::create(
        ShellSettings { .applicationData = data.path(), .memorySecrets = true, .probeRun = probeRun });
};

TEST(ShellAccountsTest, TheAccountsFileIsInTheFolderOrvoOfTheApplicationData)
{
    EXPECT_EQ(ShellSettings { .applicationData = u"/home/me/.local/share"_s }.accountsFile(),
        u"/home/me/.local/share/Orvo/accounts.json"_s);
    EXPECT_EQ(ShellSettings { .applicationData = std::nullopt }.accountsFile(), std::nullopt);
    EXPECT_EQ(ShellSettings { .applicationData = u""_s }.accountsFile(), std::nullopt);
    // A relative folder gives no path at all, rather than one that would be resolved against the
    // working directory.
    EXPECT_EQ(ShellSettings { .applicationData = u"relative/share"_s }.accountsFile(), std::nullopt);
}

TEST(ShellAccountsTest, TheAccountServiceReadsTheSettingsFolderAndKeepsTokensInMemory)
{
    const ShellWithAnAccount run;

    EXPECT_EQ(run.shell.accounts->read({}),
        (AccountSettings { .accounts = { run.account }, .vaultStatus = SecretStoreStatus::MemoryOnly }));
}

TEST(ShellAccountsTest, TheSyncPanelOffersTheOnlyAccountMatchingAnHttpsRemote)
{
    const ShellWithAnAccount run;

    const RepositorySyncState state = run.syncState();

    ASSERT_TRUE(state.accounts.has_value());
    EXPECT_EQ(state.accounts->selectedId, run.account.id);
    EXPECT_EQ(state.accounts->message,
        u"Using dev · https://127.0.0.1:9, the only account matching this remote. Pick another choice below to change "
        u"it."_s);
}

TEST(ShellAccountsTest, AFetchAsksTheAccountServiceToLendTheChosenAccountsToken)
{
    const ShellWithAnAccount run;
    const SyncRequest request { .common = { .expected = Orvo::Tests::plannedOn(run.repository) },
        .sync = run.syncState(),
        .action = SyncAction::Fetch };

    const auto settled = awaitOnThisThread(run.shell.gitWriter->executeAsync(request, {}));

    // The memory store of this run holds no token for the saved account.
    ASSERT_TRUE(settled.value);
    // The missing token ends the fetch as a value with a rejected outcome, not as a failure of the
    // task. The message speaks of the credential and not of the unreachable port, which shows that
    // the token was asked for.
    EXPECT_EQ(settled.value->outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(settled.value->message, u"The saved credential is missing. Sign in to this account again."_s);
}

// A probe run lends the account service to nothing but the settings window: the synchronisation offers no account
// and the shell's publish, remotes and catalog see none, while the service itself still reads the saved one.
TEST(ShellAccountsTest, AProbeRunLendsTheAccountServiceOnlyToTheSettingsWindow)
{
    const ShellWithAnAccount run(true);

    EXPECT_EQ(run.shell.accounts->read({}).accounts, QList<AccountInfo>({ run.account }));
    ASSERT_NE(run.shell.accountPort, nullptr);
    EXPECT_EQ(run.shell.shellAccounts, nullptr);
    const RepositorySyncState state = run.syncState();
    // Either form of "no account" passes: no accounts part in the state, or one with nothing
    // selected.
    EXPECT_FALSE(state.accounts.has_value() && !state.accounts->selectedId.isEmpty());
    const auto listed = awaitOnThisThread(run.shell.repositoryCatalog->accountsAsync({}));
    ASSERT_TRUE(listed.value);
    EXPECT_TRUE(listed.value->isEmpty());

    // The same questions put to a user run, so that the nulls and empty lists above are known to
    // come from the probe flag.
    const ShellWithAnAccount user;
    EXPECT_EQ(user.shell.shellAccounts, user.shell.accountPort);
    const auto shown = awaitOnThisThread(user.shell.repositoryCatalog->accountsAsync({}));
    ASSERT_TRUE(shown.value);
    EXPECT_EQ(*shown.value, QList<AccountInfo>({ user.account }));
}

TEST(ShellAccountsTest, ClosingTheShellEndsTheProviderRequestsOfItsAccountService)
{
    const ShellWithAnAccount run;
    // Nothing listens on this port, so an open shell fails the sign-in with AccountException. The
    // same call after close has to fail with the other exception type, which tells a cancelled
    // request from a refused connection.
    const auto signIn = [&] { run.shell.accounts->signInGitLab(u"https://127.0.0.1:9/gl"_s, "glpat-x", true, {}); };
    EXPECT_THROW(signIn(), AccountException);

    run.shell.close();

    EXPECT_THROW(signIn(), OperationCanceledException);
    EXPECT_EQ(run.shell.accounts->read({}).accounts, QList<AccountInfo>({ run.account }));
}

} // namespace
