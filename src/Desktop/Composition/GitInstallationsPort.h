#pragma once

#include "Application/Ports/Git/IGitInstallations.h"
#include "Infrastructure/Git/Setup/GitLocator.h"

#include <memory>

namespace Orvo::Desktop {

// Offers the blocking git locator to the application: the search and the probes run on the
// thread pool.
class GitInstallationsPort final : public Application::IGitInstallations {
public:
    explicit GitInstallationsPort(std::shared_ptr<const Infrastructure::GitLocator> locator);

    QCoro::Task<Domain::GitFinding> findAsync(
        std::optional<QString> chosenPath, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<Domain::GitFeatures>> describeAsync(
        Domain::GitInstallation installation, Domain::CancellationToken token) override;

private:
    std::shared_ptr<const Infrastructure::GitLocator> locator_;
};

} // namespace Orvo::Desktop
