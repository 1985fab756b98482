/*
 * Exercises ProviderHttpClient, which builds a request with request(), sends it with send() and
 * decodes it with json(), and pins down how each way of failing turns into one sentence or
 * exception. Most tests talk over TLS to a local FakeProviderServer through httpFor; one replaces
 * the network with a handler in the transport, and two use a default client to provoke connection
 * failures. identityFailure runs the whole path from request to decoded identity and returns the
 * text of the failure. The cases cover statuses, headers, redirects, time limits, cancellation,
 * size limits, unreadable bodies and use from several threads.
 */
#include "Infrastructure/Accounts/Providers/ProviderHttpClient.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Accounts/Providers/ProviderJson.h"
#include "Infrastructure/Accounts/Providers/ProviderTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <thread>
#include <vector>

namespace Orvo::Tests {
namespace {

using namespace std::chrono_literals;
using Infrastructure::ProviderFailureMapper;
using Infrastructure::ProviderHttpClient;
using Infrastructure::ProviderTransport;

const QString token = QStringLiteral("gho_sampleToken123");

// The client needs the server's own TLS settings, because the system does not trust its
// certificate. The default of 30 seconds is long enough that the time limit plays no part unless a
// test passes a shorter one.
ProviderHttpClient httpFor(const FakeProviderServer& server, std::chrono::milliseconds timeOut = 30s)
{
    return ProviderHttpClient(ProviderTransport { .tls = server.clientTls(), .timeOut = timeOut });
}

QString identityFailure(const ProviderHttpClient& http, const FakeProviderServer& server,
    const ProviderFailureMapper& mapper = {}, const Domain::CancellationToken& cancellation = {})
{
    // Building the request is inside the callable as well, since request() can itself fail, for
    // example on a bad token.
    return accountFailure([&] {
        const auto request = http.request("GET", server.address(QStringLiteral("/api/user")), token);
        http.json<Infrastructure::ProviderIdentity>(request, Infrastructure::ProviderJson::identity,
            QStringLiteral("The provider returned an unreadable identity response."), cancellation,
            ProviderHttpClient::identityLimit, mapper);
    });
}

// mapped says whether the caller supplies its own mapper, so the same status can be tried with and
// without it.
struct StatusCase {
    const char* name;
    int status;
    QList<std::pair<QByteArray, QByteArray>> headers;
    bool mapped;
    QString sentence;
};

void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProviderStatusTest : public ::testing::TestWithParam<StatusCase> { };

// The body holds a token-like text. Comparing the message exactly and requiring empty details
// shows that nothing from the answer's body reaches the failure.
TEST_P(ProviderStatusTest, UnsuccessfulStatusGivesItsSentenceWithoutReadingTheBody)
{
    const StatusCase& c = GetParam();
    FakeProviderServer server([&](const FakeHttpRequest&) {
        return FakeHttpResponse { .status = c.status, .headers = c.headers, .body = "{\"secret\":\"gho_leaked\"}" };
    });
    const ProviderHttpClient http = httpFor(server);
    // Answers for 403 alone. For other statuses nullopt hands the choice back to the client, which
    // then uses its own sentence.
    const ProviderFailureMapper mapper = [](int status) -> std::optional<QString> {
        if (status == 403)
            return QStringLiteral("Groups could not be listed: the token needs the api scope. You can still publish "
                                  "under your own account.");
        return std::nullopt;
    };
    // The exception is caught here rather than through accountFailure because its details are
    // checked too. An exception of another type is not caught and fails the test.
    try {
        const auto request = http.request("GET", server.address(QStringLiteral("/api/user")), token);
        http.send(request, {}, 65536, c.mapped ? mapper : ProviderFailureMapper {});
        FAIL() << "the request succeeded";
    } catch (const Domain::AccountException& failure) {
        EXPECT_EQ(failure.message(), c.sentence);
        EXPECT_TRUE(failure.details().isEmpty());
    }
}

const QString limiting = QStringLiteral("The provider is limiting requests. Wait a moment and try again.");
const QString denied = QStringLiteral(
    "Access was denied. Check token permissions and organization approval; GitLab identity requires read_user.");
const QString groupsDenied = QStringLiteral(
    "Groups could not be listed: the token needs the api scope. You can still publish under your own account.");
// The general sentence for a status with no better explanation; the redirect test expects it as
// well.
const QString notCompleted
    = QStringLiteral("The provider could not complete the request. Check its HTTPS address and service availability.");

// Rate limiting is decided first and wins over the mapper. A 403 counts as limiting when
// Retry-After is a number of seconds or a date, even one long past, or when the remaining count is
// 0. "soon" is neither, so that answer is an ordinary 403, for which the mapper's sentence comes
// before the general one. The mapped 401 and 404 cases show that a mapper without an answer
// changes nothing.
INSTANTIATE_TEST_SUITE_P(Statuses, ProviderStatusTest,
    ::testing::Values(StatusCase { "TooManyRequests", 429, {}, true, limiting },
        StatusCase { "ForbiddenWithRetryAfterSeconds", 403, { { "Retry-After", "60" } }, true, limiting },
        StatusCase { "ForbiddenWithRetryAfterDate", 403, { { "Retry-After", "Wed, 21 Oct 2015 07:28:00 GMT" } }, false,
            limiting },
        StatusCase { "ForbiddenWithNoRemainingRequests", 403, { { "X-RateLimit-Remaining", "0" } }, false, limiting },
        StatusCase {
            "ForbiddenWithRemainingRequestsMapped", 403, { { "X-RateLimit-Remaining", "1" } }, true, groupsDenied },
        StatusCase { "ForbiddenWithRemainingRequests", 403, { { "X-RateLimit-Remaining", "1" } }, false, denied },
        StatusCase { "ForbiddenWithUnreadableRetryAfter", 403, { { "Retry-After", "soon" } }, false, denied },
        StatusCase { "Unauthorized", 401, {}, true,
            QStringLiteral("The token has expired or was revoked. Sign in again or replace your GitLab token.") },
        StatusCase { "NotFound", 404, {}, true, notCompleted },
        StatusCase { "ServerError", 500, {}, false, notCompleted }),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// The answer has status 201, so success is not tied to 200 alone. The request must carry the fixed
// headers and the token, and no cookie.
TEST(ProviderHttpClientTest, SendsTheFixedHeadersAndTheBearerToken)
{
    FakeProviderServer server(
        [](const FakeHttpRequest&) { return FakeProviderServer::json("{\"id\":7,\"login\":\"octocat\"}", 201); });
    const ProviderHttpClient http = httpFor(server);
    const auto request = http.request("GET", server.address(QStringLiteral("/api/user")), token);
    const auto identity = http.json<Infrastructure::ProviderIdentity>(request, Infrastructure::ProviderJson::identity,
        QStringLiteral("unreadable"), {}, ProviderHttpClient::identityLimit);

    // Fatal, because the next lines dereference the optional.
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->id, 7);
    EXPECT_EQ(identity->login, QStringLiteral("octocat"));
    const QList<FakeHttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].target, "/api/user");
    EXPECT_EQ(requests[0].header("User-Agent"), QByteArray("Orvo/0.1"));
    EXPECT_EQ(requests[0].header("Accept"), QByteArray("application/json"));
    EXPECT_EQ(requests[0].header("Authorization"), QByteArray("Bearer gho_sampleToken123"));
    EXPECT_FALSE(requests[0].header("Cookie").has_value());
}

TEST(ProviderHttpClientTest, KeepsNoCookieBetweenRequests)
{
    FakeProviderServer server([](const FakeHttpRequest&) {
        FakeHttpResponse response = FakeProviderServer::json("{\"id\":7,\"login\":\"octocat\"}");
        // Path=/ makes the cookie valid for the second request too, so a client that stored
        // cookies would send it back.
        response.headers.append(std::pair<QByteArray, QByteArray>("Set-Cookie", "session=abc; Path=/"));
        return response;
    });
    const ProviderHttpClient http = httpFor(server);
    for (int i = 0; i < 2; ++i) {
        const auto request = http.request("GET", server.address(QStringLiteral("/api/user")), token);
        http.send(request, {}, 65536);
    }
    const QList<FakeHttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    // Only the second request can show a kept cookie, since the first is sent before any cookie
    // was set.
    EXPECT_FALSE(requests[1].header("Cookie").has_value());
}

TEST(ProviderHttpClientTest, RedirectIsNotFollowed)
{
    // The target of the redirect would give a valid identity. If the client followed it, the call
    // would succeed and both the sentence and the request count would be wrong.
    FakeProviderServer server([](const FakeHttpRequest& request) {
        if (request.target == "/api/user")
            return FakeHttpResponse { .status = 302, .headers = { { "Location", "/elsewhere/user" } }, .body = {} };
        return FakeProviderServer::json("{\"id\":7,\"login\":\"octocat\"}");
    });
    const ProviderHttpClient http = httpFor(server);

    EXPECT_EQ(identityFailure(http, server), notCompleted);
    const QList<FakeHttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].target, "/api/user");
}

// The headers arrive and the body never does, so the time limit has to cover reading the body, not
// only the wait for the first answer.
TEST(ProviderHttpClientTest, StallAfterTheHeadersTimesOut)
{
    FakeProviderServer server([](const FakeHttpRequest&) {
        FakeHttpResponse response = FakeProviderServer::json("{\"id\":7,\"login\":\"octocat\"}");
        response.stallAfterHeaders = true;
        return response;
    });
    const ProviderHttpClient http = httpFor(server, 300ms);

    EXPECT_EQ(
        identityFailure(http, server), QStringLiteral("The provider timed out. Check your connection and try again."));
}

// A cancellation by the user keeps its own exception type, so callers can tell it from a provider
// failure. The client's limit is 30 seconds and the cancellation comes after 200 ms, so the
// time-out cannot be what ends the call.
TEST(ProviderHttpClientTest, StallCancelledByTheUserEndsWithTheCancellation)
{
    FakeProviderServer server([](const FakeHttpRequest&) {
        FakeHttpResponse response = FakeProviderServer::json("{\"id\":7,\"login\":\"octocat\"}");
        response.stallAfterHeaders = true;
        return response;
    });
    const ProviderHttpClient http = httpFor(server);
    const Domain::CancellationSource user;
    // Started before the send, because send() blocks this thread until it ends.
    user.cancelAfter(200ms);
    const auto request = http.request("GET", server.address(QStringLiteral("/api/user")), token);

    EXPECT_THROW(http.send(request, user.token(), 65536), Domain::OperationCanceledException);
}

TEST(ProviderHttpClientTest, BodyOfExactlyTheLimitIsDecodedAndOneByteMoreIsTooLarge)
{
    QByteArray exact = "{\"id\":7,\"login\":\"octocat\"}";
    // Blanks after the object are valid JSON, so the padding changes the size and not the meaning.
    // The object takes 26 bytes, which leaves 65510 blanks.
    exact.append(QByteArray(ProviderHttpClient::identityLimit - exact.size(), ' '));
    // A separate copy that the handler reads by reference, so it can be replaced later without a
    // new server.
    QByteArray body = exact;
    FakeProviderServer server([&body](const FakeHttpRequest&) { return FakeProviderServer::json(body); });
    const ProviderHttpClient http = httpFor(server);
    const auto read = [&] {
        const auto request = http.request("GET", server.address(QStringLiteral("/api/user")), token);
        return http.json<Infrastructure::ProviderIdentity>(request, Infrastructure::ProviderJson::identity,
            QStringLiteral("The provider returned an unreadable identity response."), {},
            ProviderHttpClient::identityLimit);
    };

    // Also pins the value of identityLimit; the test would otherwise follow any change to it
    // unnoticed.
    ASSERT_EQ(exact.size(), 65536);
    EXPECT_EQ(read()->login, QStringLiteral("octocat"));
    // 65537 bytes: the limit itself is still allowed and the first byte above it is refused.
    body = exact + ' ';
    EXPECT_EQ(accountFailure([&] { read(); }), QStringLiteral("The provider response is too large."));
}

// A handler answers inside the process in place of the network: it sees the request as it would be sent, its
// answers are limited like the network's, and its failure is the send's own.
TEST(ProviderHttpClientTest, HandlerAnswersInPlaceOfTheNetwork)
{
    // Collects what the client hands over, so the method, address and headers can be checked
    // without a server.
    QList<Infrastructure::HttpExchangeRequest> seen;
    QByteArray body = "{\"id\":7,\"login\":\"octocat\"}";
    const ProviderHttpClient http(ProviderTransport {
        .handler = [&](const Infrastructure::HttpExchangeRequest& request, const Domain::CancellationToken&) {
            seen.append(request);
            // Deliberately not an account failure: the type and message must come through
            // unchanged instead of being turned into a provider sentence.
            if (request.address.path() == QLatin1String("/fails"))
                throw Domain::InvalidOperationException(QStringLiteral("refused here"));
            return Infrastructure::HttpAnswer {
                .ending = Infrastructure::HttpAnswer::Ending::Done, .status = 200, .body = body
            };
        } });
    const auto read = [&](const QString& path) {
        // Names under .invalid are reserved and never resolve, so an answer can only have come
        // from the handler.
        const auto request = http.request("GET", QUrl(QStringLiteral("https://nowhere.invalid") + path), token);
        return http.json<Infrastructure::ProviderIdentity>(request, Infrastructure::ProviderJson::identity,
            QStringLiteral("unreadable"), {}, ProviderHttpClient::identityLimit);
    };

    EXPECT_EQ(read(QStringLiteral("/api/user"))->login, QStringLiteral("octocat"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].method, QByteArray("GET"));
    EXPECT_EQ(seen[0].address, QUrl(QStringLiteral("https://nowhere.invalid/api/user")));
    EXPECT_TRUE(
        seen[0].headers.contains(std::pair<QByteArray, QByteArray>("Authorization", "Bearer gho_sampleToken123")));
    try {
        read(QStringLiteral("/fails"));
        ADD_FAILURE() << "the handler's failure was not raised";
    } catch (const Domain::InvalidOperationException& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("refused here"));
    }
    // The handler reads this body by reference, so the next call gets 26 + 65536 bytes. The size
    // limit must hold here even though no network is involved.
    body.append(QByteArray(ProviderHttpClient::identityLimit, ' '));
    EXPECT_EQ(accountFailure([&] { read(QStringLiteral("/api/user")); }),
        QStringLiteral("The provider response is too large."));
}

struct BodyCase {
    const char* name;
    QByteArray body;
};

void PrintTo(const BodyCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnreadableBodyTest : public ::testing::TestWithParam<BodyCase> { };

// The sentence expected is the one identityFailure passes to json(): the caller chooses the
// wording, the client decides when it applies.
TEST_P(UnreadableBodyTest, GivesTheCallersUnreadableSentence)
{
    FakeProviderServer server([](const FakeHttpRequest&) { return FakeProviderServer::json(GetParam().body); });
    const ProviderHttpClient http = httpFor(server);

    EXPECT_EQ(identityFailure(http, server), QStringLiteral("The provider returned an unreadable identity response."));
}

// Some bodies are not JSON, others are JSON of the wrong shape or type. Numbers are not converted:
// a quoted 7, 7.5 and a number in place of text are all refused. The last two ids lie just outside
// the signed 64-bit range, whose ends are -9223372036854775808 and 9223372036854775807, and must
// not be rounded or wrapped into it.
INSTANTIATE_TEST_SUITE_P(Bodies, UnreadableBodyTest,
    ::testing::Values(BodyCase { "EmptyArray", "[]" }, BodyCase { "HtmlPage", "<html><body>Sign in</body></html>" },
        BodyCase { "QuotedNumber", "{\"id\":\"7\",\"login\":\"octocat\"}" },
        BodyCase { "FractionalId", "{\"id\":7.5,\"login\":\"octocat\"}" },
        BodyCase { "NumberForText", "{\"id\":7,\"login\":12}" }, BodyCase { "Truncated", "{\"id\":7," },
        BodyCase { "IdBelowTheWholeNumbers", "{\"id\":-9299999999999999298,\"login\":\"octocat\"}" },
        BodyCase { "IdOfTwoToTheSixtyThird", "{\"id\":9223372036854775808,\"login\":\"octocat\"}" }),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

// JSON null, even with blanks around it, is a readable answer that holds nothing. It gives an
// empty optional instead of the unreadable sentence, and the caller decides what that means.
TEST(ProviderHttpClientTest, NullBodyIsNone)
{
    FakeProviderServer server([](const FakeHttpRequest&) { return FakeProviderServer::json(" null\n"); });
    const ProviderHttpClient http = httpFor(server);
    const auto request = http.request("GET", server.address(QStringLiteral("/api/user")), token);

    EXPECT_FALSE(http.json<Infrastructure::ProviderIdentity>(request, Infrastructure::ProviderJson::identity,
                         QStringLiteral("unreadable"), {}, ProviderHttpClient::identityLimit)
                     .has_value());
}

// The callable only builds the request and never sends it, so the refusal has to come from
// request() itself. A line break matters most here, because the token is placed in a header line;
// a missing token is refused with the same sentence.
TEST(ProviderHttpClientTest, TokenWithASpaceIsRefusedBeforeAnyRequest)
{
    FakeProviderServer server([](const FakeHttpRequest&) { return FakeProviderServer::json("{}"); });
    const ProviderHttpClient http = httpFor(server);

    for (const QString& bad : { QStringLiteral("gho_a b"), QStringLiteral("gho_a\nb"), QString() }) {
        EXPECT_EQ(accountFailure([&] { http.request("GET", server.address(QStringLiteral("/api/user")), bad); }),
            QStringLiteral("Enter a valid access token without spaces or line breaks."));
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(ProviderHttpClientTest, CertificateTheSystemDoesNotTrustIsRefused)
{
    FakeProviderServer server([](const FakeHttpRequest&) { return FakeProviderServer::json("{}"); });
    // Built without the server's TLS settings, so only the system's certificates count and the
    // connection must fail.
    const ProviderHttpClient http;

    EXPECT_EQ(identityFailure(http, server),
        QStringLiteral(
            "Cannot reach the provider securely. Check your connection, server address and certificate trust."));
}

// One const client is shared without a lock. Each answer repeats the name from its own request, so
// a mix-up between threads would show as a wrong login.
TEST(ProviderHttpClientTest, OneClientServesSeveralWorkerThreadsAtOnce)
{
    FakeProviderServer server([](const FakeHttpRequest& request) {
        // "/api/user/" is 10 characters long, so "/api/user/worker-2" gives "worker-2".
        return FakeProviderServer::json("{\"id\":7,\"login\":\"" + request.target.mid(10) + "\"}");
    });
    const ProviderHttpClient http = httpFor(server);
    // Sized in advance so that each thread writes to its own element; growing the vector from the
    // threads would move the elements under the others.
    std::vector<QString> logins(4);
    std::vector<std::thread> workers;
    for (int index = 0; index < 4; ++index) {
        // The index is captured by value because the loop changes it while the threads run.
        workers.emplace_back([&, index] {
            const auto request
                = http.request("GET", server.address(QStringLiteral("/api/user/worker-%1").arg(index)), token);
            logins[index] = http.json<Infrastructure::ProviderIdentity>(request, Infrastructure::ProviderJson::identity,
                                    QStringLiteral("unreadable"), {}, ProviderHttpClient::identityLimit)
                                ->login.value_or(QString());
        });
    }
    // The joins must come before the comparison: they make the writes of the threads visible here
    // and keep the captured locals alive until the threads are done.
    for (std::thread& worker : workers)
        worker.join();

    EXPECT_EQ(logins,
        (std::vector<QString> { QStringLiteral("worker-0"), QStringLiteral("worker-1"), QStringLiteral("worker-2"),
            QStringLiteral("worker-3") }));
}

TEST(ProviderHttpClientTest, ClosedPortIsUnreachable)
{
    QUrl closed;
    {
        // The server lives only in this block, so its port is closed again afterwards. The address
        // has to be taken while it still exists.
        FakeProviderServer gone([](const FakeHttpRequest&) { return FakeProviderServer::json("{}"); });
        closed = gone.address(QStringLiteral("/api/user"));
    }
    const ProviderHttpClient http;
    const auto request = http.request("GET", closed, token);

    // A refused connection gives the same sentence as an untrusted certificate, which is why that
    // sentence names both causes.
    EXPECT_EQ(accountFailure([&] { http.send(request, {}, 65536); }),
        QStringLiteral(
            "Cannot reach the provider securely. Check your connection, server address and certificate trust."));
}

} // namespace
} // namespace Orvo::Tests
