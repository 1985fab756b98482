/*
 * Runs the update client against a fake server that speaks TLS and compares the offer, or none,
 * that comes back. Each networked test gives the server a handler that makes the answer, points a
 * client at the server's address and calls check once for each server or address it tries. One
 * fixed answer goes through checkAgainst, which builds and drops its own server; tests that care
 * about the request keep the server and read the requests it recorded after the check. The last
 * test sends nothing and pins the built-in address, the platform and the query.
 */
#include "Infrastructure/Updates/UpdateClient.h"

#include "Support/FakeProviderServer.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Domain::UpdateOffer;
using Infrastructure::UpdateClient;
using Infrastructure::UpdateTransport;

// The address and the TLS settings both come from the server, so the server has to exist first and
// stay alive while the client asks. The ten seconds are ample for a local answer, so a test that
// gets none got it for another reason than the time limit, unless it passes a shorter one.
UpdateClient clientFor(const FakeProviderServer& server, std::chrono::milliseconds timeOut = 10s)
{
    return UpdateClient(UpdateTransport { .endpoint = server.address(QStringLiteral("/api/orvo/update")),
        .tls = server.clientTls(),
        .timeOut = timeOut });
}

std::optional<UpdateOffer> checkAgainst(const FakeHttpResponse& response, const QString& version = u"2.0.1"_s)
{
    // The handler holds the response by reference. That works because the server is a local and
    // ends before the caller's response does.
    FakeProviderServer server([&](const FakeHttpRequest&) { return response; });
    return clientFor(server).check(version);
}

UpdateOffer available(const QString& version, const char* address)
{
    // QUrl lowers the letters of a host as it parses, so an address written with capitals compares
    // equal to the same address in small letters, as the subdomain case needs.
    return UpdateOffer { .isAvailable = true, .latestVersion = version, .download = QUrl(QString::fromUtf8(address)) };
}

// One answer of the server and what the client must make of it. The name becomes the end of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct AnswerCase {
    const char* name;
    int status;
    QByteArray body;
    // None means that the answer was refused. That differs from an offer whose isAvailable is
    // false, which is a good answer saying that the program is up to date.
    std::optional<UpdateOffer> offer;
};

// GoogleTest finds this by the argument's type and prints the name in a failure, not the raw bytes
// of the struct.
void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

class UpdateAnswerTest : public ::testing::TestWithParam<AnswerCase> { };

TEST_P(UpdateAnswerTest, GivesTheOfferOnlyWhenTheAnswerCanBeTrusted)
{
    const AnswerCase& c = GetParam();
    EXPECT_EQ(checkAgainst(FakeProviderServer::json(c.body, c.status)), c.offer);
}

// Most refused cases change one point of an accepted answer, so that point alone explains the
// refusal. For example, evilzelmarsoftware.com ends in the same letters as the domain but has no
// dot before them, and the 500 case carries a body that is accepted with 200. A status of 201
// passes as well as 200. When no update is available the version is kept if given, but the address
// is dropped.
INSTANTIATE_TEST_SUITE_P(Answers, UpdateAnswerTest,
    ::testing::Values(
        AnswerCase { "available_on_the_makers_domain", 200,
            R"({"updateAvailable":true,"latestVersion":"2.1.0","downloadUrl":"https://zelmarsoftware.com/orvo/2.1.0"})",
            available(u"2.1.0"_s, "https://zelmarsoftware.com/orvo/2.1.0") },
        AnswerCase { "available_on_a_subdomain", 200,
            R"({"updateAvailable":true,"latestVersion":"2.1.0","downloadUrl":"https://Download.ZelmarSoftware.com/o"})",
            available(u"2.1.0"_s, "https://Download.ZelmarSoftware.com/o") },
        AnswerCase { "unknown_keys_ignored", 201,
            R"({"updateAvailable":true,"notes":[1,2],"latestVersion":"3.0","downloadUrl":"https://zelmarsoftware.com/"})",
            available(u"3.0"_s, "https://zelmarsoftware.com/") },
        AnswerCase { "another_domain", 200,
            R"({"updateAvailable":true,"latestVersion":"2.1.0","downloadUrl":"https://example.com/orvo"})",
            std::nullopt },
        AnswerCase { "a_host_merely_ending_in_the_domain", 200,
            R"({"updateAvailable":true,"latestVersion":"2.1.0","downloadUrl":"https://evilzelmarsoftware.com/orvo"})",
            std::nullopt },
        AnswerCase { "plain_http", 200,
            R"({"updateAvailable":true,"latestVersion":"2.1.0","downloadUrl":"http://zelmarsoftware.com/orvo"})",
            std::nullopt },
        AnswerCase { "relative_address", 200,
            R"({"updateAvailable":true,"latestVersion":"2.1.0","downloadUrl":"/orvo/2.1.0"})", std::nullopt },
        AnswerCase { "blank_version", 200,
            R"({"updateAvailable":true,"latestVersion":"  ","downloadUrl":"https://zelmarsoftware.com/orvo"})",
            std::nullopt },
        AnswerCase {
            "available_without_address", 200, R"({"updateAvailable":true,"latestVersion":"2.1.0"})", std::nullopt },
        AnswerCase { "up_to_date_without_version", 200, R"({"updateAvailable":false})", UpdateOffer {} },
        AnswerCase { "up_to_date_drops_the_address", 200,
            R"({"updateAvailable":false,"latestVersion":"2.0.1","downloadUrl":"https://zelmarsoftware.com/orvo"})",
            UpdateOffer { .latestVersion = u"2.0.1"_s } },
        AnswerCase { "without_updateAvailable", 200,
            R"({"latestVersion":"2.1.0","downloadUrl":"https://zelmarsoftware.com/orvo"})", std::nullopt },
        AnswerCase { "key_in_another_letter_case", 200,
            R"({"UpdateAvailable":true,"latestVersion":"2.1.0","downloadUrl":"https://zelmarsoftware.com/orvo"})",
            std::nullopt },
        AnswerCase { "updateAvailable_of_the_wrong_type", 200,
            R"({"updateAvailable":"yes","latestVersion":"2.1.0","downloadUrl":"https://zelmarsoftware.com/orvo"})",
            std::nullopt },
        AnswerCase { "json_null", 200, "null", std::nullopt },
        AnswerCase { "not_json", 200, "<html>maintenance</html>", std::nullopt },
        AnswerCase { "server_failure", 500,
            R"({"updateAvailable":true,"latestVersion":"2.1.0","downloadUrl":"https://zelmarsoftware.com/orvo"})",
            std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

// A valid answer padded with spaces to exactly the size given.
QByteArray answerOfSize(qsizetype size)
{
    QByteArray body
        = R"({"updateAvailable":true,"latestVersion":"2.1.0","downloadUrl":"https://zelmarsoftware.com/o"})";
    // The spaces go in right after the opening brace, where JSON allows them, so the padded text
    // still parses. The count is worked out before the insertion: the body has 93 bytes, so a size
    // of 16384 adds 16291 spaces. The size asked for must not be less than the body's own.
    body.insert(1, QByteArray(size - body.size(), ' '));
    return body;
}

TEST(UpdateClientTest, ReadsAnAnswerOfTheLimitAndRefusesOneByteMore)
{
    // The sizes below are written out as numbers, so a changed limit stops the test here and does
    // not quietly test some other boundary.
    ASSERT_EQ(UpdateClient::responseLimit, 16384);
    EXPECT_EQ(checkAgainst(FakeProviderServer::json(answerOfSize(16384))),
        available(u"2.1.0"_s, "https://zelmarsoftware.com/o"));
    // The longer answer is as valid as the one before it, so its size is the only reason left for
    // refusing it.
    EXPECT_EQ(checkAgainst(FakeProviderServer::json(answerOfSize(16385))), std::nullopt);
}

TEST(UpdateClientTest, ARedirectGivesNoneAndItsTargetIsNeverAsked)
{
    for (const int status : { 301, 302 }) {
        SCOPED_TRACE(status);
        // Declared before the server because the handler refers to it, and filled afterwards
        // because the address is known only once the server runs. No request is sent before it is
        // set.
        QUrl target;
        // The target of the redirect would give a perfectly good offer of 9.0. A client that
        // followed it would therefore return that offer, not none.
        FakeProviderServer server([&](const FakeHttpRequest& request) {
            if (request.target.startsWith("/moved"))
                return FakeProviderServer::json(
                    R"({"updateAvailable":true,"latestVersion":"9.0","downloadUrl":"https://zelmarsoftware.com/o"})");
            return FakeHttpResponse { .status = status, .headers = { { "Location", target.toEncoded() } } };
        });
        target = server.address(QStringLiteral("/moved"));
        EXPECT_EQ(clientFor(server).check(u"2.0.1"_s), std::nullopt);
        const QList<FakeHttpRequest> requests = server.requests();
        // An equal result is not enough: a client could fetch the target and throw the answer
        // away. A single recorded request, for the first path, shows that it was not asked.
        ASSERT_EQ(requests.size(), 1);
        EXPECT_TRUE(requests[0].target.startsWith("/api/orvo/update?"));
    }
}

TEST(UpdateClientTest, AServerThatStaysSilentPastTheTimeLimitGivesNone)
{
    // Pins the real limit by its value, since waiting it out would take ten seconds. The check
    // below uses 300 ms instead.
    EXPECT_EQ(UpdateClient::defaultTransport().timeOut, 10s);
    FakeProviderServer server([](const FakeHttpRequest&) {
        // The headers arrive and then the body stalls, so the limit has to cover the reading of
        // the answer and not just the connection.
        return FakeHttpResponse { .body = R"({"updateAvailable":false})", .stallAfterHeaders = true };
    });
    EXPECT_EQ(clientFor(server, 300ms).check(u"2.0.1"_s), std::nullopt);
}

TEST(UpdateClientTest, AnUnreachableOrUntrustedEndpointGivesNone)
{
    // This answer would give an offer if it were read, so none can only come from the connection
    // failing.
    FakeProviderServer server(
        [](const FakeHttpRequest&) { return FakeProviderServer::json(R"({"updateAvailable":false})"); });
    // The system's trust does not know the test server's authority.
    EXPECT_EQ(UpdateClient(UpdateTransport { .endpoint = server.address(QStringLiteral("/api/orvo/update")) })
                  .check(u"2.0.1"_s),
        std::nullopt);
    const int port = server.port();
    // Here the client does get the server's TLS settings, so trust is not what is being tested,
    // only the port.
    EXPECT_EQ(UpdateClient(UpdateTransport {
                               .endpoint = QUrl(QStringLiteral("https://127.0.0.1:%1/api/orvo/update").arg(port + 1)),
                               .tls = server.clientTls() })
                  .check(u"2.0.1"_s),
        std::nullopt);
}

TEST(UpdateClientTest, AsksOnceWithTheVersionAndPlatformAndNoCredentials)
{
    FakeProviderServer server(
        [](const FakeHttpRequest&) { return FakeProviderServer::json(R"({"updateAvailable":false})"); });
    // An empty offer, not none, shows that the exchange went through, so the recorded request is a
    // complete one.
    EXPECT_EQ(clientFor(server).check(u"2.0.1"_s), UpdateOffer {});
    const QList<FakeHttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/orvo/update?version=2.0.1&platform=linux-x64");
    EXPECT_EQ(requests[0].header("User-Agent"), QByteArray("Orvo/2.0.1"));
    EXPECT_EQ(requests[0].header("Accept"), QByteArray("application/json"));
    // None means the header is absent; a header sent with an empty value would fail here.
    EXPECT_EQ(requests[0].header("Authorization"), std::nullopt);
    EXPECT_EQ(requests[0].header("Cookie"), std::nullopt);
    EXPECT_TRUE(requests[0].body.isEmpty());
}

TEST(UpdateClientTest, AVersionThatIsNoProductTokenIsSentEncodedWithoutOurUserAgent)
{
    FakeProviderServer server(
        [](const FakeHttpRequest&) { return FakeProviderServer::json(R"({"updateAvailable":false})"); });
    // The bytes C3 BC are one letter in UTF-8. Unencoded, the ampersand would end the version and
    // start a parameter named x; encoded as %26, with the equals sign as %3D, all of it stays in
    // the version.
    EXPECT_EQ(clientFor(server).check(QString::fromUtf8("1.0 beta/\xC3\xBC&x=1")), UpdateOffer {});
    const QList<FakeHttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].target, "/api/orvo/update?version=1.0%20beta%2F%C3%BC%26x%3D1&platform=linux-x64");
    // A version with a space or a slash cannot stand in a product token such as Orvo/2.0.1.
    // Whether some other User-Agent is sent is left open: a missing header counts as empty and
    // passes.
    EXPECT_FALSE(requests[0].header("User-Agent").value_or(QByteArray()).startsWith("Orvo"));
}

TEST(UpdateClientTest, TheEndpointIsTheMakersUpdatePath)
{
    EXPECT_EQ(UpdateClient::endpoint(), QUrl(u"https://download.zelmarsoftware.com/api/orvo/update"_s));
    EXPECT_EQ(UpdateClient::platform(), u"linux-x64"_s);
    // Only builds the address, so the test needs no network although it uses the real endpoint.
    EXPECT_EQ(UpdateClient().requestAddress(u"2.0.1"_s).toString(QUrl::FullyEncoded),
        u"https://download.zelmarsoftware.com/api/orvo/update?version=2.0.1&platform=linux-x64"_s);
}

} // namespace
} // namespace Orvo::Tests
