// The account service as the application reaches it, against a GitLab instance and GitHub on the loopback fake
// provider, with tokens in memory.

#include "Desktop/Composition/AccountServicePort.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/Providers/ProviderTestSupport.h"
#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"
#include "Support/FakeProviderServer.h"
#include "Support/TaskOutcomes.h"

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;
using namespace Orvo::Domain;
using Orvo::Desktop::AccountServicePort;
using Orvo::Infrastructure::AccountService;
using Orvo::Tests::awaitCompletion;
using Orvo::Tests::awaitOnThisThread;
using Orvo::Tests::failureText;
using Orvo::Tests::FakeHttpRequest;
using Orvo::Tests::FakeProviderServer;

namespace {

// GitLab under "/gl" and GitHub (sign-in at the root, its REST interface under "/api/"); the user behind every
// token is alice, and GitHub grants a token as soon as it is polled.
Orvo::Tests::FakeHttpResponse providerAnswer(const FakeProviderServer& server, const FakeHttpRequest& request)
{
    // The prefix match also accepts a longer path or a query behind the user path, whereas the
    // GitHub branches below compare the whole target.
    if (request.target.startsWith("/gl/api/v4/user"))
        return FakeProviderServer::json(R"({"id":42,"username":"alice"})");
    // The verification address is built from the server's own origin, so the Waiting step in the
    // sign-in test can be compared with server.address("/login/device").
    if (request.target == "/login/device/code")
        return FakeProviderServer::json(R"({"device_code":"dc-1","user_code":"ABCD-1234","verification_uri":")"
            + server.origin().toUtf8() + R"(/login/device","expires_in":900,"interval":5})");
    if (request.target == "/login/oauth/access_token")
        return FakeProviderServer::json(R"({"access_token":"gho_alice0001","token_type":"bearer","scope":"repo"})");
    if (request.target == "/api/user")
        return FakeProviderServer::json(R"({"id":42,"login":"alice"})");
    // Every other request gets an empty JSON array. The remote listing of the GitLab account
    // relies on it: "[]" is what becomes the empty RemoteRepositoryList expected there.
    return FakeProviderServer::json("[]");
}

// The declaration order matters, because members are initialised from top to bottom: the client is
// made for the server, the service is made from the settings folder, the secrets and the client,
// and the port wraps the service. Moving a member above one it is built from would read an object
// that does not exist yet.
struct AccountsOverAFolder {
    // The handler captures this and reads the server when a request is answered, not when the
    // lambda is built, which is why it can name the member being initialised.
    AccountsOverAFolder()
        : server([this](const FakeHttpRequest& request) { return providerAnswer(server, request); })
    {
    }

    QString instance() const { return server.origin() + u"/gl"_s; }

    FakeProviderServer server;
    std::unique_ptr<Orvo::Infrastructure::ProviderClient> client = Orvo::Tests::providerClientFor(server);
    Orvo::Infrastructure::MemorySecretStore secrets;
    QTemporaryDir settings;
    std::shared_ptr<AccountService> service
        = std::make_shared<AccountService>(settings.filePath(u"accounts.json"_s), secrets, *client);
    AccountServicePort port { service };
};

// The steps build on each other: both sign-ins add to the same service, the combined read expects
// the accounts in sign-in order, and removing the GitLab one must leave the GitHub one alone in
// the list.
TEST(AccountServicePortTest, SignsInVerifiesListsAndRemovesOnTheAwaitersThread)
{
    AccountsOverAFolder accounts;
    AccountServicePort& port = accounts.port;

    const auto gitLab = awaitOnThisThread(port.signInGitLabAsync(accounts.instance(), "glpat-alice", true, {}));
    // This has to be an ASSERT, since the lines below dereference the value, and the account is
    // used up to the end of the test.
    ASSERT_EQ(failureText(gitLab.failure), "none");
    EXPECT_EQ(gitLab.value->userName, u"alice"_s);
    EXPECT_EQ(gitLab.value->provider, AccountProvider::GitLab);
    EXPECT_EQ(gitLab.resumedOn, QThread::currentThread());
    // The progress callback runs on a thread other than the test's, so the lock guards both lists
    // while they are appended to. They are read without it further down, after the sign-in has
    // been awaited.
    std::mutex lock;
    QList<DeviceLoginProgress> steps;
    QList<QThread*> stepThreads;
    const auto gitHub = awaitOnThisThread(port.signInGitHubAsync(true,
        [&](const DeviceLoginProgress& step) {
            const std::lock_guard guard(lock);
            steps.append(step);
            stepThreads.append(QThread::currentThread());
        },
        {}));
    ASSERT_EQ(failureText(gitHub.failure), "none");
    EXPECT_EQ(gitHub.value->provider, AccountProvider::GitHub);
    // The exact order and content count here: the first step has no code yet, the waiting step
    // carries the code and the address from the provider's answer, and the last one follows the
    // granted token.
    EXPECT_EQ(steps,
        (QList<DeviceLoginProgress> { { .state = DeviceLoginState::RequestingCode },
            { .state = DeviceLoginState::Waiting,
                .userCode = u"ABCD-1234"_s,
                .verificationUri = accounts.server.address(u"/login/device"_s) },
            { .state = DeviceLoginState::Verifying } }));
    // Unlike the awaited result, progress is not brought back to the awaiting thread, so a
    // callback that touches thread-bound objects has to hand over by itself.
    EXPECT_FALSE(stepThreads.contains(QThread::currentThread()));

    // The status is MemoryOnly because the fixture gives the service a MemorySecretStore.
    EXPECT_EQ(awaitOnThisThread(port.readAsync({})).value,
        (AccountSettings {
            .accounts = { *gitLab.value, *gitHub.value }, .vaultStatus = SecretStoreStatus::MemoryOnly }));
    EXPECT_EQ(awaitOnThisThread(port.verifyAsync(gitLab.value->id, {})).value->userName, u"alice"_s);
    EXPECT_EQ(awaitOnThisThread(port.listRemoteAsync(gitLab.value->id, {})).value, RemoteRepositoryList {});
    // The expected owners come from the same call made directly on the service, so this checks the
    // hand-over and not the content.
    EXPECT_EQ(awaitOnThisThread(port.ownersAsync(gitLab.value->id, {})).value,
        accounts.service->owners(gitLab.value->id, {}));
    EXPECT_TRUE(awaitCompletion(port.removeAsync(gitLab.value->id, {})).value);
    EXPECT_EQ(awaitOnThisThread(port.accountsAsync({})).value, QList<AccountInfo>({ *gitHub.value }));
}

// Each port call is paired with the same blocking call on the service, and the texts of the two
// failures must match. No account was added, so the id "nobody" fails on both paths.
TEST(AccountServicePortTest, TheServicesFailuresReachTheAwaiterUnchanged)
{
    AccountsOverAFolder accounts;

    const auto verified = awaitOnThisThread(accounts.port.verifyAsync(u"nobody"_s, {}));
    const auto listed = awaitOnThisThread(accounts.port.listRemoteAsync(u"nobody"_s, {}));

    EXPECT_EQ(failureText(verified.failure), failureText([&] { accounts.service->verify(u"nobody"_s, {}); }));
    EXPECT_EQ(failureText(listed.failure), failureText([&] { accounts.service->listRemote(u"nobody"_s, {}); }));
    // The text comparison above is complemented by the type: the rethrown exception must still be
    // catchable as AccountException.
    EXPECT_THROW(std::rethrow_exception(verified.failure), AccountException);
    EXPECT_EQ(verified.resumedOn, QThread::currentThread());
}

} // namespace
