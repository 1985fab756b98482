#pragma once

#include "Application/Ports/Updates/IUpdateChecker.h"
#include "Infrastructure/Updates/UpdateClient.h"

#include <memory>

namespace Orvo::Desktop {

// Offers the update client to the application: each check runs on the thread pool and resumes the caller on its own
// thread. The client's own time limit bounds a check; the token is not passed on.
class UpdateCheckerPort final : public Application::IUpdateChecker {
public:
    explicit UpdateCheckerPort(std::shared_ptr<const Infrastructure::UpdateClient> client);

    QCoro::Task<std::optional<Domain::UpdateOffer>> checkAsync(
        QString version, Domain::CancellationToken token) override;

private:
    std::shared_ptr<const Infrastructure::UpdateClient> client_;
};

} // namespace Orvo::Desktop
