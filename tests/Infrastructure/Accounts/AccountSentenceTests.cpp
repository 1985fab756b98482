// The account service's sentences for what a provider or the keyring gives back that cannot be used: answers of the
// loopback provider that are no JSON, a renewed GitHub token of someone else, a stored token the vault cannot read and
// a keyring locked under a saved account, the last two in the private keyring.

#include "Infrastructure/Accounts/AccountService.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Accounts/Providers/ProviderTestSupport.h"
#include "Infrastructure/Platform/Secrets/KeychainSecretStore.h"
#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"
#include "Support/CaseNames.h"
#include "Support/FakeProviderServer.h"
#include "Support/PrivateKeyring.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::AccountInfo;
using Infrastructure::AccountService;

// Goes out through the same json() helper as the good answers, so it differs from them in its body
// alone and the failure has to come from parsing.
const QByteArray unreadableBody = "<!DOCTYPE html><p>Down for maintenance</p>";

// GitLab under "/gl" and GitHub (sign-in at the root, its REST interface under "/api/") on the loopback provider.
// The user behind a renewed GitHub token is "bob". The request whose method and target start as `garbled` says gets
// a page that is no JSON.
class ProviderAnswers {
public:
    FakeHttpResponse answer(const FakeHttpRequest& request)
    {
        // Checked before the regular answers so that it overrides them. An empty target switches
        // it off, since an empty prefix would match every target. The method counts too: on
        // GitLab, listing and creating repositories both begin with "/gl/api/v4/projects", and
        // only GET or POST tells them apart.
        if (!garbledTarget.isEmpty() && request.method == garbledMethod && request.target.startsWith(garbledTarget))
            return FakeProviderServer::json(unreadableBody);
        if (request.target == "/gl/api/v4/user")
            return FakeProviderServer::json(R"({"id":42,"username":"alice"})");
        if (request.target == "/login/device/code")
            return FakeProviderServer::json(R"({"device_code":"dc-1","user_code":"ABCD-1234","verification_uri":")"
                + server.origin().toUtf8() + R"(/login/device","expires_in":900,"interval":5})");
        if (request.target == "/login/oauth/access_token") {
            // The first grant and a renewal arrive at the same target; only the grant type in the
            // body tells them apart.
            const bool renewal = request.body.contains("grant_type=refresh_token");
            renewals += renewal ? 1 : 0;
            // Starts with a comma because it is put in before the closing brace of the answer
            // below. 28,800 seconds are the eight hours of the access token, and 15,897,600
            // seconds give the refresh token 184 days. Without these fields the grant has no end
            // and is not renewed.
            const QByteArray expiry = expiring
                ? R"(,"expires_in":28800,"refresh_token":"ghr_next","refresh_token_expires_in":15897600)"
                : "";
            return FakeProviderServer::json(R"({"access_token":")" + QByteArray(renewal ? "gho_renewed" : "gho_first")
                + R"(","token_type":"bearer","scope":"repo,workflow")" + expiry + "}");
        }
        if (request.target == "/api/user") {
            // The identity follows the token sent: "gho_first" belongs to alice, 42, and
            // "gho_renewed" to bob, 43. That is how a renewal comes to change the person.
            const bool renewed = request.header("Authorization") == QByteArray("Bearer gho_renewed");
            return FakeProviderServer::json(renewed ? R"({"id":43,"login":"bob"})" : R"({"id":42,"login":"alice"})");
        }
        // Everything else, such as a repository or group listing, succeeds with an empty list.
        return FakeProviderServer::json("[]");
    }

    // GitHub's tokens expire after eight hours and come with a refresh token; otherwise they never expire.
    bool expiring = false;
    // This and the target stay empty during sign-in, which needs readable answers; a test sets
    // them once the account exists.
    QByteArray garbledMethod;
    QByteArray garbledTarget;
    // Counted where the server answers and read by the test, hence atomic.
    std::atomic<int> renewals { 0 };
    // Declared after the fields that answer() reads, so they exist before the first request and
    // outlive the server. The client is made from the running server and has to come after it.
    FakeProviderServer server { [this](const FakeHttpRequest& request) { return answer(request); } };
    std::unique_ptr<Infrastructure::ProviderClient> client = providerClientFor(server);
    QTemporaryDir settings;
    QString accountsPath() const { return settings.filePath(u"accounts.json"_s); }
};

// An account kept until the application closes, signed in at the provider.
AccountInfo signedIn(AccountService& service, const ProviderAnswers& provider, Domain::AccountProvider kind)
{
    // GitLab takes the access token directly, while GitHub goes through the device code and grants
    // one; the progress steps do not matter here and are dropped.
    if (kind == Domain::AccountProvider::GitLab)
        return service.signInGitLab(provider.server.origin() + u"/gl"_s, "glpat-alice-first", true, {});
    return service.signInGitHub(true, [](const Domain::DeviceLoginProgress&) {}, {});
}

enum class ProviderCall { repositories, owners, creation };

// The method and target choose the request to garble, and the target is compared again with the
// last request the server saw.
struct UnreadableAnswerCase {
    std::string name;
    Domain::AccountProvider provider;
    ProviderCall call;
    QByteArray method;
    QByteArray target;
    QString sentence;
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the bytes of
// the struct. No code here calls it by name, hence the attribute.
[[maybe_unused]] void PrintTo(const UnreadableAnswerCase& test, std::ostream* out)
{
    *out << test.name;
}

class UnreadableProviderAnswerTest : public testing::TestWithParam<UnreadableAnswerCase> { };

TEST_P(UnreadableProviderAnswerTest, IsNamedForWhatWasAsked)
{
    const UnreadableAnswerCase& test = GetParam();
    ProviderAnswers provider;
    Infrastructure::MemorySecretStore platform;
    AccountService service(provider.accountsPath(), platform, *provider.client);
    const AccountInfo account = signedIn(service, provider, test.provider);
    // Set only after the sign-in, so that the account exists and the garbled page meets the call
    // under test.
    provider.garbledMethod = test.method;
    provider.garbledTarget = test.target;

    const QString sentence = accountFailure([&] {
        switch (test.call) {
        case ProviderCall::repositories: service.listRemote(account.id, {}); break;
        case ProviderCall::owners: service.owners(account.id, {}); break;
        case ProviderCall::creation: service.createRepository(account.id, std::nullopt, u"demo"_s, true, {}); break;
        }
    });

    EXPECT_EQ(sentence, test.sentence);
    // The last request has to be the garbled one, which ties the sentence to that answer and not
    // to an earlier step.
    EXPECT_TRUE(provider.server.requests().last().target.startsWith(test.target));
}

// The listing targets end in "?" because those requests carry a query, and a creation posts to the
// bare path. A creation has its own sentence: the provider may have made the repository although
// its answer is unreadable, so a blind retry could meet an existing one.
INSTANTIATE_TEST_SUITE_P(Answers, UnreadableProviderAnswerTest,
    testing::Values(
        UnreadableAnswerCase { "GitLabRepositoryPage", Domain::AccountProvider::GitLab, ProviderCall::repositories,
            "GET", "/gl/api/v4/projects?", u"The provider returned an unreadable repository list."_s },
        UnreadableAnswerCase { "GitHubRepositoryPage", Domain::AccountProvider::GitHub, ProviderCall::repositories,
            "GET", "/api/user/repos?", u"The provider returned an unreadable repository list."_s },
        UnreadableAnswerCase { "GitLabGroupPage", Domain::AccountProvider::GitLab, ProviderCall::owners, "GET",
            "/gl/api/v4/groups?", u"The provider returned an unreadable organization list."_s },
        UnreadableAnswerCase { "GitHubOrganizationPage", Domain::AccountProvider::GitHub, ProviderCall::owners, "GET",
            "/api/user/orgs?", u"The provider returned an unreadable organization list."_s },
        UnreadableAnswerCase { "GitLabCreation", Domain::AccountProvider::GitLab, ProviderCall::creation, "POST",
            "/gl/api/v4/projects",
            u"GitLab returned an unreadable response. Check whether the repository exists on the website before "
            u"retrying."_s },
        UnreadableAnswerCase { "GitHubCreation", Domain::AccountProvider::GitHub, ProviderCall::creation, "POST",
            "/api/user/repos",
            u"GitHub returned an unreadable response. Check whether the repository exists on the website before "
            u"retrying."_s }),
    CaseName());

// The listing first renews the token, then asks who the new token belongs to. The answer is 43
// where the account has 42, so the call ends before the listing itself is sent.
TEST(AccountSentenceTest, ARenewedGitHubTokenOfSomeoneElseIsNotUsed)
{
    ProviderAnswers provider;
    // Has to be set before the sign-in, because the grant given there carries the expiry and the
    // refresh token.
    provider.expiring = true;
    Infrastructure::MemorySecretStore platform;
    AccountService service(provider.accountsPath(), platform, *provider.client);
    const AccountInfo alice = signedIn(service, provider, Domain::AccountProvider::GitHub);
    ASSERT_EQ(alice.providerUserId, u"42"_s);
    // The sign-in must not have renewed anything, or the single renewal counted below would prove
    // nothing about the listing.
    ASSERT_EQ(provider.renewals.load(), 0);

    // The token was granted on the provider's clock, long before now: its first use renews it.
    EXPECT_EQ(accountFailure([&] { service.listRemote(alice.id, {}); }),
        u"The renewed token belongs to another identity. Sign in again."_s);
    EXPECT_EQ(provider.renewals.load(), 1);
    for (const FakeHttpRequest& request : provider.server.requests()) {
        if (request.target.startsWith("/api/user/repos"))
            ADD_FAILURE() << "listed with the token of another identity";
    }
    // A refused renewal does not remove or change the account; alice is still listed as she signed
    // in.
    EXPECT_EQ(service.accounts({}), QList<AccountInfo>({ alice }));
}

TEST(AccountSentenceTest, AStoredTokenTheVaultCannotReadAsksToSignInAgain)
{
    const QString failure = PrivateKeyring::start();
    // An empty text means that the keyring runs; anything else is the reason it does not.
    if (!failure.isEmpty())
        GTEST_SKIP() << "no private keyring: " << failure.toStdString();
    ProviderAnswers provider;
    Infrastructure::KeychainSecretStore keyring;
    AccountService service(provider.accountsPath(), keyring, *provider.client);
    // Saved, not temporary, so that the listing has to take the token from the keyring entry
    // replaced below.
    const AccountInfo alice = service.signInGitLab(provider.server.origin() + u"/gl"_s, "glpat-alice-first", false, {});
    // Something else wrote the keyring entry: a bare token where the vault keeps its JSON.
    keyring.write(alice.id, "glpat-alice-first", {});
    const qsizetype asked = provider.server.requests().size();

    EXPECT_EQ(
        accountFailure([&] { service.listRemote(alice.id, {}); }), u"This credential cannot be read. Sign in again."_s);
    // The token is read before the provider is asked, so an unreadable one sends no request at
    // all.
    EXPECT_EQ(provider.server.requests().size(), asked);
    // The settings folder vanishes with the test, but the keyring entry would stay behind for
    // later tests.
    service.remove(alice.id, {});
}

// Runs in a test program of its own (started by the test below): a locked keyring would hold up every later keyring
// test of the program.
TEST(LockedKeyringAccountInAProgramOfItsOwn, AsksToUnlockTheStore)
{
    // An ordinary run of the whole program comes past this test too; without the variable it would
    // lock the keyring the other tests use.
    if (qEnvironmentVariableIsEmpty("ORVO_LOCKED_ACCOUNT_KEYRING_RUN"))
        GTEST_SKIP() << "runs only when started by LockedKeyringAccount.AsksToUnlockTheStore";
    const QString failure = PrivateKeyring::start();
    // A failure and not a skip: the starting test has already made sure that a private keyring can
    // be had.
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    ProviderAnswers provider;
    Infrastructure::KeychainSecretStore keyring;
    AccountService service(provider.accountsPath(), keyring, *provider.client);
    const AccountInfo alice = service.signInGitLab(provider.server.origin() + u"/gl"_s, "glpat-alice-first", false, {});
    QProcess lock;
    // Asks the Secret Service on the session bus to lock the login collection. The bracketed text
    // is gdbus notation for a list of object paths, here with one entry.
    lock.start(u"gdbus"_s,
        { "call", "--session", "--dest", "org.freedesktop.secrets", "--object-path", "/org/freedesktop/secrets",
            "--method", "org.freedesktop.Secret.Service.Lock", "['/org/freedesktop/secrets/collection/login']" });
    ASSERT_TRUE(lock.waitForFinished(30'000));
    // If the lock had failed without notice, the listing below would succeed and the missing
    // sentence would point to the wrong cause.
    ASSERT_EQ(lock.exitCode(), 0) << lock.readAllStandardError().toStdString();
    const qsizetype asked = provider.server.requests().size();

    EXPECT_EQ(accountFailure([&] { service.listRemote(alice.id, {}); }),
        u"Your OS credential store is locked or unavailable. Unlock it and retry."_s);
    EXPECT_EQ(provider.server.requests().size(), asked);
    // A locked keyring hides the token, not the account: it can still be listed, and used again
    // after unlocking.
    EXPECT_EQ(service.accounts({}), QList<AccountInfo>({ alice }));
}

TEST(LockedKeyringAccount, AsksToUnlockTheStore)
{
    // Asked here because the started program treats a failing gdbus as an error, not as a reason
    // to skip.
    if (QStandardPaths::findExecutable(u"gdbus"_s).isEmpty())
        GTEST_SKIP() << "gdbus is not installed (scripts/setup installs it)";
    const QString failure = PrivateKeyring::start();
    if (!failure.isEmpty())
        GTEST_SKIP() << "no private keyring: " << failure.toStdString();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"ORVO_LOCKED_ACCOUNT_KEYRING_RUN"_s, u"1"_s);
    // The one test runs whole in that program, whichever shard of this one started it.
    environment.remove(u"GTEST_TOTAL_SHARDS"_s);
    environment.remove(u"GTEST_SHARD_INDEX"_s);
    // With the variable inherited, the started program could write its report over the one of this
    // program.
    environment.remove(u"GTEST_OUTPUT"_s);
    run.setProcessEnvironment(environment);
    // One stream holds both the test's report and its errors, so a failure below shows everything.
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same executable again, with a filter that leaves only the test meant for it.
    run.start(
        QCoreApplication::applicationFilePath(), { u"--gtest_filter=LockedKeyringAccountInAProgramOfItsOwn.*"_s });
    // Leaves the started program far more time than the 30 seconds it may itself wait for gdbus.
    ASSERT_TRUE(run.waitForFinished(120'000));
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    // The exit code alone is not enough: a skipped test, or a filter that matches nothing, also
    // ends with 0 but does not report one passed test.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

} // namespace
} // namespace Orvo::Tests
