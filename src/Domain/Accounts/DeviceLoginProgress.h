#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace Orvo::Domain {

enum class DeviceLoginState {
    RequestingCode = 0,
    Waiting = 1,
    SlowedDown = 2,
    Verifying = 3,
};

// Progress of a GitHub device login.
struct DeviceLoginProgress {
    DeviceLoginState state = DeviceLoginState::RequestingCode;
    // The code the user types on the provider's page.
    std::optional<QString> userCode;
    // The page where the code is entered.
    std::optional<QUrl> verificationUri;

    bool operator==(const DeviceLoginProgress& other) const = default;
};

} // namespace Orvo::Domain
