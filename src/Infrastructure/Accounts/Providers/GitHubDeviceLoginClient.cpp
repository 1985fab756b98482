/*
 * Runs the device sign-in as one blocking loop: request a code, report it, then wait and poll
 * until tokens or a final error arrive. The token client does the requests and checks the tokens,
 * the device code holds the timing, and the clock supplies both the time and the waits. Progress
 * is reported through the sink on the calling thread.
 */
#include "Infrastructure/Accounts/Providers/GitHubDeviceLoginClient.h"

#include "Infrastructure/Accounts/Providers/DeviceCode.h"
#include "Infrastructure/Accounts/Providers/OAuthErrorMessages.h"

namespace Orvo::Infrastructure {

using Domain::DeviceLoginProgress;
using Domain::DeviceLoginState;

// Both arguments are kept as references, so they have to outlive this object.
GitHubDeviceLoginClient::GitHubDeviceLoginClient(const GitHubTokenClient& tokens, const ProviderClock& clock)
    : tokens_(tokens)
    , clock_(clock)
{
}

Domain::TokenData GitHubDeviceLoginClient::deviceLogin(
    const ProgressSink& progress, const Domain::CancellationToken& cancellation) const
{
    const QString& clientId = tokens_.signIn().clientId;
    progress(DeviceLoginProgress { .state = DeviceLoginState::RequestingCode });
    const OAuthResponse authorization = tokens_.oAuth(tokens_.deviceCodeEndpoint(),
        { { QStringLiteral("client_id"), clientId }, { QStringLiteral("scope"), GitHubTokenClient::scope() } },
        cancellation);
    DeviceCode code = DeviceCode::parse(authorization, clock_.now(), tokens_.signIn().webOrigin);
    // Repeats the user code and the page in each waiting state, so a receiver can keep showing
    // them without storing them.
    const auto shown = [&code](DeviceLoginState state) {
        return DeviceLoginProgress {
            .state = state, .userCode = code.userCode(), .verificationUri = code.verificationUri()
        };
    };
    progress(shown(DeviceLoginState::Waiting));

    // Built once, since the device code stays the same for all polls; only the interval changes.
    const GitHubTokenClient::FormFields poll { { QStringLiteral("client_id"), clientId },
        { QStringLiteral("device_code"), code.deviceCode() },
        { QStringLiteral("grant_type"), QStringLiteral("urn:ietf:params:oauth:grant-type:device_code") } };
    while (clock_.now() < code.expiresAt()) {
        clock_.wait(code.delayUntilNextPoll(clock_.now()), cancellation);
        // The time is checked again because the wait may have been cut at the expiry. A code that
        // ran out meanwhile then costs no further request.
        if (clock_.now() >= code.expiresAt())
            break;
        const OAuthResponse answer = tokens_.oAuth(tokens_.tokenEndpoint(), poll, cancellation);
        // An answer without an error should hold tokens; tokens() still checks them and may throw.
        if (!answer.error) {
            progress(DeviceLoginProgress { .state = DeviceLoginState::Verifying });
            return tokens_.tokens(answer, clientId);
        }
        // The user has not decided yet, so the loop goes on at the same interval and reports
        // nothing new.
        if (*answer.error == u"authorization_pending")
            continue;
        // The longer interval applies from the next wait on, and the sink is told of the change.
        if (*answer.error == u"slow_down") {
            code.slowDown(answer.interval);
            progress(shown(DeviceLoginState::SlowedDown));
            continue;
        }
        throw OAuthErrorMessages::explain(answer);
    }
    // Reached when the code has expired, either at the loop condition or at the break after a
    // wait.
    throw OAuthErrorMessages::explain(QStringLiteral("expired_token"));
}

} // namespace Orvo::Infrastructure
