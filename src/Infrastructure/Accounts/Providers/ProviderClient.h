#pragma once

#include "Infrastructure/Accounts/Providers/GitHubDeviceLoginClient.h"
#include "Infrastructure/Accounts/Providers/GitHubProvider.h"
#include "Infrastructure/Accounts/Providers/GitHubTokenClient.h"
#include "Infrastructure/Accounts/Providers/GitLabProvider.h"
#include "Infrastructure/Accounts/Providers/ProviderClock.h"
#include "Infrastructure/Accounts/Providers/ProviderHttpClient.h"

#include <memory>

namespace Orvo::Infrastructure {

// Everything the account code sends to hosting providers, made once for the life of the process: the one HTTP
// client, GitHub's sign-in and token renewal, and the two providers over one set of shared readers.
class ProviderClient {
public:
    // The application passes nothing: the system's TLS trust, the system clock, the build's GitHub.
    explicit ProviderClient(ProviderTransport transport = {}, std::shared_ptr<const ProviderClock> clock = {},
        GitHubSignIn signIn = GitHubSignIn::configured());
    ProviderClient(const ProviderClient&) = delete;
    ProviderClient& operator=(const ProviderClient&) = delete;

    const ProviderHttpClient& http() const { return http_; }
    const GitHubDeviceLoginClient& deviceLogin() const { return deviceLogin_; }
    const GitHubTokenClient& tokens() const { return tokens_; }
    const GitHubProvider& gitHub() const { return gitHub_; }
    const GitLabProvider& gitLab() const { return gitLab_; }

    // Disposes the HTTP client: requests still running end as cancellations, later ones are refused.
    void dispose() noexcept { http_.dispose(); }

private:
    std::shared_ptr<const ProviderClock> clock_;
    ProviderHttpClient http_;
    GitHubTokenClient tokens_;
    GitHubDeviceLoginClient deviceLogin_;
    ProviderIdentityReader identity_;
    ProviderRepositoryPages pages_;
    ProviderOwnerReader owners_;
    ProviderRepositoryCreator creator_;
    GitHubProvider gitHub_;
    GitLabProvider gitLab_;
};

} // namespace Orvo::Infrastructure
