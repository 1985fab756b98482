/*
 * Sends one update check through the port to a fake server in the test and follows it both ways:
 * the JSON answer has to arrive as a typed offer on the awaiting thread, and the server has to
 * have received the expected request.
 */
#include "Desktop/Composition/UpdateCheckerPort.h"
#include "Support/FakeProviderServer.h"
#include "Support/TaskWaiting.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

TEST(UpdateCheckerPortTest, AwaiterGetsTheOfferOnItsOwnThread)
{
    FakeProviderServer server([](const FakeHttpRequest&) {
        return FakeProviderServer::json(
            R"({"updateAvailable":true,"latestVersion":"2.1.0","downloadUrl":"https://zelmarsoftware.com/orvo"})");
    });
    Desktop::UpdateCheckerPort port(
        std::make_shared<const Infrastructure::UpdateClient>(Infrastructure::UpdateTransport {
            .endpoint = server.address(u"/api/orvo/update"_s), .tls = server.clientTls() }));

    const Settled<std::optional<Domain::UpdateOffer>> checked = awaitOnThisThread(port.checkAsync(u"2.0.1"_s, {}));

    // Checked first, so that a failed request ends the test before the offer is compared.
    ASSERT_FALSE(checked.failure);
    EXPECT_EQ(checked.value,
        std::optional(Domain::UpdateOffer { .isAvailable = true,
            .latestVersion = u"2.1.0"_s,
            .download = QUrl(u"https://zelmarsoftware.com/orvo"_s) }));
    EXPECT_EQ(checked.resumedOn, QThread::currentThread());
    ASSERT_EQ(server.requests().size(), 1);
    // The version passed to checkAsync goes out as a query parameter; the platform is added on the
    // way, as the caller does not supply it.
    EXPECT_EQ(server.requests()[0].target, "/api/orvo/update?version=2.0.1&platform=linux-x64");
}

} // namespace
} // namespace Orvo::Tests
