#pragma once

#include "Domain/Accounts/DeviceLoginProgress.h"
#include "Domain/Accounts/TokenData.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/Providers/GitHubTokenClient.h"
#include "Infrastructure/Accounts/Providers/ProviderClock.h"

#include <functional>

namespace Orvo::Infrastructure {

// GitHub's device sign-in: asks for a code, shows it, and polls until the user approved, refused or let the code
// expire. Every wait is the clock's.
class GitHubDeviceLoginClient {
public:
    using ProgressSink = std::function<void(const Domain::DeviceLoginProgress&)>;

    GitHubDeviceLoginClient(const GitHubTokenClient& tokens, const ProviderClock& clock);

    // Blocks until the sign-in ends: the new tokens, an AccountException, or OperationCanceledException.
    Domain::TokenData deviceLogin(const ProgressSink& progress, const Domain::CancellationToken& cancellation) const;

private:
    const GitHubTokenClient& tokens_;
    const ProviderClock& clock_;
};

} // namespace Orvo::Infrastructure
