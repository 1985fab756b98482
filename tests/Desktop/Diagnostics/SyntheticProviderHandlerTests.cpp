/*
 * Sends requests straight to the synthetic provider handler and compares its canned JSON answers
 * or its refusals. The path picks the kind of answer; on the token path the body's grant type then
 * picks the token set, and on the GitLab user path the bearer token picks the user. Paths outside
 * the known ones are refused with one shared message. A last test pins how GitLab fixture tokens
 * are built.
 */
#include "Desktop/Diagnostics/Fixtures/SyntheticProviderHandler.h"
#include "Domain/Errors/OrvoException.h"

#include "Support/CaseNames.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using Desktop::SyntheticProviderHandler;

// One request and its expected end. A case fills either answer or failure and leaves the other
// empty, and the test relies on that to tell the two apart.
struct HandlerCase {
    std::string name;
    QString address;
    QByteArray body;
    QByteArray authorization;
    // The answer's body, or the failure's message.
    QByteArray answer;
    QString failure;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HandlerCase; without it a failing case would be printed as raw bytes.
void PrintTo(const HandlerCase& handler, std::ostream* out)
{
    *out << handler.name;
}

class SyntheticAnswers : public testing::TestWithParam<HandlerCase> { };

// Host, port and query make no difference: the device grant is answered at elsewhere.invalid:99
// with ?x=1 attached.
TEST_P(SyntheticAnswers, DependOnlyOnThePath)
{
    // The user lookups go out as POST too, so these cases show nothing about the handler telling
    // methods apart.
    Infrastructure::HttpExchangeRequest request {
        .method = "POST", .address = QUrl(GetParam().address), .body = GetParam().body
    };
    // Left out entirely when empty, so GitLabNoAuthorization sends no such header rather than a
    // blank one.
    if (!GetParam().authorization.isEmpty())
        request.headers.append({ "Authorization", GetParam().authorization });
    try {
        // A new handler for each case means that nothing carries over: the refresh grant is
        // answered although this handler never issued the first token.
        const Infrastructure::HttpAnswer answer = SyntheticProviderHandler().send(request, {});
        EXPECT_EQ(answer.ending, Infrastructure::HttpAnswer::Ending::Done);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, GetParam().answer);
        // Catches a case that should have been refused but was answered.
        EXPECT_TRUE(GetParam().failure.isEmpty());
    } catch (const Domain::InvalidOperationException& failure) {
        // When an answer was expected, failure is empty and the message cannot match it, so an
        // unwanted refusal fails here.
        EXPECT_EQ(failure.message(), GetParam().failure);
    }
}

// Lives for one second, against 3,600 for the renewed token, so a client that signs in with it
// soon has to refresh.
const QByteArray firstToken = "{\"access_token\":\"mockup-token-one\",\"refresh_token\":\"placebo-renew-one\","
                              "\"expires_in\":1,\"refresh_token_expires_in\":7200,\"token_type\":\"bearer\","
                              "\"scope\":\"repo,read:user\"}";
const QString foreign = QStringLiteral("The account fixture only handles synthetic identity requests.");

// The refusals sit close to accepted requests: "use" is one letter short of "user", "User" differs
// only in case, and "/user/repos" goes one segment further. ClientSecret has a valid grant type
// and is still refused for the secret. GitLab's user path is accepted with or without a leading
// "/team", and a request without authorization is answered as alice.
INSTANTIATE_TEST_SUITE_P(Paths, SyntheticAnswers,
    testing::Values(HandlerCase { "DeviceCode", QStringLiteral("https://github.com/login/device/code"), {}, {},
                        "{\"device_code\":\"placebo-pairing-value\",\"user_code\":\"WXYZ-9876\",\"verification_uri\":"
                        "\"https://github.com/login/device\",\"expires_in\":900,\"interval\":5}" },
        HandlerCase { "DeviceGrantOnAnyHost",
            QStringLiteral("https://elsewhere.invalid:99/login/oauth/access_token?x=1"),
            "grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Adevice_code", {}, firstToken },
        HandlerCase { "RefreshGrant", QStringLiteral("https://github.com/login/oauth/access_token"),
            "client_id=a&grant_type=refresh_token&refresh_token=placebo-renew-one", {},
            "{\"access_token\":\"mockup-token-next\",\"refresh_token\":\"placebo-renewal-second\","
            "\"expires_in\":3600,\"refresh_token_expires_in\":7200,\"token_type\":\"bearer\","
            "\"scope\":\"repo,read:user\"}" },
        HandlerCase { "ClientSecret", QStringLiteral("https://github.com/login/oauth/access_token"),
            "grant_type=refresh_token&client_secret=s", {}, {},
            QStringLiteral("A client secret must not be supplied.") },
        HandlerCase { "GitHubUser", QStringLiteral("https://api.github.com/user"), {}, "Bearer mockup-token-next",
            "{\"id\":7,\"login\":\"alice\"}" },
        HandlerCase { "GitLabBob", QStringLiteral("https://orvo.invalid:8443/team/api/v4/user"), {},
            "Bearer fixture-bob", "{\"id\":2,\"username\":\"bob\"}" },
        HandlerCase { "GitLabAnotherToken", QStringLiteral("https://orvo.invalid/api/v4/user"), {},
            "Bearer fixture-alice", "{\"id\":1,\"username\":\"alice\"}" },
        HandlerCase { "GitLabNoAuthorization", QStringLiteral("https://orvo.invalid/api/v4/user"), {}, {},
            "{\"id\":1,\"username\":\"alice\"}" },
        HandlerCase { "GitLabPathTooShort", QStringLiteral("https://orvo.invalid/api/v4/use"), {}, {}, {}, foreign },
        HandlerCase { "UserInAnotherCase", QStringLiteral("https://api.github.com/User"), {}, {}, {}, foreign },
        HandlerCase { "RepositoryListing", QStringLiteral("https://api.github.com/user/repos"), {}, {}, {}, foreign }),
    CaseName());

// The prefix "fixture-" has eight characters and the account name follows unchanged, so "bob"
// gives the "fixture-bob" that the GitLabBob case sends as its bearer token.
TEST(SyntheticProviderHandlerTest, BuildsTheGitLabFixtureTokenFromItsEightCharacterPrefix)
{
    EXPECT_EQ(QString::fromLatin1(SyntheticProviderHandler::gitLabTokenPrefix).size(), 8);
    EXPECT_EQ(SyntheticProviderHandler::gitLabToken(QStringLiteral("bob")), QStringLiteral("fixture-bob"));
}

} // namespace
} // namespace Orvo::Tests
