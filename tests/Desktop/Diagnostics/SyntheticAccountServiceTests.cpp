/*
 * Signs two GitLab accounts in to a service backed by synthetic answers and checks the identities
 * that come back. The fixture token built from the account name decides which user is answered, so
 * no network or real credential takes part. A request other than an identity lookup must be
 * refused, and a second service must not see the first one's accounts.
 */
#include "Desktop/Diagnostics/Fixtures/SyntheticAccountService.h"
#include "Desktop/Diagnostics/Fixtures/SyntheticProviderHandler.h"
#include "Domain/Errors/OrvoException.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

// The .invalid domain is reserved and never resolves; the port and path make it an instance that
// is not at its host's root.
const QString instance = QStringLiteral("https://orvo-fixture.invalid:8443/team");

Domain::AccountInfo signIn(Infrastructure::AccountService& service, const QString& account)
{
    const QByteArray token = Desktop::SyntheticProviderHandler::gitLabToken(account).toUtf8();
    return service.signInGitLab(instance, token, true, {});
}

TEST(SyntheticAccountServiceTest, SignsInGitLabAccountsByTheirFixtureTokensAndReachesNothingElse)
{
    const auto service = Desktop::SyntheticAccountService::create();
    const Domain::AccountInfo alice = signIn(*service, QStringLiteral("alice"));
    const Domain::AccountInfo bob = signIn(*service, QStringLiteral("bob"));
    EXPECT_EQ(alice.userName, QStringLiteral("alice"));
    EXPECT_EQ(alice.providerUserId, QStringLiteral("1"));
    EXPECT_EQ(bob.userName, QStringLiteral("bob"));
    EXPECT_EQ(bob.providerUserId, QStringLiteral("2"));
    EXPECT_FALSE(bob.isPersistent);
    EXPECT_EQ(service->accounts({}).size(), 2);

    // A repository listing is no identity request.
    try {
        // Bob is signed in by now, so it is the listing itself that is refused.
        service->listRemote(bob.id, {});
        ADD_FAILURE() << "the listing was answered";
    } catch (const Domain::InvalidOperationException& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("The account fixture only handles synthetic identity requests."));
    }

    // Every service starts empty.
    const auto other = Desktop::SyntheticAccountService::create();
    EXPECT_TRUE(other->accounts({}).isEmpty());
    other->dispose();
    service->dispose();
}

} // namespace
} // namespace Orvo::Tests
