#pragma once

#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/Providers/ProviderClient.h"
#include "Support/FakeProviderServer.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Orvo::Tests {

// A clock that stands still until the code waits, and then moves on by exactly the wait.
class FakeProviderClock final : public Infrastructure::ProviderClock {
public:
    explicit FakeProviderClock(QDateTime start = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC))
        : now_(std::move(start))
    {
    }

    QDateTime now() const override
    {
        const std::lock_guard guard(lock_);
        return now_;
    }

    void wait(std::chrono::milliseconds delay, const Domain::CancellationToken& cancellation) const override
    {
        cancellation.throwIfCancellationRequested();
        const std::lock_guard guard(lock_);
        waits_.push_back(delay);
        now_ = now_.addMSecs(delay.count());
    }

    std::vector<std::chrono::milliseconds> waits() const
    {
        const std::lock_guard guard(lock_);
        return waits_;
    }

private:
    mutable std::mutex lock_;
    mutable QDateTime now_;
    mutable std::vector<std::chrono::milliseconds> waits_;
};

// The provider client as the application makes it, pointed at the fake server: its TLS trust, its GitHub web
// origin, GitHub's REST interface under "/api/", a fixed client identifier, the fake clock, and the time-out given.
inline std::unique_ptr<Infrastructure::ProviderClient> providerClientFor(const FakeProviderServer& server,
    std::shared_ptr<const FakeProviderClock> clock = std::make_shared<FakeProviderClock>(),
    std::chrono::milliseconds timeOut = std::chrono::seconds(30))
{
    return std::make_unique<Infrastructure::ProviderClient>(
        Infrastructure::ProviderTransport { .tls = server.clientTls(), .timeOut = timeOut }, std::move(clock),
        Infrastructure::GitHubSignIn { .webOrigin = server.address(QStringLiteral("/")),
            .apiBase = server.address(QStringLiteral("/api/")),
            .clientId = QStringLiteral("Iv1TestClient0000001") });
}

// The sentence of the AccountException the call fails with; fails the test when it does not.
inline QString accountFailure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Domain::AccountException& failure) {
        return failure.message();
    }
    ADD_FAILURE() << "no AccountException";
    return {};
}

} // namespace Orvo::Tests
