#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// The repository open when Orvo last closed (settings.json).
struct LastRepositorySettings {
    std::optional<QString> lastRepository;

    bool operator==(const LastRepositorySettings& other) const = default;
};

} // namespace Orvo::Domain
