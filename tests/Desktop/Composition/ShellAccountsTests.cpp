#include "Desktop/Composition/GitSyncPorts.h"
#include "Desktop/Composition/GitWriterPort.h"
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
    ShellWithAnAccount()
    {
        QDir(data.path()).mkpath(u"Orvo"_s);
        QFile file(data.filePath(u"Orvo/accounts.json"_s));
        if (file.open(QIODevice::WriteOnly))
            file.write(AccountJson::writeDocument({ account }));
        repository.commitFile(u"a.txt"_s, "base\n", u"base"_s);
        repository.git({ u"remote"_s, u"add"_s, u"origin"_s, u"https://127.0.0.1:9/gl/group/tool.git"_s });
    }

    RepositorySyncState syncState() const
    {
        const auto settled = awaitOnThisThread(
            shell.gitSync->readAsync(Orvo::Tests::fullRead(repository), u"origin"_s, std::nullopt, {}));
        return settled.value.value_or(RepositorySyncState {});
    }

    QTemporaryDir data;
    AccountInfo account = Orvo::Tests::AccountSamples::gitLab(u"https://127.0.0.1:9/gl"_s);
    TestRepository repository;
    ShellServices shell
        = ShellServices::create(ShellSettings { .applicationData = data.path(), .memorySecrets = true });
};

TEST(ShellAccountsTest, TheAccountsFileIsInTheFolderOrvoOfTheApplicationData)
{
    EXPECT_EQ(ShellSettings { .applicationData = u"/home/me/.local/share"_s }.accountsFile(),
        u"/home/me/.local/share/Orvo/accounts.json"_s);
    EXPECT_EQ(ShellSettings { .applicationData = std::nullopt }.accountsFile(), std::nullopt);
    EXPECT_EQ(ShellSettings { .applicationData = u""_s }.accountsFile(), std::nullopt);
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
    EXPECT_EQ(settled.value->outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(settled.value->message, u"The saved credential is missing. Sign in to this account again."_s);
}

TEST(ShellAccountsTest, ClosingTheShellEndsTheProviderRequestsOfItsAccountService)
{
    const ShellWithAnAccount run;
    const auto signIn = [&] { run.shell.accounts->signInGitLab(u"https://127.0.0.1:9/gl"_s, "glpat-x", true, {}); };
    EXPECT_THROW(signIn(), AccountException);

    run.shell.close();

    EXPECT_THROW(signIn(), OperationCanceledException);
    EXPECT_EQ(run.shell.accounts->read({}).accounts, QList<AccountInfo>({ run.account }));
}

} // namespace
