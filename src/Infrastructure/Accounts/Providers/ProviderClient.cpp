#include "Infrastructure/Accounts/Providers/ProviderClient.h"

namespace Orvo::Infrastructure {

ProviderClient::ProviderClient(
    ProviderTransport transport, std::shared_ptr<const ProviderClock> clock, GitHubSignIn signIn)
    : clock_(clock ? std::move(clock) : std::make_shared<SystemProviderClock>())
    , http_(std::move(transport))
    , tokens_(http_, *clock_, std::move(signIn))
    , deviceLogin_(tokens_, *clock_)
    , identity_(http_)
    , pages_(http_)
    , owners_(http_)
    , creator_(http_)
    , gitHub_(ProviderReaders { .identity = identity_, .pages = pages_, .owners = owners_, .creator = creator_ })
    , gitLab_(ProviderReaders { .identity = identity_, .pages = pages_, .owners = owners_, .creator = creator_ })
{
}

} // namespace Orvo::Infrastructure
