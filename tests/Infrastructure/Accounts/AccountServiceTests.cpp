/*
 * Runs AccountService against a fake provider on the loopback, over a secret store that is in
 * memory, the private keyring, or a keyring told to refuse. The base fixture answers the requests
 * and owns the settings folder; the fixtures derived from it add a store and a service over it. A
 * test signs in, then changes the user behind the token, the accounts file or the store, and
 * compares what the service lists with what the file and the store hold. Hooks in the answers keep
 * a request open, so that a call can be cancelled or the service disposed midway.
 */
#include "Infrastructure/Accounts/AccountService.h"

#include "Domain/Accounts/AccountIdentity.h"
#include "Domain/Accounts/AccountJson.h"
#include "Domain/Accounts/TokenData.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/Credentials/AskPassTestSupport.h"
#include "Infrastructure/Accounts/Providers/ProviderTestSupport.h"
#include "Infrastructure/Platform/Secrets/KeychainSecretStore.h"
#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"
#include "Support/AccountSamples.h"
#include "Support/CaseNames.h"
#include "Support/FakeProviderServer.h"
#include "Support/PrivateKeyring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <ostream>
#include <thread>

using namespace Orvo;
using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using namespace Orvo::Tests;

namespace {

const QByteArray aliceToken = "glpat-alice-first";

// The provider's user: GitLab names it "username", GitHub "login".
QByteArray userAnswer(int id, const char* nameKey = "username")
{
    // 42 is alice, 43 is bob and any other number carol. For example, userAnswer(43, "login")
    // gives {"id":43,"login":"bob"}.
    const char* name = id == 42 ? "alice" : id == 43 ? "bob" : "carol";
    return QByteArray("{\"id\":") + QByteArray::number(id) + ",\"" + nameKey + "\":\"" + name + "\"}";
}

const QByteArray gitHubToken = "gho_alice0001";

// A GitLab instance under "/gl" and GitHub (its sign-in at the root, its REST interface under "/api/", as the test
// provider client points it) on the loopback fake provider; the user behind every token is the current one, and
// GitHub grants a token that never expires as soon as it is polled.
class AccountServiceTest : public ::testing::Test {
protected:
    // Runs on the server's thread while a test waits in a service call, so it changes nothing in
    // the fixture, and the user it reads is atomic.
    FakeHttpResponse answer(const FakeHttpRequest& request) const
    {
        if (request.target.startsWith("/gl/api/v4/user"))
            return FakeProviderServer::json(userAnswer(user.load()));
        // The hook runs before the answer is made: as long as it blocks, the caller waits for its
        // listing. Afterwards the request falls through to the empty list at the end.
        if (request.target.startsWith("/gl/api/v4/projects") && listing)
            listing();
        if (request.target == "/login/device/code")
            return FakeProviderServer::json("{\"device_code\":\"dc-1\",\"user_code\":\"ABCD-1234\","
                                            "\"verification_uri\":\""
                + server.origin().toUtf8() + "/login/device\",\"expires_in\":900,\"interval\":5}");
        if (request.target == "/login/oauth/access_token")
            return FakeProviderServer::json(
                "{\"access_token\":\"" + gitHubToken + "\",\"token_type\":\"bearer\",\"scope\":\"repo,workflow\"}");
        if (request.target == "/api/user") {
            // Holds back the identity in the same way, at a point where GitHub has already granted
            // the token but no account exists yet.
            if (gitHubIdentity)
                gitHubIdentity();
            return FakeProviderServer::json(userAnswer(user.load(), "login"));
        }
        return FakeProviderServer::json("[]");
    }

    QString instance() const { return server.origin() + QStringLiteral("/gl"); }
    QString accountsPath() const { return settings.filePath(QStringLiteral("accounts.json")); }
    // The final slash belongs to the base address; the expected ids are derived from this exact
    // form.
    QUrl apiBase() const { return QUrl(server.origin() + QStringLiteral("/gl/api/v4/")); }
    QString idOf(const QString& userId) const
    {
        // Works out the expected id apart from the service. It depends on the provider, the API
        // base and the user's number, but not on the user's name or token.
        return AccountIdentity::stableId(AccountProvider::GitLab, apiBase(), userId);
    }

    QList<AccountInfo> savedAccounts() const
    {
        // Reads through a file object of its own, so a test sees what is on disk and not what the
        // service remembers. No accounts file counts as no accounts.
        AccountSettingsFile file(accountsPath());
        return file.load({}).value_or(QList<AccountInfo>());
    }

    // Puts accounts in place without signing in. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void writeAccounts(const QList<AccountInfo>& accounts) const
    {
        QFile file(accountsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(AccountJson::writeDocument({ accounts }));
    }

    // Tests change it between calls to let the same token belong to someone else, while the
    // server's thread reads it.
    std::atomic<int> user { 42 };
    // Run on the server's thread when the hosted repositories, or GitHub's user, are asked for.
    std::function<void()> listing;
    std::function<void()> gitHubIdentity;
    // Comes after the user and the hooks because its handler reads them: they exist before the
    // first request and are destroyed after the server.
    FakeProviderServer server { [this](const FakeHttpRequest& request) { return answer(request); } };
    std::unique_ptr<ProviderClient> client = providerClientFor(server);
    QTemporaryDir settings;
};

// The private keyring as the platform store, or why there is none.
QString keyringFailure()
{
    // An empty text means success, so callers test for isEmpty() before they go on.
    return PrivateKeyring::start();
}

// The service over a store that keeps tokens only in memory, as where the platform has none.
class InMemoryAccountServiceTest : public AccountServiceTest {
protected:
    MemorySecretStore memory;
    // Built last, over the store above and the client and settings folder of the base fixture, and
    // destroyed first, so what it works with outlives it.
    AccountService service { accountsPath(), memory, *client };
};

// The service over the private keyring as the platform store; without one, the test is skipped.
class KeyringAccountServiceTest : public AccountServiceTest {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the tests of this fixture need no
        // check of their own.
        const QString failure = keyringFailure();
        if (!failure.isEmpty())
            GTEST_SKIP() << "no private keyring: " << failure.toStdString();
    }

    KeychainSecretStore keyring;
    AccountService service { accountsPath(), keyring, *client };
};

TEST_F(KeyringAccountServiceTest, SignsInToGitLabAndSavesTheAccountAndItsToken)
{

    // The false asks for a saved account; true would keep it only until the application closes.
    const AccountInfo alice = service.signInGitLab(instance(), aliceToken, false, {});

    EXPECT_EQ(alice.id, idOf(QStringLiteral("42")));
    EXPECT_EQ(alice.provider, AccountProvider::GitLab);
    EXPECT_EQ(alice.userName, QStringLiteral("alice"));
    EXPECT_EQ(alice.apiBaseUri, apiBase());
    // The origin keeps the installation path "/gl/" but not "api/v4/", since Git's own addresses
    // lie beside the API and not under it.
    EXPECT_EQ(alice.transportOrigin, QUrl(server.origin() + QStringLiteral("/gl/")));
    EXPECT_TRUE(alice.isPersistent);
    EXPECT_EQ(savedAccounts(), QList<AccountInfo>({ alice }));
    // The keyring holds the token as the vault's JSON document, not as the bare text that was
    // entered.
    EXPECT_EQ(keyring.read(alice.id, {}), TokenDataJson::write(TokenData { .accessToken = "glpat-alice-first" }));
    EXPECT_EQ(
        service.read({}), (AccountSettings { .accounts = { alice }, .vaultStatus = SecretStoreStatus::Available }));
}

TEST_F(KeyringAccountServiceTest, SigningInAgainReplacesTheTokenAndMovesTheAccountToTheEnd)
{
    const AccountInfo first = service.signInGitLab(instance(), aliceToken, false, {});
    // The provider now says bob for any token, so the next sign-in is another person's although
    // the address is the same.
    user = 43;
    const AccountInfo bob = service.signInGitLab(instance(), "glpat-bob", false, {});
    user = 42;

    // The provider's user number decides who this is: with 42 again, the new token goes to the
    // existing account.
    const AccountInfo again = service.signInGitLab(instance(), "glpat-alice-second", false, {});

    EXPECT_EQ(again.id, first.id);
    const QList<AccountInfo> saved = savedAccounts();
    ASSERT_EQ(saved.size(), 2);
    // The file held alice, then bob. The reconnect takes alice out and appends her, which leaves
    // bob, then alice.
    EXPECT_EQ(saved[0].id, bob.id);
    EXPECT_EQ(saved[1].id, first.id);
    EXPECT_EQ(service.accounts({}).size(), 2);
    EXPECT_EQ(keyring.read(first.id, {}), TokenDataJson::write(TokenData { .accessToken = "glpat-alice-second" }));
}

TEST_F(KeyringAccountServiceTest, ATemporaryAccountBecomesSavedButNotTheOtherWayRound)
{

    const AccountInfo temporary = service.signInGitLab(instance(), aliceToken, true, {});
    EXPECT_FALSE(temporary.isPersistent);
    // A temporary sign-in leaves no trace outside the service: no entry in the file and no token
    // in the keyring.
    EXPECT_EQ(savedAccounts(), QList<AccountInfo>());
    EXPECT_EQ(keyring.read(temporary.id, {}), std::nullopt);

    // The same person at the same instance has the same id, so the saved account takes the place
    // of the temporary one and does not stand beside it.
    const AccountInfo saved = service.signInGitLab(instance(), "glpat-alice-saved", false, {});
    EXPECT_EQ(saved.id, temporary.id);
    EXPECT_TRUE(saved.isPersistent);
    EXPECT_EQ(savedAccounts(), QList<AccountInfo>({ saved }));
    EXPECT_EQ(keyring.read(saved.id, {}), TokenDataJson::write(TokenData { .accessToken = "glpat-alice-saved" }));
    EXPECT_EQ(service.accounts({}), QList<AccountInfo>({ saved }));

    // The other direction is refused, since a session-only token would otherwise shadow an account
    // whose saved token still lies in the keyring.
    EXPECT_EQ(accountFailure([&] { service.signInGitLab(instance(), "glpat-alice-again", true, {}); }),
        QStringLiteral("This account is saved in the OS credential store. Unlock the store to reconnect, or remove the "
                       "saved account first."));
    EXPECT_EQ(keyring.read(saved.id, {}), TokenDataJson::write(TokenData { .accessToken = "glpat-alice-saved" }));
}

TEST_F(InMemoryAccountServiceTest, AStoreThatKeepsNothingAcceptsOnlyTemporarySignIns)
{

    EXPECT_EQ(accountFailure([&] { service.signInGitLab(instance(), aliceToken, false, {}); }),
        QStringLiteral("Unlock your OS credential store and retry, or select Remember only until Orvo closes."));
    // The store is asked first, so a sign-in that could not be saved sends no token to the
    // provider.
    EXPECT_TRUE(server.requests().isEmpty());
    // The progress callback can be empty because the refusal comes before the first step is
    // reported.
    EXPECT_EQ(accountFailure([&] { service.signInGitHub(false, {}, {}); }),
        QStringLiteral("Unlock your OS credential store and retry, or select Remember only until Orvo closes."));
    EXPECT_TRUE(server.requests().isEmpty());

    const AccountInfo temporary = service.signInGitLab(instance(), aliceToken, true, {});
    EXPECT_FALSE(temporary.isPersistent);
    EXPECT_EQ(service.read({}),
        (AccountSettings { .accounts = { temporary }, .vaultStatus = SecretStoreStatus::MemoryOnly }));
    // With only temporary accounts, the accounts file is not even created.
    EXPECT_FALSE(QFile::exists(accountsPath()));
}

TEST_F(AccountServiceTest, KeepsAtMostAHundredAccountsButReconnectsOneOfThem)
{
    QList<AccountInfo> others;
    // The numbers run from 1000 to 1098, clear of alice's 42 and bob's 43, so none of these
    // accounts can be mistaken for a reconnect.
    for (int n = 0; n < 99; ++n)
        others.append(AccountSamples::gitHub(QStringLiteral("user%1").arg(n), QString::number(1000 + n)));
    writeAccounts(others);
    MemorySecretStore memory;
    AccountService service(accountsPath(), memory, *client);
    // 99 accounts from the file and this temporary one make 100: both sorts count towards the same
    // limit.
    service.signInGitLab(instance(), aliceToken, true, {});
    ASSERT_EQ(service.accounts({}).size(), 100);

    user = 43;
    // Bob would be the 101st.
    EXPECT_EQ(accountFailure([&] { service.signInGitLab(instance(), "glpat-bob", true, {}); }),
        QStringLiteral("Orvo supports up to 100 accounts. Remove an unused account before adding another."));
    user = 42;
    // Alice is one of the hundred already. Her sign-in replaces an entry and adds none, so the
    // full list does not stop it.
    const AccountInfo again = service.signInGitLab(instance(), "glpat-alice-second", true, {});

    const QList<AccountInfo> accounts = service.accounts({});
    ASSERT_EQ(accounts.size(), 100);
    EXPECT_TRUE(accounts.contains(again));
    EXPECT_EQ(again.id, idOf(QStringLiteral("42")));
}

TEST_F(KeyringAccountServiceTest, AFailedAccountsFileLeavesNoTokenForANewAccount)
{
    // The file's lock cannot be made where a folder stands in its place.
    ASSERT_TRUE(QDir(settings.path()).mkdir(QStringLiteral("accounts.json.lock")));

    EXPECT_EQ(accountFailure([&] { service.signInGitLab(instance(), aliceToken, false, {}); }),
        QStringLiteral("Account settings could not be saved. Check access to the Orvo settings folder and retry."));

    // A sign-in writes to two places, the keyring and the accounts file. When the file fails, the
    // token must not remain in the keyring, where no account would name it and nobody could remove
    // it from the settings.
    EXPECT_EQ(keyring.read(idOf(QStringLiteral("42")), {}), std::nullopt);
    EXPECT_EQ(service.accounts({}), QList<AccountInfo>());
}

TEST_F(InMemoryAccountServiceTest, AnUnreadableAccountsFileStopsEveryAccountOperation)
{
    // Signed in while the file is still absent, which is no error; only a file that is there and
    // cannot be parsed is one.
    const AccountInfo temporary = service.signInGitLab(instance(), aliceToken, true, {});
    QFile file(accountsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A document cut off after its first key, as an interrupted write would leave it.
    file.write("{\"Accounts\":");
    file.close();

    const QString unreadable = QStringLiteral(
        "Account settings could not be read. Check access to the Orvo settings folder before retrying.");
    EXPECT_EQ(accountFailure([&] { service.read({}); }), unreadable);
    // The temporary account is not in the file at all, yet its operations stop too: without the
    // file the service cannot tell which accounts there are.
    EXPECT_EQ(accountFailure([&] { service.verify(temporary.id, {}); }), unreadable);
    EXPECT_EQ(accountFailure([&] { service.createBroker(temporary.id, temporary.transportOrigin, {}); }), unreadable);
}

TEST_F(InMemoryAccountServiceTest, VerifyingRefusesATokenOfAnotherUserAndRecordsTheNameOtherwise)
{
    const AccountInfo alice = service.signInGitLab(instance(), aliceToken, true, {});

    const AccountInfo verified = service.verify(alice.id, {});
    EXPECT_EQ(verified.userName, QStringLiteral("alice"));
    // Written as "not earlier" because both checks can fall on the same clock reading.
    EXPECT_FALSE(verified.verifiedAt < alice.verifiedAt);

    // The token stays the same and only the user behind it changes, so the refusal has to come
    // from comparing the provider's number with the account's.
    user = 43;
    EXPECT_EQ(accountFailure([&] { service.verify(alice.id, {}); }),
        QStringLiteral("The provider returned a different identity. Remove this account and sign in again."));
}

TEST_F(AccountServiceTest, AnAccountRemovedByAnotherProcessIsReportedAsRemoved)
{
    const QString failure = keyringFailure();
    if (!failure.isEmpty())
        GTEST_SKIP() << "no private keyring: " << failure.toStdString();
    KeychainSecretStore keyring;
    // Two services over one file and one keyring stand for two running processes. They share no
    // memory, so the second knows alice only from the file.
    AccountService first(accountsPath(), keyring, *client);
    AccountService second(accountsPath(), keyring, *client);
    const AccountInfo alice = first.signInGitLab(instance(), aliceToken, false, {});

    second.remove(alice.id, {});

    const QString removed = QStringLiteral("This account was removed. Choose another account in Settings.");
    // The first service signed alice in itself and may still remember her. Each operation has to
    // look at the file again, or it would go on with an account that is gone.
    EXPECT_EQ(accountFailure([&] { first.verify(alice.id, {}); }), removed);
    EXPECT_EQ(accountFailure([&] { first.listRemote(alice.id, {}); }), removed);
    EXPECT_EQ(accountFailure([&] { first.createRepository(alice.id, std::nullopt, "tool", true, {}); }), removed);
    EXPECT_EQ(savedAccounts(), QList<AccountInfo>());
    EXPECT_EQ(keyring.read(alice.id, {}), std::nullopt);
}

TEST_F(KeyringAccountServiceTest, RemovingAnAccountWhoseTokenIsGoneDropsItsEntry)
{
    const AccountInfo alice = service.signInGitLab(instance(), aliceToken, false, {});
    // Deletes the token behind the service's back; the account's entry in the file remains.
    keyring.remove(alice.id, {});

    // A token that is already missing must not stop the removal, or such an account could never be
    // taken off the list.
    service.remove(alice.id, {});

    EXPECT_EQ(savedAccounts(), QList<AccountInfo>());
    EXPECT_EQ(service.accounts({}), QList<AccountInfo>());
}

TEST_F(InMemoryAccountServiceTest, DisposingForgetsEveryTemporaryToken)
{
    const AccountInfo alice = service.signInGitLab(instance(), aliceToken, true, {});

    service.dispose();

    // The service can still be called after its disposal. What it lost is the token, so the answer
    // is a missing credential and not a missing account.
    EXPECT_EQ(accountFailure([&] { service.verify(alice.id, {}); }),
        QStringLiteral("The saved credential is missing. Sign in to this account again."));
}

TEST_F(InMemoryAccountServiceTest, ListsAndCreatesWithTheAccountsTokenAtItsApiBase)
{
    const AccountInfo alice = service.signInGitLab(instance(), aliceToken, true, {});

    EXPECT_TRUE(service.listRemote(alice.id, {}).repositories.isEmpty());
    EXPECT_EQ(service.owners(alice.id, {}), QList<PublishOwner>());

    const QList<FakeHttpRequest> requests = server.requests();
    // The first request is the identity check of the sign-in; the listing and the owners add one
    // each.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_TRUE(requests[1].target.startsWith("/gl/api/v4/projects?")) << requests[1].target.toStdString();
    // On GitLab the owners a repository can be published under come from the groups.
    EXPECT_TRUE(requests[2].target.startsWith("/gl/api/v4/groups?")) << requests[2].target.toStdString();
    for (const FakeHttpRequest& request : requests)
        EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer glpat-alice-first"));
}

TEST_F(InMemoryAccountServiceTest, AnOperationWaitingForTheLockEndsWhenCancelled)
{
    const AccountInfo alice = service.signInGitLab(instance(), aliceToken, true, {});
    // The first promise tells that the listing has reached the server, the second lets the server
    // answer it. Until then the holder is inside its operation and keeps the service's lock.
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    listing = [&] {
        entered.set_value();
        released.wait();
    };

    std::thread holder([&] { EXPECT_TRUE(service.listRemote(alice.id, {}).repositories.isEmpty()); });
    entered.get_future().wait();
    CancellationSource waiting;
    std::exception_ptr outcome;
    // An exception that left the thread's function would end the program, so it is caught here and
    // looked at after the join.
    std::thread waiter([&] {
        try {
            service.accounts(waiting.token());
        } catch (...) {
            outcome = std::current_exception();
        }
    });
    // The waiter may not have reached the lock yet when this runs. Either way the cancelled token
    // has to end its call.
    waiting.cancel();
    // Joined before the listing is released: were it the other way round, the waiter could simply
    // get the lock and return, and the test would prove nothing. If cancelling did not work, the
    // join would not return.
    waiter.join();
    release.set_value();
    holder.join();

    // Asserted only after both joins, since leaving the test with a joinable thread would end the
    // program.
    ASSERT_NE(outcome, nullptr);
    EXPECT_THROW(std::rethrow_exception(outcome), OperationCanceledException);
    // The wait that was given up must not leave the lock taken; this call needs it again.
    EXPECT_EQ(service.accounts({}), QList<AccountInfo>({ alice }));
}

struct GitHubSignInCase {
    const char* name;
    bool rememberUntilClose;
    // A saved GitHub account lives in the keyring and, since the accounts file accepts GitHub accounts only at the
    // build's GitHub hosts, in a run without a settings folder.
    bool inKeyring;
};

void PrintTo(const GitHubSignInCase& c, std::ostream* out)
{
    *out << c.name;
}

class GitHubSignInTest : public AccountServiceTest, public ::testing::WithParamInterface<GitHubSignInCase> { };

TEST_P(GitHubSignInTest, SignsInThroughTheDeviceCodeAndKeepsTheGrantedToken)
{
    const PrivateRuntimeFolder runtime;
    // Held by pointer because the case decides which store it is, and declared before the service
    // that uses it.
    std::unique_ptr<ISecretStore> store = std::make_unique<MemorySecretStore>();
    std::optional<QString> accountsFile = accountsPath();
    if (GetParam().inKeyring) {
        const QString failure = keyringFailure();
        if (!failure.isEmpty())
            GTEST_SKIP() << "no private keyring: " << failure.toStdString();
        store = std::make_unique<KeychainSecretStore>();
        // Without a path nothing is written to disk: the account is known to the service alone,
        // and its token lies in the keyring.
        accountsFile.reset();
    }
    AccountService service(accountsFile, *store, *client);
    QList<DeviceLoginProgress> progress;

    const AccountInfo alice = service.signInGitHub(
        GetParam().rememberUntilClose, [&](const DeviceLoginProgress& step) { progress.append(step); }, {});

    const QUrl apiBase = server.address(QStringLiteral("/api/"));
    EXPECT_EQ(alice.id, AccountIdentity::stableId(AccountProvider::GitHub, apiBase, QStringLiteral("42")));
    EXPECT_EQ(alice.provider, AccountProvider::GitHub);
    EXPECT_EQ(alice.providerUserId, QStringLiteral("42"));
    EXPECT_EQ(alice.userName, QStringLiteral("alice"));
    EXPECT_EQ(alice.apiBaseUri, apiBase);
    EXPECT_EQ(alice.transportOrigin, server.address(QStringLiteral("/")));
    EXPECT_EQ(alice.isPersistent, !GetParam().rememberUntilClose);
    EXPECT_EQ(alice.expiresAt, std::nullopt);
    EXPECT_EQ(service.accounts({}), QList<AccountInfo>({ alice }));
    const QUrl page = server.address(QStringLiteral("/login/device"));
    // The whole sequence is compared, so an extra or missing step fails too. Only the waiting step
    // carries a code and a page, because they come with the answer to the first request.
    EXPECT_EQ(progress,
        (QList<DeviceLoginProgress> { { .state = DeviceLoginState::RequestingCode },
            { .state = DeviceLoginState::Waiting, .userCode = QStringLiteral("ABCD-1234"), .verificationUri = page },
            { .state = DeviceLoginState::Verifying } }));
    const QList<FakeHttpRequest> requests = server.requests();
    // The code, one poll and the identity: the fake server grants the token at the first poll, so
    // there is no second one.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].target, QByteArray("/login/device/code"));
    EXPECT_EQ(requests[1].target, QByteArray("/login/oauth/access_token"));
    EXPECT_EQ(requests[2].target, QByteArray("/api/user"));
    // The identity is asked with the token just granted, which ties the account to that token's
    // owner.
    EXPECT_EQ(requests[2].header("Authorization"), QByteArray("Bearer gho_alice0001"));

    // The client id is stored beside the token it was granted for.
    const TokenData granted { .accessToken = QStringLiteral("gho_alice0001"),
        .clientId = QStringLiteral("Iv1TestClient0000001") };
    // The memory store has nothing to read back although the sign-in worked: a temporary token is
    // kept by the service and not by the store.
    EXPECT_EQ(store->read(alice.id, {}),
        GetParam().inKeyring ? std::optional<QByteArray>(TokenDataJson::write(granted)) : std::nullopt);
    const std::shared_ptr<CredentialBroker> broker
        = service.createBroker(alice.id, server.address(QStringLiteral("/alice/tool.git")), {});
    // The broker hands out the token for both cases, whether it came from the keyring or from the
    // service's memory.
    EXPECT_EQ(broker->secret(), QByteArray("gho_alice0001"));
    broker->dispose();
    // The keyring outlives the test, so its entry is taken out here; the temporary account ends
    // with the service.
    if (GetParam().inKeyring)
        service.remove(alice.id, {});
}

INSTANTIATE_TEST_SUITE_P(Kinds, GitHubSignInTest,
    ::testing::Values(GitHubSignInCase { "KeptUntilClose", true, false }, GitHubSignInCase { "Saved", false, true }),
    CaseName());

// Starts the call on a thread of its own, waits until the fake server holds the request the hook stands for,
// disposes the service, and gives back what the call ended with. The server lets the request go only after the
// call has ended, so that only the disposal can have ended it.
std::exception_ptr endedByDisposal(
    AccountService& service, std::function<void()>& hook, const std::function<void()>& call)
{
    // Shared because the hook stays in the fixture after this function returns: it keeps what it
    // captured alive and refers to no local variable.
    auto arrived = std::make_shared<std::promise<void>>();
    auto release = std::make_shared<std::promise<void>>();
    std::future<void> held = arrived->get_future();
    // A promise can be fulfilled only once, so the call may reach the hooked request a single
    // time; a second hit would throw on the server's thread.
    hook = [arrived, released = release->get_future().share()] {
        arrived->set_value();
        released.wait();
    };
    std::exception_ptr outcome;
    std::thread caller([&] {
        try {
            call();
        } catch (...) {
            outcome = std::current_exception();
        }
    });
    // Makes sure that the call is really under way. A call that ended before reaching the server
    // would leave this waiting for ever.
    held.wait();
    // The server still holds its answer at this point. The join below can return only because the
    // disposal ended the call, and the release after it lets the server's thread finish.
    service.dispose();
    caller.join();
    release->set_value();
    return outcome;
}

// The type of a stored exception shows only when it is thrown again. A null outcome means that the
// call returned normally, which is no cancellation either.
bool isCancellation(const std::exception_ptr& outcome)
{
    try {
        if (outcome)
            std::rethrow_exception(outcome);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
    }
    return false;
}

TEST_F(InMemoryAccountServiceTest, DisposingEndsAGitHubSignInWaitingForTheIdentityAndKeepsNoAccount)
{

    // The token has been granted when the disposal comes, but the account is made only once the
    // user is known.
    const std::exception_ptr outcome
        = endedByDisposal(service, gitHubIdentity, [&] { service.signInGitHub(true, [](const auto&) {}, {}); });

    EXPECT_TRUE(isCancellation(outcome));
    // No half-made account remains, neither in the service nor, below, on disk.
    EXPECT_EQ(service.accounts({}), QList<AccountInfo>());
    EXPECT_EQ(savedAccounts(), QList<AccountInfo>());
}

TEST_F(InMemoryAccountServiceTest, DisposingEndsARunningListingAndForgetsTheTemporaryToken)
{
    const AccountInfo alice = service.signInGitLab(instance(), aliceToken, true, {});

    const std::exception_ptr outcome = endedByDisposal(service, listing, [&] { service.listRemote(alice.id, {}); });

    EXPECT_TRUE(isCancellation(outcome));
    EXPECT_EQ(accountFailure([&] { service.verify(alice.id, {}); }),
        QStringLiteral("The saved credential is missing. Sign in to this account again."));
    // The sign-in's identity check and the held listing. The verification adds nothing, because it
    // fails on the missing token before it asks the provider.
    EXPECT_EQ(server.requests().size(), 2);
}

// The private keyring behind a door that, when told, refuses writes or deletions as a locked or unreachable keyring
// does; reads and the status are the keyring's own.
class RefusingKeyring final : public ISecretStore {
public:
    // Passed through unchanged, so the keyring reports itself as available and the refusal strikes
    // only at the write or removal itself, after any check of the status.
    SecretStoreStatus status(const CancellationToken& cancellation) override { return keyring_.status(cancellation); }
    std::optional<QByteArray> read(const QString& accountId, const CancellationToken& cancellation) override
    {
        return keyring_.read(accountId, cancellation);
    }
    void write(const QString& accountId, QByteArrayView secret, const CancellationToken& cancellation) override
    {
        // Refuses before the real keyring is touched, so whatever was stored earlier stays as it
        // was.
        if (refuseWrites)
            throw SecretStoreException(SecretStoreStatus::Unavailable);
        keyring_.write(accountId, secret, cancellation);
    }
    void remove(const QString& accountId, const CancellationToken& cancellation) override
    {
        if (refuseRemovals)
            throw SecretStoreException(SecretStoreStatus::Unavailable);
        keyring_.remove(accountId, cancellation);
    }

    // Both flags start as false so that SetUp can save the account; a test turns them on
    // afterwards.
    std::atomic<bool> refuseWrites { false };
    std::atomic<bool> refuseRemovals { false };

private:
    KeychainSecretStore keyring_;
};

// Alice's GitLab account saved with her first token, over a keyring that refuses when told.
class KeyringFaultTest : public AccountServiceTest {
protected:
    void SetUp() override
    {
        const QString failure = keyringFailure();
        if (!failure.isEmpty())
            GTEST_SKIP() << "no private keyring: " << failure.toStdString();
        // Runs before any refusal is switched on. If the keyring is missing, the skip above leaves
        // the account empty, which TearDown relies on.
        alice = service.signInGitLab(instance(), aliceToken, false, {});
    }

    // GoogleTest calls this even after a skip or a failed test. The refusals are lifted first, or
    // the clean-up itself would be refused, and an empty id means that no account was ever saved.
    void TearDown() override
    {
        keyring.refuseWrites = false;
        keyring.refuseRemovals = false;
        if (!alice.id.isEmpty())
            keyring.remove(alice.id, {});
    }

    std::optional<QByteArray> storedToken() { return keyring.read(alice.id, {}); }

    // Declared before the service built over it; tests keep access to it to switch the refusals
    // and to look at the token directly.
    RefusingKeyring keyring;
    AccountService service { accountsPath(), keyring, *client };
    AccountInfo alice;
};

TEST_F(KeyringFaultTest, ARemovalTheKeyringRefusesKeepsTheAccountItsTokenAndItsEntry)
{
    keyring.refuseRemovals = true;

    // The token goes first and the entry follows only when that worked. Dropping the entry while
    // the token remains would leave a secret that no account leads to.
    EXPECT_EQ(accountFailure([&] { service.remove(alice.id, {}); }),
        QStringLiteral("Unlock your OS credential store and retry removal. The saved account has been kept so its "
                       "credential can still be deleted."));

    EXPECT_EQ(savedAccounts(), QList<AccountInfo>({ alice }));
    EXPECT_EQ(service.accounts({}), QList<AccountInfo>({ alice }));
    EXPECT_EQ(storedToken(), TokenDataJson::write(TokenData { .accessToken = "glpat-alice-first" }));

    // The refusal left everything in place, so the same call succeeds once the keyring gives way.
    keyring.refuseRemovals = false;
    service.remove(alice.id, {});
    EXPECT_EQ(savedAccounts(), QList<AccountInfo>());
    EXPECT_EQ(service.accounts({}), QList<AccountInfo>());
    EXPECT_EQ(storedToken(), std::nullopt);
}

TEST_F(KeyringFaultTest, AReconnectWhoseTokenTheKeyringRefusesKeepsTheEarlierToken)
{
    keyring.refuseWrites = true;

    // The provider accepts the new token; it is the store that stops the sign-in, after the
    // identity is known.
    EXPECT_EQ(accountFailure([&] { service.signInGitLab(instance(), "glpat-alice-second", false, {}); }),
        QStringLiteral("The credential could not be saved. Unlock your OS credential store and sign in again, or "
                       "explicitly choose a session-only account."));

    EXPECT_EQ(storedToken(), TokenDataJson::write(TokenData { .accessToken = "glpat-alice-first" }));
    EXPECT_EQ(savedAccounts(), QList<AccountInfo>({ alice }));
    EXPECT_EQ(service.accounts({}), QList<AccountInfo>({ alice }));
    // Shows what the service itself would use: the verification goes out with the first token, so
    // the refused one did not stay behind in memory either.
    service.verify(alice.id, {});
    EXPECT_EQ(server.requests().last().header("Authorization"), QByteArray("Bearer glpat-alice-first"));
}

struct AddressCase {
    const char* name;
    const char* path;
};

void PrintTo(const AddressCase& c, std::ostream* out)
{
    *out << c.name << " (" << c.path << ")";
}

class GitLabAddressTest : public InMemoryAccountServiceTest, public ::testing::WithParamInterface<AddressCase> { };

TEST_P(GitLabAddressTest, GivesTheSameApiBaseAndOriginWithOrWithoutTheFinalSlash)
{

    // The path is added to the server's origin as a user would type it, once as "/gl" and once as
    // "/gl/".
    const AccountInfo alice
        = service.signInGitLab(server.origin() + QLatin1String(GetParam().path), aliceToken, true, {});

    EXPECT_EQ(alice.apiBaseUri, QUrl(server.origin() + QStringLiteral("/gl/api/v4/")));
    EXPECT_EQ(alice.transportOrigin, QUrl(server.origin() + QStringLiteral("/gl/")));
    // The id is built from the API base. Were the two spellings to give different bases, the same
    // person would appear as two accounts.
    EXPECT_EQ(alice.id, idOf(QStringLiteral("42")));
}

INSTANTIATE_TEST_SUITE_P(Addresses, GitLabAddressTest,
    ::testing::Values(AddressCase { "WithoutFinalSlash", "/gl" }, AddressCase { "WithFinalSlash", "/gl/" }),
    CaseName());

struct RefusedSignInCase {
    const char* name;
    // "%1" stands for the fake server's host and port.
    const char* instance;
    // Kept as bytes and sent on as it is, so a space or a line break reaches the service
    // unchanged.
    QByteArray token;
    const char* sentence;
};

void PrintTo(const RefusedSignInCase& c, std::ostream* out)
{
    *out << c.name << " (" << c.instance << ")";
}

class RefusedGitLabSignInTest : public InMemoryAccountServiceTest,
                                public ::testing::WithParamInterface<RefusedSignInCase> { };

TEST_P(RefusedGitLabSignInTest, RefusesBeforeAskingTheProvider)
{
    const QString address
        = QString::fromLatin1(GetParam().instance).arg(server.origin().mid(QStringLiteral("https://").size()));

    EXPECT_EQ(accountFailure([&] { service.signInGitLab(address, GetParam().token, true, {}); }),
        QString::fromUtf8(GetParam().sentence));
    // The refusal comes before any request, so a mistyped address or token is not sent anywhere.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(service.accounts({}), QList<AccountInfo>());
}

const char* const addressSentence
    = "Enter the GitLab HTTPS address, including its port and installation path if needed.";
const char* const tokenSentence = "Enter a valid access token without spaces or line breaks.";

// Each case spoils one thing and leaves the rest valid, so the sentence can stem only from that.
// The line break stands at the end of the token, where it is refused and not trimmed away.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedGitLabSignInTest,
    ::testing::Values(RefusedSignInCase { "PlainHttp", "http://%1/gl", "glpat-x", addressSentence },
        RefusedSignInCase { "UserInformation", "https://me@%1/gl", "glpat-x", addressSentence },
        RefusedSignInCase { "Query", "https://%1/gl?a=1", "glpat-x", addressSentence },
        RefusedSignInCase { "Fragment", "https://%1/gl#top", "glpat-x", addressSentence },
        RefusedSignInCase { "TokenWithSpace", "https://%1/gl", "glpat x", tokenSentence },
        RefusedSignInCase { "TokenWithLineBreak", "https://%1/gl", "glpat-x\n", tokenSentence },
        RefusedSignInCase { "EmptyToken", "https://%1/gl", "", tokenSentence }),
    CaseName());

struct BrokerCase {
    const char* name;
    // "%1" stands for the fake server's host and port.
    const char* destination;
    // The scope the secret is lent for, or none when the destination is refused.
    const char* scope;
};

void PrintTo(const BrokerCase& c, std::ostream* out)
{
    *out << c.name << " (" << c.destination << ")";
}

class CredentialBrokerScopeTest : public InMemoryAccountServiceTest,
                                  public ::testing::WithParamInterface<BrokerCase> { };

TEST_P(CredentialBrokerScopeTest, LendsTheTokenOnlyUnderTheAccountsOrigin)
{
    const PrivateRuntimeFolder runtime;
    const AccountInfo alice = service.signInGitLab(instance(), aliceToken, true, {});
    const QString authority = server.origin().mid(QStringLiteral("https://").size());
    // Only the authority is filled in; the scheme and path are the case's own, so a case can leave
    // the account's origin by either of them.
    const QUrl destination(QString::fromLatin1(GetParam().destination).arg(authority));

    // No scope means that the destination is refused, and then there is no broker to look at.
    if (GetParam().scope == nullptr) {
        EXPECT_EQ(accountFailure([&] { service.createBroker(alice.id, destination, {}); }),
            QStringLiteral("This account does not match the HTTPS destination. Review the account selection."));
        return;
    }
    // The scope is checked on its own as well, because the broker's secret would not show which
    // address it is lent for.
    EXPECT_EQ(
        AccountService::brokerScope(destination, alice), QUrl(QString::fromLatin1(GetParam().scope).arg(authority)));
    const std::shared_ptr<CredentialBroker> broker = service.createBroker(alice.id, destination, {});
    ASSERT_NE(broker, nullptr);
    EXPECT_EQ(broker->secret(), aliceToken);
    broker->dispose();
    // Disposing overwrites the secret with zeros and keeps its length: the 17 bytes of the token
    // become 17 zero bytes, so the token can no longer be read from the broker.
    EXPECT_EQ(broker->secret(), QByteArray(aliceToken.size(), '\0'));
}

INSTANTIATE_TEST_SUITE_P(Destinations, CredentialBrokerScopeTest,
    ::testing::Values(BrokerCase { "Repository", "https://%1/gl/group/tool.git", "https://%1/gl/group/tool.git" },
        BrokerCase { "TrailingSlashes", "https://%1/gl/group/tool//", "https://%1/gl/group/tool" },
        BrokerCase { "QueryDropped", "https://%1/gl/tool.git?x=1#y", "https://%1/gl/tool.git" },
        BrokerCase { "EmptyPath", "https://%1", "https://%1/gl/" },
        BrokerCase { "RootPath", "https://%1/", "https://%1/gl/" },
        BrokerCase { "OutsideBasePath", "https://%1/other/tool.git", nullptr },
        BrokerCase { "BasePathPrefixOnly", "https://%1/glx/tool.git", nullptr },
        BrokerCase { "OtherHost", "https://localhost:9/gl/tool.git", nullptr },
        BrokerCase { "PlainHttp", "http://%1/gl/tool.git", nullptr }),
    CaseName());

} // namespace
