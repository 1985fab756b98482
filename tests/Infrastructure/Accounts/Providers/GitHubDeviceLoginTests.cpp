/*
 * Runs the GitHub device sign-in and the token renewal against a local fake server and a fake
 * clock. A test scripts the server's answers, builds a client for it, signs in or renews, and then
 * compares the result, the reported steps, the recorded waits and the requests that arrived. The
 * waits are entries in the fake clock, so a code that lives 900 seconds can expire within a test.
 * The server object has to outlive the run, because the client sends its requests there.
 */
#include "Infrastructure/Accounts/Providers/GitHubDeviceLoginClient.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Accounts/Providers/DeviceCode.h"
#include "Infrastructure/Accounts/Providers/ProviderTestSupport.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace std::chrono_literals;
using Domain::DeviceLoginProgress;
using Domain::DeviceLoginState;

// GitHub's two sign-in endpoints: the device code answer, then one answer per poll in turn (the last repeats).
class FakeGitHubSignIn {
public:
    // The polls list must hold at least one answer if a poll is to be made. The handler keeps a
    // pointer to this object, so the object must stay where it was built.
    FakeGitHubSignIn(std::function<QByteArray(const FakeProviderServer&)> deviceCode, QList<QByteArray> polls)
        : deviceCode_(std::move(deviceCode))
        , polls_(std::move(polls))
        , server_([this](const FakeHttpRequest& request) { return answer(request); })
    {
    }

    FakeProviderServer& server() { return server_; }

    // Lists the request paths in the order the server recorded them, which lets a test prove both
    // what was asked and that nothing further was.
    QList<QByteArray> targets() const
    {
        QList<QByteArray> targets;
        for (const FakeHttpRequest& request : server_.requests())
            targets.append(request.target);
        return targets;
    }

private:
    FakeHttpResponse answer(const FakeHttpRequest& request)
    {
        // The code answer is built at request time because it contains the server's own origin,
        // which is known once the server exists.
        if (request.target == "/login/device/code")
            return FakeProviderServer::json(deviceCode_(server_));
        const std::lock_guard guard(lock_);
        // An answer is removed while another one follows it. With pending, slowDown and granted,
        // the first two polls use up pending and slowDown, and the third and later ones get
        // granted.
        const QByteArray body = polls_.size() > 1 ? polls_.takeFirst() : polls_.front();
        return FakeProviderServer::json(body);
    }

    std::function<QByteArray(const FakeProviderServer&)> deviceCode_;
    std::mutex lock_;
    QList<QByteArray> polls_;
    // Declared last so that it is built after the answers and the lock its handler uses, and
    // destroyed before them.
    FakeProviderServer server_;
};

// The page address is on the fake server itself, since a page on another host is refused. The
// defaults give a poll every 5 seconds and a code that lives 15 minutes.
QByteArray codeAnswer(const FakeProviderServer& server, int interval = 5, int expiresIn = 900)
{
    return "{\"device_code\":\"dc-123\",\"user_code\":\"ABCD-1234\",\"verification_uri\":\"" + server.origin().toUtf8()
        + "/login/device\",\"expires_in\":" + QByteArray::number(expiresIn)
        + ",\"interval\":" + QByteArray::number(interval) + "}";
}

const QByteArray pending = "{\"error\":\"authorization_pending\"}";
const QByteArray slowDown = "{\"error\":\"slow_down\"}";
// The access token lives 28,800 seconds, which is 8 hours, and the refresh token 15,897,600
// seconds, which is 184 days. The scopes are separated by a comma here.
const QByteArray granted = "{\"access_token\":\"ghu_access123\",\"token_type\":\"bearer\",\"scope\":\"repo,workflow\","
                           "\"expires_in\":28800,\"refresh_token\":\"ghr_refresh456\","
                           "\"refresh_token_expires_in\":15897600}";

// Holds what one sign-in needs and leaves behind. The clock is shared with the client, so the test
// can read the waits the client made and work out times from the same clock.
struct SignInRun {
    std::shared_ptr<FakeProviderClock> clock = std::make_shared<FakeProviderClock>();
    std::unique_ptr<Infrastructure::ProviderClient> client;
    QList<DeviceLoginProgress> progress;

    // Steps are appended to progress as they are reported, so they stay readable even when the
    // sign-in ends with an exception.
    Domain::TokenData signIn(const Domain::CancellationToken& cancellation = {})
    {
        return client->deviceLogin().deviceLogin(
            [this](const DeviceLoginProgress& step) { progress.append(step); }, cancellation);
    }
};

// Keeps no hold on the server, so the caller declares github before the run and thereby has it
// destroyed after it.
SignInRun runAgainst(FakeGitHubSignIn& github)
{
    SignInRun run;
    run.client = providerClientFor(github.server(), run.clock);
    return run;
}

TEST(GitHubDeviceLoginTest, PendingSlowDownAndTokenReportEachStepAndWaitLonger)
{
    FakeGitHubSignIn github(
        [](const FakeProviderServer& server) { return codeAnswer(server); }, { pending, slowDown, granted });
    SignInRun run = runAgainst(github);

    const Domain::TokenData tokens = run.signIn();

    const QUrl page = github.server().address(QStringLiteral("/login/device"));
    const QString code = QStringLiteral("ABCD-1234");
    // The pending answer adds no step of its own. The slowed-down step repeats the code and the
    // page, so a listener can go on showing them from that step alone.
    EXPECT_EQ(run.progress,
        (QList<DeviceLoginProgress> { { .state = DeviceLoginState::RequestingCode },
            { .state = DeviceLoginState::Waiting, .userCode = code, .verificationUri = page },
            { .state = DeviceLoginState::SlowedDown, .userCode = code, .verificationUri = page },
            { .state = DeviceLoginState::Verifying } }));
    // The first wait comes before the first poll. Pending keeps the interval at 5 seconds, and
    // slow_down without an interval adds 5, which makes 10.
    EXPECT_EQ(run.clock->waits(), (std::vector<std::chrono::milliseconds> { 5s, 5s, 10s }));
    EXPECT_EQ(github.targets(),
        (QList<QByteArray> { "/login/device/code", "/login/oauth/access_token", "/login/oauth/access_token",
            "/login/oauth/access_token" }));
    // A new fake clock starts at the same moment as the run's clock did. The waits of 5, 5 and 10
    // seconds moved the run's clock on by 20, so the lifetimes count from the token's arrival: the
    // access token ends 28,820 seconds after the start.
    const QDateTime start = FakeProviderClock().now();
    EXPECT_EQ(tokens,
        (Domain::TokenData { .accessToken = QStringLiteral("ghu_access123"),
            .refreshToken = QStringLiteral("ghr_refresh456"),
            .clientId = QStringLiteral("Iv1TestClient0000001"),
            .expiresAt = Domain::PreciseDateTime(start.addSecs(20 + 28800)),
            .refreshExpiresAt = Domain::PreciseDateTime(start.addSecs(20 + 15897600)),
            .requiresIdentityVerification = false }));
}

TEST(GitHubDeviceLoginTest, SendsTheFormFieldsInOrderWithoutAuthorization)
{
    FakeGitHubSignIn github([](const FakeProviderServer& server) { return codeAnswer(server); }, { granted });
    SignInRun run = runAgainst(github);
    run.signIn();

    const QList<FakeHttpRequest> requests = github.server().requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_FALSE(requests[0].header("Authorization").has_value());
    // The whole body is compared as text, so the order of fields and scopes counts as well as the
    // encoding: a space is sent as a plus sign and a colon as %3A.
    EXPECT_EQ(requests[0].body,
        "client_id=Iv1TestClient0000001&scope=repo+workflow+admin%3Aorg+admin%3Aorg_hook+admin%3Arepo_hook+"
        "admin%3Apublic_key+admin%3Agpg_key+delete_repo+gist+notifications+user+offline_access");
    EXPECT_EQ(requests[1].body,
        "client_id=Iv1TestClient0000001&device_code=dc-123&grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3A"
        "device_code");
}

// One slow_down answer and the wait it must lead to. The name also becomes the last part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct SlowDownCase {
    const char* name;
    QByteArray answer;
    std::chrono::milliseconds secondWait;
    // The second wait runs to the code's expiry, so the sign-in ends there.
    bool expires = false;
};

void PrintTo(const SlowDownCase& c, std::ostream* out)
{
    *out << c.name;
}

class SlowDownTest : public ::testing::TestWithParam<SlowDownCase> { };

TEST_P(SlowDownTest, NextWaitFollowsTheAnswer)
{
    // The code answer gives an interval of 0, yet the first wait is expected to be 5 seconds, so a
    // zero does not lead to polling without a pause.
    FakeGitHubSignIn github(
        [](const FakeProviderServer& server) { return codeAnswer(server, 0, 900); }, { GetParam().answer, granted });
    SignInRun run = runAgainst(github);
    // In the expiring case the granted answer is in the script but is not reached, because the
    // code runs out during the second wait.
    if (GetParam().expires)
        EXPECT_EQ(accountFailure([&] { run.signIn(); }),
            QStringLiteral("The sign-in code expired. Choose Add account to get a new code."));
    else
        run.signIn();

    EXPECT_EQ(run.clock->waits(), (std::vector<std::chrono::milliseconds> { 5s, GetParam().secondWait }));
}

// An interval in the answer replaces the current one: 30 gives a wait of 30 seconds, not 35.
// Without one, 5 seconds are added to the current 5.
INSTANTIATE_TEST_SUITE_P(Intervals, SlowDownTest,
    ::testing::Values(SlowDownCase { "WithoutInterval", slowDown, 10s },
        SlowDownCase { "Interval30", "{\"error\":\"slow_down\",\"interval\":30}", 30s },
        // 9,999 is cut to 3,600 and then at the code's expiry, 895 seconds away.
        SlowDownCase { "Interval9999", "{\"error\":\"slow_down\",\"interval\":9999}", 895s, true }),
    [](const ::testing::TestParamInfo<SlowDownCase>& info) { return std::string(info.param.name); });

TEST(GitHubDeviceLoginTest, CodeThatExpiresDuringAWaitEndsWithoutAFurtherRequest)
{
    FakeGitHubSignIn github([](const FakeProviderServer& server) { return codeAnswer(server, 5, 12); }, { pending });
    SignInRun run = runAgainst(github);

    EXPECT_EQ(accountFailure([&] { run.signIn(); }),
        QStringLiteral("The sign-in code expired. Choose Add account to get a new code."));
    // After two waits of 5 seconds, 2 of the code's 12 are left, so the third wait is cut to 2.
    // The three requests are the code and two polls, with none after the last wait.
    EXPECT_EQ(run.clock->waits(), (std::vector<std::chrono::milliseconds> { 5s, 5s, 2s }));
    EXPECT_EQ(github.targets().size(), 3);
}

TEST(GitHubDeviceLoginTest, DeniedSignInCarriesGitHubsTrimmedDescription)
{
    FakeGitHubSignIn github([](const FakeProviderServer& server) { return codeAnswer(server); },
        { "{\"error\":\"access_denied\",\"error_description\":\"  The user has denied your application access.  \"}" });
    SignInRun run = runAgainst(github);

    try {
        run.signIn();
        FAIL() << "the sign-in succeeded";
    } catch (const Domain::AccountException& failure) {
        // The user reads a fixed sentence, while GitHub's error name and its description, without
        // the outer spaces, go into the details.
        EXPECT_EQ(failure.message(), QStringLiteral("Sign-in was denied. Choose Add account to try again."));
        EXPECT_EQ(failure.details(),
            QStringLiteral("GitHub answered access_denied: The user has denied your application access."));
    }
}

TEST(GitHubDeviceLoginTest, CancelledWaitEndsWithTheCancellationAndNothingMoreReported)
{
    FakeGitHubSignIn github([](const FakeProviderServer& server) { return codeAnswer(server); }, { pending });
    SignInRun run = runAgainst(github);
    const Domain::CancellationSource user;
    // The token is cancelled before the sign-in starts. One step is still reported, but the
    // cancellation is noticed before the first request goes out.
    user.cancel();

    EXPECT_THROW(run.signIn(user.token()), Domain::OperationCanceledException);
    EXPECT_TRUE(github.targets().isEmpty());
    EXPECT_EQ(run.progress.size(), 1);
}

// The answer may contain the word ORIGIN, which stands for the server's address until the request
// is answered.
struct CodeCase {
    const char* name;
    QByteArray answer;
};

void PrintTo(const CodeCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeviceCodeAnswerTest : public ::testing::TestWithParam<CodeCase> { };

TEST_P(DeviceCodeAnswerTest, IsRefusedAsInvalid)
{
    const QByteArray pattern = GetParam().answer;
    FakeGitHubSignIn github(
        [pattern](const FakeProviderServer& server) {
            // The captured pattern is const inside the lambda and replace edits in place, so the
            // work is done on a copy.
            QByteArray answer = pattern;
            return answer.replace("ORIGIN", server.origin().toUtf8());
        },
        { granted });
    SignInRun run = runAgainst(github);

    EXPECT_EQ(accountFailure([&] { run.signIn(); }),
        QStringLiteral("GitHub returned an invalid sign-in response. Try again."));
    // The single request is the one for the code: a bad answer ends the sign-in before any poll,
    // although a granted token is waiting in the script.
    EXPECT_EQ(github.targets().size(), 1);
}

// Unlike codeAnswer, this takes the user code and the page too, and puts them in unescaped, so
// they must not contain quotes or backslashes.
QByteArray codeWith(const QByteArray& userCode, const QByteArray& page, int expiresIn, int interval)
{
    return "{\"device_code\":\"dc-123\",\"user_code\":\"" + userCode + "\",\"verification_uri\":\"" + page
        + "\",\"expires_in\":" + QByteArray::number(expiresIn) + ",\"interval\":" + QByteArray::number(interval) + "}";
}

// Apart from the last, each case spoils one value of an otherwise accepted answer. The page has to
// match exactly, so even a trailing slash is refused. The accented letter is written as its two
// UTF-8 bytes, and the hyphen after it ends the hex escape.
INSTANTIATE_TEST_SUITE_P(Answers, DeviceCodeAnswerTest,
    ::testing::Values(CodeCase { "Interval301", codeWith("ABCD-1234", "ORIGIN/login/device", 900, 301) },
        CodeCase { "ExpiresIn0", codeWith("ABCD-1234", "ORIGIN/login/device", 0, 5) },
        CodeCase { "ExpiresIn3601", codeWith("ABCD-1234", "ORIGIN/login/device", 3601, 5) },
        CodeCase { "PageWithTrailingSlash", codeWith("ABCD-1234", "ORIGIN/login/device/", 900, 5) },
        CodeCase { "PageOnAnotherHost", codeWith("ABCD-1234", "https://example.com/login/device", 900, 5) },
        CodeCase { "UserCodeWithSpace", codeWith("ABCD 1234", "ORIGIN/login/device", 900, 5) },
        CodeCase { "UserCodeWithUnderscore", codeWith("ABCD_1234", "ORIGIN/login/device", 900, 5) },
        CodeCase { "UserCodeWithAccent", codeWith("ABC\xc3\x89-1234", "ORIGIN/login/device", 900, 5) },
        CodeCase { "NoDeviceCode",
            "{\"user_code\":\"ABCD-1234\",\"verification_uri\":\"ORIGIN/login/device\",\"expires_in\":900}" }),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// An empty sentence means that the token must be accepted; otherwise it is the exact message of
// the expected failure.
struct TokenCase {
    const char* name;
    QByteArray answer;
    QString sentence;
};

void PrintTo(const TokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class TokenAnswerTest : public ::testing::TestWithParam<TokenCase> { };

TEST_P(TokenAnswerTest, IsJudged)
{
    FakeGitHubSignIn github([](const FakeProviderServer& server) { return codeAnswer(server); }, { GetParam().answer });
    SignInRun run = runAgainst(github);

    if (GetParam().sentence.isEmpty())
        EXPECT_EQ(run.signIn().accessToken, QStringLiteral("ghu_access123"));
    else
        EXPECT_EQ(accountFailure([&] { run.signIn(); }), GetParam().sentence);
}

const QString noRepo
    = QStringLiteral("GitHub did not grant repository access. Sign in again and approve the repo permission.");

// Leaves out the refresh token and both lifetimes, which the test of a token without expiry relies
// on.
QByteArray tokenWith(const QByteArray& type, const QByteArray& scope)
{
    return "{\"access_token\":\"ghu_access123\",\"token_type\":\"" + type + "\",\"scope\":\"" + scope + "\"}";
}

// The token type is compared without regard to case, but the scope is not: BEARER passes and Repo
// fails. Scopes are split at spaces and commas and compared whole, so "workflow,repo" contains
// repo, while "public_repo,repository" does not. A JSON null and a body that is not JSON lead to
// different sentences.
INSTANTIATE_TEST_SUITE_P(Answers, TokenAnswerTest,
    ::testing::Values(TokenCase { "BearerInCapitals", tokenWith("BEARER", "workflow repo"), {} },
        TokenCase { "RepoAfterAComma", tokenWith("bearer", "workflow,repo"), {} },
        TokenCase { "RepoInCapitals", tokenWith("bearer", "Repo"), noRepo },
        TokenCase { "RepoOnlyInsideAWord", tokenWith("bearer", "public_repo,repository"), noRepo },
        TokenCase { "NoScope", "{\"access_token\":\"ghu_access123\",\"token_type\":\"bearer\"}", noRepo },
        TokenCase { "MacType", tokenWith("mac", "repo"),
            QStringLiteral("GitHub returned an unsupported token type. Sign in again.") },
        TokenCase { "TokenWithASpace", "{\"access_token\":\"ghu a\",\"token_type\":\"bearer\",\"scope\":\"repo\"}",
            QStringLiteral("Enter a valid access token without spaces or line breaks.") },
        TokenCase { "EmptyAnswer", "null", QStringLiteral("GitHub returned an empty sign-in response.") },
        TokenCase {
            "UnreadableAnswer", "<html></html>", QStringLiteral("GitHub returned an unreadable sign-in response.") },
        TokenCase { "DisabledFlow", "{\"error\":\"device_flow_disabled\"}",
            QStringLiteral(
                "GitHub does not accept Orvo's sign-in right now. Try again later, or install a newer Orvo.") },
        TokenCase { "UnknownError", "{\"error\":\"unsupported_grant_type\"}",
            QStringLiteral("GitHub could not authorize this session. Start sign-in again.") }),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

TEST(GitHubDeviceLoginTest, TokenWithoutExpiryNeverExpires)
{
    FakeGitHubSignIn github(
        [](const FakeProviderServer& server) { return codeAnswer(server); }, { tokenWith("bearer", "repo") });
    SignInRun run = runAgainst(github);
    const Domain::TokenData tokens = run.signIn();

    // Missing lifetimes leave the optional fields empty, so code that uses them has to check for a
    // value before comparing dates.
    EXPECT_FALSE(tokens.expiresAt.has_value());
    EXPECT_FALSE(tokens.refreshToken.has_value());
    EXPECT_FALSE(tokens.refreshExpiresAt.has_value());
}

TEST(GitHubTokenRenewalTest, RenewsWithTheStoredClientAndRefreshToken)
{
    FakeGitHubSignIn github([](const FakeProviderServer& server) { return codeAnswer(server); }, { granted });
    SignInRun run = runAgainst(github);
    // The client ID differs from the one used for signing in, which shows which of the two a
    // renewal sends. The refresh token has 60 seconds left on the fake clock, so it still counts
    // as usable.
    const Domain::TokenData stored { .accessToken = QStringLiteral("ghu_old"),
        .refreshToken = QStringLiteral("ghr_old"),
        .clientId = QStringLiteral("Iv1StoredClient00001"),
        .expiresAt = std::nullopt,
        .refreshExpiresAt = Domain::PreciseDateTime(run.clock->now().addSecs(60)),
        .requiresIdentityVerification = true };

    const Domain::TokenData renewed = run.client->tokens().refresh(stored, {});

    EXPECT_EQ(renewed.accessToken, QStringLiteral("ghu_access123"));
    EXPECT_EQ(renewed.clientId, QStringLiteral("Iv1StoredClient00001"));
    // The stored value was true, so the renewed data does not simply carry the flag over, whereas
    // the client ID above is kept.
    EXPECT_FALSE(renewed.requiresIdentityVerification);
    const QList<FakeHttpRequest> requests = github.server().requests();
    // A renewal is one request to the token address, with no device code and no polling.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].target, "/login/oauth/access_token");
    EXPECT_EQ(requests[0].body, "client_id=Iv1StoredClient00001&refresh_token=ghr_old&grant_type=refresh_token");
}

TEST(GitHubTokenRenewalTest, RefusesWithoutARequestWhatCannotBeRenewed)
{
    FakeGitHubSignIn github([](const FakeProviderServer& server) { return codeAnswer(server); }, { granted });
    SignInRun run = runAgainst(github);
    const Domain::TokenData usable { .accessToken = QStringLiteral("ghu_old"),
        .refreshToken = QStringLiteral("ghr_old"),
        .clientId = QStringLiteral("Iv1StoredClient00001"),
        .expiresAt = std::nullopt,
        .refreshExpiresAt = std::nullopt,
        .requiresIdentityVerification = false };
    // Each copy differs from usable in one field, so its refusal can be put down to that field.
    Domain::TokenData expired = usable;
    // The expiry equals the current time exactly, so the end moment itself already counts as
    // expired.
    expired.refreshExpiresAt = Domain::PreciseDateTime(run.clock->now());
    Domain::TokenData noRefresh = usable;
    noRefresh.refreshToken = QString();
    Domain::TokenData noClient = usable;
    noClient.clientId = std::nullopt;

    // All three end with the same sentence, and the check after the loop shows that the server was
    // not asked.
    for (const Domain::TokenData& stored : { expired, noRefresh, noClient }) {
        EXPECT_EQ(accountFailure([&] { run.client->tokens().refresh(stored, {}); }),
            QStringLiteral("This GitHub session cannot be renewed. Choose Add account in Settings to sign in again."));
    }
    EXPECT_TRUE(github.targets().isEmpty());
}

TEST(GitHubTokenRenewalTest, RefusedRenewalSaysItCannotBeRenewedWithGitHubsAnswer)
{
    FakeGitHubSignIn github(
        [](const FakeProviderServer& server) { return codeAnswer(server); }, { "{\"error\":\"bad_refresh_token\"}" });
    SignInRun run = runAgainst(github);
    // The same values as usable in the test before. They pass the local checks, so here the
    // refusal comes from the server's answer.
    const Domain::TokenData stored { .accessToken = QStringLiteral("ghu_old"),
        .refreshToken = QStringLiteral("ghr_old"),
        .clientId = QStringLiteral("Iv1StoredClient00001"),
        .expiresAt = std::nullopt,
        .refreshExpiresAt = std::nullopt,
        .requiresIdentityVerification = false };
    // The exception is caught here because the details are checked as well as the message. The
    // message equals that of a local refusal, and the details name GitHub's error. With no
    // description in the answer, they end after that name.
    try {
        run.client->tokens().refresh(stored, {});
        FAIL() << "the renewal succeeded";
    } catch (const Domain::AccountException& failure) {
        EXPECT_EQ(failure.message(),
            QStringLiteral("This GitHub session cannot be renewed. Choose Add account in Settings to sign in again."));
        EXPECT_EQ(failure.details(), QStringLiteral("GitHub answered bad_refresh_token."));
    }
}

} // namespace
} // namespace Orvo::Tests
